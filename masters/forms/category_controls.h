#pragma once
// Combo boxes of the category lists and of the warehouses.
#include <functional>

class QComboBox;

namespace masters {

// Fills the combo with the filled entries of category list 0..6 (those beginning with "*" only
// with includeStarred), in the category style. With the visibility test the combo shows only
// when it has items and the list's caption does not begin with "*". True when it shows.
bool FillCategoryCombo(QComboBox& combo, int list, int style, bool includeStarred, bool visibilityTest);
// The warehouses 1 .. the articles archive's warehouse count.
void FillWarehouseCombo(QComboBox& combo);

}  // namespace masters
