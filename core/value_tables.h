#pragma once
// Value tables: small lists of values, each with an optional comment, one text file a table
// ("<name>.tab" in the archives folder, or in the Sys folder for the e-mail tables; a default
// copy "<name>.tad" in the temporary folder). The lines come in pairs, value then comment.
// The routines load a table without showing it, look values and comments up, and open the
// value-table window (TFormTabell) to pick a value or edit the table.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/state.h"

namespace core {

struct ValueTableRow {
  QString value;
  QString comment;
  bool operator==(const ValueTableRow&) const = default;
};
using ValueTableRows = std::vector<ValueTableRow>;

struct ValueTablesState {
  QString CurrentTableFile;  // full path of the table in the form
  int TableRowCount = 1;     // rows read by the last load (1 for an empty or missing file)
  bool LoadedTableHasComments = false;
  bool TableChoiceMade = false;      // the user confirmed a row in the last call
  QString LastTableComment;          // comment of the confirmed row
  bool TableEditedOnChoice = false;  // the last call ended with OK in edit mode (file rewritten)
  QString TableValueList;            // values of the last listed table, a "|" list
  int TableValueCount = 0;
  ValueTableRows Rows;         // the last loaded table, rows 1.. in order
  bool TwoColumnView = false;  // false: comment-only view (codes picked by description)
  QString ColumnTitle = QStringLiteral("Valore");
  bool FormOpen = false;
  QString LastShownTable;   // the form is restyled and resized only for another table
  QStringList SearchTexts;  // the search combo's list, kept for the run
};
ValueTablesState& ValueTables();

// One call of the window. The category number: negative an ordinary table (usually -1), 0 an
// ordinary table without "commento" and "aggiungi", n > 0 the category list n - 1.
struct ValueTableRequest {
  QString title{};
  QString columnTitle{};  // empty: "Valore"
  QString tableName{};
  QString initial{};
  bool deadlineMode = false;  // "Scadenze" offered
  bool chooseMode = true;     // "OK" returns a value
  bool show = true;           // false: only load the table
  bool bigRows = false;       // rows 36 high, font 6 points larger
  bool inSysFolder = false;
  int category = -1;
  bool readOnly = false;  // a user who may only look: no "Modifica", nothing saved
};

// What the window hands back when it closes.
struct ValueTableChoice {
  bool confirmed = false;  // "OK", a double click in view mode, Enter in the search combo
  bool editMode = false;
  ValueTableRows rows{};        // the grid as it stands (rows 1..)
  int currentRow = 1;           // from 1
  bool addToInitial = false;    // "aggiungi"
  bool commentInstead = false;  // "commento"
  bool saved = false;           // the edited table was written at "OK", before the window closed
};

// The window; TFormTabell installs itself.
class ValueTableDialog {
 public:
  virtual ~ValueTableDialog() = default;
  virtual ValueTableChoice run(const ValueTableRequest& request) = 0;
};
void InstallValueTableDialog(ValueTableDialog* dialog);  // not owned; nullptr for none

// The category editor that "Modifica" opens on a category list (0-based); the master files
// install it.
using CategoryEditorHook = std::function<void(int list)>;
void InstallCategoryEditor(CategoryEditorHook editor);
bool CategoryEditorInstalled();
// "Modifica" on the table of category `category` (from 1): the category editor on its list, then
// the table read again (values as written, with the default copy); the placeholder while no
// editor is installed.
void EditCategoryTable(int category);

// Reading and writing table files.
ValueTableRows ReadValueTableFile(const QString& path, bool upperCaseValues, bool& opened);
// Writes the filled rows (value + comment not blank), each text cleaned; deletes the file when
// no row is left. False when the file could not be written (the old one stays whole).
bool WriteValueTableFile(const QString& path, const ValueTableRows& rows);
// True when every row with a value has a value of digits only and a comment, and some comment
// is filled: the table is shown by its comments and picked by description.
bool IsCommentOnlyTable(const ValueTableRows& rows);
// The rows in which some cell, upper-cased, contains the filter (all rows for an empty one).
ValueTableRows FilterTableRows(const ValueTableRows& rows, const QString& filter);
// The last row with a filled cell, from 1; 0 when none.
int LastFilledTableRow(const ValueTableRows& rows);

QString ValueTableFilePath(const QString& tableName, bool inSysFolder);
QString DefaultTableFilePath(const QString& tableFile);  // TempFolder + base name + ".tad"

void LoadValueTable(const QString& file, bool upperCaseValues, bool tryDefault);
// Writes the grid's rows to CurrentTableFile.
bool SaveValueTable(const ValueTableRows& gridRows);
// "OK" on an edited table: SaveValueTable, a failure told ("Impossibile scrivere il file ...", the
// file as it was) and false returned, so the window can keep the edits for another try.
bool SaveEditedValueTable(const ValueTableRows& gridRows);

// The value an OK returns: step by step "aggiungi", the comment of a blank value, "commento",
// and the double quote that stands for an empty value.
QString ChosenTableValue(const QString& initial, const ValueTableRow& row, bool addToInitial, bool commentInstead);

// A cell confirmed with Enter or Tab: "+" alone from row 2 on copies the cell above, anything
// else is cleaned.
QString EnteredTableCell(const QString& text, int row, const QString& above);
// The window's height for a table whose last filled row is lastFilledRow: room for the rows (at
// least kValueTableShownRows) and the bottom panel, at most 90 % of the screen, within 223 and
// the screen height - 30.
inline constexpr int kValueTableShownRows = 10;
int ValueTableFormHeight(int lastFilledRow, int rowHeight, int panelHeight, int formTop, int screenHeight);

void ShowValueTable(const ValueTableRequest& request, QString& result);
void PickTableValue(ValueTableRequest request, QString& result);            // archives folder, normal rows
void PickTableValueFirstField(ValueTableRequest request, QString& result);  // the text before "|"
void PickSysTableValueFirstField(ValueTableRequest request, QString& result);
void PickFormula(const QString& initial, QString& result);              // "FormuleQta"
void PickMailSubject(const QString& initial, QString& result);          // Sys "OggEmail"
void PickMailSubjectAddition(const QString& initial, QString& result);  // Sys "OggEmail2"
void PickMailAddress(const QString& initial, QString& result);          // Sys "RubEmail"
// The items written to table "TabCb" and one of them picked.
void PickComboItemFromTable(const QStringList& items, const QString& initial, QString& result);

void LoadTableValueList(const QString& tableName);
// Comments of the loaded table whose value equals the key (upper-cased), joined by " / ", each
// cut at "//"; with no equal value and a key longer than 4, the first value beginning with it.
void LookUpTableComment(const QString& prefix, const QString& key, const QString& suffix, QString& result);
// The comment of a loaded row (from 1), cut at "//".
void GetTableRowComment(const QString& prefix, const QString& suffix, int row, QString& result);

// Fixed table names.
inline const QString kTableClipboardName = QStringLiteral("AppTabTmp");

}  // namespace core
