#pragma once
// Payment-terms codes: a signed integer whose decimal digits give the extra days, the skipped
// instalments, the step, the base day and the number of instalments; and the due dates and
// instalment amounts they produce from a document date and total.
#include <QString>

namespace accounts {

// 300 ("Nessuna scadenza") and codes whose last three digits are 300..399 or above 400 are not
// valid; 400 is valid and yields no instalment.
bool IsValidPaymentTermsCode(int code);

// A date stepped by h half months (h > 0): 15 days each with "HalfMonthAsFifteenDays", else
// h div 2 months and, for an odd h, 15 days more; a day beyond its month is cut to its last.
void StepHalfMonths(int& day, int& month, int& year, int halfMonths);

// The December and August rules of the shared settings applied to a due date.
void ApplyDeadlineSkipMonths(int& day, int& month, int& year);

// The instalments of a code from a document date and total: their count, the text of one
// instalment's amount and the due dates separated by blanks (with markLast, a different last
// amount in parentheses before the last date). Nothing for code 400 or an invalid code.
void ComputeInstalmentDates(int day, int month, int year, int code, double total, int& count, QString& amountText,
                            bool markLast, QString& datesText);

// One line saying what a code produces from a date, cut to maxLength with " ...".
QString DescribePaymentTermsCode(int day, int month, int year, int code, double total, int maxLength);

}  // namespace accounts
