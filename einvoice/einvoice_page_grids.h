#pragma once
// The tables of the e-invoice data page as the user works them: what each table's commands do
// (the width of a new row's last column, the value tables and internal tables it opens, the
// help topics of its columns), how a typed cell is normalised by its column, which columns are
// mandatory and how each cell is coloured, and the pickers that fill a cell from a table.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace documents {
struct EInvoiceData;
struct EInvoiceTable;
}  // namespace documents

namespace einvoice {

using EInvoiceData = documents::EInvoiceData;
using EInvoiceTable = documents::EInvoiceTable;

// Table numbers of the page: 212 to 218, 242 payments, 25 attachments, 211 reasons.
enum PageGridNumber : int {
  kGridOrders = 212,
  kGridContracts = 213,
  kGridAgreements = 214,
  kGridReceipts = 215,
  kGridLinkedInvoices = 216,
  kGridSal = 217,
  kGridDdt = 218,
  kGridPayments = 242,
  kGridAttachments = 25,
  kGridReasons = 211
};

// Widths given to the last column by "+": the grid's own width, or every column to its content.
inline constexpr int kLastColumnGridWidth = -2;
inline constexpr int kSizeColumnsToContent = -1;

struct PageGridRules {
  int number;
  EInvoiceTable EInvoiceData::*table;
  int lastColumnWidth;  // > 0 pixels; 0 no change; kSizeColumnsToContent; kLastColumnGridWidth
  bool clearRow;        // has the "Cancella il contenuto della riga attiva" command
  int valueTableGrid;   // the grid number of its value tables; 0 none
  int internalTable;    // double click: the internal table of that number; 0 the value table
  int helpBase;         // a click shows help topic base + column; 0 no help
  // Columns (bit n for column n) normalised on Enter and Tab.
  std::uint32_t dateColumns, integerColumns, amountColumns, codeColumns;
  std::uint32_t mandatoryColumns;  // drawn on the information colour, titles in red
  // Date columns of what precedes the document (an order, a linked invoice, a DdT): a date typed
  // without its year is read back from the document's date.
  std::uint32_t referBackColumns = 0;
  // Date columns beside the document's (the payment terms' start): a date typed without its year
  // is the one nearest the document's date.
  std::uint32_t nearColumns = 0;
};

// The rules of a table by its number; nullptr for another number.
const PageGridRules* FindPageGrid(int number);
// The column titles of a table (row 0 of its grid).
QStringList PageGridTitles(int number);

// A cell confirmed with Enter or Tab (row from 1): "+" from row 2 copies the cell above; else the
// text is cleaned and trimmed, then read as a date (one that refers back read from the document's
// date), a code (upper case), an integer or an amount.
QString NormalisedGridCell(const PageGridRules& grid, int row, int column, const QString& text, const QString& above,
                           const QDate& documentDate = {});
bool RefersBackColumn(const PageGridRules& grid, int column);
bool NearDateColumn(const PageGridRules& grid, int column);
// The date of the document the page shows, which its dates that refer back are read from.
QDate PageDocumentDate();

// An amount as the page's tables keep and show it: a plain number through the number format code
// of amounts (decimal comma: "205.65" of a received invoice is "205,65"); any other text, an empty
// one included, as it stands.
QString GridAmountText(const QString& text);
// What a cell shows: an amount column's text through GridAmountText, any other as stored.
QString ShownGridCell(const PageGridRules& grid, int column, const QString& stored);
// The text a shown cell gives back to the page: the stored one while the cell still shows it as
// ShownGridCell does, so that showing a table changes nothing in the document.
QString StoredGridCell(const PageGridRules& grid, int column, const QString& stored, const QString& shown);

// The background of a cell (row from 1, column from 0) in Windows colour values: the information
// colour for mandatory columns, else white, even rows 12 darker.
std::uint32_t TableCellColour(const PageGridRules& grid, int column, int row, std::uint32_t infoColour);
bool IsMandatoryColumn(const PageGridRules& grid, int column);
bool IsDateColumn(const PageGridRules& grid, int column);

// "Visualizza la tabella associata ...": the value table "Tab_" + grid + "_" + column + ".tab",
// titled with the column's title, fills the cell (row from 1). False when nothing was chosen.
bool PickGridCellFromTable(int gridNumber, EInvoiceTable& table, int row, int column, const QString& columnTitle);
// The double click of a table: the internal table "Tab_Int_" + number fills the row from the
// first column on (row from 1).
bool PickFromInternalTable(int tableNumber, const QString& title, EInvoiceTable& table, int row);
// "Visualizza la tabella con i Dati Aggiuntivi della testata del documento": the header's
// additional data as a value table ("TabDtAgg.Tab" in the system folder, deleted afterwards);
// the answer chosen fills the reasons' row (from 1). Only for an editable document.
bool PickCausaleFromAdditionalData(int row);
// The value list "Tab" + number + ".tab" of a labelled field; the default when the number is
// not above 0 or nothing was chosen.
QString PickValueFromNumberedTable(int tableNumber, const QString& title, const QString& initial);

// Leaving a field of the page: an amount or weight is rewritten with number format 12, a count,
// hour or minute with format 0, a date by the date rules; other fields stay as they are.
// True when the field is one of those.
bool NormaliseLeftField(QString EInvoiceData::*field);
bool IsPageDateField(QString EInvoiceData::*field);  // a field holding a date

}  // namespace einvoice
