// A list printed as a text report: the mode kept per report, the report's lines with its notes,
// the parameters asked again, the switch to the table, the kept parameters and the proof print.
#include "printing/text_preview.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardItemModel>

#include "core/custom_parameters_state.h"
#include "core/help_files.h"
#include "core/placeholder.h"
#include "core/text_file.h"
#include "printing/printing_services.h"
#include "printing/table_print_run.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace text_preview_test {

// Runs grid reports through the text preview with the preview window and the parameters dialog
// replaced by callbacks, so no test waits for a user. PrintGridReport picks text or table by the
// report's letter in ReportPrintModes; in text mode the finished lines reach the preview callback,
// whose true answer leads to the dialog callback. The dialog either stores new parameters and a
// mask, which brings a second preview, or switches the report to the table. The tests share the
// global Customisation, ReportMode and TextPreview state, so each sets the modes or parameters it
// depends on before it prints.
class TextPreviewTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    InstallTextPreviewWindow([this](const QString& caption) {
      captions.append(caption);
      // The lines are copied at each showing, because a rebuilt report replaces the ones in
      // TextPreview().
      shown.append(TextPreview().lines);
      // With no answer queued the preview is simply closed; takeFirst on an empty list is not
      // allowed.
      return parametersAnswers.isEmpty() ? false : parametersAnswers.takeFirst();
    });
    InstallPrintParametersDialog([this](const QAbstractItemModel&, int, int, bool, QString& mask) {
      ++dialogs;
      if (switchToTable) {
        // Refusing the dialog with TabularPrint set is how the choice of the table reaches the
        // caller, so nothing is stored and the mask stays as it was.
        ReportMode().TabularPrint = true;
        return false;
      }
      TextReportParameters p = StoredTextParameters();
      p.PrintVerticalRule = true;
      StoreTextParameters(p);
      // One letter per column, S to print it and N to leave it out: SNS keeps the code and the
      // balance.
      mask = QStringLiteral("SNS");
      return true;
    });
  }
  void TearDown() override {
    // Both callbacks capture this fixture, so they must be gone before it is destroyed.
    InstallTextPreviewWindow({});
    InstallPrintParametersDialog({});
    DataFolderTest::TearDown();
  }

  // Titles in row 0, two clients below. The caller owns the model, and the model owns its items.
  static QStandardItemModel* Clients() {
    auto* grid = new QStandardItemModel(3, 3);
    const QStringList cells = {"Codice", "Ragione sociale", "Saldo", "C001", "Rossi Forniture S.r.l.", "1.250,00",
                               "C002",   "Bianchi Mario",   "80,50"};
    // The flat list fills the grid row by row: cell 4, "Rossi Forniture S.r.l.", lands in row 1,
    // column 1.
    for (int i = 0; i < cells.size(); ++i) grid->setItem(i / 3, i % 3, new QStandardItem(cells[i]));
    return grid;
  }

  QStringList captions;
  QList<QStringList> shown;
  // One answer per preview, taken from the front; true asks for the parameters again.
  QList<bool> parametersAnswers;
  bool switchToTable = false;
  int dialogs = 0;
};

TEST_F(TextPreviewTest, AListInTextModeEndsInThePreview) {
  // Letter n belongs to report n, S for the table and N for text, so report 2 is a text report
  // here.
  core::Customisation().ReportPrintModes = QStringLiteral("SN");
  std::unique_ptr<QStandardItemModel> grid(Clients());
  PrintGridReport(*grid, 2, QStringLiteral("Elenco clienti"), 0, -1);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(captions.first(), QStringLiteral("Anteprima dati - "));
  const QStringList& lines = shown.first();
  EXPECT_EQ(lines.at(0), QStringLiteral(" Elenco clienti"));
  EXPECT_EQ(lines.at(1), QStringLiteral(" "));
  EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("___")));
  EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("C001   Rossi Forniture S.r.l.")));
  // The widest cells take 6 + 22 + 8 characters, and one separator for each of the three columns
  // makes 39.
  EXPECT_EQ(TextPreview().statusText, QStringLiteral("Larghezza stampa car. 39 / 100"));
  EXPECT_FALSE(TextPreview().statusWarning);
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("PrintGridReport")));
  EXPECT_EQ(core::Customisation().ReportPrintModes, QStringLiteral("SN"));
  EXPECT_FALSE(QFile::exists(core::GetPrintNotesTempFile(u'1')));
  EXPECT_FALSE(QFile::exists(core::GetPrintNotesTempFile(u'2')));
}

TEST_F(TextPreviewTest, ConfirmedParametersBuildTheReportAgain) {
  core::Customisation().ReportPrintModes = QStringLiteral("N");
  // Only the first preview asks for the parameters; the second finds the queue empty and ends the
  // loop.
  parametersAnswers = {true};
  std::unique_ptr<QStandardItemModel> grid(Clients());
  PrintGridReport(*grid, 1, QStringLiteral("Elenco clienti"), 0, -1);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(dialogs, 1);
  // Rebuilt with the dialog's rules and mask: the name column is left out.
  EXPECT_TRUE(shown[1].contains(QStringLiteral(" |C001  |1.250,00|")));
  EXPECT_EQ(core::Customisation().ReportPrintModes, QStringLiteral("N"));
}

TEST_F(TextPreviewTest, ChoosingTheTableTurnsTheReportIntoATablePrint) {
  core::Customisation().ReportPrintModes = QStringLiteral("N");
  parametersAnswers = {true};
  switchToTable = true;
  std::unique_ptr<QStandardItemModel> grid(Clients());
  PrintGridReport(*grid, 1, QStringLiteral("Elenco clienti"), 0, -1);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(core::PlaceholderReached(QStringLiteral("PrintGridReport")));  // the table window
  // The choice is kept for later prints: the letter of report 1 turns from N to S.
  EXPECT_EQ(core::Customisation().ReportPrintModes, QStringLiteral("S"));
}

TEST_F(TextPreviewTest, AReportBeyondTheKeptModesPrintsAsATable) {
  core::Customisation().ReportPrintModes = QStringLiteral("N");
  std::unique_ptr<QStandardItemModel> grid(Clients());
  PrintGridReport(*grid, 4, QStringLiteral("Elenco clienti"), 0, -1);
  EXPECT_TRUE(shown.isEmpty());
  // Report 4 has no letter yet, so the string is filled with S up to its place and the first
  // letter stays untouched.
  EXPECT_EQ(core::Customisation().ReportPrintModes, QStringLiteral("NSSS"));
}

TEST_F(TextPreviewTest, KeptParametersAreClampedAsAReportStarts) {
  TextReportParameters p = StoredTextParameters();
  // All four values lie outside their ranges. The extra lines come down to the limit of 10, while
  // the other three go to 9, 210 and 1 instead of the nearest limit.
  p.PrintExtraLines = 14;
  p.ListPrintFontSize = 2;
  p.PrintSheetWidthPortrait = 25;
  p.PrintLineSpacing = 301;
  StoreTextParameters(p);
  ResetTextPreview();
  const TextReportParameters kept = StoredTextParameters();
  EXPECT_EQ(kept.PrintExtraLines, 10);
  EXPECT_EQ(kept.ListPrintFontSize, 9);
  EXPECT_EQ(core::Customisation().PrintSheetWidthPortrait, 210);
  EXPECT_EQ(core::Customisation().PrintLineSpacing, 1);
  EXPECT_EQ(ComputeTextLineWidth(), 100);
  // The pending line takes the separator as its left border before a table text.
  AppendTextPreviewLine(QStringLiteral("Titolo"));
  TextPreview().separator = QStringLiteral(" ");
  AddToPendingLine(QStringLiteral("a "));
  AppendTextPreviewLine(QString());
  AppendDashLine();
  // The second line is the left margin, the blank separator and then "a "; the dashes fill the
  // whole line width of 100 without a margin.
  EXPECT_EQ(TextPreview().lines, (QStringList{QStringLiteral(" Titolo"), QStringLiteral("  a "), QString(100, u'-')}));
}

TEST_F(TextPreviewTest, AReportWiderThanTheSheetSaysSo) {
  TextReportParameters p = StoredTextParameters();
  // A width of 210 holds 100 characters, so 40 holds about 19, too few for the 39 of this list.
  p.PrintSheetWidthPortrait = 40;
  p.PrintExtraLines = 0;
  StoreTextParameters(p);
  core::Customisation().ReportPrintModes = QStringLiteral("N");
  std::unique_ptr<QStandardItemModel> grid(Clients());
  PrintGridReport(*grid, 1, QStringLiteral("Elenco clienti"), 0, -1);
  EXPECT_TRUE(TextPreview().statusWarning);
  EXPECT_TRUE(TextPreview().statusText.endsWith(QStringLiteral(" (Attenzione st. troppo larga)")));
}

TEST_F(TextPreviewTest, RowsTooWideContinueOnFurtherLines) {
  TextReportParameters p = StoredTextParameters();
  p.PrintSheetWidthPortrait = 70;  // 33 characters
  p.PrintRowsOnSeveralLines = true;
  StoreTextParameters(p);
  core::Customisation().ReportPrintModes = QStringLiteral("N");
  QStandardItemModel grid(2, 2);
  // The longest cells have 31 and 25 characters; with two separators that makes 58 against a
  // capacity of 33, so the row has to be split.
  const QStringList cells = {"Descrizione", "Note", "Vite testa esagonale M4x15 zinc", "Confezione da cento pezzi"};
  for (int i = 0; i < cells.size(); ++i) grid.setItem(i / 2, i % 2, new QStandardItem(cells[i]));
  PrintGridReport(grid, 1, QStringLiteral("Articoli"), 0, -1);
  ASSERT_EQ(shown.size(), 1);
  const QStringList& lines = shown.first();
  // Each cell five wider than its column, the second under the first.
  EXPECT_TRUE(lines.contains(QStringLiteral("  Vite testa esagonale M4x15 zinc      ")));
  EXPECT_TRUE(lines.contains(QStringLiteral("  Confezione da cento pezzi      ")));
  EXPECT_TRUE(TextPreview().statusText.endsWith(QStringLiteral(" (Dati divisi su più righe)")));
  EXPECT_TRUE(TextPreview().statusWarning);
}

TEST_F(TextPreviewTest, TheProofPrintCarriesTheEditorsNotes) {
  // PrintProofGrid gets no report number to look up a letter with, so the mode must be set here.
  ReportMode().TabularPrint = false;  // the mode last chosen
  // File 1 is printed between the title and the grid, file 2 after the grid.
  ASSERT_TRUE(core::WriteTextLines(core::GetPrintNotesTempFile(u'1'),
                                   {QString(), QStringLiteral("    Spett.le: Rossi Forniture S.r.l.")}));
  ASSERT_TRUE(core::WriteTextLines(core::GetPrintNotesTempFile(u'2'), {QString(), QStringLiteral("Totale: 122,00")}));
  QStandardItemModel grid(2, 3);
  const QStringList cells = {"Codice", "Descrizione", "Q.tà", "TRP-18", "Trapano", "1"};
  for (int i = 0; i < cells.size(); ++i) grid.setItem(i / 3, i % 3, new QStandardItem(cells[i]));
  PrintProofGrid(grid, {QStringLiteral("Fattura  N. 12"), 1, 2, {0, 1}});
  ASSERT_EQ(shown.size(), 1);
  // "Trapano" is padded to the 11 characters of its title, then come a separator and the quantity
  // right-aligned in the 4 of "Q.tà": 4 + 1 + 3 blanks before the 1.
  const QString text = shown.first().join(u'\n');
  EXPECT_TRUE(text.startsWith(QStringLiteral(" Fattura  N. 12\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("Spett.le: Rossi Forniture S.r.l.")));
  EXPECT_TRUE(text.endsWith(QStringLiteral(" Totale: 122,00")));
  // The text columns on the left, the quantity on the right under its title.
  EXPECT_TRUE(text.contains(QStringLiteral("  TRP-18 Trapano        1 "))) << text.toStdString();
  // The print removes both notes files, so they cannot turn up in a later report.
  EXPECT_FALSE(QFile::exists(core::GetPrintNotesTempFile(u'1')));
  EXPECT_FALSE(QFile::exists(core::GetPrintNotesTempFile(u'2')));
}

}  // namespace text_preview_test
