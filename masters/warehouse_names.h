#pragma once
// The names of the warehouses: entries of the category list "Cat. C o Magazzino", or the names
// of the articles' stock fields that follow the first category field.
#include <QString>

namespace masters {

// The name of warehouse n (from 1) in the category style; the stock field's name when the list
// gives none.
QString GetWarehouseName(int warehouse, int style);

}  // namespace masters
