// The cash book, e-invoice and fiscal printer pages of the system data dialog offscreen: the
// posting rows of issued invoices, the movement codes typed, the journal counters, the send
// channel of e-invoices, the printer types, and a picture of each page.
#include <QAbstractItemModel>
#include <QTest>
#include <functional>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_windows.h"
#include "accounts/journal_counters.h"
#include "core/globals.h"
#include "core/named_configurations.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "setup/forms/system_data_form.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

using namespace setup;

namespace system_data_account_pages_test {

// The tests set the stored settings first, then build a SystemDataSession and a form on it, since
// the controls must hold the stored values by the time they are read. They work the controls by
// name, call saveControls and compare the global settings with the text or number expected. A
// setting changed after the form is built would not test the loading.
class SystemDataAccountPagesTest : public testing_support::FormsTest {
 protected:
  // The data folder is read when this is called, so it must run after the fixture has set the
  // folders. The account numbers have gaps on purpose: the position in the list is not the account
  // number. Position 2, for example, is account 05 and position 4 is account 08.
  static SystemDataContext context() {
    SystemDataContext c;
    c.dataFolder = core::WorkingFolders().DataFolder;
    c.cashBookAccounts = {QStringLiteral("01  Cassa"), QStringLiteral("04  Ricavi vendite"),
                          QStringLiteral("05  Erario c/IVA"), QStringLiteral("06  Crediti v/clienti"),
                          QStringLiteral("08  Banca Intesa")};
    return c;
  }
  // The page must be open before its picture is taken and its texts are measured. An ASSERT that
  // fails here leaves this helper but not the calling test, which goes on to its next page.
  static void shot(TFormDatSys& form, int page, const QString& name) {
    ASSERT_TRUE(form.ShowSystemDataPage(page));
    ASSERT_TRUE(testing_support::SaveFormShot(form, name));
    EXPECT_EQ(testing_support::CutTexts(form), "") << name.toStdString();
  }
};

// The stored text holds three fields for each of three rows: the flag S or N, then the account and
// the code in either order. Here row A is S, EIF01, 04 with the code first, row B is N, 05, UPF01,
// and row C is S with both fields empty.
TEST_F(SystemDataAccountPagesTest, PostingRowWithTheCodeBeforeTheAccountIsSavedInOrder) {
  core::SystemData().InvoicePostingAccounts = QStringLiteral("S|EIF01|04|N|05|UPF01|S|||");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_TRUE(c.checked(QStringLiteral("CheckBoxA")));
  EXPECT_EQ(c.text(QStringLiteral("ComboBoxA")), QStringLiteral("04  Ricavi vendite"));
  EXPECT_EQ(c.text(QStringLiteral("EditA")), QStringLiteral("EIF01"));
  EXPECT_FALSE(c.checked(QStringLiteral("CheckBoxB")));
  // A row that is not ticked hides its account combo, although the stored text still holds 05 for
  // it.
  EXPECT_FALSE(c.shown(QStringLiteral("ComboBoxB")));
  // Row C is ticked but has no account, which the combo gives as -1, no choice.
  EXPECT_EQ(c.value(QStringLiteral("ComboBoxC")), -1);
  // "OK" with the rows as they came: the stored text whole (its readers take either order).
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("S|EIF01|04|N|05|UPF01|S|||"));
  // A row changed: the rows as the page shows them, in order.
  c.setChecked(QStringLiteral("CheckBoxB"), true);
  // Ticking row B makes the rows differ from those loaded, so the text is built again from the
  // controls. Row A now comes out as S|04|EIF01, with the account before the code, and the empty
  // row C keeps its place as S|||.
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("S|04|EIF01|S|05|UPF01|S|||"));
}

// "OK" on a page left as it opened writes back the rows as they were stored: a new
// installation's built-in rows, and an account the list does not hold.
TEST_F(SystemDataAccountPagesTest, RowsLeftAsTheyOpenedAreSavedAsTheyWereStored) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    QString saved;
  };
  // Account 12 is not in the list that context() gives, so its combo cannot show it. A text built
  // from the combos alone would lose the 12, and the expected text proves that untouched rows do
  // not go that way.
  const Case cases[] = {
      {"new installation", [] { core::SetSystemDataDefaults(); }, QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|")},
      {"account not listed",
       [] { core::SystemData().InvoicePostingAccounts = QStringLiteral("S|04|EIF01|S|12|E0002|S|06|EIF01|"); },
       QStringLiteral("S|04|EIF01|S|12|E0002|S|06|EIF01|")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The settings are global and outlast a case, so each case puts its own rows in place before
    // the session and the form are built.
    k.setUp();
    SystemDataSession session(false, true, context());
    TFormDatSys form(session);
    session.saveControls(form.Controls());
    EXPECT_EQ(core::SystemData().InvoicePostingAccounts, k.saved);
  }
}

// Follows the clearing button through a refusal and a confirmation, then the button that puts the
// initial rows back. The rows start as N so that the ticks left by the clearing can be told from
// those loaded.
TEST_F(SystemDataAccountPagesTest, AzzeraAndInizializza) {
  core::SystemData().InvoicePostingAccounts = QStringLiteral("N|04|EIF01|N|05|EIF01|N|06|EIF01|");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  // The answer is queued before the click because the box is answered while the click is being
  // handled. Answer 2 refuses, so row A must still be unticked; answer 1 confirms.
  port.answerNext(2);
  form.ClickButton(QStringLiteral("Button2"));
  EXPECT_FALSE(c.checked(QStringLiteral("CheckBoxA")));
  port.answerNext(1);
  form.ClickButton(QStringLiteral("Button2"));
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Confermi azzeramento campi")));
  // Cleared rows are not switched off: they stay ticked with no account and no code. That is why
  // the text saved below is S||| three times and not a row of N flags.
  for (const char* row : {"A", "B", "C"}) {
    EXPECT_TRUE(c.checked(QStringLiteral("CheckBox") + QLatin1String(row)));
    EXPECT_EQ(c.value(QStringLiteral("ComboBox") + QLatin1String(row)), -1);
    EXPECT_EQ(c.text(QStringLiteral("Edit") + QLatin1String(row)), QString());
  }
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("S|||S|||S|||"));
  // No answer is queued for this button. It fills the accounts 04, 05 and 06 with the code EIF01,
  // the same rows a new installation saves.
  form.ClickButton(QStringLiteral("Button_Iniz"));
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|"));
}

// The chooser of stored configurations answers one file.
class OneConfiguration : public core::NamedFileDialog {
 public:
  QString file;
  QString extension;
  // Keeps the extension asked for, so that the test can check it, and answers the same file for
  // saving and for reading. What one button writes is therefore what the other reads back.
  QString run(const core::NamedFileRequest& request) override {
    extension = request.extension;
    return file;
  }
};

// Saves the rows to a file, clears them on the page and reads them back. The three rows differ in
// flag, account or code, so a row lost or put in another's place would show in the final text.
TEST_F(SystemDataAccountPagesTest, SalvaAndLeggiDaDefaultKeepTheRowsInAConfiguration) {
  core::SystemData().InvoicePostingAccounts = QStringLiteral("S|04|EIF01|N|05|UPF01|S|06|E0002|");
  OneConfiguration chooser;
  chooser.file = pathOf(QStringLiteral("Vendite.~28"));
  // The chooser is a local object and is installed by its address. It must be taken out again
  // before the test ends, which the call with nullptr does once both buttons have been used.
  core::InstallNamedFileDialog(&chooser);
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  form.ClickButton(QStringLiteral("Button3_SavDef"));
  EXPECT_EQ(chooser.extension, QStringLiteral("~28"));
  port.answerNext(1);
  form.ClickButton(QStringLiteral("Button2"));  // "Azzera"
  // At this point the page holds three cleared rows, which would be saved as S|||S|||S|||. The
  // text expected at the end can come back to the page through the file.
  form.ClickButton(QStringLiteral("Button1_LegDef"));
  core::InstallNamedFileDialog(nullptr);
  session.saveControls(form.Controls());
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("S|04|EIF01|N|05|UPF01|S|06|E0002|"));
}

// Clicking an edit by its name through ClickButton stands for leaving it. The sign typed picks the
// letter and the number is filled to four digits: +12 becomes E0012 and -3 becomes U0003.
TEST_F(SystemDataAccountPagesTest, TypedMovementCodesAreNormalisedOnLeaving) {
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_EQ(c.text(QStringLiteral("EditPnInc")), QStringLiteral("EIF01"));
  // The combo shows the name without its number, so the number saved below has to be found again
  // from the list: "Banca Intesa" goes back to 8.
  EXPECT_EQ(c.text(QStringLiteral("ComboBox1")), QStringLiteral("Banca Intesa"));  // account 8
  c.setText(QStringLiteral("EditPnInc"), QStringLiteral("+12"));
  form.ClickButton(QStringLiteral("EditPnInc"));
  EXPECT_EQ(c.text(QStringLiteral("EditPnInc")), QStringLiteral("E0012"));
  c.setText(QStringLiteral("EditB"), QStringLiteral("-3"));
  form.ClickButton(QStringLiteral("EditB"));
  EXPECT_EQ(c.text(QStringLiteral("EditB")), QStringLiteral("U0003"));
  // The value is a position counted from zero. Position 2 of the list in context() is "05  Erario
  // c/IVA", so 5 is stored and not 2.
  c.setValue(QStringLiteral("ComboBox_IVA"), 2);
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().CollectionsIncomeCode, QStringLiteral("E0012"));
  EXPECT_EQ(core::SystemData().CollectionsAccountNumber, 8);
  EXPECT_EQ(core::SystemData().CashVatAccount, 5);
}

// Row A is ticked and has a code but no account, row B has both. The counter in the installed
// function tells whether a double click reached the chooser.
TEST_F(SystemDataAccountPagesTest, DoubleClickOnACodeOpensTheChooserOnlyWithAnAccount) {
  core::SystemData().InvoicePostingAccounts = QStringLiteral("S||EIF01|S|05|EIF01|S|||");
  int choosers = 0;
  accounts::InstalledCashBookWindows().codeChooser = [&choosers](const accounts::CodeChooserRequest&) {
    ++choosers;
    return QString();  // nothing chosen
  };
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  // The double clicks are Qt mouse events sent to the edits themselves, not calls by name, so the
  // form is shown first.
  form.show();
  QWidget* rowA = form.Controls().widget(QStringLiteral("EditA"));
  QTest::mouseDClick(rowA, Qt::LeftButton);
  EXPECT_EQ(choosers, 0);  // row A has no account
  QTest::mouseDClick(form.Controls().widget(QStringLiteral("EditB")), Qt::LeftButton);
  EXPECT_EQ(choosers, 1);
  // An empty answer from the chooser means nothing was chosen and must leave the code that was
  // there.
  EXPECT_EQ(form.Controls().text(QStringLiteral("EditB")), QStringLiteral("EIF01"));
  form.close();
}

// Unlike a posting row, which keeps an account missing from the list, this setting is saved from
// the combo alone. With 12 stored the combo has no choice, and saving turns the 12 into 0.
TEST_F(SystemDataAccountPagesTest, AccountNoLongerListedStoresZero) {
  core::SystemData().CashVatAccount = 12;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  EXPECT_EQ(form.Controls().value(QStringLiteral("ComboBox_IVA")), -1);
  session.saveControls(form.Controls());
  EXPECT_EQ(core::SystemData().CashVatAccount, 0);
}

// A slip of the keyboard does not renumber the journal: the counters stay and nothing is written;
// a number sets both and writes them at once.
TEST_F(SystemDataAccountPagesTest, JournalNumberNotANumberWarnsAndKeepsTheCounters) {
  // The two counters start with different numbers, so that a wrong entry which copied one over the
  // other would be noticed.
  core::Tables().NextCashBookEntryNumber = 1500;
  accounts::JournalCounters().NextStatementEntryNumber = 1700;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_EQ(c.text(QStringLiteral("Edit14")), QStringLiteral("1500"));
  c.setText(QStringLiteral("Edit14"), QStringLiteral("12a"));
  form.ClickButton(QStringLiteral("JvXPButton3"));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Valore numerico errato (12a)")));
  EXPECT_EQ(core::Tables().NextCashBookEntryNumber, 1500);
  EXPECT_EQ(accounts::JournalCounters().NextStatementEntryNumber, 1700);
  // After the warning the edit goes back to the counter in force, so the rejected "12a" does not
  // stay on the page.
  EXPECT_EQ(c.text(QStringLiteral("Edit14")), QStringLiteral("1500"));
  EXPECT_FALSE(QFile::exists(accounts::JournalCountersPath()));

  c.setText(QStringLiteral("Edit14"), QStringLiteral("2001"));
  // The button itself changes the counters: there is no saveControls in this test. Both take 2001,
  // although they stood at 1500 and 1700.
  form.ClickButton(QStringLiteral("JvXPButton3"));
  EXPECT_EQ(core::Tables().NextCashBookEntryNumber, 2001);
  EXPECT_EQ(accounts::JournalCounters().NextStatementEntryNumber, 2001);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(accounts::JournalCountersPath(), lines));
  // The first two lines of the file hold the two counters. Any further lines are left out of the
  // comparison.
  EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("2001"), QStringLiteral("2001")}));
}

TEST_F(SystemDataAccountPagesTest, PortalRenamesThePecStepAndShowsTheFileNames) {
  // The number has to be set before the form is built, because it becomes part of a caption: IT,
  // then 01234567890, then _00001.xml.
  core::G().SellerVatNumber = QStringLiteral("01234567890");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_EQ(c.caption(QStringLiteral("CheckBox_FtPaPec")), QStringLiteral("all'Invio tramite pec"));
  EXPECT_EQ(CurrentSystemDataHelpNumber(c, QStringLiteral("CheckBox_FtPaPec")), 127);
  EXPECT_FALSE(c.shown(QStringLiteral("GroupBox12")));
  EXPECT_TRUE(c.shown(QStringLiteral("Button_pec")));
  // Changing the radio button is enough to switch the page. The step's caption and help number
  // change together, from 127 to 141, the file name box appears, and Button_Firma takes the place
  // of Button_pec.
  c.setChecked(QStringLiteral("RadioButton_port"), true);
  EXPECT_EQ(c.caption(QStringLiteral("CheckBox_FtPaPec")), QStringLiteral("al caricamento sul portale"));
  EXPECT_EQ(CurrentSystemDataHelpNumber(c, QStringLiteral("CheckBox_FtPaPec")), 141);
  EXPECT_TRUE(c.shown(QStringLiteral("GroupBox12")));
  EXPECT_EQ(c.caption(QStringLiteral("RadioButton_nfIT")), QStringLiteral("IT01234567890_00001.xml"));
  EXPECT_TRUE(c.shown(QStringLiteral("Button_Firma")));
  EXPECT_FALSE(c.shown(QStringLiteral("Button_pec")));
  c.setChecked(QStringLiteral("RadioButton_nf2020"), true);
  session.saveControls(c);
  EXPECT_TRUE(core::SystemData().SendEInvoiceViaPortal);
  EXPECT_TRUE(core::SystemData().EInvoiceFileNameByNumber);
  // The test changes the channel and leaves the file name choice alone. The flag must still be
  // saved as false, so it depends on the channel as well as on its own button.
  c.setChecked(QStringLiteral("RadioButton_pec"), true);
  session.saveControls(c);
  EXPECT_FALSE(core::SystemData().EInvoiceFileNameByNumber);  // only with the portal
}

TEST_F(SystemDataAccountPagesTest, PrinterTypeChoosesTheSettingsShown) {
  // The exchange folder needs a value of its own before the form is built, because the last check
  // compares the printer's folder with it.
  core::WorkingFolders().ExchangeFolder = dataFolder() + QStringLiteral("Scambio/");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_EQ(c.value(QStringLiteral("ComboBox2")), 0);
  EXPECT_TRUE(c.shown(QStringLiteral("SpinEdit_COM")));
  EXPECT_FALSE(c.shown(QStringLiteral("Edit_cr")));
  // The position in the combo and the kind stored differ by ten: position 0 is kind 10, and
  // position 2, chosen here, is saved as kind 12.
  c.setValue(QStringLiteral("ComboBox2"), 2);  // "ELA Execute"
  for (const char* hidden : {"SpinEdit_COM", "RadioGroup_InizCom1", "CheckBox_00", "GroupBox_Pag"})
    EXPECT_FALSE(c.shown(QString::fromLatin1(hidden))) << hidden;
  EXPECT_TRUE(c.shown(QStringLiteral("Edit_cr")));
  form.ClickButton(QStringLiteral("Button_CrDef"));
  // With this box off, the width of the description is stored as 0.
  c.setChecked(QStringLiteral("CheckBox_NcarReg"), false);
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().RegisterKind, 12);
  EXPECT_EQ(core::SystemData().RegisterDescriptionWidth, 0);
  EXPECT_EQ(core::WorkingFolders().FiscalPrinterFolder.path(), core::WorkingFolders().ExchangeFolder.path());
}

// "Assegna valori iniziali" gives the codes the receipts of each register kind send, and codes
// left at a register's defaults follow the register chosen on the page.
TEST_F(SystemDataAccountPagesTest, PaymentCodesFollowTheRegisterKind) {
  struct Case {
    int type;
    const char* codes;
  };
  // The six codes stand in the order of the payment rows: cash, card, debit card, cheque, not
  // collected, ticket. For position 3 the text 1|4|6|3|2|5| therefore gives the card code 4 and
  // the ticket code 5.
  for (const Case& k : {Case{0, "1|3|3|2|4|5|"}, Case{1, "1|5|6|3|2|4|"}, Case{3, "1|4|6|3|2|5|"}}) {
    SCOPED_TRACE(k.type);
    core::SystemData().RegisterKind = 10;
    // The codes start as nines, which no register kind in the table uses, so the expected text
    // cannot be left over from the case before.
    core::SystemData().RegisterPaymentCodes = QStringLiteral("9|9|9|9|9|9|");
    SystemDataSession session(false, true, context());
    TFormDatSys form(session);
    entry::WidgetControlSet& c = form.Controls();
    // The type is changed before the button is clicked, because the initial codes are those of the
    // register chosen on the page and not of the stored kind 10.
    c.setValue(QStringLiteral("ComboBox2"), k.type);
    form.ClickButton(QStringLiteral("Button3"));
    session.saveControls(c);
    EXPECT_EQ(core::SystemData().RegisterPaymentCodes, QString::fromLatin1(k.codes));
  }
  // A new installation's register (kind 10) changed to kind 11 without touching the codes.
  core::SetSystemDataDefaults();
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  // The button is not clicked here. Codes still at the defaults of kind 10 are replaced by those
  // of kind 11, the same text that position 1 gives in the table above.
  c.setValue(QStringLiteral("ComboBox2"), 1);
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().RegisterKind, 11);
  EXPECT_EQ(core::SystemData().RegisterPaymentCodes, QStringLiteral("1|5|6|3|2|4|"));
}

TEST_F(SystemDataAccountPagesTest, PaymentsInitialValuesAndDepartmentRates) {
  core::SystemData().RegisterKind = 13;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  form.ClickButton(QStringLiteral("Button3"));
  // Column 0 of this grid holds the names and column 1 the codes. Row 1 is "Carta", whose code for
  // kind 13 is 4.
  QAbstractItemModel& payments = c.grid(QStringLiteral("StringGrid2"));
  EXPECT_EQ(payments.data(payments.index(5, 0)).toString(), QStringLiteral("Ticket"));
  EXPECT_EQ(payments.data(payments.index(1, 1)).toString(), QStringLiteral("4"));
  c.setChecked(QStringLiteral("RadioButton2"), true);
  EXPECT_TRUE(c.shown(QStringLiteral("StringGrid1")));
  QAbstractItemModel& departments = c.grid(QStringLiteral("StringGrid1"));
  departments.setData(departments.index(0, 1), QStringLiteral("22"));
  // A rate that is not a number is stored as 0 and brings a message, while the 22 in the row above
  // is still saved.
  departments.setData(departments.index(1, 1), QStringLiteral("dieci"));
  session.saveControls(c);
  const core::SystemDataState& s = core::SystemData();
  EXPECT_EQ(s.RegisterPaymentCodes, QStringLiteral("1|4|6|3|2|5|"));
  EXPECT_EQ(s.RegisterPaymentNames, QStringLiteral("Contanti|Carta|Bancomat|Assegno|Non riscosso|Ticket|"));
  EXPECT_EQ(s.RegisterDepartmentVatCodes[0], 22);
  EXPECT_EQ(s.RegisterDepartmentVatCodes[1], 0);
  EXPECT_TRUE(s.RegisterDepartmentsByVat);
  EXPECT_FALSE(port.messageTexts().isEmpty());  // the rate that is not a number
}

TEST_F(SystemDataAccountPagesTest, LoyaltyValuesNeverShownPassThroughUnchanged) {
  // This is a reference to the global settings, so the checks after saveControls read what the
  // save left there and not a copy made before it.
  core::SystemDataState& s = core::SystemData();
  s.LoyaltyCardsEnabled = true;
  s.PointsThreshold = 25.5;
  s.PointsAtThreshold = 10;
  s.VoucherValues[4] = 15;
  s.VoucherPoints[4] = 300;
  s.LoyaltyPointsCode = QStringLiteral("E0100");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  EXPECT_FALSE(form.Controls().shown(QStringLiteral("GroupBox_TPF")));
  // The group is hidden, yet the whole set of controls is saved. Its values must come through as
  // loaded, the half point in 25.5 included.
  session.saveControls(form.Controls());
  EXPECT_TRUE(s.LoyaltyCardsEnabled);
  EXPECT_DOUBLE_EQ(s.PointsThreshold, 25.5);
  EXPECT_DOUBLE_EQ(s.PointsAtThreshold, 10);
  EXPECT_DOUBLE_EQ(s.VoucherValues[4], 15);
  EXPECT_DOUBLE_EQ(s.VoucherPoints[4], 300);
  EXPECT_EQ(s.LoyaltyPointsCode, QStringLiteral("E0100"));
}

TEST_F(SystemDataAccountPagesTest, EachPageOpensOffscreen) {
  // The settings are filled in so that the pages have something to show in the pictures: three
  // ticked rows, a description width and a counter.
  core::SystemData().InvoicePostingAccounts = QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|");
  core::SystemData().CashVatScheme = true;
  core::SystemData().RegisterDescriptionWidth = 20;
  core::Tables().NextCashBookEntryNumber = 1250;
  // The accounts a new installation's cash book has: their names are the longest the combos show.
  SystemDataContext c = context();
  // The short list of context() is replaced before the session is built. The check for cut texts
  // is worth more with long names, and the next line makes sure that one of them is there.
  c.cashBookAccounts = accounts::CashBookAccountNames();
  ASSERT_TRUE(c.cashBookAccounts.contains(QStringLiteral("06  Totale Fatture Emesse")));
  SystemDataSession session(false, true, c);
  TFormDatSys form(session);
  form.Controls().setChecked(QStringLiteral("CheckBox10"), true);
  form.show();
  shot(form, 70, QStringLiteral("FormDatSys_PrimaNota"));
  shot(form, 71, QStringLiteral("FormDatSys_IncassiPagamenti"));
  shot(form, 72, QStringLiteral("FormDatSys_ContiFattureEmesse"));
  shot(form, 93, QStringLiteral("FormDatSys_FattureElettroniche"));
  shot(form, 20, QStringLiteral("FormDatSys_StampanteFiscale"));
  // The same page is taken twice, because the printer type changes which settings it shows.
  form.Controls().setValue(QStringLiteral("ComboBox2"), 1);
  shot(form, 20, QStringLiteral("FormDatSys_StampanteFiscaleScambio"));
  form.close();
}

}  // namespace system_data_account_pages_test
