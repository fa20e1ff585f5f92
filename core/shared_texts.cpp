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

QString ColumnTexts::take(const QString& text) {
  if (!sharing_ || text.isEmpty()) return text;
  auto it = texts_.constFind(text);
  if (it == texts_.constEnd()) it = texts_.insert(text);
  const QString shared = *it;
  // Nine in ten of the sample's texts each their own (codes, names): the column does not repeat.
  if (++taken_ == kSample && texts_.size() * 10 >= kSample * 9) {
    sharing_ = false;
    texts_.clear();
  }
  return shared;
}

}  // namespace core
