#pragma once
// "Storico dettaglio documento" (TFormDttSto): the lines of the current document as every save
// appended them to the history file of the kind and year (".DSV", the save date in NREC_SUCC),
// grouped into sessions (one a save date), searched, and copied back into the editor's grid in
// place of its lines or after them. The window (entry/forms/detail_history_form.h) installs
// itself behind DetailHistoryWindow.
#include <QString>
#include <QStringList>
#include <vector>

namespace entry {

class LineEditorGrid;

inline constexpr int kHistoryColumns = 23;
inline constexpr int kHistoryBaseColumn = 22;  // "D.Base"
// After the columns shown: what the saved line keeps that the editor's grid never shows.
inline constexpr int kHistoryKeptColumn = kHistoryColumns;

// The history column of a line field: its editor column + 1.
int HistoryColumnOf(int field);
// Row 0 of the list in the current column order.
QStringList DetailHistoryHeadings();
// The saved lines of the document number in the history file of the current kind and year, in
// file order: column 0 "session-row", column 1 the save date; empty when the file is missing.
std::vector<QStringList> ReadDetailHistory(int documentNumber, bool mayShowCosts);
// The rows whose column 0 starts with session and with a cell containing text (both trimmed and
// upper-cased; an empty test passes every row).
std::vector<QStringList> FilterDetailHistory(const std::vector<QStringList>& rows, const QString& session,
                                             const QString& text);

enum class HistoryAction { None, Replace, Add };
// The rows into the editor's grid: Replace empties it first and writes from row 1, Add writes
// after the last row with a code or a description; the grid grows as needed.
void CopyHistoryIntoGrid(const std::vector<QStringList>& rows, LineEditorGrid& grid, HistoryAction action);

struct DetailHistoryView {
  QStringList headings;
  std::vector<QStringList> rows;   // every row read (the hidden copy)
  std::vector<QStringList> shown;  // the visible list, as the filters left it
};
class DetailHistoryWindow {
 public:
  virtual ~DetailHistoryWindow() = default;
  virtual HistoryAction run(DetailHistoryView& view) = 0;  // None for "Chiudi"
};
void InstallDetailHistoryWindow(DetailHistoryWindow* window);  // not owned; nullptr removes it

DetailHistoryView PrepareDetailHistory(int documentNumber, bool mayShowCosts);
// True when lines were copied into the grid; the caller then rebuilds the document from it.
bool ShowDetailHistory(LineEditorGrid& grid, int documentNumber, bool mayShowCosts);

}  // namespace entry
