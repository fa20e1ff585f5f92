#pragma once
// The results grid of the search as texts: filling it from the result, leading a row back to
// its element (also after a sort), marks and the choice taken from them, and the grid tools
// (sort, phrase search, field analysis, table of a field).
#include <QString>

#include "storage/archive_types.h"

namespace masters {

inline const QString kRowMark = QStringLiteral("###");

// Rows 1 to this are read whole by a fill (the rows the column widths are fitted to); the
// field texts of later rows are read from their elements when first used.
inline constexpr int kRowsReadByFill = 600;
// The text of a cell; a field text not read yet is read from the row's element first.
const QString& GridText(int row, int column);
// Reads every field text not read yet (before the rows are sorted, copied or searched whole).
void ReadAllGridRows();

// Both grids' size; the header and row numbers are written again.
void ResizeResultsGrid(int rows, int columns);
void WriteGridHeaderAndNumbers();
void ClearGridCells();
void ClearGridMarks();
// Writes the result into the grid (with the list filters when applyFilters).
void FillResultsGrid(bool applyFilters);
// The same with the list filters, the elements shown being known already, in result order
// (those the filters hide are dropped): no walk of the whole list.
void FillResultsGridFromShown(std::vector<storage::PuntElem> shown);
// The element shown in the row (nil for a row without one); also PElemtr of the archive.
storage::PuntElem ElementOfRow(int row);
storage::PuntElem RowToElement(int row);
// The last row with text in the column (0 when none).
int LastFilledRow(int column);

bool IsRowMarked(int row);
int MarkedRowCount();
void ToggleRowMark(int row);
void ToggleMarksFrom(int row);
// "Seleziona": the marks of every found row toggled from row 1; with "Seleziona un solo ..."
// ticked, the current row only, which chooses it as its own mark does.
void SelectFoundRows(int currentRow);
// ValidoSel from the marks of the grid.
void SyncSelectionFromMarks();
// "Ok ...": with one element found and no mark, row 1 is marked; then the choice; confirmed.
void ConfirmSingleFound();
// "Tutti tab." and "Tutto l'archivio" (an empty archive is reported and nothing is confirmed).
void ChooseWholeResult();
void ChooseWholeArchive();
// A fill left exactly one element while "Seleziona se trovato uno solo" is ticked.
void SelectIfOnlyOne();

// Data kind of a column for sorting: 0 text, 1 number, 2 date.
int ColumnDataKind(int column);
// Sorts rows 1 to the last row with text in column 2 on the column; the grid becomes sorted.
void SortResultRows(int column, bool ascending);
// Looks for the phrase (case ignored) from the cell after (row, column), rows 0 to found;
// true and the cell when found.
bool FindPhraseInResults(const QString& phrase, int& row, int& column);

// "Analisi dati campo" of the main field: the figures of the statistics dialog.
struct FieldAnalysis {
  bool numeric = false;
  int count = 0;
  double minimum = 99999999, maximum = -99999999, sum = 0;
  int longest = 0;
  int formatCode = 30;
  QString title;
};
bool AnalyseFieldData(FieldAnalysis& result);
// "Crea tabella ass. al campo": rewrites NFTAB + ".tab" with the distinct values of the column.
bool CreateFieldTable();

// The main field's column; 0 when the main field is the all-fields item.
int MainFieldColumn();

}  // namespace masters
