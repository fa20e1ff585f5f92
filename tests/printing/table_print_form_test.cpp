// The table print window offscreen with a clients' list: its values, its requests carried out
// on the preview, the printer (PDF jobs) and the PDF, the mail and the export, the grid's row
// commands, the heading insertion and the named configurations.
#include "printing/forms/table_print_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/custom_parameters_state.h"
#include "core/letterhead.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "einvoice/mail_sending.h"
#include "exchange/exchange_services.h"
#include "exchange/table_text_export.h"
#include "printing/forms/printer_device.h"
#include "printing/higher_service_hooks.h"
#include "printing/page_preview.h"
#include "printing/table_print_actions.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/print_fixture.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"

using namespace printing;

namespace {

// Takes the place of the e-mail window. The session is copied before its result is set, so the
// recorded copy still holds the result as the caller passed it, while the caller's own session
// comes back as true.
class MailRecorder : public einvoice::EmailFormOpener {
 public:
  void exec(einvoice::EmailSession& session) override {
    sessions.append(session);
    session.result = true;
  }
  QList<einvoice::EmailSession> sessions;
};

// Common ground of the tests: a grid whose row 0 holds the titles and rows 1 to 3 the data, with a
// request that describes it. A test adjusts these members first and then builds its window from
// them, often more than one window from the same grid.
class TablePrintFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    grid.setRowCount(4);
    grid.setColumnCount(3);
    // Laid out row by row: entry i goes to row i / 3, column i % 3, so entry 7 lands in row 2,
    // column 1. The amount "abc" is there on purpose as a text that is no number: the totals test
    // expects the sum of the other two.
    const QStringList cells = {"N.", "Ragione sociale", "Importo", "1", "Rossi Forniture S.r.l.", "12,50",
                               "2",  "Bianchi Mario",   "abc",     "3", "Verdi & Figli S.n.c.",   "2"};
    // The model takes ownership of the items, so nothing has to delete them.
    for (int i = 0; i < cells.size(); ++i) grid.setItem(i / 3, i % 3, new QStandardItem(cells[i]));
    // The request holds the mask's address, not its text: a test may still assign to mask after
    // this line and the window reads the new value.
    request.columnMask = &mask;
    request.title = QStringLiteral("Elenco clienti");
    // An index, not a count: the grid has four rows and the titles stand in row 0, so the last
    // data row is 3.
    request.lastRow = 3;
    request.alignments.right = {2};
  }
  // These hooks are global and outlive a test. Some hold a reference to its local variables or
  // point at its local MailRecorder, so they must be gone before the next test opens a window.
  void TearDown() override {
    InstallPrinterDeviceFactory(nullptr);
    InstallTablePrintDialog(nullptr);
    InstallPagePreviewWindow(nullptr);
    einvoice::SetEmailFormOpener(nullptr);
    FormsTest::TearDown();
  }
  // The printer's jobs written as PDF files "job<n>.pdf" in the data folder; with the native
  // format, the printer's own output into "job<n>.prn" (a PDF where no queue exists).
  void InstallPdfPrinter(QPrinter::OutputFormat format = QPrinter::PdfFormat) {
    // The file name is appended to this folder with no separator of its own, so the path must
    // already end in one for pathOf("job1.pdf") to find the same file.
    const QString folder = pathOf(QString());
    // Folder and format are captured by value because the factory runs long after this method has
    // returned. It is called once per printed copy with the copy's number, counted from 1, so each
    // copy gets its own file.
    InstallPrinterDeviceFactory([folder, format](int copy) -> std::unique_ptr<PrintDevice> {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(format);
      const QString extension = format == QPrinter::PdfFormat ? QStringLiteral("pdf") : QStringLiteral("prn");
      // The ending matters: Qt switches a printer to PDF by itself when the output file's name
      // ends in ".pdf". With ".prn" the native format stays as it was set above.
      printer->setOutputFileName(folder + QStringLiteral("job%1.%2").arg(copy).arg(extension));
      return MakeQPrinterDevice(std::move(printer));
    });
  }
  // Reads the window's own table, which has one hidden row on top: grid row r is found at row r +
  // 1, titles at 1 and data from 2. A row or column out of range also reads as empty text, so a
  // check for an empty cell needs a check of the row count beside it.
  static QString Cell(const TFormAntStGrf& form, int row, int column) {
    return form.StringGridVis->model()->index(row, column).data().toString();
  }
  QStandardItemModel grid;
  // One letter per column: S is a ticked column and N one left out, so here column 1 starts
  // unticked.
  QString mask = QStringLiteral("SNS");
  // The window keeps working on this very object: inserting or deleting a row there changes
  // lastRow here.
  GridPrintRequest request;
  TablePrintWindowValues values;
};

// Besides the mask and the row shift, this covers how takeValues reads the line spacing, then
// fills every page of the window to take its pictures.
TEST_F(TablePrintFormTest, ShowsTheGridAndGivesBackTheMask) {
  TFormAntStGrf form(grid, request, values);
  EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(form.StringGridVis->isRowHidden(0));
  EXPECT_EQ(Cell(form, 1, 1), QStringLiteral("Ragione sociale"));
  EXPECT_EQ(Cell(form, 3, 1), QStringLiteral("Bianchi Mario"));
  // The spacing is typed text, so it may start with a space and use either a point or a comma for
  // the decimals.
  const std::pair<QString, double> spacings[] = {{QStringLiteral(" 1.05"), 1.05}, {QStringLiteral(" 1,50"), 1.5}};
  TablePrintSettingsState settings;
  QString back;
  for (const auto& [text, value] : spacings) {
    form.ComboLineSpacing->setEditText(text);
    EXPECT_TRUE(form.takeValues(settings, values, back));
    EXPECT_EQ(back, QStringLiteral("SNS"));
    EXPECT_DOUBLE_EQ(settings.LineSpacing, value) << text.toStdString();
  }
  form.ComboLineSpacing->setEditText(QStringLiteral("abc"));
  // A spacing that is no number makes takeValues fail. Exactly one message is expected in the
  // whole test so far, which also proves that the two good spacings above raised none.
  EXPECT_FALSE(form.takeValues(settings, values, back));
  EXPECT_EQ(port.messageTexts().filter(QStringLiteral("interlinea errata")).size(), 1);
  // A valid spacing is put back before the pictures are taken. The values from here to the totals'
  // caption only serve to show the pages filled in.
  form.ComboLineSpacing->setEditText(QStringLiteral(" 1.05"));
  form.SpinMaxChars->setValue(40);
  form.MemoIniz1->setPlainText(QStringLiteral("Ditta Esempio S.r.l.\nVia Roma 1 - 20100 Milano"));
  form.CheckHeading->setChecked(true);
  form.MemoIniz2->setPlainText(QStringLiteral("Agente: Mario Neri"));
  form.MemoFine1->setPlainText(QStringLiteral("Elenco ad uso interno.\nAggiornato alla data di stampa."));
  form.MemoFine2->setPlainText(QStringLiteral("Ufficio commerciale - tel. 02 1234567"));
  form.CheckNotes->setChecked(true);
  form.CheckListBox_Tot->item(2)->setCheckState(Qt::Checked);
  form.CheckListBox_Red->item(2)->setCheckState(Qt::Checked);
  form.CheckTotals->setChecked(true);
  form.Edit_Tot->setText(QStringLiteral("Totale generale"));
  // Endings of the pictures' names in the order of the tabs: the index is also the tab's index, so
  // a tab moved or added needs the same change here.
  const QStringList pages = {QString(),
                             QStringLiteral("_Dati"),
                             QStringLiteral("_Intestazione"),
                             QStringLiteral("_NoteFinali"),
                             QStringLiteral("_Totali"),
                             QStringLiteral("_Stili")};
  for (int i = 0; i < pages.size(); ++i) {
    form.Tabs->setCurrentIndex(i);
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAntStGrf") + pages[i]));
  }
}

// Each switch is pressed with click(), as a user would, and the controls that depend on it are
// checked straight after.
TEST_F(TablePrintFormTest, VisibilityFollowsTheSwitches) {
  TFormAntStGrf form(grid, request, values);
  form.show();
  // The controls lie on pages not shown: their own visibility is what the switches set.
  EXPECT_TRUE(form.CheckEveryPage->isHidden());
  form.CheckHeading->click();
  EXPECT_FALSE(form.CheckEveryPage->isHidden());
  EXPECT_FALSE(form.CheckHeadingBorder->isHidden());
  EXPECT_TRUE(form.CheckNotesBorder->isHidden());
  form.CheckNotes->click();
  EXPECT_FALSE(form.CheckNotesBorder->isHidden());
  EXPECT_FALSE(form.CheckAverage->isHidden());
  form.CheckSpaceLikeTable->click();
  EXPECT_TRUE(form.CheckAverage->isHidden());
  // The mail button needs a recipient with "@".
  EXPECT_FALSE(form.ButtonMail->isVisibleTo(&form));
  // The recipient is set after the first window was built and a second window is made to see its
  // effect. The spaces around the address must not keep the button away.
  core::Customisation().TablePrintMailRecipient = QStringLiteral(" ufficio@esempio.it ");
  TFormAntStGrf mailing(grid, request, values);
  mailing.show();
  EXPECT_TRUE(mailing.ButtonMail->isVisibleTo(&mailing));
  EXPECT_FALSE(mailing.CheckAutoMail->isHidden());
}

// The items are not flipped one by one: all of them take the opposite of the first. With SNS the
// first is ticked, so the first click unticks everything and the second ticks everything. Flipping
// each item would give NSN and then SNS again, and both checks of item 1 or the final loop would
// fail.
TEST_F(TablePrintFormTest, TheColumnsCaptionInvertsEveryItemFromTheFirst) {
  TFormAntStGrf form(grid, request, values);
  form.InvertColumnsClick();
  EXPECT_EQ(form.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
  form.InvertColumnsClick();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form.CheckListBox1->item(i)->checkState(), Qt::Checked);
}

// PreparePrintJob writes the totals' row into the window's table as well as into the job, so
// calling it again must replace that row. Otherwise the second run would end at row 5 instead of 4
// and could count the first total into the second.
TEST_F(TablePrintFormTest, TotalsAreRefreshedNotAddedTwice) {
  TFormAntStGrf form(grid, request, values);
  form.CheckTotals->setChecked(true);
  form.CheckListBox_Tot->item(2)->setCheckState(Qt::Checked);
  form.Edit_Tot->setText(QStringLiteral("Totali"));
  form.SpinEdit_ColTot->setValue(1);
  form.StringGrid_ArrTot->item(2, 2)->setText(QStringLiteral("12"));  // two decimals
  for (int run = 0; run < 2; ++run) {
    const TablePrintJob job = form.PreparePrintJob();
    // The total takes one row after the three data rows: index 4, hence five rows with the titles.
    EXPECT_EQ(job.lastRow, 4);
    ASSERT_EQ(job.rows.size(), 5);
    EXPECT_EQ(job.rows[4][0], QStringLiteral("#"));
    // The job leaves out the unticked column 1, so its index 1 is the grid's column 2. The sum is
    // 12,50 + 2 = 14,50, with "abc" adding nothing.
    EXPECT_TRUE(job.rows[4][1].startsWith(QStringLiteral("14,5"))) << job.rows[4][1].toStdString();
  }
  // The caption stands in column 1, as set in SpinEdit_ColTot. In the window's table the totals
  // follow the hidden row, the titles and three data rows, so they are at index 5 and make six
  // rows even after two runs.
  EXPECT_EQ(Cell(form, 5, 1), QStringLiteral("Totali"));
  EXPECT_EQ(form.StringGridVis->model()->rowCount(), 6);
  form.CheckTotals->setChecked(false);
  // Unticking the totals takes the row out again at the next preparation.
  EXPECT_EQ(form.PreparePrintJob().lastRow, 3);
}

// The data page's buttons on its rows, as the user presses them.
TEST_F(TablePrintFormTest, RowCommandsKeepTheTitlesAndRenumber) {
  TFormAntStGrf form(grid, request, values);
  // The row buttons lie on this page, which has to be the current one for real mouse clicks to
  // reach them.
  form.Tabs->setCurrentIndex(1);
  form.show();
  // Finds a button by its caption and clicks the first match. A missing caption is recorded as a
  // failure, yet the test goes on.
  const auto press = [&form](const char* caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(caption)) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    ADD_FAILURE() << "no button " << caption;
  };
  // Renumbering is switched on before any row is touched, since the numbers in column 0 are
  // checked after the insertion and the move.
  QTest::mouseClick(form.CheckRenumber, Qt::LeftButton);
  testing_support::ClickGridCell(*form.StringGridVis, 1, 1);
  press("Inserisci riga");  // the titles' row: nothing
  EXPECT_EQ(form.StringGridVis->model()->rowCount(), 5);
  testing_support::ClickGridCell(*form.StringGridVis, 3, 1);
  press("Inserisci riga");
  EXPECT_EQ(form.StringGridVis->model()->rowCount(), 6);
  // The new row goes in above the current one and pushes it down from 3 to 4. With renumbering,
  // column 0 holds the table row less one, so the pushed row now reads 3.
  EXPECT_EQ(Cell(form, 3, 1), QString());
  EXPECT_EQ(Cell(form, 4, 1), QStringLiteral("Bianchi Mario"));
  EXPECT_EQ(Cell(form, 4, 0), QStringLiteral("3"));
  // The caller's request follows the table, from 3 to 4 here and back to 3 after the deletion; a
  // stale value would cut off or overrun the printed rows.
  EXPECT_EQ(request.lastRow, 4);
  // No row is chosen again: the inserted one is still current, so this takes away the empty row
  // and the one below moves back up.
  press("Cancella riga");
  EXPECT_EQ(form.StringGridVis->model()->rowCount(), 5);
  EXPECT_EQ(Cell(form, 3, 1), QStringLiteral("Bianchi Mario"));
  EXPECT_EQ(request.lastRow, 3);
  // A row dragged up moves its cells and is renumbered; the titles cannot move.
  form.StringGridVis->verticalHeader()->moveSection(4, 2);
  // The row from 4 is now at 2 and the former rows 2 and 3 have each gone down by one, numbers
  // included.
  EXPECT_EQ(Cell(form, 2, 1), QStringLiteral("Verdi & Figli S.n.c."));
  EXPECT_EQ(Cell(form, 2, 0), QStringLiteral("1"));
  EXPECT_EQ(Cell(form, 3, 1), QStringLiteral("Rossi Forniture S.r.l."));
  // The header's own move is undone once the cells have moved, so the position on screen and the
  // model's row stay the same number. Code that reads the model by row depends on this.
  EXPECT_EQ(form.StringGridVis->verticalHeader()->logicalIndex(2), 2);
  // Dropping a data row on the titles' place must leave the titles in row 1.
  form.StringGridVis->verticalHeader()->moveSection(3, 1);
  EXPECT_EQ(Cell(form, 1, 1), QStringLiteral("Ragione sociale"));
  // "Ordina" on the current column: the data rows only, the titles stay.
  testing_support::ClickGridCell(*form.StringGridVis, 2, 1);
  // A sort that took in the titles would put "Ragione sociale" between Bianchi and Rossi, so the
  // check on row 1 shows that they were left out.
  press("Ordina");
  EXPECT_EQ(Cell(form, 1, 1), QStringLiteral("Ragione sociale"));
  EXPECT_EQ(Cell(form, 2, 1), QStringLiteral("Bianchi Mario"));
  EXPECT_EQ(Cell(form, 4, 1), QStringLiteral("Verdi & Figli S.n.c."));
  // The print takes the rows as they now stand.
  const QList<QStringList> printed = form.VisibleRows();
  // The rows start with the titles, without the hidden row. Unlike the rows of a print job they
  // still hold the unticked column, which is why index 1 is the name here.
  ASSERT_GE(printed.size(), 4);
  EXPECT_EQ(printed[0][1], QStringLiteral("Ragione sociale"));
  EXPECT_EQ(printed[1][1], QStringLiteral("Bianchi Mario"));
  // A grid of titles and one data row keeps its row and empties it.
  QStandardItemModel small(2, 2);
  small.setItem(0, 1, new QStandardItem(QStringLiteral("Cliente")));
  small.setItem(1, 1, new QStandardItem(QStringLiteral("Rossi")));
  GridPrintRequest one;
  one.lastRow = 1;
  TFormAntStGrf smallForm(small, one, values);
  // The deletion works on the current row, and the only data row is at index 2, below the hidden
  // row and the titles.
  smallForm.StringGridVis->setCurrentIndex(smallForm.StringGridVis->model()->index(2, 1));
  smallForm.DeleteRowClick();
  // The count stays at three: the cells are cleared instead of the row being removed, so a place
  // to type in remains.
  EXPECT_EQ(smallForm.StringGridVis->model()->rowCount(), 3);
  EXPECT_EQ(Cell(smallForm, 2, 1), QString());
}

TEST_F(TablePrintFormTest, InsertingTheHeadingTicksItAndAddsTheLinesOnce) {
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ditta Esempio S.r.l.");
  core::Letterhead().UserDataLines[2] = QStringLiteral("Via Roma 1");
  TFormAntStGrf form(grid, request, values);
  form.MemoIniz1->setPlainText(QStringLiteral("Riga esistente"));
  form.InsertHeadingClick();
  EXPECT_TRUE(form.CheckHeading->isChecked());
  EXPECT_FALSE(form.ButtonInsertHeading->isEnabled());
  EXPECT_EQ(form.MemoIniz1->toPlainText(), QStringLiteral("Ditta Esempio S.r.l.\nVia Roma 1\nRiga esistente"));
  // The text is handed on as the starting values of a second window, where the button has not been
  // used yet. Only finding the lines already in the text can then stop them from being added
  // again.
  values.headingLines = form.MemoIniz1->toPlainText().split(u'\n');
  TFormAntStGrf again(grid, request, values);
  again.InsertHeadingClick();
  EXPECT_EQ(again.MemoIniz1->toPlainText(), form.MemoIniz1->toPlainText());
}

// Each copy is a job of its own, so the device factory is asked twice and writes two files; a
// third file would mean one copy too many.
TEST_F(TablePrintFormTest, TwoCopiesMakeTwoPrintJobsWithoutAPageTotal) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  InstallPdfPrinter();
  TFormAntStGrf form(grid, request, values);
  form.SpinCopies->setValue(2);
  form.CarryOut(TFormAntStGrf::Request::Print);
  for (const QString& job : {QStringLiteral("job1.pdf"), QStringLiteral("job2.pdf")}) {
    const QStringList pages = testing_support::PdfPageTexts(pathOf(job));
    ASSERT_EQ(pages.size(), 1) << job.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pag. 1"))) << pages[0].toStdString();
    // "Pag. 1" alone would also match "Pag. 1/1", so the slash is ruled out separately.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Pag. 1/")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Importo")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Bianchi")));  // the column is not ticked
  }
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("job3.pdf"))));
}

// A deadlines' list as its window hands it over: the payment date and the notes stay empty until
// a deadline is paid or annotated, yet their titles must be read on paper, and the printer's copy
// must be the PDF's, with its text kept as text.
TEST_F(TablePrintFormTest, AListPrintsAsShownOnThePrinterAndInThePdf) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(
      testing_support::PdfToTextAvailable() && print_fixture::ToolAvailable(QStringLiteral("pdffonts")),
      "pdftotext or pdffonts missing");
  const QStringList titles = {"N.", "Data Scad.", "Cliente", "Documento", "Importo", "Data Pag.", "Annotazioni"};
  // Thirteen rows: the titles and twelve deadlines. Only the first five of the seven columns are
  // filled below, which leaves the last two with a title and nothing else.
  QStandardItemModel deadlines(13, int(titles.size()));
  for (int c = 0; c < titles.size(); ++c) deadlines.setItem(0, c, new QStandardItem(titles[c]));
  for (int r = 1; r <= 12; ++r) {
    const QStringList cells = {QString::number(r), QStringLiteral("31/01/2027"),
                               QStringLiteral("Rossi Forniture Industriali S.r.l. - Milano"),
                               QStringLiteral("Fattura n. %1/A del 15/12/2026").arg(r), QStringLiteral("1.220,00")};
    for (int c = 0; c < cells.size(); ++c) deadlines.setItem(r, c, new QStandardItem(cells[c]));
  }
  // One S for each of the seven columns. The request points at this local text, so it has to live
  // as long as the window.
  QString allColumns = QStringLiteral("SSSSSSS");
  GridPrintRequest deadlinesRequest;
  deadlinesRequest.columnMask = &allColumns;
  deadlinesRequest.title = QStringLiteral("Scadenzario Clienti");
  deadlinesRequest.lastRow = 12;
  deadlinesRequest.alignments.right = {4};
  InstallPdfPrinter(QPrinter::NativeFormat);
  const QString pdf = core::WorkingFolders().ExchangeFolder.file(QStringLiteral("Scadenzario.pdf"));
  // Answers the question for a file name in advance; only the PDF request asks it, the print goes
  // to the factory's file.
  port.chooseNextFile(pdf);
  core::SystemData().AfterPdfAction = 3;  // nothing after the PDF is made
  TFormAntStGrf form(deadlines, deadlinesRequest, values);
  form.CarryOut(TFormAntStGrf::Request::Print);
  form.CarryOut(TFormAntStGrf::Request::Pdf);
  const QStringList headings = {"Scad.", "Cliente", "Documento", "Importo", "Pag.", "Annotazioni"};
  QList<QList<double>> starts;  // each heading's left edge as a share of the page, per copy
  // The printer's copy comes first and the PDF second. Both go through the same measurements,
  // which are compared with each other only after the loop.
  for (const QString& file : {pathOf(QStringLiteral("job1.prn")), pdf}) {
    SCOPED_TRACE(file.toStdString());
    const QStringList fonts = testing_support::PdfFontTypes(file);
    EXPECT_FALSE(fonts.isEmpty());
    // In a Type 3 font each glyph is a small drawing of its own, so one here would mean that the
    // text was not written with a real font.
    EXPECT_FALSE(fonts.join(u'|').contains(QStringLiteral("Type 3"))) << fonts.join(u'|').toStdString();
    const QList<testing_support::PdfWord> words = testing_support::PdfWords(file);
    // The word read, on the headings' line when it is one of them.
    auto word = [&](const QString& text, const testing_support::PdfWord* line = nullptr) {
      for (const testing_support::PdfWord& w : words)
        if (w.text == text && (line == nullptr || std::abs(w.box.center().y() - line->box.center().y()) < 2)) return w;
      ADD_FAILURE() << text.toStdString() << " not read";
      return testing_support::PdfWord{};
    };
    EXPECT_EQ(word(QStringLiteral("Forniture")).page, 0);
    EXPECT_EQ(word(QStringLiteral("1.220,00")).page, 0);
    // Every title at the size of the others: none shrunk into a column narrower than it.
    const testing_support::PdfWord client = word(QStringLiteral("Cliente"));
    const double height = client.box.height();
    QList<double> left;
    for (const QString& heading : headings) {
      const testing_support::PdfWord w = word(heading, &client);
      EXPECT_NEAR(w.box.height(), height, height * 0.05) << heading.toStdString();
      // Kept as a share of the page's width, so the two files can be compared even if their page
      // sizes differ a little. The lower limit of 1 avoids a division by zero for a word that was
      // not found.
      left.append(w.box.left() / std::max(1.0, w.pageWidth));
    }
    // The table spans the page between its margins.
    EXPECT_GT(left.last(), 0.75);
    // The last row where the other copy has it, and the texts clear of the columns' rules: the
    // table's edge is 1 mm inside the left margin of 7 mm.
    const testing_support::PdfWord last = words.last();
    EXPECT_EQ(last.text, QStringLiteral("1.220,00"));
    const testing_support::PdfWord number = word(QStringLiteral("12"), &last);
    // Points in a millimetre, about 2.83, since the words are measured in points.
    const double mm = 72 / 25.4;
    // The 8 mm are the 7 mm margin and the 1 mm up to the table's edge. The number must begin more
    // than 0.8 mm further in, so beyond about 22.7 + 2.3 = 25 points.
    EXPECT_GT(number.box.left() - 8 * mm, 0.8 * mm);
    // The rule between the last two columns runs through this gap, so the gap has to leave room on
    // both sides of it: more than 1.7 mm, about 4.8 points.
    EXPECT_GT(
        word(QStringLiteral("Annotazioni"), &client).box.left() - word(QStringLiteral("Pag."), &client).box.right(),
        1.7 * mm);
    // Two more values follow the six headings: the last row's bottom edge and the left edge of its
    // number. The bottom is divided by the width too, which does no harm as both copies are
    // treated alike.
    left.append(last.box.bottom() / std::max(1.0, last.pageWidth));
    left.append(number.box.left() / std::max(1.0, number.pageWidth));
    starts.append(left);
  }
  ASSERT_EQ(starts.size(), 2);
  ASSERT_EQ(starts[0].size(), headings.size() + 2);
  // The tolerance is a share of the width: on a page 210 mm wide, 0.003 is about 0.6 mm.
  for (int i = 0; i < starts[0].size(); ++i) EXPECT_NEAR(starts[0][i], starts[1][i], 0.003) << i;
}

TEST_F(TablePrintFormTest, ThePreviewStacksEveryPageOnOnePicture) {
  bool shown = false;
  // The hook only learns that the window is to be shown; the picture itself is passed through
  // PagePreview(), where it is read below.
  InstallPagePreviewWindow([&](bool allowEdit, const QString&) {
    shown = true;
    EXPECT_FALSE(allowEdit);
  });
  QStandardItemModel longList(121, 2);
  longList.setItem(0, 1, new QStandardItem(QStringLiteral("Cliente")));
  for (int r = 1; r <= 120; ++r) {
    longList.setItem(r, 0, new QStandardItem(QString::number(r)));
    longList.setItem(r, 1, new QStandardItem(QStringLiteral("Cliente di prova %1").arg(r)));
  }
  GridPrintRequest longRequest;
  longRequest.lastRow = 120;
  longRequest.title = QStringLiteral("Report");
  TFormAntStGrf form(longList, longRequest, values);
  const TablePrintJob job = form.PreparePrintJob();
  const QSize page = TablePreviewPageSize(800, 0, 0);
  // The sheet takes 92% of the given width, 800 * 0.92 = 736, and the proportions of A4: 736 * 297
  // / 210 is 1041 when rounded.
  EXPECT_EQ(page, QSize(736, 1041));
  // Counted for a width of 800, while the preview is drawn for the screen's width. The height
  // check therefore also expects the number of pages not to depend on the width.
  const int pages = CountTablePages(job, page);
  ASSERT_GE(pages, 2);
  form.CarryOut(TFormAntStGrf::Request::Preview);
  EXPECT_TRUE(shown);
  const QImage& picture = PagePreview().PreviewPageBitmap;
  // Each page takes a strip 2% higher than the sheet: with a sheet of 1041 and three pages, 1041 *
  // 1.02 * 3 gives 3185. Rounding is done once on the whole, not page by page.
  EXPECT_EQ(picture.height(), qRound(TablePreviewPageSize(core::GetScreenWidthCapped(), 0, 0).height() * 1.02 * pages));
  // The sheet's grey edge is drawn on the first page.
  bool grey = false;
  // Looks along one line near the top of the first page and stops at the first pixel of exactly
  // this grey.
  for (int x = 0; x < picture.width() && !grey; ++x) grey = picture.pixelColor(x, 30) == QColor(0x80, 0x80, 0x80);
  EXPECT_TRUE(grey);
}

TEST_F(TablePrintFormTest, APdfAskedForGoesUnderTheChosenName) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QString pdf = core::WorkingFolders().ExchangeFolder.file(QStringLiteral("Clienti.pdf"));
  port.chooseNextFile(pdf);
  core::SystemData().AfterPdfAction = 3;  // nothing after the PDF is made
  TFormAntStGrf form(grid, request, values);
  form.CarryOut(TFormAntStGrf::Request::Pdf);
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Importo"))) << pages[0].toStdString();
  // Cancelling the name makes nothing.
  port.chooseNextFile(QString());
  // The file of the first request is removed, so that one found afterwards could only come from
  // the second.
  QFile::remove(pdf);
  form.CarryOut(TFormAntStGrf::Request::Pdf);
  EXPECT_FALSE(QFile::exists(pdf));
}

// No file name is prepared here: the PDF goes straight into the exchange folder, named after the
// title, and the settings key picks the file of mail texts.
TEST_F(TablePrintFormTest, TheMailCarriesThePdfAndTheReportsMailTexts) {
  MailRecorder mail;
  einvoice::SetEmailFormOpener(&mail);
  core::Customisation().TablePrintMailRecipient = QStringLiteral("ufficio@esempio.it");
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ditta Esempio S.r.l.");
  request.settingsKey = QStringLiteral("Ds_05");
  TFormAntStGrf form(grid, request, values);
  form.MailClick();
  ASSERT_EQ(mail.sessions.size(), 1);
  // A reference into the recorder's list, valid because nothing is recorded after it.
  const einvoice::EmailSession& s = mail.sessions.first();
  EXPECT_EQ(s.to, QStringLiteral("ufficio@esempio.it"));
  EXPECT_TRUE(s.subject.contains(QStringLiteral("Elenco clienti"))) << s.subject.toStdString();
  ASSERT_EQ(s.attachments.size(), 1);
  EXPECT_EQ(s.attachments[0], core::WorkingFolders().ExchangeFolder.file(QStringLiteral("Elenco clienti.pdf")));
  EXPECT_TRUE(QFile::exists(s.attachments[0]));
  EXPECT_TRUE(s.textsFile.contains(QStringLiteral("EmailSt_Ds_05"))) << s.textsFile.toStdString();
}

TEST_F(TablePrintFormTest, TheExportTakesTheTitlesAndDataOfTheColumnsShown) {
  exchange::TableExportRequest exported;
  bool called = false;
  // The request is copied, since the reference is only known to be good during the call.
  exchange::SetTableExportWindow([&](const exchange::TableExportRequest& r) {
    exported = r;
    called = true;
  });
  TFormAntStGrf form(grid, request, values);
  form.ExportClick();
  // TearDown does not cover this hook, and it refers to local variables. It is removed before the
  // first ASSERT, which could otherwise leave the test with the hook still installed.
  exchange::SetTableExportWindow(nullptr);
  ASSERT_TRUE(called);
  EXPECT_EQ(exported.title, QStringLiteral("Elenco clienti"));
  // The titles and three data rows. The hidden row is left out, so grid and export rows have the
  // same index.
  ASSERT_EQ(exported.rows.size(), 4);
  EXPECT_EQ(exported.rows[0][1], QStringLiteral("Ragione sociale"));
  EXPECT_EQ(exported.rows[3][2], QStringLiteral("2"));
}

TEST_F(TablePrintFormTest, WithoutTheDataExchangeTheExportReachesThePlaceholder) {
  InstallTableTextExport({});  // the data exchange installs it at start: a build without it
  TFormAntStGrf form(grid, request, values);
  form.ExportClick();
  // Put back before the check, so that later tests find the real export whatever the outcome here.
  InstallTableTextExport(exchange::ExportTableToText);
  // value(0) gives an empty text when no placeholder was reached: the test then fails instead of
  // breaking off.
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders.value(0), QStringLiteral("ExportTableToText"));
}

TEST_F(TablePrintFormTest, WithoutTheEInvoicesTheMailReachesThePlaceholder) {
  // A copy of all the hooks, not a reference: the accessor hands out the shared object itself,
  // which is changed in the next line and restored from this copy.
  const EInvoicePrintHooks installed = InstalledEInvoicePrintHooks();
  InstalledEInvoicePrintHooks().composeEmail = {};  // the e-invoices install it at start: a build without them
  core::Customisation().TablePrintMailRecipient = QStringLiteral("ufficio@esempio.it");
  TFormAntStGrf form(grid, request, values);
  form.MailClick();
  InstalledEInvoicePrintHooks() = installed;
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders.value(0), QStringLiteral("ComposeEmail"));
}

// Two ways of saving: the default goes to the file named by the settings key, a configuration to a
// path of its own. Both are read back, the first line by line and the second through another
// window.
TEST_F(TablePrintFormTest, SaveInDefaultAndANamedConfigurationReadBack) {
  request.settingsKey = QStringLiteral("Ds_07");
  TFormAntStGrf form(grid, request, values);
  form.SpinLeft->setValue(15);
  form.CheckSpaceLikeTable->setChecked(true);
  form.CheckKeepTitle->setChecked(true);
  form.EditTitle->setText(QStringLiteral("Clienti attivi"));
  form.SaveInDefaultClick();
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(TablePrintSettingsFile(request.settingsKey), lines));
  // The file has no names, only positions counted from 0: a value inserted in the middle would
  // shift every later one and make saved files unreadable.
  EXPECT_EQ(lines[1], QStringLiteral("15"));
  EXPECT_EQ(lines[45], QStringLiteral("15"));
  EXPECT_EQ(lines[58], QString());
  EXPECT_EQ(lines[57], QStringLiteral("Clienti attivi"));

  const QString configuration = pathOf(QStringLiteral("Clienti.~16"));
  // These two are ticked after the default was saved, so the second window can only get them from
  // the configuration.
  form.CheckListBox_Grs->item(1)->setCheckState(Qt::Checked);
  form.RadioSideways->setChecked(true);
  TablePrintWindowValues taken;
  QString taken_mask;
  TablePrintSettingsState settings;
  form.takeValues(settings, taken, taken_mask);
  ASSERT_TRUE(SaveTablePrintConfiguration(configuration, taken));
  // Starts from empty values, so nothing reaches this window through the ones taken from the
  // first.
  TFormAntStGrf other(grid, request, {});
  ASSERT_TRUE(other.ApplyConfiguration(configuration));
  EXPECT_EQ(other.SpinLeft->value(), 15);
  EXPECT_TRUE(other.RadioSideways->isChecked());
  EXPECT_TRUE(other.CheckSpaceLikeTable->isChecked());
  EXPECT_EQ(other.EditTitle->text(), QStringLiteral("Clienti attivi"));
  EXPECT_EQ(other.CheckListBox_Grs->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(other.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(TablePrintFormTest, TheInstalledWindowReturnsTheMaskAndTheNextMode) {
  InstallTablePrintForm();
  // ShowGridPrintForm does not return while its window is open. The click is therefore queued
  // first and runs inside the window's own event loop.
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    // The first radio button is only a fallback in case the caption is not found; the loop then
    // picks the one wanted.
    auto* text = form->findChild<QRadioButton*>();
    for (QRadioButton* radio : form->findChildren<QRadioButton*>())
      if (radio->text() == QStringLiteral("Testo -> Word")) text = radio;
    text->click();  // changing the next print's mode closes the window
  });
  mask = QStringLiteral("NSS");
  ShowGridPrintForm(grid, request);
  EXPECT_EQ(mask, QStringLiteral("NSS"));
  EXPECT_FALSE(ReportMode().TabularPrint);
  // TearDown leaves this hook alone, so the test takes the window out itself.
  InstallGridPrintWindow(nullptr);
}

// One window is used throughout and each button overwrites the request left by the one before;
// "Chiudi" sets it back to None.
TEST_F(TablePrintFormTest, TheBottomBarRequestsAPrintOnlyAfterThePrintDialog) {
  TFormAntStGrf form(grid, request, values);
  auto button = [&form](const QString& caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == caption) return b;
    // The cast gives both returns the same type, which the lambda needs to have its return type
    // deduced.
    return static_cast<QPushButton*>(nullptr);
  };
  ASSERT_NE(button(QStringLiteral("Stampa")), nullptr);
  // The print dialog is refused: no request is noted and the window's result stays 0, as if the
  // button had not been pressed.
  InstallTablePrintDialog([] { return false; });
  button(QStringLiteral("Stampa"))->click();
  EXPECT_EQ(form.request(), TFormAntStGrf::Request::None);
  EXPECT_EQ(form.result(), 0);
  InstallTablePrintDialog([] { return true; });
  button(QStringLiteral("Stampa"))->click();
  EXPECT_EQ(form.request(), TFormAntStGrf::Request::Print);
  button(QStringLiteral("PDF ->"))->click();
  EXPECT_EQ(form.request(), TFormAntStGrf::Request::Pdf);
  button(QStringLiteral("Anteprima"))->click();
  EXPECT_EQ(form.request(), TFormAntStGrf::Request::Preview);
  button(QStringLiteral("Chiudi"))->click();
  EXPECT_EQ(form.request(), TFormAntStGrf::Request::None);
}

}  // namespace

namespace {

// "PDF ->" under a name the disk refuses (a folder stands there): "Durante la stampa" is said and
// no file is made; the window comes back for another try, and the next name is written.
TEST_F(TablePrintFormTest, APdfThatCannotBeWrittenIsToldAndTheWindowComesBack) {
  InstallTablePrintForm();
  core::SystemData().AfterPdfAction = 3;  // nothing after the PDF is made
  const QString refused = pathOf(QStringLiteral("Clienti.pdf"));
  // A folder of that name makes opening the file for writing fail.
  ASSERT_TRUE(QDir().mkpath(refused));
  const QString written = pathOf(QStringLiteral("Clienti bis.pdf"));
  const auto pdfButton = [](QWidget& form) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("PDF ->")) return b;
    return static_cast<QPushButton*>(nullptr);
  };
  // Turns an action on the window into a step of the script. The step reports whether the widget
  // really was the print window, and acts only then. The action is copied, because the step runs
  // after this call has ended.
  const auto onWindow = [](std::function<void(TFormAntStGrf&)> act) -> testing_support::ModalScript::Step {
    return [act](QWidget* w) {
      auto* form = dynamic_cast<TFormAntStGrf*>(w);
      if (form != nullptr) act(*form);
      return form != nullptr;
    };
  };
  QStringList boxesAtSecondShow;
  // One step for each showing of the window: a name that fails, a name that works, then closing.
  // The window also returns after a PDF that succeeded, so without the third step the call below
  // would never end.
  testing_support::ModalScript script({onWindow([&](TFormAntStGrf& form) {
                                         port.chooseNextFile(refused);
                                         QTest::mouseClick(pdfButton(form), Qt::LeftButton);
                                       }),
                                       onWindow([&](TFormAntStGrf& form) {
                                         // Copied before clear() empties the list, so only the
                                         // messages of the first attempt are counted later.
                                         for (const auto& b : port.boxes()) boxesAtSecondShow << b.text;
                                         port.clear();
                                         port.chooseNextFile(written);
                                         QTest::mouseClick(pdfButton(form), Qt::LeftButton);
                                       }),
                                       onWindow([](TFormAntStGrf& form) { form.reject(); })});
  script.start();
  ShowGridPrintForm(grid, request);
  InstallGridPrintWindow(nullptr);
  EXPECT_EQ(script.done(), 3u);
  ASSERT_EQ(boxesAtSecondShow.size(), 1) << boxesAtSecondShow.join(u'\n').toStdString();
  EXPECT_TRUE(boxesAtSecondShow[0].contains(QStringLiteral("Durante la stampa"))) << boxesAtSecondShow[0].toStdString();
  // The folder must still be a folder, neither replaced nor removed by the failed attempt.
  EXPECT_TRUE(QFileInfo(refused).isDir());
  EXPECT_TRUE(QFileInfo(written).isFile());
}

}  // namespace
