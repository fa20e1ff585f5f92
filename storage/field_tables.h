#pragma once
// The value tables that an archive's fields name (the field's table name): whether a field has
// one, choosing or editing a value of it, the deadline codes and the quick-search phrases.
// Fields are given by their predefined number, which each archive maps to a field of its own.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

// True when the archive maps the predefined field to a field whose description names a table.
bool FieldHasTable(PArchivio archive, int predefinedField);
// The first field of a value chosen from the field's table ("" when the field has none).
void PickFieldTableValue(PArchivio archive, const QString& initial, bool chooseMode, int predefinedField,
                         QString& result);
// The values of the field's table as a "|" list (empty when the field has none).
QString GetFieldTableValueList(PArchivio archive, int predefinedField);
// A deadline code from the table of the archive's predefined field 19 ("ScadFat1" when none),
// or from the payments table when one table serves both.
void PickDeadlineCode(const QString& initial, bool chooseMode, PArchivio archive, QString& result);
// A phrase of the archive's quick search ("RicRapid" or the table of its quick-search field).
void PickQuickSearchValue(PArchivio archive, const QString& initial, QString& result);

}  // namespace storage
