#pragma once
// What the archive engine asks of the master files above it: the category list bound to a
// field and a list's caption, the choice of one or several elements of an archive, the payments
// table, the search groups of an archive, a supplier's first-entry postings, and the search's
// column widths taken again after the archive's fields changed. The master files install these at
// start (masters::RegisterSeams); a hook not installed answers as a missing master file would: no
// list, no choice, the value unchanged.
#include <QString>
#include <functional>

#include "storage/archive_types.h"

namespace storage {

struct MasterFileHooks {
  std::function<int(PArchivio, int field, bool oneBased)> categoryListOfField;
  std::function<QString(int list)> categoryListCaption;
  std::function<bool(PArchivio, const QString& caption)> selectElements;
  std::function<bool(PArchivio, const QString& caption)> chooseElement;
  std::function<void(const QString& currentValue, QString& result)> paymentTable;
  std::function<bool(int archiveNumber)> hasSearchGroups;
  std::function<QString(int archiveNumber)> chooseSearchGroup;
  std::function<bool(QString& postings)> firstEntryPostings;
  std::function<void()> forgetSearchColumnWidths;
};
// Not part of the reset state: the hooks stay installed for the whole run.
MasterFileHooks& InstalledMasterFileHooks();

// The category list bound to the archive's field, -1 for none; oneBased adds one to a found list.
int CategoryListOfField(PArchivio archive, int field, bool oneBased);
// The caption of category list 0..6.
QString CategoryListCaption(int list);
// The archive's search with several elements to choose, under that caption; true when the
// user confirmed (ValidoSel on the chosen elements, PElemtr on the first).
bool SelectElements(PArchivio archive, const QString& caption);
// The archive's search with one element to choose, under that caption; true when the user
// confirmed (PElemtr on the chosen element).
bool ChooseElement(PArchivio archive, const QString& caption);
// The payments table: the chosen row's value, or currentValue when cancelled.
void ChooseFromPaymentTable(const QString& currentValue, QString& result);
// Whether the archive (by its number) has search groups; none without the master files.
bool ArchiveHasSearchGroups(int archiveNumber);
// The group chooser of the archive's search groups: the chosen group's path, empty when none.
QString ChooseArchiveSearchGroup(int archiveNumber);
// The editor of a supplier's first-entry postings on postings; true when the user confirmed.
bool EditFirstEntryPostings(QString& postings);
// The search's column widths are taken again at its next opening: its columns changed.
void ForgetSearchColumnWidths();

}  // namespace storage
