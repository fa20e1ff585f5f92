// Interest over whole years when the two dates fall on the same day of the year, otherwise over
// days / 365; compound only beyond one year.
#include "utilities/interest_calculator.h"

#include <cmath>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/packed_date_calendar.h"
#include "core/system_data.h"

namespace utilities {

// Works out interest from two typed numbers and two dates, and keeps the dates in shared state
// between uses. ComputeInterest parses capital and rate, turns the dates into years, picks simple
// or compound growth, formats the results and reports unreadable input last, when the result is
// complete.
InterestCalculatorState& InterestDates() { return core::StateOf<InterestCalculatorState>(); }

InterestResult ComputeInterest(const InterestInput& input) {
  InterestResult r;
  const int totals = core::SystemData().TotalsFormat;
  bool capitalError = false, rateError = false;
  const double capital = core::TextToFloatFlag(input.capitalText, totals, capitalError);
  const double rate = core::TextToFloatFlag(input.rateText, 30, rateError);
  r.numericError = capitalError || rateError;
  const QDate& a = input.from;
  const QDate& b = input.to;
  r.days = core::DaysBetween(a.day(), a.month(), a.year(), b.day(), b.month(), b.year());
  r.daysText = QString::number(r.days) + QStringLiteral(" giorni");
  r.years = a.day() == b.day() && a.month() == b.month() ? double(b.year() - a.year()) : r.days / 365.0;
  r.yearsText = QStringLiteral("(") + core::FormatNumber(10, false, r.years) + QStringLiteral(" anni)");
  // At 5% on 1000, two years compounded give 1000 * 1.05^2 = 1102.50, against 1100 simple. Exactly
  // one year takes the simple branch, where both formulas agree.
  if (input.capitalise && r.years > 1)
    r.total = capital * std::exp(r.years * std::log(1 + rate / 100));
  else
    r.total = capital * (1 + rate / 100 * r.years);
  // A local copy goes to the formatter, so r.total keeps its unrounded value for the interest
  // below.
  double total = r.total;
  r.totalText = core::RoundAndFormatNumber(total, totals, true);
  double interest = r.total - capital;
  r.interestText = core::RoundAndFormatNumber(interest, totals, true);
  core::ReportNumericErrors(r.numericError, QString());
  return r;
}

}  // namespace utilities
