#pragma once
// The names of the warehouses: entries of the category list "Cat. C o Magazzino", or the names
// of the articles' stock fields that follow the first category field.
#include <QString>

namespace masters {

// The name of warehouse n (from 1) in the category style; the stock field's name when the list
// gives none.
QString GetWarehouseName(int warehouse, int style);

// The active warehouse a stored code names (the windows that give new lines a warehouse keep it
// so): 0..999 the warehouse of that index, active; 1000 and more the index code - 1000, not
// active; negative none, index 0; the index kept within 0..the warehouse count.
struct ActiveWarehouseChoice {
  int index = 0;  // the warehouse's number less one
  bool active = false;
  // The warehouse a new line takes: the active one's number, 0 when none is active.
  int lineWarehouse() const { return active ? index + 1 : 0; }
};
ActiveWarehouseChoice ActiveWarehouseOfCode(int code, int warehouseCount);
// "Attivo: " + the active warehouse's name, or "--> Nessun Magazzino Attivo <--".
QString ActiveWarehouseCaptionOf(const ActiveWarehouseChoice& choice);

}  // namespace masters
