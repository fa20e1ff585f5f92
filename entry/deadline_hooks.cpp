// The installed deadline services of the document entry, or their placeholders.
#include "entry/deadline_hooks.h"

#include "core/placeholder.h"

namespace entry {

// Passes the deadline requests of the document entry to the functions installed for them, with a
// neutral answer where one is not set. The wrappers share this one static set and test their own
// hook at each call, so a partly filled set works and a hook counts from the moment it is
// assigned.
DeadlineHooks& InstalledDeadlineHooks() {
  static DeadlineHooks hooks;  // installed once for the run
  return hooks;
}

void LoadDeadlineCodeNames() {
  if (const auto& hook = InstalledDeadlineHooks().loadCodes) return hook();
  core::NotYetAvailableQuietly(QStringLiteral("LoadDeadlineCodes"));
}

QString DeadlineCodeName(int number) {
  if (const auto& hook = InstalledDeadlineHooks().codeDescription) return hook(number);
  core::NotYetAvailableQuietly(QStringLiteral("GetDeadlineCodeDescription"));
  return {};
}

void ComputePaymentTermInstalments(int day, int month, int year, int code, double total, int& count,
                                   QString& amountText, bool markLast, QString& datesText) {
  if (const auto& hook = InstalledDeadlineHooks().instalmentDates)
    return hook(day, month, year, code, total, count, amountText, markLast, datesText);
  core::NotYetAvailableQuietly(QStringLiteral("ComputeInstalmentDates"));
  // The three outputs are the caller's own variables, so they are emptied here or values from an
  // earlier call would pass as instalments.
  count = 0;
  amountText.clear();
  datesText.clear();
}

bool AppendDeadlinesToSchedule(const documents::DocumentDeadlines& deadlines) {
  if (const auto& hook = InstalledDeadlineHooks().appendDeadlines) return hook(deadlines);
  core::NotYetAvailableQuietly(QStringLiteral("AppendDocumentDeadlines"));
  return false;
}

}  // namespace entry
