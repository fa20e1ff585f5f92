#pragma once
// The design grid of a pre-printed form as texts (row 0 the titles, rows 1..250 the form's rows,
// 27 columns) and its editing: normalising a typed cell, deleting, duplicating, copying and
// pasting rows, moving X or Y values; the spreading of a long text over the rows of the "Stampa"
// grid; the rows the page image's editor steps through and picks with the mouse.
#include <QList>
#include <QString>
#include <QStringList>

#include "printing/preprinted_form.h"

namespace printing {

inline constexpr int kDesignColumns = 27;
// Column of a place's first cell ("Lung-n"), place 0..2: 3, 10, 17; then X, Y, font, style,
// size, colour; the "Tp" columns are 24..26.
inline constexpr int DesignPlaceColumn(int place) { return 3 + 7 * place; }
inline constexpr int kDesignKindColumn = 24;

using DesignGrid = QList<QStringList>;

QStringList DesignGridTitles();
// The cells of a model: integers empty for 0, X and Y with format 11.
DesignGrid DesignGridFromModel(const PreprintedFormModel& model);
// Every row of the grid into the model (the page values are left alone); bad numbers read 0
// and set numericError.
void CollectDesignGrid(const DesignGrid& grid, PreprintedFormModel& model, bool& numericError);

bool IsDesignXYColumn(int column);
// The place 0..2 of a font column (6-9, 13-16, 20-23), of a "Tp" column, -1 for other columns.
int DesignFontPlace(int column);
// The place 0..2 whose alignment the column's "Allineamento" edits.
int DesignAlignmentPlace(int column);

// The cell as Enter or Tab leaves it: "+" takes the cell above (below row 1), "." in a font
// column the font of the row above; the amount captions for rows 1 and 2; numbers normalised.
QString NormalizeDesignCell(const DesignGrid& grid, int row, int column, const QString& typed);

// "Cancella riga": the rows below move up, the last is emptied.
void DeleteDesignRow(DesignGrid& grid, int row);
// "Duplica riga" (rows 1..249): the row copied into the next, the rows below moved down.
void DuplicateDesignRow(DesignGrid& grid, int row);
// "Copia riga": the row's 26 cells each followed by "|".
QString CopyDesignRow(const DesignGrid& grid, int row);
// "Incolla riga" (rows 1..249): the stored row inserted before the current one.
void PasteDesignRow(DesignGrid& grid, int row, const QString& stored);
// " Sposta dato ": delta (format 11) added to the X or Y column in the row ("Solo riga attiva",
// rows 1..249) or in every filled cell of the column ("Tutte le righe"); false for a bad number.
enum class MoveScope { CurrentRow, AllRows };
bool MoveDesignValues(DesignGrid& grid, int row, int column, const QString& delta, MoveScope scope);

// "Lunga": the text cut at width, one piece a row from startRow, going on only while the next
// row's caption holds a double quote; what does not fit is dropped. Returns the last row filled.
int SpreadLongDescription(int startRow, QString text, int width);

// The first row after current (below 250) whose first place is printed, else the first such row
// from row 1; 250 when none.
int NextUsedFormRow(const PreprintedFormModel& model, int current);
// The row 1..249 whose first place holds the preview pixel (x, y); 0 when none.
int PickFieldAtPoint(const PreprintedFormModel& model, double scaleX, double scaleY, int x, int y);

}  // namespace printing
