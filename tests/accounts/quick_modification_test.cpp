// The quick modification of postings: code changes, replacement tables, deletions over months,
// the balances that follow, and the checks of the period.
#include "accounts/quick_modification.h"

#include <gtest/gtest.h>

#include <QFile>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "core/custom_parameters_state.h"
#include "core/packed_date.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

using accounts::QuickOperation;

// Tests here compare stored postings and balances. The helpers load them into the shared cash-book
// store, so a call replaces what the store held before.
class QuickModificationTest : public testing_support::DataFolderTest {
 protected:
  // The base set-up runs first and the account is selected next, because the file names and
  // balances below depend on the active account.
  void SetUp() override {
    DataFolderTest::SetUp();
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    // Postings of 2021: E0001 on the 5th and 25th of each month from January to May, an expense
    // U0001 on the 15th.
    for (int month = 1; month <= 5; ++month) {
      accounts::ActiveCard().ActiveCardMonth = month;
      accounts::ActiveCard().ActiveCardYear = 2021;
      // The list is shared between the rounds, so without this the postings of January would be
      // saved again under February.
      accounts::ClearPostings();
      QList<accounts::PostingEntry>& list = accounts::CashBookStore().PostingList;
      list.append(
          {core::PackDate(5, month, 2021), 0, 0, 0, QStringLiteral("E0001"), QStringLiteral("Incasso"), 100, 1});
      list.append({core::PackDate(15, month, 2021), 0, 0, 0, QStringLiteral("U0001"), QStringLiteral("Spesa"), 30, 2});
      list.append(
          {core::PackDate(25, month, 2021), 0, 0, 0, QStringLiteral("E0001"), QStringLiteral("Incasso"), 50, 3});
      ASSERT_TRUE(accounts::SavePostings(accounts::GetPostingFileName(month, 2021)));
    }
    // Runs after the five months are saved, so that the balances start in step with the postings:
    // income 150 and expense 30 a month.
    accounts::RecomputeYearBalances(accounts::ActiveAccountCode(), 2021);
  }
  // Besides returning the codes in list order, this moves the active card to the month asked for
  // and reloads its file, dropping unsaved changes in the list.
  static QStringList codesOf(int month) {
    accounts::ActiveCard().ActiveCardMonth = month;
    accounts::ActiveCard().ActiveCardYear = 2021;
    accounts::LoadPostings(accounts::GetPostingFileName(month, 2021), true);
    QStringList codes;
    for (const accounts::PostingEntry& e : accounts::CashBookStore().PostingList) codes << e.code;
    return codes;
  }
  // Reads the balances back from the store after a load, so it sees what the operation saved. The
  // month, counted from 1, is the index itself.
  static double income(int month) {
    accounts::LoadBalances(accounts::ActiveAccountCode(), 2021);
    return accounts::CashBookStore().MonthIncome[std::size_t(month)];
  }
  static double expense(int month) {
    accounts::LoadBalances(accounts::ActiveAccountCode(), 2021);
    return accounts::CashBookStore().MonthExpense[std::size_t(month)];
  }
  // Both ends of the period fall in 2021. A test that needs a longer period overwrites fromDate
  // afterwards. Codes and table stay empty until a test fills them.
  static accounts::QuickModificationRun run(QuickOperation op, int fromDay, int fromMonth, int toDay, int toMonth) {
    accounts::QuickModificationRun r;
    r.accountName = QStringLiteral("Cassa");
    r.operation = op;
    r.fromDate = core::PackDate(fromDay, fromMonth, 2021);
    r.toDate = core::PackDate(toDay, toMonth, 2021);
    return r;
  }
};

TEST_F(QuickModificationTest, ACodeChangeTouchesOnlyThePeriodsPostingsWithThatCode) {
  accounts::QuickModificationRun r = run(QuickOperation::ChangeCode, 1, 2, 31, 4);
  // Short forms are accepted: E1 matches the postings stored as E0001, and +2 is written as E0002.
  r.fromCode = QStringLiteral("E1");
  r.toCode = QStringLiteral("+2");
  QString result = QStringLiteral("E0001");
  int changed = 0;
  // February, March and April have two E0001 postings apiece, which makes 6. January and May lie
  // outside the period.
  EXPECT_EQ(accounts::RunQuickModification(r, result, changed), QStringLiteral("Modificate 6 reg."));
  EXPECT_EQ(changed, 6);
  // The result text went in as E0001 and comes back as the new code in its full form.
  EXPECT_EQ(result, QStringLiteral("E0002"));
  EXPECT_EQ(codesOf(1), QStringList({QStringLiteral("E0001"), QStringLiteral("U0001"), QStringLiteral("E0001")}));
  EXPECT_EQ(codesOf(3), QStringList({QStringLiteral("E0002"), QStringLiteral("U0001"), QStringLiteral("E0002")}));
  EXPECT_EQ(codesOf(5).first(), QStringLiteral("E0001"));
  // Old and new code are both income, so the month's total stays 100 + 50.
  EXPECT_DOUBLE_EQ(income(3), 150);
}

TEST_F(QuickModificationTest, AnIncomeCodeTurnedIntoAnExpenseMovesItsAmountInTheMonthsTotals) {
  accounts::QuickModificationRun r = run(QuickOperation::ChangeCode, 1, 3, 31, 3);
  r.fromCode = QStringLiteral("E0001");
  r.toCode = QStringLiteral("U0001");
  QString result;
  int changed = 0;
  accounts::RunQuickModification(r, result, changed);
  EXPECT_EQ(changed, 2);
  // March loses its 150 of income, and the same amount joins the 30 already spent, giving 180.
  // February, outside the period, keeps its totals.
  EXPECT_DOUBLE_EQ(income(3), 0);
  EXPECT_DOUBLE_EQ(expense(3), 180);
  EXPECT_DOUBLE_EQ(income(2), 150);
}

TEST_F(QuickModificationTest, AReplacementTableAppliesItsRowsInOrder) {
  accounts::QuickModificationRun r = run(QuickOperation::Table, 1, 1, 31, 1);
  // The second row picks up what the first one produced, so E0001 ends as E0003. With the rows
  // swapped it would stop at E0002.
  r.table = {{QStringLiteral("E0001"), QStringLiteral("E0002"), {}, {}, {}},
             {QStringLiteral("E0002"), QStringLiteral("E0003"), {}, {}, {}}};
  QString result;
  int changed = 0;
  accounts::RunQuickModification(r, result, changed);
  EXPECT_EQ(codesOf(1), QStringList({QStringLiteral("E0003"), QStringLiteral("U0001"), QStringLiteral("E0003")}));

  // The table travels through its file.
  ASSERT_TRUE(accounts::SaveReplacementTable(r.table));
  const accounts::ReplacementTable back = accounts::LoadReplacementTable();
  // The size is asserted first because the next line reads the second row by its index.
  ASSERT_EQ(back.size(), 2);
  EXPECT_EQ(back[1].to, QStringLiteral("E0003"));
}

TEST_F(QuickModificationTest, DeletingAPeriodRewritesTheBalancesOfItsMonths) {
  const accounts::QuickModificationRun r = run(QuickOperation::Delete, 10, 3, 20, 4);
  EXPECT_EQ(accounts::DeleteChoiceCaption(true, r.fromDate, r.toDate),
            QStringLiteral("ATTENZIONE! Cancella TUTTE le registrazioni dal 10/03/2021 al 20/04/2021"));
  QString result;
  int changed = 0;
  // The days at the ends cut into both months: the 15th and 25th of March and the 5th and 15th of
  // April go, which makes 4.
  EXPECT_EQ(accounts::RunQuickModification(r, result, changed), QStringLiteral("Cancellate 4 reg."));
  EXPECT_EQ(codesOf(3), QStringList({QStringLiteral("E0001")}));
  EXPECT_EQ(codesOf(4), QStringList({QStringLiteral("E0001")}));
  // What is left is the 100 of 5 March and the 50 of 25 April, so the balances must follow the
  // deletion without a separate recomputation.
  EXPECT_DOUBLE_EQ(income(3), 100);
  EXPECT_DOUBLE_EQ(expense(3), 0);
  EXPECT_DOUBLE_EQ(income(4), 50);
  EXPECT_DOUBLE_EQ(expense(4), 0);
}

TEST_F(QuickModificationTest, ABadPeriodOrCodeChangesNothing) {
  // The period runs backwards, from 20 April to 10 March.
  accounts::QuickModificationRun r = run(QuickOperation::Delete, 20, 4, 10, 3);
  QString result;
  int changed = 0;
  EXPECT_TRUE(accounts::RunQuickModification(r, result, changed).isEmpty());
  // Taking the message with value() gives an empty text if none was shown, so a missing message
  // fails the check instead of reading past the list.
  EXPECT_TRUE(port.messageTexts().value(0).endsWith(QStringLiteral("Intervallo errato")));
  // The codes are left empty here, and that is what gets the change refused. Messages pile up in
  // the port, so this one is second, at index 1.
  r = run(QuickOperation::ChangeCode, 1, 1, 31, 1);
  EXPECT_TRUE(accounts::RunQuickModification(r, result, changed).isEmpty());
  EXPECT_TRUE(port.messageTexts().value(1).endsWith(QStringLiteral("Codice errato")));
  r = run(QuickOperation::Delete, 1, 1, 31, 1);
  r.fromDate = core::PackDate(1, 1, 2005);
  // The answer has to be queued before the run, which asks its question while it works. The period
  // from 2005 to 2021 is long enough to raise it.
  port.answerNext(2);  // No to more than 10 years
  EXPECT_TRUE(accounts::RunQuickModification(r, result, changed).isEmpty());
  EXPECT_EQ(codesOf(1).size(), 3);
}

// The question over a long period stands before a change or a deletion of years of postings: Invio
// on it must not start them.
TEST_F(QuickModificationTest, InvioOnTheLongPeriodQuestionChangesNothing) {
  for (const QuickOperation op : {QuickOperation::Delete, QuickOperation::ChangeCode}) {
    accounts::QuickModificationRun r = run(op, 1, 1, 31, 5);
    r.fromDate = core::PackDate(1, 1, 2005);
    // With usable codes the change cannot be stopped by the wrong-code message, so the question is
    // what holds it back.
    r.fromCode = QStringLiteral("E0001");
    r.toCode = QStringLiteral("E0002");
    // Clears the boxes of the previous round, so that exactly one is expected for either
    // operation. The key press is queued after this, or it could be lost with them.
    port.clear();
    port.pressInvioNext();
    QString result;
    int changed = 0;
    EXPECT_TRUE(accounts::RunQuickModification(r, result, changed).isEmpty());
    // Asserted, since the lines below read the first box by index.
    ASSERT_EQ(port.boxes().size(), 1u);
    EXPECT_TRUE(port.boxes()[0].text.endsWith(QStringLiteral("Confermi elaborazione superiore a 10 anni")));
    EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
    EXPECT_EQ(changed, 0);
    for (int month = 1; month <= 5; ++month)
      EXPECT_EQ(codesOf(month),
                QStringList({QStringLiteral("E0001"), QStringLiteral("U0001"), QStringLiteral("E0001")}))
          << month;
  }
}

TEST_F(QuickModificationTest, ASingleFileAccountIsTreatedInOnePassWithoutBalances) {
  // The accounts file must be written before Carta is selected. Its row S02 is what makes the
  // account a single-file one, as the assertion below confirms.
  ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(), {QStringLiteral("C01"), QStringLiteral("Cassa"),
                                                                     QStringLiteral("S02"), QStringLiteral("Carta")}));
  accounts::SelectAccountByName(QStringLiteral("Carta"));
  ASSERT_TRUE(accounts::ActiveCard().ActiveAccountSingleFile);
  accounts::ClearPostings();
  accounts::CashBookStore().PostingList.append(
      {core::PackDate(10, 2, 2021), 0, 0, 0, QStringLiteral("E0001"), QStringLiteral("Ricarica"), 20, 1});
  accounts::CashBookStore().PostingList.append(
      {core::PackDate(10, 9, 2021), 0, 0, 0, QStringLiteral("E0001"), QStringLiteral("Ricarica"), 20, 2});
  // The February and September postings are saved together under the name for month 1, so one file
  // holds the whole account.
  ASSERT_TRUE(accounts::SavePostings(accounts::GetPostingFileName(1, 2021)));
  accounts::QuickModificationRun r = run(QuickOperation::Delete, 1, 1, 30, 6);
  r.accountName = QStringLiteral("Carta");
  QString result;
  int changed = 0;
  accounts::RunQuickModification(r, result, changed);
  // The period ends on 30 June, so the February posting goes and the September one stays, although
  // both sit in the same file.
  EXPECT_EQ(changed, 1);
  // A deletion in an account of this kind must not leave a balance file behind.
  EXPECT_FALSE(QFile::exists(accounts::GetBalanceFileName(QStringLiteral("02"), 2021)));
}

TEST_F(QuickModificationTest, TheCodesUsedAreEnteredInTheTable) {
  accounts::ReplacementTable table;
  // January and February hold six postings: four with E0001 and two with U0001. The counts are put
  // in the table as text, in the column used.
  EXPECT_EQ(accounts::FindUsedCodes(run(QuickOperation::Table, 1, 1, 28, 2), false, table),
            QStringLiteral("Analizzate 6 reg.   Trovati 2 nuovi codici"));
  ASSERT_GE(table.size(), 2);
  EXPECT_EQ(table[0].from, QStringLiteral("E0001"));
  EXPECT_EQ(table[0].used, QStringLiteral("4"));
  EXPECT_EQ(table[1].used, QStringLiteral("2"));
  // Once E0001 is in the file of movement codes, the search with true leaves it out and lists just
  // U0001. It starts from a fresh table, so that rows of the first search do not count.
  ASSERT_TRUE(
      core::WriteTextLines(accounts::GetMovementCodeFileName(), {QStringLiteral("E0001"), QStringLiteral("Incassi")}));
  accounts::ReplacementTable old;
  accounts::FindUsedCodes(run(QuickOperation::Table, 1, 1, 28, 2), true, old);
  ASSERT_EQ(old.size(), 1);
  EXPECT_EQ(old[0].from, QStringLiteral("U0001"));
}

}  // namespace
