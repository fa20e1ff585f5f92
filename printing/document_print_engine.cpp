/*
 * Prints one document through a layout to the preview bitmap, a PDF or the printer.
 * PrintDocumentWithLayout settles parameters, layout and run flags, prepares its own copy of the
 * lines, then calls Render for each copy. Render makes the device, fixes the scale, draws the page
 * frame, walks the detail lines with a new frame at each page break, and closes with totals and
 * final data. The steps communicate largely through the shared PrintRun(), PdpLayout() and
 * LayoutPrint(), so layout and run flags must be set before a device is made, and the scale before
 * anything is drawn.
 */
#include "printing/document_print_engine.h"

#include <QFileInfo>
#include <optional>

#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "printing/detail_lines.h"
#include "printing/document_barcodes.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_pictures.h"
#include "printing/layout_print_state.h"
#include "printing/page_preview.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace printing {

namespace {

using documents::ARTC;

// A retail sale and a money receipt print as a customer invoice (kind 1, its series in use).
void PrintAsCallerKind(documents::Document& printed, LayoutCaller caller) {
  // The kind decides captions, header texts and the party archive from here on. It changes only
  // after the parameters and expense labels were settled for the document's real kind.
  if (caller != LayoutCaller::Document) {
    printed.ref.kind = 1;
    printed.ref.series = documents::CurrentSeriesIndexOf(1);
  }
}

class BusyCursor {
 public:
  BusyCursor() { core::Ui().setBusyCursor(true); }
  ~BusyCursor() { core::Ui().setBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The device's begin and each newPage both take this, so the pages of a run share one orientation.
// A sheet 297 wide by 210 high is landscape; a square one is portrait.
bool Landscape() {
  const PdpLayoutState& layout = PdpLayout();
  // A sheet height of 0 or 1 stands for the A4 proportion: that is a portrait page.
  return layout.TwoUpHorizontal || (layout.SheetHeight > 1 && layout.SheetHeight < layout.SheetWidth);
}

// The candidates of a layout for the device, in the order they are tried.
QStringList LayoutCandidates(const QString& layoutName, PrintDeviceKind device) {
  const core::WorkingFolder& folder = core::WorkingFolders().DocumentsFolder;
  if (device != PrintDeviceKind::Pdf) return {folder.file(layoutName)};
  // For a PDF, layout Invoice.Pdp is tried as Invoice_PDF.Pdp, InvoicePDF.Pdp and then itself; the
  // other devices use only the plain name.
  const QString base = QFileInfo(layoutName).completeBaseName();
  return {folder.file(base + QStringLiteral("_PDF.Pdp")), folder.file(base + QStringLiteral("PDF.Pdp")),
          folder.file(layoutName)};
}

bool LoadValidLayout(const QString& layoutName, PrintDeviceKind device) {
  for (const QString& candidate : LayoutCandidates(layoutName, device)) {
    if (!QFileInfo(candidate).isFile()) continue;
    // Reset before each file read, so values of a rejected candidate do not mix into the next.
    // When none passes, false is returned with the shared layout already overwritten if a file was
    // found.
    ResetPdpLayout();
    if (ReadPdpLayout(candidate, false) && IsValidPrintLayout()) return true;
  }
  return false;
}

TextAlignment HeaderAlignment(int n) {
  const bool left = n <= 15 || (n >= 27 && n <= 30) || (n >= 32 && n <= 34) || n == 42;
  return left ? TextAlignment::Left : TextAlignment::Right;
}

TextAlignment TotalsAlignment(int n) { return n >= 30 && n <= 33 ? TextAlignment::Left : TextAlignment::Right; }

void PrintHeaderDatum(const documents::Document& document, int n) {
  PrintPlacement(document, PdpLayout().HeaderFields[n], HeaderText(document, n), HeaderCaption(document.ref.kind, n),
                 HeaderAlignment(n));
}

// A row number outside 1..kWideSectionCount means no such constant. The row is kept out of both
// constant loops and printed by PrintDocumentEnd only when the document head has SplitPaymentOk.
bool IsSplitPaymentRow(int n) {
  const int row = PdpLayout().SplitPaymentConstantRow;
  return row >= 1 && row <= kWideSectionCount && n == row;
}

void PrintConstant(const documents::Document& document, int n) {
  const RecParDoc2& placement = PdpLayout().ConstantFields[n];
  // A constant neither printed nor drawn as a barcode needs no text: most of the 300 rows are empty.
  if (!placement.isActive() && (placement.DisCodBarOk || placement.hCodBar <= 0)) return;
  PrintPlacement(document, placement, ConstantFieldText(n), QString(), TextAlignment::Left);
}

// The device's scale for the layout; false when the user declines the sheet size.
bool SetDeviceScale(PrintDevice& device) {
  PrintRunState& run = PrintRun();
  const PdpLayoutState& layout = PdpLayout();
  const QSizeF page = device.pageSize();
  run.DeviceOffset = 0;
  // The preview uses one scale for both axes, from 98 percent of the bitmap's width, and starts 3
  // pixels in, which leaves room for the outline and its shadow.
  if (run.Preview) {
    run.ScaleX = core::SafeDivide(page.width() * 0.98, layout.SheetWidth);
    run.ScaleY = run.ScaleX;
    run.DeviceOffset = 3;
  } else {
    double factor = 1;
    if (!run.Printer) {
      // The PDF factor is replaced in the shared system data itself: a value below 0.01 becomes
      // 1.332 there and stays so for later runs.
      factor = core::SystemData().PdfScaleFactor;
      if (factor < 0.01) factor = core::SystemData().PdfScaleFactor = 1.332;
    } else if (run.DetectSheetSize &&
               !core::AskYesNo(QStringLiteral("L x H pagina di stampa ") + QString::number(qRound(page.width())) +
                               QStringLiteral(" x ") + QString::number(qRound(page.height())) +
                               QStringLiteral(" Effettuo la stampa"))) {
      return false;
    }
    // With factor 1, a page 2100 wide for a sheet of 210 gives ScaleX 10. The vertical scale is
    // separate only when the sheet has a height; 0 or 1 reuses ScaleX.
    run.ScaleX = core::SafeDivide(page.width() * factor, layout.SheetWidth);
    run.ScaleY = layout.SheetHeight > 1 ? core::SafeDivide(page.height() * factor, layout.SheetHeight) : run.ScaleX;
  }
  run.PageHeightUnits = PageHeightUnits(layout.SheetWidth, layout.SheetHeight);
  run.HalfHeight = run.PageHeightUnits / 2;
  run.HalfWidth = layout.SheetWidth / 2;
  return true;
}

void DrawSheetOutline() {
  const PrintRunState& run = PrintRun();
  const PdpLayoutState& layout = PdpLayout();
  SetPen(0x808080, 1);
  const int right = core::RoundToInt(layout.SheetWidth * run.ScaleX) + run.DeviceOffset;
  const int bottom = core::RoundToInt(run.PageHeightUnits * run.ScaleY) + run.DeviceOffset;
  const int left = run.DeviceOffset, top = run.DeviceOffset;
  DrawDeviceBox(BoxShape::Rectangle, left, top, right, bottom);
  for (int i = 1; i <= 6; ++i) {
    DrawDeviceLine(right + i, top + i, right + i, bottom + i);
    DrawDeviceLine(left + i, bottom + i, right + i, bottom + i);
  }
}

// Puts the photo of the party's current element into image 3 of the shared layout, so it has to
// run before the images are drawn. A photo file that does not exist clears the name, which keeps
// an earlier party's picture off the page.
void UsePartyPhoto(int kind) {
  PdpLayoutState& layout = PdpLayout();
  const storage::PArchivio archive = PartyArchive(kind);
  if (!layout.Image3PartyPhoto || archive == nullptr || !archive->DAT.GestFotoOk || archive->PElemtr == nullptr) return;
  const QString photo = storage::GetElementPhotoPath(archive, archive->PElemtr);
  layout.Images[3].FileName = QFileInfo(photo).isFile() ? photo : QString();
}

// Drawn at the start of every page; the detail starts again at its top.
void DrawPageFrame(const documents::Document& document, double& currentY) {
  PdpLayoutState& layout = PdpLayout();
  PrintRunState& run = PrintRun();
  UsePartyPhoto(document.ref.kind);
  // Images come first, then shapes, then texts, so later items lie over earlier ones. With an
  // extra final page, allowFinal is false here and true when Render draws image 4 there.
  for (int n = 1; n <= kLayoutImages; ++n) {
    const bool allowFinal = !layout.ExtraFinalPage;
    DrawLayoutImage(0, 0, n, allowFinal);
    if (layout.TwoUpVertical) DrawLayoutImage(0, run.HalfHeight, n, allowFinal);
    if (layout.TwoUpHorizontal) DrawLayoutImage(run.HalfWidth, 0, n, allowFinal);
  }
  DrawShapes();
  for (int n = 1; n <= kHeaderFieldCount; ++n) {
    // Datums 16..26 and 31 wait for PrintDocumentEnd, which prints them after the last line.
    if ((n >= 16 && n <= 26) || n == 31) continue;
    // Only the barcodes of 14 and 35 belong to the frame. Their texts come later: 14 when a line
    // no longer fits, 35 once the page count is set.
    if (n == 14 || n == 35)
      DrawPlacementBarcode(document, layout.HeaderFields[n], HeaderText(document, n));
    else
      PrintHeaderDatum(document, n);
  }
  for (int n = 1; n <= kAdditionalDataRows; ++n)
    PrintPlacement(document, layout.AdditionalDataFields[n],
                   run.ShowFieldBoxes ? layout.AdditionalDataNames[n] : AdditionalDataText(document, n),
                   AdditionalDataCaption(n), TextAlignment::Left);
  bool einvoice = false;
  for (int n = 1; n <= kWideSectionCount; ++n) einvoice = einvoice || layout.EInvoiceFields[n].isActive();
  if (einvoice) {
    // The page holds whatever document's data were loaded last (another of a printed range, the
    // one on screen): each page loads the printed document's own.
    LoadPrintedEInvoiceData(document);
    for (int n = 1; n <= kWideSectionCount; ++n)
      if (layout.EInvoiceFields[n].isActive() || layout.EInvoiceFields[n].hCodBar > 0)
        PrintPlacement(document, layout.EInvoiceFields[n], EInvoiceText(document, n, false), EInvoiceCaption(n),
                       TextAlignment::Left);
  }
  for (int n = 1; n <= 210; ++n)
    if (!IsSplitPaymentRow(n)) PrintConstant(document, n);
  const storage::PArchivio party = PartyArchive(document.ref.kind);
  for (int n = 1; n <= kWideSectionCount; ++n)
    if (PartyPlacementPrints(layout.PartyFields[n]))
      PrintPlacement(document, layout.PartyFields[n], PartyFieldText(party, n), PartyFieldCaption(party, n),
                     TextAlignment::Left);
  StartDetailPage();
  // Handing the start position back through currentY is what resets the detail on a new page.
  // PhotoY starts one photo pitch above it: detail start 80 and pitch 20 give 83 and 63.
  currentY = layout.DetailStartY + 3;
  run.PhotoY = currentY - layout.PhotoPitch;
}

void PrintDocumentEnd(const documents::Document& document) {
  const PdpLayoutState& layout = PdpLayout();
  PrintRunState& run = PrintRun();
  for (int n = 211; n <= kWideSectionCount; ++n)
    if (!IsSplitPaymentRow(n)) PrintConstant(document, n);
  if (document.head().SplitPaymentOk && IsSplitPaymentRow(layout.SplitPaymentConstantRow))
    PrintConstant(document, layout.SplitPaymentConstantRow);
  for (int n = 16; n <= 26; ++n) PrintHeaderDatum(document, n);
  PrintHeaderDatum(document, 31);
  for (int n = kTotalFieldCount; n >= 1; --n)
    PrintPlacement(document, layout.TotalFields[n], TotalsText(document, n), TotalsCaption(document.ref.kind, n),
                   TotalsAlignment(n));
  // Set just before datum 35 because the number of pages is known only now. A preview uses
  // Render's estimate, or 1 when all lines fitted; the extra final page is added later and not
  // counted.
  LayoutPrint().PageCount = run.Preview ? std::max(run.PreviewPages, 1) : run.PageNo;
  PrintHeaderDatum(document, 35);
}

// The long descriptions cut into pieces that fit the box of detail datum 2; the pieces after
// the first become lines of their own, marked as grouped.
void SplitLongDescriptions(documents::DocumentLines& lines) {
  // Measures in the font of datum 2 on the live device, so device and scale must be ready; the
  // same text may split differently on another device.
  const PdpLayoutState& layout = PdpLayout();
  const RecParDoc2& placement = layout.DetailFields[2];
  SetDeviceFont(placement.Cart1, placement.Size1, placement.Styl1t, placement.Colr1);
  const int widest = DevLenX(placement.Lung1);
  const bool highlight = layout.DetailFields[44].isActive();
  const documents::LineChain chain = lines.chain();
  for (ARTC* node = chain.head; node != nullptr; node = node->Pasucc) {
    QString rest = node->REC.DSCR;
    if (DeviceTextWidth(rest) <= widest) continue;
    QStringList pieces;
    while (!rest.isEmpty() && (pieces.isEmpty() || DeviceTextWidth(rest) > widest)) {
      int cut = 0;
      while (cut < rest.size() && DeviceTextWidth(rest.left(cut + 1)) <= widest) ++cut;
      // Not even one character fits: the whole rest becomes one piece, since a cut of 0 would
      // never shorten it and the loop would not end.
      if (cut == 0) cut = rest.size();
      if (cut < rest.size()) {
        // Looks back for the last separator and cuts behind it. If ten characters of "Steel pipe,
        // long" fit, the cut moves from 10 to 6, giving "Steel " and "pipe, long". Without a
        // separator the word is cut where the width ends.
        for (int i = cut - 1; i > 0; --i)
          if (QStringLiteral(" !,-.:;?").contains(rest[i])) {
            cut = i + 1;
            break;
          }
      }
      pieces.append(rest.left(cut));
      rest = rest.mid(cut);
    }
    if (!rest.isEmpty()) pieces.append(rest);
    node->REC.DSCR = pieces.takeFirst();
    node->ArtcRaggrOk = true;
    ARTC* after = node;
    for (const QString& piece : pieces) {
      ARTC* line = documents::NewDocumentLine();
      line->REC.DSCR = piece.trimmed();
      line->REC.nRecDbase = node->REC.nRecDbase;
      line->REC.CODART.clear();
      line->PArtc3 = node->PArtc3;
      if (highlight) line->REC.ColAgg[6] = node->REC.ColAgg[6];
      line->ArtcRaggrOk = true;
      // Links the piece in behind after. Its Pasucc is taken before after->Pasucc is overwritten,
      // else the remaining lines would be lost, and the chain's tail moves when after was the last
      // line.
      line->Pasucc = after->Pasucc;
      line->Paprec = after;
      if (after->Pasucc)
        after->Pasucc->Paprec = line;
      else
        chain.tail = line;
      after->Pasucc = line;
      after = line;
    }
    // Skips the new pieces, so the loop goes on with the next line of the document.
    node = after;
  }
}

// Bill-of-materials datum n of a line: the component of production kind n, by its article's
// field 79 when the articles map it, else its field 3.
QString BillOfMaterialsText(int n, const ARTC& line) {
  const storage::PuntElem article = documents::GetLineArticle(&line);
  if (article == nullptr) return {};
  const storage::PuntElem component = documents::BomComponentOfKind(article->CodiceInt, n);
  if (component == nullptr) return {};
  const storage::PArchivio articles = storage::ArticlesArchive();
  const QString mapped = storage::GetElementPredefinedFieldValue(articles, component, storage::kArtShortDescription);
  // The mapping decides, not the content: a mapped but empty field gives an empty text and does
  // not fall back to field 3.
  return storage::IsPredefinedFieldMapped(articles, storage::kArtShortDescription)
             ? mapped
             : storage::GetElementRawField(articles, component, 3);
}

// The run's parameters and line texts, for the field texts to read while the run lasts.
class RunTexts {
 public:
  // Keeps only the address of the parameters, so they must outlive this object; the destructor
  // clears it and the line text function.
  explicit RunTexts(const documents::DocumentParameters& parameters) {
    LayoutPrint().Parameters = &parameters;
    LayoutPrint().LineDatumText = [](const documents::Document& printed, const QString& tag, int n, const ARTC& line,
                                     bool chargeable) {
      return tag.compare(QLatin1String("DT"), Qt::CaseInsensitive) == 0 ? DetailText(printed, n, line, chargeable)
                                                                        : BillOfMaterialsText(n, line);
    };
  }
  ~RunTexts() {
    LayoutPrint().Parameters = nullptr;
    LayoutPrint().LineDatumText = nullptr;
  }
  RunTexts(const RunTexts&) = delete;
  RunTexts& operator=(const RunTexts&) = delete;
};

// The device of one copy, or nothing when it cannot be made.
std::unique_ptr<PrintDevice> MakeDevice(PrintDeviceKind kind, int copy) {
  switch (kind) {
    case PrintDeviceKind::Preview: {
      const QSize size =
          PreviewBitmapSize(core::GetScreenWidthCapped(), PdpLayout().SheetWidth, PdpLayout().SheetHeight);
      PreviewBitmap() = QImage(size, QImage::Format_RGB32);
      return MakeImageDevice(PreviewBitmap());
    }
    case PrintDeviceKind::Pdf: return MakePdfDevice(PrintRun().PdfFileName);
    case PrintDeviceKind::Printer: return MakePrinterDevice(copy);
  }
  return nullptr;
}

// One failure while drawing: the job dropped, the PDF not saved.
bool RenderFailed(PrintDevice* device) {
  // The device is null when it could not be made. The result is false in every case, so callers
  // can return it directly as their own.
  if (device) device->abort();
  const bool pdf = !PrintRun().Preview && !PrintRun().Printer;
  if (pdf) PrintRun().PdfFailed = true;
  // A PDF that was not written whole is named, so the user knows which file is missing.
  if (pdf)
    core::ShowError(QStringLiteral("Durante la stampa: il file ") + PrintRun().PdfFileName +
                    QStringLiteral(" non è stato salvato"));
  else
    ShowPrintFailure(device);
  return false;
}

bool NextPage(const documents::Document& document, PrintDevice& device, double& currentY) {
  PrintRunState& run = PrintRun();
  const QColor brush = BrushColour();
  // On failure the page number has not moved yet, and the caller reports the error.
  if (!device.newPage(Landscape())) return false;
  ++run.PageNo;
  LayoutPrint().PageNumber = run.PageNo;
  ClearBrush(brush);
  ForgetFontCache();
  SetPen(0, 1);
  DrawPageFrame(document, currentY);
  return true;
}

// One copy, rendered from its own copy of the document: long descriptions are cut in it for
// the device's fonts.
bool Render(const documents::Document& prepared, PrintDeviceKind kind, int copy, bool& declined) {
  PrintRunState& run = PrintRun();
  PdpLayoutState& layout = PdpLayout();
  documents::Document document = prepared;
  const bool multiColumn = layout.MultiColumnDetail && layout.DetailColumns > 1 && layout.DetailColumnWidth > 1;
  // Multi-column detail moves the shared LeftSpace, so the first column's value is kept here and
  // put back before the closing data, the next copy and the preview geometry read it.
  const int firstColumnX = layout.LeftSpace;
  run.PreviewPages = 0;
  int counter = 0;
  bool hasArticleFields = false;
  for (int n = 1; n <= kWideSectionCount; ++n)
    hasArticleFields = hasArticleFields || layout.ArticleFields[n].isActive();
  StartDetailRender();
  LayoutPrint().EInvoiceDataLoaded = false;
  std::unique_ptr<PrintDevice> device = MakeDevice(kind, copy);
  if (!device) return RenderFailed(nullptr);
  run.Device = device.get();
  // Declared after device and therefore destroyed first: run.Device is null before the device it
  // pointed to goes away, on each way out.
  struct DeviceRelease {
    ~DeviceRelease() { PrintRun().Device = nullptr; }
  } release;
  if (!device->begin(Landscape())) return RenderFailed(device.get());
  run.PageNo = 1;
  LayoutPrint().PageNumber = 1;
  ForgetFontCache();
  if (!SetDeviceScale(*device)) {
    // Declining is no failure: true with declined set lets the caller answer Cancelled without an
    // error message.
    declined = true;
    device->abort();
    return true;
  }
  QFont base(QStringLiteral("Arial"));
  base.setPointSize(std::max(1, core::SystemData().PrintFontSize));
  device->painter().setFont(base);
  ClearBrush(Qt::white);
  if (run.Preview) DrawSheetOutline();
  SetPen(0, 1);
  double y = 0;
  DrawPageFrame(document, y);
  if (layout.DetailStartY < layout.DetailEndY) {
    ComputeGiftVatMark(document.head());
    // Splitting comes before the count, so the pieces are part of the page estimate below.
    if (layout.SplitLongDescriptions && layout.DetailFields[2].isActive()) SplitLongDescriptions(document.lines);
    const int lineCount = document.lines.count();
    for (ARTC* line = document.lines.first(); line != nullptr; line = line->Pasucc) {
      // A line that does not fit closes the page. After the new frame it is printed without a
      // second test, so a line too tall for any page cannot cause endless page breaks.
      if (!LineFits(*line, y)) {
        PrintHeaderDatum(document, 14);
        if (run.Preview) {
          // The preview shows one page and estimates the rest: 50 lines with 20 printed give 50 /
          // 20 + 1 = 3 pages.
          run.PreviewPages = lineCount / std::max(counter, 1) + 1;
          break;
        }
        if (!NextPage(document, *device, y)) return RenderFailed(device.get());
        layout.LeftSpace = firstColumnX;
      }
      run.ExtraLineHeight = 0;
      AdvanceDetailPosition(*line);
      PrintDetailLine(document, *line, y, hasArticleFields);
      ++counter;
      if (!multiColumn) {
        y += layout.DetailPitch + run.ExtraLineHeight;
        continue;
      }
      layout.LeftSpace = firstColumnX;
      // With three columns 60 wide and a left space of 5, the first line sets LeftSpace to 65 for
      // the second, the second to 125 for the third, and the third leaves it at 5 and moves y
      // down.
      const int column = counter % layout.DetailColumns;
      if (column == 0)
        y += layout.DetailPitch + run.ExtraLineHeight;
      else
        layout.LeftSpace = core::RoundToInt(firstColumnX + column * layout.DetailColumnWidth);
    }
    layout.LeftSpace = firstColumnX;
    EndDetailRender();
  }
  PrintDocumentEnd(document);
  if (layout.ExtraFinalPage && !run.Preview && layout.Images[4].Enabled &&
      !layout.Images[4].FileName.trimmed().isEmpty()) {
    if (!device->newPage(Landscape())) return RenderFailed(device.get());
    ++run.PageNo;
    DrawLayoutImage(0, 0, 4, true);
  }
  if (!device->end()) return RenderFailed(device.get());
  run.PdfFailed = false;
  return true;
}

}  // namespace

QImage& PreviewBitmap() { return PagePreview().PreviewPageBitmap; }

int PageHeightUnits(int sheetWidth, int sheetHeight) {
  // A height below 2 means the A4 proportion: width 210 gives 297.
  return sheetHeight >= 2 ? sheetHeight : core::RoundToInt(sheetWidth * 297.0 / 210.0);
}

QSize PreviewBitmapSize(int screenWidth, int sheetWidth, int sheetHeight) {
  // Screens count up to 1024 pixels: a wider one with an A4 sheet gives b = 942 and h = 1332, and
  // the 2 percent margin makes 961 x 1359. SetDeviceScale takes that margin off again.
  const int b = core::RoundToInt(std::min(screenWidth, 1024) * 0.92 * sheetWidth / 210.0);
  int h = sheetHeight < 2 ? core::RoundToInt(b * 297.0 / 210.0)
                          : core::RoundToInt(core::SafeDivide(double(b) * sheetHeight, sheetWidth));
  if (h == 0) h = b;
  return QSize(core::RoundToInt(b * 1.02), core::RoundToInt(h * 1.02));
}

// The sheet height may be 0, as it then stands for the A4 proportion. A detail start that is not
// less than the end also passes; Render then prints no detail lines.
bool IsValidPrintLayout() {
  const PdpLayoutState& layout = PdpLayout();
  return layout.SheetWidth > 0 && layout.DetailStartY > 0 && layout.DetailEndY > 0 && layout.DetailPitch > 0;
}

void FormatPreviewPageCaption(QString& caption) {
  const int pages = PrintRun().PreviewPages;
  caption = pages >= 2
                ? QStringLiteral("Anteprima di Stampa (Totale Pagine ") + QString::number(pages) + QLatin1Char(')')
                : QString();
}

PreviewGeometry DocumentPreviewGeometry() {
  const PrintRunState& run = PrintRun();
  return {run.ScaleX, run.ScaleY, double(PdpLayout().LeftSpace), double(PdpLayout().TopSpace), run.DeviceOffset};
}

// Loads through the shared PdpLayout() and copies the result out, so the shared layout changes
// too; on false the caller's layout is untouched.
bool ReadPrintLayout(const QString& layoutName, PrintDeviceKind device, PdpLayoutState& layout) {
  if (layoutName.trimmed().isEmpty() || !LoadValidLayout(layoutName, device)) return false;
  layout = PdpLayout();
  return true;
}

PrintOutcome PrintDocumentWithLayout(documents::Document printed, const DocumentPrintRequest& request) {
  PrintRunState& run = PrintRun();
  // Cleared here, set while barcodes are drawn and reported once after the last copy.
  run.BarcodeNumericError = run.BarcodeCodeError = false;
  if (request.layoutName.trimmed().isEmpty()) {
    if (request.showMessages) core::ShowError(QStringLiteral("File parametri documento non definito"));
    return PrintOutcome::Failed;
  }
  // Lives in this scope because parameters may refer to it and RunTexts keeps their address until
  // the copies are done.
  std::optional<documents::DocumentParameters> ownKind;
  if (request.parameters == nullptr)
    ownKind = documents::ReadDocumentParametersOf(printed.ref.kind, printed.ref.series);
  const documents::DocumentParameters& parameters = request.parameters != nullptr ? *request.parameters : *ownKind;
  documents::LoadExpenseLabelsOf(printed.ref.kind, parameters);
  run.CallerKind = request.callerKind;
  LayoutPrint().CallerKind = request.callerKind;
  run.Preview = request.device == PrintDeviceKind::Preview;
  run.Printer = request.device == PrintDeviceKind::Printer;
  if (request.layout != nullptr)
    PdpLayout() = *request.layout;
  else if (!LoadValidLayout(request.layoutName, request.device)) {
    if (request.showMessages)
      core::ShowError(QStringLiteral("Parametri foglio non definiti (") + request.layoutName + QLatin1Char(')'));
    return PrintOutcome::Failed;
  }
  const PdpLayoutState& layout = PdpLayout();
  // A font change of 1 lowers the minimum from 3 to 2, one of -2 raises it to 5; the preview keeps
  // 3.
  run.MinFontSize = run.Preview ? 3 : 3 - (run.Printer ? layout.PrinterFontChange : layout.PdfFontChange);
  PrintOutcome outcome = PrintOutcome::Printed;
  {
    // The block ends before the barcode errors are shown, so by then the busy cursor is off and
    // the shared pointers are cleared.
    const RunTexts texts(parameters);
    BusyCursor busy;
    // Merging, the gift summary and the hidden lines' removal act on the run's own document, the
    // same for every copy.
    PrintAsCallerKind(printed, request.callerKind);
    if (request.mergeEqualLines) documents::MergeEqualLinesAsSet(printed.lines.chain(), parameters, printed.head().DAA);
    if (parameters.DocPrintHighlightGoodsDiscount) AppendGiftSummaryLines(printed);
    documents::RemoveHiddenLinesIn(printed.lines.chain(), printed.ref.kind, false, false, PdpLayout().LineFilter);
    // Only the printer repeats; a PrintCopies of 0 still prints one, and a failed copy stops the
    // remaining ones.
    const int copies = run.Printer ? std::max(1, run.PrintCopies) : 1;
    if (request.device == PrintDeviceKind::Pdf) run.PdfFailed = false;
    for (int copy = 1; copy <= copies; ++copy) {
      bool declined = false;
      if (!Render(printed, request.device, copy, declined)) {
        outcome = PrintOutcome::Failed;
        break;
      }
      if (declined) outcome = PrintOutcome::Cancelled;
    }
  }
  if (run.BarcodeNumericError)
    core::ShowError(QStringLiteral("Nella stampa del codice a barre (num)"));
  else if (run.BarcodeCodeError)
    core::ShowError(QStringLiteral("Nella stampa del codice a barre (Code)"));
  return outcome;
}

}  // namespace printing
