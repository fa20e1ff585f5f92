// Date texts read and written again in the other layouts.
#include "core/date_text_conversions.h"

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/number_format_padding.h"
#include "core/text_utils.h"

namespace core {

namespace date_text_conversions {
// The parts of a readable date text; false when it cannot be read.
bool PartsOf(const QString& text, int& day, int& month, int& year) {
  // ParseDateText may already have written to its quint16 references when it fails; these locals
  // keep the caller's ints untouched then.
  quint16 d = 0, m = 0, y = 0;
  if (!ParseDateText(text, d, m, y)) return false;
  day = d;
  month = m;
  year = y;
  return true;
}
}  // namespace date_text_conversions

// An empty text is not refused: while FillMissingDateParts is set, ParseDateText fills it from the
// reference date.
QString DateTextToIso(const QString& text) {
  int d = 0, m = 0, y = 0;
  return date_text_conversions::PartsOf(text, d, m, y) ? IsoDateText(d, m, y) : QString();
}

QString DateTextToCompact(const QString& text) {
  int d = 0, m = 0, y = 0;
  // The blank test has to come before the parse, which would turn an empty text into the reference
  // date.
  if (IsBlank(text) || !date_text_conversions::PartsOf(text, d, m, y)) return QString();
  return CompactDateText(d, m, y);
}

QString DateTextToDDMMYY(const QString& text) {
  int d = 0, m = 0, y = 0;
  if (!date_text_conversions::PartsOf(text, d, m, y)) return QString();
  // The year arrives expanded and is cut back here: 4/10/08 is read as 2008 and gives 041008.
  return IntToTwoDigits(d) + IntToTwoDigits(m) + YearToTwoDigits(y);
}

QString DateTextToShortSlashed(const QString& text) {
  int d = 0, m = 0, y = 0;
  if (!date_text_conversions::PartsOf(text, d, m, y)) return QString();
  return IntToTwoDigits(d) + QLatin1Char('/') + IntToTwoDigits(m) + QLatin1Char('/') + YearToTwoDigits(y);
}

QString DateTextToYYMMDD(const QString& text) {
  int d = 0, m = 0, y = 0;
  if (!date_text_conversions::PartsOf(text, d, m, y)) return QString();
  // With the year first, texts of one century sort by date: 4/10/08 gives 081004.
  return YearToTwoDigits(y) + IntToTwoDigits(m) + IntToTwoDigits(d);
}

QString WeekdayAbbreviationOfDateText(const QString& text) {
  int d = 0, m = 0, y = 0;
  return date_text_conversions::PartsOf(text, d, m, y) ? WeekdayAbbreviation(d, m, y) : QString();
}

}  // namespace core
