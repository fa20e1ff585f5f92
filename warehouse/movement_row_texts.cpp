// The shared texts of the movement lists' rows.
#include "warehouse/movement_row_texts.h"

#include "core/tables_document.h"
#include "masters/analysis_categories.h"

namespace warehouse {

QString MovementRowTexts::kind(int kind) {
  return once(kinds_, kind, [&] { return core::GetMovementKindName(kind); });
}

QString MovementRowTexts::category(int list, int code) {
  const qint64 key = (qint64(list) << 32) | quint32(code);
  return once(categories_, key, [&] { return masters::GetCategoryNumberedText(list, code); });
}

}  // namespace warehouse
