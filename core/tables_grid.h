#pragma once
// Layout helpers of grids and lists: sharing a grid's width among columns, the height of a
// window fitted to its table's rows, column choices kept as "S"/"N" texts, the place of a text in
// a cell, font scaling, the long-sort question and the sizes of the "last documents" buttons of
// the summaries.
#include <QRect>
#include <QString>

namespace core {

void BeginColumnWidths(int total);          // the used width starts at 2
int TakeColumnWidthShare(double fraction);  // Round(total x fraction); adds it + 1 to the used
int GetRemainingColumnWidth();              // total - used, for the last column
// The height of a table's window fitted to its rows: (filled rows + 2) x (row height + 1) + the
// rest of the window + 42, at most 90% of the screen; lowered to the screen less twice `top` less 60
// when from `top` it would come within 60 pixels of the screen's bottom; kept within 223 and the
// screen less 30.
int TableWindowHeight(int filledRows, int rowHeight, int restHeight, int screenHeight, int top);

// True when flags is empty or has "S" at the 0-based index; false past its end.
bool IsColumnSelected(const QString& flags, int index);
// "S" at the index (false when empty or past its end).
bool IsColumnFlagSet(const QString& flags, int index);

// Where a text of width x height goes in the cell rect, by alignment.
void PlaceTextInCell(const QRect& rect, int width, int height, bool alignRight, bool centre, int& left, int& top);

int ScaleByFontIncrease(int size);  // Round(size x (8 + GridFontIncrease) / 8) when above 0
int GetScreenWidthCapped();         // the screen width, at most 1024

// Below 1500 elements false; otherwise asks "L'ordinamento può richiedere alcuni minuti.
// Continuo ?" and returns true (stop) when the answer is No.
bool ConfirmLongSort(int count);

// The N of "Imposta come intervallo gli ultimi N documenti" for button 2..5 (other: last column).
int GetLastDocumentsRangeSize(int button, int count);

}  // namespace core
