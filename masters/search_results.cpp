// The results grid's texts: the fill from the result, the way back from a row to its element,
// the marks and the choice taken from them, and the grid tools.
#include "masters/search_results.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "core/char_filters.h"
#include "core/file_lookup.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "masters/column_statistics.h"
#include "masters/search_conditions.h"
#include "masters/search_dialog.h"
#include "masters/search_list_filters.h"
#include "masters/search_state.h"
#include "masters/search_widths.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace masters {

namespace search_results_detail {

// Turns the elements flagged ValidoGrd into rows of text and turns marked rows back into chosen
// elements, all on the single state from Search(). A fill collects the elements into resultOrder,
// writes or defers their field texts, and sets foundCount. From then on a row leads to its element
// through resultOrder, directly or, after a sort, through the row number in column 0. Marks live
// only in column 1 until SyncSelectionFromMarks copies them to ValidoSel and sets PElemtr; the
// confirming functions then set confirmed and close the dialog. Field texts must be read through
// GridText, since later rows may still be unread.
SearchGrid& Grid() { return Search().grid; }

// Direct access without the unread check. It is used here for the mark column, which a fill writes
// at once for every row; field texts need GridText.
QString& Cell(int row, int column) { return Grid().cells[size_t(row)][column]; }

// The field texts of a row from the element it shows.
void ReadRowFields(SearchState& s, int row) {
  SearchGrid& g = s.grid;
  // The flag drops before the element is looked up, so a row without an element is tried once and
  // keeps the texts it has.
  g.unread[size_t(row)] = 0;
  storage::PArchivio a = s.archive;
  const storage::PuntElem e = ElementOfRow(row);
  if (a == nullptr || e == nullptr) return;
  QStringList& cells = g.cells[size_t(row)];
  // Column c shows search-list position c - 1, because columns 0 and 1 hold the row number and the
  // mark: column 2 is position 1.
  for (int c = 2; c < g.columnCount; ++c) cells[c] = storage::GetElementField(a, e, FieldOfListPosition(a, c - 1));
}

void RefreshCounters() {
  if (SearchDialog* d = InstalledSearchDialog()) d->refreshControls();
}

// Does nothing when no dialog is installed; the choice itself is already in the state and the
// archive by then.
void CloseConfirmed() {
  if (SearchDialog* d = InstalledSearchDialog()) d->closeDialog();
}

// The elements of the result in result order (from the end with RicercaInversaOk).
std::vector<storage::PuntElem> ResultOrder(storage::PArchivio a) {
  std::vector<storage::PuntElem> order;
  if (a->DAT.RicercaInversaOk) {
    for (storage::ELEM* e = storage::GetLastElement(a->PE); e != nullptr; e = e->Pprec)
      if (e->ValidoGrd) order.push_back(e);
  } else {
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoGrd) order.push_back(e);
  }
  return order;
}

// Takes the first chosen element in list order, whatever the order of the rows; nil when none is
// chosen.
storage::PuntElem FirstChosen(storage::PArchivio a) {
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) return e;
  return nullptr;
}

void ScrollAfterFill(SearchState& s) {
  SearchGrid& g = s.grid;
  if (s.controls.goToTop) {
    g.topRow = 1;
    g.currentColumn = 2;
  } else {
    const SearchDialog* d = InstalledSearchDialog();
    // A row is counted as 24 pixels, so the fallback height of 400 fits 16 rows. With 100 filled
    // rows the top row becomes 100 - 16 + 1 = 85, which leaves row 100 as the last one visible.
    const int fitting = (d ? d->gridClientHeight() : 400) / (21 + 3);
    g.topRow = core::ClampInt(LastFilledRow(2) - fitting + 1, 1, 999999);
  }
  g.currentRow = std::min(g.topRow, std::max(1, g.rowCount - 1));
}

// Called for kinds 1 and 2 only; text columns are compared as strings and need no key.
double SortKey(const QString& text, int kind) {
  if (kind == 1) return core::TextToFloatDef0(text, 30);
  return core::PackDateText(text);
}

}  // namespace search_results_detail

using namespace search_results_detail;

// The reference points into the grid's cells, so it must not be kept across a resize, a clear or a
// sort.
const QString& GridText(int row, int column) {
  SearchState& s = Search();
  SearchGrid& g = s.grid;
  if (column >= 2 && size_t(row) < g.unread.size() && g.unread[size_t(row)]) ReadRowFields(s, row);
  return g.cells[size_t(row)][column];
}

void ReadAllGridRows() {
  SearchState& s = Search();
  for (size_t r = 0; r < s.grid.unread.size(); ++r)
    if (s.grid.unread[r]) ReadRowFields(s, int(r));
  // An empty vector means that every row is read: GridText tests the size before it looks at a
  // flag.
  s.grid.unread.clear();
}

void ResizeResultsGrid(int rows, int columns) {
  SearchGrid& g = Grid();
  g.unread.clear();  // every caller clears the cells next
  // Keeps at least the header and one data row, and at least the number and mark columns, which
  // other code indexes without a check.
  g.rowCount = std::max(rows, 2);
  g.columnCount = std::max(columns, 2);
  g.cells.resize(size_t(g.rowCount));
  for (QStringList& row : g.cells) row.resize(g.columnCount);
  // Only added columns get 64 pixels; the widths of existing columns are kept.
  g.widths.resize(size_t(g.columnCount), 64);
  WriteGridHeaderAndNumbers();
}

void WriteGridHeaderAndNumbers() {
  SearchState& s = Search();
  SearchGrid& g = s.grid;
  QStringList& header = g.cells[0];
  header[0] = QStringLiteral("N.");
  header[1] = QStringLiteral("Selez.");
  for (int c = 2; c < g.columnCount; ++c)
    header[c] = s.archive ? s.archive->DatiCampi[FieldOfListPosition(s.archive, c - 1)].NomeCampo : QString();
  // After a sort these numbers are the only link from a row to its element, so they may be
  // rewritten only when the rows are filled again in result order.
  for (int r = 1; r < g.rowCount; ++r) g.cells[size_t(r)][0] = QString::number(r);
}

// The header and the row numbers stay; marks and field texts go, together with the unread flags,
// so a cleared row is not read again from an old result.
void ClearGridCells() {
  SearchGrid& g = Grid();
  g.unread.clear();
  for (int r = 1; r < g.rowCount; ++r) {
    QString* row = g.cells[size_t(r)].data();  // one check for a shared row, not one per cell
    for (int c = 1; c < g.columnCount; ++c) row[c].clear();
  }
}

void ClearGridMarks() {
  SearchGrid& g = Grid();
  for (int r = 1; r < g.rowCount; ++r) g.cells[size_t(r)][1].clear();
}

namespace search_results_detail {

// The fill; `shown`, when given, holds the elements shown in result order (nil: found by a walk).
void FillInResultOrder(bool applyFilters, std::vector<storage::PuntElem>* shown) {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  core::Ui().setBusyCursor(true);
  // Reset before any row is looked up, so that ElementOfRow takes the row itself as the position
  // in the new resultOrder.
  s.sorted = false;
  // The filters must run before the order is collected, because both ways of collecting it go by
  // ValidoGrd.
  if (applyFilters) ApplyListFilters();
  SearchGrid& g = s.grid;
  if (shown != nullptr) {
    std::erase_if(*shown, [](storage::PuntElem e) { return !e->ValidoGrd; });
    g.resultOrder = std::move(*shown);
  } else {
    g.resultOrder = ResultOrder(a);
  }
  const int n = int(g.resultOrder.size());
  if (s.controls.showResults) {
    // The numbers follow the rows again, also after a sort of the previous result.
    ResizeResultsGrid(std::max(g.rowCount, n + 1), g.columnCount);
    ClearGridCells();
    // The field of each column is worked out once here, not again for every row.
    std::vector<int> fields(size_t(g.columnCount), 0);
    for (int c = 2; c < g.columnCount; ++c) fields[size_t(c)] = FieldOfListPosition(a, c - 1);
    // The rows the widths are fitted to are read now, the later ones when they are first used
    // (a long result opens without reading thousands of rows nobody looks at).
    if (n > kRowsReadByFill) g.unread.assign(size_t(g.rowCount), 0);
    // With 1000 elements found, rows 1 to 600 get their texts here and rows 601 to 1000 only a
    // flag; the marks are written for all of them.
    for (int r = 1; r <= n; ++r) {
      const storage::PuntElem e = g.resultOrder[size_t(r - 1)];
      QStringList& row = g.cells[size_t(r)];
      if (r <= kRowsReadByFill)
        for (int c = 2; c < g.columnCount; ++c) row[c] = storage::GetElementField(a, e, fields[size_t(c)]);
      else
        g.unread[size_t(r)] = 1;
      if (e->ValidoSel) row[1] = kRowMark;
    }
  } else {
    ResizeResultsGrid(31, g.columnCount);
    ClearGridCells();
  }
  // Must be set before scrolling: LastFilledRow may read an unread row, and ElementOfRow refuses
  // rows beyond foundCount. With an old, smaller count that row would lose its flag and stay
  // blank.
  s.foundCount = n;
  ScrollAfterFill(s);
  if (s.controls.optimiseColumns) {
    OptimiseColumnWidthsInDialog(InstalledSearchDialog());
  }
  core::Ui().setBusyCursor(false);
  if (SearchDialog* d = InstalledSearchDialog()) d->refreshGrid();
  RefreshCounters();
  // Comes last because it may confirm the choice and close the dialog, which needs the finished
  // rows and count.
  SelectIfOnlyOne();
}

}  // namespace search_results_detail

void FillResultsGrid(bool applyFilters) { FillInResultOrder(applyFilters, nullptr); }

// The list is taken by value and its storage moved into resultOrder, so the caller's own copy is
// not touched by the filtering.
void FillResultsGridFromShown(std::vector<storage::PuntElem> shown) { FillInResultOrder(true, &shown); }

storage::PuntElem ElementOfRow(int row) {
  const SearchState& s = Search();
  const SearchGrid& g = s.grid;
  if (row < 1 || row >= g.rowCount) return nullptr;
  int r = row;
  // After a sort, a row 3 that carries number 12 leads to resultOrder[11].
  if (s.sorted) r = g.cells[size_t(row)][0].toInt();
  // Blank rows below the result also carry numbers, so the number is checked against the count as
  // well as the row.
  if (r < 1 || r > s.foundCount || r > int(g.resultOrder.size())) return nullptr;
  return g.resultOrder[size_t(r - 1)];
}

storage::PuntElem RowToElement(int row) {
  SearchState& s = Search();
  const storage::PuntElem e = ElementOfRow(row);
  // A row without an element sets PElemtr to nil and does not leave the previous element there.
  if (s.archive) s.archive->PElemtr = e;
  return e;
}

// Walks up from the bottom through GridText, so on a long result it reads only the rows it passes
// before the first filled one. Column 0 is numbered on every row and is no measure of the result.
int LastFilledRow(int column) {
  const SearchGrid& g = Grid();
  if (column < 0 || column >= g.columnCount) return 0;
  for (int r = g.rowCount - 1; r >= 1; --r)
    if (core::IsFilled(GridText(r, column))) return r;
  return 0;
}

bool IsRowMarked(int row) {
  const SearchGrid& g = Grid();
  return row >= 1 && row < g.rowCount && size_t(row) < g.cells.size() && !g.cells[size_t(row)][1].isEmpty();
}

int MarkedRowCount() {
  int n = 0;
  for (int r = 1; r < Grid().rowCount; ++r) n += IsRowMarked(r) ? 1 : 0;
  return n;
}

void ToggleRowMark(int row) {
  SearchState& s = Search();
  if (row < 1 || row >= s.grid.rowCount) return;
  if (!IsRowMarked(row)) {
    Cell(row, 1) = kRowMark;
    // With single selection, setting a mark is already the final choice: it is copied to the
    // elements, confirmed, and the dialog closed. Removing a mark confirms nothing.
    if (s.controls.singleSelection) {
      SyncSelectionFromMarks();
      s.confirmed = true;
      CloseConfirmed();
    }
  } else {
    Cell(row, 1).clear();
  }
  if (!s.confirmed) RefreshCounters();
}

void ToggleMarksFrom(int row) {
  SearchState& s = Search();
  const int last = std::min(s.foundCount, s.grid.rowCount - 1);
  // The starting row decides for all: if row 4 is marked, every found row from 4 on is unmarked,
  // otherwise all are marked, whatever each one had.
  const bool unmark = IsRowMarked(row);
  for (int r = std::max(row, 1); r <= last; ++r) Cell(r, 1) = unmark ? QString() : kRowMark;
  RefreshCounters();
}

void SelectFoundRows(int currentRow) {
  if (Search().controls.singleSelection) return ToggleRowMark(std::max(currentRow, 1));
  ToggleMarksFrom(1);
}

void SyncSelectionFromMarks() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  a->PElemtr = nullptr;
  // With no mark at all the current row counts as the choice, and its mark is written so that the
  // grid agrees.
  if (MarkedRowCount() == 0 && s.grid.currentRow >= 1 && s.grid.currentRow < s.grid.rowCount)
    Cell(s.grid.currentRow, 1) = kRowMark;
  // Clears the whole list first, so elements outside the present result lose an earlier choice
  // too.
  storage::SetAllSelected(a->PE, false);
  storage::PuntElem first = nullptr;
  for (int r = 1; r < s.grid.rowCount; ++r) {
    if (!IsRowMarked(r)) continue;
    const storage::PuntElem e = ElementOfRow(r);
    if (e == nullptr) continue;
    e->ValidoSel = true;
    if (first == nullptr) first = e;
  }
  // Unsorted rows follow the result order: the first chosen is the first in list order.
  a->PElemtr = s.sorted ? first : FirstChosen(a);
}

void ConfirmSingleFound() {
  SearchState& s = Search();
  // Without this mark SyncSelectionFromMarks would fall back on the current row, which need not be
  // row 1.
  if (s.foundCount == 1 && MarkedRowCount() == 0) Cell(1, 1) = kRowMark;
  SyncSelectionFromMarks();
  s.confirmed = true;
  CloseConfirmed();
}

void ChooseWholeResult() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  // The marks are ignored here. When nothing was found, every element of the archive is chosen.
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = s.foundCount > 0 ? e->ValidoGrd : true;
  a->PElemtr = FirstChosen(a);
  s.confirmed = true;
  CloseConfirmed();
}

void ChooseWholeArchive() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  if (a->PE == nullptr) {
    // Nothing to choose: the user is told, and the window stays open for another choice.
    core::ShowTranslatedMessageParts(QStringLiteral("L'archivio "), storage::GetArchiveDisplayName(a),
                                     QStringLiteral(" è vuoto: non c'è nessun elemento da scegliere"));
    return;
  }
  storage::SetAllShownAndSelected(a->PE, true);
  a->PElemtr = a->PE;
  s.confirmed = true;
  CloseConfirmed();
}

void SelectIfOnlyOne() {
  SearchState& s = Search();
  // The confirmed test keeps a choice already made from being confirmed a second time by a later
  // fill.
  if (!s.controls.selectIfOnlyOne || s.foundCount != 1 || s.confirmed) return;
  ConfirmSingleFound();
  s.oneFound = true;
}

int ColumnDataKind(int column) {
  const SearchState& s = Search();
  // Row numbers compare as numbers, so 10 follows 9, and an ascending sort on column 0 brings back
  // the result order.
  if (column == 0) return 1;
  if (column < 2 || s.archive == nullptr) return 0;
  const int kind = s.archive->DatiCampi[FieldOfListPosition(s.archive, column - 1)].NUMOK;
  return kind == 1 || kind == 2 ? kind : 0;
}

void SortResultRows(int column, bool ascending) {
  SearchState& s = Search();
  SearchGrid& g = s.grid;
  if (column < 0 || column >= g.columnCount) return;
  const int last = LastFilledRow(2);
  if (last < 1) return;
  const int kind = ColumnDataKind(column);
  // Must precede the sort: unread flags belong to row positions and would not move with the rows.
  ReadAllGridRows();
  auto less = [&](const QStringList& x, const QStringList& y) {
    if (kind == 0) return x[column].compare(y[column]) < 0;
    return SortKey(x[column], kind) < SortKey(y[column], kind);
  };
  // Skips the header and ends after row last. Whole rows move, so each keeps its number and mark.
  // The descending sort swaps the arguments of less, which leaves equal rows in their former
  // order.
  auto first = g.cells.begin() + 1, end = g.cells.begin() + 1 + last;
  if (ascending)
    std::stable_sort(first, end, less);
  else
    std::stable_sort(first, end, [&](const QStringList& x, const QStringList& y) { return less(y, x); });
  s.sorted = true;
}

bool FindPhraseInResults(const QString& phrase, int& row, int& column) {
  const SearchState& s = Search();
  const SearchGrid& g = s.grid;
  const QString wanted = core::TrimControls(phrase);
  if (wanted.isEmpty()) return false;
  const int lastRow = std::min(s.foundCount, g.rowCount - 1);
  // Starting after the given cell lets a caller pass the last hit back to get the next one: from
  // (3, 4) the search goes on at (3, 5), then from column 0 of row 4. It does not wrap round, and
  // without a hit row and column stay unchanged.
  int r = row, c = column + 1;
  for (; r <= lastRow; ++r, c = 0) {
    if (r < 0) continue;
    for (; c < g.columnCount; ++c) {
      if (GridText(r, c).contains(wanted, Qt::CaseInsensitive)) {
        row = r;
        column = c;
        return true;
      }
    }
  }
  return false;
}

int MainFieldColumn() {
  const int position = Search().controls.terms[0].fieldIndex;
  // List position 3 is column 4. A position beyond the archive's list gives 0, like the all-fields
  // item.
  return position > 0 && position <= SearchListCount(Search().archive) ? position + 1 : 0;
}

bool AnalyseFieldData(FieldAnalysis& result) {
  SearchState& s = Search();
  const int column = MainFieldColumn();
  if (s.archive == nullptr || column == 0) return false;
  const storage::INF_CAMPI& f = s.archive->DatiCampi[FieldOfListPosition(s.archive, column - 1)];
  // Resets the caller's record: minimum starts at 99999999 and maximum at -99999999, so a first
  // value of 5 becomes both.
  result = FieldAnalysis{};
  result.numeric = f.NUMOK == 1;
  // Counts up to the last filled row, blank cells in between included.
  result.count = LastFilledRow(column);
  result.formatCode = result.numeric ? f.ARRNM : 30;
  result.title = QStringLiteral("Analisi dati campo: ") + s.grid.cells[0][column];
  for (int r = 1; r <= result.count; ++r) {
    const QString& text = GridText(r, column);
    if (result.numeric) {
      const double x = core::TextToFloatDef0(text, f.ARRNM);
      result.minimum = std::min(result.minimum, x);
      result.maximum = std::max(result.maximum, x);
      result.sum += x;
    } else {
      result.longest = std::max(result.longest, int(text.size()));
    }
  }
  // One figure serves two purposes: the minimum of a numeric field, or the longest text length of
  // any other field.
  ShowColumnStatistics({.caption = result.title,
                        .formatCode = result.formatCode,
                        .numeric = result.numeric,
                        .count = result.count,
                        .minimumOrMaxLength = result.numeric ? result.minimum : double(result.longest),
                        .maximum = result.numeric ? result.maximum : 0,
                        .sum = result.numeric ? result.sum : 0});
  return true;
}

bool CreateFieldTable() {
  SearchState& s = Search();
  const int column = MainFieldColumn();
  if (s.archive == nullptr || column == 0) return false;
  const int field = FieldOfListPosition(s.archive, column - 1);
  const QString table = core::TrimControls(s.archive->DatiCampi[field].NFTAB);
  if (table.isEmpty()) return false;
  if (!core::AskTranslatedYesNo(
          QStringLiteral("Confermi la riscrittura della tabella relativa al campo oggetto della ricerca"),
          core::DefaultButton::No))
    return false;
  const int last = LastFilledRow(column);
  QHash<QString, int> lastRowOfText;
  // insert replaces the earlier row, so each text ends up with its last row. For A, B, A the loop
  // below writes B, then A.
  for (int r = 1; r <= last; ++r) lastRowOfText.insert(GridText(r, column), r);
  QStringList lines;
  for (int r = 1; r <= last; ++r) {
    const QString& text = GridText(r, column);
    if (lastRowOfText.value(text) != r || !core::IsFilled(text)) continue;
    // Each value takes two lines, the second one empty.
    lines << core::TrimThenRemoveControls(text) << QString();
  }
  const QString path = core::FindFileNoCase(storage::ArchivesFolderPath(), table + QStringLiteral(".tab"));
  if (!core::WriteTextLines(path, lines)) return false;
  storage::RefreshTableFlag(s.archive->DatiCampi, field);
  return true;
}

}  // namespace masters
