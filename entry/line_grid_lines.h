#pragma once
// The conversion between the line editor's grid and the current document's line list: the
// grid is the working copy while the user types; the list is rebuilt from it before totals,
// saving, posting and printing, and written back into it when a document is opened or its
// lines change as a whole (the empty lines or those holding a value dropped, equal articles
// grouped). Also the amount typed by the user turned back into a discount or a price.
#include <QString>

#include "documents/document_records.h"
#include "documents/line_routines.h"
#include "entry/amount_edit_mode.h"

namespace entry {

class LineEditorGrid;

// A cell's text trimmed of blanks and control characters at both ends, the inner control
// characters removed.
QString CleanLineCellText(const QString& text);

// One grid row as a line record; a number that cannot be read sets error.
documents::Rec_DettFatt2v ReadGridLine(const LineEditorGrid& grid, int row, bool mayShowCosts, bool& error);
// A line record into a grid row (the fields, the amount and the bill reference); quantity,
// price, VAT, packages and cost are rounded in the node to their formats as written.
void WriteGridLine(documents::ARTC& node, LineEditorGrid& grid, int row, bool mayShowCosts);

// The current line list emptied and rebuilt from the used rows of the editor's grid (blank rows
// above the last used one included); with selectedOnly, only the rows marked in "Selez." when
// any is. Bad numbers are reported once; false when there were some.
bool BuildLinesFromGrid(bool selectedOnly);
// "Analisi dei Costi": the lines rebuilt from the rows chosen in "Selez." (or all) and analysed;
// when the user repriced them, each line whose price changed gives it to its own row. True when a
// row took a new price.
bool AnalyseRowsAndTakePrices(const QString& caption, bool sales);
// The rows of special lines (internal notes, points of sale, references) reset as the document
// model resets such lines; true when any row was one.
bool NormaliseSpecialGridRows(LineEditorGrid& grid, bool mayShowCosts);
// The full rebuild before a document-level operation.
bool RebuildDocumentFromGrid();
// The current line list into the editor's grid, with room to type after it.
void ShowDocumentLinesInGrid();
// Every row whose cell in the column equals (trimmed, in capitals) the cell of (column, row) is
// emptied, then the blank lines dropped and "Cancellate n righe" shown; the count.
int DeleteRowsWithValue(LineEditorGrid& grid, int column, int row);
// The document rebuilt and its lines matching the rule dropped; when any was, marked modified and
// shown again. True then.
bool CompactDocumentLines(documents::EmptyLineRule rule, bool report);
// "Raggruppa Articoli": the lines of the same article merged by the kind's grouping rule and the
// code length of the system data, the document marked modified and shown again.
void GroupEqualArticles();
// The editing cycle's grid-to-lines step: the full rebuild, once after the grid was filled with the
// lines of the current document (a header saved without the line editor shown keeps its lines).
void InstallLineGridHooks();
// Counts the fillings of the grid: a window reading its pages knows whether they were filled
// with the document the grid holds.
int LineGridFilling();

// After the user typed an amount into a row, by the amount-edit mode: the price, or the discount
// as up to three chained whole percents or as one percent. The price and discount are kept when
// their divisor is 0.
void ApplyEditedAmount(LineEditorGrid& grid, int row, AmountEditMode mode);

}  // namespace entry
