// Packed dates and date keys read from and written as texts and date-time values.
#include "core/packed_date.h"

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/number_format_rounding.h"
#include "core/packed_date_calendar.h"
#include "core/text_utils.h"

namespace core {

// Turns packed dates and date keys into date texts and date-time values and back. Blank,
// unreadable or zero input becomes 0, and 0 or less becomes an empty text. The parts pass through
// PackDate unchecked: 15/3/2024 packs to 15 + 105 + 1012000 = 1012120.
int PackDateText(const QString& text) {
  if (IsBlank(text)) return 0;
  quint16 day = 0, month = 0, year = 0;
  if (!ParseDateText(text, day, month, year)) return 0;
  return PackDate(day, month, year);
}

int PackDateFromDateTime(double dateTime) {
  // Zero means no date; decoded, it would give 30/12/1899 and pack to 949950.
  if (IsZero(dateTime)) return 0;
  int day = 0, month = 0, year = 0;
  DecodeDateParts(dateTime, day, month, year);
  return PackDate(day, month, year);
}

double PackedDateToDateTime(int packed) {
  int day = 0, month = 0, year = 0;
  UnpackDate(packed, day, month, year);
  // A packed 0 unpacks to 0/0/0 and so gives 1 January 2001.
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
