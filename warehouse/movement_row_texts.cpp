// The shared texts of the movement lists' rows.
#include "warehouse/movement_row_texts.h"

#include <bit>

#include "core/date_text.h"
#include "core/number_format.h"
#include "core/tables_document.h"
#include "masters/analysis_categories.h"

namespace warehouse {

namespace movement_row_texts {

// The text made by `make` the first time `key` is asked for, the same text after.
template <class Key, class Make>
QString Once(QHash<Key, QString>& texts, const Key& key, Make make) {
  auto it = texts.find(key);
  if (it == texts.end()) it = texts.insert(key, make());
  return *it;
}

}  // namespace movement_row_texts

using movement_row_texts::Once;

QString MovementRowTexts::date(int day, int month, int year) {
  const qint64 key = (qint64(year) << 32) | (qint64(month) << 16) | qint64(day);
  return Once(dates_, key, [&] { return core::DateText(day, month, year); });
}

QString MovementRowTexts::kind(int kind) {
  return Once(kinds_, kind, [&] { return core::GetMovementKindName(kind); });
}

QString MovementRowTexts::category(int list, int code) {
  const qint64 key = (qint64(list) << 32) | quint32(code);
  return Once(categories_, key, [&] { return masters::GetCategoryNumberedText(list, code); });
}

QString MovementRowTexts::number(int code, double value, bool blankIfZero) {
  return Once(numbers_, NumberKey{code, blankIfZero, std::bit_cast<quint64>(value)},
              [&] { return core::FormatNumber(code, blankIfZero, value); });
}

QString MovementRowTexts::shared(const QString& text) {
  if (text.isEmpty()) return text;
  auto it = texts_.constFind(text);
  if (it == texts_.constEnd()) it = texts_.insert(text);
  return *it;
}

}  // namespace warehouse
