#pragma once
// The lines of the current document shown, without editing, in the grids of other forms (the
// statement of account, the documents to transfer, the document summary), in the user's column
// order, with the four answers their cell painting asks; and the text of a line field as every
// grid of lines shows it.
#include <QString>
#include <array>

#include "core/state.h"
#include "masters/analysis_categories.h"

class QAbstractItemModel;

namespace documents {
struct ARTC;
}

namespace entry {

// The text of a line field (letters as the line editor's) as the grids show it; a category in
// the form asked (the entry alone, or "n-entry" as the editor keeps it).
QString LineFieldText(documents::ARTC& node, int field,
                      masters::CategoryTextForm categoryForm = masters::CategoryTextForm::Text);
// The same with the price format given (a line of a document read as a value, of its kind).
QString LineFieldTextOf(const documents::ARTC& node, int field, masters::CategoryTextForm categoryForm,
                        int priceFormat);

struct DocumentLinesGridState {
  // The column of each field (index by letter, the cost N unused) in the last filled grid.
  std::array<int, 21> LinesGridColumnOf = DefaultLinesGridColumns();
  bool LinesGridWidthsAdjusted = false;  // the document summary clears it before filling

  static constexpr std::array<int, 21> DefaultLinesGridColumns() {
    std::array<int, 21> t{};
    for (int k = 1; k <= 20; ++k) t[k] = k < 14 ? k : (k == 14 ? -1 : k - 1);
    return t;
  }
};
DocumentLinesGridState& DocumentLinesGrid();

struct LinesGridLayout {
  bool withDocumentColumns = false;  // "N.Doc" and "Anno" before the fields
  bool salesPriceHeading = true;     // "Prezzo vend" (else "Costo acqu")
  bool alwaysSeries = false;         // the series letter after the year even with one series
};
// Fills the grid from the current document's lines; true when the caller should now size the
// columns from 0 to the VAT column to their content (the widths-adjusted flag is then set).
bool FillDocumentLinesGrid(QAbstractItemModel& grid, LinesGridLayout layout);
// The same from the lines given, of a document of the kind (a document read as a value).
bool FillDocumentLinesGrid(QAbstractItemModel& grid, LinesGridLayout layout, const documents::ARTC* first, int kind);
// The plain layout with the price heading of the kind's side, each cell given its alignment and
// colours by the four answers below (for the lists whose grid draws the model's roles).
void FillPaintedDocumentLinesGrid(QAbstractItemModel& grid, const documents::ARTC* first, int kind);
// Row count := rows within 2..9,999; every cell from row 1 on emptied.
void ClearGridRows(QAbstractItemModel& grid, int rows);

// Colours are Windows values (0x00BBGGRR).
int GetDocumentLinesGridFontColor(int column);
int GetDocumentLinesGridCellColor(int column, int row);
bool IsDocumentLinesGridRightAligned(int column);
bool IsDocumentLinesGridCentred(int column);

}  // namespace entry
