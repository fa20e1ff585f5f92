// The account and card choosers with their quick buttons, the sales posting settings, the
// supplier posting rows and the standard entries tables.
#include "accounts/cash_book_choosers.h"

#include <gtest/gtest.h>

#include <QFile>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_windows.h"
#include "accounts/standard_entries.h"
#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/users_fixture.h"

namespace {

// Replaces the default accounts with four known ones. The choosers are run without real windows:
// each test installs a function that plays the user, filling in the answer and returning true for
// OK.
class CashBookChoosersTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Each account takes two lines: its kind letter with the number, then its name. There is no
    // 04, so the fourth account has number 05. Two accounts share the kind C, which the standard
    // entries test relies on.
    ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(),
                                     {QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("B02"),
                                      QStringLiteral("Banca"), QStringLiteral("C03"), QStringLiteral("Cassa negozio"),
                                      QStringLiteral("P05"), QStringLiteral("Carta aziendale")}));
  }
};

TEST_F(CashBookChoosersTest, QuickButtonsFollowTheirAccounts) {
  // Zero means no account is assigned, which gives a disabled button. The 3 is "Cassa negozio",
  // third in the list and also numbered 03.
  core::Customisation().QuickAccount1 = 0;
  core::Customisation().QuickAccount2 = 3;
  EXPECT_FALSE(accounts::QuickButtonOf(accounts::QuickAccountName(1)).enabled);
  const accounts::QuickButton second = accounts::QuickButtonOf(accounts::QuickAccountName(2));
  EXPECT_TRUE(second.enabled);
  EXPECT_EQ(second.caption, QStringLiteral("Cassa negozio"));

  // "Aggiorna il tasto rapido con il conto attivo" on Banca, then OK.
  accounts::InstalledCashBookWindows().accountChooser = [](const QString& caption, accounts::AccountChooserAnswer& a) {
    EXPECT_EQ(caption, QStringLiteral("Scelta Conto Attivo"));
    a.accountName = QStringLiteral("Banca");
    a.quickName1 = QStringLiteral("Banca");
    return true;
  };
  EXPECT_TRUE(accounts::ChooseActiveAccount(true));
  // The name in the answer is turned back into a number before it is stored: "Banca" becomes 2.
  EXPECT_EQ(core::Customisation().QuickAccount1, 2);
  EXPECT_EQ(core::Customisation().QuickAccount2, 3);
  EXPECT_EQ(accounts::ActiveAccountCode(), QStringLiteral("02"));
}

TEST_F(CashBookChoosersTest, MonthsStepAcrossTheYears) {
  struct Case {
    int month, year, delta, wantMonth, wantYear;
  };
  // The two ends of the year and a plain step: January 2021 back by one is December 2020, December
  // 2020 forward by one is January 2021, and June 2021 only changes its month.
  const Case cases[] = {{1, 2021, -1, 12, 2020}, {12, 2020, 1, 1, 2021}, {6, 2021, 1, 7, 2021}};
  for (const Case& c : cases) {
    // StepCardMonth changes its arguments in place, so it works on copies and the case keeps its
    // starting values.
    int m = c.month, y = c.year;
    accounts::StepCardMonth(m, y, c.delta);
    EXPECT_EQ(m, c.wantMonth);
    EXPECT_EQ(y, c.wantYear);
  }
  // A bank account keeps one file per month, so stepping through the months makes sense for it.
  EXPECT_FALSE(accounts::IsSingleFileAccountName(QStringLiteral("Banca")));

  // The caller below passes no caption, and the window is still expected to get the standard one.
  // The second argument must arrive unchanged, as it decides whether the account can be chosen
  // too.
  accounts::InstalledCashBookWindows().cardChooser = [](const QString& caption, bool withAccount,
                                                        accounts::CardChooserAnswer& a) {
    EXPECT_EQ(caption, QStringLiteral("Visualizza scheda del"));
    EXPECT_TRUE(withAccount);
    a.month = 12;
    a.year = 2020;
    a.accountName = QStringLiteral("Cassa negozio");
    return true;
  };
  EXPECT_TRUE(accounts::ChooseCashBookCard(QString(), true));
  // Once the answer is accepted, month, year and account all move together to the chosen card.
  EXPECT_EQ(accounts::ActiveCard().ActiveCardMonth, 12);
  EXPECT_EQ(accounts::ActiveCard().ActiveCardYear, 2020);
  EXPECT_EQ(accounts::ActiveAccountCode(), QStringLiteral("03"));
}

TEST_F(CashBookChoosersTest, PostingSettingsAreReadInBothOrdersAndChecked) {
  struct Case {
    const char* text;
    const char* rebuilt;
  };
  // Each setting is three groups of flag, account and code. The second case has the code before
  // the account, and reading it must swap them: "S|EIF01|04|" is written again as "S|04|EIF01|".
  // Rebuilding always uses the account-first order, and empty groups survive the round trip.
  const Case cases[] = {{"S|04|EIF01|N|05|EIV01|S|06|EIF02|", "S|04|EIF01|N|05|EIV01|S|06|EIF02|"},
                        {"S|EIF01|04|S|EIV01|05|S|EIF02|06|", "S|04|EIF01|S|05|EIV01|S|06|EIF02|"},
                        {"S|||S|||S|||", "S|||S|||S|||"},
                        // An empty flag is a row that posts, as the posting runs read it.
                        {"|04|EIF01|N|05|EIV01||06|EIF02|", "S|04|EIF01|N|05|EIV01|S|06|EIF02|"}};
  for (const Case& c : cases)
    EXPECT_EQ(accounts::PostingSettingsText(accounts::ParsePostingSettingsText(QLatin1String(c.text))),
              QLatin1String(c.rebuilt));

  // With no setting stored, the text shown is the built-in default. A text that is given comes
  // back as it stands, even with one group instead of three.
  core::SystemData().InvoicePostingAccounts.clear();
  EXPECT_EQ(accounts::ShownPostingSettingsText(QString()), accounts::BuildDefaultSalesPostingSettings());
  EXPECT_EQ(accounts::ShownPostingSettingsText(QStringLiteral("S|01|E0001|")), QStringLiteral("S|01|E0001|"));

  const accounts::PostingSettingsLines cleared =
      accounts::ParsePostingSettingsText(accounts::kClearedPostingSettingsText);
  // When the cash book isn't asked for, missing accounts don't matter: the check passes without a
  // question.
  EXPECT_TRUE(accounts::CheckCashBookAccounts(false, cleared));
  EXPECT_TRUE(port.boxes().isEmpty());
  // Answers are given by button position, 1 for "Sì" and 2 for "No", and must be queued before the
  // call that opens the box.
  port.answerNext(2);
  EXPECT_FALSE(accounts::CheckCashBookAccounts(true, cleared));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Conti Prima Nota non definiti. Continuo"));
  // One ticked line with its account is enough to pass without a question, even if the other two
  // are off and empty.
  EXPECT_TRUE(
      accounts::CheckCashBookAccounts(true, accounts::ParsePostingSettingsText(QStringLiteral("S|01|E0001|N|||N|||"))));
  // The cash book asked for with every line unticked: the same question, "No" stops, "Sì" goes on.
  const accounts::PostingSettingsLines none = accounts::ParsePostingSettingsText(QStringLiteral("N|01|E0001|N|||N|||"));
  port.answerNext(2);
  EXPECT_FALSE(accounts::CheckCashBookAccounts(true, none));
  port.answerNext(1);
  EXPECT_TRUE(accounts::CheckCashBookAccounts(true, none));
  // One box from the cleared settings and two from the unticked ones: the call with a ticked line
  // in between added none.
  ASSERT_EQ(port.boxes().size(), 3);
  EXPECT_EQ(port.boxes()[2].text, QStringLiteral("Conti Prima Nota non definiti. Continuo"));
  // "No" is the default, so pressing Enter by habit doesn't go on without any posting.
  EXPECT_EQ(port.boxes()[2].defaultButton, core::DefaultButton::No);
  EXPECT_TRUE(accounts::CheckCashBookAccounts(false, none));
  EXPECT_EQ(port.boxes().size(), 3);
}

TEST_F(CashBookChoosersTest, SupplierPostingsComeBackFromTheirWindow) {
  QString postings = QStringLiteral("N|05|EIF01|");
  EXPECT_FALSE(accounts::EditSupplierCashBookPostings(0, postings));  // no window: nothing changes
  QString shownName;
  // The supplier's name is captured here to show that it reaches the window, since the caller gets
  // back only the postings.
  accounts::InstalledCashBookWindows().supplierPostings = [&shownName](accounts::SupplierPostingsRequest& r) {
    shownName = r.supplierName;
    // The answer has four groups where the request had one, and two of them name account 01: the
    // text must come back whole, with neither a limit of three groups nor a merging of equal
    // accounts.
    r.postings = QStringLiteral("S|01|U0001|S|01|U0002|S|02|U0003|N|||");
    return true;
  };
  EXPECT_TRUE(accounts::EditSupplierCashBookPostings(0, postings, QStringLiteral("Ferramenta Rossi S.r.l.")));
  EXPECT_EQ(postings, QStringLiteral("S|01|U0001|S|01|U0002|S|02|U0003|N|||"));
  EXPECT_EQ(shownName, QStringLiteral("Ferramenta Rossi S.r.l."));
}

TEST_F(CashBookChoosersTest, StandardEntriesTablesFollowTheCodeFiles) {
  accounts::SelectAccountByName(QStringLiteral("Cassa"));
  // The table follows the account's kind: both C accounts share one file, while the card account,
  // kind P, has its own, named after its number 05.
  EXPECT_EQ(accounts::GetStandardEntriesFileName(), QStringLiteral("Tab_CodCassa.tab"));
  accounts::SelectAccountByName(QStringLiteral("Cassa negozio"));
  EXPECT_EQ(accounts::GetStandardEntriesFileName(), QStringLiteral("Tab_CodCassa.tab"));
  accounts::SelectAccountByName(QStringLiteral("Carta aziendale"));
  EXPECT_EQ(accounts::GetStandardEntriesFileName(), QStringLiteral("Tab_Conto_05.tab"));

  const QString path = accounts::StandardEntriesPath(QStringLiteral("Tab_CodCassa.tab"));
  // A table that doesn't exist yet loads as an empty list, so a first use needs no file prepared.
  EXPECT_TRUE(accounts::LoadStandardEntries(path).isEmpty());
  // The fields are note, day, code, income, expense and comment. The last entry has only a
  // comment, to show that this alone doesn't get a row saved.
  const accounts::StandardEntries entries{
      {QStringLiteral("Affitto ufficio"), QStringLiteral("5"), QStringLiteral("U0010"), QString(),
       QStringLiteral("800,00"), QStringLiteral("Via Roma")},
      {QStringLiteral("Incasso"), QStringLiteral("10"), QStringLiteral("E0001"), QStringLiteral("100,00"), QString(),
       QString()},
      {QString(), QString(), QString(), QString(), QString(), QStringLiteral("riga vuota")}};
  ASSERT_TRUE(accounts::SaveStandardEntries(path, entries));
  const accounts::StandardEntries back = accounts::LoadStandardEntries(path);
  ASSERT_EQ(back.size(), 2);  // a row with neither code nor note is not kept
  // The string form has five fields, each closed by a bar, so the empty income shows as two bars
  // in a row. The comment is not part of it and is checked separately.
  EXPECT_EQ(accounts::StandardEntryString(back[0]), QStringLiteral("Affitto ufficio|5|U0010||800,00|"));
  EXPECT_EQ(back[0].comment, QStringLiteral("Via Roma"));
  // The lower-case text finds "Affitto ufficio", so the search ignores case; an empty search text,
  // further down, keeps every row.
  const accounts::StandardEntries shown = accounts::FilterStandardEntries(back, QStringLiteral("affitto"));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].code, QStringLiteral("U0010"));
  EXPECT_EQ(accounts::FilterStandardEntries(back, QString()).size(), 2);

  // No table name: the proposal comes back and no window opens.
  EXPECT_EQ(accounts::ChooseStandardEntry(QStringLiteral("Tabella"), QStringLiteral(".tab"), QStringLiteral("x|")),
            QStringLiteral("x|"));
}

// Access rights need a user list and a login, so this test builds on the users' fixture instead of
// the one above and doesn't get its four accounts.
class CashBookChooserAccessTest : public users_testing::UsersTest {};

TEST_F(CashBookChooserAccessTest, AUserWithoutTheCashBookGetsNoAccountChooser) {
  defineUser(1, "ANNA", "UNO", "LLLLLLLLLLLLBLLLLLLLLLLLLL");
  // Access control is switched on before the login, so the rights defined for the user are in
  // force when the chooser is asked for.
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::CheckLogin(QStringLiteral("ANNA"), QStringLiteral("UNO"), false));
  core::Customisation().LastLoginName = QStringLiteral("ANNA");
  bool shown = false;
  // The function would accept the choice if it were called, so a false result below can come only
  // from the refusal and not from a cancelled window.
  accounts::InstalledCashBookWindows().accountChooser = [&shown](const QString&, accounts::AccountChooserAnswer&) {
    shown = true;
    return true;
  };
  EXPECT_FALSE(accounts::ChooseActiveAccount(true));
  EXPECT_FALSE(shown);
  // The refusal is silent: the user gets neither the chooser nor a message box.
  EXPECT_TRUE(port.boxes().isEmpty());
}

}  // namespace
