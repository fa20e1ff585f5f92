#pragma once
// The upkeep of a master archive that the main window and the start of the program call: the
// sort (with its dialog), the quick modification of many elements, the archive's parameters
// and the activation of its fields (the integrity check, which reads the document files too, is
// documents/archive_integrity_run.h). Until their windows are built each reaches the
// placeholder; the start-up's sort is skipped with a log line.
#include "storage/archive_sort.h"
#include "storage/archive_types.h"

namespace storage {

// Sorts the archive by two fields; interactive false: no dialog, a wait message only.
void SortArchive(PArchivio archive, int firstField, int secondField, bool ascending, bool interactive);
// The same, case counted unless how.ignoreCase (the dialog's "Maiuscole/minuscole").
void SortArchiveWithCase(PArchivio archive, const SortFields& how, bool interactive);
// The dialog "Ordina" of the archive.
void ShowArchiveSortDialog(PArchivio archive);
// "Modifica Rapida" of the archive's elements; repeat: one modification after another.
void OpenQuickModification(PArchivio archive, bool repeat);
// The archive's parameters; true when the user pressed OK (the options are then saved).
bool EditArchiveParameters(PArchivio archive);
// The dialog that switches the archive's fields on and off.
void EditFieldActivation(PArchivio archive);

}  // namespace storage
