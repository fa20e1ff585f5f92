#pragma once
// Lookup tables: small user-kept ".tab" files of several value columns and a comment, from which
// the user picks a row to fill cells of a grid elsewhere (the table window TFormTabGlo) or a
// destination or payment condition (TFormTab_D_M). Each row is two lines: the values, each
// followed by "|", then the comment.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemModel;

namespace masters {

// One row: the value columns, then the comment as the last cell.
using LookupRow = QStringList;
using LookupRows = std::vector<LookupRow>;

// ArchivesFolder + the base name of tableName + ".tab" (a folder or extension given is dropped).
QString LookupTableFilePath(const QString& tableName);
// The rows of a table file with valueColumns value columns (missing fields empty, extra ones
// ignored) plus the comment; false when the file cannot be read.
bool ReadLookupTableFile(const QString& path, int valueColumns, LookupRows& rows);
// The value line of a row: each value through MakeBarField, joined, leading blanks dropped.
QString LookupValueLine(const LookupRow& row, int valueColumns);
// Which rows a save keeps.
enum class LookupRowsKept { AnyFilledCell, FirstTwoColumnsFilled };
// Rewrites the table; says so and answers false when it cannot be written (the old file stays).
bool WriteLookupTableFile(const QString& path, int valueColumns, const LookupRows& rows, LookupRowsKept kept);

// The rows in which some cell, upper-cased, contains the upper-cased filter, in their order.
LookupRows FilterLookupRows(const LookupRows& rows, const QString& filter);
// A caller's column title as the table shows it: every "*" removed.
QString LookupColumnTitle(const QString& callerTitle);
// The cells a confirmed row puts in the caller's row: a blank value is skipped with "Aggiungi";
// the comment is never copied. Answers the caller's cells from its first column on.
QStringList ChosenLookupCells(const LookupRow& row, int valueColumns, const QStringList& callerCells, bool append);
// Rows the grid gets for a table of n rows: 300 below the title, or n + 31 when fewer than 30
// rows would stay free.
int LookupGridRowCount(int tableRows);
// The window's height with no saved place: rows, bottom panel and border, within 90 % of the
// screen, then between 223 and the screen height - 30.
int LookupFormHeight(int lastFilledRow, int rowHeight, int panelHeight, int screenHeight);

// The window. An edited table is saved by `save` when the window confirms it; a save that fails
// keeps the window open with the rows typed.
using LookupTableSave = std::function<bool(const LookupRows& rows)>;
struct LookupTableRequest {
  QString caption;
  QString path;
  QStringList titles;  // value columns, then "Commento"
  LookupRows rows;
  bool append = false;  // "Aggiungi"
  LookupTableSave save;
};
struct LookupTableAnswer {
  bool confirmed = false;
  bool editMode = false;  // "Modifica" was pressed
  bool append = false;
  LookupRows rows;     // the grid as it stands
  int currentRow = 0;  // index into rows
  bool saved = false;  // the window saved the edited table through the request's save
};
class LookupTableDialog {
 public:
  virtual ~LookupTableDialog() = default;
  virtual LookupTableAnswer run(const LookupTableRequest& request) = 0;
};
void InstallLookupTableDialog(LookupTableDialog* dialog);  // not owned; nullptr for none

// Shows the table named tableName for the caller's grid (rows counted from 1 below its titles)
// and puts the chosen row's values into callerRow from the first column on; true when confirmed.
// A table edited in the window is saved on confirmation.
struct LookupTableCall {
  QString title;
  QString tableName;
  int callerRow = 1;
  int fixedColumns = 0;
  int firstColumn = 0;
  int lastColumn = 0;
};
bool ShowLookupTable(QAbstractItemModel& callerGrid, bool& append, const LookupTableCall& call);

}  // namespace masters
