// The movement codes table: typed codes, duplicates, saving; the account combos; the code
// chooser by the codes mode.
#include "accounts/movement_code_table.h"

#include <gtest/gtest.h>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_windows.h"
#include "accounts/code_groups.h"
#include "core/account_items.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

using accounts::CodeRows;

// The codes already in the two grids, from which the numbering of a typed letter follows: income
// reaches E0002 and expense U0001.
class MovementCodeTableTest : public testing_support::DataFolderTest {
 protected:
  const CodeRows income{{QStringLiteral("E0001"), QStringLiteral("Incassi")},
                        {QStringLiteral("E0002"), QStringLiteral("Vendite")}};
  const CodeRows expense{{QStringLiteral("U0001"), QStringLiteral("Spese")}};
};

TEST_F(MovementCodeTableTest, TypedCodesAreNormalisedAndNumbered) {
  struct Case {
    const char* typed;
    bool incomeGrid;
    const char* code;
  };
  // A letter alone takes the next number for that letter across both grids: "u" typed among the
  // incomes gives U0002, because U0001 is in the expenses, while an unused X starts from 1. Digits
  // alone, with or without "+", take the grid's letter and are padded to four figures. An empty
  // cell stays empty.
  const Case cases[] = {{"E", true, "E0003"}, {"12", false, "U0012"},      {"+5", true, "E0005"},
                        {"X", true, "X0001"}, {"u", true, "U0002"},        {"", true, ""},
                        {"7", true, "E0007"}, {"E123456", true, "E123456"}};
  for (const Case& c : cases)
    EXPECT_EQ(accounts::NormalizeTableCode(QLatin1String(c.typed), c.incomeGrid, income, expense),
              QLatin1String(c.code))
        << c.typed;
  // Only "E123456" is complained about. It comes back as typed, not shortened.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Lunghezza codice errata")));
}

// A duplicate is reported but does not stop the save: both E0001 rows are written and the result
// is still true. The income rows go first, then the expense rows, each as a code line followed by
// its description with outer spaces removed.
TEST_F(MovementCodeTableTest, SavingLeavesOutRowsWithoutCodeAndReportsADuplicateOnce) {
  CodeRows in{{QStringLiteral("E0001"), QStringLiteral("Incassi")},
              {QString(), QStringLiteral("Senza codice")},
              {QStringLiteral("+4"), QStringLiteral("Affitti")}};
  CodeRows out{{QStringLiteral("E0001"), QStringLiteral("Doppio")},
               {QStringLiteral("U0003"), QStringLiteral("Spese ")}};
  ASSERT_TRUE(accounts::SaveCodesFromTable(in, out));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(accounts::GetMovementCodeFileName(), lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("E0001"), QStringLiteral("Incassi"), QStringLiteral("E0004"),
                                QStringLiteral("Affitti"), QStringLiteral("E0001"), QStringLiteral("Doppio"),
                                QStringLiteral("U0003"), QStringLiteral("Spese")}));
  // The rows are changed in place: "+4" has become E0004 in the caller's grid too. The row without
  // a code keeps its position, so the index is still 2.
  EXPECT_EQ(in[2].code, QStringLiteral("E0004"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("Codice \"E0001\" duplicato")));

  // Loaded back, income codes go above and the others below.
  CodeRows loadedIn, loadedOut;
  accounts::LoadCodesIntoTable(accounts::GetMovementCodeFileName(), true, loadedIn, loadedOut);
  // The letter decides the grid, not the place a code was saved from: "Doppio" was saved from the
  // expenses as E0001 and comes back among the incomes.
  EXPECT_EQ(loadedIn.size(), 3);
  EXPECT_EQ(loadedOut.size(), 1);
  // Appending puts the imported codes after the last filled rows, duplicates included.
  accounts::LoadCodesIntoTable(accounts::GetMovementCodeFileName(), false, loadedIn, loadedOut);
  EXPECT_EQ(loadedIn.size(), 6);
  EXPECT_EQ(loadedOut.size(), 2);
}

// The N in "CN02" marks the hidden account. Account 3 has no name and is left out as well, yet
// Banca is still shown as 04.
TEST_F(MovementCodeTableTest, AccountCombosSkipHiddenAndNamelessAccountsButKeepTheirNumbers) {
  ASSERT_TRUE(core::WriteTextLines(
      accounts::GetAccountsFileName(),
      {QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("CN02"), QStringLiteral("Chiuso"),
       QStringLiteral("B03"), QString(), QStringLiteral("B04"), QStringLiteral("Banca")}));
  EXPECT_EQ(accounts::FillAccountCombo(true), QStringList({QStringLiteral("01  Cassa"), QStringLiteral("04  Banca")}));
  EXPECT_EQ(accounts::FillAccountCombo(false), QStringList({QStringLiteral("Cassa"), QStringLiteral("Banca")}));
  // An account is found by its number, as the settings store it ("04") and as the rows a posted
  // document keeps it ("4"); a hidden one is not listed.
  const QStringList items = accounts::FillAccountCombo(true);
  // The result is the position in the list, not the account number: account 4 is at index 1,
  // because two accounts before it are missing.
  EXPECT_EQ(core::AccountItemIndex(items, QStringLiteral("04")), 1);
  EXPECT_EQ(core::AccountItemIndex(items, QStringLiteral("4")), 1);
  EXPECT_EQ(core::AccountItemIndex(items, QStringLiteral("02")), -1);
  EXPECT_EQ(core::AccountItemIndex(items, QStringLiteral("12")), -1);
  EXPECT_EQ(core::AccountItemIndex(items, QString()), -1);
}

TEST_F(MovementCodeTableTest, TheChooserFollowsTheCodesMode) {
  int listShown = 0;
  accounts::CodeChooserRequest seen;
  accounts::InstalledCashBookWindows().codeChooser = [&](const accounts::CodeChooserRequest& r) {
    ++listShown;
    seen = r;
    return QStringLiteral("E0002");
  };
  int treeShown = 0;
  // Stands in for the group window and always answers with the same choice. It fills the tree only
  // when it arrives empty, so a second pick cannot add the groups twice.
  accounts::InstallCodeGroupWindow([&](const accounts::CodeGroupRequest&, accounts::CodeGroupTree& tree) {
    ++treeShown;
    accounts::CodeGroupAnswer a;
    a.outcome = accounts::CodeGroupAnswer::Outcome::Chosen;
    // Each number is a position among the groups of its level: ENTRATE, then Affitti, then
    // Ufficio.
    a.selected = {0, 0, 0};  // two levels below the income root
    if (tree.isEmpty()) {
      accounts::AddGroup(tree, {}, QStringLiteral("ENTRATE"), false, accounts::GroupTreeKind::MovementCodes);
      accounts::AddGroup(tree, {0}, QStringLiteral("Affitti"), true, accounts::GroupTreeKind::MovementCodes);
      accounts::AddGroup(tree, {0, 0}, QStringLiteral("Ufficio"), true, accounts::GroupTreeKind::MovementCodes);
    }
    return a;
  });

  // Tree mode: the list is never shown; a pattern is the path reversed and "*".
  core::SystemData().MovementCodesMode = 1;
  // E, A and U match the first letters of the three groups, and two asterisks fill the five places
  // of a code. Without patternMode, the number 01 takes the place of the asterisks.
  EXPECT_EQ(accounts::PickMovementCode({.allowInsert = true, .showGroups = true, .patternMode = true}),
            QStringLiteral("EAU**"));
  EXPECT_EQ(accounts::PickMovementCode({.allowInsert = true, .showGroups = true}), QStringLiteral("EAU01"));
  EXPECT_EQ(listShown, 0);
  EXPECT_EQ(treeShown, 2);

  // Both modes without a group file: the list, and no groups to offer.
  core::SystemData().MovementCodesMode = 2;
  EXPECT_FALSE(accounts::HasCodeTree());
  QString code;
  // This form returns whether a code was chosen and hands it back through its second argument.
  EXPECT_TRUE(accounts::PickMovementCode(1, code));
  EXPECT_EQ(code, QStringLiteral("E0002"));
  EXPECT_EQ(listShown, 1);
  // The caller passed no options, so permission to insert codes is set by this form of the call.
  EXPECT_TRUE(seen.allowInsert);
}

}  // namespace
