#pragma once
// The properties of an archive's fields as the table of TFormArchDt edits them: one row per
// field, 13 columns of text (number, name, kind, format code, case rule, edit mode, help,
// formula, information file, value table, information flags, colour, page), the checks and
// rewrites of the formulas, the number format chosen by rounding and decimals, and the save.
#include <QString>
#include <QStringList>
#include <vector>

#include "storage/archive_types.h"

namespace storage {

enum FieldPropertyColumn {
  kPropNumber = 0,
  kPropName,
  kPropKind,
  kPropFormat,
  kPropCase,
  kPropEdit,
  kPropHelp,
  kPropFormula,
  kPropInfo,
  kPropTable,
  kPropInfoFlags,
  kPropColour,
  kPropPage,
  kPropColumns
};
using FieldPropertyRows = std::vector<QStringList>;  // [n - 1] = field n

FieldPropertyRows FieldPropertiesRows(PArchivio archive, bool fullMode);
QStringList FieldPropertyTitles(bool fullMode);

// The formulas naming something that is neither a row's name nor a template word, or whose
// brackets are empty or unpaired.
QStringList WrongFieldFormulas(const FieldPropertyRows& rows);
// Shows "Formula errata: " + formula for each of them.
void CheckFieldFormulas(const FieldPropertyRows& rows);
// A first 'à' becomes '#', a first 'è' '['; every "$k" becomes "[" + name of row k + "]".
void NormalizeFieldFormulas(FieldPropertyRows& rows);
void RenameFieldInFormulas(FieldPropertyRows& rows, const QString& oldName, const QString& newName);

// The format code of the rounding (0 migliaia .. 10 "8 decimali"), the decimals choice (0..3,
// -1 none) and the ",00" choice (0 no, 1 si); and back.
int FormatCodeFromFieldChoices(int rounding, int decimals, int zeros);
struct FormatChoices {
  int rounding = 4;  // "nessuno"
  int decimals = -1;
  int zeros = 0;
};
FormatChoices FieldChoicesOfFormatCode(int code);

// A cell confirmed with exactly "+" below the first row takes the value of the same column in
// the row above; any other is cleaned of control characters and outer blanks.
QString ConfirmedFieldCell(const FieldPropertyRows& rows, int index, int column);
// A row whose name is filled gets the default information and table names in the blank ones.
void FillDefaultInfoAndTableNames(PArchivio archive, FieldPropertyRows& rows, int index);
// Enter or Tab on a cell: a name edited has the formulas checked again; in full mode the row
// gets its default file names and an edited formula is normalized; then the cell as above.
void ConfirmFieldCell(PArchivio archive, FieldPropertyRows& rows, int index, int column, bool fullMode);

// The colours of a cell (Windows values): name and help in the field's colour, the rest black;
// the last search hit's row light green and its cell green, other rows white when odd and the
// table colour when even; the formula column a little darker.
struct FieldCellColours {
  quint32 background = 0xFFFFFF;
  quint32 text = 0;
};
struct SearchHit {
  int row = -1;  // the grid's row numbers: 1 = field 1
  int column = -1;
};
// colourCell is the row's "Colore" cell.
FieldCellColours FieldPropertyCellColours(int index, int column, const QString& colourCell, SearchHit hit,
                                          quint32 evenRowColour);

// "Default" by the colour panel and by the page group: the column emptied, then each
// predefined field's default colour or page; outside article archives the rows still empty
// take one by their name (telephones, IBAN).
void SetDefaultFieldColours(PArchivio archive, FieldPropertyRows& rows);
void SetDefaultFieldPages(PArchivio archive, FieldPropertyRows& rows);

// "Default" in names mode: every field standing for a predefined field takes that field's
// default name (after "Confermi trasformazione" when confirm is set); the names assigned are
// listed in a message. Returns how many.
int SetDefaultFieldNames(PArchivio archive, FieldPropertyRows& rows, bool confirm);

// The rows written back into the field table and the schema saved (names mode: names only);
// a renamed field keeps its predefined number and, in full mode, its formulas follow.
bool SaveFieldProperties(PArchivio archive, FieldPropertyRows rows, bool fullMode, const QString& caption);

}  // namespace storage
