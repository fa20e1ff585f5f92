// The deadline list of a ledger and the payment-terms code builder.
#include "accounts/deadline_list.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <tuple>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_windows.h"
#include "accounts/deadline_code_builder.h"
#include "accounts/deadline_ledger_chooser.h"
#include "accounts/deadline_store.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

namespace {

using accounts::DeadlineRow;
using accounts::DeadlineRows;

// Each test starts from one small ledger on disk, loaded into the shared DeadlineStore(). The
// tests change that store or rows split from it, so a count or position they expect, such as three
// deadlines or Verdi first, depends on the three records appended here.
class DeadlineListTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    accounts::LoadDeadlineCodes();
    accounts::SetCurrentLedger(1);
    // The records are appended out of date order. Once loaded they stand by due date, Verdi
    // (2024), Rossi, Bianchi, and the tests that use fixed positions rely on that.
    ASSERT_TRUE(
        accounts::AppendDeadline(1, 10, 1, 2025, QStringLiteral("Rossi F 1"), QStringLiteral("R.1"), 100, false, 0));
    ASSERT_TRUE(accounts::AppendDeadline(1, 10, 2, 2025, QStringLiteral("Bianchi F 2"), QStringLiteral("R.1"), 50, true,
                                         core::PackDate(12, 2, 2025)));
    // 29 February gives the move to next year a date the following year does not have.
    ASSERT_TRUE(
        accounts::AppendDeadline(1, 29, 2, 2024, QStringLiteral("Verdi F 3"), QStringLiteral("R.1"), 30, false, 0));
    ASSERT_TRUE(accounts::LoadDeadlineList());
  }
  // Loads the ledger again before reading it, so the result tells what reached the file. Changes
  // made only to the list in memory are lost by this call.
  static QStringList descriptions() {
    accounts::LoadDeadlineList();
    QStringList d;
    for (const accounts::RecGSCA& r : accounts::DeadlineStore().DeadlineList) d << r.Annotz;
    return d;
  }
};

TEST_F(DeadlineListTest, HiddenDeadlinesStayInTheFileAfterTheShownOnes) {
  // Nascondi3 is the mark SplitDeadlineList() divides by: Verdi goes to the hidden rows and the
  // other two to the shown ones, which leaves Rossi at shown[0].
  for (accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList)
    d.Nascondi3 = d.Annotz == QLatin1String("Verdi F 3");
  DeadlineRows shown, hidden;
  accounts::SplitDeadlineList(shown, hidden);
  ASSERT_EQ(shown.size(), 2);
  ASSERT_EQ(hidden.size(), 1);
  ASSERT_EQ(shown[0][accounts::kDeadlineDescription], QStringLiteral("Rossi F 1"));
  // A deleted deadline is a row left blank rather than taken out. Saving drops it, so of two shown
  // and one hidden rows two records remain in the file.
  shown[0] = {};  // "Cancella"
  ASSERT_TRUE(accounts::SaveDeadlineRows(shown, hidden, QStringLiteral("Scadenzario Clienti")));
  QStringList kept = descriptions();
  // Sorted because this test asks which deadlines survive the save, not where they stand in the
  // file.
  kept.sort();
  EXPECT_EQ(kept, QStringList({QStringLiteral("Bianchi F 2"), QStringLiteral("Verdi F 3")}));
}

TEST_F(DeadlineListTest, PaidNextYearAndTotals) {
  DeadlineRows shown, hidden;
  accounts::SplitDeadlineList(shown, hidden);
  // Finds a row by its description, so the steps below do not depend on the order of the rows. It
  // gives -1 when there is no such row, hence the checks before the result is used as an index.
  const auto rowOf = [&shown](const char* description) {
    for (int i = 0; i < shown.size(); ++i)
      if (shown[i][accounts::kDeadlineDescription] == QLatin1String(description)) return i;
    return -1;
  };
  const int paidRow = rowOf("Bianchi F 2");
  const int verdiRow = rowOf("Verdi F 3");
  ASSERT_GE(paidRow, 0);
  ASSERT_GE(verdiRow, 0);
  // A copy, so Bianchi stays paid in shown for the totals further down. The move takes away the
  // paid mark but leaves the payment date as it was.
  DeadlineRow moved = shown[paidRow];
  ASSERT_TRUE(accounts::MoveDeadlineToNextYear(moved));
  EXPECT_EQ(moved[accounts::kDeadlineDate], QStringLiteral("10/02/2026"));
  EXPECT_TRUE(moved[accounts::kDeadlinePaid].isEmpty());
  EXPECT_EQ(moved[accounts::kDeadlinePayDate], QStringLiteral("12/02/2025"));
  // 29/02/2024 has no counterpart in 2025, so the move falls back to the last day of February
  // instead of running on into March.
  DeadlineRow leap = shown[verdiRow];
  ASSERT_TRUE(accounts::MoveDeadlineToNextYear(leap));
  EXPECT_EQ(leap[accounts::kDeadlineDate], QStringLiteral("28/02/2025"));

  // A reference this time: the paid mark must reach shown, because the totals below count it.
  DeadlineRow& open = shown[rowOf("Rossi F 1")];
  accounts::MarkDeadlinePaid(open);
  EXPECT_EQ(open[accounts::kDeadlinePaid], QStringLiteral("P"));
  EXPECT_EQ(open[accounts::kDeadlinePayDate], core::PackedDateText(core::TodayPacked()));
  // The program left running into the next day: a row marked paid then is paid that day.
  DeadlineRow later = shown[verdiRow];
  // Taken before the clock moves, or adding a day would point to the day after the one expected.
  const QDate tomorrow = core::Now().date().addDays(1);
  core::AdvanceClock(24 * 3600 * 1000);
  accounts::MarkDeadlinePaid(later);
  EXPECT_EQ(later[accounts::kDeadlinePayDate], core::DateText(tomorrow.day(), tomorrow.month(), tomorrow.year()));
  // Paid are Rossi and Bianchi, unpaid is Verdi, since the row marked the next day was a copy.
  // With the cursor on row 0 there are amounts further down, so partials apply; on row 2, the last
  // amount, they would only repeat the totals.
  const accounts::DeadlineTotals t = accounts::ComputeDeadlineTotals(shown, 0);
  EXPECT_EQ(t.paidCount + t.unpaidCount, 3);
  EXPECT_TRUE(t.partial);
  EXPECT_FALSE(accounts::ComputeDeadlineTotals(shown, 2).partial);

  // A lone "+" is shorthand for the text of the same column one row up. It is replaced when the
  // cell is committed, so the row above must already hold its value.
  shown[1][accounts::kDeadlineType] = QStringLiteral("+");
  accounts::CommitDeadlineCell(shown, 1, accounts::kDeadlineType);
  EXPECT_EQ(shown[1][accounts::kDeadlineType], shown[0][accounts::kDeadlineType]);
}

// The totals as the window keeps them while its rows change: a paid row counts whatever its
// amount, an unpaid one only with an amount, the rows after the last amount not at all; the
// partials down to the cursor show while it stands before the last row with an amount. Each
// change read alone gives what the whole rows give.
TEST_F(DeadlineListTest, TheKeptTotalsFollowEachRowChangeAndTheCursor) {
  const auto row = [](const char* amount, const char* paid) {
    DeadlineRow r;
    r[accounts::kDeadlineDescription] = QStringLiteral("Rossi F 1");
    r[accounts::kDeadlineAmount] = QString::fromUtf8(amount);
    r[accounts::kDeadlinePaid] = QString::fromUtf8(paid);
    return r;
  };
  // Row 3 holds the last amount, so the paid mark on row 4 is left out at first. That gives two
  // paid (rows 0 and 2) and two unpaid (rows 1 and 3, 50 + 25.50 = 75.50).
  DeadlineRows rows = {row("100,00", "P"), row("50,00", " "), row("", "P"),
                       row("25,50", ""),   row("", "P"),      row("", "")};
  accounts::DeadlineTotalsKeeper keeper;
  keeper.reset(rows);
  // The steps build on each other, so their order matters. In the third one, row 5 gets an amount
  // and the paid row 4 comes back into the count: rows 0, 2, 4 and 5 are paid, 100 + 10 = 110. In
  // the last one the unreadable amount adds nothing to the sum, yet its row still counts as unpaid
  // and the error is reported.
  const struct Step {
    int row;  // the row changed, -1 none
    const char *amount, *paid;
    int cursor;
    double paid_, unpaid;
    int paidCount, unpaidCount;
    bool partial;
    double partialPaid, partialUnpaid;
    bool readError;
  } steps[] = {
      {-1, "", "", 1, 100, 75.5, 2, 2, true, 100, 50, false},
      {3, "", " ", 3, 100, 50, 1, 1, false, 0, 0, false},         // the last amount is now row 2's
      {5, "10,00", "p", 2, 110, 50, 4, 1, true, 100, 50, false},  // a paid mark in lower case
      {0, "1 000,00", "", 0, 10, 1050, 3, 2, true, 0, 1000, false},
      {1, "5O,00", " ", 5, 10, 1000, 3, 2, false, 0, 0, true},  // a letter O for a nought
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.row);
    if (s.row >= 0) {
      rows[s.row] = row(s.amount, s.paid);
      // The keeper is given just the two texts that affect the totals. It must hear of each change
      // to the rows, otherwise it would drift from the full count made below.
      keeper.setRow(s.row, rows[s.row][accounts::kDeadlineAmount], rows[s.row][accounts::kDeadlinePaid]);
    }
    bool readError = false;
    const accounts::DeadlineTotals t = keeper.totals(s.cursor, readError);
    // The amounts add up exactly in binary: compared as they are.
    EXPECT_EQ(
        std::tuple(t.paid, t.unpaid, t.paidCount, t.unpaidCount, t.partial, t.partialPaid, t.partialUnpaid, readError),
        std::tuple(s.paid_, s.unpaid, s.paidCount, s.unpaidCount, s.partial, s.partialPaid, s.partialUnpaid,
                   s.readError));
    // Counting all the rows afresh is the reference for the keeper, which must agree with it after
    // each step and not just at the start.
    const accounts::DeadlineTotals whole = accounts::ComputeDeadlineTotals(rows, s.cursor);
    EXPECT_EQ(whole.paid, t.paid);
    EXPECT_EQ(whole.unpaid, t.unpaid);
    EXPECT_EQ(whole.partialUnpaid, t.partialUnpaid);
  }
}

TEST_F(DeadlineListTest, ARowThatCannotBeReadIsShownAndNothingIsWritten) {
  DeadlineRows shown, hidden;
  accounts::SplitDeadlineList(shown, hidden);
  // 32 is no day of any month. The message names the row as the user counts it, so index 1 becomes
  // "Riga 2".
  shown[1][accounts::kDeadlineDate] = QStringLiteral("32/01/2021");
  EXPECT_FALSE(accounts::SaveDeadlineRows(shown, hidden, QStringLiteral("Scadenzario Clienti")));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Riga 2: data errata")));
  // One bad row stops the whole save: the ledger loaded again still has its three deadlines,
  // including those whose rows could be read.
  EXPECT_EQ(descriptions().size(), 3);
}

TEST_F(DeadlineListTest, PaymentTermsCodesFromPlainChoices) {
  struct Case {
    accounts::DeadlineCodeChoices choices;
    int code;
  };
  // The code packs the choices into decimal places: 2103 is step 2 in the thousands, base day 1 in
  // the hundreds and 3 instalments. In the second case the skip and the extra days together add
  // 1010000 to 202, and an advance turns the sign. With no deadline the code is 300 whatever the
  // number of instalments.
  const Case cases[] = {
      {{.instalments = 3, .baseDay = 1, .stepIndex = 2}, 2103},
      {{.instalments = 2, .baseDay = 2, .stepIndex = 0, .skipIndex = 1, .extraDays = 10, .advance = true}, -1010202},
      {{.noDeadline = true, .instalments = 4}, 300},
      {{.instalments = 0, .baseDay = 0, .stepIndex = 1}, 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(accounts::ComposeDeadlineCode(c.choices), c.code);
  // Code 1000 has no instalments and no base day, which still gives one date, that of the document
  // itself. Code 300 stands for no deadline and so gives no date.
  EXPECT_EQ(accounts::DeadlineCodeTestLine(1000, core::PackDate(15, 3, 2026)), QStringLiteral("15/03/2026"));
  EXPECT_TRUE(accounts::DeadlineCodeTestLine(300, core::PackDate(15, 3, 2026)).isEmpty());
}

}  // namespace

namespace {

// Reuses the three deadlines of the base fixture for the filters, the opening of a ledger and the
// instalments carried from an invoice.
class DeadlineLedgerChooserTest : public DeadlineListTest {
 protected:
  // Reads the list in memory without loading it again, unlike descriptions(), because the filters
  // leave their result there as Nascondi3 marks.
  static QStringList kept() {
    QStringList d;
    for (const accounts::RecGSCA& r : accounts::DeadlineStore().DeadlineList)
      if (!r.Nascondi3) d << r.Annotz;
    return d;
  }
};

TEST_F(DeadlineLedgerChooserTest, FiltersKeepWhatTheyAsk) {
  // The unpaid filter below still keeps Verdi, so a small "p" does not count as paid for it,
  // whereas the totals do take one as paid.
  accounts::DeadlineStore().DeadlineList[0].Pagato = QLatin1Char('p');  // Verdi: a lower-case mark
  accounts::DeadlineFilter from;
  from.dates = accounts::DeadlineFilter::Dates::From;
  from.from = core::PackDate(1, 1, 2025);
  EXPECT_EQ(accounts::FilterDeadlineList(from), 2);  // no "a data": every deadline from then on
  accounts::DeadlineFilter unpaid;
  unpaid.paid = 2;
  // Verdi, left out by the date filter just before, is back: each filter judges the whole list
  // afresh and does not narrow the previous result.
  accounts::FilterDeadlineList(unpaid);
  EXPECT_EQ(kept(), QStringList({QStringLiteral("Verdi F 3"), QStringLiteral("Rossi F 1")}));
  accounts::DeadlineFilter emptyPhrase;
  emptyPhrase.phraseTicked = true;
  // A ticked phrase with no text matches nothing; it is not ignored as an unticked one is.
  EXPECT_EQ(accounts::FilterDeadlineList(emptyPhrase), 0);
  accounts::DeadlineFilter phrase;
  phrase.phraseTicked = true;
  // Found in "Rossi F 1" although typed in small letters: the search ignores case.
  phrase.phrase = QStringLiteral("rossi ");
  EXPECT_EQ(accounts::FilterDeadlineList(phrase), 1);
}

TEST_F(DeadlineLedgerChooserTest, AnUnknownLedgerStopsTheRunAndANumberNamesItsLedger) {
  int lists = 0;
  // Takes the place of the list window and counts its openings, so the test can tell a run that
  // stopped early from one that reached the window.
  accounts::InstalledCashBookWindows().deadlineList = [&lists](const QString&) {
    ++lists;
    return false;
  };
  EXPECT_FALSE(accounts::RunDeadlineLedger(QStringLiteral("Banca Intesa"), {}, false));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Scadenzario non definito")));
  EXPECT_EQ(lists, 0);
  // The ledger's name is matched without regard to case, and an empty filter lets the list open.
  accounts::RunDeadlineLedger(QStringLiteral("clienti"), {}, false);
  EXPECT_EQ(lists, 1);
  EXPECT_EQ(accounts::InitialLedgerName({.ledgerNumber = 2}), QStringLiteral("Fornitori"));
  // With autoRun and nothing passing, nothing is shown.
  accounts::DeadlineFilter none;
  none.phraseTicked = true;
  none.phrase = QStringLiteral("NESSUNO");
  EXPECT_FALSE(accounts::RunDeadlineLedger(QStringLiteral("Clienti"), none, true));
  EXPECT_EQ(lists, 1);
}

// "Visualizzare le scadenze all'avvio del programma": the default ledger's unpaid deadlines due
// by the working date (12/12/2026) open the list; a paid one, one still to come, another
// ledger's, or the option off, show nothing; so does a default ledger no longer defined.
TEST_F(DeadlineLedgerChooserTest, TheStartShowsTheDefaultLedgersUnpaidDeadlinesDue) {
  // Neri falls due after the working date, and the next deadline is long past due but in ledger 2.
  // Each fails just one condition, so either would show up in the list if that condition were
  // dropped.
  ASSERT_TRUE(
      accounts::AppendDeadline(1, 10, 1, 2027, QStringLiteral("Neri F 4"), QStringLiteral("R.1"), 40, false, 0));
  ASSERT_TRUE(
      accounts::AppendDeadline(2, 10, 1, 2025, QStringLiteral("Fornitore F 9"), QStringLiteral("R.1"), 70, false, 0));
  QList<QStringList> shown;
  accounts::InstalledCashBookWindows().deadlineList = [&shown](const QString&) {
    // Taken at the moment the window would open, when the filter has already marked the list.
    shown << kept();
    return false;
  };
  struct Case {
    const char* what;
    bool option;
    QString ledger;
    QList<QStringList> lists;
  };
  const Case cases[] = {
      {"on", true, QStringLiteral("Clienti"), {{QStringLiteral("Verdi F 3"), QStringLiteral("Rossi F 1")}}},
      {"off", false, QStringLiteral("Clienti"), {}},
      {"a ledger not defined", true, QStringLiteral("Banca"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    core::Customisation().ShowDeadlinesAtStart = c.option;
    core::Customisation().DefaultLedgerName = c.ledger;
    accounts::ShowDueDeadlinesAtStart();
    EXPECT_EQ(shown, c.lists);
    // No message even for the undefined ledger: the start stays silent where RunDeadlineLedger()
    // called with an unknown name tells the user.
    EXPECT_TRUE(port.boxes().isEmpty());
  }
  // Nothing due: nothing shown.
  for (accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList) d.Pagato = QLatin1Char('P');
  // The marks are written to the file as well, so they hold if the ledger is loaded again at the
  // start.
  ASSERT_TRUE(accounts::SaveDeadlineList());
  shown.clear();
  core::Customisation().ShowDeadlinesAtStart = true;
  core::Customisation().DefaultLedgerName = QStringLiteral("Clienti");
  accounts::ShowDueDeadlinesAtStart();
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DeadlineLedgerChooserTest, InvoiceAdvancesGoToTheChosenLedger) {
  // 100 in three parts is 33.33 each with a cent left over, which the last instalment takes, so
  // the parts add up to the full amount.
  const QList<accounts::AdvanceInstalment> rows = accounts::ComputeAdvanceInstalments(2103, 15, 1, 2026, 100);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].amount, QStringLiteral("33,33"));
  EXPECT_EQ(rows[2].amount, QStringLiteral("33,34"));
  QList<accounts::AdvanceInstalment> typed = rows;
  typed.insert(1, {QStringLiteral("31/02/2026"), QStringLiteral("10,00"), QString()});  // skipped, not counted
  // The last value is the ledger the instalments go to, read back below as ledger 2. The amounts
  // in the grid stay positive; the sign is turned when they are carried.
  accounts::AdvanceDocument document{QStringLiteral("Rossi Forniture"), QStringLiteral("12"), 15, 1, 2026, true, 0, 2};
  EXPECT_EQ(accounts::CarryAdvanceInstalments(typed, document), 3);
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Le Scadenze sono state riportate")));
  accounts::SetCurrentLedger(2);
  ASSERT_TRUE(accounts::LoadDeadlineList());
  ASSERT_EQ(accounts::DeadlineStore().DeadlineList.size(), 3);
  EXPECT_DOUBLE_EQ(accounts::DeadlineStore().DeadlineList[0].IMPORTO, -33.33);  // a credit note's are negative
  const int boxes = int(port.boxes().size());
  EXPECT_EQ(accounts::CarryAdvanceInstalments({}, document), 0);
  EXPECT_EQ(port.boxes().size(), boxes);  // an empty grid shows nothing

  // A disk that fills after the first of three instalments: none of them is written, the failure
  // is told and nothing says they were carried.
  const QString ledger = accounts::DeadlineLedgerPath(2);
  const qint64 before = QFileInfo(ledger).size();
  // One instalment is carried on its own to measure how many bytes a record takes in this ledger.
  ASSERT_EQ(accounts::CarryAdvanceInstalments(rows.mid(0, 1), document), 1);
  const qint64 oneMore = QFileInfo(ledger).size();
  // Counted after that single carry, which succeeds and may show its own message; only boxes from
  // the failing attempt are examined below.
  const int shown = int(port.boxes().size());
  {
    // Room for one and a half records more: the first instalment fits and the second breaks off
    // midway, so the failure comes when part of the work is already on disk.
    testing_support::FullDisk full(rlim_t(oneMore + (oneMore - before) * 3 / 2));
    EXPECT_EQ(accounts::CarryAdvanceInstalments(rows, document), 0);
  }
  // The size is back to what it was before the attempt, so the first instalment, which did fit,
  // has been taken out again too.
  EXPECT_EQ(QFileInfo(ledger).size(), oneMore);
  ASSERT_GT(port.boxes().size(), shown);
  for (qsizetype i = shown; i < port.boxes().size(); ++i)
    EXPECT_FALSE(port.boxes()[i].text.contains(QStringLiteral("riportate"))) << port.boxes()[i].text.toStdString();
  EXPECT_EQ(port.boxes().last().title, QStringLiteral("Errore"));
}

}  // namespace
