// The master files' hooks, or what a missing master file answers.
#include "storage/master_file_hooks.h"

#include "core/placeholder.h"

namespace storage {

// Holds the one table of hooks and wraps each hook in a function that calls it when it is set and
// gives a fixed answer when it is not. The questions about lists, captions, search groups and
// column widths fall back silently, while the functions that let the user choose or edit also
// report through NotYetAvailable. The table is read at each call, so a hook installed later serves
// the next call.
MasterFileHooks& InstalledMasterFileHooks() {
  static MasterFileHooks hooks;  // installed once for the run
  return hooks;
}

int CategoryListOfField(PArchivio archive, int field, bool oneBased) {
  const auto& hook = InstalledMasterFileHooks().categoryListOfField;
  // The fallback is -1 whatever oneBased is, so it can't be taken for the first list, 0 or 1.
  return hook ? hook(archive, field, oneBased) : -1;
}

QString CategoryListCaption(int list) {
  const auto& hook = InstalledMasterFileHooks().categoryListCaption;
  return hook ? hook(list) : QString();
}

bool SelectElements(PArchivio archive, const QString& caption) {
  if (const auto& hook = InstalledMasterFileHooks().selectElements) return hook(archive, caption);
  core::NotYetAvailable(QStringLiteral("SelectArchiveElements"));
  return false;
}

bool ChooseElement(PArchivio archive, const QString& caption) {
  if (const auto& hook = InstalledMasterFileHooks().chooseElement) return hook(archive, caption);
  core::NotYetAvailable(QStringLiteral("ChooseArchiveElement"));
  return false;
}

void ChooseFromPaymentTable(const QString& currentValue, QString& result) {
  if (const auto& hook = InstalledMasterFileHooks().paymentTable) {
    hook(currentValue, result);
    return;
  }
  // Set before the notice, so the caller's value is already in place while the notice is given.
  result = currentValue;
  core::NotYetAvailable(QStringLiteral("ShowPaymentTable"));
}

bool ArchiveHasSearchGroups(int archiveNumber) {
  const auto& hook = InstalledMasterFileHooks().hasSearchGroups;
  // The test comes first because calling an empty std::function throws.
  return hook && hook(archiveNumber);
}

QString ChooseArchiveSearchGroup(int archiveNumber) {
  if (const auto& hook = InstalledMasterFileHooks().chooseSearchGroup) return hook(archiveNumber);
  core::NotYetAvailable(QStringLiteral("ChooseCodeGroup"));
  return {};
}

bool EditFirstEntryPostings(QString& postings) {
  if (const auto& hook = InstalledMasterFileHooks().firstEntryPostings) return hook(postings);
  core::NotYetAvailable(QStringLiteral("EditSupplierCashBookPostings"));
  return false;
}

void ForgetSearchColumnWidths() {
  if (const auto& hook = InstalledMasterFileHooks().forgetSearchColumnWidths) hook();
}

}  // namespace storage
