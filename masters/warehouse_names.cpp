/*
 * Finds the display name of a warehouse and unpacks a stored code into an index and an active
 * flag. A name comes from the category list first and from the article archive's field names when
 * that is empty. The caption adds 1 to the index, because names are asked for by numbers from 1.
 */
#include "masters/warehouse_names.h"

#include <algorithm>

#include "masters/analysis_categories.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace masters {

namespace warehouse_names {
constexpr int kWarehouseList = 5;        // "Cat. C o Magazzino"
constexpr int kFirstCategoryField = 22;  // predefined field the stock fields follow
}  // namespace warehouse_names

QString GetWarehouseName(int warehouse, int style) {
  const QString name = FormatCategoryItem(warehouse_names::kWarehouseList, warehouse, style);
  if (!name.isEmpty()) return name;
  storage::PArchivio articles = storage::ArticlesArchive();
  const int first = storage::GetPredefinedFieldNumber(articles, warehouse_names::kFirstCategoryField);
  // With first at 30, warehouse 1 reads field 31.
  return first > 0 ? storage::GetFieldName(articles, first + warehouse) : QString();
}

ActiveWarehouseChoice ActiveWarehouseOfCode(int code, int warehouseCount) {
  ActiveWarehouseChoice c;
  if (code >= 1000) {
    c.index = code - 1000;
  } else if (code >= 0) {
    c.index = code;
    c.active = true;
  }
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  c.index = std::clamp(c.index, 0, std::max(0, warehouseCount));
  return c;
}

QString ActiveWarehouseCaptionOf(const ActiveWarehouseChoice& choice) {
  if (!choice.active) return QStringLiteral("--> Nessun Magazzino Attivo <--");
  return QStringLiteral("Attivo: ") + GetWarehouseName(choice.index + 1, 0);
}

}  // namespace masters
