// The text print windows offscreen: the parameters dialog, the text preview and the page preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>

#include "core/clock.h"
#include "core/command_routines.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/rich_text.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "printing/forms/form_an_st_parametri.h"
#include "printing/forms/form_anteprima_st.h"
#include "printing/forms/form_anteprima_st3.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/pdf_text.h"
#include "support/replace_question.h"
#include "support/required_tools.h"
#include "support/worker_processes.h"

using namespace printing;

namespace text_preview_forms_test {

// Builds small text reports, opens the print windows on them and works the controls as a user
// would. BuildReport fills the shared preview text, PrepareReport loads it into the text window,
// and OpenPagePreview saves that window's document as rich text for the page window to lay out.
// The parameters dialog instead works on a grid and stores its values outside itself, where the
// tests look for them. Answers to questions and file choices are queued on port before the action
// that asks. Dialog runners and the shared printer's file name outlive a test, so they are put
// back after use.
class TextPreviewFormsTest : public testing_support::FormsTest {
 protected:
  void TearDown() override {
    // Done here and not in the test that installs it, so that it also happens when that test stops
    // at a failed ASSERT. An empty function removes the installed dialog.
    InstallPrinterSetupDialog({});
    FormsTest::TearDown();
  }
  static QStandardItemModel* Articles(int columns) {
    // The caller owns the returned model; the tests hold it in a unique_ptr that must outlive the
    // dialog built on it.
    auto* grid = new QStandardItemModel(3, columns);
    // The fourth title is empty on purpose: the dialog has to make up a name for that column.
    // Columns past the fifth are called "Dato".
    const QStringList titles = {"Codice", "Descrizione", "U.M.", "", "Prezzo"};
    for (int c = 0; c < columns; ++c) {
      grid->setItem(0, c, new QStandardItem(c < titles.size() ? titles[c] : QStringLiteral("Dato")));
      grid->setItem(1, c, new QStandardItem(QStringLiteral("TRP-%1").arg(c)));
      grid->setItem(2, c, new QStandardItem(QStringLiteral("VIT-%1").arg(c)));
    }
    return grid;
  }
  // A report as the text mode leaves it for the window.
  static void BuildReport(int rows) {
    // The preview text is shared and grows line by line, so an earlier report would otherwise stay
    // in front of this one.
    ResetTextPreview();
    AppendTextPreviewLine(QStringLiteral("12/12/2026 - Elenco articoli"));
    AppendTextPreviewLine(QString());
    QStandardItemModel grid(rows + 1, 3);
    grid.setItem(0, 0, new QStandardItem(QStringLiteral("Codice")));
    grid.setItem(0, 1, new QStandardItem(QStringLiteral("Descrizione")));
    grid.setItem(0, 2, new QStandardItem(QStringLiteral("Prezzo")));
    for (int r = 1; r <= rows; ++r) {
      // Padded to three digits, so row 90 is "VIT090", the text that the print test looks for on
      // the last page.
      grid.setItem(r, 0, new QStandardItem(QStringLiteral("VIT%1").arg(r, 3, 10, QLatin1Char('0'))));
      grid.setItem(r, 1, new QStandardItem(QStringLiteral("Vite testa esagonale M%1 zincata").arg(4 + r % 8)));
      grid.setItem(r, 2, new QStandardItem(QStringLiteral("%1,50").arg(r)));
    }
    QString mask;
    GridReportRequest request;
    // Row 0 holds the titles, so the index of the last row equals the number of data rows.
    request.lastRow = rows;
    request.alignments.right = {2};
    WriteGridToTextPreview(grid, request, mask);
  }
  // The report of so many rows saved as "Vis. Pag." saves it, and shown page by page.
  static void OpenPagePreview(int rows, TFormAnteprimaSt3& form) {
    BuildReport(rows);
    // This window is used only to lay out the report and give its document; it is never shown.
    TFormAnteprimaSt text;
    text.PrepareReport(QStringLiteral("Anteprima dati - "));
    const QString file = core::WorkingFolders().TempFolder + QStringLiteral("Anteprima.rtf");
    // A failed ASSERT leaves only this helper, and the calling test goes on with a form that has
    // no file loaded.
    ASSERT_TRUE(core::WriteFileBytes(file, core::WriteRichText(*text.Editor->document())));
    form.LoadFile(file);
    form.ShowPreviewPage();
  }
};

TEST_F(TextPreviewFormsTest, ParametersDialogTicksTheMaskAndGivesItBackWhole) {
  std::unique_ptr<QStandardItemModel> grid(Articles(5));
  // The mask covers three of the five columns, and the two it does not mention start ticked. So
  // "SNS" shows as S, N, S, S, S and comes back written out in full.
  TFormAnStParametri form(*grid, 0, 4, true, QStringLiteral("SNS"));
  const QList<Qt::CheckState> ticks = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Checked};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form.CheckListBox1->item(i)->checkState(), ticks[i]) << i;
  EXPECT_EQ(form.CheckListBox1->item(3)->text(), QStringLiteral("Colonna 3"));  // an empty heading
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAnStParametri")));
  // Confirming comes first: Finish returns true and hands over the mask only after this button.
  form.BitBtn1Click();
  QString mask = QStringLiteral("SNS");
  EXPECT_TRUE(form.Finish(mask));
  EXPECT_EQ(mask, QStringLiteral("SNSSS"));
  // A small "s" is no tick.
  TFormAnStParametri small(*grid, 0, 4, true, QStringLiteral("s"));
  EXPECT_EQ(small.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(TextPreviewFormsTest, ConfirmedValuesAreClamped) {
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  struct Case {
    int width, size, spacing;
    int keptWidth, keptSize, keptSpacing;
  };
  // The first case is out of range in each field, the second is accepted as it is. Spacing does
  // not stop at the nearest limit: 301 becomes 1, although 300 is kept.
  const Case cases[] = {{20, 3, 301, 210, 9, 1}, {250, 12, 300, 250, 12, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TFormAnStParametri form(*grid, 0, 2, true, QString());
    form.SpinEdit1->setValue(c.width);
    form.SpinEdit2->setValue(c.size);
    form.SpinEdit3->setValue(c.spacing);
    form.BitBtn1Click();
    // Starts empty; this test looks only at the stored values, not at the mask.
    QString mask;
    ASSERT_TRUE(form.Finish(mask));
    EXPECT_EQ(core::Customisation().PrintSheetWidthPortrait, c.keptWidth);
    EXPECT_EQ(StoredTextParameters().ListPrintFontSize, c.keptSize);
    EXPECT_EQ(core::Customisation().PrintLineSpacing, c.keptSpacing);
  }
}

TEST_F(TextPreviewFormsTest, LongDataSplitOverLines) {
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  TextReportParameters p = StoredTextParameters();
  // Stored before the dialog is built, because the dialog takes its starting values from there:
  // with 0 extra lines the number field starts hidden.
  p.PrintExtraLines = 0;
  StoreTextParameters(p);
  TFormAnStParametri form(*grid, 0, 2, true, QString());
  EXPECT_TRUE(form.SpinEdit5->isHidden());
  form.CheckBox2->setChecked(true);
  // Ticking the box shows the field and lifts its value from 0 to 1, since splitting needs at
  // least one extra line.
  form.UpdatePrintParameterControls();
  EXPECT_EQ(form.SpinEdit5->value(), 1);
  EXPECT_FALSE(form.SpinEdit5->isHidden());
  EXPECT_FALSE(form.CheckBox3->isHidden());
  form.SpinEdit5->setValue(4);
  form.CheckBox2->setChecked(false);  // unticked: no extra lines whatever the edit shows
  // Printing rows on several lines hides the whole splitting group.
  form.CheckBox5->setChecked(true);
  form.UpdatePrintParameterControls();
  EXPECT_TRUE(form.GroupSplit->isHidden());
  form.BitBtn1Click();
  QString mask;
  form.Finish(mask);
  // The field was left at 4, so a 0 here shows that the unticked box decides and not the number.
  EXPECT_EQ(StoredTextParameters().PrintExtraLines, 0);
  EXPECT_TRUE(StoredTextParameters().PrintRowsOnSeveralLines);
}

// Passes the settings folder from the first process to the second through the environment; both
// tests must use this same name.
constexpr char kParametersSysFolder[] = "BRISOVAL_PRINT_PARAMETERS_SYS";

// What the dialog shows of the values a new start must bring back.
QString ShownParameters(const TFormAnStParametri& form) {
  // One string for the four values, so that both processes compare the same text; a ticked box
  // shows as 1.
  return QStringLiteral("carattere=%1 dividere=%2 righe=%3 piu_righe=%4")
      .arg(form.SpinEdit2->value())
      .arg(form.CheckBox2->isChecked())
      .arg(form.SpinEdit5->value())
      .arg(form.CheckBox5->isChecked());
}

// The user sets the font size, the extra lines of long data and "Stampare i dati su più righe"
// with the keyboard and the mouse and confirms; the program, started again in a new process on the
// same settings, opens the dialog with them as they were left.
TEST_F(TextPreviewFormsTest, ConfirmedParametersAreKeptAcrossARestart) {
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  TFormAnStParametri form(*grid, 0, 2, true, QString());
  // Key presses go to the widget that has the focus, so the window must be shown and active, with
  // its events processed, before typing.
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  const auto typeInto = [](QSpinBox* spin, const QString& text) {
    QTest::mouseClick(spin, Qt::LeftButton);
    // Selects the old number first, so that the typed digits replace it instead of being added to
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
  };
  typeInto(form.SpinEdit2, QStringLiteral("12"));
  // The box may already be ticked from the stored values. It is unticked first, so that the next
  // click surely ticks it. The clicks aim near the corner, where the tick box itself is drawn.
  if (form.CheckBox2->isChecked()) QTest::mouseClick(form.CheckBox2, Qt::LeftButton, {}, QPoint(6, 6));
  QTest::mouseClick(form.CheckBox2, Qt::LeftButton, {}, QPoint(6, 6));  // "Dividere ...": one line at least
  typeInto(form.SpinEdit5, QStringLiteral("3"));
  QTest::mouseClick(form.CheckBox5, Qt::LeftButton, {}, QPoint(6, 6));
  // Checked before confirming, so that a key or click that went astray is not mistaken for a value
  // lost in saving.
  ASSERT_EQ(ShownParameters(form), QStringLiteral("carattere=12 dividere=1 righe=3 piu_righe=1"));
  QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
  QString mask;
  ASSERT_TRUE(form.Finish(mask));
  ASSERT_TRUE(core::SaveCustomisationParameters());  // as the program's end saves them
  // The name must match the test below exactly. Its DISABLED_ prefix keeps it out of a normal run,
  // and this call is what runs it, in a process of its own.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("TextPreviewFormsTest.DISABLED_TheParametersComeBackInANewProcess"),
      {{{QString::fromLatin1(kParametersSysFolder), core::WorkingFolders().SysFolder}}}));
}

// The worker of the test above: the settings read as a start reads them, the dialog opened.
TEST_F(TextPreviewFormsTest, DISABLED_TheParametersComeBackInANewProcess) {
  const QString sys = qEnvironmentVariable(kParametersSysFolder);
  // Also covers a run that includes disabled tests: without the folder there is nothing to check,
  // so the test is skipped and does not fail.
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the parameters kept across a restart";
  // Must come before loading, so that the first process's saved settings are the ones read.
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadCustomisationParameters());
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  const TFormAnStParametri form(*grid, 0, 2, true, QString());
  EXPECT_EQ(ShownParameters(form).toStdString(), "carattere=12 dividere=1 righe=3 piu_righe=1");
}

TEST_F(TextPreviewFormsTest, ChoosingTheTableClosesTheDialogWithoutChanges) {
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  // Set before the dialog is built, which chooses its radio button from it.
  ReportMode().TabularPrint = false;
  TFormAnStParametri form(*grid, 0, 2, true, QStringLiteral("SSN"));
  EXPECT_TRUE(form.RadioText->isChecked());
  form.SpinEdit2->setValue(14);
  form.ModeChosen(0);  // the selected entry: nothing
  // Entry 0 is the mode already in use, so choosing it must not close the dialog.
  EXPECT_EQ(form.result(), 0);
  form.RadioTable->setChecked(true);
  form.ModeChosen(1);
  QString mask = QStringLiteral("SSN");
  // Switching to the table changes the report mode but counts as not confirmed: the mask is
  // untouched and the typed size 14 is dropped, leaving 9 stored.
  EXPECT_FALSE(form.Finish(mask));
  EXPECT_TRUE(ReportMode().TabularPrint);
  EXPECT_EQ(mask, QStringLiteral("SSN"));
  EXPECT_EQ(StoredTextParameters().ListPrintFontSize, 9);
}

TEST_F(TextPreviewFormsTest, ThePrinterSetUpTurnsTheSheet) {
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  // Answers the printer set-up at once as accepted, so no real dialog opens.
  InstallPrinterSetupDialog([] { return true; });
  // The fourth argument is false here, unlike in the other tests, and the choice between text and
  // table is then hidden.
  TFormAnStParametri form(*grid, 0, 2, false, QString());
  EXPECT_TRUE(form.RadioGroup_TpSt->isHidden());
  EXPECT_EQ(form.BitBtn4->text(), QStringLiteral("Foglio Verticale"));
  form.BitBtn4->click();
  EXPECT_TRUE(core::Customisation().PrintLandscape);
  EXPECT_EQ(form.BitBtn4->text(), QStringLiteral("Foglio Orizzontale"));
  // The two directions have separate width fields, and only the one for the current direction is
  // shown.
  EXPECT_TRUE(form.SpinEdit1->isHidden());
  EXPECT_FALSE(form.SpinEdit4->isHidden());
  QString mask;
  EXPECT_FALSE(form.Finish(mask));  // "Annulla" keeps the sheet turned
  EXPECT_TRUE(core::Customisation().PrintLandscape);
}

TEST_F(TextPreviewFormsTest, TextPreviewShowsSavesAndAsksBeforeLosingChanges) {
  BuildReport(12);
  TFormAnteprimaSt form;
  form.PrepareReport(QStringLiteral("Anteprima dati - "));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima dati - "));
  // The editor shows the report with a blank in front of its first line, which BuildReport did not
  // write.
  EXPECT_TRUE(form.Editor->toPlainText().startsWith(QStringLiteral(" 12/12/2026 - Elenco articoli\n")));
  EXPECT_EQ(form.Editor->document()->defaultFont().pointSize(), 9);
  EXPECT_TRUE(form.Label1->text().startsWith(QStringLiteral("Larghezza stampa car. ")));
  EXPECT_TRUE(form.BtnSalva->isHidden());
  EXPECT_FALSE(form.BtnParametri->isHidden());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAnteprimaSt")));

  // "Salva" without a name asks for one, and writes rich text with ".rtf" added: the window's name.
  port.chooseNextFile(pathOf(QStringLiteral("elenco")));
  form.Editor->append(QStringLiteral("Nota a mano"));
  EXPECT_TRUE(form.SalvaClick());
  EXPECT_EQ(form.PathName, pathOf(QStringLiteral("elenco.rtf")));
  QTextDocument back;
  ASSERT_TRUE(core::LoadRichTextFile(pathOf(QStringLiteral("elenco.rtf")), back).readAsRichText);
  EXPECT_TRUE(back.toPlainText().contains(QStringLiteral("Nota a mano")));
  // Saving clears the modified mark; only the next edit makes closing ask again.
  EXPECT_FALSE(form.Editor->document()->isModified());

  // A modified text asks first: "Annulla" keeps the window, "No" closes it.
  form.Editor->append(QStringLiteral("Altra nota"));
  // The answers are numbered: 0 is "Annulla", 1 is "Si" and 2 is "No".
  port.answerNext(0);
  form.reject();
  EXPECT_EQ(port.boxes().last().text,
            QStringLiteral("Salvare le modifiche %1?").arg(pathOf(QStringLiteral("elenco.rtf"))));
  EXPECT_FALSE(form.Editor->toPlainText().isEmpty());
  port.answerNext(2);
  form.reject();
  // Closing empties the editor, so the tests tell a closed window from a kept one by its text.
  EXPECT_TRUE(form.Editor->toPlainText().isEmpty());
}

TEST_F(TextPreviewFormsTest, WithoutExportAccessNothingIsSaved) {
  core::UsersState& users = core::Users();
  users.AccessControlOn = true;
  users.LoggedUserNumber = 1;
  users.Users[1].LoginName = QStringLiteral("MARIO");
  // One letter for each right; the string needs its full length before a single position can be
  // changed.
  users.Users[1].AccessType = QString(78, QChar('L'));
  users.Users[1].AccessType[25] = QChar('N');  // export and archive changes: look only
  BuildReport(3);
  TFormAnteprimaSt form;
  form.PrepareReport(QStringLiteral("Anteprima dati - "));
  // With a name already set, the save does not ask for one, so the missing right is what stops it.
  form.PathName = pathOf(QStringLiteral("elenco.rtf"));
  form.Editor->append(QStringLiteral("Nota"));
  EXPECT_FALSE(form.SalvaClick());
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("elenco.rtf"))));
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("non autorizzato")));
  // Closing asks again: "Si" cannot save, so the window and its text stay.
  port.answerNext(1);
  form.reject();
  // The text is still marked as modified, so a later attempt to close will ask once more.
  EXPECT_TRUE(form.Editor->document()->isModified());
  EXPECT_FALSE(form.Editor->toPlainText().isEmpty());
}

TEST_F(TextPreviewFormsTest, ParametriClosesTheWindowAskingForANewReport) {
  BuildReport(3);
  TFormAnteprimaSt form;
  form.PrepareReport(QStringLiteral("Anteprima dati - "));
  // The edit commands follow the selection.
  form.UpdateEditCommands();
  // Nothing is selected yet, so there is nothing to copy; after selectAll both commands must be
  // enabled.
  EXPECT_FALSE(form.Copia1->isEnabled());
  form.Editor->selectAll();
  form.UpdateEditCommands();
  EXPECT_TRUE(form.Copia1->isEnabled());
  EXPECT_TRUE(form.Cancella1->isEnabled());
  // Checked before the click to show that the button sets the request, which was not there from
  // the start.
  EXPECT_FALSE(form.ParametersRequested);
  form.BtnParametri->click();
  EXPECT_TRUE(form.ParametersRequested);
}

TEST_F(TextPreviewFormsTest, EmailMailsTheTextThroughTheMailFormByName) {
  BuildReport(3);
  TFormAnteprimaSt form;
  form.PrepareReport(QStringLiteral("Anteprima dati - "));
  // The routine writes here by reference and stays registered, so it must not be called once this
  // test has ended; it is removed further down.
  QStringList mailed;
  core::CommandRoutines().Routines[QStringLiteral("SendTextByEmail")] = [&](const QStringList& args) {
    mailed = args;
    return true;
  };
  form.EmailClick();
  ASSERT_EQ(mailed.size(), 2);
  EXPECT_EQ(mailed[0], QString()) << "no recipient: the mail form asks";
  EXPECT_EQ(mailed[1], form.Editor->toPlainText());
  // With a routine registered, the placeholder must not be used as well.
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.isEmpty());

  // Without the e-invoices' mail form the placeholder answers.
  core::CommandRoutines().Routines.remove(QStringLiteral("SendTextByEmail"));
  form.EmailClick();
  // The placeholder records the name of the routine that was asked for, so the request leaves a
  // trace although nothing was mailed.
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders.value(0), QStringLiteral("SendTextByEmail"));
}

TEST_F(TextPreviewFormsTest, TheWindowEditsOneTextFile) {
  TFormAnteprimaSt form;
  const QString help = pathOf(QStringLiteral("Campo07.txt"));
  // The file does not exist yet: opening it for editing creates it.
  ASSERT_TRUE(form.PrepareFileEditor({QStringLiteral("Help del campo"), help, true, false, false}));
  EXPECT_EQ(form.Editor->toPlainText().trimmed(), QStringLiteral("Help"));  // made with its one line
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Help del campo - Campo07.txt"));
  EXPECT_FALSE(form.Editor->isReadOnly());
  EXPECT_FALSE(form.BtnSalva->isHidden());
  EXPECT_TRUE(form.BtnParametri->isHidden());
  EXPECT_TRUE(form.BtnStampa->isHidden());
  form.Editor->setPlainText(QStringLiteral("Il codice del cliente"));
  // The window already has the file's name, so the save goes straight to it.
  ASSERT_TRUE(form.SalvaClick());
  QTextDocument back;
  core::LoadRichTextFile(help, back);
  EXPECT_EQ(back.toPlainText(), QStringLiteral("Il codice del cliente"));
  // The same file opened with other flags: read-only, without the save button and with printing
  // offered, the reverse of the first opening.
  ASSERT_TRUE(form.PrepareFileEditor({QStringLiteral("Help del campo"), help, false, false, true}));
  EXPECT_TRUE(form.Editor->isReadOnly());
  EXPECT_TRUE(form.BtnSalva->isHidden());
  EXPECT_FALSE(form.BtnStampa->isHidden());
  // A file that cannot be made opens nothing.
  EXPECT_FALSE(
      form.PrepareFileEditor({QStringLiteral("Help"), pathOf(QStringLiteral("manca/x.txt")), true, false, false}));
  // The window had the help file's name until now; a failed opening must not leave it there, or a
  // later save could write to that file.
  EXPECT_EQ(form.PathName, QStringLiteral("SenzaNome"));
}

TEST_F(TextPreviewFormsTest, PreviewGridCopies) {
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  CopyFieldListToPreviewGrid(*grid);
  // Three columns give four rows: the list of fields has a heading row of its own.
  EXPECT_EQ(PreviewGrid().rowCount(), 4);
  EXPECT_EQ(PreviewGrid().index(0, 1).data().toString(), QStringLiteral("Nome Campo"));
  EXPECT_EQ(PreviewGrid().index(1, 1).data().toString(), QStringLiteral("Descrizione"));
  CopyGridToPreviewGrid(*grid);
  // Three rows and not seven: the second copy replaces what the grid held.
  EXPECT_EQ(PreviewGrid().rowCount(), 3);
  EXPECT_EQ(PreviewGrid().index(2, 0).data().toString(), QStringLiteral("VIT-0"));
}

// The rows a sale's list left in the grid do not reach the next test; the model itself stays.
TEST_F(TextPreviewFormsTest, PreviewGridEmptiedByTheStateReset) {
  std::unique_ptr<QStandardItemModel> grid(Articles(3));
  CopyGridToPreviewGrid(*grid);
  // The address is kept for comparison because the reset must empty the model in place; a
  // reference taken earlier then remains valid.
  QStandardItemModel* const before = &PreviewGrid();
  core::ResetAllState();
  EXPECT_EQ(&PreviewGrid(), before);
  EXPECT_EQ(PreviewGrid().rowCount(), 0);
  EXPECT_EQ(PreviewGrid().columnCount(), 0);
}

TEST_F(TextPreviewFormsTest, PagePreviewOfAShortText) {
  TFormAnteprimaSt3 form;
  OpenPagePreview(3, form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima di stampa - Anteprima.rtf"));
  EXPECT_EQ(form.pageCount(), 1);
  EXPECT_EQ(form.LabelPages->text(), QStringLiteral("Pag. 1"));
  // The preview opens scaled to the width of the page.
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Larghezza"));
  QPrintDialog dialog(&TextPrinter());
  // The dialog is prepared but not shown; its page range must follow the number of pages in the
  // preview.
  form.PreparePrintDialog(dialog);
  EXPECT_EQ(dialog.minPage(), 1);
  EXPECT_EQ(dialog.maxPage(), 1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAnteprimaSt3")));
}

TEST_F(TextPreviewFormsTest, SeveralPagesSideBySide) {
  TFormAnteprimaSt3 form;
  OpenPagePreview(90, form);
  const int pages = form.pageCount();
  // Two pages are needed for the side by side check below, which reads the second position.
  ASSERT_GE(pages, 2);
  form.SpinColumns->setValue(2);
  form.SpinRows->setValue(1);
  // Choosing several pages swaps the controls: the row and column fields appear and the zoom field
  // goes.
  form.ScaleChosen(TFormAnteprimaSt3::PiuPagine);
  EXPECT_FALSE(form.SpinColumns->isHidden());
  EXPECT_TRUE(form.SpinZoom->isHidden());
  const QList<QPointF> at = form.pagePositions();
  ASSERT_EQ(at.size(), pages);
  // Two columns in one row put the first two pages at the same height, the second to the right of
  // the first.
  EXPECT_DOUBLE_EQ(at[0].y(), at[1].y());
  EXPECT_LT(at[0].x(), at[1].x());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAnteprimaSt3_PiuPagine")));
  // Text typed on the first page shows in the pagination.
  form.PageControl1->setCurrentIndex(0);
  for (int i = 0; i < 120; ++i) form.Editor->append(QStringLiteral("riga aggiunta"));
  // The typed lines enter the pagination only when the preview page is shown again.
  form.ShowPreviewPage();
  EXPECT_GT(form.pageCount(), pages);
  EXPECT_EQ(form.LabelPages->text(), QStringLiteral("Pag. %1").arg(form.pageCount()));
}

// "&Stampa" through the print dialog: the pages of the preview, each with its rows.
TEST_F(TextPreviewFormsTest, PrintingGivesThePreviewsPages) {
  TFormAnteprimaSt3 form;
  OpenPagePreview(90, form);
  const int pages = form.pageCount();
  const QString pdf = pathOf(QStringLiteral("stampa.pdf"));
  int offered = 0;
  // Takes the place of showing the dialog: it notes the offered page range, sends the output to a
  // PDF and returns true, as if confirmed.
  SetPrintDialogRunner([&](QPrintDialog& dialog) {
    offered = dialog.maxPage();
    dialog.printer()->setOutputFileName(pdf);
    return true;
  });
  form.StampaClick();
  // The runner refers to local variables and the printer is shared. Left as they are, they would
  // send later prints to this file or use variables that are gone.
  SetPrintDialogRunner({});
  TextPrinter().setOutputFileName(QString());
  // Compared before the pdftotext requirement, so the page range is checked even where that tool
  // is missing.
  EXPECT_EQ(offered, pages);
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QStringList texts = testing_support::PdfPageTexts(pdf);
  ASSERT_EQ(texts.size(), pages);
  EXPECT_TRUE(texts.first().contains(QStringLiteral("Elenco articoli")));
  EXPECT_TRUE(texts.last().contains(QStringLiteral("VIT090")));
}

// The text preview's "Stampa", its button and "File > Stampa" alike, is a watched print: a print
// that could not be made says so in the box every print shows, instead of nothing.
TEST_F(TextPreviewFormsTest, APrintOfTheTextPreviewThatFailsIsTold) {
  BuildReport(3);
  TFormAnteprimaSt form;
  form.PrepareReport(QStringLiteral("Anteprima dati - "));
  const QString folder = pathOf(QStringLiteral("cartella.pdf"));  // a folder: no file can be written there
  ASSERT_TRUE(QDir().mkpath(folder));
  SetPrintDialogRunner([&](QPrintDialog& dialog) {
    dialog.printer()->setOutputFileName(folder);
    return true;
  });
  // The same failure is caused twice, by the button and by the menu command, and each must give
  // exactly one message.
  for (const auto& press : {std::function<void()>([&] { QTest::mouseClick(form.BtnStampa, Qt::LeftButton); }),
                            std::function<void()>([&] { form.Stampa1->trigger(); })}) {
    // Without this, the second round would also count the first round's message.
    port.clear();
    press();
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Durante la stampa")))
        << port.messageTexts()[0].toStdString();
    core::AdvanceClock(10000);  // the same box is not shown twice within 3 seconds
  }
  SetPrintDialogRunner({});
  TextPrinter().setOutputFileName(QString());
}

// "Salva con nome" writes rich text: a name typed without an extension takes ".rtf", and the file
// of that name already there is asked about first.
TEST_F(TextPreviewFormsTest, SaveAsAsksBeforeReplacingTheRichTextFileItWrites) {
  BuildReport(3);
  TFormAnteprimaSt form;
  form.PrepareReport(QStringLiteral("Anteprima dati - "));
  const QString file = pathOf(QStringLiteral("elenco.rtf"));
  // The name typed without an extension must lead to this file, which exists already, so the
  // question has to come after ".rtf" is added.
  ASSERT_TRUE(core::WriteFileBytes(file, "prima"));
  testing_support::ExpectReplacingAskedAndRefused(port, file, [&form] { EXPECT_FALSE(form.SalvaConNomeClick()); });
}

}  // namespace text_preview_forms_test
