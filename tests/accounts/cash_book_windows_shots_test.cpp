// The windows of the cash book's codes and choosers, filled with a shop's accounts and codes,
// driven as a user would and photographed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_choosers.h"
#include "accounts/cash_book_windows.h"
#include "accounts/code_groups.h"
#include "accounts/forms/cash_book_chooser_forms.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/code_group_form.h"
#include "accounts/forms/movement_code_forms.h"
#include "accounts/forms/quick_modification_form.h"
#include "accounts/forms/standard_entries_form.h"
#include "accounts/movement_code_table.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/named_configurations.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "core/text_file.h"
#include "entry/forms/cash_book_posting_frame.h"
#include "masters/forms/table_form_widgets.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"
#include "support/worker_processes.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Every test starts from the same shop: ten accounts in the accounts file, "Cassa" as the active
// one, and six movement codes in that account's own file. Expected values below lean on the order
// of these lists, so moving an entry breaks tests far from here. The base class supplies the
// message port and the data folder some tests use.
class CashBookWindowsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    QStringList accountLines;
    const QStringList names = {QStringLiteral("Cassa"),         QStringLiteral("Banca Popolare c/c 4471"),
                               QStringLiteral("Cassa negozio"), QStringLiteral("Carta aziendale"),
                               QStringLiteral("Posta"),         QStringLiteral("Cassa sede"),
                               QStringLiteral("Banca Intesa"),  QStringLiteral("Cassa filiale"),
                               QStringLiteral("Banca Sella"),   QStringLiteral("Cassa eventi")};
    // The letter follows the position and not the name: even indexes give C, odd ones B, and the
    // number is i + 1 on two digits. So index 0 is C01 "Cassa", 1 is B02 "Banca Popolare c/c
    // 4471", 4 is C05 "Posta" and 6 is C07 "Banca Intesa". Tests that speak of account 5 or 7 mean
    // these positions.
    for (int i = 0; i < names.size(); ++i)
      accountLines << QStringLiteral("%1%2").arg(i % 2 == 0 ? 'C' : 'B').arg(i + 1, 2, 10, QLatin1Char('0'))
                   << names[i];
    ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(), accountLines));
    // The account must be active before the codes are written, because GetMovementCodeFileName
    // answers with the file of the active account.
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    // Lines go in pairs, code then description. The initial sorts them into tables: the E codes
    // fill income rows 0 to 2, with EIF01 last, and the U codes fill expense rows 0 and 1, with
    // U0010 second. Tests address cells by these rows.
    ASSERT_TRUE(core::WriteTextLines(
        accounts::GetMovementCodeFileName(),
        {QStringLiteral("E0001"), QStringLiteral("Incassi da clienti"), QStringLiteral("E0002"),
         QStringLiteral("Vendite al banco"), QStringLiteral("EIF01"), QStringLiteral("Fatture emesse imponibile"),
         QStringLiteral("U0001"), QStringLiteral("Pagamento fornitori"), QStringLiteral("U0010"),
         QStringLiteral("Affitto locali"), QStringLiteral("X0001"), QStringLiteral("Nota di servizio")}));
  }
};

// A configuration chooser that always answers the same file.
class FixedConfiguration : public core::NamedFileDialog {
 public:
  explicit FixedConfiguration(QString path) : path_(std::move(path)) {}
  // The request is ignored, so one object serves both the saving and the loading of the same file,
  // without a window to answer.
  QString run(const core::NamedFileRequest&) override { return path_; }

 private:
  QString path_;
};

// Builds a small tree through the edit box and the add calls, then checks the numbers given to the
// groups, the copy of a name by double click and the answer of the chooser. The form works on the
// caller's tree, which is why the checks can read it directly.
TEST_F(CashBookWindowsTest, GroupTreeEditedAndChosen) {
  accounts::CodeGroupTree tree;
  accounts::TFormGruppi form({.kind = accounts::GroupTreeKind::MovementCodes}, tree);
  form.CheckBox_Mod->setChecked(true);
  for (const char* root : {"ENTRATE", "USCITE", "COMMENTI"}) {
    form.EditName->setText(QLatin1String(root));
    form.addGroup(false);
  }
  // With true the new group goes below the selected one and becomes the selection itself. From
  // ENTRATE at {0}, Affitti lands at {0, 0} and Ufficio then lands under Affitti, at {0, 0, 0}.
  form.selectPlace({0});
  form.EditName->setText(QStringLiteral("Affitti"));
  form.addGroup(true);
  form.EditName->setText(QStringLiteral("Ufficio"));
  form.addGroup(true);
  // Back on Affitti, because the selection had moved down to Ufficio. With false the group is
  // added beside the selected one, so Assicurazioni becomes the second child of ENTRATE,
  // children[1], and gets number 1.
  form.selectPlace({0, 0});
  form.EditName->setText(QStringLiteral("Assicurazioni"));
  form.addGroup(false);
  EXPECT_EQ(tree[0].children[1].number, 1);
  EXPECT_EQ(tree[2].number, 13);  // COMMENTI: C
  form.selectPlace({0, 0, 0});
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), form.EditShort->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the event at once and leaves its ownership here, so the event can live on
  // the stack and the edit box can be checked on the next line.
  QCoreApplication::sendEvent(form.EditShort, &twice);  // the name box's name into the edit box
  EXPECT_EQ(form.EditName->text(), QStringLiteral("Ufficio"));
  form.resize(620, 440);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormGruppi")));
  EXPECT_EQ(CutTexts(form), "");
  form.choose();
  const accounts::CodeGroupAnswer answer = form.answer();
  EXPECT_EQ(answer.outcome, accounts::CodeGroupAnswer::Outcome::Chosen);
  EXPECT_EQ(answer.selected, accounts::GroupPlace({0, 0, 0}));
  EXPECT_TRUE(answer.editing);
}

// A click on a search group chooses it and renumbers nothing: the records of the archive carry
// the numbers of their groups.
TEST_F(CashBookWindowsTest, AClickOnASearchGroupKeepsEveryNumber) {
  // A leading tab puts a line below the group before it, so Negozi is the child of Altri. The
  // numbers differ from the positions on purpose of the check: 3 stands at index 0, 0 at index 1
  // and 7 at child 0, so numbering again by position would change all three.
  accounts::CodeGroupTree tree = accounts::ParseGroupTree(
      {QStringLiteral("3|Clienti del centro"), QStringLiteral("0|Altri"), QStringLiteral("\t7|Negozi")});
  accounts::TFormGruppi form({.setNumber = 1, .kind = accounts::GroupTreeKind::Searches}, tree);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTreeWidgetItem* other = form.TreeView1->topLevelItem(1);
  ASSERT_NE(other, nullptr);
  // The click goes to the viewport because visualItemRect gives viewport coordinates. The window
  // has to be exposed first, so that the items are laid out when their rectangle is asked for. The
  // click alone makes the choice: choose() is not called.
  QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(other).center());
  EXPECT_EQ(form.answer().outcome, accounts::CodeGroupAnswer::Outcome::Chosen);
  EXPECT_EQ(tree[0].number, 3);
  EXPECT_EQ(tree[1].number, 0);
  EXPECT_EQ(tree[1].children[0].number, 7);
}

TEST_F(CashBookWindowsTest, MovementCodesTyped) {
  // The mode is set before the form is built. Under 2 the groups button is expected to be visible,
  // while the chooser's test further down expects it hidden under 0.
  core::SystemData().MovementCodesMode = 2;
  accounts::TFormCodMov form;
  ASSERT_EQ(masters::TableCellText(*form.Grids.income_, 2, 0), QStringLiteral("EIF01"));
  // Row 3 is the first blank income row. The letter alone is completed with the next free number:
  // after E0001 and E0002 it gives E0003, and EIF01 in the row just above does not disturb the
  // count.
  masters::SetTableCellText(*form.Grids.income_, 3, 0, QStringLiteral("E"));
  EXPECT_EQ(masters::TableCellText(*form.Grids.income_, 3, 0), QStringLiteral("E0003"));
  // In the description column "+" copies the cell above, here the description of EIF01 in row 2.
  masters::SetTableCellText(*form.Grids.income_, 3, 1, QStringLiteral("+"));
  EXPECT_EQ(masters::TableCellText(*form.Grids.income_, 3, 1), QStringLiteral("Fatture emesse imponibile"));
  // Digits alone get the letter of the table and zeros up to four figures, so "12" in the expense
  // table becomes U0012.
  masters::SetTableCellText(*form.Grids.expense_, 3, 0, QStringLiteral("12"));
  EXPECT_EQ(masters::TableCellText(*form.Grids.expense_, 3, 0), QStringLiteral("U0012"));
  masters::SetTableCellText(*form.Grids.expense_, 3, 1, QStringLiteral("Spese bancarie"));
  EXPECT_TRUE(form.modified());
  EXPECT_TRUE(form.Button_Gruppi->isVisibleTo(&form));
  form.resize(640, 520);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCodMov")));
  EXPECT_EQ(CutTexts(form), "");
  // save() both writes the file and clears the modified state. The file is read back so that the
  // check does not rest on what the form shows.
  ASSERT_TRUE(form.save());
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(accounts::GetMovementCodeFileName(), lines));
  EXPECT_TRUE(lines.contains(QStringLiteral("U0012")));
  EXPECT_FALSE(form.modified());
}

// "Ordina" by description reads capitals and small letters alike, as every other sort of the program.
TEST_F(CashBookWindowsTest, MovementCodesSortByDescriptionIgnoresCase) {
  accounts::TFormCodMov form;
  form.Grids.load({{QStringLiteral("E0001"), QStringLiteral("Zucchero")},
                   {QStringLiteral("E0002"), QStringLiteral("acqua")},
                   {QStringLiteral("E0003"), QStringLiteral("Birra")}},
                  {}, 5);
  // Taken after the load and compared after the sort, so the test holds whichever state loading
  // leaves behind.
  const bool modified = form.modified();
  QTest::mouseClick(form.Button_OrdDes, Qt::LeftButton);
  QStringList sorted;
  for (int row = 0; row < 3; ++row) sorted << masters::TableCellText(*form.Grids.income_, row, 1);
  // The direction turns at each sort, from where the last window left it.
  QStringList ascending{QStringLiteral("acqua"), QStringLiteral("Birra"), QStringLiteral("Zucchero")};
  // Only the two alphabetical directions can match. A sort that told capitals from small letters
  // would give Birra, Zucchero, acqua, or acqua, Zucchero, Birra when reversed, and both differ
  // from the expected lists.
  if (sorted.first() == QStringLiteral("Zucchero")) std::reverse(ascending.begin(), ascending.end());
  EXPECT_EQ(sorted, ascending);
  EXPECT_EQ(form.modified(), modified);  // sorting changes no code
}

// Covers the choice of a code from the expense side and then from a blank row. The groups button
// stays hidden under mode 0 even though the request asks for groups.
TEST_F(CashBookWindowsTest, CodeChooserChoosesTheCurrentRow) {
  core::SystemData().MovementCodesMode = 0;
  accounts::TFormScCod form({.allowInsert = true, .showGroups = true});
  EXPECT_FALSE(form.Button_Gruppi->isVisibleTo(&form));
  EXPECT_TRUE(form.Button_Ins->isVisibleTo(&form));
  // Makes the expense table the one choose() reads. Its row 1 is U0010, the second U code written
  // by SetUp.
  form.Grids.setActive(false);
  form.Grids.expense_->setCurrentCell(1, 0);
  form.resize(560, 460);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormScCod")));
  EXPECT_EQ(CutTexts(form), "");
  form.choose();
  EXPECT_EQ(form.chosenCode(), QStringLiteral("U0010"));
  // The description travels in the shared choice object, while the code is read from the form.
  EXPECT_EQ(accounts::MovementCodeChoice().ChosenMovementCodeDescription, QStringLiteral("Affitto locali"));
  // The earlier U0010 must not survive: choosing a blank row has to leave an empty code, which
  // callers can tell from a real choice.
  form.Grids.expense_->setCurrentCell(50, 0);  // a blank row
  form.choose();
  EXPECT_TRUE(form.chosenCode().isEmpty());
}

// The code list and the group trees open at the size and place the user left them at, each kind
// of tree at its own.
TEST_F(CashBookWindowsTest, CodeChoosersOpenWhereTheyWereLeft) {
  // A copy of the installed windows, because InstallCashBookForms changes an object the whole
  // program shares. It is put back at the end for the tests that follow.
  const accounts::CashBookWindows before = accounts::InstalledCashBookWindows();
  accounts::InstallCashBookForms();
  core::SystemData().MovementCodesMode = 0;
  QList<QRect> shown;
  // Must be called before each modal call, which would otherwise block with nobody to close its
  // window. It records in shown where the window opened, then leaves it at the given rectangle.
  const auto closeAfter = [&shown](QRect left) { testing_support::LeaveModalWindowAt(shown, left); };
  const QRect list(60, 40, 600, 500), codes(90, 70, 640, 480);
  closeAfter(list);
  accounts::PickMovementCode({.allowInsert = true, .showGroups = true});
  closeAfter({});
  accounts::PickMovementCode({.allowInsert = true, .showGroups = true});
  closeAfter(codes);
  // The tree of the movement codes is left at its own rectangle, and the tree of the searches is
  // opened before it is seen again. If both kinds shared one place, closing the searches would be
  // able to disturb it.
  accounts::ChooseCodeGroup({.kind = accounts::GroupTreeKind::MovementCodes});
  closeAfter({});
  accounts::ChooseCodeGroup({.kind = accounts::GroupTreeKind::Searches, .editOnly = true});
  closeAfter({});
  accounts::ChooseCodeGroup({.kind = accounts::GroupTreeKind::MovementCodes});
  // Restored before the assertions, since a failing ASSERT returns from the test at once. In
  // shown, 0 and 1 are the code list, 2 and 4 the tree of the movement codes, 3 the tree of the
  // searches.
  accounts::InstalledCashBookWindows() = before;
  ASSERT_EQ(shown.size(), 5);
  EXPECT_EQ(shown[1], list);
  EXPECT_NE(shown[3], codes) << "the search groups keep their own place";
  EXPECT_EQ(shown[4], codes);
}

// The table of the codes opens at the size and place the user left it at.
TEST_F(CashBookWindowsTest, TheCodeTableOpensWhereItWasLeft) {
  const accounts::CashBookWindows before = accounts::InstalledCashBookWindows();
  accounts::InstallCashBookForms();
  core::SystemData().MovementCodesMode = 0;
  QList<QRect> shown;
  const QRect left(70, 50, 700, 520);
  testing_support::LeaveModalWindowAt(shown, left);
  accounts::OpenMovementCodes();
  testing_support::LeaveModalWindowAt(shown);
  accounts::OpenMovementCodes();
  // Put back ahead of the ASSERT for the same reason as above: a failure there would skip anything
  // that comes after it.
  accounts::InstalledCashBookWindows() = before;
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[1], left);
}

// Photographs the window with its table of changes, then turns it to deletion and checks that the
// button, the warning and the resulting run all follow.
TEST_F(CashBookWindowsTest, QuickModificationWithItsTable) {
  accounts::TFormpModDaa form(QStringLiteral("E0001"));
  form.Radio_Tab->setChecked(true);
  // setChecked emits no clicked signal, so the form is refreshed by hand after each radio button
  // is set from code.
  form.refreshChoice();
  form.setTable(
      {{QStringLiteral("E0001"), QStringLiteral("E0002"), QStringLiteral("12"), QStringLiteral("Incasso"), QString()},
       {QStringLiteral("U0003"), QStringLiteral("U0010"), QStringLiteral("4"), QStringLiteral("Affitto"), QString()}});
  form.resize(780, 480);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpModDaa")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_FALSE(form.Edit_DaCod->isVisibleTo(&form));
  form.Radio_Canc->setChecked(true);
  form.refreshChoice();
  EXPECT_EQ(form.Button_Esegui->text(), QStringLiteral("Cancella"));
  EXPECT_TRUE(form.Radio_Canc->text().startsWith(QStringLiteral("ATTENZIONE! Cancella TUTTE le registrazioni dal ")));
  const accounts::QuickModificationRun run = form.runOf();
  EXPECT_EQ(run.operation, accounts::QuickOperation::Delete);
  // Passing to Delete keeps the rows of the table: both entries set above are still in the run.
  EXPECT_EQ(run.table.size(), 2);
}

TEST_F(CashBookWindowsTest, AccountChooserQuickButtons) {
  // Quick accounts are kept as numbers of the list. Zero means none, which leaves button t1
  // disabled, and 7 is the seventh account, "Banca Intesa". They must be set before
  // QuickAccountName turns them into the names handed to the form.
  core::Customisation().QuickAccount1 = 0;
  core::Customisation().QuickAccount2 = 7;
  accounts::TFormpScCont form(QStringLiteral("Scelta Conto Attivo"),
                              {QStringLiteral("Cassa"), accounts::QuickAccountName(1), accounts::QuickAccountName(2)});
  EXPECT_FALSE(form.Quick.JvXPButton_t1->isEnabled());
  EXPECT_EQ(form.Quick.JvXPButton_t2->text(), QStringLiteral("Banca Intesa"));
  form.ComboBox1->setCurrentText(QStringLiteral("Banca Popolare c/c 4471"));
  // Button a1 gives the account shown in the combo to quick button 1. That enables t1, and the new
  // name leaves the form through answer().quickName1.
  form.Quick.JvXPButton_a1->click();
  EXPECT_TRUE(form.Quick.JvXPButton_t1->isEnabled());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpScCont")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.answer().quickName1, QStringLiteral("Banca Popolare c/c 4471"));
}

TEST_F(CashBookWindowsTest, CardChooserStepsAndHidesTheMonthOfASingleFile) {
  accounts::TFormpScSche form(QStringLiteral("Visualizza scheda del"), true,
                              {1, 2021, QStringLiteral("Cassa"), QString(), QString()});
  // One step back from January 2021 has to carry into the year and give December 2020.
  form.Button_Prec->click();
  EXPECT_EQ(form.answer().month, 12);
  EXPECT_EQ(form.answer().year, 2020);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpScSche")));
  EXPECT_EQ(CutTexts(form), "");
  // The accounts file is rewritten while the form is open, to bring in an account whose code
  // starts with S; the fixture has only C and B. The form's combo was filled from the old list, so
  // the name is added to it by hand before being chosen.
  ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(), {QStringLiteral("C01"), QStringLiteral("Cassa"),
                                                                     QStringLiteral("S02"), QStringLiteral("Carta")}));
  form.ComboBox1->addItem(QStringLiteral("Carta"));
  form.ComboBox1->setCurrentText(QStringLiteral("Carta"));
  EXPECT_TRUE(form.Label3->isVisibleTo(&form));
  EXPECT_FALSE(form.RadioGroup1->isVisibleTo(&form));
  EXPECT_EQ(form.answer().month, 12);  // the hidden controls still give the month
}

// The year typed and Invio pressed, in the year box or on a month: the chooser stays open with
// them, and "OK" alone opens the card (with its check of the year).
TEST_F(CashBookWindowsTest, InvioInTheCardChooserConfirmsNothing) {
  using testing_support::PressWhereTheFocusIs;
  accounts::TFormpScSche form(QStringLiteral("Visualizza scheda del"), true,
                              {5, 2026, QStringLiteral("Cassa"), QString(), QString()});
  form.show();
  form.activateWindow();
  // Keys are sent to whichever widget has the focus, so the window must really be active before
  // any is pressed.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(form.SpinEdit1, Qt::LeftButton);
  ASSERT_EQ(testing_support::WhereTheFocusIs(), form.SpinEdit1);
  // Selects the whole year, so the typed figures replace 2026 instead of being inserted into it.
  PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
  testing_support::TypeWhereTheFocusIs(QStringLiteral("1979"));
  // Key_Return is the main key and Key_Enter the one of the numeric keypad. Qt reports them as
  // different keys, so both are tried.
  for (Qt::Key invio : {Qt::Key_Return, Qt::Key_Enter}) {
    PressWhereTheFocusIs(invio);
    EXPECT_TRUE(form.isVisible()) << "Invio in the year closed the chooser";
    EXPECT_NE(form.result(), int(QDialog::Accepted));
  }
  // Months counts from zero, so index 2 is March and the answer below gives 3. The point near the
  // left edge, at half height, falls on the button's indicator rather than on empty space to its
  // right.
  QTest::mouseClick(form.Months[2], Qt::LeftButton, {}, QPoint(6, form.Months[2]->height() / 2));
  PressWhereTheFocusIs(Qt::Key_Return);
  EXPECT_TRUE(form.isVisible()) << "Invio on a month closed the chooser";
  // 1979 is a year the check complains about, so having no message yet shows that Invio did not
  // even start the confirmation.
  EXPECT_TRUE(port.messageTexts().isEmpty());
  // The check warns but does not stop: one message appears, the dialog is still accepted and the
  // answer keeps 1979.
  QTest::mouseClick(form.Button_OK, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), int(QDialog::Accepted));
  EXPECT_EQ(form.answer().year, 1979);
  EXPECT_EQ(form.answer().month, 3);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Anno non corretto, precedente al 1980")));
}

// A quick account button confirms as OK does, with OK's check of the year.
TEST_F(CashBookWindowsTest, CardChoosersQuickButtonMakesOksChecks) {
  core::Customisation().QuickAccount2 = 7;  // a quick button with its account: a new installation has none
  accounts::TFormpScSche form(QStringLiteral("Visualizza scheda del"), true,
                              {1, 1975, QStringLiteral("Cassa"), QString(), accounts::QuickAccountName(2)});
  ASSERT_TRUE(form.Quick.JvXPButton_t2->isEnabled());
  // A single click does three things: it puts the button's account in the combo, accepts the
  // dialog and runs the check of the year, which 1975 fails with one message.
  QTest::mouseClick(form.Quick.JvXPButton_t2, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Banca Intesa"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Anno non corretto, precedente al 1980")));
}

TEST_F(CashBookWindowsTest, SupplierPostingRowsAndTheirDefault) {
  // Each row is written as tick, account number and code. "N|05|EIF01|" therefore gives an
  // unticked first row on the fifth account, "Posta", with code EIF01. The string stops there, yet
  // the VAT row is expected to be ticked.
  accounts::TFormRegPnot form({QStringLiteral("N|05|EIF01|"), QStringLiteral("Ferramenta Rossi S.r.l.")});
  entry::TFrameDatPnco& frame = *form.FrameDatPnco1;
  EXPECT_FALSE(frame.CheckBoxes[entry::kFrameTaxable]->isChecked());
  EXPECT_EQ(frame.ComboBoxes[entry::kFrameTaxable]->currentText(), QStringLiteral("05  Posta"));
  EXPECT_EQ(frame.Edits[entry::kFrameTaxable]->text(), QStringLiteral("EIF01"));
  EXPECT_TRUE(frame.CheckBoxes[entry::kFrameVat]->isChecked());
  EXPECT_FALSE(frame.CheckBoxes[entry::kFramePayment]->isVisibleTo(&frame));
  frame.CheckBox1->setChecked(true);
  frame.Edits[entry::kFrameVat]->setText(QStringLiteral("+7"));
  // setText does not emit editingFinished, so the signal is emitted by hand. The code is completed
  // only then: "+7" becomes E0007.
  frame.Edits[entry::kFrameVat]->editingFinished();
  EXPECT_EQ(frame.Edits[entry::kFrameVat]->text(), QStringLiteral("E0007"));
  form.resize(700, 330);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormRegPnot")));
  EXPECT_EQ(CutTexts(form), "");

  // "Salva in default" then "Leggi da default" gives back the same rows.
  FixedConfiguration configuration(core::WorkingFolders().CashBookFolder.file(QStringLiteral("Acquisti.~28")));
  // The installed chooser is a pointer to a local object, so it has to be removed before the test
  // ends. It answers the same file for the save and for the load.
  core::InstallNamedFileDialog(&configuration);
  const QString saved = frame.FineFrameDatPnco();
  frame.Button3Click();
  // Changes the rows between saving and loading. Without the check that they now differ, the load
  // could do nothing and the last comparison would still pass.
  frame.Button_InizClick();
  EXPECT_NE(frame.FineFrameDatPnco(), saved);
  frame.Button1Click();
  EXPECT_EQ(frame.FineFrameDatPnco(), saved);
  core::InstallNamedFileDialog(nullptr);

  // An account beyond the list leaves the combo without a selection.
  accounts::TFormRegPnot other({QStringLiteral("S|12|U0001|"), QString()});
  EXPECT_EQ(other.FrameDatPnco1->ComboBoxes[entry::kFrameTaxable]->currentIndex(), -1);
  EXPECT_FALSE(other.StaticText1->isVisibleTo(&other));
  // The fixture has ten accounts, so 12 finds none. The row goes out with an empty account field
  // while its tick and code are kept: "S|12|U0001|" becomes "S||U0001|".
  EXPECT_TRUE(other.postings().startsWith(QStringLiteral("S||U0001|")));
}

// The rows of the posting frame as the user works them: another account read from its combo shows
// the code as that account describes it; a double click on a code picks one from the row's
// account, as the button beside it does, and shows its description.
TEST_F(CashBookWindowsTest, PostingRowsFollowTheirAccountAndPickACodeByDoubleClick) {
  // The bank gets a code file of its own, where U0010 is described differently from the "Affitto
  // locali" of Cassa and E0001 is absent. The label thus tells which account's file was read.
  ASSERT_TRUE(core::WriteTextLines(core::WorkingFolders().CashBookFolder.file(QStringLiteral("CodBanca.cmv")),
                                   {QStringLiteral("U0010"), QStringLiteral("Commissioni bancarie")}));
  accounts::CashBookWindows& windows = accounts::InstalledCashBookWindows();
  const auto installed = windows.codeChooser;
  QStringList pickedIn;  // the active account's code file each time the list is opened
  // Takes the place of the code list and answers U0010 without a window. The file name is noted at
  // the moment of the call, which shows which account the frame had made active by then.
  windows.codeChooser = [&pickedIn](const accounts::CodeChooserRequest&) {
    pickedIn << QFileInfo(accounts::GetMovementCodeFileName()).fileName();
    return QStringLiteral("U0010");
  };
  accounts::TFormRegPnot form({QStringLiteral("S|01|E0001|"), QStringLiteral("Ferramenta Rossi S.r.l.")});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  entry::TFrameDatPnco& frame = *form.FrameDatPnco1;
  QTest::mouseClick(frame.CheckBox1, Qt::LeftButton, {}, QPoint(6, frame.CheckBox1->height() / 2));
  ASSERT_TRUE(frame.Edits[entry::kFrameTaxable]->isEnabled());
  // The supplier's rows have no payment: hidden and unticked, whatever the string said.
  EXPECT_FALSE(frame.CheckBoxes[entry::kFramePayment]->isChecked());
  QLabel& label = *frame.Labels[entry::kFrameTaxable];
  EXPECT_EQ(label.text(), QStringLiteral("  -   Incassi da clienti"));
  QTest::mouseClick(frame.ComboBoxes[entry::kFrameTaxable], Qt::LeftButton);
  // The click opens the combo's list, which takes the keyboard, so the focus widget is asked for
  // again at each key. One step down leads from account 01 to 02, and Return confirms it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(frame.ComboBoxes[entry::kFrameTaxable]->currentText(), QStringLiteral("02  Banca Popolare c/c 4471"));
  EXPECT_EQ(label.text(), QStringLiteral("  -   ")) << "E0001 is no code of the bank's";
  QTest::mouseDClick(frame.Edits[entry::kFrameTaxable], Qt::LeftButton);
  // The list was opened once, with the bank's codes, although the fixture had made Cassa the
  // active account.
  EXPECT_EQ(pickedIn, QStringList{QStringLiteral("CodBanca.cmv")});
  EXPECT_EQ(frame.Edits[entry::kFrameTaxable]->text(), QStringLiteral("U0010"));
  EXPECT_EQ(label.text(), QStringLiteral("  -   Commissioni bancarie"));
  // A row without an account has no codes to choose from.
  frame.ComboBoxes[entry::kFrameVat]->setCurrentIndex(-1);
  QTest::mouseClick(frame.SpeedButtons[entry::kFrameVat], Qt::LeftButton);
  // Still the single call of the double click: the button of a row without an account never
  // reaches the chooser.
  EXPECT_EQ(pickedIn.size(), 1);
  windows.codeChooser = installed;
}

// Name of the environment variable through which the parent test hands its settings folder to the
// worker process. Both sides use this constant.
constexpr char kSupplierRowsSysFolder[] = "BRISOVAL_SUPPLIER_ROWS_SYS";

// The supplier's rows as the frame shows them: tick and code of each row.
QString ShownRows(const entry::TFrameDatPnco& frame) {
  QStringList rows;
  for (int i = 0; i < entry::kFrameRows; ++i)
    rows << QString(frame.CheckBoxes[std::size_t(i)]->isChecked() ? u'S' : u'N') + frame.Edits[std::size_t(i)]->text();
  return rows.join(u' ');
}

// "Salva in default" in the supplier's rows: the program, started again in a new process, opens
// a supplier without rows of its own on the rows saved.
TEST_F(CashBookWindowsTest, TheSuppliersDefaultRowsComeBackAtTheNextStart) {
  FixedConfiguration configuration(core::WorkingFolders().CashBookFolder.file(QStringLiteral("Acquisti.~28")));
  core::InstallNamedFileDialog(&configuration);
  accounts::TFormRegPnot form({QString(), QStringLiteral("Ferramenta Rossi S.r.l.")});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  entry::TFrameDatPnco& frame = *form.FrameDatPnco1;
  QTest::mouseClick(frame.CheckBox1, Qt::LeftButton, {}, QPoint(6, frame.CheckBox1->height() / 2));
  QTest::mouseClick(frame.Edits[entry::kFrameTaxable], Qt::LeftButton);
  // The current code is selected first, so that U0010 replaces it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("U0010"));
  QTest::mouseClick(frame.CheckBoxes[entry::kFrameVat], Qt::LeftButton, {},
                    QPoint(6, frame.CheckBoxes[entry::kFrameVat]->height() / 2));
  QTest::mouseClick(frame.Button3, Qt::LeftButton);
  const QString saved = ShownRows(frame);
  // Row by row: ticked with U0010, unticked with UPF01, ticked with UPF01, unticked without a
  // code. The worker compares with the same text, so the two literals have to change together.
  ASSERT_EQ(saved, QStringLiteral("SU0010 NUPF01 SUPF01 N"));
  QTest::mouseClick(form.Button_Salva, Qt::LeftButton);
  core::InstallNamedFileDialog(nullptr);
  ASSERT_TRUE(core::SaveCustomisationParameters());  // as the program's end saves them
  // The settings must already be on disk here, since the new process shares no memory with this
  // one. The DISABLED_ prefix keeps the worker out of ordinary runs, and the name given here must
  // match its declaration.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("CashBookWindowsTest.DISABLED_TheSuppliersDefaultRowsInANewProcess"),
      {{{QString::fromLatin1(kSupplierRowsSysFolder), core::WorkingFolders().SysFolder}}}));
}

// The worker of the test above: the settings read as a start reads them, a supplier opened.
TEST_F(CashBookWindowsTest, DISABLED_TheSuppliersDefaultRowsInANewProcess) {
  const QString sys = qEnvironmentVariable(kSupplierRowsSysFolder);
  // Someone may run the disabled tests by hand. Without the folder from the parent there is
  // nothing to compare, so the test is skipped and does not fail.
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the supplier's rows kept across a restart";
  // Replaces the folder this process's own SetUp prepared. It must come before the load, which
  // would otherwise read settings the parent never wrote.
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadCustomisationParameters());
  // Another supplier, with an empty string for its rows, so the rows shown can come only from the
  // saved default.
  const accounts::TFormRegPnot form({QString(), QStringLiteral("Ferramenta Bianchi")});
  EXPECT_EQ(ShownRows(*form.FrameDatPnco1).toStdString(), "SU0010 NUPF01 SUPF01 N");
}

TEST_F(CashBookWindowsTest, StandardEntriesFilteredAndConfirmedWithoutRewriting) {
  const QString path = accounts::StandardEntriesPath(accounts::GetStandardEntriesFileName());
  {
    accounts::TFormTabSch empty({QStringLiteral("Tabella Registrazioni Standard"), path, QString()});
    // With no entry to choose, the answer still has its six fields, all empty, hence five
    // separators.
    EXPECT_EQ(empty.confirm(), QStringLiteral("|||||"));
  }
  ASSERT_TRUE(accounts::SaveStandardEntries(
      path, {{QStringLiteral("AFFITTO NEGOZIO"), QStringLiteral("5"), QStringLiteral("U0010"), QString(),
              QStringLiteral("1200,00"), QStringLiteral("Canone mensile")},
             {QStringLiteral("Versamento in banca"), QStringLiteral("10"), QStringLiteral("U0001"), QString(),
              QStringLiteral("2500"), QStringLiteral("Distinta n. 12")},
             {QStringLiteral("Incasso giornaliero"), QStringLiteral("31"), QStringLiteral("E0002"),
              QStringLiteral("845,50"), QString(), QString()}}));
  // The bytes are kept and not the parsed entries, so even a rewriting with the same content but
  // another layout would be noticed.
  QByteArray before;
  ASSERT_TRUE(core::ReadFileBytes(path, before));
  accounts::TFormTabSch form({QStringLiteral("Tabella Registrazioni Standard"), path, QString()});
  form.resize(720, 360);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormTabSch")));
  EXPECT_EQ(CutTexts(form), "");
  form.Edit_Cerca->setText(QStringLiteral("affitto"));
  // The search ignores case, as "affitto" finds "AFFITTO NEGOZIO", and the entries found move up
  // from row 0. Row 1 is then blank, so the grid no longer holds the whole table.
  EXPECT_EQ(masters::TableCellText(*form.StringGrid1, 0, 1), QStringLiteral("U0010"));
  EXPECT_TRUE(masters::TableCellText(*form.StringGrid1, 1, 1).isEmpty());
  form.StringGrid1->setCurrentCell(0, 0);
  // The fields are joined by "|" in their order, empty ones included. The text "Canone mensile" is
  // not part of the answer.
  EXPECT_EQ(form.confirm(), QStringLiteral("AFFITTO NEGOZIO|5|U0010||1200,00|"));
  QByteArray after;
  ASSERT_TRUE(core::ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
  {
    // "OK" on the filtered, locked table chooses and leaves the file whole.
    accounts::TFormTabSch filtered({QStringLiteral("Tabella Registrazioni Standard"), path, QString()});
    filtered.show();
    filtered.Edit_Cerca->setText(QStringLiteral("affitto"));
    QTest::mouseClick(filtered.Button_OK, Qt::LeftButton);
    EXPECT_FALSE(filtered.isVisible());
    ASSERT_TRUE(core::ReadFileBytes(path, after));
    EXPECT_EQ(after, before);
  }

  // After "Modifica": "+" in the code cell takes the row above's code.
  form.unlock();
  // Row 3 follows the three saved entries, so the row above is "Incasso giornaliero" with E0002.
  // The search had reduced the grid to one row: unlocking has brought back the full table. The
  // description beside the code comes from the active account's code file.
  masters::SetTableCellText(*form.StringGrid1, 3, 1, QStringLiteral("+"));
  EXPECT_EQ(masters::TableCellText(*form.StringGrid1, 3, 1), QStringLiteral("E0002"));
  EXPECT_EQ(masters::TableCellText(*form.StringGrid1, 3, 2), QStringLiteral("Vendite al banco"));
  // "OK" saves the edited table: the row typed is in the file when the window has closed.
  form.show();
  QTest::mouseClick(form.Button_OK, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  // Three saved entries plus the one typed. Saving only the rows of the earlier search would have
  // lost two of them.
  EXPECT_EQ(accounts::LoadStandardEntries(path).size(), 4);
}

// The table's window is as tall as its rows, within the screen.
TEST_F(CashBookWindowsTest, TheStandardEntriesWindowIsAsTallAsItsRows) {
  const struct {
    int rows, top, height;
  } cases[] = {
      {0, 0, 223},                    // never below 223
      {10, 0, 12 * 23 + 80 + 42},     // (rows + 2) x (row height + 1) + the rest + 42
      {200, 0, 768 * 9 / 10},         // at most 90% of the screen
      {40, 100, 768 - 2 * 100 - 60},  // lowered when it would reach below the screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // Row height 22, rest 80, screen 768. No rows give 2 x 23 + 122 = 168, raised to 223; ten give
    // 398. Two hundred give 4768, cut to 691. Forty give 1088, and from top 100 even 691 would end
    // at 791, below the screen, so the height becomes 508.
    EXPECT_EQ(core::TableWindowHeight(c.rows, 22, 80, 768, c.top), c.height);
  }
  const QString path = accounts::StandardEntriesPath(accounts::GetStandardEntriesFileName());
  accounts::StandardEntries many;
  for (int i = 1; i <= 15; ++i)
    many.append({QStringLiteral("Affitto box %1").arg(i), QString::number(i), QStringLiteral("U0010"), QString(),
                 QStringLiteral("150,00"), QString()});
  ASSERT_TRUE(accounts::SaveStandardEntries(path, many.mid(0, 1)));
  const accounts::TFormTabSch one({QStringLiteral("Tabella Registrazioni Standard"), path, QString()});
  // The same file is rewritten while the first form exists. That form has already taken its height
  // from the single entry, so the two can be compared.
  ASSERT_TRUE(accounts::SaveStandardEntries(path, many));
  const accounts::TFormTabSch fifteen({QStringLiteral("Tabella Registrazioni Standard"), path, QString()});
  // Fifteen entries against one make fourteen rows of difference. The check asks for at least that
  // much, because the height counts one pixel more for each row.
  EXPECT_GE(fifteen.height() - one.height(), 14 * fifteen.StringGrid1->verticalHeader()->defaultSectionSize());
}

// A table the disk refuses to write: "OK" says so and keeps the window with the edits open.
TEST_F(CashBookWindowsTest, AStandardEntriesTableThatCannotBeSavedStaysOpen) {
  // The folders in this path do not exist, so the write is bound to fail.
  const QString path = QDir(dataFolder()).filePath(QStringLiteral("nessuna/cartella/Tab_CodCassa.tab"));
  accounts::TFormTabSch form({QStringLiteral("Tabella Registrazioni Standard"), path, QString()});
  form.show();
  QTest::mouseClick(form.Button_Modifica, Qt::LeftButton);
  masters::SetTableCellText(*form.StringGrid1, 0, 2, QStringLiteral("Affitto magazzino"));
  QTest::mouseClick(form.Button_OK, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  // The list must hold this message and nothing else, with the path of the file at its end.
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Impossibile scrivere il file ") + path});
  EXPECT_EQ(masters::TableCellText(*form.StringGrid1, 0, 2), QStringLiteral("Affitto magazzino"));
  // Cancelling is the way out while the file cannot be written: it closes the window with the
  // edits still unsaved.
  QTest::mouseClick(form.Button_Ann, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
