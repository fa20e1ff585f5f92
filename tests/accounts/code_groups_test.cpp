// Trees of movement-code groups and of search groups: numbering, paths, the outline file and
// the choice through the window.
#include "accounts/code_groups.h"

#include <gtest/gtest.h>

#include <QFile>

#include "accounts/accounts_services.h"
#include "accounts/accounts_state.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/movement_code_table.h"
#include "accounts/movement_codes.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

using accounts::CodeGroupAnswer;
using accounts::CodeGroupRequest;
using accounts::CodeGroupTree;
using accounts::GroupTreeKind;

// The tests build their trees through the same AddGroup calls and replace the group window with a
// canned answer, so numbering, files and choice are checked without opening a form.
class CodeGroupsTest : public testing_support::DataFolderTest {
 protected:
  // ENTRATE > Affitti > Ufficio, and USCITE.
  static CodeGroupTree incomeTree() {
    CodeGroupTree tree;
    // An empty place starts the tree. After that the flag decides where the group goes: false puts
    // it right after the group at the place, true puts it among that group's children. The order
    // of the calls matters, since {0, 0} exists only once Affitti has been added.
    accounts::AddGroup(tree, {}, QStringLiteral("ENTRATE"), false, GroupTreeKind::MovementCodes);
    accounts::AddGroup(tree, {0}, QStringLiteral("USCITE"), false, GroupTreeKind::MovementCodes);
    accounts::AddGroup(tree, {0}, QStringLiteral("Affitti"), true, GroupTreeKind::MovementCodes);
    accounts::AddGroup(tree, {0, 0}, QStringLiteral("Ufficio"), true, GroupTreeKind::MovementCodes);
    return tree;
  }
  // The window answers as a user would: chooses the place, passes through or closes.
  static void answerWith(const CodeGroupAnswer& answer) {
    // The answer is captured by value because the installed function runs later, when the test
    // calls ChooseCodeGroup. It ignores both the request and the tree.
    accounts::InstallCodeGroupWindow([answer](const CodeGroupRequest&, CodeGroupTree&) { return answer; });
  }
};

TEST_F(CodeGroupsTest, MovementCodeGroupsTakeTheirInitialsThenTheFirstFreeNumber) {
  CodeGroupTree tree = incomeTree();
  // Letters count on from A = 11, so E is 15 and U is 31; numbers below the letters stay free for
  // groups whose initial is already taken.
  EXPECT_EQ(tree[0].number, 15);              // E
  EXPECT_EQ(tree[1].number, 31);              // U
  EXPECT_EQ(tree[0].children[0].number, 11);  // A
  // Affitti already holds 11 among these siblings, so a second name in A falls back to 1, the
  // first free number.
  accounts::AddGroup(tree, {0, 0}, QStringLiteral("Assicurazioni"), false, GroupTreeKind::MovementCodes);
  EXPECT_EQ(tree[0].children[1].number, 1);
  // The path runs from the group up to its root: U for Ufficio, A for Affitti, E for ENTRATE. The
  // code turns it round to EAU and fills it to five characters with a counter, giving EAU01.
  EXPECT_EQ(accounts::GetGroupPath(tree, {0, 0, 0}, GroupTreeKind::MovementCodes), QStringLiteral("UAE"));
  EXPECT_EQ(accounts::GroupPathToMovementCode(QStringLiteral("UAE")), QStringLiteral("EAU01"));
  // The description also starts from the leaf, but leaves the root's name out.
  EXPECT_EQ(accounts::GetGroupDescription(tree, {0, 0, 0}), QStringLiteral("Ufficio - Affitti"));

  // A leaf numbered 1 directly under the income root.
  CodeGroupTree direct;
  accounts::AddGroup(direct, {}, QStringLiteral("ENTRATE"), false, GroupTreeKind::MovementCodes);
  accounts::AddGroup(direct, {0}, QStringLiteral("1 Vendite"), true, GroupTreeKind::MovementCodes);
  const QString path = accounts::GetGroupPath(direct, {0, 0}, GroupTreeKind::MovementCodes);
  EXPECT_EQ(path, QStringLiteral("1E"));
  // Turned round, 1E becomes E1, and three more digits (001) complete the five characters.
  EXPECT_EQ(accounts::GroupPathToMovementCode(path), QStringLiteral("E1001"));
  // Falling back to a free number while adding is silent; only a number found twice, as in the
  // next test, brings up a message.
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(CodeGroupsTest, ANumberUsedTwiceIsReassignedAfterAWarning) {
  CodeGroupTree tree = incomeTree();
  // Appending straight to the children bypasses AddGroup's numbering, which is how two siblings
  // come to share 11.
  tree[0].children.append({QStringLiteral("Altro"), 11, {}});
  accounts::NumberSiblings(tree, {0, 1});
  EXPECT_EQ(tree[0].children[1].number, 1);  // "A" is taken by Affitti
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Viene cambiato il sottogruppo di Altro")));
}

TEST_F(CodeGroupsTest, FiveLevelsBelowTheRootAreTooDeep) {
  CodeGroupTree tree;
  accounts::GroupPlace place =
      accounts::AddGroup(tree, {}, QStringLiteral("ENTRATE"), false, GroupTreeKind::MovementCodes);
  // Each group goes under the one just added, so the place returned by AddGroup has to be carried
  // into the next turn.
  for (int level = 0; level < 5; ++level)
    place = accounts::AddGroup(tree, place, QStringLiteral("Livello"), true, GroupTreeKind::MovementCodes);
  const QString path = accounts::GetGroupPath(tree, place, GroupTreeKind::MovementCodes);
  // One character for the root and one for each of the five levels: the limit is reported in a
  // message, but the path is not cut.
  EXPECT_EQ(path.size(), 6);  // still given
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Max quattro livelli di sottogruppi")));
}

TEST_F(CodeGroupsTest, TheOutlineIsWrittenIndentedAndReadBack) {
  CodeGroupTree tree = incomeTree();
  const QStringList lines = accounts::GroupTreeLines(tree);
  // One line per group, number and name split by a bar, with one tab per level. Children follow
  // their parent before its next sibling, so the indentation alone is enough to rebuild the tree.
  EXPECT_EQ(lines, QStringList({QStringLiteral("15|ENTRATE"), QStringLiteral("\t11|Affitti"),
                                QStringLiteral("\t\t31|Ufficio"), QStringLiteral("31|USCITE")}));
  const CodeGroupTree back = accounts::ParseGroupTree(lines);
  EXPECT_EQ(accounts::GroupTreeLines(back), lines);

  ASSERT_TRUE(accounts::SaveGroupTree(tree, GroupTreeKind::MovementCodes, 0, false));
  EXPECT_TRUE(QFile::exists(accounts::MovementGroupTreeFileName()));
  EXPECT_TRUE(accounts::MovementGroupTreeFileName().endsWith(QStringLiteral("GruppiCodMovCodCassa.gmv")));
  CodeGroupTree empty;
  // Saving an empty tree succeeds by removing the file, not by leaving an empty one behind.
  ASSERT_TRUE(accounts::SaveGroupTree(empty, GroupTreeKind::MovementCodes, 0, false));
  EXPECT_FALSE(QFile::exists(accounts::MovementGroupTreeFileName()));
}

TEST_F(CodeGroupsTest, WithTheTreeModeSavingRewritesTheCodeFileFromTheLeaves) {
  // This mode must be set before the save, which then also writes the movement codes.
  core::SystemData().MovementCodesMode = 1;
  CodeGroupTree tree = incomeTree();
  ASSERT_TRUE(accounts::SaveGroupTree(tree, GroupTreeKind::MovementCodes, 0, false));
  EXPECT_TRUE(accounts::CodeGroups().GroupTreeRewroteCodes);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(accounts::GetMovementCodeFileName(), lines));
  // Codes and names alternate line by line. ENTRATE and Affitti have children and so get no code
  // of their own; USCITE has none, and its single letter is filled to U0001.
  EXPECT_EQ(lines, QStringList({QStringLiteral("EAU01"), QStringLiteral("Ufficio"), QStringLiteral("U0001"),
                                QStringLiteral("USCITE")}));
}

TEST_F(CodeGroupsTest, SearchGroupsKeepTheirNumbersAndPaths) {
  CodeGroupTree tree;
  accounts::AddGroup(tree, {}, QStringLiteral("Zona"), false, GroupTreeKind::Searches);
  accounts::AddGroup(tree, {0}, QStringLiteral("Nord"), false, GroupTreeKind::Searches);
  // Centro goes right after Zona and pushes Nord to index 2, so position and number no longer
  // agree.
  accounts::AddGroup(tree, {0}, QStringLiteral("Centro"), false, GroupTreeKind::Searches);
  EXPECT_EQ(tree[0].number, 1);
  EXPECT_EQ(tree[1].number, 3);  // the largest number + 1, nothing renumbered
  EXPECT_EQ(tree[2].number, 2);
  tree[0].number = 3;
  tree[0].children.append({QStringLiteral("Milano"), 7, {}});
  // Search numbers can have several digits, so bars separate them; the order is still from the
  // group up to its root.
  EXPECT_EQ(accounts::GetGroupPath(tree, {0, 0}, GroupTreeKind::Searches), QStringLiteral("|7|3|"));

  // Search trees are kept per set number: set 4 has none until it is saved.
  EXPECT_FALSE(accounts::HasSearchGroups(4));
  ASSERT_TRUE(accounts::SaveGroupTree(tree, GroupTreeKind::Searches, 4, false));
  EXPECT_TRUE(accounts::HasSearchGroups(4));
  EXPECT_EQ(accounts::LoadGroupTree(GroupTreeKind::Searches, 4)[0].children[0].number, 7);
}

TEST_F(CodeGroupsTest, TheChoiceGivesTheGroupPassThroughOrClosed) {
  CodeGroupTree tree;
  accounts::AddGroup(tree, {}, QStringLiteral("Zona"), false, GroupTreeKind::Searches);
  accounts::AddGroup(tree, {0}, QStringLiteral("Nord"), true, GroupTreeKind::Searches);
  ASSERT_TRUE(accounts::SaveGroupTree(tree, GroupTreeKind::Searches, 2, false));

  struct Case {
    CodeGroupAnswer::Outcome outcome;
    int result;
    QString path;
  };
  // Nord is numbered 2 although it is Zona's first child, because search numbers grow over the
  // whole tree; its path is therefore 2, then 1.
  const Case cases[] = {{CodeGroupAnswer::Outcome::Chosen, 2, QStringLiteral("|2|1|")},
                        {CodeGroupAnswer::Outcome::PassThrough, -1, QString()},
                        {CodeGroupAnswer::Outcome::Closed, -3, QString()}};
  for (const Case& c : cases) {
    CodeGroupAnswer answer;
    answer.outcome = c.outcome;
    // The same place is selected in every case, so the empty paths show that it counts only with
    // Chosen. As Chosen runs first, they also show that its path does not linger in the shared
    // state.
    answer.selected = {0, 0};
    answerWith(answer);
    EXPECT_EQ(accounts::ChooseCodeGroup(2, true), c.result);
    EXPECT_EQ(accounts::AccountsServices().ChosenGroupPath, c.path);
  }
}

}  // namespace
