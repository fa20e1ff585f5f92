// The monthly card: loading and saving with the rows checked first, the typed cells, the
// transfers to other cards, the carry-over into January, the Lire conversion and the receipt.
#include "accounts/cash_book_card.h"

#include <gtest/gtest.h>

#include <QFile>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_codes.h"
#include "core/clock.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

using accounts::CardRow;
using accounts::CardRows;

// Each test gets a data folder of its own and starts on the March 2021 card of the account
// "Cassa". The active card and the counters are global state, so SetUp has to set them again
// before every test.
class CashBookCardTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The counters live in memory and could still hold the numbers of the test before; loading
    // them here, after the folder is set up, ties them to this test's folder.
    accounts::LoadJournalCounters(true);
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    // Setting the month and year pins the card, which would otherwise follow the clock, so the
    // tests don't depend on the day they run.
    accounts::ActiveCard().ActiveCardMonth = 3;
    accounts::ActiveCard().ActiveCardYear = 2021;
  }
  // The arguments follow the column order of a CardRow. The number comes last and may be left out,
  // which stands for a row not yet numbered.
  static CardRow row(const char* day, const char* code, const char* note, const char* income, const char* expense,
                     const char* number = "") {
    return {QLatin1String(day),    QLatin1String(code),    QLatin1String(note),
            QLatin1String(income), QLatin1String(expense), QLatin1String(number)};
  }
  // The path depends on the account active at the moment of the call, since only month and year
  // are passed. After "Banca" is selected the same call names that account's file.
  static QString monthFile(int month = 3, int year = 2021) { return accounts::GetPostingFileName(month, year); }
};

// The card opens on the working month and follows it while the program runs past the month's
// end; a month the user moved to stays.
class CashBookCardMonthTest : public testing_support::DataFolderTest {};

TEST_F(CashBookCardMonthTest, FollowsTheMonthUntilAnotherIsChosen) {
  // One minute before the end of the year, so that the next clock setting changes both the month
  // and the year.
  core::SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  // The two fields are read again at each call, because what is tested is how the same fields
  // answer as the clock moves.
  const auto month = [] {
    return QList<int>{accounts::ActiveCard().ActiveCardMonth, accounts::ActiveCard().ActiveCardYear};
  };
  EXPECT_EQ(month(), QList<int>({12, 2026}));
  core::SetFixedClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
  EXPECT_EQ(month(), QList<int>({1, 2027}));
  // Assigning the fields counts as the user's choice: the clock then goes on to February 2027 and
  // the card still reads November 2026.
  accounts::ActiveCard().ActiveCardMonth = 11;
  accounts::ActiveCard().ActiveCardYear = 2026;
  core::SetFixedClock(QDateTime(QDate(2027, 2, 1), QTime(9, 0)));
  EXPECT_EQ(month(), QList<int>({11, 2026}));
}

TEST_F(CashBookCardTest, AMissingMonthOpensEmptyAndAnEmptyCardLeavesNoFile) {
  const accounts::CardContent card = accounts::LoadCard();
  // The count covers only postings read from the file, while the grid still gets its standard
  // number of blank rows.
  EXPECT_EQ(card.loaded, 0);
  EXPECT_EQ(card.rows.size(), accounts::kCardDesignRows);
  // Saving a blank grid is a success, even though it creates no file.
  ASSERT_TRUE(accounts::SaveCard(card.rows));
  EXPECT_FALSE(QFile::exists(monthFile()));
}

TEST_F(CashBookCardTest, RowsAreSavedWithTheirTotalsAndReadBack) {
  CardRows rows(5);
  rows[0] = row("05", "E0001", "Incasso", "120,00", "", "7");
  rows[1] = row("06", "U0002", "Spesa", "", "20,50", "8");
  rows[2] = row("07", "X0005", "Nota", "", "", "9");
  ASSERT_TRUE(accounts::SaveCard(rows));
  // The totals are loaded from disk into the shared store, so the checks see what SaveCard wrote.
  // The arrays are indexed by month number: March is element 3.
  ASSERT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2021));
  EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[3], 120);
  EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthExpense[3], 20.5);
  const accounts::CardContent back = accounts::LoadCard();
  // Five rows were passed and three come back as loaded, so the two blank ones are not stored as
  // postings.
  ASSERT_EQ(back.loaded, 3);
  EXPECT_EQ(back.rows[0][accounts::kCardCode], QStringLiteral("E0001"));
  EXPECT_EQ(back.rows[1][accounts::kCardExpense], QStringLiteral("20,50"));
  EXPECT_TRUE(back.rows[2][accounts::kCardIncome].isEmpty());  // a comment shows no amount
  EXPECT_EQ(back.rows[2][accounts::kCardNumber], QStringLiteral("9"));
}

// All rows are checked before any is written: the first row here is good, yet no file appears,
// because the second is wrong. A partial save would leave the file different from the grid on
// screen.
TEST_F(CashBookCardTest, ARowThatCannotBeReadIsShownAndNothingIsWritten) {
  CardRows rows(3);
  rows[0] = row("05", "E0001", "Incasso", "120,00", "");
  rows[1] = row("06", "U0002", "Spesa", "", "abc");
  EXPECT_FALSE(accounts::SaveCard(rows));
  EXPECT_FALSE(QFile::exists(monthFile()));
  ASSERT_EQ(port.messageTexts().size(), 1);
  // The message counts rows from 1, so rows[1] is "Riga 2".
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Riga 2: Importo errato")));
  // The amount is now valid and only the day is wrong, so the refusal can come only from the date
  // check.
  rows[1] = row("45", "U0002", "Spesa", "", "10,00");
  EXPECT_FALSE(accounts::SaveCard(rows));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Riga 2: data errata")));
}

// CommitCardCell works on the grid in place, so each case below writes the raw text into a cell,
// commits it and then looks at the same row. Each case has its own row to keep them apart.
TEST_F(CashBookCardTest, TypedCells) {
  CardRows rows(6);
  rows[3] = row("04", "U0007", "Affitto", "", "");
  // A "+" repeats the code of the row above: row 4 takes U0007 from row 3.
  rows[4][accounts::kCardCode] = QStringLiteral("+");
  accounts::CommitCardCell(rows, 4, accounts::kCardCode);
  EXPECT_EQ(rows[4][accounts::kCardCode], QStringLiteral("U0007"));
  EXPECT_FALSE(rows[4][accounts::kCardNumber].isEmpty());  // a filled row gets its number
  // The first row has no row above it to copy from, so the "+" is cleared rather than left as a
  // code.
  rows[0][accounts::kCardCode] = QStringLiteral("+");
  accounts::CommitCardCell(rows, 0, accounts::kCardCode);
  EXPECT_TRUE(rows[0][accounts::kCardCode].isEmpty());
  // A day of 0 stands for today, written with two digits: on the 4th the cell becomes "04".
  rows[1][accounts::kCardDay] = QStringLiteral("0");
  accounts::CommitCardCell(rows, 1, accounts::kCardDay);
  EXPECT_EQ(rows[1][accounts::kCardDay], QStringLiteral("%1").arg(core::TodayDay(), 2, 10, QLatin1Char('0')));
  rows[2][accounts::kCardDay] = QStringLiteral("32");
  accounts::CommitCardCell(rows, 2, accounts::kCardDay);
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Giorno errato")));
  // An X code is a comment and carries no amount, so the 15,00 is wiped when the cell is
  // committed.
  rows[5] = row("09", "X0005", "Nota", "", "15,00");
  accounts::CommitCardCell(rows, 5, accounts::kCardExpense);
  EXPECT_TRUE(rows[5][accounts::kCardExpense].isEmpty());
}

TEST_F(CashBookCardTest, SeventyPostingsGrowTheGridTo220Rows) {
  accounts::ClearPostings();
  // The remainder by 28 keeps the days from 1 to 28, all valid in March: the last posting, i = 69,
  // falls on day 14 and has number 70.
  for (int i = 0; i < 70; ++i)
    accounts::CashBookStore().PostingList.append(
        {core::PackDate(1 + i % 28, 3, 2021), 0, 0, 0, QStringLiteral("E0001"), QStringLiteral("Incasso"), 1, i + 1});
  // LoadCard reads the month's file, so the list built in memory must be saved first.
  ASSERT_TRUE(accounts::SavePostings(monthFile()));
  EXPECT_EQ(accounts::LoadCard().rows.size(), 220);
}

TEST_F(CashBookCardTest, MovesAndCopiesToAnotherCard) {
  CardRows rows(5);
  rows[0] = row("05", "E0001", "Uno", "10,00", "", "21");
  rows[1] = row("06", "E0001", "Due", "20,00", "", "22");
  rows[2] = row("07", "E0001", "Tre", "30,00", "", "23");
  // The transfers start from a source card that is already on disk, which lets the later reload
  // show what the move took away.
  ASSERT_TRUE(accounts::SaveCard(rows));
  // The card itself is refused.
  EXPECT_FALSE(
      accounts::MoveOrCopyCardRows(rows, {0}, {QStringLiteral("Cassa"), 3, 2021}, accounts::CardTransfer::Move));
  EXPECT_TRUE(port.messageTexts().last().contains(
      QStringLiteral("Non è possibile spostare i dati sulla stessa scheda di prima nota")));

  // Copying three rows gives three new consecutive numbers.
  const int next = accounts::NextJournalProgressive(true) + 1;
  ASSERT_TRUE(
      accounts::MoveOrCopyCardRows(rows, {0, 1, 2}, {QStringLiteral("Cassa"), 4, 2021}, accounts::CardTransfer::Copy));
  accounts::ActiveCard().ActiveCardMonth = 4;
  accounts::LoadPostings(monthFile(4), true);
  ASSERT_EQ(accounts::CashBookStore().PostingList.size(), 3);
  EXPECT_EQ(accounts::CashBookStore().PostingList[0].progressive, next);
  EXPECT_EQ(accounts::CashBookStore().PostingList[2].progressive, next + 2);
  // Back to March before the move, because LoadCard below takes no month and reads the active
  // card.
  accounts::ActiveCard().ActiveCardMonth = 3;

  // A move keeps the numbers and the source card is saved at once: the row is in the target only.
  ASSERT_TRUE(
      accounts::MoveOrCopyCardRows(rows, {1}, {QStringLiteral("Banca"), 3, 2021}, accounts::CardTransfer::Move));
  // The moved row is blanked in the caller's grid too; otherwise a later save of that grid would
  // write it back to the source card.
  EXPECT_TRUE(rows[1][accounts::kCardCode].isEmpty());
  EXPECT_EQ(accounts::LoadCard().loaded, 2);
  // The account must change before monthFile() is called, or the path would still be that of
  // "Cassa".
  accounts::SelectAccountByName(QStringLiteral("Banca"));
  accounts::LoadPostings(monthFile(), true);
  ASSERT_EQ(accounts::CashBookStore().PostingList.size(), 1);
  EXPECT_EQ(accounts::CashBookStore().PostingList[0].progressive, 22);
  ASSERT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2021));
  EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[3], 20);
}

TEST_F(CashBookCardTest, TheBalanceIsCarriedIntoTheNextJanuary) {
  // The code file holds pairs of lines, a code and then its description. The carried balance is
  // expected under E0099, the previous year's balance, and not under the first income code.
  ASSERT_TRUE(core::WriteTextLines(accounts::GetMovementCodeFileName(),
                                   {QStringLiteral("E0001"), QStringLiteral("Incassi"), QStringLiteral("E0099"),
                                    QStringLiteral("Saldo anno precedente")}));
  accounts::LoadMovementCodes(accounts::GetMovementCodeFileName(), true);
  accounts::ActiveCard().ActiveCardMonth = 12;
  // The balance goes into January of the year after the active card's: December 2021 gives January
  // 2022. The active month is still 12 afterwards, so the posting doesn't move the user to another
  // card.
  ASSERT_TRUE(accounts::CarryBalanceToJanuary(-150));
  EXPECT_EQ(accounts::ActiveCard().ActiveCardMonth, 12);
  accounts::ActiveCard().ActiveCardMonth = 1;
  accounts::ActiveCard().ActiveCardYear = 2022;
  accounts::LoadPostings(accounts::GetPostingFileName(1, 2022), true);
  ASSERT_EQ(accounts::CashBookStore().PostingList.size(), 1);
  const accounts::PostingEntry& e = accounts::CashBookStore().PostingList[0];
  EXPECT_EQ(e.code, QStringLiteral("E0099"));
  // A negative balance keeps its sign under the income code instead of turning into an expense, so
  // January's income total becomes -150.
  EXPECT_DOUBLE_EQ(e.amount, -150);
  EXPECT_EQ(e.day, 1);
  EXPECT_EQ(e.month, 1);
  ASSERT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2022));
  EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[1], -150);
}

TEST_F(CashBookCardTest, LireAndBackLeaveTheCounterAtZero) {
  CardRows rows(2);
  rows[0] = row("05", "E0001", "Incasso", "100,00", "");
  // The previous balances are passed as variables and not as literals, and the same two go through
  // both conversions.
  double previousIncome = 10, previousExpense = 0;
  int counter = accounts::ConvertCardAmounts(rows, previousIncome, previousExpense, true);
  // At 1936.27 Lire to the euro, 100,00 becomes 193627. The expected text comes from
  // CardAmountText, so the check doesn't fix how such an amount is laid out.
  EXPECT_EQ(rows[0][accounts::kCardIncome], accounts::CardAmountText(193627));
  // The results of the two directions are added up and must cancel out, so a sum of zero means the
  // card is back in its starting currency.
  counter += accounts::ConvertCardAmounts(rows, previousIncome, previousExpense, false);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(rows[0][accounts::kCardIncome], QStringLiteral("100,00"));
}

TEST_F(CashBookCardTest, AReceiptPadsEveryCopyButTheLast) {
  CardRows rows(3);
  rows[0] = row("05", "E0001", "Incasso fattura 12", "100,00", "", "31");
  accounts::ReceiptSettings s;
  s.copies = 2;
  s.minimumLength = 30;
  const QStringList lines = accounts::CardReceiptLines(rows, 0, s, QStringLiteral("Scheda di Marzo 2021 - Cassa"));
  // The first copy is filled up to 30 lines and the second isn't, so whatever exceeds 30 is the
  // real length of a receipt: 42 lines in all would mean 12 for each copy.
  const int copy = int(lines.size()) - 30;
  EXPECT_EQ(lines.mid(0, 30).mid(0, copy), lines.mid(30));  // the second copy, unpadded
  // If a receipt had 30 lines or more there would be no padding to test, and the subtraction above
  // would not give its length.
  EXPECT_LT(copy, 30);
}

}  // namespace
