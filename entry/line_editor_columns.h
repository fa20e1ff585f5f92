#pragma once
// The columns of the line editor's grid: where each of the twenty line fields (letters A to T)
// stands in the user's column order, the headings, the widths shared out of the grid's width,
// the text and background colours, the alignment and the number format of each column.
#include <QString>
#include <QStringList>

class QAbstractItemModel;
#include <array>

#include "core/grid_utilities.h"
#include "core/state.h"

namespace entry {

// The twenty line fields by letter; a field's default column is its letter's number.
enum LineField : int {
  kFieldCode = 1,     // A
  kFieldDescription,  // B
  kFieldQuantity,     // C
  kFieldDiscount,     // D
  kFieldPrice,        // E
  kFieldAmount,       // F
  kFieldVat,          // G
  kFieldUnit,         // H
  kFieldPackages,     // I
  kFieldCategory6,    // J
  kFieldCategory3,    // K
  kFieldCategory4,    // L
  kFieldCategory5,    // M
  kFieldCost,         // N
  kFieldExtra1,       // O .. T: additional columns 1 to 6
  kFieldExtra6 = kFieldExtra1 + 5,
};
inline constexpr int kLineFields = 20;
inline constexpr int kEditorGridColumns = 25;
inline constexpr int kRowNumberColumn = 0;
inline constexpr int kSelectionColumn = 21;
inline constexpr int kRowStateColumn = 22;  // row state written by the row display, never shown
inline constexpr int kBillColumn = 23;      // bill-of-materials reference, never shown
// What a saved line keeps that no column shows (its CONAI, its measures), with the code it was
// kept for; never shown. It moves with its row, as every cell does.
inline constexpr int kKeptLineColumn = 24;
// The columns the grid never shows.
inline constexpr bool IsHiddenEditorColumn(int column) { return column >= kRowStateColumn; }

using EditorColumnTable = std::array<int, kLineFields + 1>;  // index 1 (A) .. 20 (T)

struct EditorColumnsState {
  EditorColumnTable EditorColumnOf = DefaultEditorColumns();
  int SortColumn = -1;          // the heading with "*"
  int PackagesFormatCode = 17;  // set by the editor's entry
  bool MayShowCosts = true;     // the user may see purchase costs (set at each set-up)
  // Row colours by the row state.
  int MarkedRowColor = core::kMarkedRowColour;
  int UnderStockRowColor = 0xFFFFCC;
  int MissingArticleRowColor = 0xDDFFDD;
  int DdtReferenceRowColor = 0x9FFBB7;

  static constexpr EditorColumnTable DefaultEditorColumns() {
    EditorColumnTable t{};
    for (int k = 1; k <= kLineFields; ++k) t[k] = k;
    return t;
  }
};
EditorColumnsState& EditorColumns();

// The column of a line field in the current order.
inline int EditorColumnOf(int field) { return EditorColumns().EditorColumnOf[field]; }
// The field shown in a grid column; 0 for the columns without a letter.
int EditorFieldAt(int column);

// The positions of a column order: a letter placed by the order text at 1..20 goes there, any
// other keeps its default column (also with the custom order off).
EditorColumnTable EditorColumnsFromOrder(bool customOrder, const QString& orderText);
// EditorColumnOf from the document parameters of the kind.
void ComputeEditorColumns();

// What the headings depend on besides the order.
struct EditorHeadingTexts {
  bool salesSide = true;
  bool mayShowCosts = true;
  QString amountCaption;               // "Importo iva c." / "Importo iva e."
  QString packagesCaption;             // "Colli" / "Consegnato"
  std::array<QString, 4> categories;   // captions of lists 6, 3, 4, 5
  std::array<QString, 6> extraTitles;  // short titles of the additional columns
  int sortColumn = -1;
};
// Row 0 of the editor grid, by column.
QStringList EditorHeadings(const EditorHeadingTexts& texts);
// The heading texts of the current kind, side and archives.
EditorHeadingTexts CurrentEditorHeadingTexts(bool salesSide);
// "*" before the text of the sort column.
QString WriteHeading(int column, const QString& text, int sortColumn);
// Row 0 of the deadlines grid.
QStringList DeadlineHeadings();

using EditorColumnWidthTable = std::array<int, kEditorGridColumns>;
// The widths of the 24 columns for a client width: seven columns share the width, the others
// copy theirs, each column at least as wide as its title and values need (`least`), and the
// description takes what is left after the columns kept in view, so the grid is wider than its
// window and scrolls to the rest.
EditorColumnWidthTable EditorColumnWidths(int clientWidth, bool mayShowCosts, const EditorColumnWidthTable& least = {});
// The columns the window keeps in view: "N." and the line fields from the code to the unit.
bool IsEditorColumnKeptInView(int column);
// The description's width that makes the columns kept in view fill the client width (at least
// its own least width).
int EditorDescriptionWidth(int clientWidth, const EditorColumnWidthTable& widths, const EditorColumnWidthTable& least);
// The four columns of the deadlines grid: 15 %, 15 %, 33 % and the rest.
std::array<int, 4> DeadlineColumnWidths(int clientWidth);

// Colours are Windows values (0x00BBGGRR).
int EditorFontColor(int column, bool mayShowCosts);
// The cell's place and what colours it.
struct EditorCellPlace {
  int currentRow = 1;
  int column = 0;
  int row = 1;
  int documentKind = 1;
  int stripeColour = 0;  // the side's grid colour of even rows
  bool mayShowCosts = true;
  bool highlighted = false;  // the row is the active row of the highlighted table
  bool activeCell = false;   // ... and this is its active cell
  QString rowState;          // column 22
  QString description;       // column of B
};
int EditorCellColor(const EditorCellPlace& place);
bool IsEditorRightAligned(int column);
bool IsEditorCentred(int column);
// Deadlines grid painting.
int DeadlineFontColor(int column);
int DeadlineCellColor(int row, int stripeColour);

// A cost as put into or read from the cost column: scrambled when costs may not be seen (the
// same call both ways). Every place that puts a cost into the cell or reads one from it goes
// through here.
QString CostCellText(const QString& text, bool mayShowCosts);
// The cost column of a user who may not see costs: its cells hold scrambled costs, so nothing
// may show them or write into them in clear.
bool IsHiddenCostColumn(int column);
// The same, with the access message ("Accesso "Costi di Acquisto" non autorizzato"): the
// commands that work on a whole column ask it first.
bool RefuseHiddenCostColumn(int column);
// The access message when `hidden`, and `hidden` (the retail sale's grid asks it too).
bool RefuseHiddenCosts(bool hidden);
// Rows pasted from the clipboard bring their costs plain, as typed: without cost access the
// cells of the cost column from firstRow (a row of the grid's own numbering, 1 the first under
// the titles) to the last filled row go into the hidden form. The retail sale's grid uses it too.
void HidePastedCosts(QAbstractItemModel& grid, int costColumn, int firstRow, bool mayShowCosts);
// The number format code of a grid column (1 for the columns without one).
int ColumnFormatCode(int column);

}  // namespace entry
