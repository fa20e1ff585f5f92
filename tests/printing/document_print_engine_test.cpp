// The document print engine: the page cycle to the preview, the printer and PDF.
#include "printing/document_print_engine.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "core/messages.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_data.h"
#include "printing/default_layouts.h"
#include "printing/detail_lines.h"
#include "printing/forms/printer_device.h"
#include "printing/page_preview.h"
#include "printing/print_run.h"
#include "support/data_folder_test.h"
#include "support/pdf_text.h"
#include "support/print_fixture.h"
#include "support/refusing_printer.h"
#include "support/required_tools.h"

using namespace printing;
using namespace print_fixture;

namespace {

class DocumentPrintEngineTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    MakeInvoice(29);
    WriteLayout(QStringLiteral("Fattura.Pdp"), TenLineLayout());
  }
  QString pdf(const QString& name) const { return pathOf(name); }
  PrintOutcome printPdf(const QString& layout, const QString& file) {
    // The target goes into the shared run, since the options have no place for it; it stays there
    // for later prints until it is set again.
    PrintRun().PdfFileName = file;
    return PrintDocumentWithLayout(
        documents::CurrentDocumentValue(),
        {.layoutName = layout, .device = PrintDeviceKind::Pdf, .parameters = &documents::DocParams()});
  }
  // The dark pixels of the preview in a strip 3 units above and below y, from x 60 to 150.
  static int InkAround(double y) {
    // A pixel is dark below half grey. Text in the strip gives some hundreds at most, so callers
    // compare with 0 or with a low limit and not with an exact count.
    int dark = 0;
    for (int py = DevY(y - 3); py <= DevY(y + 3); ++py)
      for (int px = DevX(60); px <= DevX(150); ++px) dark += qGray(PreviewBitmap().pixel(px, py)) < 128 ? 1 : 0;
    return dark;
  }
  static QString Joined(const QStringList& pages) { return pages.join(QLatin1Char('\f')); }
  // Invoice 7 of three lines, saved and read back as a value; none when either failed (said).
  static std::optional<documents::Document> SavedInvoiceOfThreeLines() {
    // Saves first and reads after, so the result comes from the archive and not from the session's
    // memory.
    if (!SaveInvoice(3)) return std::nullopt;
    // The key is kind 1, year 2026, the current series and number 7, the number under which the
    // fixture saves its invoice.
    documents::DocumentReadResult saved = documents::ReadDocument({1, 2026, documents::GetCurrentSeriesIndex(), 7});
    if (!saved) {
      ADD_FAILURE() << saved.failure.toStdString();
      return std::nullopt;
    }
    // The document is moved out of the result, so its lines belong to the caller, who may change
    // them without touching the session.
    return std::move(*saved.document);
  }
};

// The printer's jobs written as PDF files "job<n>.pdf"; the job numbered failAt cannot start.
void InstallPdfPrinter(const QString& folder, int failAt = 0) {
  // The factory is asked for a device for every copy, with the copy's number counted from 1; that
  // is why a failAt of 0 lets all of them start.
  InstallPrinterDeviceFactory([folder, failAt](int copy) -> std::unique_ptr<PrintDevice> {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // A path in a folder that does not exist makes the PDF writer fail when it starts, which plays
    // the part of a printer that cannot begin a job.
    printer->setOutputFileName(copy == failAt ? QStringLiteral("/nonexistent/folder/job.pdf")
                                              : folder + QStringLiteral("job%1.pdf").arg(copy));
    return MakeQPrinterDevice(std::move(printer));
  });
}

TEST_F(DocumentPrintEngineTest, PreviewShowsTheFirstPageAndCountsThreePages) {
  ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Printed);
  EXPECT_FALSE(PreviewBitmap().isNull());
  // The bitmap's size follows from the screen's width and the sheet's 210 x 297, so it is compared
  // with the same calculation and not with fixed pixels.
  EXPECT_EQ(PreviewBitmap().size(), PreviewBitmapSize(core::GetScreenWidthCapped(), 210, 297));
  // 29 lines at ten a page take 10, 10 and 9, so the count is 3 although the bitmap shows the
  // first page.
  EXPECT_EQ(PrintRun().PreviewPages, 3);
  QString caption;
  FormatPreviewPageCaption(caption);
  EXPECT_EQ(caption, QStringLiteral("Anteprima di Stampa (Totale Pagine 3)"));
  // The position is read from the default layout, so the strip follows the text if that layout is
  // ever rearranged.
  const double segueY = DefaultLayout().HeaderFields[14].y1;  // where the default layout prints it
  const int segue = InkAround(segueY);
  EXPECT_GT(segue, 50) << "\"* * * SEGUE * * *\" at the break";
  // Five lines fit one page. The same strip must now be empty, which also proves that the ink
  // found before came from the page break.
  MakeInvoice(5);
  ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Printed);
  FormatPreviewPageCaption(caption);
  EXPECT_EQ(caption, QString()) << "one page: no count";
  EXPECT_EQ(InkAround(segueY), 0) << "no break, no \"SEGUE\"";
}

TEST_F(DocumentPrintEngineTest, APreviewWhoseFirstLineDoesNotFitCountsAPageALine) {
  PdpLayoutState layout = TenLineLayout();
  // A line needs nine tenths of the pitch of 5, so 115 + 4.5 = 119.5 lies beyond the band's end at
  // 116 and no line can fit on any page.
  layout.DetailEndY = 116;  // the first line, at 115, needs 119.5
  WriteLayout(QStringLiteral("Stretto.Pdp"), layout);
  MakeInvoice(4);
  ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Stretto.Pdp"),
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Printed);
  // Four lines come to five pages, and the count has to end there: a line that fits nowhere must
  // not keep the cycle turning.
  EXPECT_EQ(PrintRun().PreviewPages, 5);
}

TEST_F(DocumentPrintEngineTest, PdfOfAnInvoicePrintsHeaderPartyLinesTotalsAndBreaks) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  ASSERT_EQ(printPdf(QStringLiteral("Fattura.Pdp"), pdf("fattura.pdf")), PrintOutcome::Printed);
  ASSERT_EQ(PdfPageCount(pdf("fattura.pdf")), 3);
  // qpdf is an extra check of the file's structure; where it is not installed, the rest of the
  // test still runs.
  if (ToolAvailable(QStringLiteral("qpdf"))) {
    EXPECT_TRUE(PdfChecks(pdf("fattura.pdf")));
  }
  const QStringList pages = testing_support::PdfPageTexts(pdf("fattura.pdf"));
  ASSERT_EQ(pages.size(), 3);
  for (int page = 0; page < 3; ++page) {
    EXPECT_TRUE(pages[page].contains(QStringLiteral("Rossi Forniture S.r.l."))) << page;
    EXPECT_TRUE(pages[page].contains(QStringLiteral("Descrizione"))) << page;
    // The continuation text belongs to pages that another one follows: the first two have it and
    // the last does not.
    EXPECT_EQ(pages[page].contains(QStringLiteral("* * * SEGUE * * *")), page < 2) << page;
  }
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Articolo di prova 10")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Articolo di prova 11")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Articolo di prova 11")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("Articolo di prova 29")));
  // Every line is worth 20,00, and with 22 % VAT 24,40; 29 of them make 707,60.
  EXPECT_TRUE(pages[2].contains(QStringLiteral("707,60"))) << "the total on the last page";
  EXPECT_FALSE(pages[0].contains(QStringLiteral("707,60")));
  EXPECT_EQ(PdfPageSize(pdf("fattura.pdf")).left(3), QStringLiteral("595"));
}

TEST_F(DocumentPrintEngineTest, ThePrinterPrintsEveryCopyAndStopsAtTheFirstFailure) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  // Copies become files job1.pdf to job3.pdf, so each copy can be opened and counted as a complete
  // document.
  InstallPdfPrinter(dataFolder());
  PrintRun().PrintCopies = 3;
  ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                        .device = PrintDeviceKind::Printer,
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Printed);
  for (int job = 1; job <= 3; ++job) {
    EXPECT_EQ(PdfPageCount(pdf(QStringLiteral("job%1.pdf").arg(job))), 3) << job;
    const QStringList pages = testing_support::PdfPageTexts(pdf(QStringLiteral("job%1.pdf").arg(job)));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("* * * SEGUE * * *")));
  }
  // The first run's files are removed, or the old job3.pdf would make the later check for a third
  // copy meaningless.
  for (int job = 1; job <= 3; ++job) QFile::remove(pdf(QStringLiteral("job%1.pdf").arg(job)));
  // The number of copies is still 3 from above. The second cannot start, so the first is left as
  // printed and the third is not tried.
  InstallPdfPrinter(dataFolder(), 2);
  EXPECT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                        .device = PrintDeviceKind::Printer,
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Failed);
  EXPECT_TRUE(QFileInfo::exists(pdf("job1.pdf")));
  EXPECT_FALSE(QFileInfo::exists(pdf("job3.pdf"))) << "the third copy is not printed";
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Durante la stampa")));
  // The factory is shared by the whole program, so it is withdrawn before the next test asks for a
  // printer.
  InstallPrinterDeviceFactory(nullptr);
}

// A printer whose queue takes no jobs (as the print system says of it) or refuses the job sent:
// the device tells why, and the print's box names the printer; nothing is said printed.
TEST_F(DocumentPrintEngineTest, APrinterThatRefusesTheJobIsNamedInTheBox) {
  QImage page(800, 1100, QImage::Format_RGB32);
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "the queue takes no jobs" : "the job refused");
    // The lambda holds the page by reference and the factory outlives this block, so it has to be
    // withdrawn before the page goes out of scope at the end of the test.
    InstallPrinterDeviceFactory([atStart, &page](int) -> std::unique_ptr<PrintDevice> {
      return std::make_unique<testing_support::RefusingPrinter>(atStart, page);
    });
    // Clearing the recorded boxes lets the comparison below cover this round's alone.
    port.clear();
    EXPECT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                          .device = PrintDeviceKind::Printer,
                                                                          .parameters = &documents::DocParams()}),
              PrintOutcome::Failed);
    // The whole list is compared, so a second box, or one saying that the print went well, would
    // fail as much as a wrong text.
    EXPECT_EQ(port.messageTexts(), QStringList{testing_support::RefusedPrintBox(atStart)});
  }
  InstallPrinterDeviceFactory(nullptr);
}

TEST_F(DocumentPrintEngineTest, TheSheetSizeQuestionAnsweredNoPrintsNothing) {
  InstallPdfPrinter(dataFolder());
  PrintRun().DetectSheetSize = true;
  // Answers are queued before the call that asks: 2 is the "no" that cancels the print, and the 1
  // queued further down is the "yes".
  port.answerNext(2);
  EXPECT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                        .device = PrintDeviceKind::Printer,
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Cancelled);
  // The box count is checked before its text is read, and one box means that a refused question is
  // followed by no further message.
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.startsWith(QStringLiteral("L x H pagina di stampa ")));
  EXPECT_TRUE(port.boxes()[0].text.endsWith(QStringLiteral(" Effettuo la stampa")));
  port.answerNext(1);
  EXPECT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                        .device = PrintDeviceKind::Printer,
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Printed);
  // The question is asked again for the second print, and after the "yes" the full document of
  // three pages comes out.
  EXPECT_EQ(PdfPageCount(pdf("job1.pdf")), 3);
  InstallPrinterDeviceFactory(nullptr);
}

TEST_F(DocumentPrintEngineTest, ALongDescriptionPrintsInPiecesThatFitItsBox) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  MakeInvoice(1);
  // The text is far wider than the description's box, so it has to be broken into several printed
  // rows.
  const QString description = QStringLiteral(
      "Trapano avvitatore a batteria con due batterie al litio, valigetta rigida, caricatore rapido e punte assortite");
  documents::Doc().CurrentDocLines->REC.DSCR = description;
  ASSERT_EQ(printPdf(QStringLiteral("Fattura.Pdp"), pdf("l.pdf")), PrintOutcome::Printed);
  const QStringList rows = testing_support::PdfPageTexts(pdf("l.pdf")).value(0).split(QLatin1Char('\n'));
  QStringList pieces;
  // The rows are picked by words spread over the description, whose exact breaking points depend
  // on the font; the test therefore fixes no break position.
  for (const QString& row : rows)
    if (row.contains(QStringLiteral("Trapano")) || row.contains(QStringLiteral("batterie")) ||
        row.contains(QStringLiteral("caricatore")) || row.contains(QStringLiteral("assortite")))
      pieces.append(row.trimmed());
  EXPECT_GE(pieces.size(), 2) << rows.join('\n').toStdString();
  // Code and amount stand on the first piece, so the pieces that follow add description without
  // repeating the line's values.
  EXPECT_TRUE(pieces.first().startsWith(QStringLiteral("ART01")));
  EXPECT_TRUE(pieces.first().endsWith(QStringLiteral("20,00")));
  EXPECT_TRUE(pieces.last().endsWith(QStringLiteral("assortite"))) << pieces.join(QLatin1Char('|')).toStdString();
  // Splitting happens for the print alone: the session still has one line with its full text,
  // which a split made in the document's own list would break.
  EXPECT_EQ(documents::CountDocumentLines(), 1);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.DSCR, description) << "the document keeps its description";
}

TEST_F(DocumentPrintEngineTest, PdfUsesItsOwnVariantUnlessItHasNoSheetWidth) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  PdpLayoutState variant = TenLineLayout();
  variant.ConstantTexts[100] = QStringLiteral("Copia per la posta elettronica");
  variant.ConstantFields[100] = variant.HeaderFields[8];
  // The text borrows a header placement and moves to a height of 30, so it has a valid box and
  // font of its own place on the page.
  variant.ConstantFields[100].y1 = 30;
  WriteLayout(QStringLiteral("FatturaPDF.Pdp"), variant);
  PdpLayoutState broken = variant;
  // A sheet width of 0 marks a layout as unusable. This one lies under the other variant name,
  // "Fattura_PDF", and carries its own text so that its use would be seen.
  broken.SheetWidth = 0;
  broken.ConstantTexts[100] = QStringLiteral("Variante senza foglio");
  WriteLayout(QStringLiteral("Fattura_PDF.Pdp"), broken);
  ASSERT_EQ(printPdf(QStringLiteral("Fattura.Pdp"), pdf("a.pdf")), PrintOutcome::Printed);
  const QString text = Joined(testing_support::PdfPageTexts(pdf("a.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("Copia per la posta elettronica")));
  EXPECT_FALSE(text.contains(QStringLiteral("Variante senza foglio")));
  // With the good variant gone, the one without a sheet width is all that is left beside the
  // layout, and the print falls back to "Fattura.Pdp".
  QFile::remove(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("FatturaPDF.Pdp")));
  ASSERT_EQ(printPdf(QStringLiteral("Fattura.Pdp"), pdf("b.pdf")), PrintOutcome::Printed);
  EXPECT_FALSE(Joined(testing_support::PdfPageTexts(pdf("b.pdf"))).contains(QStringLiteral("Copia per")))
      << "the layout itself";
}

TEST_F(DocumentPrintEngineTest, BlankOrInvalidLayoutsAreReportedAndPrintNothing) {
  // No layout name at all fails before a file is looked for, and has its own message, the first of
  // the three below.
  EXPECT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(),
                                    {.layoutName = QString(), .parameters = &documents::DocParams()}),
            PrintOutcome::Failed);
  PdpLayoutState invalid = TenLineLayout();
  // A pitch of 0 would leave every line at the same height, so the layout counts as undefined and
  // no PDF is begun.
  invalid.DetailPitch = 0;
  WriteLayout(QStringLiteral("Rotto.Pdp"), invalid);
  EXPECT_EQ(printPdf(QStringLiteral("Rotto.Pdp"), pdf("r.pdf")), PrintOutcome::Failed);
  EXPECT_EQ(printPdf(QStringLiteral("Manca.Pdp"), pdf("m.pdf")), PrintOutcome::Failed);
  EXPECT_FALSE(QFileInfo::exists(pdf("r.pdf")));
  const QStringList messages = port.messageTexts();
  // One message for each failed print, in the order of the calls; a layout that does not exist is
  // reported in the same words as an invalid one.
  ASSERT_EQ(messages.size(), 3);
  EXPECT_TRUE(messages[0].endsWith(QStringLiteral("File parametri documento non definito")));
  EXPECT_TRUE(messages[1].endsWith(QStringLiteral("Parametri foglio non definiti (Rotto.Pdp)")));
  EXPECT_TRUE(messages[2].endsWith(QStringLiteral("Parametri foglio non definiti (Manca.Pdp)")));
}

TEST_F(DocumentPrintEngineTest, ASheetHeightOfZeroPrintsWithTheA4Proportion) {
  // Heights of 0 and 1 count as not given and are worked out from the width: 210 x 297 / 210 =
  // 297, and for a width of 100 it is 141.4, cut to 141. A real height such as 150 is kept.
  EXPECT_EQ(PageHeightUnits(210, 0), 297);
  EXPECT_EQ(PageHeightUnits(210, 1), 297);
  EXPECT_EQ(PageHeightUnits(100, 0), 141);
  EXPECT_EQ(PageHeightUnits(210, 150), 150);
  PdpLayoutState layout = TenLineLayout();
  layout.SheetHeight = 0;
  WriteLayout(QStringLiteral("Zero.Pdp"), layout);
  ASSERT_EQ(printPdf(QStringLiteral("Zero.Pdp"), pdf("z.pdf")), PrintOutcome::Printed);
  EXPECT_EQ(PrintRun().PageHeightUnits, 297);
  // Equal scales in both directions mean that the worked-out height keeps the page's proportions
  // and stretches nothing.
  EXPECT_DOUBLE_EQ(PrintRun().ScaleY, PrintRun().ScaleX);
  EXPECT_EQ(PdfPageSize(pdf("z.pdf")).left(3), QStringLiteral("595")) << "a portrait page";
}

TEST_F(DocumentPrintEngineTest, WithoutADetailBandTheFrameAndTheEndStillPrint) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  PdpLayoutState layout = TenLineLayout();
  // The band starts below its end, so it has no room for lines; the layout is still valid, unlike
  // one with a pitch of 0.
  layout.DetailStartY = 200;
  layout.DetailEndY = 150;
  WriteLayout(QStringLiteral("Senza.Pdp"), layout);
  ASSERT_EQ(printPdf(QStringLiteral("Senza.Pdp"), pdf("s.pdf")), PrintOutcome::Printed);
  const QStringList pages = testing_support::PdfPageTexts(pdf("s.pdf"));
  // One page and no more: the 29 lines are left out and cause no breaks, while header and totals,
  // still over all the lines, print as usual.
  ASSERT_EQ(pages.size(), 1);
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Articolo di prova")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Rossi Forniture S.r.l.")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("707,60")));
}

TEST_F(DocumentPrintEngineTest, ATwoUpLayoutPrintsEveryPlacementAgainHalfAPageLower) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  PdpLayoutState layout = TenLineLayout();
  layout.TwoUpVertical = true;
  WriteLayout(QStringLiteral("Doppio.Pdp"), layout);
  MakeInvoice(3);
  ASSERT_EQ(printPdf(QStringLiteral("Doppio.Pdp"), pdf("2.pdf")), PrintOutcome::Printed);
  const QString text = Joined(testing_support::PdfPageTexts(pdf("2.pdf")));
  // A header text and a line's text both appear twice, so header and details alike are repeated in
  // the lower half.
  EXPECT_EQ(text.count(QStringLiteral("Rossi Forniture S.r.l.")), 2);
  EXPECT_EQ(text.count(QStringLiteral("Articolo di prova 3")), 2);
}

TEST_F(DocumentPrintEngineTest, AMultiColumnDetailFillsEachRowBeforeMovingDown) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  PdpLayoutState layout = TenLineLayout();
  // The numeric columns are switched off and the description is narrowed to 60, so that a line
  // fits a column of 95 and two columns fit the sheet of 210.
  for (int n : {3, 4, 5, 6, 9}) layout.DetailFields[n].DisParamOk = true;
  layout.DetailFields[2].Lung1 = 60;
  layout.MultiColumnDetail = true;
  layout.DetailColumns = 2;
  layout.DetailColumnWidth = 95;
  WriteLayout(QStringLiteral("Colonne.Pdp"), layout);
  MakeInvoice(4);
  ASSERT_EQ(printPdf(QStringLiteral("Colonne.Pdp"), pdf("c.pdf")), PrintOutcome::Printed);
  const QStringList rows = testing_support::PdfPageTexts(pdf("c.pdf")).value(0).split(QLatin1Char('\n'));
  // Finds the row of the extracted page where a text first appears, counted from the top, so a
  // greater result means further down the page.
  const auto rowOf = [&](const QString& text) {
    for (int i = 0; i < rows.size(); ++i)
      if (rows[i].contains(text)) return i;
    return -1;
  };
  // This has to come first: two texts that are both absent would give -1 each and pass the
  // comparison below as equal.
  EXPECT_NE(rowOf(QStringLiteral("Articolo di prova 1")), -1);
  EXPECT_EQ(rowOf(QStringLiteral("Articolo di prova 1")), rowOf(QStringLiteral("Articolo di prova 2")));
  EXPECT_EQ(rowOf(QStringLiteral("Articolo di prova 3")), rowOf(QStringLiteral("Articolo di prova 4")));
  EXPECT_GT(rowOf(QStringLiteral("Articolo di prova 3")), rowOf(QStringLiteral("Articolo di prova 1")));
  // The columns are made by moving the shared left space sideways; were it not restored, the next
  // print would start shifted by a column.
  EXPECT_EQ(PdpLayout().LeftSpace, 0) << "the first column's X given back";
}

TEST_F(DocumentPrintEngineTest, PrintingTwiceLeavesTheDocumentsLinesAsTheyWere) {
  // With this option and one line at 100 %, the print adds a gift summary of its own, which is the
  // change that must not stay in the document.
  documents::DocParams().DocPrintHighlightGoodsDiscount = true;
  documents::Doc().CurrentDocLines->REC.SC1 = 100;
  const documents::ARTC* first = documents::Doc().CurrentDocLines;
  for (int run = 0; run < 2; ++run)
    ASSERT_EQ(printPdf(QStringLiteral("Fattura.Pdp"), pdf("g.pdf")), PrintOutcome::Printed);
  EXPECT_EQ(documents::CountDocumentLines(), 29);
  // The same node is still at the head and ART29 is still the tail, so the print neither replaced
  // the session's list nor left something at its end.
  EXPECT_EQ(documents::Doc().CurrentDocLines, first);
  EXPECT_EQ(documents::Doc().CurrentDocLinesTail->REC.CODART, QStringLiteral("ART29"));
  if (testing_support::PdfToTextAvailable()) {
    const QString text = Joined(testing_support::PdfPageTexts(pdf("g.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sconto merce per un valore di Euro 20,00")));
    // The file is from the second run: a summary line left behind by the first would make the
    // count 2.
    EXPECT_EQ(text.count(QStringLiteral("Sconto merce")), 1);
  }
}

// A print that groups equal articles keeps a free gift ("OMAGGIO", VAT on free goods) apart only
// in a document of before 2019, by the printed document's own year, whatever year the document in
// the editor has.
TEST_F(DocumentPrintEngineTest, GroupingPrintedLinesJudgesFreeGiftsByThePrintedDocumentsYear) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  core::SystemData().VatOnFreeGoods = true;  // the free-gift rule is what the grouping reads here
  // With the rule on, 2018 keeps the gift apart as a second row and 2026 joins it to the ordinary
  // line. The shown year is the opposite in both cases, so reading it would swap the results.
  const struct { int printedYear, shownYear, rows; } cases[] = {{2026, 2018, 1}, {2018, 2026, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printedYear);
    MakeInvoice(2);
    documents::ARTC* gift = documents::Doc().CurrentDocLines->Pasucc;
    // Both lines now have code ART01, and the word in the description is what can keep them apart.
    gift->REC.CODART = QStringLiteral("ART01");
    gift->REC.DSCR = QStringLiteral("Articolo di prova OMAGGIO");
    documents::Document printed = documents::CurrentDocumentValue();
    // The year is set on the copy taken just before, and then a different one on the session's
    // header; the copy does not follow the second change.
    printed.head().DAA = quint16(c.printedYear);
    documents::DocHeader().DAA = quint16(c.shownYear);  // the document the editor holds
    PrintRun().PdfFileName = pdf("r.pdf");
    ASSERT_EQ(PrintDocumentWithLayout(printed, {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                .device = PrintDeviceKind::Pdf,
                                                .mergeEqualLines = true}),
              PrintOutcome::Printed);
    const QString text = Joined(testing_support::PdfPageTexts(pdf("r.pdf")));
    EXPECT_EQ(text.count(QStringLiteral("ART01")), c.rows) << text.toStdString();
  }
}

TEST_F(DocumentPrintEngineTest, DittoDescriptionsPrintOnceAPage) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  documents::DocParams().DocPrintOmitRepeatedDescriptions = true;
  MakeInvoice(12);
  for (documents::ARTC* line = documents::Doc().CurrentDocLines; line; line = line->Pasucc) {
    // Twelve equal lines: ten on the first page and two on the second, so the repetition runs
    // across a page break.
    line->REC.CODART = QStringLiteral("VITE");
    line->REC.DSCR = QStringLiteral("Vite a testa piana");
  }
  ASSERT_EQ(printPdf(QStringLiteral("Fattura.Pdp"), pdf("d.pdf")), PrintOutcome::Printed);
  const QStringList pages = testing_support::PdfPageTexts(pdf("d.pdf"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].count(QStringLiteral("Vite a testa piana")), 1);
  // Nine of the ten lines repeat the description, and each shows three quotation marks in its
  // place: 9 x 3 = 27.
  EXPECT_EQ(pages[0].count(QLatin1Char('"')), 27) << pages[0].toStdString();
  EXPECT_EQ(pages[1].count(QStringLiteral("Vite a testa piana")), 1) << "again after the break";
}

TEST_F(DocumentPrintEngineTest, AnEMarkedLinePrintsThroughTheHighlightPlacement) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  PdpLayoutState layout = TenLineLayout();
  layout.DetailFields[2].Prefisso = QStringLiteral("D2:");
  // Placement 44 is a copy of the description's placement with another prefix, so the prefix alone
  // tells which of the two printed a line.
  layout.DetailFields[44] = layout.DetailFields[2];
  layout.DetailFields[44].Prefisso = QStringLiteral("E44:");
  WriteLayout(QStringLiteral("Evidenza.Pdp"), layout);
  MakeInvoice(2);
  // The mark is kept in the line's additional column 6. The second line has none and must go
  // through placement 2 as usual.
  documents::Doc().CurrentDocLines->REC.ColAgg[6] = QStringLiteral("E");
  ASSERT_EQ(printPdf(QStringLiteral("Evidenza.Pdp"), pdf("e.pdf")), PrintOutcome::Printed);
  const QString text = Joined(testing_support::PdfPageTexts(pdf("e.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("E44: Articolo di prova 1")));
  EXPECT_FALSE(text.contains(QStringLiteral("D2: Articolo di prova 1 ")));
  EXPECT_TRUE(text.contains(QStringLiteral("D2: Articolo di prova 2")));
}

TEST_F(DocumentPrintEngineTest, ALineFitsWhileTheBandHoldsNineTenthsOfAPitch) {
  PdpLayout().DetailPitch = 10;
  PdpLayout().DetailEndY = 200;
  documents::ARTC line;
  // Nine tenths of 10 is 9: from 191 the line ends at 200, exactly the band's end, and fits; from
  // 192 it would end at 201.
  double y = 191;
  EXPECT_TRUE(LineFits(line, y));
  y = 192;
  EXPECT_FALSE(LineFits(line, y));
}

TEST_F(DocumentPrintEngineTest, AFullyDiscountedLinePrintsNoDiscountedAmount) {
  documents::ARTC line;
  line.REC.QTA1 = 3;
  line.REC.PRZ = 10;
  line.REC.SC1 = 100;
  EXPECT_FALSE(IsChargeableLine(documents::CurrentDocumentValue(), line));
  // Data 7 and 9 are both blank for a line that charges nothing, where printing 0,00 would look
  // like a price.
  EXPECT_EQ(DetailText(documents::CurrentDocumentValue(), 9, line, false), QString());
  EXPECT_EQ(DetailText(documents::CurrentDocumentValue(), 7, line, false), QString());
  // A text set in the layout takes the place of the blank amount, so a gift can be named as such
  // on the page.
  PdpLayout().FullDiscountText = QStringLiteral("Omaggio");
  EXPECT_EQ(DetailText(documents::CurrentDocumentValue(), 9, line, false), QStringLiteral("Omaggio"));
  // Without the discount the same line counts as charged again, which shows that the discount and
  // not the quantity or price decided.
  line.REC.SC1 = 0;
  EXPECT_TRUE(IsChargeableLine(documents::CurrentDocumentValue(), line));
  EXPECT_FALSE(DetailText(documents::CurrentDocumentValue(), 9, line, true).isEmpty());
}

// A line marked "OMAGGIO" is a free gift by the year of the document printed, not by the year of
// the document the session holds.
TEST_F(DocumentPrintEngineTest, AGiftLineGoesByTheYearOfTheDocumentPrinted) {
  core::SystemData().VatOnFreeGoods = true;
  documents::ARTC line;
  line.REC.DSCR = QStringLiteral("Vite OMAGGIO");
  line.REC.QTA1 = 1;
  line.REC.PRZ = 10;
  // The two years are exchanged between the cases, so a decision taken from the session's year
  // would give the opposite answer both times.
  const struct {
    int sessionYear, printedYear;
    bool chargeable;
  } cases[] = {{2026, 2018, false}, {2018, 2026, true}};
  for (const auto& c : cases) {
    documents::DocHeader().DAA = quint16(c.sessionYear);
    documents::Document printed = documents::CurrentDocumentValue();
    printed.head().DAA = quint16(c.printedYear);
    EXPECT_EQ(IsChargeableLine(printed, line), c.chargeable) << c.printedYear;
  }
}

}  // namespace

namespace {

// A run of documents reads its layout once: each document prints with the layout read at the
// run's start, the same pages as a document that reads the file itself, even with the file gone.
TEST_F(DocumentPrintEngineTest, ADocumentPrintsWithTheLayoutReadOnceForItsRun) {
  PdpLayoutState layout;
  ASSERT_TRUE(ReadPrintLayout(QStringLiteral("Fattura.Pdp"), PrintDeviceKind::Pdf, layout));
  EXPECT_FALSE(ReadPrintLayout(QStringLiteral("Manca.Pdp"), PrintDeviceKind::Pdf, layout));
  // Read once more because the failed read above was given the same variable, and its content
  // cannot be relied on after that.
  ASSERT_TRUE(ReadPrintLayout(QStringLiteral("Fattura.Pdp"), PrintDeviceKind::Pdf, layout));
  ASSERT_EQ(printPdf(QStringLiteral("Fattura.Pdp"), pdf("letto.pdf")), PrintOutcome::Printed);
  // From here on the layout exists in memory alone, so a print that still opened the file would
  // fail.
  ASSERT_TRUE(QFile::remove(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Fattura.Pdp"))));
  // Two prints from one layout show that printing leaves the given layout usable for the next
  // document of the run.
  for (const char* name : {"primo.pdf", "secondo.pdf"}) {
    PrintRun().PdfFileName = pdf(QString::fromLatin1(name));
    ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                          .device = PrintDeviceKind::Pdf,
                                                                          .layout = &layout,
                                                                          .parameters = &documents::DocParams()}),
              PrintOutcome::Printed);
    EXPECT_EQ(PdfPageCount(pdf(QString::fromLatin1(name))), 3);
  }
  // The counter-check: the same call without the given layout has to look for the file and fails.
  // Messages are off, since the failure is expected.
  PrintRun().PdfFileName = pdf(QStringLiteral("senza.pdf"));
  EXPECT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                        .device = PrintDeviceKind::Pdf,
                                                                        .showMessages = false,
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Failed);
}

// A saved document read as a value prints its own party, lines and totals while the editing
// session holds another document, which the print neither reads nor touches.
TEST_F(DocumentPrintEngineTest, ASavedDocumentPrintsByValueAndTheSessionStaysAsItWas) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  ASSERT_TRUE(SaveInvoice(3));
  const documents::DocumentReadResult saved = documents::ReadDocument({1, 2026, documents::GetCurrentSeriesIndex(), 7});
  ASSERT_TRUE(saved) << saved.failure.toStdString();
  // The session gets another invoice after the saved one has been read, with a party and a line
  // text that occur nowhere in the saved one.
  MakeInvoice(2);
  documents::DocHeader().DestFattNom1 = QStringLiteral("Bianchi Mario");
  documents::Doc().CurrentDocLines->REC.DSCR = QStringLiteral("Riga in modifica");
  // Content and address are both kept: the value shows later whether something was altered, the
  // pointer whether the list was exchanged for an equal one.
  const documents::Document session = documents::CurrentDocumentValue();
  const documents::ARTC* firstLine = documents::Doc().CurrentDocLines;

  PrintRun().PdfFileName = pdf("salvato.pdf");
  // No parameters are given, so the print takes them for the printed document's own kind and not
  // from the session.
  ASSERT_EQ(PrintDocumentWithLayout(*saved.document,
                                    {.layoutName = QStringLiteral("Fattura.Pdp"), .device = PrintDeviceKind::Pdf}),
            PrintOutcome::Printed);
  const QString printed = Joined(testing_support::PdfPageTexts(pdf("salvato.pdf")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Rossi Forniture S.r.l.")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Articolo di prova 3")));
  // Three lines at 24,40 with VAT make 73,20; the session's two lines would make 48,80.
  EXPECT_TRUE(printed.contains(QStringLiteral("73,20"))) << "the saved document's total";
  EXPECT_FALSE(printed.contains(QStringLiteral("Bianchi Mario")));
  EXPECT_FALSE(printed.contains(QStringLiteral("Riga in modifica")));

  const documents::Document after = documents::CurrentDocumentValue();
  EXPECT_EQ(after.ref, session.ref);
  EXPECT_EQ(after.header, session.header);
  // The lines are compared by their records, because two copies of the same list have different
  // node addresses.
  EXPECT_EQ(documents::LineRecordsOf(after.lines), documents::LineRecordsOf(session.lines));
  EXPECT_EQ(documents::Doc().CurrentDocLines, firstLine) << "the session's own lines, not a copy";
}

}  // namespace

namespace {

// A document of another kind than the session's prints by the parameters given with it: each
// option on in them shows, while parameters with the same option off do not show it; given none,
// it prints by its own kind's parameters as their files hold them, never the session's. The
// session's parameters and document stay as they were.
TEST_F(DocumentPrintEngineTest, ADocumentPrintsByTheParametersGivenWhileTheSessionHoldsAnotherKind) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  std::optional<documents::Document> saved = SavedInvoiceOfThreeLines();
  ASSERT_TRUE(saved);
  documents::Document invoice = std::move(*saved);
  invoice.head().ALFN_FATT2 = QStringLiteral("7/BIS");
  // One invoice serves all three options: the full discount brings out the free-goods text and the
  // gift summary, and the header's "7/BIS" the alphanumeric number.
  invoice.lines.first()->REC.SC1 = 100;

  // The session: a delivery note being entered, by parameters with none of the options on.
  MakeInvoice(2);
  documents::Doc().CurrentDocKind = 2;
  documents::DocumentParameters& session = documents::DocParams();
  // The options are switched off by hand, so the test does not depend on what the defaults happen
  // to hold.
  session.DocWarrantyItems = session.DocPrintHighlightGoodsDiscount = session.DocAlphanumericNumber = false;
  session.DocFreeOfChargePriceText.clear();
  const documents::DocumentParameters sessionBefore = session;
  const documents::Document sessionDocument = documents::CurrentDocumentValue();

  const struct {
    const char* printed;
    std::function<void(documents::DocumentParameters&)> turnOn;
  } cases[] = {
      {"Gratis",
       [](documents::DocumentParameters& p) {
         p.DocWarrantyItems = true;
         p.DocFreeOfChargePriceText = QStringLiteral("Gratis");
       }},
      {"Sconto merce per un valore di Euro",
       [](documents::DocumentParameters& p) { p.DocPrintHighlightGoodsDiscount = true; }},
      {"7/BIS", [](documents::DocumentParameters& p) { p.DocAlphanumericNumber = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    // Every case starts from a fresh copy with the options off, so the text that appears can come
    // from the one option turned on.
    documents::DocumentParameters invoiceParameters = sessionBefore;
    c.turnOn(invoiceParameters);
    PrintRun().PdfFileName = pdf("parametri.pdf");
    ASSERT_EQ(PrintDocumentWithLayout(invoice, {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                .device = PrintDeviceKind::Pdf,
                                                .parameters = &invoiceParameters}),
              PrintOutcome::Printed);
    EXPECT_TRUE(Joined(testing_support::PdfPageTexts(pdf("parametri.pdf"))).contains(QString::fromUtf8(c.printed)));
    PrintRun().PdfFileName = pdf("sessione.pdf");
    // The second print differs from the first in its parameters alone, so the text must vanish; it
    // goes to a file of its own, and the first one's result cannot be read by mistake.
    ASSERT_EQ(PrintDocumentWithLayout(invoice, {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                .device = PrintDeviceKind::Pdf,
                                                .parameters = &session}),
              PrintOutcome::Printed);
    EXPECT_FALSE(Joined(testing_support::PdfPageTexts(pdf("sessione.pdf"))).contains(QString::fromUtf8(c.printed)))
        << "parameters without the option";
  }
  // No parameters given: the invoice's own, as their file holds them, whose free goods print their
  // text where the session's (and the defaults) do not.
  documents::DocumentParameters invoiceFile =
      documents::ReadDocumentParametersOf(invoice.ref.kind, invoice.ref.series, documents::NewLayouts::WriteToFile);
  invoiceFile.DocWarrantyItems = true;
  invoiceFile.DocFreeOfChargePriceText = QStringLiteral("Gratis");
  ASSERT_TRUE(documents::SaveDocumentParametersOf(invoiceFile, invoiceFile.DocParamFileName));
  PrintRun().PdfFileName = pdf("propri.pdf");
  ASSERT_EQ(
      PrintDocumentWithLayout(invoice, {.layoutName = QStringLiteral("Fattura.Pdp"), .device = PrintDeviceKind::Pdf}),
      PrintOutcome::Printed);
  const QString own = Joined(testing_support::PdfPageTexts(pdf("propri.pdf")));
  EXPECT_TRUE(own.contains(QStringLiteral("Gratis"))) << own.toStdString();
  // The test did not turn this option on in the file: it is part of what the invoice's own
  // parameters hold, while the session's have it off.
  EXPECT_TRUE(own.contains(QStringLiteral("7/BIS")));
  const documents::DocumentParameters& after = documents::DocParams();
  // The same object with the same values: reading another kind's parameters for the print must not
  // load them over the session's.
  EXPECT_EQ(&after, &session);
  EXPECT_FALSE(after.DocWarrantyItems || after.DocPrintHighlightGoodsDiscount || after.DocAlphanumericNumber);
  EXPECT_EQ(after.DocFreeOfChargePriceText, sessionBefore.DocFreeOfChargePriceText);
  EXPECT_EQ(after.DocParamFileName, sessionBefore.DocParamFileName);
  const documents::Document sessionAfter = documents::CurrentDocumentValue();
  EXPECT_EQ(sessionAfter.ref, sessionDocument.ref);
  EXPECT_EQ(sessionAfter.header, sessionDocument.header);
  EXPECT_EQ(documents::LineRecordsOf(sessionAfter.lines), documents::LineRecordsOf(sessionDocument.lines));
}

// A line's mark names the kinds it stays out of by their letters: the printed document's kind
// decides, not the kind the editing session holds.
TEST_F(DocumentPrintEngineTest, ALinesHidingMarkGoesByTheKindOfTheDocumentPrinted) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  std::optional<documents::Document> saved = SavedInvoiceOfThreeLines();
  ASSERT_TRUE(saved);
  documents::Document invoice = std::move(*saved);
  documents::ARTC* first = invoice.lines.first();
  // Both the first line and its successor are changed below, so the list is checked to have them.
  ASSERT_TRUE(first && first->Pasucc);
  first->REC.DSCR = QStringLiteral("Fuori dalla fattura");
  // The letter after the slashes names the kind to stay out of: "F" the invoice printed here, "D"
  // the delivery note the session holds.
  first->REC.UM3 = QStringLiteral("//F");
  first->Pasucc->REC.DSCR = QStringLiteral("Fuori dal DdT");
  first->Pasucc->REC.UM3 = QStringLiteral("//D");
  MakeInvoice(2);
  documents::Doc().CurrentDocKind = 2;  // the session holds a delivery note

  PrintRun().PdfFileName = pdf("segni.pdf");
  ASSERT_EQ(
      PrintDocumentWithLayout(invoice, {.layoutName = QStringLiteral("Fattura.Pdp"), .device = PrintDeviceKind::Pdf}),
      PrintOutcome::Printed);
  const QString printed = Joined(testing_support::PdfPageTexts(pdf("segni.pdf")));
  EXPECT_FALSE(printed.contains(QStringLiteral("Fuori dalla fattura")));
  // The line barred from delivery notes prints, which would fail if the session's kind 2 were the
  // one compared.
  EXPECT_TRUE(printed.contains(QStringLiteral("Fuori dal DdT")));
  EXPECT_EQ(documents::Doc().CurrentDocKind, 2);
}

// Two invoices printed one after the other with the sending number placed: each prints its own,
// though the e-invoice page still holds the first one's when the second is printed; and so does
// a reference "[EL61]" on the header, which prints before the page's e-invoice data.
TEST_F(DocumentPrintEngineTest, EachDocumentPrintsItsOwnEInvoiceData) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  PdpLayoutState layout = TenLineLayout();
  // A reference into the layout, so the settings that follow go straight into placement 61; the
  // header placement is copied before its sibling, placement 8, is changed.
  RecParDoc2& sending = layout.EInvoiceFields[61];
  sending = layout.HeaderFields[9];  // a box of the header's own size and font
  sending.Alln1 = 1;
  sending.x1 = 20;
  sending.y1 = 280;
  sending.Prefisso = QStringLiteral("Invio");
  // The header text refers to the same datum by "[EL61]", so the number has to be at hand before
  // the e-invoice placements have their turn.
  layout.HeaderFields[8].Prefisso = QStringLiteral("Rif. [EL61]");
  layout.HeaderFields[8].Lung1 = 150;
  WriteLayout(QStringLiteral("Elettronica.Pdp"), layout);
  // Starting from an empty page ensures that no number from elsewhere is there to be printed.
  einvoice::EInvoicePage() = einvoice::EInvoicePageState{};
  const auto invoiceSent = [](const char* number) {
    documents::Document invoice = documents::CurrentDocumentValue();
    // The number can be written into an invoice through the shared page alone, so the page is set
    // aside, filled, written to the header's text and put back.
    const einvoice::EInvoicePageState held = einvoice::EInvoicePage();
    einvoice::EInvoicePage() = einvoice::EInvoicePageState{};
    einvoice::EInvoicePage().Data.Ed_NumInvio1 = QString::fromLatin1(number);
    einvoice::WriteDocumentEInvoiceData(invoice.head().sFattutaPa);
    // Without this the page would already hold the number of the invoice about to be printed, and
    // the test could not tell whether the print had loaded it.
    einvoice::EInvoicePage() = held;  // the page as the last print left it
    return invoice;
  };
  // In the second round the page still holds 00011 while the invoice carries 00022, so a print
  // that used the page as it stood would show the old number in both places.
  for (const char* number : {"00011", "00022"}) {
    SCOPED_TRACE(number);
    PrintRun().PdfFileName = pdf(QStringLiteral("invio%1.pdf").arg(QLatin1String(number)));
    ASSERT_EQ(PrintDocumentWithLayout(invoiceSent(number), {.layoutName = QStringLiteral("Elettronica.Pdp"),
                                                            .device = PrintDeviceKind::Pdf,
                                                            .parameters = &documents::DocParams()}),
              PrintOutcome::Printed);
    const QString printed = Joined(testing_support::PdfPageTexts(PrintRun().PdfFileName));
    EXPECT_TRUE(printed.contains(QStringLiteral("Invio ") + QLatin1String(number))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Rif. ") + QLatin1String(number))) << printed.toStdString();
  }
}

}  // namespace
