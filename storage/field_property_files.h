#pragma once
// The files a row of the field properties names: the help tables offered on a double click in
// the kind, format, case, edit-mode and formula columns, the field's information file and its
// value table.
#include <QString>

#include "storage/field_properties.h"

namespace storage {

// The help table of a column ("ArchDt" + short name, its title), empty for the other columns.
struct FieldPropertyHelpTable {
  QString tableName;
  QString title;
};
FieldPropertyHelpTable HelpTableOfColumn(int column);
// The help table in the archives folder; a company without it gets the copy shipped in the help
// folder (nothing when that is missing too).
void InstallFieldPropertyHelpTable(const QString& tableName);
// The value picked from the column's help table for the cell (the cell unchanged when none).
QString PickPropertyValueFromTable(int column, const QString& cell);

// "Mod. Informazioni": the row's information file (".rtf" in the help folder), printable and
// editable; nothing when the row names none.
void EditFieldInformationFile(const QStringList& row);
// "Mod. Tabella": the value table of field n (its row of the table), shown for editing with the
// field's category list; nothing when the row names none.
void EditFieldValueTable(PArchivio archive, int field, const QStringList& row);

}  // namespace storage
