// The log viewer's reading and search.
#include "utilities/log_viewer.h"

#include "core/state.h"
#include "core/text_file.h"
#include "utilities/utilities_services.h"

namespace utilities {

namespace {

// Turns a '|' separated log into a grid of text and picks rows out of it by words. ReadLogGrid
// builds the grid with the titles in row 0, and the filters return a new grid that keeps that row,
// so LogCountText can subtract it. The cell tests upper-case only the cell, so their words must
// have passed through UpperWords first.
bool ColumnHoldsAll(const QString& cell, const QStringList& words) {
  const QString upper = cell.toUpper();
  for (const QString& w : words)
    if (!upper.contains(w)) return false;
  return true;
}

bool ColumnHoldsAny(const QString& cell, const QStringList& words) {
  const QString upper = cell.toUpper();
  for (const QString& w : words)
    if (upper.contains(w)) return true;
  return false;
}

// Blank words are dropped because every string contains the empty one: left in, a blank would make
// an "or" search match every row.
QStringList UpperWords(const QStringList& words) {
  QStringList list;
  for (const QString& w : words)
    if (!w.trimmed().isEmpty()) list << w.trimmed().toUpper();
  return list;
}

}  // namespace

LogGrid ReadLogGrid(const QString& fileName, const QString& columnTitles) {
  // One column for the row number plus one for each title: "Data|Ora" has one '|' and gives 3
  // columns.
  const int columns = columnTitles.contains(QLatin1Char('|')) ? int(columnTitles.count(QLatin1Char('|'))) + 2 : 2;
  QStringList titles{QStringLiteral("N.")};
  const QStringList pieces = columnTitles.split(QLatin1Char('|'));
  for (int c = 1; c < columns; ++c) titles << pieces.value(c - 1);
  LogGrid grid{titles};
  // The logs are written in the program's code page, as its other text files.
  QStringList lines;
  if (!core::ReadTextLines(fileName, lines)) return grid;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    // The grid already holds the title row, so its size is the next number, starting at 1; blank
    // lines use up no number.
    QStringList row{QString::number(grid.size())};
    const QStringList parts = line.split(QLatin1Char('|'));
    // value() gives an empty string past the end, so a short line is padded to the full width;
    // pieces beyond the titles are dropped.
    for (int c = 1; c < columns; ++c) row << parts.value(c - 1);
    grid << row;
  }
  return grid;
}

LogGrid FilterLogGrid(const LogGrid& grid, const QStringList& words, SearchJoin join) {
  const QStringList wanted = UpperWords(words);
  if (wanted.isEmpty() || grid.isEmpty()) return grid;
  LogGrid shown{grid.first()};
  for (qsizetype r = 1; r < grid.size(); ++r) {
    // The number cell is searched too, so "12" also finds row 12. Matching rows keep the number
    // they had in the full grid.
    for (const QString& cell : grid[r]) {
      if (join == SearchJoin::And ? ColumnHoldsAll(cell, wanted) : ColumnHoldsAny(cell, wanted)) {
        shown << grid[r];
        // Stops at the first matching cell, or a row with two matches would be listed twice.
        break;
      }
    }
  }
  return shown;
}

LogGrid FilterRecordGrid(const LogGrid& grid, int numberColumn, const QString& number, const QStringList& words) {
  const QString wantedNumber = number.trimmed().toUpper();
  const QStringList wanted = UpperWords(words);
  if ((wantedNumber.isEmpty() && wanted.isEmpty()) || grid.isEmpty()) return grid;
  LogGrid shown{grid.first()};
  for (qsizetype r = 1; r < grid.size(); ++r) {
    // The whole cell must be equal, so "12" does not find 112. A column outside the row reads as
    // empty and never matches.
    if (!wantedNumber.isEmpty() && grid[r].value(numberColumn) != wantedNumber) continue;
    bool found = wanted.isEmpty();
    for (const QString& cell : grid[r])
      if (!found && ColumnHoldsAll(cell, wanted)) found = true;
    if (found) shown << grid[r];
  }
  return shown;
}

QString LogCountText(const LogGrid& shown) {
  return QStringLiteral("Tovati ") + QString::number(std::max<qsizetype>(0, shown.size() - 1));
}

void SetLogViewerWindow(LogViewerWindow window) { InstalledLogViewerWindow() = std::move(window); }

LogViewerWindow& InstalledLogViewerWindow() { return core::StateOf<LogViewerWindow>(); }

void ShowLogViewer(const QString& caption, const QString& fileName, const QString& searchWord, bool showDocumentButton,
                   const QString& columnTitles) {
  if (InstalledLogViewerWindow())
    InstalledLogViewerWindow()({caption, fileName, searchWord, showDocumentButton, columnTitles});
}

}  // namespace utilities
