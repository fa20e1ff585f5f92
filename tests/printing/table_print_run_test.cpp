// The report's mode, the print grid and the immediate PDF of the table print.
#include "printing/table_print_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>

#include "core/help_files.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

using namespace printing;

namespace {

// Takes the table print from its mode string to a finished PDF, on a grid of one title row and
// three data rows built afresh for each test. The small helpers are tested on plain values, and
// the print job on the grid with colour, bold and column masks. The last three tests run
// ShowGridPrintForm with autoPdf set and read the file it leaves in the exchange folder. Whatever
// such a print depends on, heading notes or saved settings, has to be written before that call.
class TablePrintRunTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    grid.setRowCount(4);
    grid.setColumnCount(3);
    const QStringList cells = {"N.", "Cliente", "Importo", "1", "Rossi S.r.l.", "12,50",
                               "2",  "Bianchi", "abc",     "3", "Verdi",        "2"};
    // Index 5, "12,50", lands in row 1, column 2. The model takes ownership of the items.
    for (int i = 0; i < cells.size(); ++i) grid.setItem(i / 3, i % 3, new QStandardItem(cells[i]));
  }
  QStandardItemModel grid;
};

TEST_F(TablePrintRunTest, TheModeStringChoosesTabularByDefault) {
  // Position 5 counts from 1, so it picks the last letter here. A missing letter, "s" and a blank
  // all mean tabular; the capital N turns it off.
  EXPECT_TRUE(ReportIsTabular(QString(), 5));
  EXPECT_TRUE(ReportIsTabular(QStringLiteral("NNNNs"), 5));
  EXPECT_TRUE(ReportIsTabular(QStringLiteral("NNNN "), 5));
  EXPECT_FALSE(ReportIsTabular(QStringLiteral("NNNNN"), 5));
  EXPECT_EQ(StoreReportMode(QString(), 4, true), QStringLiteral("SSSS"));
  // Positions before the stored one are filled with S: "S" with position 3 set to false becomes
  // "SSN".
  EXPECT_EQ(StoreReportMode(QStringLiteral("S"), 3, false), QStringLiteral("SSN"));
}

TEST_F(TablePrintRunTest, AlignmentFollowsTheColumnSets) {
  ColumnAlignments a{.left = {0}, .right = {2}, .centred = {1}, .leftByDefault = true};
  EXPECT_EQ(ColumnAlignment(2, a), CellAlignment::Right);
  EXPECT_EQ(ColumnAlignment(1, a), CellAlignment::Centre);
  EXPECT_EQ(ColumnAlignment(5, a), CellAlignment::Left);
  // With the default turned off, only the left set gives Left. Column 1 is still in the centred
  // set, yet it comes out Right.
  a.leftByDefault = false;
  EXPECT_EQ(ColumnAlignment(0, a), CellAlignment::Left);
  EXPECT_EQ(ColumnAlignment(1, a), CellAlignment::Right);
  a.left.clear();  // an empty left set forces left by default
  EXPECT_EQ(ColumnAlignment(1, a), CellAlignment::Centre);
}

TEST_F(TablePrintRunTest, TheAutomaticPdfNameDropsSlashesAndColons) {
  const QString name = TablePdfBaseName(QString(), true, QDateTime(QDate(2026, 12, 12), QTime(23, 5, 9)));
  EXPECT_TRUE(name.startsWith(QStringLiteral("Pdf-12122026")));
  EXPECT_FALSE(name.contains(u'/'));
  EXPECT_FALSE(name.contains(u':'));
  // Only the colon goes; the blank after it stays. An empty title without the automatic name stays
  // empty.
  EXPECT_EQ(TablePdfBaseName(QStringLiteral("Elenco: clienti"), false, {}), QStringLiteral("Elenco clienti"));
  EXPECT_EQ(TablePdfBaseName(QString(), false, {}), QString());
}

TEST_F(TablePrintRunTest, ThePrintGridCarriesTheSelectedColumnsWithTheirTags) {
  GridPrintRequest request;
  // lastRow is an index and is included: 0 to 3 makes four job rows, titles among them.
  request.lastRow = 3;
  TablePrintWindowValues window;
  // The masks count grid columns, not printed ones. "Importo" is grid column 2, so its letter is
  // the third, although it becomes the job's second column once "SNS" drops "Cliente". It is
  // marked both red and blue, and only the red tag is written.
  window.redMask = QStringLiteral("NNS");
  window.blueMask = QStringLiteral("NNS");
  window.boldMask = QStringLiteral("SNN");
  const TablePrintJob job = BuildTablePrintJob(grid, request, window, QStringLiteral("SNS"));
  ASSERT_EQ(job.rows.size(), 4);
  EXPECT_EQ(job.rows[0], QStringList({"<Bold>N.", "<ColRed>Importo"}));
  EXPECT_EQ(job.rows[1], QStringList({"<Bold>1", "<ColRed>12,50"}));
  EXPECT_FALSE(BuildTablePrintJob(grid, request, window, QStringLiteral("NNN")).anyColumn);
  EXPECT_EQ(LastFilledRow(grid), 3);
}

TEST_F(TablePrintRunTest, AnImmediatePdfGoesToTheExchangeFolderWithTheHeadingNotes) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  // The heading is read from this notes file during the print, so it must exist before
  // ShowGridPrintForm runs.
  ASSERT_TRUE(core::WriteTextLines(core::GetPrintNotesTempFile(u'1'),
                                   {QStringLiteral("Ditta Esempio S.r.l."), QStringLiteral("Via Roma 1")}));
  // The print writes the mask back through the pointer: an empty one returns as nine S, although
  // the grid has three columns.
  QString mask;
  GridPrintRequest request;
  request.columnMask = &mask;
  request.title = QStringLiteral("Clienti");
  request.autoPdf = true;
  request.headerIndicator = 2;
  ShowGridPrintForm(grid, request);
  EXPECT_EQ(mask, QStringLiteral("SSSSSSSSS"));
  // No pdfName was given, so the name carries the date and can only be found by pattern.
  const QStringList pdfs =
      QDir(core::WorkingFolders().ExchangeFolder.path()).entryList({QStringLiteral("Pdf-*.pdf")}, QDir::Files);
  ASSERT_EQ(pdfs.size(), 1);
  const QStringList pages = testing_support::PdfPageTexts(core::WorkingFolders().ExchangeFolder.file(pdfs.first()));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Ditta Esempio S.r.l.")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Via Roma 1")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Rossi S.r.l.")));
  // The two texts were found above, so neither index is -1 and the comparison really tests that
  // the heading comes before the rows.
  EXPECT_LT(pages[0].indexOf(QStringLiteral("Via Roma 1")), pages[0].indexOf(QStringLiteral("Rossi")));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(TablePrintRunTest, WithoutHeadingNotesNoHeadingPrints) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  QString mask;
  GridPrintRequest request;
  request.columnMask = &mask;
  request.pdfName = QStringLiteral("Senza intestazione");
  request.autoPdf = true;
  request.headerIndicator = 2;
  ShowGridPrintForm(grid, request);
  const QString pdf = core::WorkingFolders().ExchangeFolder.file(QStringLiteral("Senza intestazione.pdf"));
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1);
  // The grid holds no "Ditta", so the word could only come from a heading.
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Ditta")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Verdi")));
}

TEST_F(TablePrintRunTest, AnImmediatePdfTakesTheSavedTotalsAndColumns) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  TablePrintWindowValues saved;
  saved.printTotals = true;
  saved.totalsMask = QStringLiteral("NNS");
  saved.roundingCodes = QStringLiteral("0|0|12|");
  // This flag makes the saved "NSS" replace the caller's "SSS", as the check on mask shows.
  saved.keepColumnsMask = true;
  saved.columnsMask = QStringLiteral("NSS");
  // The key must be the same as request.settingsKey below, or the print would not find these
  // values.
  ASSERT_TRUE(SaveTablePrintSettings(TablePrintSettingsFile(QStringLiteral("Ds_09")), {}, saved));
  QString mask = QStringLiteral("SSS");
  GridPrintRequest request;
  request.columnMask = &mask;
  request.settingsKey = QStringLiteral("Ds_09");
  request.pdfName = QStringLiteral("Totali");
  request.autoPdf = true;
  ShowGridPrintForm(grid, request);
  EXPECT_EQ(mask, QStringLiteral("NSS"));
  // The grid's rows end at index 3; the totals row becomes row 4 and the request is updated to
  // include it.
  EXPECT_EQ(request.lastRow, 4);
  const QStringList pages =
      testing_support::PdfPageTexts(core::WorkingFolders().ExchangeFolder.file(QStringLiteral("Totali.pdf")));
  ASSERT_EQ(pages.size(), 1);
  // 12,50 + 2 = 14,50, with "abc" adding nothing.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("14,50"))) << pages[0].toStdString();
  EXPECT_FALSE(pages[0].contains(QStringLiteral("N.")));
}

}  // namespace
