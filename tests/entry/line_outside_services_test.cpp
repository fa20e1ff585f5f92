// The document analysis, the line import parameters, the serial-number program and the files
// linked to a document.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "core/custom_parameters_state.h"
#include "core/named_configurations.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/grid_report_hook.h"
#include "entry/document_analysis.h"
#include "entry/forms/document_analysis_form.h"
#include "entry/line_import_parameters.h"
#include "entry/linked_files.h"
#include "line_editor_fixture.h"
#include "printing/printing_services.h"
#include "printing/table_print_run.h"

namespace {

using entry_testing::LineEditorTest;

// Tests the services around the line editor on documents built line by line with addLine. Much of
// what they check lives in global state, such as the document parameters, the customisation and
// the linked-file settings, so each test sets the values it depends on before it calls a service.
class LineOutsideServicesTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    // Set after the base SetUp, so that this value holds whatever the base prepares. The tests
    // compare formatted numbers as text.
    core::NumberFormatGlobals().ThousandsSeparatorMode = 0;
  }
};

// The price of 122 includes VAT at 22 %, so the analysis shows 100,00 net and 2 x 100 = 200,00 for
// the line. That whole amount comes back in column 9, and as 100,0 % in column 11, while column 10
// stays empty.
TEST_F(LineOutsideServicesTest, AnalysisOfVatInclusivePrices) {
  core::SystemData().SalePricesIncludeVat = true;
  addLine({QStringLiteral("LAM-60"), QStringLiteral("Lampada da tavolo"), 2, 122});
  const std::vector<QStringList> rows = entry::ComputeAnalysisRows(true, {});
  ASSERT_EQ(rows.size(), 4u);  // the line, a blank row, "Totali", "Valori Medi"
  EXPECT_EQ(rows[0][5], QStringLiteral("100,00"));
  EXPECT_EQ(rows[0][6], QStringLiteral("200,00"));
  EXPECT_EQ(rows[0][9], QStringLiteral("200,00"));
  EXPECT_EQ(rows[0][11], QStringLiteral("100,0 %"));
  EXPECT_EQ(rows[0][10], QString());
  EXPECT_EQ(rows[2][1], QStringLiteral("Totali"));
  EXPECT_EQ(rows[3][1], QStringLiteral("Valori Medi"));
}

// The two VTI lines merge although another article stands between them, and the row keeps the
// place of the first. The quantity is 5 + 5 = 10, the amount 50 + 40 = 90,00 and the price their
// average, 90 / 10 = 9,00.
TEST_F(LineOutsideServicesTest, AnalysisMergesByCodeAndSkipsZeroAmounts) {
  addLine({QStringLiteral("VTI"), QStringLiteral("Viti"), 5, 10});
  addLine({QStringLiteral("GUA"), QStringLiteral("Guanti"), 1, 4, 22, 10});
  addLine({QStringLiteral("VTI"), QStringLiteral("Viti"), 5, 8});
  addLine({QString(), QStringLiteral("Nota"), 0, 0});
  addLine({QString(), QStringLiteral("Omaggio"), 1, 0});
  std::vector<QStringList> rows = entry::ComputeAnalysisRows(true, {.mergeByCode = true, .withTotals = false});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][3], QStringLiteral("10"));
  EXPECT_EQ(rows[0][6], QStringLiteral("90,00"));
  EXPECT_EQ(rows[0][5], QStringLiteral("9,00"));
  // The joined text is empty only if all three cells are, so one comparison shows that a merged
  // row leaves them blank.
  EXPECT_EQ(rows[0][4] + rows[0][10] + rows[0][11], QString());
  EXPECT_EQ(rows[1][4], QStringLiteral("10"));  // the other article keeps its discount
  // With zero amounts allowed the note and the gift come in as well. Both have an empty code, so
  // they count as the same article, with quantity 0 + 1 = 1.
  rows = entry::ComputeAnalysisRows(true, {.mergeByCode = true, .withTotals = false, .zeroAmounts = true});
  ASSERT_EQ(rows.size(), 3u);  // the two lines without a code merge into one row
  EXPECT_EQ(rows[2][3], QStringLiteral("1"));
  EXPECT_EQ(entry::AnalysisHeadings(false)[9], QStringLiteral("Aumento"));
  // The same negative figure gets a different colour depending on the last argument, so the sign
  // alone does not decide it.
  EXPECT_EQ(entry::AnalysisFontColour(9, QStringLiteral("-5,00"), false), 0x008000);
  EXPECT_EQ(entry::AnalysisFontColour(9, QStringLiteral("-5,00"), true), 0x0000FF);
}

// "Stampa" of the analysis: the columns the user leaves in the print window are those the next
// print of the run starts from; the first print of the run offers every column.
TEST_F(LineOutsideServicesTest, TheAnalysisPrintKeepsTheChosenColumnsForTheRun) {
  addLine({QStringLiteral("LAM-60"), QStringLiteral("Lampada da tavolo"), 2, 122});
  // The form prints through this hook, which is connected here to the real grid report so that its
  // print window is reached.
  documents::InstallGridReportPrinter([](const QAbstractItemModel& grid, const documents::GridReport& report) {
    printing::PrintGridReport(grid, report);
  });
  QStringList offered;
  printing::InstallGridPrintWindow(
      [&offered](const QAbstractItemModel&, printing::GridPrintRequest& r, printing::TablePrintWindowValues&) {
        // The mask has to be noted before it is overwritten, or the list would hold the answer and
        // not what was offered.
        offered << *r.columnMask;
        *r.columnMask = QStringLiteral("SSNSSSSSSSSS");  // "Sc.%" left out by the user
      });
  for (int print = 0; print < 2; ++print) {
    // A new form for each print, so the columns chosen the first time cannot have been remembered
    // by the form itself.
    entry::TFormAnlDtt form(QStringLiteral("Analisi Fatture"), true);
    QTest::mouseClick(form.BitBtn_Stampa, Qt::LeftButton);
  }
  // The installed window refers to the local list of masks, so it is removed before that list goes
  // out of scope.
  printing::InstallGridPrintWindow({});
  documents::InstallGridReportPrinter({});
  ASSERT_EQ(offered.size(), 2);
  // One letter for each of the twelve columns, all of them offered.
  EXPECT_EQ(offered[0], QString(12, u'S'));
  EXPECT_EQ(offered[1], QStringLiteral("SSNSSSSSSSSS"));
}

// Neither line can be looked up, one having no code and the other a code that is not in the
// archive. Both must keep their typed prices, 7 and 9, and not fall to zero.
TEST_F(LineOutsideServicesTest, RepricingLeavesLinesWithoutAnArticle) {
  addLine({QString(), QStringLiteral("Solo testo"), 1, 7});
  addLine({QStringLiteral("NON-ESISTE"), QStringLiteral("Articolo sconosciuto"), 1, 9});
  entry::RepriceDocumentLines(3);
  // With just two lines added, the head and the tail of the list are the whole document.
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->REC.PRZ, 7);
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLinesTail->REC.PRZ, 9);
  // Discount mode 3 rules repricing out even when the argument is true; in mode 1 the argument
  // decides.
  documents::DocParams().DocLineDiscountMode = 3;
  EXPECT_FALSE(entry::IsRepricingOffered(true));
  documents::DocParams().DocLineDiscountMode = 1;
  EXPECT_TRUE(entry::IsRepricingOffered(true));
  EXPECT_FALSE(entry::IsRepricingOffered(false));
}

TEST_F(LineOutsideServicesTest, FieldOrderAndConfigurations) {
  // Sixteen fields, each closed by a bar even when empty, so the position of a field never depends
  // on the others.
  EXPECT_EQ(entry::FieldOrderText(entry::FieldOrderCells(QString())), QString(16, u'|'));
  QStringList cells = entry::FieldOrderCells(QString());
  // The bar separates the fields, so one typed inside a cell has to become a blank; otherwise it
  // would push the following fields along by one.
  cells[0] = QStringLiteral("1|2");
  cells[2] = QStringLiteral("3");
  // Three cells are written out and the thirteen bars stand for the empty ones, sixteen in all.
  EXPECT_EQ(entry::FieldOrderText(cells), QStringLiteral("1 2||3|") + QString(13, u'|'));

  entry::LineImportParameters p;
  p.deleteFileMode = 2;
  p.separator = QStringLiteral(";");
  p.fieldOrder = entry::FieldOrderText(cells);
  // The position of a line tells which parameter it holds, so a line cannot be dropped when it has
  // no value. Encoding at index 2 and skipped lines at index 7 are still at their defaults and are
  // written as empty lines.
  const QStringList lines = entry::LineImportConfigurationLines(p, 1);
  ASSERT_EQ(lines.size(), 20);
  EXPECT_EQ(lines[0], QStringLiteral("1"));
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QStringLiteral("2"));
  EXPECT_EQ(lines[7], QString());
  EXPECT_EQ(lines[19], QStringLiteral("ScNfilVx9Ukj"));

  const QString file = dataFolder() + QStringLiteral("Righe.~31");
  // A value other than the default, so that the comparison after loading shows it really went
  // through the file.
  p.skipLines = 2;
  ASSERT_TRUE(entry::SaveLineImportConfiguration(file, p, 4));
  entry::LineImportParameters back;
  // The preview line is saved with the parameters but is not part of them, so it comes back
  // through its own argument.
  int previewLine = 0;
  ASSERT_TRUE(entry::LoadLineImportConfiguration(file, back, previewLine));
  EXPECT_TRUE(back == p);
  EXPECT_EQ(previewLine, 4);
  // Damages two numeric lines of a valid file: a choice out of range is brought back to the last
  // one, and a text that is no number becomes 0 and is named in a box. Loading succeeds in both
  // cases.
  QStringList bad = lines;
  bad[2] = QStringLiteral("7");
  bad[7] = QStringLiteral("tre");
  ASSERT_TRUE(core::WriteTextLines(file, bad));
  ASSERT_TRUE(entry::LoadLineImportConfiguration(file, back, previewLine));
  EXPECT_EQ(back.encoding, 1);  // beyond the last choice: the last
  // The variable still held 2 from the load before, so 0 shows that the bad line resets the value
  // and does not leave the old one.
  EXPECT_EQ(back.skipLines, 0);
  EXPECT_TRUE(
      port.boxes().last().text.contains(QStringLiteral("Dati numerici errati -> ") + file + QStringLiteral(" [tre]")));
  EXPECT_FALSE(entry::LoadLineImportConfiguration(dataFolder() + QStringLiteral("manca.~31"), back, previewLine));
}

TEST_F(LineOutsideServicesTest, PreviewLineAndHeaders) {
  QString line;
  // More fields than the preview accepts, each holding its own index, so the last one kept tells
  // where the cut falls.
  for (int i = 0; i < 3000; ++i) line += QString::number(i) + QLatin1Char(';');
  const QStringList fields = entry::SplitPreviewLine(line, QStringLiteral(";"));
  ASSERT_EQ(fields.size(), entry::kPreviewMaxFields);
  // Counting starts at 0, so a last field of 1500 means that 1501 fields are kept.
  EXPECT_EQ(fields.last(), QStringLiteral("1500"));
  // With no separator given, the line is split at the tabs.
  EXPECT_EQ(entry::SplitPreviewLine(QStringLiteral("a\tb"), QString()), (QStringList{"a", "b"}));
  QStringList cells = entry::FieldOrderCells(QString());
  // The cell's index is the field and its text the column of the file: field 1, the description,
  // is read from column 2 and is named in that heading. Field 3 points to column 9, which a
  // preview of three columns does not have, so it leaves no trace.
  cells[1] = QStringLiteral("2");
  cells[3] = QStringLiteral("9");
  EXPECT_EQ(entry::PreviewHeaders(3, cells), (QStringList{"1", "2 (Descrizione)", "3"}));
}

// The configurations window answering with a file.
class ChoosingConfiguration : public core::NamedFileDialog {
 public:
  QString file;
  QString run(const core::NamedFileRequest&) override { return file; }
};

TEST_F(LineOutsideServicesTest, ChooseLineImportFile) {
  core::CustomisationState& c = core::Customisation();
  c.LineImportFileName = dataFolder() + QStringLiteral("stored.txt");
  // Asked each time: the chosen file is used once, the stored name stays.
  port.chooseNextFile(dataFolder() + QStringLiteral("oggi.csv"));
  QString file;
  ASSERT_TRUE(entry::ChooseLineImportFile(file));
  EXPECT_EQ(file, dataFolder() + QStringLiteral("oggi.csv"));
  EXPECT_EQ(c.LineImportFileName, dataFolder() + QStringLiteral("stored.txt"));
  EXPECT_EQ(port.beeps(), 1);
  // With asking turned off the stored name is returned and no window is shown.
  c.LineImportAskFileEachTime = false;
  ASSERT_TRUE(entry::ChooseLineImportFile(file));
  EXPECT_EQ(file, c.LineImportFileName);
  // No configuration chosen: no file is asked (an unexpected choice would fail the test).
  c.LineImportAskConfigurationEachTime = true;
  c.LineImportAskFileEachTime = true;
  // The variable still held the stored name, so the failed call must also empty it; a caller
  // cannot mistake the old file for a new choice.
  EXPECT_FALSE(entry::ChooseLineImportFile(file));
  EXPECT_EQ(file, QString());
  // A configuration chosen at the import is taken as the window's "OK" takes one: the separator
  // in capitals, the field order as its sixteen fields.
  entry::LineImportParameters typed;
  // Asking was switched on just above. The configuration switches it off again, and that is why
  // the file comes back without a window.
  typed.askFileEachTime = false;
  typed.fileName = dataFolder() + QStringLiteral("listino.txt");
  typed.encoding = 1;
  typed.separator = QStringLiteral("x");
  typed.fieldOrder = QStringLiteral("1|2|");
  const QString configuration = dataFolder() + QStringLiteral("Fornitore.~31");
  ASSERT_TRUE(core::WriteTextLines(configuration, entry::LineImportConfigurationLines(typed, 1)));
  ChoosingConfiguration chooser;
  chooser.file = configuration;
  // The chooser is a local object, so it is installed only around the call that needs it.
  core::InstallNamedFileDialog(&chooser);
  ASSERT_TRUE(entry::ChooseLineImportFile(file));
  core::InstallNamedFileDialog(nullptr);
  EXPECT_EQ(file, typed.fileName);
  EXPECT_EQ(c.LineImportSeparator, QStringLiteral("X"));
  // Two fields are given and fourteen empty ones are added to reach the sixteen.
  EXPECT_EQ(c.LineImportFieldOrder, QStringLiteral("1|2|") + QString(14, u'|'));
  EXPECT_TRUE(c.LineImportAskConfigurationEachTime);  // not part of a configuration
}

TEST_F(LineOutsideServicesTest, SerialNumberProgram) {
  // The text starts with the number of the operation, 2 for loading and unloading and 3 for the
  // search. Each value after it ends with a bar, and an empty one keeps its place.
  EXPECT_EQ(entry::SerialNumberParameters(entry::kSerialLoadUnload, true, QStringLiteral("A7"), QStringLiteral("12"),
                                          QStringLiteral("03/03/2025")),
            QStringLiteral("2|A7|12|03/03/2025|"));
  // A bar inside the serial number becomes a blank, since the receiving program would otherwise
  // read one value as two.
  EXPECT_EQ(entry::SerialNumberParameters(entry::kSerialSearch, false, QStringLiteral("A|7"), QString(), QString()),
            QStringLiteral("3|A 7|||"));
  EXPECT_EQ(entry::SerialNumberParameters(entry::kSerialOpenProgram, true, QStringLiteral("A7"), {}, {}), QString());
  EXPECT_FALSE(entry::IsSerialNumberProgramSet());
  // With no command set the start fails silently; an empty setting is not reported to the user as
  // an error.
  EXPECT_FALSE(entry::StartSerialNumberProgram(QStringLiteral("2|A7|")));
  EXPECT_TRUE(port.boxes().isEmpty());
  // The command may carry arguments of its own after the program's path.
  entry::LinkedFiles().SerialNumberCommand = QStringLiteral("/bin/true --serie");
  EXPECT_TRUE(entry::StartSerialNumberProgram(QString()));
  entry::LinkedFiles().SerialNumberCommand = dataFolder() + QStringLiteral("manca");
  EXPECT_FALSE(entry::StartSerialNumberProgram(QString()));
  // The single box belongs to the program that could not be found, so the start before it raised
  // none.
  EXPECT_EQ(port.boxes().size(), 1);
}

TEST_F(LineOutsideServicesTest, LinkedFiles) {
  core::WorkingFolders().PdfFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("pdf/"));
  ASSERT_TRUE(QDir().mkpath(core::WorkingFolders().PdfFolder.path()));
  documents::Doc().CurrentDocNumber = 12;
  EXPECT_EQ(entry::LinkedDocumentsLabel(), QStringLiteral("Documenti collegati: Nessuno"));
  EXPECT_FALSE(entry::LinkedFileButtonsState().showLinked);
  EXPECT_FALSE(entry::LinkedFileButtonsState().showPdf);
  const QString scan = dataFolder() + QStringLiteral("scan.pdf");
  ASSERT_TRUE(core::WriteFileBytes(scan, "%PDF-1.4 prima"));
  // LinkChosenFile takes no position: it uses the one in the shared state, which has to be set
  // first. After the loop that state stays at 5, and the steps below rely on it.
  for (int position : {1, 2, 5}) {
    entry::LinkedFiles().Position = position;
    ASSERT_TRUE(entry::LinkChosenFile(scan));
  }
  // Sorted before comparing, so the test does not depend on the order in which the label lists the
  // positions.
  QStringList positions = entry::LinkedDocumentsLabel().mid(QStringLiteral("Documenti collegati: ").size()).split(u'-');
  positions.sort();
  EXPECT_EQ(positions, (QStringList{"1", "2", "5"}));
  ASSERT_TRUE(core::WriteFileBytes(scan, "%PDF-1.4 seconda"));
  ASSERT_TRUE(entry::LinkChosenFile(scan));  // position 5 again: replaced
  QFile linked(entry::LinkedFileName(5));
  ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
  EXPECT_EQ(linked.readAll(), QByteArray("%PDF-1.4 seconda"));
  EXPECT_TRUE(entry::LinkedFileButtonsState().showLinked);
  // Queues the reply to the question UnlinkFile asks; it has to be in place before the call.
  port.answerNext(1);
  EXPECT_TRUE(entry::UnlinkFile());
  // Positions 1 and 2 are still linked, so the button follows the current position and not the
  // document as a whole.
  EXPECT_FALSE(entry::LinkedFileButtonsState().showLinked);
  // A linked file that cannot be deleted (a folder stands in its place) is named; the link stays.
  entry::LinkedFiles().Position = 3;
  // A folder with something in it, at the very path where the file would be, exists but cannot be
  // deleted as a file.
  ASSERT_TRUE(QDir().mkpath(entry::LinkedFileName(3) + QStringLiteral("/dentro")));
  port.clear();
  port.answerNext(1);
  EXPECT_FALSE(entry::UnlinkFile());
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(
      port.messageTexts().last().endsWith(QStringLiteral("Impossibile cancellare il file ") + entry::LinkedFileName(3)))
      << port.messageTexts().last().toStdString();
  EXPECT_TRUE(QFileInfo::exists(entry::LinkedFileName(3)));
  entry::OpenWithShell(entry::DocumentPdfCopyName());  // never printed to PDF: nothing opens
  EXPECT_TRUE(port.opened().isEmpty());
  // The link at position 2 was made in the loop above and never removed, so this file exists and
  // is opened.
  entry::OpenWithShell(entry::LinkedFileName(2));
  EXPECT_EQ(port.opened().size(), 1);
}

}  // namespace
