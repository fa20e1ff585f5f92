// Texts of the working date.
#include "core/tables_dates.h"

#include "core/date_text.h"
#include "core/reference_date.h"
#include "core/system_data_state.h"

namespace core {

QString FormatReferenceDate() { return DateText(TodayDay(), TodayMonth(), TodayYear()); }

QString FormatWorkingDatePlusDays(int days) {
  int day = 0, month = 0, year = 0;
  // Fills the three variables by reference; their zeros are only starting values.
  ReferenceDatePlusDays(day, month, year, days);
  return DateText(day, month, year);
}

QString FormatPrintDateTag() {
  if (!SystemData().PrintTodayOnPrints) return {};
  // The closing blank lets a title be joined straight after the tag.
  return u'[' + FormatReferenceDate() + QStringLiteral("] ");
}

}  // namespace core
