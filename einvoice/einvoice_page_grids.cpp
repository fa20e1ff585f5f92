/*
 * Decides how the tables and loose fields of the e-invoice page read, show, colour and fill their
 * text, from one constant rule row per table. A caller gets that row from FindPageGrid and hands
 * it to the cell functions, which test the column against bit masks; rows count from 1 and columns
 * from 0. Typed text passes through NormalisedGridCell, while ShownGridCell and StoredGridCell
 * work as a pair so that display leaves stored text alone. The pickers open a lookup and write to
 * the page data after a confirmed choice. Fields outside the tables go through NormaliseLeftField.
 */
#include "einvoice/einvoice_page_grids.h"

#include <QFile>
#include <QStandardItemModel>

#include "core/date_text_parse.h"
#include "core/library_routines.h"
#include "core/nearest_date.h"
#include "core/number_format.h"
#include "core/number_format_plain.h"
#include "core/number_format_texts.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters_state.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_form_subject.h"
#include "entry/header_additional_data.h"
#include "masters/lookup_tables.h"

namespace einvoice {

namespace page_grids {

using D = EInvoiceData;

// Bit n stands for column n, so Col(1) | Col(5) is 2 + 32 = 34 and marks columns 1 and 5. A mask
// holds columns 0 to 31; the payments table, the widest, ends at column 21.
constexpr std::uint32_t Col(int c) { return 1u << c; }
// Column 1 holds the document number in the five tables from orders to linked invoices. They also
// name kGridOrders as their value-table grid, so a value table belongs to all five.
constexpr std::uint32_t kReferenceKey = Col(1);

// The page's tables and how their commands and cells behave.
constexpr PageGridRules kPageGrids[] = {
    {kGridOrders, &D::StringGrid_212, 81, true, kGridOrders, 212, 2121, Col(2), 0, 0, Col(1), kReferenceKey, Col(2)},
    {kGridContracts, &D::StringGrid_213, 81, true, kGridOrders, 213, 2131, Col(2), 0, 0, Col(1), kReferenceKey, Col(2)},
    {kGridAgreements, &D::StringGrid_214, 81, true, kGridOrders, 214, 2141, Col(2), 0, 0, Col(1), kReferenceKey,
     Col(2)},
    {kGridReceipts, &D::StringGrid_215, 81, true, kGridOrders, 215, 2151, Col(2), 0, 0, Col(1), kReferenceKey, Col(2)},
    {kGridLinkedInvoices, &D::StringGrid_216, 81, true, kGridOrders, 216, 2161, Col(2), 0, 0, Col(1), kReferenceKey,
     Col(2)},
    {kGridSal, &D::StringGrid_217, kLastColumnGridWidth, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {kGridDdt, &D::StringGrid_218, kSizeColumnsToContent, true, 0, 0, 2181, Col(1), 0, 0, Col(0), Col(0) | Col(1),
     Col(1)},
    {kGridPayments, &D::StringGrid_242, 0, true, kGridPayments, 243, 2420, Col(2) | Col(4) | Col(18) | Col(20), Col(3),
     Col(5) | Col(17) | Col(19), Col(7) | Col(15), Col(1) | Col(5), 0, Col(2)},
    {kGridAttachments, &D::StringGrid_25, 0, true, kGridAttachments, 25, 251, 0, 0, 0, 0, Col(0) | Col(4)},
    {kGridReasons, &D::StringGrid_Causale, kLastColumnGridWidth, false, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The range test must come before the shift, since shifting a 32-bit value by a negative count or
// by 32 or more is undefined. A column outside the range simply has no rule.
bool Has(std::uint32_t columns, int column) { return column >= 0 && column < 32 && (columns & Col(column)) != 0; }

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kEvenRowDarkening = -12;

}  // namespace page_grids

using namespace page_grids;

// The pointer refers to a static constant table, so it stays valid and is not owned by the caller,
// who must handle nullptr.
const PageGridRules* FindPageGrid(int number) {
  for (const PageGridRules& g : kPageGrids)
    if (g.number == number) return &g;
  return nullptr;
}

// The first matching rule wins, so the order of the tests matters wherever a column is in two
// masks. A column in no mask keeps its cleaned text.
QString NormalisedGridCell(const PageGridRules& grid, int row, int column, const QString& text, const QString& above,
                           const QDate& documentDate) {
  // Row 1 has no cell above it, so there a "+" is treated as ordinary text. The copied text is
  // returned exactly as passed, without cleaning or normalising.
  if (row >= 2 && text.trimmed() == QLatin1String("+")) return above;
  const QString cleaned = core::TrimControls(text).trimmed();
  if (cleaned.isEmpty()) return cleaned;
  // The near test must precede the plain date test: column 2 of the payments is in both masks and
  // would otherwise lose its nearest-date reading.
  if (Has(grid.dateColumns, column) && NearDateColumn(grid, column))
    return core::NormalizeDateFieldNearest(cleaned, documentDate);
  // An empty QDate means there is no reference date. Payment columns 4, 18 and 20 take that way,
  // while column 2 of the orders gets the document's date.
  if (Has(grid.dateColumns, column))
    return core::NormalizeDateField(cleaned, RefersBackColumn(grid, column) ? documentDate : QDate());
  if (Has(grid.codeColumns, column)) return cleaned.toUpper();
  if (Has(grid.integerColumns, column)) return core::NormalizeNumberText(cleaned, 0);
  if (Has(grid.amountColumns, column)) return core::NormalizeNumberText(cleaned, 12);
  return cleaned;
}

// Blank text is returned before parsing, so an empty cell does not become a zero amount. Text that
// fails to parse also comes back unchanged, which keeps what the user typed visible.
QString GridAmountText(const QString& text) {
  constexpr int kAmountFormat = 12;
  double value = 0;
  if (text.trimmed().isEmpty() || !core::ParsePlainNumber(text, value, kAmountFormat)) return text;
  return core::FormatNumber(kAmountFormat, false, value);
}

QString ShownGridCell(const PageGridRules& grid, int column, const QString& stored) {
  return Has(grid.amountColumns, column) ? GridAmountText(stored) : stored;
}

// With "205.65" stored the cell shows "205,65"; if that comes back, "205.65" is returned and the
// document is unchanged. If the user makes it "206,00", that text is returned instead. The
// comparison relies on ShownGridCell giving the same result here as when the cell was drawn.
QString StoredGridCell(const PageGridRules& grid, int column, const QString& stored, const QString& shown) {
  return shown == ShownGridCell(grid, column, stored) ? stored : shown;
}

bool IsMandatoryColumn(const PageGridRules& grid, int column) { return Has(grid.mandatoryColumns, column); }

bool IsDateColumn(const PageGridRules& grid, int column) { return Has(grid.dateColumns, column); }

bool RefersBackColumn(const PageGridRules& grid, int column) { return Has(grid.referBackColumns, column); }

bool NearDateColumn(const PageGridRules& grid, int column) { return Has(grid.nearColumns, column); }

// QDate takes year, month, day in that order. Header parts that form no real date give an invalid
// QDate rather than an error.
QDate PageDocumentDate() {
  const documents::Rec_TestFatt2v& h = FormFatturaPaSubject().head();
  return QDate(h.DAA, h.DMM, h.DGG);
}

// Row 1 keeps the plain colour and row 2 is darkened. Darkening is applied after the mandatory
// colour is chosen, so mandatory columns show the banding too.
std::uint32_t TableCellColour(const PageGridRules& grid, int column, int row, std::uint32_t infoColour) {
  const std::uint32_t colour = IsMandatoryColumn(grid, column) ? infoColour : kWhite;
  return row % 2 == 0 ? core::AdjustColorBrightness(colour, kEvenRowDarkening) : colour;
}

// Row 1 is table.rows[0], as row 0 of the grid holds the titles. Grid 212 and column 2 open
// "Tab_212_2"; for the tables that share value tables the number to pass is the rule row's
// valueTableGrid.
bool PickGridCellFromTable(int gridNumber, EInvoiceTable& table, int row, int column, const QString& columnTitle) {
  if (row < 1 || row > table.rows.size() || column < 0 || column >= table.columns) return false;
  QString& cell = table.rows[row - 1][column];
  // The lookup works on a copy, so the cell keeps its text when the user cancels.
  QString result = cell;
  core::PickTableValueFirstField(
      {.title = columnTitle, .tableName = QStringLiteral("Tab_%1_%2").arg(gridNumber).arg(column), .initial = cell},
      result);
  // The flag is shared by all value-table lookups, so it has to be read before another one is
  // opened.
  if (!core::ValueTables().TableChoiceMade) return false;
  cell = result;
  return true;
}

// The whole table is copied into a temporary model, but after a confirmed lookup just the caller's
// row is copied back. Changes the lookup makes to other rows of the model are dropped.
bool PickFromInternalTable(int tableNumber, const QString& title, EInvoiceTable& table, int row) {
  if (row < 1 || row > table.rows.size()) return false;
  // The lookup works on an item model whose header row names the columns.
  QStandardItemModel model(static_cast<int>(table.rows.size()), table.columns);
  QStringList titles;
  for (int c = 0; c < table.columns; ++c) titles << QStringLiteral("%1").arg(c + 1);
  model.setHorizontalHeaderLabels(titles);
  // The model takes ownership of the items and frees them when it goes out of scope. Every
  // position gets an item, even for an empty cell, because the copy back dereferences the item
  // without a null test.
  for (int r = 0; r < table.rows.size(); ++r)
    for (int c = 0; c < table.columns; ++c) model.setItem(r, c, new QStandardItem(table.cell(r, c)));
  bool append = false;
  if (!masters::ShowLookupTable(
          model, append,
          {.title = title, .tableName = QStringLiteral("Tab_Int_%1").arg(tableNumber), .callerRow = row}))
    return false;
  for (int c = 0; c < table.columns; ++c) table.rows[row - 1][c] = model.item(row - 1, c)->text();
  return true;
}

// Builds a value table from the header's questions and answers, lets the user pick one, and
// removes the file again. Nothing is written to disk when the document is not editable or the row
// is out of range.
bool PickCausaleFromAdditionalData(int row) {
  EInvoiceTable& grid = EInvoicePage().Data.StringGrid_Causale;
  const FatturaPaSubject subject = FormFatturaPaSubject();
  if (!subject.editable || row < 1 || row > grid.rows.size()) return false;
  core::ValueTableRows rows;
  // The additional rows need the archive of the document's other party, which is suppliers or
  // clients according to the kind.
  const storage::PArchivio recipients =
      documents::IsSupplierDocumentKind(subject.ref.kind) ? storage::SuppliersArchive() : storage::ClientsArchive();
  // A row is kept when either side is filled, so a question without an answer is still listed. The
  // answer goes first because the picker returns the first field.
  for (const entry::AdditionalRow& a : entry::FillAdditionalRowsOf(subject.head(), subject.params, recipients))
    if (core::IsFilled(a.label) || core::IsFilled(a.answer))
      rows.push_back({core::TrimControls(a.answer).trimmed(), core::TrimControls(a.label).trimmed()});
  const QString name = QStringLiteral("TabDtAgg");
  const QString path = core::ValueTableFilePath(name, true);
  if (!core::WriteValueTableFile(path, rows)) return false;
  QString result = grid.rows[row - 1][0];
  core::PickSysTableValueFirstField({.title = QStringLiteral("Dati Aggiuntivi"),
                                     .columnTitle = QStringLiteral("Risposte"),
                                     .tableName = name,
                                     .initial = result},
                                    result);
  // The flag is saved before the clean-up, and the file is removed on cancel as well, so no stale
  // answers remain for another document.
  const bool chosen = core::ValueTables().TableChoiceMade;
  QFile::remove(path);
  if (chosen) grid.rows[row - 1][0] = result;
  return chosen;
}

// A number of 0 or less means the field has no table, and no window opens. Number 7 would open
// "Tab7".
QString PickValueFromNumberedTable(int tableNumber, const QString& title, const QString& initial) {
  if (tableNumber <= 0) return initial;
  QString result = initial;
  core::PickTableValueFirstField(
      {.title = title, .tableName = QStringLiteral("Tab%1").arg(tableNumber), .initial = initial}, result);
  return core::ValueTables().TableChoiceMade ? result : initial;
}

// A title's position is its column number, the same number the masks in kPageGrids use: "Importo"
// is position 5 of the payments and Col(5) is an amount there. Moving a title means moving its
// bits.
QStringList PageGridTitles(int number) {
  switch (number) {
    case kGridSal: return {QStringLiteral("Riferimento Fase")};
    case kGridDdt: return {QStringLiteral("Numero DdT"), QStringLiteral("Data DdT"), QStringLiteral("Numero Linea")};
    case kGridPayments:
      return {QStringLiteral("N."),
              QStringLiteral("Modalità"),
              QStringLiteral("Data Rif."),
              QStringLiteral("Giorni"),
              QStringLiteral("Data Scad."),
              QStringLiteral("Importo"),
              QStringLiteral("Banca (Istituto)"),
              QStringLiteral("IBAN (Int.Bank Account Number)"),
              QStringLiteral("ABI"),
              QStringLiteral("CAB"),
              QStringLiteral("BIC"),
              QStringLiteral("Beneficiario"),
              QStringLiteral("Uf.Postale"),
              QStringLiteral("Cognome"),
              QStringLiteral("Nome"),
              QStringLiteral("Cod.Fiscale"),
              QStringLiteral("Titolo"),
              QStringLiteral("Sconto Pag. Ant."),
              QStringLiteral("Data Pag. Ant."),
              QStringLiteral("Penalità"),
              QStringLiteral("Data Pen."),
              QStringLiteral("Codice  Pagamento")};
    case kGridAttachments:
      return {QStringLiteral("Nome allegato"), QStringLiteral("Algoritmo "), QStringLiteral("Formattazione"),
              QStringLiteral("Descrizione del documento"), QStringLiteral("Nome file")};
    case kGridReasons: return {QStringLiteral("Causale del documento")};
    default:
      // The five tables from orders to linked invoices share these titles. An unknown number lands
      // here too, so it gets seven titles and not an empty list.
      return {QStringLiteral("N. linea dett."), QStringLiteral("N. documento"), QStringLiteral("Data"),
              QStringLiteral("Id. voce doc."),  QStringLiteral("Codice Comm."), QStringLiteral("Codice CUP"),
              QStringLiteral("Codice CIG")};
  }
}

// The field is recognised by comparing member pointers, and its text is rewritten in place in the
// shared page data. A new numeric field has to be added to one of the lists below, or it is left
// as typed and false is returned.
bool NormaliseLeftField(QString D::*field) {
  QString& text = EInvoicePage().Data.*field;
  for (QString D::*amount : {&D::Ed_21162, &D::Ed_2197, &D::Ed_2198})
    if (field == amount) {
      text = core::NormalizeNumberText(text, 12);
      return true;
    }
  for (QString D::*count : {&D::Ed_2194, &D::Ed_2199o, &D::Ed_2199m, &D::Ed_21913o, &D::Ed_21913m})
    if (field == count) {
      text = core::NormalizeNumberText(text, 0);
      return true;
    }
  if (IsPageDateField(field)) {
    // The main invoice precedes the document: a date typed without its year is read back from its date.
    text = core::NormalizeDateField(text, field == &D::Ed_21112 ? PageDocumentDate() : QDate());
    return true;
  }
  return false;
}

// NormaliseLeftField relies on this list, so a date field missing here is not normalised on
// leaving.
bool IsPageDateField(QString D::*field) {
  for (QString D::*date : {&D::Ed_21112, &D::Ed_21910, &D::Ed_21913d, &D::Ed_2199d})
    if (field == date) return true;
  return false;
}

}  // namespace einvoice
