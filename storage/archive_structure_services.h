#pragma once
// The editors of an archive's structure that the main window calls: fields (length, delete,
// add, move, choose), field names and data, the correspondence with the predefined fields,
// the value tables of the fields and of the deadline codes, and the creation, renaming and
// duplication of a user archive. Until their windows are built
// each reaches the placeholder.
#include "storage/archive_types.h"

namespace storage {

// The structure editor: operation 1 length, 2 delete, 3 add, 4 move, 5 choose a field (the
// choice left in ChosenFieldNumberText and ChosenFieldName).
void ShowArchiveStructureEditor(PArchivio archive, int operation);
// Chooses any field of the archive and edits its value table.
void ChooseFieldAndEditTable(PArchivio archive);
// The value table of the archive field with that predefined field number, to view and edit.
void ShowFieldTable(PArchivio archive, int predefinedField);
// The deadline codes of the archive (clients or suppliers), to view and edit.
void ShowDeadlineCodeTable(const QString& initial, PArchivio archive);
// The field names and data; fullMode false: names only ("Rinomina  Campi").
void ShowFieldProperties(PArchivio archive, bool fullMode);
// The correspondence of the archive's fields with the predefined fields.
void ShowFieldCorrespondence(PArchivio archive);
// A new user archive; true when it was created.
bool ShowCreateArchive();
// Renames or duplicates the user archive, or copies elements (archive_duplication.h); true when
// confirmed with OK.
enum class DuplicationMode;
bool ShowArchiveDuplication(DuplicationMode mode);

}  // namespace storage
