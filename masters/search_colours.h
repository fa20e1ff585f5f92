#pragma once
// Colours of the results grid's cells (Windows colour values 0x00BBGGRR): the row colour of the
// archive kind or of the element (colour field, deadline), marked rows, the highlighted column,
// the cells holding the searched value, and the text colour of a column.
namespace masters {

constexpr int kFoundValueColour = 0x0088FFFF;   // light yellow: the cell holds the value
constexpr int kMarkedRowColour = 0x00A6D5FF;    // marked row with "Visualizza Colori"
constexpr int kCurrentRowColour = 0x00F9C8AA;   // current row, colours off
constexpr int kDueDeadlineColour = 0x00CCCEFF;  // deadline due and no colour of its own
constexpr int kMarkColumnTextColour = 0x000000FF;

// The colour of a row (the kind's colour, or the element's own with "Visualizza Colori").
int RowColour(int row);
// Background of a cell below the header that is not the focused cell.
int CellBackground(int row, int column, int currentRow);
// Text colour: red marks, the field's Colore when above 0, else fontColour.
int CellTextColour(int column, int fontColour);
// A numeric field's texts are right-aligned.
bool IsRightAlignedColumn(int column);

}  // namespace masters
