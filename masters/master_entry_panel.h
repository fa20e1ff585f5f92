#pragma once
// What the master-record form shows around its grid: the pages "Pg1".."Pg5" that group the
// fields, the help panel ("dato", "help", "info", "note") and its labels, the comment of a
// value taken from the field's table, and that table opened on a field.
#include <QList>
#include <QString>
#include <array>

#include "masters/master_entry_options.h"

namespace masters {

// The grid rows shown on each page 1..5 (index 0 unused), in entry-form order.
struct FieldPages {
  std::array<QList<int>, 6> rows;
  bool used = false;  // some field has a page
};
FieldPages MasterFieldPages(storage::PArchivio archive, const QList<int>& gridFields);
// Page i's tab is shown: its flag is set and it has fields.
bool MasterPageShown(storage::PArchivio archive, const FieldPages& pages, int page);

// The field's help text ("#" as blanks) and " [n]".
QString FieldHelpLabel(storage::PArchivio archive, int field);
// The comment of the value in the field's table, empty when none.
QString FieldTableComment(storage::PArchivio archive, int field, const QString& value);
// Under the panel: the table comment of the value, or the field's formula.
QString FieldTableLabel(storage::PArchivio archive, int field, const QString& value);
// The field's help file: its information name + ".rtf" in the help folder (the user's own pages
// in "Altri/Help/" first, then the program's, GetHelpFolderFile); when that file is missing, the
// help file of the standard field the field's name stands for (a renamed field keeps the help
// written for it). Empty when the field has no information name.
QString FieldHelpFilePath(storage::PArchivio archive, int field);

// The label under the help panel while a value is typed: "Lung. n/m", yellow when the value
// is longer than the field, with a beep when it has just grown further past the length.
struct LengthLabel {
  QString text;
  bool tooLong = false;
  bool beep = false;
};
LengthLabel MasterLengthLabel(int typed, int fieldLength, int typedBefore);
// "info": the fields with information to show, name and value (HTML).
QString MasterInfoHtml(storage::PArchivio archive);
// "note": the element's notes, in modify and view mode only.
QString MasterNotesText(storage::PArchivio archive);

// The table of a field (F8, the table button beside the row, or a double click when "Richiamare
// le tabelle con il doppio clic" is ticked): the payment table for the payment fields when one
// table serves payments and deadlines, otherwise the field's value table; the value chosen goes
// into the row and the further "|" items into the rows after it.
enum class TableCall {
  Command,      // F8 or the table button: the table opens even before its file exists
  DoubleClick,  // nothing when the table file does not exist yet
  Private,      // Ctrl+F8: the element's own table of the field, in modify or view mode
};

// The value table of a field: its table name, with the article's category appended to the size
// and colour tables when those go by category.
QString MasterFieldTableName(storage::PArchivio archive, int field);
// Opens the table of the field of grid row `row`; a value chosen while inserting or modifying
// is written into the form's values. True when the values changed.
bool OpenMasterFieldTable(int row, const QList<int>& gridFields, TableCall call);
// "Assegna Gruppo per la Ricerca", and the table of the search-groups field: the tree of the
// archive's search groups; the chosen group's path, cut to the field's length, goes into the
// field. True when a group was chosen in insert or modify mode.
bool ChooseMasterSearchGroup();
// A table's answer written from grid row `row` on: an answer in double quotes is one value;
// otherwise the first "|" item is the row's value and the others fill the rows after it. Each
// value is trimmed and cut to its field's length.
void TakeMasterTableChoice(const QString& answer, int row, const QList<int>& gridFields);

}  // namespace masters
