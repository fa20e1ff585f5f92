#include "masters/warehouse_names.h"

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
  return first > 0 ? storage::GetFieldName(articles, first + warehouse) : QString();
}

}  // namespace masters
