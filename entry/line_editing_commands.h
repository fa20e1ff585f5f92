#pragma once
// Commands of the line editor on the grid as a whole or on the active cell: the touch keypad,
// upper-casing typed codes, the duplicated article check, document keys and batch codes in the
// texts, and the bulk changes (invert quantities, discounts into prices, descriptive rows
// cleared). They work on the editor's grid (EditorLines()); the window's menu and buttons call
// them.
#include <QString>
#include <utility>
#include <vector>

namespace entry {

class LineEditorGrid;

// The cell being edited and the keypad's flag live in LineGridEdit() (entry/line_grid_editing.h).

// Code and description of the row upper-cased and cleaned when the user asked for it.
void UppercaseRowTexts(LineEditorGrid& grid, int row);
// "Tabella delle Descrizioni": the text chosen in the table "DescDoc" becomes the row's
// description, with the party's fields it names filled, upper-cased by the editor's option and,
// too long for the kind's width, edited in the long-description window; false when it is the
// one the row holds.
bool TakeDescriptionFromTable(LineEditorGrid& grid, int row, const QString& chosen);
// The captions of the menu items that carry the current column's heading, by item name.
std::vector<std::pair<QString, QString>> ColumnMenuCaptions(const QString& heading);

// Keypad actions on a cell (rows above 0 only).
void AppendToActiveCell(LineEditorGrid& grid, int column, int row, const QString& text);
void BackspaceActiveCell(LineEditorGrid& grid, int column, int row);
void ClearActiveCell(LineEditorGrid& grid, int column, int row);

// Warns about the first article code found twice, or says there is none.
void CheckDuplicateArticles(LineEditorGrid& grid);

// Document keys in the description and the additional columns of a row, or of every row.
void ExpandRowKeys(LineEditorGrid& grid, int row);
void ExpandAllRowKeys(LineEditorGrid& grid);
// The same, and "[LOTTO]" replaced by the batch prefix and the lot code of the row's article;
// the whole grid only with production management on.
void ExpandRowKeysAndLot(LineEditorGrid& grid, int row);
void ExpandAllRowKeysAndLot(LineEditorGrid& grid);

// The bulk changes; each reports what it did. The document is then marked modified and the
// totals computed again.
void InvertQuantities(LineEditorGrid& grid);
void ConvertDiscountsToPrices(LineEditorGrid& grid);
void ClearDescriptiveRows(LineEditorGrid& grid);

// Additional column i (1..6) of the row; other values of i do nothing.
void SetExtraColumnCell(LineEditorGrid& grid, int i, int row, const QString& text);

}  // namespace entry
