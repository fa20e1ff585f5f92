/*
 * Refills combo boxes with category entries or warehouse names, both numbered from 1.
 */
#include "masters/forms/category_controls.h"

#include <QComboBox>

#include "masters/analysis_categories.h"
#include "masters/warehouse_names.h"
#include "storage/archive_types.h"

namespace masters {

bool FillCategoryCombo(QComboBox& combo, int list, int style, bool includeStarred, bool visibilityTest) {
  combo.clear();
  // A list number out of range empties the combo and leaves its visibility alone.
  if (list < 0 || list >= kCategoryLists) return !combo.isHidden();
  const auto& entries = Categories().CategoryTableItems[std::size_t(list)];
  for (int n = 1; n <= kCategoryEntries; ++n) {
    const QString& entry = entries[std::size_t(n)];
    // Skipped entries leave no gap: with only 1 and 3 filled, combo index 1 is entry 3.
    if (entry.trimmed().isEmpty() || (!includeStarred && entry.startsWith(u'*'))) continue;
    combo.addItem(FormatCategoryItem(list, n, style));
  }
  if (visibilityTest) combo.setVisible(combo.count() > 0 && !GetCategoryListCaption(list).startsWith(u'*'));
  // isHidden ignores whether the parent window is showing yet.
  return !combo.isHidden();
}

void FillWarehouseCombo(QComboBox& combo) {
  combo.clear();
  const int count = storage::ArticlesArchive()->DAT.NumMagazzini;
  for (int n = 1; n <= count; ++n) combo.addItem(GetWarehouseName(n, 1));
}

}  // namespace masters
