#pragma once
// Search and selection over a master archive: the four entries through which every part of the
// program lets the user find and choose elements. An entry shows the one search dialog
// modally and returns true when the user confirmed a choice; the caller then reads the chosen
// elements from their flags: ValidoSel on every chosen element, the archive's PElemtr on the
// first.
#include <QString>

#include "storage/archive_types.h"

namespace masters {

// The general entry; predefinedField 0 for no preset field, conditionIndex 0..21.
bool SearchArchiveFull(storage::PArchivio archive, const QString& caption, const QString& initialValue,
                       bool singleOnly, bool multipleAllowed, bool allowNew, bool photoTools,
                       bool billOfMaterialsOnly, bool quickSearchFirst, bool lockVisible,
                       int predefinedField, int conditionIndex);
// SearchArchiveFull with no initial value, "Blocca" shown, no preset field, condition 0.
bool SearchArchive(storage::PArchivio archive, const QString& caption, bool singleOnly, bool multipleAllowed,
                   bool allowNew, bool photoTools, bool billOfMaterialsOnly, bool quickSearchFirst);
// Elements whose predefined field 1 (byCode) or 3 contains the text; the dialog shows only when
// something was found and not taken at once.
bool SearchArchiveByCode(storage::PArchivio archive, const QString& text, bool byCode, bool stockFilter);
// The trimmed predefined field of the chosen element in value; initialText when none chosen.
bool PickArchiveFieldValue(int predefinedField, storage::PArchivio archive, const QString& initialText,
                           QString& value, bool allowNew);

// Resets the dialog and the initial result for the archive of the search.
void PrepareSearchForArchive(bool clearSelection, bool multipleAllowed);

}  // namespace masters
