// The log viewer and the document-file record viewer: reading, size check, searches and the
// two windows.
#include "utilities/log_viewer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "../documents/document_store_fixture.h"
#include "../support/form_shots.h"
#include "../support/list_window_steps.h"
#include "../support/search_box_keys.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "utilities/forms/log_viewer_form.h"
#include "utilities/forms/record_viewer_form.h"
#include "utilities/record_viewer.h"
#include "utilities/utilities_services.h"

namespace {

class LogViewerTest : public DocumentStoreTest {
 protected:
  QString log() const {
    return writeFile(QStringLiteral("Accessi.log"),
                     "12/03/2021 09:10|ROSSI 2021|Accesso\n"
                     "\n"
                     "12/03/2021 09:12|ROSSI|Fattura 2021\n"
                     "13/03/2021 10:00|BIANCHI|Uscita\n"
                     "   \n"
                     "14/03/2021 08:00|VERDI|Accesso\n"
                     "15/03/2021 08:00|NERI|Accesso\n"
                     "16/03/2021 08:00|GIALLI|Accesso\n"
                     "17/03/2021 08:00|BLU|Accesso\n"
                     "18/03/2021 08:00|VIOLA|Stampa documento 1.234\n");
  }
  static const QString kTitles;
};

const QString LogViewerTest::kTitles = QStringLiteral("Data e ora|Utente|Operazione");

TEST_F(LogViewerTest, TenLinesWithTwoBlankGiveEightNumberedRows) {
  const utilities::LogGrid grid = utilities::ReadLogGrid(log(), kTitles);
  ASSERT_EQ(grid.size(), 9);
  EXPECT_EQ(grid[0], (QStringList{QStringLiteral("N."), QStringLiteral("Data e ora"), QStringLiteral("Utente"),
                                  QStringLiteral("Operazione")}));
  EXPECT_EQ(grid[8][0], QStringLiteral("8"));
  EXPECT_EQ(grid[3][2], QStringLiteral("BIANCHI"));
  EXPECT_EQ(utilities::LogCountText(grid), QStringLiteral("Tovati 8"));
  // Without titles two columns: the line up to its first '|'.
  const utilities::LogGrid two = utilities::ReadLogGrid(log(), QString());
  EXPECT_EQ(two[1], (QStringList{QStringLiteral("1"), QStringLiteral("12/03/2021 09:10")}));
  // A missing file gives an empty table.
  EXPECT_EQ(utilities::ReadLogGrid(pathOf(QStringLiteral("manca.log")), kTitles).size(), 1);
}

// The program writes its logs in the Windows code page: the typographic apostrophe and the euro
// sign of a log line are shown and found as typed.
TEST_F(LogViewerTest, LogLinesAreReadInTheCodePageTheProgramWritesThem) {
  const QString file = writeFile(QStringLiteral("Errori.log"),
                                 "12/03/2021 09:10|Cancellazione dell\x92"
                                 "Azienda|\x80 10\r\n");
  const utilities::LogGrid grid = utilities::ReadLogGrid(file, kTitles);
  ASSERT_EQ(grid.size(), 2);
  EXPECT_EQ(grid[1][2], QString::fromUtf8("Cancellazione dell’Azienda"));
  EXPECT_EQ(grid[1][3], QString::fromUtf8("€ 10"));
  EXPECT_EQ(utilities::FilterLogGrid(grid, {QString::fromUtf8("dell’azienda")}, utilities::SearchJoin::And).size(), 2);
}

TEST_F(LogViewerTest, AndWantsEveryWordInOneColumn) {
  const utilities::LogGrid grid = utilities::ReadLogGrid(log(), kTitles);
  const utilities::LogGrid both =
      utilities::FilterLogGrid(grid, {QStringLiteral("rossi"), QStringLiteral("2021")}, utilities::SearchJoin::And);
  ASSERT_EQ(both.size(), 2);
  EXPECT_EQ(both[1][2], QStringLiteral("ROSSI 2021"));
  const utilities::LogGrid either = utilities::FilterLogGrid(
      grid, {QStringLiteral("bianchi"), QStringLiteral(""), QStringLiteral("VERDI")}, utilities::SearchJoin::Or);
  EXPECT_EQ(either.size(), 3);
  EXPECT_EQ(utilities::FilterLogGrid(grid, {}, utilities::SearchJoin::And).size(), 9);
}

TEST_F(LogViewerTest, TheWindowSearchesAndSavesItsPicture) {
  utilities::TFormVisLog form({QStringLiteral("File Accessi"), log(), QStringLiteral(" rossi "), true, kTitles});
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("ROSSI"));
  EXPECT_EQ(form.StringGrid1_Vis->model()->rowCount(), 2);
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Tovati 2"));
  form.ShowAll();
  EXPECT_EQ(form.StringGrid1_Vis->model()->rowCount(), 8);
  EXPECT_EQ(form.StringGrid1_Vis->currentIndex().row() + 1, 6);  // three above the last: its end in view
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVisLog")));
  form.Edit1->setText(QStringLiteral("2021"));
  form.Edit2->setText(QStringLiteral("rossi"));
  form.Search();
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Tovati 1"));
  form.RadioButton2->setChecked(true);
  form.Edit1->setText(QStringLiteral("bianchi"));
  form.Search();
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Tovati 3"));
  // "Stampa" prints the titles and the rows the search shows, as the user sees them.
  form.show();
  const QList<QStringList> printed =
      testing_support::PrintedRows([&form] { QTest::mouseClick(form.ButtonPrint, Qt::LeftButton); }, {1, 2});
  EXPECT_EQ(printed, (QList<QStringList>{{"Data e ora", "Utente"},
                                         {"12/03/2021 09:10", "ROSSI 2021"},
                                         {"12/03/2021 09:12", "ROSSI"},
                                         {"13/03/2021 10:00", "BIANCHI"}}));
}

// The rows read go with the window: a text taken from its grid is the last one holding it once
// the window is closed, so a long log or record file is not kept in memory after each viewing.
TEST_F(LogViewerTest, TheRowsGoWithTheWindow) {
  ASSERT_TRUE(saveNew(1, 2));
  QString cell, record;
  {
    utilities::TFormVisLog form({QStringLiteral("File Accessi"), log(), QString(), false, kTitles});
    cell = form.StringGrid1_Vis->model()->index(0, 2).data().toString();
    ASSERT_EQ(cell, QStringLiteral("ROSSI 2021"));
    EXPECT_FALSE(cell.isDetached());
  }
  EXPECT_TRUE(cell.isDetached());
  {
    utilities::TFormLogDoc form(2026);
    form.RecordGroup->button(2)->setChecked(true);
    form.Show();
    record = form.StringGrid1_Vis->model()->index(0, 4).data().toString();
    ASSERT_EQ(record, QStringLiteral("D1-1"));
    EXPECT_FALSE(record.isDetached());
  }
  EXPECT_TRUE(record.isDetached());
}

TEST_F(LogViewerTest, TheSizeLineMarksStrayBytes) {
  EXPECT_EQ(utilities::RecordFileSizeLine(160, 50),
            QStringLiteral(
                "Size file = 160   N.rec = 3 >>>  Size File x Rec = 53  Size Rec = 50 >>>>>>  E R R O R E <<<<<<"));
  // 100 records and 10 stray bytes: the quotient is still 50, the mark is shown all the same.
  EXPECT_TRUE(utilities::RecordFileSizeLine(5010, 50).contains(
      QStringLiteral("Size File x Rec = 50  Size Rec = 50 >>>>>>  E R R O R E")));
  EXPECT_EQ(utilities::RecordFileSizeLine(5000, 50),
            QStringLiteral("Size file = 5000   N.rec = 100 >>>  Size File x Rec = 50  Size Rec = 50"));
  EXPECT_TRUE(utilities::RecordFileSizeLine(40, 50).isEmpty());
}

TEST_F(LogViewerTest, KeyHeaderAndLineRecordsAreListed) {
  for (int number : {1, 2, 3}) ASSERT_TRUE(saveNew(number, 2));
  utilities::RecordViewerChoice choice;
  choice.year = 2026;
  choice.documentKind = 1;
  utilities::RecordViewerResult keys = utilities::ReadDocumentRecords(choice);
  ASSERT_TRUE(keys.opened);
  ASSERT_GE(keys.grid.size(), 4);
  EXPECT_EQ(keys.grid[0].value(1), QStringLiteral("N.Doc"));
  EXPECT_TRUE(keys.grid[1][0].isEmpty());  // record 0 shows an empty "N."
  EXPECT_FALSE(keys.sizeLine.contains(QStringLiteral("E R R O R E")));
  choice.records = utilities::DocumentRecordKind::Line;
  choice.limitRecords = true;
  choice.maxRecords = 4;
  utilities::RecordViewerResult lines = utilities::ReadDocumentRecords(choice);
  EXPECT_EQ(lines.grid.size(), 5);
  EXPECT_EQ(lines.grid[1][4], QStringLiteral("D1-1"));
  choice.records = utilities::DocumentRecordKind::Header;
  choice.limitRecords = false;
  utilities::RecordViewerResult headers = utilities::ReadDocumentRecords(choice);
  ASSERT_EQ(headers.grid.size(), 4);
  EXPECT_EQ(headers.grid[0][4], QStringLiteral("Nome"));
  // Only the exact shown text of "N.Doc" matches.
  utilities::LogGrid numbers{{QStringLiteral("N."), QStringLiteral("N.Doc")}, {QString(), QStringLiteral("1.234")}};
  EXPECT_EQ(utilities::FilterRecordGrid(numbers, 1, QStringLiteral("1234"), {}).size(), 1);
  EXPECT_EQ(utilities::FilterRecordGrid(numbers, 1, QStringLiteral("1.234"), {}).size(), 2);
  // A file of 3 key records and 10 stray bytes is still listed, with the mark.
  QFile key(documents::BuildDocumentFileName(QStringLiteral("KEY"), false));
  ASSERT_TRUE(key.open(QIODevice::Append));
  key.write(QByteArray(10, ' '));
  key.close();
  choice.records = utilities::DocumentRecordKind::Key;
  keys = utilities::ReadDocumentRecords(choice);
  EXPECT_TRUE(keys.sizeLine.endsWith(QStringLiteral(" >>>>>>  E R R O R E <<<<<<")));
  EXPECT_GE(keys.grid.size(), 4);
}

// The files are named by the choice: the document being edited keeps its kind, year and header.
TEST_F(LogViewerTest, TheRecordsAreReadLeavingTheDocumentBeingEditedAsItWas) {
  ASSERT_TRUE(saveNew(1, 2));
  use(5, 2025, 1);
  documents::Doc().CurrentDocHeader.REC.DestFattNom1 = QStringLiteral("In modifica");
  utilities::RecordViewerChoice choice;
  choice.year = 2026;
  choice.documentKind = 1;
  choice.records = utilities::DocumentRecordKind::Header;
  const utilities::RecordViewerResult headers = utilities::ReadDocumentRecords(choice);
  ASSERT_EQ(headers.grid.size(), 2);
  EXPECT_TRUE(headers.grid[1][4].startsWith(QStringLiteral("Rossi Srl 7")));
  EXPECT_EQ(documents::Doc().CurrentDocKind, 5);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2025);
  EXPECT_EQ(documents::Doc().CurrentDocHeader.REC.DestFattNom1, QStringLiteral("In modifica"));
}

TEST_F(LogViewerTest, TheRecordViewerWindowSavesItsPicture) {
  for (int number : {1, 2, 3}) ASSERT_TRUE(saveNew(number, 2));
  documents::Doc().CurrentDocHeader.REC.DestFattNom1 = QStringLiteral("x");
  utilities::TFormLogDoc form(2026);
  form.RecordGroup->button(2)->setChecked(true);
  form.Show();
  EXPECT_EQ(form.StringGrid1_Vis->model()->rowCount(), 6);
  EXPECT_TRUE(form.Label4->text().startsWith(QStringLiteral("Size file = ")));
  form.EditWord1->setText(QStringLiteral("d2-"));
  form.Search();
  EXPECT_EQ(form.StringGrid1_Vis->model()->rowCount(), 2);
  form.ShowAll();
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormLogDoc")));
  // Invio in a search box searches and goes no further ("Visualizza" took it and read every
  // record again).
  form.EditWord1->clear();
  const testing_support::InvioInSearchBox invio =
      testing_support::TypeAndPressInvio(form, *form.EditWord1, QStringLiteral("d2-"));
  EXPECT_TRUE(invio.stayedOpen);
  EXPECT_EQ(invio.pressed.join(u'|').toStdString(), "");
  EXPECT_EQ(form.StringGrid1_Vis->model()->rowCount(), 2);
}

}  // namespace
