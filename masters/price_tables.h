#pragma once
// Price tables by quantity: numbered files "TabPrz<n>.tbp" in the archives folder, each a row
// of quantity thresholds and under each the unit price from that quantity on. The editor
// window shows and changes one table; the line price looks a price up without showing it.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "masters/masters_services.h"  // PriceTableMode

namespace masters {

// The ten edit boxes kept in a table's first line, in file order.
enum PriceTableField {
  kTableAnnotation,
  kTableWidthFrom,
  kTableWidthTo,
  kTableWidthStep,
  kTableHeightFrom,
  kTableHeightTo,
  kTableHeightStep,
  kTableQuantityFrom,
  kTableQuantityTo,
  kTableQuantityStep,
  kPriceTableFieldCount
};

// One table: its record and its grid; cells[row][column]. Row 0 holds the thresholds, row 1
// the prices; column 0 the headings "Quantità" and "Prezzo".
struct PriceTable {
  QStringList record = QStringList(kPriceTableFieldCount);
  QList<QStringList> cells;
  int rowCount() const { return int(cells.size()); }
  int columnCount() const { return cells.isEmpty() ? 0 : int(cells[0].size()); }
  QString cell(int column, int row) const;
  void setCell(int column, int row, const QString& text);
  void resize(int columns, int rows);  // keeps what fits
};

struct PriceTablesState {
  bool PriceTableFound = false;  // the last look-up (mode 2) found its table
};
PriceTablesState& PriceTables();

// "prezzo inferiore" (system data, "Gestire ... La Tabella dei Prezzi x Quantità"): ticked, a
// quantity table's price is taken only when it is below the price the line has from its price
// list (a list with no price gives way); unticked, the table's price always wins.
bool QuantityTablePriceWins(double tablePrice, double listPrice);

inline constexpr int kPriceTableStepFormat = 17;
int PriceTableHeadingFormat();           // QuantityFormat
QString PriceTableFileName(int number);  // ArchivesFolder + "TabPrz<n>.tbp"
inline constexpr int kPriceTableMaximum = 99999999;
inline constexpr int kArticlePriceTableMaximum = 999999;  // what an article's table field takes
int ClampPriceTableNumber(int number);                    // 1..kPriceTableMaximum

// The record's defaults, with the article's description as annotation.
void SetDefaultPriceTableRecord(PriceTable& table, const QString& description);
void WritePriceTableHeadings(PriceTable& table);
// "Crea" with quantities: thresholds from, from + step, ... and to; prices left as they were.
void BuildQuantityPriceTable(PriceTable& table, bool& hadError);
// "Crea" of an empty table with that many price columns (clear) or "Ridimensiona" (keep).
void SizeEmptyPriceTable(PriceTable& table, int priceColumns, bool clear);
void ClearPriceTablePrices(PriceTable& table);  // "Azzera"
// "Ricalcola Prezzi": prices raised or cut by percent, rounded by the code.
void RecalculatePriceTable(PriceTable& table, const QString& percent, bool increase, int priceCode, bool& hadError);
// "Importa": the text's lines split by the separator (a tab when empty); createTable sizes the
// grid after the text and fills it from (0, 0), otherwise prices only from (1, 1).
void ImportPriceTableText(PriceTable& table, const QString& text, const QString& separator, bool createTable);
QString PriceTableImportSize(const QString& text, const QString& separator);  // "(b x lines)"

// The cell the cursor leaves while the grid is editable: (0, 0) rewrites the headings; below
// the second row a "+" takes the cell above, any other text is cleaned; then a price is
// normalised with the price code, a threshold with the heading format.
void LeavePriceTableCell(PriceTable& table, int column, int row, int priceCode);
// Enter: the next column; from the last one the first column after the fixed ones on the next
// row, when there is one (false: the cursor stays).
bool NextPriceTableCell(const PriceTable& table, int fixedColumns, int& column, int& row);
// The clipboard's lines into one column from a row on: the first field of each line, cleaned,
// for the rows the table has.
void PasteIntoPriceTableColumn(PriceTable& table, const QString& text, int column, int row);

// The colours of a cell, Windows colour values: the current cell red on the current-row colour;
// the cells of its column above it and of its row left of it blue on the sales grid colour,
// so its threshold and heading stand out; the others black on white, or on the fixed colour.
struct PriceCellColours {
  int background = 0x00FFFFFF;
  int text = 0;
};
PriceCellColours PriceTableCellColours(int column, int row, int currentColumn, int currentRow, bool fixedCell);

// Reads table file path; false (and the default quantity table) when blank or unreadable.
bool LoadPriceTable(const QString& path, const QString& description, PriceTable& table);
// Writes the table whole; false (reported, the old file kept) when it could not be written.
bool SavePriceTable(const QString& path, const PriceTable& table);
// The unit price for |quantity|.
double LookupQuantityPrice(const PriceTable& table, double quantity, bool& hadError);

// The editor window.
struct PriceTableEditorRequest {
  int tableNumber = 1;
  QString articleDescription;
  PriceTableMode mode = PriceTableMode::ViewAndEdit;  // or ChooseForArticle
};
struct PriceTableEditorResult {
  bool selected = false;  // closed with "Seleziona"
  int tableNumber = 0;    // the number box then
};
class PriceTableEditor {
 public:
  virtual ~PriceTableEditor() = default;
  virtual PriceTableEditorResult run(const PriceTableEditorRequest& request) = 0;
};
void InstallPriceTableEditor(PriceTableEditor* editor);  // not owned; nullptr for none

}  // namespace masters
