#pragma once
// Choices of the line editor that act on the rows: the applied price list (the rows priced again
// when asked), a category picked in one of the four category combos, and the lines imported
// from a data file.
#include <QString>

namespace entry {

class LineEditorGrid;

// "Listino applicato" / "Fascia sconto appl.": the header's list changed as chosen; the used rows
// priced again when the user asked for it (never by discount bands, nor for list 6). False when
// the choice was cancelled.
bool ChooseAppliedPriceList(LineEditorGrid& grid);
// Category combo k (1..4, lists 6, 3, 4, 5): the number at the start of text looked up in its
// list; when the entry exists, the row's category cell takes it. The text the combo shows then,
// empty when there is no such entry.
QString ApplyCategoryChoice(LineEditorGrid& grid, int row, int combo, const QString& text);
// "Importa Dati": the lines of the chosen data file added to the document by the kind's prices and
// discounts, shown and marked modified; in customer orders and quotes with the personal list
// proposing prices, the imported rows priced again from their articles. False when nothing was
// imported.
bool ImportLinesFromDataFile(LineEditorGrid& grid);

}  // namespace entry
