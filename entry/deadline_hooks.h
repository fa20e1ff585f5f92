#pragma once
// What the document entry asks of the deadlines above it: the names of the deadline codes, the
// instalments of a payment-terms code, and a document's deadlines appended to its schedule. The
// accounts install them at start (accounts::RegisterSeams); one not installed answers as the
// accounts' placeholder does: no names, no instalments, nothing written.
#include <QString>
#include <functional>

#include "documents/document_deadlines.h"

namespace entry {

struct DeadlineHooks {
  std::function<void()> loadCodes;
  std::function<QString(int number)> codeDescription;
  std::function<void(int day, int month, int year, int code, double total, int& count, QString& amountText,
                     bool markLast, QString& datesText)>
      instalmentDates;
  std::function<bool(const documents::DocumentDeadlines&)> appendDeadlines;
};
// Not part of the reset state: the hooks stay installed for the whole run.
DeadlineHooks& InstalledDeadlineHooks();

// The deadline codes loaded for their names.
void LoadDeadlineCodeNames();
// The name of deadline code number n; empty when there is none.
QString DeadlineCodeName(int number);
// The instalments of a payment-terms code from a document date and total: their count, the text
// of one instalment's amount and the due dates separated by blanks (with markLast, a different
// last amount in parentheses before the last date).
void ComputePaymentTermInstalments(int day, int month, int year, int code, double total, int& count,
                                   QString& amountText, bool markLast, QString& datesText);
// True when the deadlines were written.
bool AppendDeadlinesToSchedule(const documents::DocumentDeadlines& deadlines);

}  // namespace entry
