// The graphic table print: totals, column edges, and the table drawn into a PDF read back.
#include "printing/table_print.h"

#include <gtest/gtest.h>

#include "printing/print_device.h"
#include "printing/table_print_actions.h"
#include "support/data_folder_test.h"
#include "support/pdf_text.h"
#include "support/print_fixture.h"
#include "support/refusing_printer.h"
#include "support/required_tools.h"

using namespace printing;

namespace {

// Covers the table print from its arithmetic to the drawn page. Totals, titles, page numbers and
// column edges are tested on plain values. Drawing is tested on jobs from ClientsJob, turned into
// a PDF whose text is read back page by page, or drawn on an image when colour matters. The last
// test installs a printer that refuses its work and checks the message shown and the count of
// printed copies.
class TablePrintTest : public testing_support::DataFolderTest {
 protected:
  static TablePrintJob ClientsJob(int rows) {
    TablePrintJob job;
    job.title = QStringLiteral("Report");
    job.rows.append({QStringLiteral("Codice"), QStringLiteral("Ragione sociale"), QStringLiteral("Importo")});
    // Counts from 1 because row 0 holds the titles; so lastRow, an index, equals the number of
    // clients.
    for (int r = 1; r <= rows; ++r)
      job.rows.append({QString::number(r), QStringLiteral("Cliente di prova %1").arg(r), QStringLiteral("12,50")});
    job.lastRow = rows;
    job.alignments = {CellAlignment::Left, CellAlignment::Left, CellAlignment::Right};
    return job;
  }
  QStringList printed(const TablePrintJob& job) {
    const QString pdf = pathOf(QStringLiteral("tabella.pdf"));
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failure
    // the reading below still runs.
    EXPECT_TRUE(MakeTablePdf(job, pdf));
    return testing_support::PdfPageTexts(pdf);
  }
};

TEST_F(TablePrintTest, ATotalsColumnReadsOnlyTheNumberCharacters) {
  QList<QStringList> rows = {{QStringLiteral("N"), QStringLiteral("Importo")},
                             {QStringLiteral("1"), QStringLiteral("12,50")},
                             {QStringLiteral("2"), QStringLiteral("abc")},
                             {QStringLiteral("3"), QStringLiteral("2")}};
  // Sums column 1 over rows 1 to 3, both ends included: 12.5 + 0 + 2 = 14.5. The title row stays
  // out because the range starts at 1.
  EXPECT_DOUBLE_EQ(SumTotalsColumn(rows, 1, 1, 3), 14.5);
  int last = 3;
  const TotalsRequest totals{
      .print = true, .caption = QStringLiteral("Totali"), .captionColumn = 0, .columns = {1}, .roundingCodes = {12}};
  // rows and last are both changed in place: the totals go into a new row 4 and last moves from 3
  // to 4.
  ComputeTotalsRow(rows, last, totals);
  ASSERT_EQ(last, 4);
  // The caption column of the totals row gets "#", not the caption text.
  EXPECT_EQ(rows[4][0], QStringLiteral("#"));
  EXPECT_TRUE(rows[4][1].startsWith(QStringLiteral("14,5"))) << rows[4][1].toStdString();
  // A second print does not add a second totals row; unticking removes it.
  ComputeTotalsRow(rows, last, totals);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(rows.size(), 5);
  // A default request has printing of totals off. Only last is checked here: it goes back to 3,
  // which takes the totals row out of the printed range.
  ComputeTotalsRow(rows, last, TotalsRequest{});
  EXPECT_EQ(last, 3);
}

TEST_F(TablePrintTest, TitleAndPageNumbers) {
  EXPECT_EQ(SpacedTitle(QStringLiteral("Report")), QStringLiteral("R e p o r t "));
  // The total is shown only when it is above 1, so a single page reads "Pag. 1" and not "Pag.
  // 1/1".
  EXPECT_EQ(PageNumberText(1, 2), QStringLiteral("   Pag. 1/2"));
  EXPECT_EQ(PageNumberText(1, 1), QStringLiteral("   Pag. 1"));
  // A title of 70 letters is returned without the added blanks.
  EXPECT_EQ(SpacedTitle(QString(70, u'x')), QString(70, u'x'));
}

TEST_F(TablePrintTest, ColumnsShareTheUsableWidthByTheirWidestCell) {
  // The width to share is 193.7, starting at 1. Weights of 100 and 300 give the first column a
  // quarter, 48.425, so the edges are 1, 49.425 and 194.7. There is one edge more than there are
  // columns.
  const QList<double> edges = ComputeColumnEdges({100, 300}, {100, 300}, {false, false}, 1, 195, 3, false);
  ASSERT_EQ(edges.size(), 3);
  EXPECT_DOUBLE_EQ(edges[0], 1);
  EXPECT_NEAR(edges[1], 1 + 193.7 / 4, 1e-9);
  EXPECT_DOUBLE_EQ(edges[2], 194.7);
}

TEST_F(TablePrintTest, NoColumnIsNarrowerThanItsTitle) {
  struct Case {
    const char* what;
    QList<double> max, least, want;  // device units; mm; mm (usable 195, so 193.7 to share)
  };
  // In the first case the shares by content would be about 1, 96.4 and 96.4; the first column is
  // raised to 20 and the other two split the remaining 173.7 into 86.85 each. In the third,
  // raising the first to 60 leaves 133.7, of which the second would get about 30.9; it is raised
  // to its own 40, and 93.7 is left for the last. In the fourth, the titles need 250, more than
  // 193.7, so they are ignored and the equal contents halve the width.
  const Case cases[] = {
      {"an empty column takes its title's width from the others", {6, 600, 600}, {20, 10, 10}, {20, 86.85, 86.85}},
      {"columns wider than their titles keep their shares", {100, 300}, {10, 10}, {48.425, 145.275}},
      {"a column given up to one title can fall below its own", {6, 300, 1000}, {60, 40, 20}, {60, 40, 93.7}},
      {"titles passing the page leave the contents' shares", {100, 100}, {150, 100}, {96.85, 96.85}},
  };
  for (const Case& c : cases) {
    const QList<bool> numeric(c.max.size(), false);
    const QList<double> edges = ComputeColumnEdges(c.max, c.max, numeric, 1, 195, 3, false, c.least);
    ASSERT_EQ(edges.size(), c.want.size() + 1) << c.what;
    // Compares widths, the distance between neighbouring edges, because the table of cases lists
    // widths and not positions.
    for (int i = 0; i < c.want.size(); ++i) EXPECT_NEAR(edges[i + 1] - edges[i], c.want[i], 1e-6) << c.what << " " << i;
  }
}

TEST_F(TablePrintTest, APdfCarriesTitleHeadingsRowsAndNotes) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  TablePrintJob job = ClientsJob(3);
  job.printHeading = true;
  job.headingLines = {QStringLiteral("Ditta Esempio S.r.l."), QStringLiteral("Via Roma 1 Milano")};
  job.printNotes = true;
  job.noteLines = {QStringLiteral("Fine elenco")};
  const QStringList pages = printed(job);
  ASSERT_EQ(pages.size(), 1);
  const QString& text = pages[0];
  for (const char* part : {"Ditta Esempio S.r.l.", "Via Roma 1 Milano", "Pag. 1", "Codice", "Ragione sociale",
                           "Cliente di prova 3", "12,50", "Fine elenco"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  // Both texts were found above, so this compares real positions: the heading stands before the
  // column titles.
  EXPECT_LT(text.indexOf(QStringLiteral("Ditta Esempio")), text.indexOf(QStringLiteral("Codice")));
  // The title's letters are spaced by blanks; the text reader joins them back.
  EXPECT_TRUE(QString(text).remove(u' ').contains(QStringLiteral("ReportPag.1"))) << text.toStdString();
}

TEST_F(TablePrintTest, NoColumnPrintsHeadingAndNotesButNoTable) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  TablePrintJob job = ClientsJob(3);
  // The rows stay filled in, so the absence of "Codice" below shows that this flag alone
  // suppresses the table.
  job.anyColumn = false;
  job.printHeading = true;
  job.headingLines = {QStringLiteral("Ditta Esempio S.r.l.")};
  job.printNotes = true;
  job.noteLines = {QStringLiteral("Fine elenco")};
  const QStringList pages = printed(job);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Ditta Esempio")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Fine elenco")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Codice")));
}

TEST_F(TablePrintTest, ALongTableRepeatsTitleAndHeadingsOnEveryPage) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QString pdf = pathOf(QStringLiteral("lunga.pdf"));
  ASSERT_TRUE(MakeTablePdf(ClientsJob(200), pdf));
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  // The exact number of pages depends on the row height, so the test asks only for more than one
  // and then compares two ways of counting them.
  ASSERT_GE(pages.size(), 2);
  EXPECT_EQ(print_fixture::PdfPageCount(pdf), pages.size());
  for (int p = 0; p < pages.size(); ++p) {
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Pag. %1").arg(p + 1)));
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Ragione sociale")));
  }
  EXPECT_TRUE(pages.last().contains(QStringLiteral("Cliente di prova 200")));
  // Which page row 100 falls on is not fixed, so all pages are searched; it shows that rows in the
  // middle are not lost at a page break.
  EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("Cliente di prova 100")));
}

TEST_F(TablePrintTest, AHeadingThatFillsEveryPageStopsInsteadOfLooping) {
  TablePrintJob job = ClientsJob(3);
  job.printHeading = true;
  job.headingEveryPage = true;
  // Eighty lines repeated on each page leave no room for a row, so starting another page would
  // never bring the print forward. It has to stop with one message, and MakeTablePdf still returns
  // true.
  for (int i = 0; i < 80; ++i) job.headingLines.append(QStringLiteral("Riga di intestazione %1").arg(i));
  EXPECT_TRUE(MakeTablePdf(job, pathOf(QStringLiteral("piena.pdf"))));
  EXPECT_EQ(port.messageTexts().filter(QStringLiteral("stampa interrotta")).size(), 1);
}

TEST_F(TablePrintTest, RedWinsOverBlueAndTheSecondTagStaysInTheText) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  TablePrintJob job = ClientsJob(1);
  // Only the leading tag is taken as a colour and removed. The second stays as printed text and
  // must not colour anything.
  job.rows[1][1] = QStringLiteral("<ColRed><ColBlue>ABC");
  const QStringList pages = printed(job);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("<ColBlue>ABC"))) << pages[0].toStdString();
  // An A4 sheet at 4 pixels per millimetre: 210 x 4 = 840 and 297 x 4 = 1188.
  QImage page(840, 1188, QImage::Format_RGB32);
  std::unique_ptr<PrintDevice> device = MakeImageDevice(page);
  ASSERT_TRUE(device->begin(false));
  ASSERT_EQ(RenderTablePrint(*device, TableTarget::Preview, job), 1);
  device->end();
  int red = 0, blue = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // The limits leave out black text, whose red is too low, and white paper, whose green and
      // blue are too high. The paler pixels at the edges of letters may be missed, so a count
      // above 20 is enough for red, while blue must be exactly 0.
      red += c.red() > 200 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
      blue += c.blue() > 200 && c.red() < 90 && c.green() < 90 ? 1 : 0;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(blue, 0);
}

TEST_F(TablePrintTest, ThePageTotalFollowsThePageNumberWhenKnown) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const TablePrintJob job = ClientsJob(50);
  const QString pdf = pathOf(QStringLiteral("totale.pdf"));
  // A first pass counts the pages, the second prints them with their total.
  int total = 0;
  for (int pass = 0; pass < 2; ++pass) {
    std::unique_ptr<PrintDevice> device = MakePdfDevice(pdf);
    ASSERT_TRUE(device->begin(false));
    // The total goes in as 0 on the first pass, meaning unknown, and the returned page count feeds
    // the second. Both passes write the same file, so the PDF read afterwards is the one with
    // "1/2" and "2/2".
    total = RenderTablePrint(*device, TableTarget::Pdf, job, total);
    ASSERT_TRUE(device->end());
  }
  ASSERT_EQ(total, 2);
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(QString(pages[0]).remove(u' ').contains(QStringLiteral("ReportPag.1/2"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Pag. 2/2")));
}

// A list printed to a printer whose queue takes no jobs, or that refuses the job, says so naming
// the printer, as a document's print does; no further copy is tried and nothing counts printed.
TEST_F(TablePrintTest, APrinterThatRefusesTheListIsNamedInTheBox) {
  // Declared outside the loop because the factory below keeps a reference to it for the printers
  // it makes.
  QImage page(800, 1100, QImage::Format_RGB32);
  int made = 0;
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "the queue takes no jobs" : "the job refused");
    made = 0;
    InstallPrinterDeviceFactory([atStart, &page, &made](int) -> std::unique_ptr<PrintDevice> {
      // Counts the printers asked for: two copies are requested, but after the first refusal no
      // second printer may be made.
      ++made;
      return std::make_unique<testing_support::RefusingPrinter>(atStart, page);
    });
    // Drops the previous round's message, so the comparison below sees only this round's.
    port.clear();
    EXPECT_EQ(PrintTableCopies(ClientsJob(30), 2), 0);
    EXPECT_EQ(made, 1) << "the second copy is not tried";
    EXPECT_EQ(port.messageTexts(), QStringList{testing_support::RefusedPrintBox(atStart)});
  }
  // The factory stays installed beyond this test and refers to its local variables, so it must be
  // removed before they go. The checks in the loop use EXPECT, so a failed one still reaches this
  // line.
  InstallPrinterDeviceFactory(nullptr);
}

}  // namespace
