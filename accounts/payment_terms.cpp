// Due dates and instalment amounts of payment-terms codes.
#include "accounts/payment_terms.h"

#include <cstdlib>

#include "core/custom_parameters_shared_state.h"
#include "core/date_text.h"
#include "core/number_format.h"
#include "core/packed_date_calendar.h"
#include "core/system_data.h"
#include "core/text_utils.h"

namespace accounts {

namespace {

// The digits of |code|: extra days, skipped instalments, step, base day, instalments.
struct TermsDigits {
  // Worked example for these fields: 1012103 splits into 10 extra days, 1 skipped instalment, a
  // step digit of 2 meaning four half months, the end of the month from the hundreds digit 1, and
  // 3 instalments.
  int extraDays = 0;
  int skipped = 0;
  // The digit in the code is two less than the step, so 0 means one month.
  int stepHalfMonths = 2;
  bool midMonth = false;
  bool endOfMonth = false;
  int instalments = 0;
};

TermsDigits DecomposeCode(int code) {
  TermsDigits t;
  int rest = std::abs(code);
  t.extraDays = rest / 100000;
  if (t.extraDays > 0) rest %= 100000;
  t.skipped = rest / 10000;
  if (t.skipped > 0) rest %= 10000;
  t.stepHalfMonths = rest / 1000 + 2;
  rest %= 1000;
  // 200 is tested before 100, as it would pass that test too; for a valid code the remainder then
  // falls below 100, so the two flags exclude each other.
  t.midMonth = rest >= 200;
  if (t.midMonth) rest %= 200;
  t.endOfMonth = rest >= 100;
  if (t.endOfMonth) rest %= 100;
  t.instalments = rest;
  return t;
}

void CarryMonths(int& month, int& year) {
  while (month > 12) {
    month -= 12;
    ++year;
  }
}

}  // namespace

bool IsValidPaymentTermsCode(int code) {
  int a = std::abs(code);
  if (a > 1599200) return false;
  // The leading digits are peeled off until three are left: 112300 goes to 12300, 2300 and 300,
  // which is refused.
  if (a >= 100000) a %= 100000;
  if (a >= 10000) a %= 10000;
  if (a >= 1000) a %= 1000;
  return (a >= 0 && a < 300) || a == 400;
}

void StepHalfMonths(int& day, int& month, int& year, int halfMonths) {
  if (halfMonths <= 0) return;
  if (core::SharedCustomisation().HalfMonthAsFifteenDays) {
    core::AddDays(day, month, year, 15 * halfMonths);
    return;
  }
  month += halfMonths / 2;
  // The month must be back in 1..12 before its length is asked for.
  CarryMonths(month, year);
  if (halfMonths % 2 != 0) {
    day += 15;
    const int length = core::DaysInMonth(month, year);
    // Days past the month's end run into the next one: 20 January 2023 plus three half months is
    // 35 February, hence 7 March.
    if (day > length) {
      day -= length;
      ++month;
      CarryMonths(month, year);
    }
  }
  // The year keeps its four digits: a two-digit year would read back as 19xx from 2031 on.
  const int length = core::DaysInMonth(month, year);
  if (day > length) day = length;
}

void ApplyDeadlineSkipMonths(int& day, int& month, int& year) {
  const core::SharedCustomisationState& c = core::SharedCustomisation();
  if (c.SkipDecemberDeadlines && month == 12 && day >= c.DecemberCutDay) {
    day = c.JanuaryTargetDay;
    month = 1;
    ++year;
    return;
  }
  if (c.SkipAugustDeadlines && month == 8 && day >= c.AugustFromDay && day <= c.AugustToDay) {
    day = c.AugustTargetDay;
    if (c.AugustTargetNextMonth != 0) month = 9;
  }
}

void ComputeInstalmentDates(int day, int month, int year, int code, double total, int& count, QString& amountText,
                            bool markLast, QString& datesText) {
  count = 0;
  amountText.clear();
  datesText.clear();
  if (code == 400 || !IsValidPaymentTermsCode(code)) return;
  const TermsDigits t = DecomposeCode(code);
  count = t.instalments > 0 ? t.instalments : 1;
  const int format = core::SystemData().TotalsFormat;
  QString lastText;
  if (core::IsNonZero(total)) {
    double instalment = core::SafeDivide(total, count);
    amountText = core::RoundAndFormatNumber(instalment, format, false);
    // The last instalment is the total less the others, so that the sum agrees.
    lastText = count > 1 ? core::FormatNumber(format, false, total - (count - 1) * instalment) : amountText;
  }
  const bool showLast = markLast && lastText != amountText && core::IsFilled(lastText);
  for (int i = 1; i <= count; ++i) {
    // Each date starts again from the document date, so a cut day does not carry on: without the
    // fifteen-day setting, 31 January 2023 with code 3 steps to 28 February, 31 March and 30
    // April.
    int d = day, m = month, y = year;
    int n = t.instalments == 0 ? 0 : t.skipped + i;
    // A negative code takes one step off; with code -3 the first instalment falls on the document
    // date.
    if (code < 0) --n;
    if (n > 0) StepHalfMonths(d, m, y, t.stepHalfMonths * n);
    if (t.endOfMonth)
      d = core::DaysInMonth(m, y);
    else if (t.midMonth)
      d = 15;
    // After a month's end the extra days are the same for each instalment; otherwise they grow
    // with it, as in 10, 20, 30.
    if (t.extraDays > 0) core::AddDays(d, m, y, t.endOfMonth ? t.extraDays : t.extraDays * i);
    // Applied last, because the rules look at the finished date.
    ApplyDeadlineSkipMonths(d, m, y);
    if (showLast && i == count) datesText += QStringLiteral(" (") + lastText + QLatin1Char(')');
    datesText += QLatin1Char(' ') + core::DateText(d, m, y);
  }
  while (!datesText.isEmpty() && datesText.back().unicode() <= 32) datesText.chop(1);
}

QString DescribePaymentTermsCode(int day, int month, int year, int code, double total, int maxLength) {
  QString text;
  if (IsValidPaymentTermsCode(code)) {
    int count = 0;
    QString amount;
    ComputeInstalmentDates(day, month, year, code, total, count, amount, true, text);
    text = text.trimmed();
    if (core::IsNonZero(total)) text = QStringLiteral("Euro ") + amount + QStringLiteral(" - ") + text;
  }
  if (text.size() > maxLength) text = text.left(maxLength - 4) + QStringLiteral(" ...");
  return text;
}

}  // namespace accounts
