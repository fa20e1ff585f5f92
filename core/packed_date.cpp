// Packed dates and date keys, unpacked and written as texts.
#include "core/packed_date.h"

#include <cstdlib>

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/number_format_rounding.h"
#include "core/packed_date_calendar.h"
#include "core/text_utils.h"

namespace core {

int PackDate(int day, int month, int year) { return day + 35 * month + 500 * year; }

int PackDateOrZero(int day, int month, int year) { return day == 0 || month == 0 ? 0 : PackDate(day, month, year); }

int PackDateKey(int day, int month, int year) { return day == 0 || month == 0 ? 0 : day + 31 * month + 372 * year; }

void UnpackDate(int packed, int& day, int& month, int& year) {
  year = packed / 500;
  month = (packed % 500) / 35;
  day = (packed % 500) % 35;
}

void UnpackDateWords(int packed, quint16& day, quint16& month, quint16& year) {
  int d = 0, m = 0, y = 0;
  UnpackDate(std::abs(packed), d, m, y);
  day = static_cast<quint16>(d);
  month = static_cast<quint16>(m);
  year = static_cast<quint16>(y);
}

// The key of day 1 of month 1 is 32 above 372 x year, so unpacking starts from key - 32;
// taken directly, 31sts and December dates would come back as the next month or year.
void UnpackDateKey(int key, int& day, int& month, int& year) {
  const int t = key - 32;
  year = t / 372;
  month = (t % 372) / 31 + 1;
  day = (t % 372) % 31 + 1;
}

int PackDateText(const QString& text) {
  if (IsBlank(text)) return 0;
  quint16 day = 0, month = 0, year = 0;
  if (!ParseDateText(text, day, month, year)) return 0;
  return PackDate(day, month, year);
}

int PackDateFromDateTime(double dateTime) {
  if (IsZero(dateTime)) return 0;
  int day = 0, month = 0, year = 0;
  DecodeDateParts(dateTime, day, month, year);
  return PackDate(day, month, year);
}

double PackedDateToDateTime(int packed) {
  int day = 0, month = 0, year = 0;
  UnpackDate(packed, day, month, year);
  return EncodeDateOrDefault(day, month, year);
}

QString PackedDateText(int packed) {
  if (packed <= 0) return QString();
  int day = 0, month = 0, year = 0;
  UnpackDate(packed, day, month, year);
  return DateText(day, month, year);
}

QString PackedKeyDateText(int key) {
  if (key <= 0) return QString();
  int day = 0, month = 0, year = 0;
  UnpackDateKey(key, day, month, year);
  return DateText(day, month, year);
}

QString PackedDateNumberText(int day, int month, int year) { return QString::number(PackDate(day, month, year)); }

}  // namespace core
