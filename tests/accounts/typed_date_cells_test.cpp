// The dates typed into the deadlines and into a single-file cash book card, with clicks and keys
// as the user types them: a text that is no date exactly is refused with the box and the cell
// keeps its date; a date taken is what is saved. The reference date is 12/12/2026.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/deadline_list_form.h"
#include "accounts/journal_counters.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/packed_date_numbers.h"
#include "core/text_file.h"
#include "masters/forms/table_form_widgets.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"

namespace typed_date_cells_test {

using testing_support::GridCellEntry;

struct CellCase {
  int row, column;
  GridCellEntry entry;
  const char* keys;
  const char* shown;  // the cell's editor before leaving
  const char* kept;   // the cell after
  bool refused;
};

class TypedDateCellsTest : public testing_support::FormsTest {
 protected:
  // Each case typed into the grid, its box and the cell it leaves.
  void typeCases(QTableView& grid, std::initializer_list<CellCase> cases) {
    for (const CellCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " " << c.keys);
      port.clear();
      core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
      EXPECT_EQ(testing_support::TypeIntoGridCell(grid, c.row, c.column, c.entry, QString::fromUtf8(c.keys)),
                QString::fromUtf8(c.shown));
      EXPECT_EQ(port.messageTexts(),
                c.refused ? QStringList{testing_support::BadDateMessage(QString::fromUtf8(c.shown))} : QStringList());
      EXPECT_EQ(grid.model()->index(c.row, c.column).data().toString(), QString::fromUtf8(c.kept));
    }
  }
};

TEST_F(TypedDateCellsTest, DeadlineDatesAreTakenOnlyAsTyped) {
  accounts::LoadDeadlineCodes();
  accounts::SetCurrentLedger(1, QStringLiteral("Clienti"));
  accounts::AppendDeadline(1, 10, 1, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"), QStringLiteral("R.1"),
                           610, false, 0);
  accounts::AppendDeadline(1, 30, 11, 2026, QStringLiteral("Bianchi S.p.A. F 9 del 31/10/2026"), QStringLiteral("R.1"),
                           1500, true, core::PackDate(30, 11, 2026));
  ASSERT_TRUE(accounts::LoadDeadlineList());
  accounts::TFormScaden form(QStringLiteral("scadenze\\in_scadenza.html"));
  form.resize(900, 480);
  QTableView& grid = *form.JvSg;
  ASSERT_EQ(form.cellText(0, accounts::kDeadlineDate), QStringLiteral("30/11/2026"));
  using accounts::kDeadlineDate;
  using accounts::kDeadlinePayDate;
  typeCases(grid, {
                      {0, kDeadlineDate, GridCellEntry::Typing, "31/11/2026", "31/11/2026", "30/11/2026", true},
                      {0, kDeadlineDate, GridCellEntry::DoubleClickThenEnd, "1/12/2026", "30/11/20261/12/2026",
                       "30/11/2026", true},
                      {1, kDeadlineDate, GridCellEntry::Typing, "15/1", "15/1", "15/01/2026", false},
                      {0, kDeadlinePayDate, GridCellEntry::Typing, "31/02/2026", "31/02/2026", "30/11/2026", true},
                      // Paid on or before today (12/12/2026): without its year, of the year before.
                      {0, kDeadlinePayDate, GridCellEntry::Typing, "28/12", "28/12", "28/12/2025", false},
                      {0, kDeadlinePayDate, GridCellEntry::Typing, "1/12", "1/12", "01/12/2026", false},
                  });
  EXPECT_EQ(form.cellText(1, accounts::kDeadlineMark), core::WeekdayAbbreviation(15, 1, 2026));
  port.clear();
  ASSERT_TRUE(form.save());
  ASSERT_TRUE(accounts::LoadDeadlineList());
  QList<int> dates;
  for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList)
    dates << core::PackDate(d.SG, d.SM, d.SA) << d.DataPag;
  EXPECT_TRUE(dates.contains(core::PackDate(30, 11, 2026)));
  EXPECT_TRUE(dates.contains(core::PackDate(15, 1, 2026)));
  EXPECT_TRUE(dates.contains(core::PackDate(1, 12, 2026)));
  EXPECT_FALSE(dates.contains(core::PackDate(10, 1, 2027)));
}

// A card of a single-file account holds whole dates in its first column (a monthly card holds
// days): the account is of that kind for this test.
TEST_F(TypedDateCellsTest, SingleFileCardDatesAreTakenOnlyAsTyped) {
  ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(), {QStringLiteral("C01"), QStringLiteral("Cassa"),
                                                                     QStringLiteral("R02"), QStringLiteral("Banca")}));
  accounts::LoadJournalCounters(true);
  accounts::SetActiveAccount(QStringLiteral("R02"), QStringLiteral("Banca"));
  ASSERT_TRUE(accounts::ActiveCard().ActiveAccountSingleFile);
  accounts::ActiveCard().ActiveCardMonth = 12;
  accounts::ActiveCard().ActiveCardYear = 2026;
  accounts::ClearPostings();
  accounts::CashBookStore().PostingList.append({core::PackDate(2, 12, 2026), 0, 0, 0, QStringLiteral("E0001"),
                                                QStringLiteral("Incasso fattura 12 Rossi"), 1220, 1});
  ASSERT_TRUE(accounts::SavePostings(accounts::GetPostingFileName(12, 2026)));
  accounts::TFormpScheda form;
  form.resize(900, 560);
  QTableView& grid = *form.JvSg;
  ASSERT_EQ(form.cellText(0, accounts::kCardDay), QStringLiteral("02/12/2026"));
  using accounts::kCardDay;
  typeCases(grid, {
                      {0, kCardDay, GridCellEntry::Typing, "31/11", "31/11", "02/12/2026", true},
                      {0, kCardDay, GridCellEntry::DoubleClickThenEnd, "3", "02/12/20263", "02/12/2026", true},
                      {0, kCardDay, GridCellEntry::Typing, "3/12", "3/12", "03/12/2026", false},
                      {1, kCardDay, GridCellEntry::Typing, "+", "+", "03/12/2026", false},
                  });
}

}  // namespace typed_date_cells_test
