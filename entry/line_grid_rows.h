#pragma once
// Row housekeeping of the line editor's grid: a row cleared, inserted or deleted, the rows sorted
// by the kind's list order, the quantities of equal codes totalled, and the point-of-sale column
// filled from the reference lines.
#include <QString>

namespace entry {

class LineEditorGrid;

// Every cell of the row from column 1 on emptied (nothing for the title row).
void ClearLineGridRow(LineEditorGrid& grid, int row);
// The rows from row down move one lower, row is emptied; the document is marked modified.
void InsertGridRow(LineEditorGrid& grid, int row);
// The rows below row move one higher, the last is emptied; the document is marked modified.
void DeleteGridRow(LineEditorGrid& grid, int row);
// "gli altri dati sulle righe con Importo = 0": a used row whose amount is zero keeps its code,
// description and marks and loses its other cells. The rows changed.
int ClearDataOfZeroAmountRows(LineEditorGrid& grid);
// The used rows sorted, ascending as text, on the code (order 1), the description (2) or the
// fifth additional column (3); other orders leave them.
void SortGridByDocumentKey(LineEditorGrid& grid, int order);
// "Ordina": the sort window on the used rows with the column preselected, as numbers for the price,
// quantity, discount, amount, VAT and cost columns, else as text; true when the rows were sorted.
bool SortGridByColumn(LineEditorGrid& grid, int column);
// "Trova" (fromStart: the phrase asked, from the first row) and "Trova succ." (on from the
// cursor) in the used rows; a hit moves the cursor there. True on a hit, which also enables
// "Trova succ." (LineGridEdit().FindNextEnabled).
bool FindNextInGrid(const LineEditorGrid& grid, bool fromStart);
// The first additional column of each coded row gets the total quantity of its code (on its first
// row; the later rows of the code are emptied); with mark, the document is marked modified.
void TotalQuantitiesByCode(LineEditorGrid& grid, bool mark);
// The additional column named by the kind's point-of-sale setting gets, on every row that is not a
// transport-document reference, the text after "PV" of the last reference line above it.
void FillPointOfSaleColumn(LineEditorGrid& grid);
// With "Riporta il N.doc. nella colonna ...", the document's number text in that additional column
// of the row: whenever an article is taken and at every rebuild of the lines.
void WriteDocumentNumberColumn(LineEditorGrid& grid, int row);

}  // namespace entry
