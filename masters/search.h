#pragma once
// Search and selection over a master archive: the four entries through which every part of the
// program lets the user find and choose elements. An entry shows the one search dialog
// modally and returns true when the user confirmed a choice; the caller then reads the chosen
// elements from their flags: ValidoSel on every chosen element, the archive's PElemtr on the
// first.
#include <QString>

#include "storage/archive_types.h"

namespace masters {

// What a search entry offers, named at each call.
struct SearchEntryOptions {
  bool singleOnly = false;           // one element may be chosen, whatever the user's setting
  bool multipleAllowed = false;      // several elements may be chosen
  bool allowNew = false;             // a new element may be inserted from the dialog
  bool photoTools = false;           // photo insert and export offered
  bool billOfMaterialsOnly = false;  // the bill-of-materials filter offered first
  bool quickSearchFirst = false;     // the quick search runs before the dialog
  bool lockVisible = true;           // "Blocca" shown
};

// The general entry; predefinedField 0 for no preset field, conditionIndex 0..21.
bool SearchArchiveFull(storage::PArchivio archive, const QString& caption, const QString& initialValue,
                       SearchEntryOptions options, int predefinedField, int conditionIndex);
// SearchArchiveFull with no initial value, "Blocca" shown, no preset field, condition 0.
bool SearchArchive(storage::PArchivio archive, const QString& caption, SearchEntryOptions options);
// Elements whose predefined field 1 (byCode) or 3 contains the text; the dialog shows only when
// something was found and not taken at once.
bool SearchArchiveByCode(storage::PArchivio archive, const QString& text, bool byCode, bool stockFilter);
// Whether the last SearchArchiveByCode found any element (listed, or taken at once).
bool LastSearchByCodeFoundAny();
// The trimmed predefined field of the chosen element in value; initialText when none chosen.
bool PickArchiveFieldValue(int predefinedField, storage::PArchivio archive, const QString& initialText, QString& value,
                           bool allowNew);

// Resets the dialog and the initial result for the archive of the search.
void PrepareSearchForArchive(bool clearSelection, bool multipleAllowed);

}  // namespace masters
