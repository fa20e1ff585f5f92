/*
 * Keeps small tables in text files of two lines per row and lets the user pick a row whose values
 * fill cells of a caller's grid. ShowLookupTable drives the rest: it works out the column range,
 * reads the file, runs the installed dialog and merges the chosen row into the caller's row. The
 * comment sits in the cell right after the value columns, so reading, writing and choosing must
 * agree on the number of value columns. The dialog is one shared pointer, and until it is
 * installed ShowLookupTable answers false.
 */
#include "masters/lookup_tables.h"

#include <QAbstractItemModel>
#include <QtMath>

#include "core/char_filters.h"
#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/grid_utilities.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace masters {

namespace {
LookupTableDialog* gLookupTableDialog = nullptr;
}  // namespace

QString LookupTableFilePath(const QString& tableName) {
  return core::BuildFilePath(core::WorkingFolders().ArchivesFolder, tableName.trimmed(), QStringLiteral("tab"));
}

bool ReadLookupTableFile(const QString& path, int valueColumns, LookupRows& rows) {
  rows.clear();
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) return false;
  // With three value columns, the lines "A|B|" and "note" give the cells A, B, empty and "note". A
  // last line without a partner gets an empty comment.
  for (qsizetype at = 0; at < lines.size(); at += 2) {
    QString values = lines[at];
    LookupRow row;
    for (int c = 0; c < valueColumns; ++c) row << (values.isEmpty() ? QString() : core::TakeBarField(values));
    row << (at + 1 < lines.size() ? lines[at + 1] : QString());
    rows.push_back(row);
  }
  return true;
}

QString LookupValueLine(const LookupRow& row, int valueColumns) {
  QString line;
  for (int c = 0; c < valueColumns; ++c) line += core::MakeBarField(c < row.size() ? row[c] : QString());
  return core::TrimLeadingBlanks(line);
}

bool WriteLookupTableFile(const QString& path, int valueColumns, const LookupRows& rows, LookupRowsKept kept) {
  QStringList lines;
  for (const LookupRow& row : rows) {
    auto filled = [&](int c) { return c < row.size() && core::IsFilled(row[c]); };
    // AnyFilledCell counts the comment, so a row holding only a comment is kept.
    // FirstTwoColumnsFilled needs just one of the first two cells and drops such a row.
    const bool keep =
        kept == LookupRowsKept::FirstTwoColumnsFilled
            ? filled(0) || filled(1)
            : std::any_of(row.begin(), row.end(), [](const QString& cell) { return core::IsFilled(cell); });
    if (!keep) continue;
    QString line = LookupValueLine(row, valueColumns);
    if (kept == LookupRowsKept::FirstTwoColumnsFilled) line = line.trimmed();
    // Both lines are written even when the comment is empty; otherwise the reader would take the
    // next row's values for this row's comment.
    lines << line << core::RemoveControlsThenTrim(row.size() > valueColumns ? row[valueColumns] : QString());
  }
  if (core::WriteTextLines(path, lines)) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
  return false;
}

LookupRows FilterLookupRows(const LookupRows& rows, const QString& filter) {
  const QString wanted = core::UpperText(filter);
  if (wanted.isEmpty()) return rows;
  LookupRows out;
  for (const LookupRow& row : rows)
    if (std::any_of(row.begin(), row.end(),
                    [&](const QString& cell) { return core::UpperText(cell).contains(wanted); }))
      out.push_back(row);
  return out;
}

QString LookupColumnTitle(const QString& callerTitle) { return QString(callerTitle).remove(QLatin1Char('*')); }

QStringList ChosenLookupCells(const LookupRow& row, int valueColumns, const QStringList& callerCells, bool append) {
  QStringList out = callerCells;
  // For caller cells X, Y and a chosen row A, blank, appending gives A, Y, while replacing gives A
  // and an empty cell.
  for (int c = 0; c < valueColumns && c < out.size(); ++c) {
    const QString value = c < row.size() ? row[c] : QString();
    if (append && core::IsBlank(value)) continue;
    out[c] = value;
  }
  return out;
}

// 270 rows give 301 and 271 give 302, so at least 30 rows stay free below the title and the table.
int LookupGridRowCount(int tableRows) { return tableRows > 270 ? tableRows + 31 : 301; }

int LookupFormHeight(int lastFilledRow, int rowHeight, int panelHeight, int screenHeight) {
  // Last filled row 10, row height 20 and panel height 40 give 12 * 21 + 40 + 42 = 334.
  int height = (lastFilledRow + 2) * (rowHeight + 1) + panelHeight + 42;
  height = std::min(height, qRound(screenHeight * 0.9));
  // The inner max keeps the upper bound from falling below 223 on a very low screen, which
  // std::clamp does not allow.
  return std::clamp(height, 223, std::max(223, screenHeight - 30));
}

void InstallLookupTableDialog(LookupTableDialog* dialog) { gLookupTableDialog = dialog; }

bool ShowLookupTable(QAbstractItemModel& callerGrid, bool& append, const LookupTableCall& call) {
  const QString name = call.tableName.trimmed();
  if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || gLookupTableDialog == nullptr) return false;
  const int columns = callerGrid.columnCount();
  // A last column of 0 or beyond the grid means the grid's last one, and a first column among the
  // fixed ones moves to the first free one. Six columns with one fixed and both limits 0 give
  // columns 1 to 5.
  const int last = call.lastColumn > 0 && call.lastColumn < columns ? call.lastColumn : columns - 1;
  const int first =
      call.firstColumn >= call.fixedColumns && call.firstColumn <= last ? call.firstColumn : call.fixedColumns;
  const int valueColumns = last - first + 1;
  if (valueColumns < 1) return false;
  LookupTableRequest request;
  request.caption = call.title;
  request.path = LookupTableFilePath(name);
  for (int c = first; c <= last; ++c) request.titles << LookupColumnTitle(core::GridCell(callerGrid, c, 0));
  request.titles << QStringLiteral("Commento");
  ReadLookupTableFile(request.path, valueColumns, request.rows);  // a missing table opens empty
  request.append = append;
  // The lambda refers to this call's local variables, so the dialog must not keep it after run
  // returns.
  request.save = [&](const LookupRows& rows) {
    return WriteLookupTableFile(request.path, valueColumns, rows, LookupRowsKept::AnyFilledCell);
  };
  const LookupTableAnswer answer = gLookupTableDialog->run(request);
  // Taken over even when the user cancels, so the caller remembers the "Aggiungi" choice.
  append = answer.append;
  if (!answer.confirmed || answer.currentRow < 0 || answer.currentRow >= int(answer.rows.size())) return false;
  QStringList cells;
  // The caller's present cells are needed because appending keeps them wherever the chosen value
  // is blank.
  for (int c = first; c <= last; ++c) cells << core::GridCell(callerGrid, c, call.callerRow);
  cells = ChosenLookupCells(answer.rows[size_t(answer.currentRow)], valueColumns, cells, answer.append);
  for (int c = first; c <= last; ++c) core::SetGridCell(callerGrid, c, call.callerRow, cells[c - first]);
  // Covers a dialog that confirms edited rows without having saved them itself.
  if (answer.editMode && !answer.saved)
    WriteLookupTableFile(request.path, valueColumns, answer.rows, LookupRowsKept::AnyFilledCell);
  return true;
}

}  // namespace masters
