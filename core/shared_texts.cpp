// The shared texts of a long list's rows.
#include "core/shared_texts.h"

#include <bit>

#include "core/date_text.h"
#include "core/number_format.h"

namespace core {

QString SharedTexts::date(int day, int month, int year) {
  const qint64 key = (qint64(year) << 32) | (qint64(month) << 16) | qint64(day);
  return once(dates_, key, [&] { return DateText(day, month, year); });
}

QString SharedTexts::number(int code, double value, bool blankIfZero) {
  return once(numbers_, NumberKey{code, blankIfZero, std::bit_cast<quint64>(value)},
              [&] { return FormatNumber(code, blankIfZero, value); });
}

QString SharedTexts::shared(const QString& text) {
  if (text.isEmpty()) return text;
  auto it = texts_.constFind(text);
  if (it == texts_.constEnd()) it = texts_.insert(text);
  return *it;
}

}  // namespace core
