// The retail sale's outputs: documents issued from it, printouts, production, bills of
// materials, warehouses and the articles created from its codes and rows.
#include "retail/retail_sale_outputs.h"

#include <QStandardItemModel>

#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lookup.h"
#include "entry/document_analysis.h"
#include "entry/document_editing_cycle.h"
#include "masters/line_article_price.h"
#include "masters/master_records.h"
#include "masters/photo_catalogue.h"
#include "masters/record_photos.h"
#include "printing/document_print_engine.h"
#include "printing/page_preview.h"
#include "printing/print_device.h"
#include "printing/print_run.h"
#include "printing/printing_services.h"
#include "printing/text_preview.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_sale_posting.h"
#include "retail/retail_sale_tools.h"
#include "retail/sale_article_creation.h"
#include "retail/sale_article_index.h"
#include "retail/sale_line_pricing.h"
#include "storage/archive_names.h"
#include "storage/check_characters.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/production_launch.h"
#include "warehouse/warehouse_services.h"

namespace retail {

namespace retail_sale_outputs {

// Stands for "no bill" towards the bill form: EditSaleRowBillOfMaterials passes it when the row
// has no reference of its own, and blanks the cell when the form hands it back, so it is not
// written into a row.
constexpr int kSaleNoBill = 99999999;
constexpr int kArticleMarkupField = 15;  // "Ricarico %"

// The production list holds one value per line, so a line break inside a cell would shift every
// value after it. Characters below 32 become spaces before the trim, so those at the ends
// disappear too: "A", line feed, "B" gives "A B".
QString CleanListValue(QString text) {
  for (QChar& c : text)
    if (c.unicode() < 32) c = QLatin1Char(' ');
  return text.trimmed();
}

QString ShownSaleNumber() { return SaleNumberText(RetailSale().saleNumber, RetailSale().saleOperator); }

// The sale's rows as a plain model for the text preview (columns 1..19 as the screen shows).
void FillSaleTextModel(QStandardItemModel& model, const SaleGrid& grid) {
  const int rows = UsedSaleRows(grid);
  // Model rows and columns keep the grid's 1-based numbers, so there is one row more than the
  // sale's and 20 columns for fields 1 to 19. Row 0 and column 0 get no items.
  model.setRowCount(rows + 1);
  model.setColumnCount(20);
  for (int r = 1; r <= rows; ++r)
    for (int field = 1; field <= 19; ++field) model.setItem(r, field, new QStandardItem(grid.row(r)[field]));
}

}  // namespace retail_sale_outputs

using namespace retail_sale_outputs;

// With append left false the clipboard file is replaced rather than added to, and with clearLinks
// left false the lines keep their links to other documents.
bool WriteSaleToLinesClipboard() { return SaveSaleLines(documents::GetLinesClipboardFileName(), {.onlyMarked = true}); }

bool IssueDocumentFromSale(int kind) {
  // The editor fills the new document from the clipboard file, so a failed write must stop here:
  // the file then still holds whatever was copied before.
  if (!WriteSaleToLinesClipboard()) return false;
  if (!entry::RunDocumentEditor(kind, entry::kStepLines, 0, {.partyViewable = true, .linesFromClipboard = true}))
    return false;
  // Reached only when the editor reports success; on any earlier return the rows stay for another
  // try. Only the rows go, while the customer, number and date remain in the sale state.
  RetailSale().grid.rows.clear();  // the sale went into the document
  return true;
}

QStringList ProductionListLines(const SaleGrid& grid, const QString& numberText, const QDate& date) {
  QStringList lines;
  const QString reference = numberText + QLatin1Char('/') + core::FormatYear(date.year());
  for (int r = 1, last = UsedSaleRows(grid); r <= last; ++r) {
    const SaleRow& row = grid.row(r);
    // Position is the only key in this list: 4 cells, the reference, 6 additional columns, 4 kind
    // and category cells and a blank make 16 lines, so row 3 starts at index 32. Empty cells must
    // still give a line, or the rows after them would shift.
    lines << CleanListValue(row[kSaleCode]) << CleanListValue(row[kSaleDescription])
          << CleanListValue(row[kSaleQuantity]) << CleanListValue(row[kSaleUnit]) << reference;
    // Relies on the six additional columns having consecutive numbers from kSaleExtra1.
    for (int i = 0; i < 6; ++i) lines << CleanListValue(row[kSaleExtra1 + i]);
    for (int field : {kSaleKind, kSaleCategory1, kSaleCategory2, kSaleCategory3}) lines << CleanListValue(row[field]);
    lines << QString();
  }
  return lines;
}

bool ProduceFromSale(bool automatic) {
  const RetailSaleState& s = RetailSale();
  const QString file = warehouse::GetProductionListFileName();
  if (!core::WriteTextLines(file, ProductionListLines(s.grid, ShownSaleNumber(), s.saleDate))) {
    core::ShowMessageText(QStringLiteral("Impossibile creare il file ") + file);
    return false;
  }
  warehouse::ShowProductionForm(file, automatic, QStringLiteral("Vendita n.") + ShownSaleNumber() + u' ' + s.reference);
  return true;
}

void FillSaleDocumentForPrint() {
  const RetailSaleState& s = RetailSale();
  const SaleTotals t = ComputeSaleTotals(s.grid, s.isReturn);
  // Clearing comes first because the assignments below set only some of the header's fields; the
  // others would otherwise keep the values of the document handled before.
  documents::ClearDocumentHeader();
  // No client or supplier stays current, so one picked earlier is not tied to this print. A
  // posting that follows and adds points copes with it: PostSale finds the card holder again by
  // the card code when the clients archive has no current element.
  for (storage::PArchivio a : {storage::ClientsArchive(), storage::SuppliersArchive()})
    if (a) a->PElemtr = nullptr;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestFattNom1 = s.reference;
  h.DestFattInd = s.address;
  h.DestFattCit = s.town;
  h.Prov = s.province;
  h.Cap = s.postcode;
  h.Zona = s.zone;
  h.NUM_FATT = s.saleNumber;
  h.ALFN_FATT2 = ShownSaleNumber();
  h.DGG = quint16(s.saleDate.day());
  h.DMM = quint16(s.saleDate.month());
  h.DAA = quint16(s.saleDate.year());
  h.TOT_SCONTOF = t.discount;
  h.TOT_IMPONIBILE = t.taxable;
  h.TOT_IMPOSTA = t.tax;
  h.TOT_NON_SOGG = t.exempt;
  h.TOT_FATTURA = t.total;
  // An Italian personal tax code has 16 characters and a VAT number 11 digits, so the length tells
  // which of the two the card code is; TakeClient may have put either there.
  if (s.cardCode.size() > 15)
    h.CodiceFisc = s.cardCode;
  else
    h.PartitaIva = s.cardCode;
  SaleGridToLines(s.grid, false);
}

QString SaleLayoutFile() {
  const core::CustomisationState& c = core::Customisation();
  // The choice is clamped to 0..2, so a stored value out of range still picks one of the three
  // names. A blank name stays blank and gets no extension; "Buono" becomes "Buono.Pdp", and
  // "buono.pdp" is kept as it is.
  QString name = c.RetailSaleLayoutName[qBound(0, c.RetailSaleLayoutChoice, 2)].trimmed();
  if (!name.isEmpty() && !name.endsWith(QLatin1String(".Pdp"), Qt::CaseInsensitive)) name += QStringLiteral(".Pdp");
  return name;
}

bool PrintSaleOnLayout(SaleLayoutOutput output) {
  QString pdf;
  if (output == SaleLayoutOutput::Pdf) {
    core::AskPdfFileName(QStringLiteral("N. ") + ShownSaleNumber() + QLatin1Char(' ') + RetailSale().reference, pdf);
    // An empty name ends the print before the current document is touched.
    if (pdf.isEmpty()) return false;
  }
  // To the printer the print dialog comes first: cancelled there, nothing is printed, nor posted
  // by "Aggiorna il Magazzino durante la stampa".
  if (output == SaleLayoutOutput::Printer && !printing::ConfirmPrintDialog()) return false;
  // Done after the questions above, since it overwrites the current document's header and lines: a
  // cancelled print leaves them as they were.
  FillSaleDocumentForPrint();
  // A copies parameter of 0 or less still prints one copy.
  printing::PrintRun().PrintCopies = qMax(1, RetailParams().RetailPrintCopies);
  if (output == SaleLayoutOutput::Pdf) printing::PrintRun().PdfFileName = pdf;
  const printing::PrintDeviceKind device = output == SaleLayoutOutput::Printer   ? printing::PrintDeviceKind::Printer
                                           : output == SaleLayoutOutput::Preview ? printing::PrintDeviceKind::Preview
                                                                                 : printing::PrintDeviceKind::Pdf;
  // The sale the screen builds in the editing session, by the parameters it loaded there.
  if (printing::PrintDocumentWithLayout(documents::CurrentDocumentValue(),
                                        {.layoutName = SaleLayoutFile(),
                                         .device = device,
                                         .callerKind = printing::LayoutCaller::RetailSale,
                                         .parameters = &documents::DocParams()}) != printing::PrintOutcome::Printed)
    return false;
  // The layout has already run on the preview device; this opens its result. A preview ends in
  // true just as paper does, so the result alone does not tell a caller that something reached the
  // printer.
  if (output == SaleLayoutOutput::Preview) {
    // The title ends with the year in two digits, padded with a zero: a sale of 2005 ends in
    // "-05".
    printing::ShowDocumentPreviewAndEdit(
        QStringLiteral("Buono ") + ShownSaleNumber() + QLatin1Char('-') +
            QString::number(RetailSale().saleDate.year() % 100).rightJustified(2, u'0'),
        SaleLayoutFile(), 1, false);
  } else if (output == SaleLayoutOutput::Pdf) {
    core::OfferToOpenCreatedFile(pdf, QString());
  }
  return true;
}

bool PrintSaleFromPage() {
  // Printing must come before posting, because a successful PostSale resets the sale the layout is
  // filled from. The result tells of the print alone: a posting that fails still returns true
  // here.
  if (!PrintSaleOnLayout(SaleLayoutOutput::Printer)) return false;
  if (core::Customisation().RetailSaleUpdateStockWhilePrinting) PostRetailSale();
  return true;
}

QStringList SaleTextListHeading(const QString& caption, const QString& numberCaption) {
  const RetailSaleState& s = RetailSale();
  QStringList lines;
  // The heading's length varies and PrintSaleTextList counts it: the top blank lines, 4 fixed
  // lines, and 5 more with the client data. With 2 top blanks and client data it is 11 lines.
  for (int i = 0; i < RetailParams().RetailTopBlankLines; ++i) lines << QString();
  lines << caption << QString();
  lines << numberCaption + QLatin1Char(' ') + ShownSaleNumber() + QStringLiteral(" del ") +
               core::DateText(s.saleDate.day(), s.saleDate.month(), s.saleDate.year()) + QStringLiteral(" - ") +
               s.reference + QStringLiteral(" - ") + s.town;
  lines << QString();
  if (core::Customisation().RetailSalePrintClientData) {
    lines << core::FormatPrintDateTag() << QStringLiteral("Cliente: ") + s.reference
          << QStringLiteral("         ") + s.postcode + QLatin1Char(' ') + s.town + QLatin1Char(' ') + s.province
          << QString() << QString();
  }
  return lines;
}

void PrintSaleTextList(const QString& caption, const QString& numberCaption) {
  const RetailSaleState& s = RetailSale();
  QStandardItemModel model;
  FillSaleTextModel(model, s.grid);
  // The grid is copied once, before the loop, because the sale does not change while the preview
  // is open; only the text is built again.
  printing::CopyGridToPreviewGrid(model);
  const QString total = QStringLiteral("Totale: ") + core::FormatNumber(core::SystemData().TotalsFormat, false,
                                                                        ComputeSaleTotals(s.grid, s.isReturn).total);
  QString mask;
  // Each time ShowTextPreview returns false, the text is cleared and all copies are written again
  // with the mask as it then stands; true ends the loop.
  do {
    printing::ResetTextPreview();
    const int copies = qMax(1, RetailParams().RetailPrintCopies);
    for (int copy = 0; copy < copies; ++copy) {
      const QStringList heading = SaleTextListHeading(caption, numberCaption);
      for (const QString& line : heading) printing::AppendTextPreviewLine(line);
      printing::GridReportRequest request;
      // The same columns 1 to 19 that FillSaleTextModel fills and ShowTextPreview is given below;
      // the three must change together.
      request.firstCol = 1;
      request.lastCol = 19;
      request.firstMeasuredRow = 1;
      request.alignments.right = {kSaleQuantity, kSaleDiscount, kSalePrice, kSaleAmount, kSaleVat, kSaleCost};
      printing::WriteGridToTextPreview(printing::PreviewGrid(), request, mask);
      // Pads a short copy up to the minimum before the total is added. With an 11-line heading and
      // 5 rows, used is 17, so a minimum of 30 adds 13 blank lines; a copy already that long gets
      // none.
      const int used = int(heading.size()) + UsedSaleRows(s.grid) + 1;
      for (int l = used; l < RetailParams().RetailMinPrintLines; ++l) printing::AppendTextPreviewLine(QString());
      printing::AppendTextPreviewLine(total);
      // Six blank lines separate the copies, with none after the last: 3 copies have 2 gaps.
      if (copy + 1 < copies)
        for (int l = 0; l < 6; ++l) printing::AppendTextPreviewLine(QString());
    }
  } while (!printing::ShowTextPreview(printing::PreviewGrid(), 1, 19, mask, false));
}

void PrintSale(const QString& caption, const QString& numberCaption) {
  // Neither branch posts the sale, unlike PrintSaleFromPage, and a cancelled layout print is not
  // reported to the caller.
  if (core::Customisation().RetailSalePrintOnForm)
    PrintSaleOnLayout(SaleLayoutOutput::Printer);
  else
    PrintSaleTextList(caption, numberCaption);
}

void PrintSaleLabels() {
  documents::ClearDocumentHeader();
  // The rows reach the label form as lines of the current document, whose header was cleared first
  // so that nothing of an earlier document remains in it.
  SaleGridToLines(RetailSale().grid, false);
  printing::ShowLabelPrinting(storage::ArticlesArchive(), {.printMode = true, .docMode = true, .onlyCurrent = true});
}

int ShowSaleCatalogue() {
  const storage::PArchivio articles = storage::ArticlesArchive();
  if (!articles) return 0;
  // The marks must start clear because ValidoSel also serves below as the test for an article
  // already taken: rows with articles A, B, A mark two and return 2. Codes that are empty or not
  // in the archive are passed over.
  ClearArticleMarks();
  storage::PuntElem first = nullptr;
  int found = 0;
  const SaleGrid& grid = RetailSale().grid;
  for (int r = 1, last = UsedSaleRows(grid); r <= last; ++r) {
    const QString code = grid.row(r)[kSaleCode].trimmed();
    storage::PuntElem e = code.isEmpty() ? nullptr : SaleArticles().findByCode(code);
    if (e == nullptr || e->ValidoSel) continue;
    e->ValidoGrd = e->ValidoSel = true;
    if (first == nullptr) first = e;
    ++found;
  }
  if (found == 0) return 0;
  // The first article found in row order becomes the current one before the catalogue opens. When
  // none was found the current article is left alone, though the earlier marks are already gone.
  articles->PElemtr = first;
  masters::ShowPhotoCatalogue(articles, true);
  return found;
}

bool ShowRowPhoto(int row) {
  const SaleGrid& grid = RetailSale().grid;
  // The row is checked against the grid before it is read, so a number outside 1..count ends as an
  // empty code and false.
  const QString code = row >= 1 && row <= grid.count() ? grid.row(row)[kSaleCode].trimmed() : QString();
  if (code.isEmpty() || SaleArticles().findByCode(code) == nullptr) return false;
  masters::ShowArticlePhoto(code);
  return true;
}

bool EditSaleRowBillOfMaterials(int row) {
  SaleGrid& grid = RetailSale().grid;
  if (row < 1 || row > grid.count()) return false;
  SaleRow& cells = grid.row(row);
  const storage::PuntElem article = SaleArticles().findByCode(cells[kSaleCode].trimmed());
  if (article == nullptr) return false;
  // The column keeps the reference as the line editor's does: its check letter and number.
  bool bad = false;
  const QString text = cells[kSaleBom].trimmed();
  // An empty cell is no error and simply means no bill of its own. Text that fails the check, or
  // reads as 0, is reported and then treated the same way, so the editing goes on without a
  // reference.
  int reference = storage::ParseCheckedRecordNumber(text, bad);
  if (bad || (reference == 0 && !text.isEmpty())) {
    core::ShowMessageText(QStringLiteral("Riferimento distinta base non valido: ") + text);
    reference = 0;
  }
  warehouse::BillOfMaterialsEdit edit;
  edit.articleCode = article->CodiceInt;
  edit.reference = reference == 0 ? kSaleNoBill : reference;
  // Nothing in the row has been written up to here, so leaving the form without saving keeps its
  // reference, cost and price.
  if (!warehouse::ShowBillOfMaterialsForm(edit)) return false;
  cells[kSaleBom] = edit.reference > 0 && edit.reference != kSaleNoBill
                        ? storage::FormatCheckedRecordNumber(edit.reference)
                        : QString();
  const core::SystemDataState& sd = core::SystemData();
  if (edit.setFinishedCost)
    cells[kSaleCost] = SaleCostCellText(core::FormatNumber(sd.PurchaseCostFormat, false, edit.cost));
  // ArticleField takes no article, so the row's article must be made current before its markup is
  // read.
  masters::SetCurrentArticle(article);
  const double markup = core::TextToFloatDef0(masters::ArticleField(kArticleMarkupField), 2);
  // The price is the cost raised by the article's markup: cost 20 with markup 30 gives 20 * 1.30 =
  // 26. With a cost or markup of zero the row keeps its price.
  if (edit.setFinishedPrice && edit.cost != 0 && markup != 0)
    cells[kSalePrice] = core::FormatNumber(sd.SalePriceFormat, false, edit.cost * (1 + markup / 100));
  RecalcSaleRow(cells);
  return true;
}

bool ChooseSaleWarehouses(bool move) {
  const RetailSaleState& s = RetailSale();
  // Both dialogs are opened with the sale's rows already set as the current document's lines, so
  // this precedes either branch.
  SaleGridToLines(s.grid, false);
  if (move)
    return warehouse::ShowWarehouseMovementDialog(warehouse::MovementType::Move, ShownSaleNumber(), s.saleDate.day(),
                                                  s.saleDate.month(), s.saleDate.year(), s.reference, true);
  QString warehouses;
  if (!warehouse::ShowWarehouseMovementDialog(warehouse::WarehouseChoice::UnloadFrom,
                                              QStringLiteral("Scelta Magazzini da Scaricare"), warehouses))
    return false;
  // Only the choice of warehouses to unload writes into the grid, and only once confirmed; the
  // move branch returns earlier and leaves the rows as they are.
  FillSaleWarehouses(RetailSale().grid, warehouses);
  return true;
}

bool SaleCostToolsShown() { return RetailSale().mayShowCosts; }

bool AnalyseSaleCosts(const QString& caption) {
  // Tested here as well as where the command is offered, so that no other caller opens the costs
  // to a user who may not see them.
  if (!SaleCostToolsShown()) return false;
  SaleGrid& grid = RetailSale().grid;
  // One line per used row, in order: a repriced line goes back to its row.
  QList<int> rows;
  for (int r = 1; r <= grid.count(); ++r)
    if (grid.row(r).used()) rows << r;
  SaleGridToLines(grid, false);
  // The prices as they stood before the window, in line order. Line i belongs to rows[i]: with
  // rows 1, 2 and 4 used, the third line goes back to row 4.
  QList<double> before;
  for (const documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc)
    before << node->REC.PRZ;
  const bool repriced = entry::ShowDocumentAnalysis(QStringLiteral("Analisi ") + caption, true);
  if (repriced) {
    const int code = core::SystemData().SalePriceFormat;
    int i = 0;
    for (const documents::ARTC* node = documents::Doc().CurrentDocLines; node && i < rows.size();
         node = node->Pasucc, ++i) {
      // Compared with the line's own earlier price, not with the cell's text, so a row that was
      // not repriced keeps its cell exactly as it was.
      if (node->REC.PRZ == before[i]) continue;
      SaleRow& row = grid.row(rows[i]);
      row[kSalePrice] = core::FormatNumber(code, true, node->REC.PRZ);
      RecalcSaleRow(row);
    }
  }
  // The lines were built only for the analysis and are freed whether or not it repriced anything.
  documents::FreeDocumentLines();
  return repriced;
}

bool CreateArticleFromCode(const QString& typed) {
  const storage::PuntElem created = CreateArticleForTypedCode(typed);
  if (created == nullptr) return false;
  SaleGrid& grid = RetailSale().grid;
  // Takes the first unused row, even one between used rows, and adds a row when the grid is full:
  // with 2 rows both used, the article goes to a new row 3.
  int row = 1;
  while (row <= grid.count() && grid.row(row).used()) ++row;
  while (grid.count() < row) grid.rows.append(SaleRow{});
  PutArticleInSaleRow(grid, row, created, 1);
  return true;
}

int CreateAllSaleArticles(bool automatic) {
  SaleGrid& grid = RetailSale().grid;
  // The rows to create are marked "New"; after a "No" they stay so.
  MarkSaleRowsNotInArchive(grid);
  // The row numbers are gathered before the question, which shows their count, and before the loop
  // below starts clearing the marks they are found by. With none marked nothing is asked.
  QList<int> marked;
  for (int r = 1; r <= grid.count(); ++r)
    if (grid.row(r).markedNew) marked << r;
  if (marked.isEmpty() || !core::AskTranslatedYesNoParts(QStringLiteral("Confermi la creazione di "),
                                                         QString::number(marked.size()), QStringLiteral(" art.")))
    return 0;
  int created = 0;
  for (int r : marked) {
    grid.row(r).markedNew = false;  // numbered again
    // Rows whose creation fails are not counted, so the result can be lower than the number
    // confirmed; the remaining rows are still tried.
    if (CreateSaleArticleFromRow(r, automatic)) ++created;
  }
  return created;
}

}  // namespace retail
