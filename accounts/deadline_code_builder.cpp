// The payment-terms code builder.
#include "accounts/deadline_code_builder.h"

#include "accounts/payment_terms.h"
#include "core/packed_date.h"

namespace accounts {

// Packs the choices into one signed number, each in its own decimal range, and describes its due
// dates for a test date. Three instalments, baseDay 1 and stepIndex 2 give 2103, or -2103 in
// advance. With at most 90 instalments, baseDay 2 reaches 290, below the separate 300.
int ComposeDeadlineCode(const DeadlineCodeChoices& c) {
  if (c.noDeadline) return 300;
  const int code = c.instalments +
                   (c.baseDay == 1   ? 100
                    : c.baseDay == 2 ? 200
                                     : 0) +
                   c.stepIndex * 1000 + c.skipIndex * 10000 + c.extraDays * 100000;
  return c.advance ? -code : code;
}

QString DeadlineCodeTestLine(int code, int testDate) {
  int day, month, year;
  core::UnpackDate(testDate, day, month, year);
  return DescribePaymentTermsCode(day, month, year, code, 0, 240);
}

}  // namespace accounts
