// The line editor's window as it shows: the program's window colour and the button panel's gradient.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QToolTip>
#include <array>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/forms/grid_controls.h"
#include "core/forms/screen_fit.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "core/window_colours.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/long_description.h"
#include "entry/deadline_hooks.h"
#include "entry/editor_options.h"
#include "entry/forms/cash_book_posting_frame.h"
#include "entry/forms/line_grid_keys.h"
#include "entry/forms/line_marks_form.h"
#include "entry/forms/totals_lock_group.h"
#include "entry/header_editor.h"
#include "entry/line_editor_deadline_code.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_grid_pages.h"
#include "entry/linked_files.h"
#include "line_editor_touch_fixture.h"
#include "line_editor_typing.h"
#include "storage/field_access.h"
#include "support/confirming_value_table.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"
#include "support/worker_processes.h"

namespace {

using LineEditorWindowTest = entry_testing::LineEditorTouchTest;

// The long-description window answering with fixed lines and width, recording what it was given.
class AnsweringLongDescription : public documents::LongDescriptionDialog {
 public:
  AnsweringLongDescription() { documents::InstallLongDescriptionDialog(this); }
  ~AnsweringLongDescription() override { documents::InstallLongDescriptionDialog(nullptr); }
  documents::LongDescriptionAnswer answer;
  documents::LongDescriptionRequest asked;
  documents::LongDescriptionAnswer run(const documents::LongDescriptionRequest& request) override {
    asked = request;
    return answer;
  }
};

TEST_F(LineEditorWindowTest, ShowingTakesTheProgramsColours) {
  core::WindowColours().WindowColor = 0x00E0F0FF;  // Windows values: red in the low byte
  core::SystemData().GradientStartColor = 0x00FF0000;
  core::SystemData().GradientEndColor = 0x000000FF;
  entry::TFormMfat3& form = openInvoice();
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xFF, 0xF0, 0xE0));
  const QString gradient = form.Panel1->styleSheet();
  EXPECT_TRUE(gradient.contains(QStringLiteral("stop:0 #0000ff"))) << gradient.toStdString();
  EXPECT_TRUE(gradient.contains(QStringLiteral("stop:1 #ff0000"))) << gradient.toStdString();
}

// "Contabilizza doc." of a purchase invoice with "Chiedi conferma prima della contabilizzazione"
// ticked asks with the "Prima Nota" page in front, the accounts the posting writes shown.
TEST_F(LineEditorWindowTest, ThePostingIsConfirmedWithTheFirstEntryPageInFront) {
  use(5, 2026);
  entry::TFormMfat3& form = openInvoice();
  ASSERT_TRUE(form.PageControl1->isTabVisible(entry::kPageCashBook - 1));
  showPage(form, entry::kPageVarious);
  auto* confirm = form.findChild<QCheckBox*>(QStringLiteral("CheckBox_conf"));
  QTest::mouseClick(confirm, Qt::LeftButton, {}, QPoint(6, confirm->height() / 2));  // off in a new installation
  ASSERT_TRUE(confirm->isChecked());
  port.answerNext(2);  // "Confermi Contabilizzazione": No
  press(form, "BitBtn7");
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi Contabilizzazione"));
  EXPECT_EQ(form.ShownPage(), entry::kPageCashBook);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);
}

// A purchase document's first-entry page offers no "Pagamento" line, even one its posting text had
// ticked: the document's posting pays nothing.
TEST_F(LineEditorWindowTest, ThePurchasesFirstEntryPageOffersNoPaymentLine) {
  use(5, 2026);
  entry::TFormMfat3& form = openInvoice();
  documents::DocHeader().sRegPnotaDoc = entry::CashBookFrameText([] {
    entry::CashBookFrameLines lines;
    for (entry::CashBookFrameLine& line : lines) line.ticked = true;
    return lines;
  }());
  form.ShowPreparedDocument();
  showPage(form, entry::kPageCashBook);
  const QCheckBox* payment = form.FrameDatPnco1->CheckBoxes[entry::kFramePayment];
  EXPECT_FALSE(payment->isVisibleTo(&form));
  EXPECT_FALSE(payment->isChecked());
  EXPECT_FALSE(form.PostingForm().frame[entry::kFramePayment].ticked);
}

// The description's length as it is typed: "Lung. n/W" under the buttons, aqua and a beep while it
// grows past the kind's width (20 here, the test being about it); another column shows none. With
// "Apertura auto" the long-description window takes over the text typed so far.
TEST_F(LineEditorWindowTest, TheDescriptionsLengthShowsAsItIsTyped) {
  documents::DocParams().DocLongDescriptionWidth = 20;
  entry::TFormMfat3& form = openInvoice();
  clickCell(form, entry::kFieldDescription, 6);
  EXPECT_EQ(form.Label_Lung->text(), QStringLiteral("Lung. 0/20"));
  const QModelIndex cell = form.JvSg->currentIndex();
  form.JvSg->edit(cell);
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : form.JvSg->viewport()->findChildren<QLineEdit*>())
    if (!e->isHidden()) editor = e;
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("Chiave inglese"));
  EXPECT_EQ(form.Label_Lung->text(), QStringLiteral("Lung. 14/20"));
  EXPECT_FALSE(form.Label_Lung->styleSheet().contains(QStringLiteral("aqua")));
  EXPECT_EQ(port.beeps(), 0);
  QTest::keyClicks(editor, QStringLiteral(" regolabile"));
  EXPECT_EQ(form.Label_Lung->text(), QStringLiteral("Lung. 25/20"));
  EXPECT_TRUE(form.Label_Lung->styleSheet().contains(QStringLiteral("aqua")));
  EXPECT_EQ(port.beeps(), 5);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormMfat3-LunghezzaDescrizione")));
  QTest::keyClick(editor, Qt::Key_Escape);
  clickCell(form, entry::kFieldQuantity, 6);
  EXPECT_TRUE(form.Label_Lung->text().isEmpty());

  documents::LongDescription().AutoOpenLongDescription = true;
  AnsweringLongDescription window;
  window.answer = {true, {QStringLiteral("Chiave inglese regolabile 24 mm")}, 20};
  clickCell(form, entry::kFieldDescription, 6);
  form.JvSg->edit(form.JvSg->currentIndex());
  for (QLineEdit* e : form.JvSg->viewport()->findChildren<QLineEdit*>())
    if (!e->isHidden()) editor = e;
  QTest::keyClicks(editor, QStringLiteral("Chiave inglese regol"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.asked.lines.isEmpty());
  QTest::keyClicks(editor, QStringLiteral("a"));  // the 21st character
  QCoreApplication::processEvents();
  EXPECT_EQ(window.asked.lines, QStringList{QStringLiteral("Chiave inglese regola")});
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldDescription, 6), QStringLiteral("Chiave inglese"));
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldDescription, 7), QStringLiteral("regolabile 24 mm"));
}

// The first key typed after a click on a quantity (or packages) cell empties the cell it makes
// stale, by the kind's packages mode (the test being about that setting), as later keys do.
TEST_F(LineEditorWindowTest, TheFirstKeyAfterAClickEmptiesTheCellItMakesStale) {
  struct Case {
    int mode;
    entry::LineField typedIn;
    const char* quantityLeft;
    const char* packagesLeft;
  };
  const Case cases[] = {
      {0, entry::kFieldQuantity, "4", "3"},
      {1, entry::kFieldQuantity, "4", ""},
      {3, entry::kFieldQuantity, "4", ""},
      {4, entry::kFieldPackages, "", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    entry::TFormMfat3& form = openInvoice();
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
    documents::DocParams().DocPackagesMode = c.mode;
    entry::EditorLines().setField(entry::kFieldQuantity, 6, QStringLiteral("2"));
    entry::EditorLines().setField(entry::kFieldPackages, 6, QStringLiteral("3"));
    clickCell(form, c.typedIn, 6);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("4"));
    const auto shown = [&](entry::LineField field) {
      QString text = entry::EditorLines().field(field, 6);
      return field == c.typedIn ? QStringLiteral("4") : text;
    };
    EXPECT_EQ(shown(entry::kFieldQuantity), QString::fromUtf8(c.quantityLeft));
    EXPECT_EQ(shown(entry::kFieldPackages), QString::fromUtf8(c.packagesLeft));
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
    form.close();
  }
}

// Escape in a description being typed puts the stored text back, and the length shown goes back
// with it (a key other than Invio refreshes the label).
TEST_F(LineEditorWindowTest, EscapeInADescriptionShowsTheLengthOfTheTextPutBack) {
  documents::DocParams().DocLongDescriptionWidth = 20;
  entry::TFormMfat3& form = openInvoice();
  form.show();
  form.activateWindow();
  QCoreApplication::processEvents();
  clickCell(form, entry::kFieldDescription, 6);
  testing_support::TypeWhereTheFocusIs(QStringLiteral("Chiave"));
  testing_support::PressWhereTheFocusIs(Qt::Key_Return);
  clickCell(form, entry::kFieldDescription, 6);
  EXPECT_EQ(form.Label_Lung->text(), QStringLiteral("Lung. 6/20"));
  testing_support::TypeWhereTheFocusIs(QStringLiteral("x"));
  EXPECT_EQ(form.Label_Lung->text(), QStringLiteral("Lung. 1/20"));
  testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldDescription, 6), QStringLiteral("Chiave"));
  EXPECT_EQ(form.Label_Lung->text(), QStringLiteral("Lung. 6/20"));
}

// "Blocca i Totali": the totals typed in the three edits go into the header as they are; a total
// that is not taxable + VAT turns its edit light red.
TEST_F(LineEditorWindowTest, LockedTotalsAreTakenAsTyped) {
  entry::TFormMfat3& form = openInvoice();
  entry::TotalsLockGroup& lock = *form.TotalsLock;
  EXPECT_FALSE(lock.CheckBox_BloccaTot->isChecked());
  EXPECT_TRUE(lock.Edit_TotBl->isReadOnly());
  lock.CheckBox_BloccaTot->setChecked(true);
  EXPECT_EQ(documents::DocHeader().TpBloccaTot, 1);
  EXPECT_FALSE(lock.Edit_TotBl->isReadOnly());
  EXPECT_EQ(lock.Label_Blocco->text(), QStringLiteral("--------->  bloccato  <---------"));
  EXPECT_EQ(lock.title(), QStringLiteral(" Totali BLOCCATI "));
  EXPECT_TRUE(lock.CheckBox_IvaCent->isHidden());
  lock.Edit_ImpBl->setText(QStringLiteral("100,00"));
  lock.Edit_IvaBl->setText(QStringLiteral("22,00"));
  lock.Edit_TotBl->setText(QStringLiteral("125,00"));
  lock.CheckLockedTotalsConsistency();
  EXPECT_TRUE(lock.Edit_TotBl->styleSheet().contains(QStringLiteral("255, 210, 210")));
  lock.Edit_TotBl->setText(QStringLiteral("122,00"));
  lock.CheckLockedTotalsConsistency();
  EXPECT_TRUE(lock.Edit_TotBl->styleSheet().isEmpty());
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  ASSERT_TRUE(entry::StorePageFieldsInHeader(entry::ReadEditorPageFields(form), h));
  EXPECT_EQ(h.TpBloccaTot, 1);
  EXPECT_DOUBLE_EQ(h.TOT_IMPONIBILE, 100);
  EXPECT_DOUBLE_EQ(h.TOT_IMPOSTA, 22);
  EXPECT_DOUBLE_EQ(h.TOT_FATTURA, 122);
  lock.CheckBox_BloccaTot->setChecked(false);  // free again: the totals are the lines' once more
  EXPECT_EQ(documents::DocHeader().TpBloccaTot, 0);
  EXPECT_EQ(lock.title(), QStringLiteral(" Modifica Totali "));
}

// "Blocca il ricalcolo delle scadenze" shows the stored choice and goes back into the header.
TEST_F(LineEditorWindowTest, TheDeadlinesLockFollowsTheHeader) {
  entry::TFormMfat3& form = openInvoice();
  documents::DocHeader().BloccaScadOk = true;
  form.ShowPreparedDocument();
  auto* box = form.findChild<QCheckBox*>(QStringLiteral("CheckBox_BlocScad"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(entry::LineEditorDeadlines().LockRecalculation);
  box->setChecked(false);
  EXPECT_FALSE(entry::LineEditorDeadlines().LockRecalculation);
  ASSERT_TRUE(entry::StorePageFieldsInHeader(entry::ReadEditorPageFields(form), documents::DocHeader()));
  EXPECT_FALSE(documents::DocHeader().BloccaScadOk);
}

// The button beside the deadline code opens the deadline table on the code typed and shows
// the code chosen with its description.
class DeadlineTableChoosing : public core::ValueTableDialog {
 public:
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    title = request.title;
    initial = request.initial;
    core::ValueTableChoice c;
    c.confirmed = true;
    c.rows = core::ValueTables().Rows;
    c.currentRow = 2;  // the second code of the table
    return c;
  }
  QString title, initial;
};

TEST_F(LineEditorWindowTest, TheDeadlineTableButtonTakesTheChosenCodeAndItsDescription) {
  entry::TFormMfat3& form = openInvoice();
  QFile table(core::ValueTableFilePath(entry::GetDeadlineTableFileName().chopped(4), false));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write("30\r\nRimessa diretta 30 gg\r\n60\r\nRi.Ba. 60 gg\r\n");
  table.close();
  core::SystemData().SinglePaymentDeadlineTable = false;
  auto* button = form.findChild<QPushButton*>(QStringLiteral("SpeedButton_Scad"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Visualizza tabella associata alle scadenze"));
  form.Edit1->setText(QStringLiteral("30"));
  DeadlineTableChoosing dialog;
  core::InstallValueTableDialog(&dialog);
  button->click();
  core::InstallValueTableDialog(nullptr);
  EXPECT_EQ(dialog.title, QStringLiteral("Codice Scadenze"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("60"));
  EXPECT_EQ(documents::DocHeader().COPASC9, 60);
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label_DescScad"))->text(), QStringLiteral("Ri.Ba. 60 gg"));
}

// Each road that changes the deadline code on the "Scadenze" tab marks the document modified,
// and the caption says so at once, before any other key.
TEST_F(LineEditorWindowTest, ADeadlineCodeChangedOnTheTabShowsTheDocumentModified) {
  enum class Road { Typed, TableButton, FromParty };
  const struct {
    Road road;
    int code;
  } cases[] = {{Road::Typed, 60}, {Road::TableButton, 60}, {Road::FromParty, 302}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.road));
    entry::HeaderEditor().DocumentModified = false;
    entry::TFormMfat3& form = openInvoice();
    QFile table(core::ValueTableFilePath(entry::GetDeadlineTableFileName().chopped(4), false));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("30\r\nRimessa diretta 30 gg\r\n60\r\nRi.Ba. 60 gg\r\n302\r\nBonifico 30/60 gg\r\n");
    table.close();
    core::SystemData().SinglePaymentDeadlineTable = false;
    form.activateWindow();
    QCoreApplication::processEvents();
    QTabBar* tabs = form.PageControl1->tabBar();
    for (int i = 0; i < form.PageControl1->count(); ++i)
      if (form.PageControl1->widget(i)->isAncestorOf(form.Edit1))
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    ASSERT_TRUE(form.Edit1->isVisible());
    ASSERT_FALSE(form.windowTitle().contains(QStringLiteral("[modific.]"))) << form.windowTitle().toStdString();
    DeadlineTableChoosing dialog;
    core::InstallValueTableDialog(&dialog);
    switch (c.road) {
      case Road::Typed:
        QTest::mouseClick(form.Edit1, Qt::LeftButton);
        testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
        testing_support::TypeWhereTheFocusIs(QStringLiteral("60"));
        testing_support::PressWhereTheFocusIs(Qt::Key_Tab);
        break;
      case Road::TableButton:
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SpeedButton_Scad")), Qt::LeftButton);
        break;
      case Road::FromParty:
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button_ScCl")), Qt::LeftButton);
        break;
    }
    core::InstallValueTableDialog(nullptr);
    EXPECT_EQ(documents::DocHeader().COPASC9, c.code);
    EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
    EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("[modific.]"))) << form.windowTitle().toStdString();
    form.hide();
  }
}

// A new document opens its grid at the first row and column, whatever the previous document's
// grid showed.
TEST_F(LineEditorWindowTest, ANewDocumentOpensAtItsFirstRow) {
  entry::TFormMfat3& form = openInvoice();
  for (int i = 0; i < 11; ++i) addLine({QStringLiteral("GUA-L"), QStringLiteral("Guanti da lavoro taglia L"), 1, 3.75});
  entry::PrepareLineEditorForCurrentDocument();
  form.ShowPreparedDocument();
  form.SetCursor(entry::EditorColumnOf(entry::kFieldVat), 10);
  form.JvSg->verticalScrollBar()->setValue(form.JvSg->verticalScrollBar()->maximum());
  form.JvSg->horizontalScrollBar()->setValue(form.JvSg->horizontalScrollBar()->maximum());
  form.close();
  documents::FreeDocumentLines();
  startDocument(42, 1);  // a new invoice, no lines yet
  entry::PrepareLineEditorForCurrentDocument();
  form.ShowPreparedDocument();
  form.show();
  EXPECT_EQ(form.CurrentRow(), 1);
  EXPECT_EQ(form.CurrentColumn(), entry::EditorColumnOf(entry::kFieldCode));
  EXPECT_EQ(form.JvSg->rowAt(0), 0);
  EXPECT_EQ(form.JvSg->horizontalScrollBar()->value(), 0);
}

// A closed editor reacts to nothing: the next document's lines are filled and changed without
// the window recomputing them.
TEST_F(LineEditorWindowTest, AClosedEditorLeavesTheLinesAlone) {
  entry::TFormMfat3& form = openInvoice();
  const QString amount = cell(entry::kFieldAmount, 2);
  form.close();
  entry::EditorLines().setField(entry::kFieldQuantity, 2, QStringLiteral("100"));
  QApplication::processEvents();
  EXPECT_EQ(cell(entry::kFieldAmount, 2), amount);
  // Shown again, it follows the lines once more.
  form.ShowPreparedDocument();
  form.show();
  entry::EditorLines().setField(entry::kFieldQuantity, 2, QStringLiteral("10"));
  QApplication::processEvents();
  EXPECT_NE(cell(entry::kFieldAmount, 2), amount);
}

// At the window's default size the columns from "N." to the unit fill the grid: each shows its
// title and values whole, the description takes what is left; a column the user widens takes
// its room from the description (down to its title), so the VAT and the unit stay in view.
TEST_F(LineEditorWindowTest, TheColumnsUpToTheUnitFillTheGridAndStayInView) {
  // The window as a run first opens it: no widths frozen, the grid's plain look.
  entry::LineEditorForm().JvSg->setProperty("HelpContext", 0);
  core::ApplyGridLook(*entry::LineEditorForm().JvSg, false);
  entry::TFormMfat3& form = openInvoice();
  QApplication::processEvents();
  QTableView& grid = *form.JvSg;
  const int unit = entry::EditorColumnOf(entry::kFieldUnit);
  auto rightEdgeOf = [&](int column) { return grid.columnViewportPosition(column) + grid.columnWidth(column); };
  EXPECT_EQ(rightEdgeOf(unit), grid.viewport()->width());
  EXPECT_EQ(testing_support::CutTexts(form), "");  // titles and values of the money columns too
  const int code = entry::EditorColumnOf(entry::kFieldCode);
  grid.setColumnWidth(code, grid.columnWidth(code) + 40);  // as a drag of its edge
  EXPECT_EQ(rightEdgeOf(unit), grid.viewport()->width());
}

// Typing the deadline code shows "Riporta l'Imposta:", its choice and "memorizza" as soon as the
// code names several instalments (its last digit above 1), and hides them again otherwise or under
// split payment.
TEST_F(LineEditorWindowTest, TypingADeadlineCodeShowsTheVatSplitChoiceWithSeveralInstalments) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageDeadlines);
  struct Case {
    QString typed;
    bool splitPayment;
    bool shown;
  };
  const Case cases[] = {
      {QStringLiteral("32"), false, true},
      {QStringLiteral("30"), false, false},
      {QStringLiteral("1"), false, false},
      {QStringLiteral("23"), false, true},
      {QString(), false, false},
      {QStringLiteral("23"), true, false},
      {QStringLiteral("302"), false, true},
  };
  const QStringList names = {QStringLiteral("Label_Iva1rata"), QStringLiteral("ComboBox_Iva1rata"),
                             QStringLiteral("CheckBox_Memo")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString() + (c.splitPayment ? " in split payment" : ""));
    documents::DocHeader().SplitPaymentOk = c.splitPayment;
    QTest::mouseClick(form.Edit1, Qt::LeftButton);
    QTest::keyClick(form.Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.Edit1, Qt::Key_Backspace);
    QTest::keyClicks(form.Edit1, c.typed);
    EXPECT_EQ(form.Edit1->text(), c.typed);
    for (const QString& name : names) {
      auto* w = form.findChild<QWidget*>(name);
      ASSERT_NE(w, nullptr) << name.toStdString();
      EXPECT_EQ(!w->isHidden(), c.shown) << name.toStdString();
    }
  }
}

// "Riporta l'Imposta:" opens with the choice kept with "memorizza"; a choice made with
// "memorizza" ticked is kept for the next document when the editor closes, one made without is not.
TEST_F(LineEditorWindowTest, TheVatSplitChoiceKeptWithMemorizzaOpensTheNextDocument) {
  core::Customisation().DocLinesTaxSplitMode = 1;
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageDeadlines);
  QTest::keyClicks(form.Edit1, QStringLiteral("23"));  // three instalments: the choice shows
  ASSERT_FALSE(form.ComboBox_Iva1rata->isHidden());
  EXPECT_EQ(form.ComboBox_Iva1rata->currentIndex(), 1);
  auto* memorise = form.findChild<QCheckBox*>(QStringLiteral("CheckBox_Memo"));
  ASSERT_NE(memorise, nullptr);
  EXPECT_FALSE(memorise->isChecked());
  struct Case {
    bool memorise;
    int chosen, kept;
  };
  for (const Case& c : {Case{false, 0, 1}, Case{true, 2, 2}}) {
    SCOPED_TRACE(c.memorise);
    if (memorise->isChecked() != c.memorise)
      QTest::mouseClick(memorise, Qt::LeftButton, {}, QPoint(6, memorise->height() / 2));
    form.ComboBox_Iva1rata->setFocus();
    QTest::keyClick(form.ComboBox_Iva1rata, Qt::Key_Home);
    for (int i = 0; i < c.chosen; ++i) QTest::keyClick(form.ComboBox_Iva1rata, Qt::Key_Down);
    ASSERT_EQ(form.ComboBox_Iva1rata->currentIndex(), c.chosen);
    ASSERT_TRUE(entry::SaveEditorOptions(true, entry::CurrentEditorOptions(form.ShownPage())));
    EXPECT_EQ(core::Customisation().DocLinesTaxSplitMode, c.kept);
    form.hide();
    entry::OpenDocumentInstalmentCalculation(false);
    entry::PrepareLineEditorForCurrentDocument();
    form.ShowPreparedDocument();
    form.show();
    EXPECT_EQ(form.ComboBox_Iva1rata->currentIndex(), c.kept) << "the next document";
  }
  // A document that opens with a choice of its own, "memorizza" ticked, leaves the kept one.
  ASSERT_TRUE(memorise->isChecked());
  form.hide();
  entry::UseInstalmentCalculation({.automatic = true, .vatChoice = 0});
  entry::PrepareLineEditorForCurrentDocument();
  form.ShowPreparedDocument();
  form.show();
  EXPECT_EQ(form.ComboBox_Iva1rata->currentIndex(), 0);
  ASSERT_TRUE(entry::SaveEditorOptions(true, entry::CurrentEditorOptions(form.ShownPage())));
  EXPECT_EQ(core::Customisation().DocLinesTaxSplitMode, 2);
}

// "Calcola" shows with the manual instalment calculation while the code typed is "300", and goes
// as soon as the code typed is another, without the document being shown again.
TEST_F(LineEditorWindowTest, TypingADeadlineCodeShowsCalcolaForTheManualCode300) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageDeadlines);
  const QList<QRadioButton*> modes =
      form.findChild<QGroupBox*>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton*>();
  ASSERT_EQ(modes.size(), 2);
  // A click on the radio buttons' marks: "manuale", later "automatico".
  const auto click = [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
  click(modes[1]);
  ASSERT_TRUE(modes[1]->isChecked());
  struct Case {
    QString typed;
    bool shown;
  };
  const Case cases[] = {{QStringLiteral("300"), true},
                        {QStringLiteral("30"), false},
                        {QStringLiteral("3001"), false},
                        {QStringLiteral("300"), true},
                        {QString(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QTest::mouseClick(form.Edit1, Qt::LeftButton);
    QTest::keyClick(form.Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.Edit1, Qt::Key_Backspace);
    QTest::keyClicks(form.Edit1, c.typed);
    EXPECT_EQ(!form.Button3_CalcSc->isHidden(), c.shown);
  }
  // The automatic calculation hides it whatever the code.
  QTest::keyClicks(form.Edit1, QStringLiteral("300"));
  ASSERT_FALSE(form.Button3_CalcSc->isHidden());
  click(modes[0]);
  ASSERT_TRUE(modes[0]->isChecked());
  EXPECT_TRUE(form.Button3_CalcSc->isHidden());
}

// Amounts of eleven figures, and of thirteen with their sign, are shown whole by the grid's cells
// (their columns widen as they are typed) and by the totals of every page that shows them (the
// window widens for them, within the screen).
TEST_F(LineEditorWindowTest, LargeTotalsAreShownWholeWithTheirSign) {
  struct Case {
    QString quantity;
    QString taxable, vat, total;
  };
  const Case cases[] = {
      {QStringLiteral("99999999999"), QStringLiteral("49 999 999 999,50"), QStringLiteral("10 999 999 999,89"),
       QStringLiteral("60 999 999 999,39")},
      {QStringLiteral("-9999999999999"), QStringLiteral("-4 999 999 999 999,50"),
       QStringLiteral("-1 099 999 999 999,89"), QStringLiteral("-6 099 999 999 999,39")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity.toStdString());
    entry::TFormMfat3& form = openEmptyInvoice();
    showPage(form, entry::kPageTotals);
    entry_testing::TypeIntoLineCell(form, entry::kFieldDescription, 1, QStringLiteral("Bulloni M8"));
    entry_testing::TypeIntoLineCell(form, entry::kFieldQuantity, 1, c.quantity);
    entry_testing::TypeIntoLineCell(form, entry::kFieldPrice, 1, QStringLiteral("0,50"));
    entry_testing::TypeIntoLineCell(form, entry::kFieldVat, 1, QStringLiteral("22"));
    form.FlushPendingEdits();
    EXPECT_EQ(form.TotalValues[0]->text(), c.taxable);
    EXPECT_EQ(form.TotalValues[1]->text(), c.vat);
    EXPECT_EQ(form.TotalValues[5]->text(), c.total);
    for (int page : {entry::kPageTotals, entry::kPageVarious, entry::kPageSummary}) {
      SCOPED_TRACE(form.PageControl1->tabText(page - 1).toStdString());
      showPage(form, page);
      // The page shown lays itself out, and the window widens, over a few turns of the event loop.
      for (int turn = 0; turn < 3; ++turn) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
      }
      // Nothing cut, the grid's figures included, and the window within the screen.
      EXPECT_EQ(testing_support::CutTexts(form), "");
      EXPECT_EQ(testing_support::LayoutDefects(form), "");
      // Each box of figures keeps them whole at its own least width too: the window's width may
      // come from another page's figures.
      QList<QWidget*> boxes = {core::PageInside(form.PageControl1->widget(page - 1))};
      if (page == entry::kPageTotals) boxes = {form.GroupBox_Totali};
      if (page == entry::kPageVarious) boxes = {form.TotalsLock, form.JvSg_Arrot->parentWidget()};
      for (QWidget* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        QLayout& layout = *box->layout();
        const QRect laid = layout.geometry();
        layout.setGeometry(QRect(laid.topLeft(), layout.minimumSize()));
        EXPECT_EQ(testing_support::CutTexts(*box) + testing_support::LayoutDefects(*box), "");
        layout.setGeometry(laid);
      }
    }
    for (int page : {entry::kPageTotals, entry::kPageVarious}) {
      showPage(form, page);
      if (c.quantity.startsWith(u'-'))
        ASSERT_TRUE(testing_support::SaveFormShot(
            form, QStringLiteral("TFormMfat3-") + form.PageControl1->tabText(page - 1) + QStringLiteral("13cifre")));
    }
    form.close();
  }
}

// The locked totals' boxes are as wide as the widest of the three figures: here the total, which
// an exempt line of eleven figures makes far wider than the taxable amount and the tax.
TEST_F(LineEditorWindowTest, TheLockedTotalsBoxesHoldATotalWiderThanTheTaxableAmountAndTheTax) {
  core::SystemData().ExemptInTaxableTotal = false;  // the exempt amount in the total only
  entry::TFormMfat3& form = openEmptyInvoice();
  showPage(form, entry::kPageVarious);
  const std::array<std::array<QString, 4>, 2> rows = {
      {{QStringLiteral("Bulloni M8"), QStringLiteral("1"), QStringLiteral("10,00"), QStringLiteral("22")},
       {QStringLiteral("Diritti esenti"), QStringLiteral("99999999999"), QStringLiteral("0,50"),
        QStringLiteral("100")}}};
  for (int r = 0; r < 2; ++r) {
    const int fields[] = {entry::kFieldDescription, entry::kFieldQuantity, entry::kFieldPrice, entry::kFieldVat};
    for (int f = 0; f < 4; ++f) entry_testing::TypeIntoLineCell(form, fields[f], r + 1, rows[size_t(r)][size_t(f)]);
  }
  form.FlushPendingEdits();
  QApplication::processEvents();
  entry::TotalsLockGroup& lock = *form.TotalsLock;
  EXPECT_EQ(lock.Edit_ImpBl->text(), QStringLiteral("10,00"));
  EXPECT_EQ(lock.Edit_IvaBl->text(), QStringLiteral("2,20"));
  EXPECT_EQ(lock.Edit_TotBl->text(), QStringLiteral("50 000 000 011,70"));
  // At the group's least width too, each box shows its figure whole.
  QLayout& layout = *lock.layout();
  const QRect laid = layout.geometry();
  layout.setGeometry(QRect(laid.topLeft(), layout.minimumSize()));
  EXPECT_EQ(testing_support::CutTexts(lock) + testing_support::LayoutDefects(lock), "");
  layout.setGeometry(laid);
  form.close();
}

// The cost column of a user who may not see costs keeps its least width: the scrambled cost of a
// row typed does not widen it into sight.
TEST_F(LineEditorWindowTest, TheCostsAUserMayNotSeeStayOutOfSightAsRowsAreTyped) {
  entry::TFormMfat3& form = openEmptyInvoice([] { entry::EditorColumns().MayShowCosts = false; });
  const int column = entry::EditorColumnOf(entry::kFieldCost);
  const int width = form.JvSg->columnWidth(column);
  ASSERT_LT(width, form.JvSg->columnWidth(entry::EditorColumnOf(entry::kFieldPrice)));
  // A row with its cost as an article puts it there, scrambled.
  putRow(1, {{entry::kFieldDescription, QStringLiteral("Generatore diesel 5 kW")},
             {entry::kFieldCost, entry::CostCellText(QStringLiteral("1 234 567,89"), false)}});
  entry_testing::TypeIntoLineCell(form, entry::kFieldQuantity, 1, QStringLiteral("2"));
  form.FlushPendingEdits();
  ASSERT_GT(form.JvSg->fontMetrics().horizontalAdvance(entry::EditorLines().field(entry::kFieldCost, 1)), width);
  EXPECT_EQ(form.JvSg->columnWidth(column), width);
  form.close();
}

// A figure typed wider than its column widens the column; with the widths frozen by "Blocca e
// Memorizza" the column keeps its width, and the cell shows the grid's mark for a figure that does
// not fit, never the figure cut, with the whole figure in its tool tip.
TEST_F(LineEditorWindowTest, AFigureTooWideForItsColumnWidensItOrShowsTheMark) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen widths" : "widths shared out");
    documents::FreeDocumentLines();  // the hardware lines anew, without the figure typed before
    entry::TFormMfat3& form = openInvoice();
    if (frozen) form.SaveColumnWidths();
    const int column = entry::EditorColumnOf(entry::kFieldQuantity);
    const int width = form.JvSg->columnWidth(column);
    entry_testing::TypeIntoLineCell(form, entry::kFieldQuantity, 1, QStringLiteral("-9999999999999"));
    form.FlushPendingEdits();
    const QModelIndex cell = form.JvSg->model()->index(0, column);
    ASSERT_EQ(cell.data().toString(), QStringLiteral("-9 999 999 999 999"));
    EXPECT_EQ(form.JvSg->columnWidth(column) > width, !frozen);
    form.JvSg->scrollTo(cell);
    QApplication::processEvents();
    const QPoint at = form.JvSg->visualRect(cell).center();
    QHelpEvent pause(QEvent::ToolTip, at, form.JvSg->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form.JvSg->viewport(), &pause);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(),
              frozen ? QStringLiteral("-9 999 999 999 999") : QString());
    QToolTip::hideText();
    form.ResetColumnWidths();  // "Automatica": the next document's widths shared out again
    form.close();
  }
}

// A double click on a detail column offers the table of the article field behind it: the field's
// own table (per category for sizes and colours when the tables go by category), the column's
// own "TabDett_" table of that field when it has none, and nothing when the articles archive
// has no such field.
TEST_F(LineEditorWindowTest, ADoubleClickOffersTheTableOfTheColumnsArticleField) {
  storage::PArchivio articles = storage::ArticlesArchive();
  const int free = storage::GetPredefinedFieldNumber(articles, 50);  // "Taglia/Misura", its table taken away
  const int colour = storage::GetPredefinedFieldNumber(articles, 51);
  const struct Case {
    const char* name;
    int field;             // the editor's column
    int mappedTo;          // the archive field its article field stands for (0 none; -1 as it is)
    bool byCategory;       // "Differenziare le tabelle di taglie e colori in base alla categoria"
    const char* category;  // the line's "Cat. Merceologica"
    const char* table;     // the table offered, empty when none
    const char* columnTitle;
  } cases[] = {
      {"VAT", entry::kFieldVat, -1, false, "05", "A_Iva", "Valore"},
      {"column without article field", entry::kFieldExtra1, 0, false, "05", "", ""},
      {"field without table", entry::kFieldExtra1, free, false, "05", "TabDett_50", "Dato"},
      {"colours of one table", entry::kFieldExtra1, colour, false, "05", "A_Colore", "Valore"},
      {"colours by category", entry::kFieldExtra1, colour, true, "05", "A_Colore5", "Valore"},
      {"colours by a category with its name", entry::kFieldExtra1, colour, true, "7 - Scarpe", "A_Colore7", "Valore"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    documents::FreeDocumentLines();
    entry::TFormMfat3& form = openInvoice();
    articles->DatiCampi[free].NFTAB.clear();
    if (c.mappedTo >= 0) articles->DAT.CorrCampiDef3[73] = c.mappedTo;
    core::SystemData().SizeColourTablesByCategory = c.byCategory;
    putRow(1, {{entry::kFieldCategory6, QString::fromUtf8(c.category)}});
    testing_support::ConfirmingValueTable table;
    table.value = QStringLiteral("XL");
    const QModelIndex index = form.JvSg->model()->index(0, entry::EditorColumnOf(c.field));
    const QString before = index.data().toString();
    form.JvSg->scrollTo(index);
    const QPoint at = form.JvSg->visualRect(index).center();
    QTest::mouseClick(form.JvSg->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(form.JvSg->viewport(), Qt::LeftButton, {}, at);
    if (QString::fromLatin1(c.table).isEmpty()) {
      EXPECT_TRUE(table.requests.isEmpty());
      EXPECT_EQ(index.data().toString(), before);
    } else {
      ASSERT_EQ(table.requests.size(), 1);
      EXPECT_EQ(table.requests[0].tableName, QString::fromLatin1(c.table));
      EXPECT_EQ(table.requests[0].columnTitle, QString::fromLatin1(c.columnTitle));
      EXPECT_EQ(table.requests[0].title, form.JvSg->model()->headerData(index.column(), Qt::Horizontal).toString());
      EXPECT_EQ(index.data().toString(), QStringLiteral("XL"));
    }
    form.close();
  }
}

// "Contrassegna riga attiva del dettaglio" on the third row: the window's boxes clicked, the mark
// written in the row, the document modified, and the "Vari" page describing the mark of the row
// the cursor is on, as the cursor moves.
TEST_F(LineEditorWindowTest, TheActiveRowsMarkIsDescribedOnTheVariousPage) {
  entry::TFormMfat3& form = openInvoice();
  entry::InstallLineMarkForm();
  showPage(form, entry::kPageVarious);
  auto* label = form.findChild<QLabel*>(QStringLiteral("Label_Contrassegno"));
  ASSERT_NE(label, nullptr);
  clickCell(form, entry::kFieldQuantity, 3);
  EXPECT_TRUE(label->text().isEmpty());
  testing_support::ModalScript script({testing_support::On<entry::TFormStTrasf>([](entry::TFormStTrasf& w) {
    QTest::mouseClick(w.CheckBox_NoSt, Qt::LeftButton, {}, QPoint(6, w.CheckBox_NoSt->height() / 2));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  })});
  script.start();
  auto* mark = form.findChild<QAction*>(QStringLiteral("ContrassegnaRiga1"));
  ASSERT_NE(mark, nullptr);
  mark->setEnabled(true);
  mark->trigger();
  entry::InstallLineMarkWindow(nullptr);
  EXPECT_EQ(script.done(), 1u);
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldExtra6, 3), QStringLiteral("//"));
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
  EXPECT_EQ(label->text(), QStringLiteral("NON Stampare"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormMfat3-Contrassegno")));
  clickCell(form, entry::kFieldQuantity, 2);
  EXPECT_TRUE(label->text().isEmpty());
  clickCell(form, entry::kFieldQuantity, 3);
  EXPECT_EQ(label->text(), QStringLiteral("NON Stampare"));
  form.close();
}

// A purchase invoice's "Scadenze" page names the deadline book its instalments go to beside its
// number ("Scadenzario"), and follows the number the user picks; a sales document shows neither.
TEST_F(LineEditorWindowTest, TheDeadlineBookIsNamedBesideItsNumber) {
  entry::DeadlineHooks& hooks = entry::InstalledDeadlineHooks();
  const auto before = hooks.codeDescription;
  hooks.codeDescription = [](int number) { return QStringLiteral("Fornitori %1").arg(number); };
  use(5, 2026);
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageDeadlines);
  auto* book = form.findChild<QSpinBox*>(QStringLiteral("SpinEdit5"));
  auto* name = form.findChild<QLabel*>(QStringLiteral("Label_DescScadenzario"));
  ASSERT_NE(book, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->isHidden());
  EXPECT_EQ(name->text(), QStringLiteral("Fornitori %1").arg(book->value()));
  book->setFocus();
  QTest::keyClick(book, Qt::Key_Up);
  EXPECT_EQ(name->text(), QStringLiteral("Fornitori %1").arg(book->value()));
  form.close();
  use(1, 2026);
  entry::TFormMfat3& sales = openInvoice();
  EXPECT_TRUE(sales.findChild<QLabel*>(QStringLiteral("Label_DescScadenzario"))->isHidden());
  EXPECT_TRUE(sales.findChild<QLabel*>(QStringLiteral("Label_Scadenzario"))->isHidden());
  sales.close();
  hooks.codeDescription = before;
}

// The files linked to the document: the position chosen in "File n." is the one "Inserisci" links
// to and "Visualizza" opens, the page says which positions hold a file, and "Visualizza" and
// "Doc.PDF" are offered only when their file is there.
TEST_F(LineEditorWindowTest, TheLinkedFilesFollowThePositionChosen) {
  core::Customisation().FileDialogsEnabled = true;  // the file dialog, not the named-file chooser
  core::WorkingFolders().PdfFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("pdf/"));
  ASSERT_TRUE(QDir().mkpath(core::WorkingFolders().PdfFolder.path()));
  const QString scan = dataFolder() + QStringLiteral("bolla_fornitore.pdf");
  ASSERT_TRUE(core::WriteFileBytes(scan, "%PDF-1.4 bolla"));
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageVarious);
  auto* label = form.findChild<QLabel*>(QStringLiteral("Label_DocColl"));
  auto* open = form.findChild<QPushButton*>(QStringLiteral("Button_VisFile"));
  auto* attach = form.findChild<QPushButton*>(QStringLiteral("Button_InsFile"));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(attach, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Documenti collegati: Nessuno"));
  EXPECT_TRUE(open->isHidden());
  EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("Button_Pdf"))->isHidden());
  form.SpinEdit_Pos->setFocus();
  QTest::keyClick(form.SpinEdit_Pos, Qt::Key_Up);  // "File n." 2
  port.chooseNextFile(scan);
  QTest::mouseClick(attach, Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(entry::LinkedFileName(2)));
  EXPECT_FALSE(QFile::exists(entry::LinkedFileName(1)));
  EXPECT_EQ(label->text(), QStringLiteral("Documenti collegati: 2"));
  EXPECT_FALSE(open->isHidden());
  QTest::keyClick(form.SpinEdit_Pos, Qt::Key_Down);  // 1: nothing linked there
  EXPECT_TRUE(open->isHidden());
  form.close();
}

// Each side's own options and page, chosen with the mouse in the editor of a sale and then of a
// purchase, come back to each side after the program is started again (a new process).
constexpr char kSidesSysFolder[] = "BRISOVAL_EDITOR_SIDES_SYS";
constexpr std::array<const char*, 4> kSideBoxes = {"CheckBox_InsNvo", "CheckBox_RipBar", "CheckBox_RipForn",
                                                   "CheckBox_Maiusc"};

// The side's boxes ticked, one letter a box, and the page the editor shows.
QString SideShown(entry::TFormMfat3& form) {
  QString shown;
  for (const char* name : kSideBoxes)
    shown += form.findChild<QCheckBox*>(QLatin1String(name))->isChecked() ? u'1' : u'0';
  return shown + u'/' + QString::number(form.ShownPage());
}

void ClickTab(entry::TFormMfat3& form, int page) {
  QTabBar* tabs = form.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page - 1).center());
  ASSERT_EQ(form.ShownPage(), page);
}

TEST_F(LineEditorWindowTest, EachSidesOptionsAndPageComeBackAfterARestart) {
  struct Side {
    int kind;
    std::vector<const char*> ticked;
    int page;
    QString shown;
  };
  const Side sides[] = {{documents::kSalesInvoice, {"CheckBox_RipBar", "CheckBox_Maiusc"}, entry::kPageVarious, {}},
                        {documents::kPurchaseInvoice, {"CheckBox_InsNvo", "CheckBox_RipForn"}, entry::kPageInfo, {}}};
  QString left;
  for (const Side& side : sides) {
    SCOPED_TRACE(side.kind);
    use(side.kind, 2026);
    entry::TFormMfat3& form = openInvoice();
    ClickTab(form, entry::kPageOptions);
    for (const char* name : side.ticked) {
      auto* box = form.findChild<QCheckBox*>(QLatin1String(name));
      ASSERT_NE(box, nullptr) << name;
      const bool was = box->isChecked();
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      ASSERT_NE(box->isChecked(), was) << name;
    }
    ClickTab(form, side.page);
    left += SideShown(form) + u'|';
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla")), Qt::LeftButton);
    ASSERT_FALSE(form.isVisible());
    // As the editor's window does once it is closed.
    ASSERT_TRUE(entry::SaveEditorOptions(entry::LineEditorSetup().EditorSalesSide,
                                         entry::CurrentEditorOptions(form.ShownPage())));
  }
  ASSERT_NE(left.section(u'|', 0, 0), left.section(u'|', 1, 1));
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("LineEditorWindowTest.DISABLED_EachSideOpensAsLeftInANewProcess"),
      {{{QString::fromLatin1(kSidesSysFolder), core::WorkingFolders().SysFolder}, {"BRISOVAL_EDITOR_SIDES", left}}}));
}

// The worker of the test above: the settings read as a start reads them, each side's editor opened.
TEST_F(LineEditorWindowTest, DISABLED_EachSideOpensAsLeftInANewProcess) {
  const QString sys = qEnvironmentVariable(kSidesSysFolder);
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the sides kept across a restart";
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadCustomisationParameters());
  QString shown;
  for (const int kind : {int(documents::kSalesInvoice), int(documents::kPurchaseInvoice)}) {
    use(kind, 2026);
    entry::TFormMfat3& form = openInvoice();
    shown += SideShown(form) + u'|';
    form.hide();
  }
  EXPECT_EQ(shown.toStdString(), qEnvironmentVariable("BRISOVAL_EDITOR_SIDES").toStdString());
}

}  // namespace
