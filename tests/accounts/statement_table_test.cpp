// The statement of account table: open items by year, carry-forward, typed cells, the checks
// of duplicates, the split of a multiple collection and the average payment days.
#include "accounts/statement_table.h"

#include <gtest/gtest.h>

#include "accounts/statement_store.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"

namespace {

using accounts::StatementRow;
using accounts::StatementRows;

// The tests share one row builder, so an expectation can be checked by eye against the dates and
// amounts written beside it.
class StatementTableTest : public testing_support::DataFolderTest {
 protected:
  // Fills seven columns from literals and leaves the others, such as series and progressive,
  // untouched, so a test that needs those sets them afterwards. Amounts are Italian text with a
  // decimal comma. With document and year left empty, the document has to be found from the
  // reference and the date.
  static StatementRow row(const char* date, const char* reference, const char* description, const char* debit,
                          const char* credit, const char* document = "", const char* year = "") {
    StatementRow r;
    r[accounts::kStDate] = QLatin1String(date);
    r[accounts::kStReference] = QLatin1String(reference);
    r[accounts::kStDescription] = QLatin1String(description);
    r[accounts::kStDebit] = QLatin1String(debit);
    r[accounts::kStCredit] = QLatin1String(credit);
    r[accounts::kStDocument] = QLatin1String(document);
    r[accounts::kStYear] = QLatin1String(year);
    return r;
  }
};

TEST_F(StatementTableTest, OpenItemsByYear) {
  const int year = core::TodayYear();
  const StatementRows rows{row("10/03/2019", "1", "Fattura 1", "100,00", ""),
                           row("10/03/2021", "2", "Fattura 2", "50,00", ""),
                           row("20/04/2021", "", "Incasso", "", "120,00")};
  // Credits close the oldest debits first, whatever their own date: of the 120 collected in 2021,
  // 100 closes 2019 and the other 20 brings 2021 from 50 down to 30. The subscript is the age of
  // the year, with 0 for the year passed in.
  const accounts::YearTotals t = accounts::ComputeYearTotals(rows, year);
  EXPECT_DOUBLE_EQ(t.open[std::size_t(year - 2019)], 0);
  EXPECT_DOUBLE_EQ(t.open[std::size_t(year - 2021)], 30);
  const StatementRows more{row("10/03/2021", "2", "Fattura 2", "50,00", ""),
                           row("20/04/2021", "", "Incasso", "", "80,00")};
  EXPECT_DOUBLE_EQ(accounts::ComputeYearTotals(more, year).open[0], -30);  // credit left over: this year's
  const StatementRows old{row("10/03/2001", "1", "Fattura vecchia", "10,00", ""),
                          row("10/03/2021", "2", "Fattura 2", "50,00", "")};
  // The last entry is not a single year: it gathers what is too old for an entry of its own, so
  // the 2001 row lands there while the 2021 row stays out.
  const StatementRows prec = accounts::RowsOfYearEntry(old, accounts::kStatementYearEntries - 1, year);
  ASSERT_EQ(prec.size(), 1);
  EXPECT_EQ(prec[0][accounts::kStDescription], QStringLiteral("Fattura vecchia"));
}

// " Anno " with "Dare e Avere": the credit always carries its sign, so a year with only a debit
// reads "-100,00+0", never "-100,000" (a hundred thousand); with the balance as "Avere - Dare" the
// signs turn and a credit shown negative keeps its own "-".
TEST_F(StatementTableTest, TheYearBracketGivesTheCreditItsSign) {
  // The totals are filled by hand to test the text apart from the sums. The open amounts are not
  // set, yet a balance is expected after the equals sign, because it comes from debit and credit:
  // 300 - 180 = 120.
  accounts::YearTotals t;
  t.debit[0] = 100;  // this year: a debit alone
  t.credit[1] = 80;  // last year: a credit alone
  t.debit[2] = 300;  // two years ago: both
  t.credit[2] = 180;
  const struct {
    bool creditMinusDebit;
    const char *thisYear, *lastYear, *twoYearsAgo;
  } cases[] = {{false, " [100,00+0=100,00]", " [0-80,00=-80,00]", " [300,00-180,00=120,00]"},
               {true, " [-100,00+0=-100,00]", " [0+80,00=80,00]", " [-300,00+180,00=-120,00]"}};
  const int year = 2026;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.creditMinusDebit ? "Avere - Dare" : "Dare - Avere");
    // The sign convention is read from the system data and is not an argument, so it must be set
    // before the choices are built.
    core::SystemData().StatementBalanceCreditMinusDebit = c.creditMinusDebit;
    const QStringList choices = accounts::StatementYearChoices(t, year, accounts::StatementYearView::DebitAndCredit);
    // The list has its full length even though three years alone have movements. The assertion
    // stops the test before the subscripts below could run past a shorter list.
    ASSERT_EQ(choices.size(), accounts::kStatementYearEntries);
    EXPECT_EQ(choices[0].toStdString(), "2026" + std::string(c.thisYear));
    EXPECT_EQ(choices[1].toStdString(), "2025" + std::string(c.lastYear));
    EXPECT_EQ(choices[2].toStdString(), "2024" + std::string(c.twoYearsAgo));
    EXPECT_EQ(choices[3].toStdString(), "2023");  // nothing in it: no bracket
  }
}

TEST_F(StatementTableTest, CarryingForwardLeavesOneMovement) {
  StatementRows rows{row("10/03/2025", "1", "Fattura 1", "300,00", ""), row("20/04/2025", "", "Incasso", "", "100,00"),
                     row("10/01/2026", "3", "Fattura 3", "40,00", "")};
  // The two rows dated up to 31/12/2025 net to 300 - 100 = 200 and become one row bearing the
  // cut-off date. The 2026 invoice falls after it and is kept as it is.
  accounts::CarryStatementBalance(rows, core::PackDate(31, 12, 2025), accounts::CarryKind::All, true);
  ASSERT_EQ(accounts::FilledStatementRowCount(rows), 2);
  EXPECT_EQ(rows[0][accounts::kStDescription], QStringLiteral("Saldo precedente"));
  EXPECT_EQ(rows[0][accounts::kStDate], QStringLiteral("31/12/2025"));
  EXPECT_EQ(rows[0][accounts::kStDebit], QStringLiteral("200,00"));
  // A carried balance fills one side only: here the debit exceeds the credit, so the credit cell
  // stays empty and does not read zero.
  EXPECT_TRUE(rows[0][accounts::kStCredit].isEmpty());
  EXPECT_EQ(rows[1][accounts::kStDescription], QStringLiteral("Fattura 3"));
}

TEST_F(StatementTableTest, TypedCellsAndTheCheckBeforeSaving) {
  StatementRows rows(6);
  rows[3] = row("15/05/2021", "7", "Fattura 7", "10,00", "");
  rows[4][accounts::kStDate] = QStringLiteral("+");
  // The commit works on text already in the cell, so the "+" is stored first. It is then replaced
  // by the date of the row above, row 3.
  accounts::CommitStatementCell(rows, 4, accounts::kStDate);
  EXPECT_EQ(rows[4][accounts::kStDate], QStringLiteral("15/05/2021"));
  // Day 32 makes the date invalid. The row has index 1, but the message counts from one as the
  // user does, hence "riga 2".
  rows[1] = row("32/01/2021", "8", "Fattura 8", "10,00", "");
  EXPECT_FALSE(accounts::StatementRowsToStore(rows));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("riga 2: data errata")));
  // One bad row holds back the whole table: the valid row 3 is not stored either.
  EXPECT_TRUE(accounts::StatementStore().StatementMovements.isEmpty());
}

TEST_F(StatementTableTest, ChecksAndAnalyses) {
  const StatementRows twins{row("10/03/2021", "12", "Fattura 12", "100,00", ""),
                            row("10/03/2021", "12", "Fattura 12 bis", "100,00", "")};
  const auto pair = accounts::FindDuplicateRows(twins, {accounts::kStDate, accounts::kStReference, accounts::kStDebit,
                                                        accounts::kStCredit, accounts::kStDocument});
  // The pair gives row numbers counted from one, which leaves (0, 0) free to mean that no
  // duplicate was found. Only the listed columns are compared, so the differing descriptions do
  // not matter here but decide the next check.
  EXPECT_EQ(pair, std::make_pair(1, 2));
  EXPECT_EQ(accounts::FindDuplicateRows(twins, {accounts::kStDescription}), std::make_pair(0, 0));

  StatementRows rows{row("01/03/2021", "12", "Fattura 12", "100,00", ""),
                     row("02/03/2021", "15", "Fattura 15", "50,00", ""),
                     row("03/03/2021", "18", "Fattura 18", "25,00", ""),
                     row("30/03/2021", "", "Inc. 12-15-18 del 30/03/2021", "", "175,00")};
  // The document numbers are read between the two marker words, giving 12, 15 and 18. Each payment
  // takes its invoice's amount and the collection's date, and 100 + 50 + 25 matches the 175
  // collected.
  const accounts::CollectionSplit split =
      accounts::SplitMultipleCollection(rows, 3, QStringLiteral("Inc."), QStringLiteral("del"), true);
  EXPECT_TRUE(split.message.isEmpty()) << split.message.toStdString();
  ASSERT_EQ(split.payments.size(), 3);
  EXPECT_EQ(split.payments[1][accounts::kStReference], QStringLiteral("15"));
  EXPECT_EQ(split.payments[1][accounts::kStCredit], QStringLiteral("50,00"));
  EXPECT_EQ(split.payments[1][accounts::kStDate], QStringLiteral("30/03/2021"));
  StatementRows missing = rows;
  // With 15 renumbered to 16, one number in the text has no invoice. The split is then refused as
  // a whole, with a message and no payments, and not done in part.
  missing[1][accounts::kStReference] = QStringLiteral("16");
  const accounts::CollectionSplit none =
      accounts::SplitMultipleCollection(missing, 3, QStringLiteral("Inc."), QStringLiteral("del"), true);
  EXPECT_EQ(none.message, QStringLiteral("Il Documento N.15 non é stato trovato"));
  EXPECT_TRUE(none.payments.isEmpty());
  accounts::ApplyCollectionSplit(rows, 3, split, QStringLiteral("Inc."));
  // Four rows become seven: the three payments are added and the number of filled rows does not
  // drop for the collection that was split.
  EXPECT_EQ(accounts::FilledStatementRowCount(rows), 7);

  const StatementRows paid{row("01/03/2021", "5", "Fattura 5", "100,00", "", "5", "2021"),
                           row("31/03/2021", "5", "Incasso", "", "50,00", "5", "2021"),
                           row("30/04/2021", "5", "Incasso", "", "50,00", "5", "2021")};
  // The halves are paid after 30 and 60 days, so the average is (50 x 30 + 50 x 60) / 100 = 45.
  EXPECT_EQ(accounts::AveragePaymentDays(paid, true, 0, 0), QStringLiteral("Media Pag. giorni 45"));
  const StatementRows atSight{row("01/03/2021", "5", "Fattura 5", "100,00", "", "5", "2021"),
                              row("01/03/2021", "5", "Incasso", "", "100,00", "5", "2021")};
  // Payment on the invoice date averages zero days, which has its own wording.
  EXPECT_EQ(accounts::AveragePaymentDays(atSight, true, 0, 0), QStringLiteral("Pag. a vista"));
}

TEST_F(StatementTableTest, RowsMoveUpAndDownWithTheirPrecedingRows) {
  accounts::StatementRows rows(5);
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    rows[i][accounts::kStDescription] = QString::fromLatin1(names[i]);
    rows[i][accounts::kStProgressive] = QString::number(i + 1);
  }
  // A row with a progressive but no description counts as blank. The 9 is there to show that
  // renumbering clears it.
  rows[4][accounts::kStProgressive] = QStringLiteral("9");
  // Writes the table as description plus progressive, with "-" for an empty description. It
  // captures the rows by reference, so each call sees their present state.
  const auto order = [&rows] {
    QString t;
    for (const auto& r : rows)
      t += (r[accounts::kStDescription].isEmpty() ? QStringLiteral("-") : r[accounts::kStDescription]) +
           r[accounts::kStProgressive];
    return t;
  };
  // C with one preceding row (B) one place up: A goes below them.
  EXPECT_EQ(accounts::MoveStatementRows(rows, 2, 1, true), 1);
  // The value returned above is the new index of the moved row, so a caller can keep it selected.
  // Progressives are rewritten from the new positions and do not travel with the rows.
  EXPECT_EQ(order(), QStringLiteral("B1C2A3D4-"));
  EXPECT_EQ(accounts::MoveStatementRows(rows, 0, 0, true), 0);  // the top row stays
  EXPECT_EQ(accounts::MoveStatementRows(rows, 0, 0, false), 1);
  // With no preceding rows, B alone goes down and changes places with C.
  EXPECT_EQ(order(), QStringLiteral("C1B2A3D4-"));
}

TEST_F(StatementTableTest, DocumentsBehindTheRowsAndCurrencyConversion) {
  struct Case {
    StatementRow row;
    accounts::StatementDocument expected;
  };
  // The document number is typed with a thousands point, and "1.012" must be read as 1012. Series
  // "B" gives 1, while an empty series gives 0.
  StatementRow withSeries = row("10/03/2024", "12", "Fattura", "100,00", "", "1.012", "2023");
  withSeries[accounts::kStSeries] = QStringLiteral("B");
  const Case cases[] = {
      {row("10/03/2024", "12", "Fattura 12", "100,00", "", "15", "2023"), {2023, 0, 15}},  // "Rif." and "Anno" first
      {row("10/03/2024", "12", "Fattura 12", "100,00", "", "", ""), {2024, 0, 12}},        // else "N.Doc." and the date
      {withSeries, {2023, 1, 1012}},
      {row("", "", "Nota", "", "", "", ""), {0, 0, 0}},  // no document
  };
  for (const Case& c : cases) {
    const accounts::StatementDocument doc = accounts::StatementRowDocument(c.row);
    EXPECT_EQ(doc.number, c.expected.number) << c.row[accounts::kStDescription].toStdString();
    // Number 0 marks a row without a document, so year and series are compared only when a number
    // is expected.
    if (c.expected.number > 0) {
      EXPECT_EQ(doc, c.expected);
    }
  }
  const StatementRows rows{row("10/03/2024", "12", "Fattura 12", "100,00", ""),
                           row("20/03/2024", "", "Inc. 12", "", "100,00", "12", "2024"),
                           row("10/01/2025", "3", "Fattura 3", "50,00", ""), row("", "", "", "", "")};
  // Year 0 takes in every year. The first invoice, known by reference and date, and the
  // collection, which names 12 of 2024 outright, resolve to the same document and are listed once;
  // the blank row adds nothing.
  const QList<accounts::StatementDocument> all = accounts::StatementDocuments(rows, 0);
  ASSERT_EQ(all.size(), 2);  // the collection names the invoice already listed
  EXPECT_EQ(all[1].number, 3);
  EXPECT_EQ(accounts::StatementDocuments(rows, 2025).size(), 1);

  StatementRows money{row("10/03/2024", "1", "Fattura 1", "1.936,27", ""),
                      row("11/03/2024", "", "Incasso", "", "968,14")};
  // False converts lire to euro at 1936,27: 968,14 gives 0,500003, rounded to 0,50. Empty cells
  // stay empty.
  accounts::ConvertStatementCurrency(money, false);
  EXPECT_EQ(money[0][accounts::kStDebit], QStringLiteral("1,00"));
  EXPECT_EQ(money[1][accounts::kStCredit], QStringLiteral("0,50"));
  EXPECT_TRUE(money[1][accounts::kStDebit].isEmpty());
  // The way back starts from the rounded text, so an amount returns exactly only if rounding lost
  // nothing, as with 1,00.
  accounts::ConvertStatementCurrency(money, true);
  EXPECT_EQ(QString(money[0][accounts::kStDebit]).remove(u' ').remove(u'.'),
            QStringLiteral("1936,27"));  // thousands either way
}

}  // namespace
