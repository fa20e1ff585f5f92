// Value tables: the files, the loaded table and the lookups, and the call of the window.
#include "core/value_tables.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/ansi_codec.h"
#include "core/char_filters.h"
#include "core/date_text_checks.h"
#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/placeholder.h"
#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace core {

namespace value_tables {

// Loads text tables of value and comment pairs into one shared state, searches them, and lets the
// user pick or edit a row through an installed window. The Pick routines fill a request and go
// through ShowValueTable, which finds the file, loads it, runs the window, turns the chosen row
// into a string and saves edits. LookUpTableComment and GetTableRowComment read whatever table was
// loaded last, so a load has to come before them and any later load changes their answers.
ValueTableDialog* installedDialog = nullptr;
CategoryEditorHook installedCategoryEditor;

// The text before "//": the rest of a comment is a private note.
QString CommentBeforeNote(const QString& comment) {
  const int note = comment.indexOf(QStringLiteral("//"));
  return note < 0 ? comment : comment.left(note);
}

QString FirstField(const QString& value) {
  QString rest = value;
  return TrimControls(TakeBarField(rest));
}

}  // namespace value_tables

using namespace value_tables;

ValueTablesState& ValueTables() { return StateOf<ValueTablesState>(); }

void InstallValueTableDialog(ValueTableDialog* dialog) { installedDialog = dialog; }

void InstallCategoryEditor(CategoryEditorHook editor) { installedCategoryEditor = std::move(editor); }
bool CategoryEditorInstalled() { return bool(installedCategoryEditor); }

void EditCategoryTable(int category) {
  if (!installedCategoryEditor) {
    NotYetAvailable(QStringLiteral("ShowCategoryEditor"));
    return;
  }
  // Categories count from 1 and the editor's lists from 0: category 3 opens list 2.
  installedCategoryEditor(category - 1);
  LoadValueTable(ValueTables().CurrentTableFile, false, true);
}

ValueTableRows ReadValueTableFile(const QString& path, bool upperCaseValues, bool& opened) {
  ValueTableRows rows;
  QStringList lines;
  opened = QFileInfo(path).isFile() && ReadTextLines(path, lines);
  // Steps by pairs; an odd last line still makes a row, so 5 lines give 3 rows, the third with an
  // empty comment.
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    const QString value = upperCaseValues ? TrimUpper(lines[i]) : lines[i];
    rows.push_back({value, i + 1 < lines.size() ? lines[i + 1] : QString()});
  }
  return rows;
}

bool WriteValueTableFile(const QString& path, const ValueTableRows& rows) {
  QStringList lines;
  for (const ValueTableRow& row : rows) {
    // Dropped rows close the gap, so later rows get lower numbers at the next load.
    if (IsBlank(row.value + row.comment)) continue;
    // Both lines are written even when one is empty, otherwise every later value and comment would
    // swap places.
    lines << TrimThenRemoveControls(row.value) << TrimThenRemoveControls(row.comment);
  }
  // Success is judged by the file being gone, so a file that was already missing counts too. With
  // no file, a load with tryDefault falls back on the default copy.
  if (lines.isEmpty()) {
    DeleteFileIfExists(path);
    return !QFile::exists(path);
  }
  return WriteTextLines(path, lines);
}

// One pass, stopping at the first row that breaks the rule. "01" with "Cash" passes, "A1" with
// "Cash" does not; a row without a value cannot fail, and an empty table gives false because no
// comment was seen.
bool IsCommentOnlyTable(const ValueTableRows& rows) {
  bool anyComment = false;
  for (const ValueTableRow& row : rows) {
    if (!row.comment.isEmpty()) anyComment = true;
    if (!row.value.isEmpty() && (row.comment.isEmpty() || !IsAllDigits(row.value))) return false;
  }
  return anyComment;
}

ValueTableRows FilterTableRows(const ValueTableRows& rows, const QString& filter) {
  const QString f = UpperText(filter);
  if (f.isEmpty()) return rows;
  ValueTableRows shown;
  for (const ValueTableRow& row : rows) {
    if (UpperText(row.value).contains(f) || UpperText(row.comment).contains(f)) shown.push_back(row);
  }
  return shown;
}

int LastFilledTableRow(const ValueTableRows& rows) {
  // Searches from the end, so gaps count: with rows 1 and 3 filled out of 5 the answer is 3.
  for (int r = int(rows.size()); r >= 1; --r) {
    if (IsFilled(rows[r - 1].value) || IsFilled(rows[r - 1].comment)) return r;
  }
  return 0;
}

// PickComboItemFromTable passes a path built here as the table name, so the archives branch has to
// take a full path as well as a plain name.
QString ValueTableFilePath(const QString& tableName, bool inSysFolder) {
  return inSysFolder ? InSysFolder(ReplaceExtension(FileBaseName(tableName), QStringLiteral("tab")))
                     : BuildFilePath(WorkingFolders().ArchivesFolder, tableName, QStringLiteral("tab"));
}

QString DefaultTableFilePath(const QString& tableFile) {
  return BuildFilePath(WorkingFolders().TempFolder, FileBaseName(tableFile), QStringLiteral("tad"));
}

void LoadValueTable(const QString& file, bool upperCaseValues, bool tryDefault) {
  ValueTablesState& s = ValueTables();
  bool opened = false;
  s.Rows = ReadValueTableFile(file, upperCaseValues, opened);
  // The default copy is read only when the table could not be opened; a table that opens without
  // rows stays empty.
  if (!opened && tryDefault) s.Rows = ReadValueTableFile(DefaultTableFilePath(file), upperCaseValues, opened);
  // At least 1 even with no rows, so loops over Rows must also respect its real size, as
  // LookUpTableComment does.
  s.TableRowCount = std::max<int>(1, int(s.Rows.size()));
  s.LoadedTableHasComments = false;
  for (const ValueTableRow& row : s.Rows) {
    if (!row.comment.isEmpty()) s.LoadedTableHasComments = true;
  }
  s.TwoColumnView = !IsCommentOnlyTable(s.Rows);
}

bool SaveValueTable(const ValueTableRows& gridRows) {
  return WriteValueTableFile(ValueTables().CurrentTableFile, gridRows);
}

bool SaveEditedValueTable(const ValueTableRows& gridRows) {
  const int refusals = WriteRefusalCount();
  if (SaveValueTable(gridRows)) return true;
  ShowError(WriteFailureText(ValueTables().CurrentTableFile, refusals));
  return false;
}

QString ChosenTableValue(const QString& initial, const ValueTableRow& row, bool addToInitial, bool commentInstead) {
  // With initial "AB" and value "CD", adding gives "AB CD". The blank test below sees the joined
  // text, so a blank value does not bring in the comment when a filled initial text is kept.
  QString result = addToInitial ? initial + QLatin1Char(' ') + row.value : row.value;
  if (IsBlank(result) || commentInstead) result = row.comment;
  if (result == QLatin1String("\"")) result.clear();
  return result;
}

QString EnteredTableCell(const QString& text, int row, const QString& above) {
  // Row 1 has no cell above, so there a plus sign stays ordinary text.
  if (row >= 2 && text == QLatin1String("+")) return above;
  return RemoveControlsThenTrim(text);
}

int ValueTableFormHeight(int lastFilledRow, int rowHeight, int panelHeight, int formTop, int screenHeight) {
  // A short or empty table still gets room for several rows to fill in under the tall panel.
  const int rows = std::max(lastFilledRow, kValueTableShownRows);
  // Three filled rows count as 10: with row height 20 and panel height 100 this is 12 * 21 + 100 +
  // 42 = 394.
  int h = (rows + 2) * (rowHeight + 1) + panelHeight + 42;
  h = std::min(h, int(std::lround(screenHeight * 0.9)));
  // On a screen 1000 high, 40 rows of height 20 with a panel of 100 give 1024, cut to 900 above;
  // at formTop 100 that still ends too low, so h becomes 1000 - 200 - 60 = 740.
  if (formTop + h + 60 > screenHeight) h = screenHeight - 2 * formTop - 60;
  return std::max(223, std::min(h, screenHeight - 30));
}

void ShowValueTable(const ValueTableRequest& request, QString& result) {
  ValueTablesState& s = ValueTables();
  // Set first, so each early return below hands back the initial text.
  result = request.initial;
  s.TableChoiceMade = false;
  s.TableEditedOnChoice = false;
  s.LastTableComment.clear();
  if (s.FormOpen && !request.show) return;  // a load must not replace the grid of the open window
  const QString name = TrimControls(request.tableName);
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return;
  s.ColumnTitle = request.columnTitle.isEmpty() ? QStringLiteral("Valore") : request.columnTitle;
  s.CurrentTableFile = ValueTableFilePath(name, request.inSysFolder);
  // A load without the window upper-cases the values, which is the form LookUpTableComment
  // compares with; a shown table keeps its case, because its rows may be written back.
  LoadValueTable(s.CurrentTableFile, !request.show, true);
  if (!request.show || installedDialog == nullptr) return;

  ValueTableRequest shown = request;
  shown.tableName = name;
  shown.columnTitle = s.ColumnTitle;
  // Stays set while run works, so a load requested meanwhile returns at the FormOpen test above.
  s.FormOpen = true;
  const ValueTableChoice choice = installedDialog->run(shown);
  s.FormOpen = false;
  if (!choice.confirmed) return;  // "Annulla" discards every edit
  const int index = choice.currentRow - 1;
  const ValueTableRow row = index >= 0 && index < int(choice.rows.size()) ? choice.rows[index] : ValueTableRow{};
  result = ChosenTableValue(request.initial, row, choice.addToInitial, choice.commentInstead);
  s.LastTableComment = row.comment;
  // The window saves an edited table at "OK" and stays open while the write fails; one that did
  // not save leaves it here. Only a table written is flagged as edited.
  const bool edited = choice.editMode && !request.readOnly;
  // choice.saved stops a second write. When the save fails here, the chosen value is still
  // returned and TableChoiceMade still becomes true.
  s.TableEditedOnChoice = edited && (choice.saved || SaveEditedValueTable(choice.rows));
  s.TableChoiceMade = true;
}

void PickTableValue(ValueTableRequest request, QString& result) {
  request.bigRows = false;
  request.inSysFolder = false;
  ShowValueTable(request, result);
}

void PickTableValueFirstField(ValueTableRequest request, QString& result) {
  PickTableValue(std::move(request), result);
  // Runs after a cancel too: an initial "a|b" then comes back as "a".
  result = FirstField(result);
}

void PickSysTableValueFirstField(ValueTableRequest request, QString& result) {
  request.bigRows = false;
  request.inSysFolder = true;
  ShowValueTable(request, result);
  result = FirstField(result);
}

void PickFormula(const QString& initial, QString& result) {
  PickTableValue({.title = QStringLiteral("Formule"), .tableName = QStringLiteral("FormuleQta"), .initial = initial},
                 result);
}

void PickMailSubject(const QString& initial, QString& result) {
  PickSysTableValueFirstField(
      {.title = QStringLiteral("Oggetto mail"), .tableName = QStringLiteral("OggEmail"), .initial = initial}, result);
}

void PickMailSubjectAddition(const QString& initial, QString& result) {
  PickSysTableValueFirstField({.title = QStringLiteral("Aggiungere all’Oggetto mail"),
                               .tableName = QStringLiteral("OggEmail2"),
                               .initial = initial},
                              result);
}

void PickMailAddress(const QString& initial, QString& result) {
  PickSysTableValueFirstField({.title = QStringLiteral("Rubrica"),
                               .columnTitle = QStringLiteral("Indirizzo email"),
                               .tableName = QStringLiteral("RubEmail"),
                               .initial = initial},
                              result);
}

void PickComboItemFromTable(const QStringList& items, const QString& initial, QString& result) {
  const QString file = ValueTableFilePath(QStringLiteral("TabCb"), false);
  QStringList lines;
  // An empty comment line follows each item, because the table is read back in pairs.
  for (const QString& item : items) lines << item << QString();
  SetIOResult(WriteTextLines(file, lines) ? 0 : IOWriteFault);
  if (!CheckWriteIOResult(QStringLiteral("Scegli_CbInTab"))) {
    result = initial;
    return;
  }
  PickTableValue(
      {.title = QStringLiteral("Dati Aggiuntivi Documento Elettronico"), .tableName = file, .initial = initial},
      result);
}

void LoadTableValueList(const QString& tableName) {
  ValueTablesState& s = ValueTables();
  s.CurrentTableFile = ValueTableFilePath(TrimControls(tableName), false);
  LoadValueTable(s.CurrentTableFile, false, true);
  // Trailing empty rows are left out, while a gap between filled rows still counts, so the list
  // keeps step with the row numbers.
  s.TableValueCount = LastFilledTableRow(s.Rows);
  s.TableValueList.clear();
  for (int r = 0; r < s.TableValueCount; ++r) s.TableValueList += MakeBarField(s.Rows[r].value);
}

void LookUpTableComment(const QString& prefix, const QString& key, const QString& suffix, QString& result) {
  const ValueTablesState& s = ValueTables();
  const QString k = TrimUpper(key);
  const int count = std::min<int>(s.TableRowCount, int(s.Rows.size()));
  result.clear();
  bool matched = false;
  for (int r = 0; r < count; ++r) {
    // The key is upper-cased but the row is not, so values loaded in their own case match only
    // where they are already upper case.
    if (s.Rows[r].value != k) continue;
    const QString c = CommentBeforeNote(s.Rows[r].comment);
    result = IsFilled(result) ? result + QStringLiteral(" / ") + c : c;
    matched = true;
  }
  // An equal value with an empty comment also counts as matched and stops this search. "ABCDE" can
  // find "ABCDEF" here; "ABCD" is too short.
  if (!matched && k.size() > 4) {
    for (int r = 0; r < count; ++r) {
      if (s.Rows[r].value.startsWith(k)) {
        result = s.Rows[r].comment;
        break;
      }
    }
  }
  result = TrimControls(result);
  if (!result.isEmpty()) result = prefix + result + suffix;
}

void GetTableRowComment(const QString& prefix, const QString& suffix, int row, QString& result) {
  const ValueTablesState& s = ValueTables();
  result.clear();
  // Checked against Rows and not TableRowCount, so row 1 of an empty table gives an empty text.
  if (row < 1 || row > int(s.Rows.size())) return;
  result = TrimControls(CommentBeforeNote(s.Rows[row - 1].comment));
  if (!result.isEmpty()) result = prefix + result + suffix;
}

}  // namespace core
