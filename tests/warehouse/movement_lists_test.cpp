// The movement lists over the journals: rows, grouping, totals, the record filter and the analysis.
#include "warehouse/movement_lists.h"

#include <gtest/gtest.h>

#include "journal_fixture.h"
#include "masters/analysis_categories.h"

using namespace warehouse;

namespace {

// Appends a few warehouse records to the journals, runs the stock or journal search over them and
// compares the texts and sums that come back. A typical test builds records with posting(), stores
// them with post(), narrows year2026() where needed and reads the result's rows, where row 0 is
// the header and data starts at row 1. Records must be appended before the search runs, and their
// order fixes the rows and record numbers that the expectations rely on. The text filter, the
// default interval and the totals row after an edit are checked directly, without a journal.
class MovementListsTest : public warehouse_testing::JournalTest {
 protected:
  // Sets just the fields the searches are tested on and leaves the rest at the record's defaults.
  // NumPN is among those left out, so a test that hands a record straight to ReplaceJournalRow has
  // to number it first.
  static REC_PNOT2v posting(int kind, int day, int month, int year, double qta, double price = 0, double cost = 0) {
    REC_PNOT2v p;
    p.CodArt3 = QStringLiteral("VITE-M6");
    p.Descr3 = QStringLiteral("Vite testa esagonale M6x30");
    p.UM = QStringLiteral("PZ");
    p.TpMovPN = quint16(kind);
    p.PNG = quint16(day);
    p.PNM = quint16(month);
    p.PNA = quint16(year);
    p.QTA = qta;
    p.PnImporto = price;
    p.PnCosto = cost;
    p.ForCli = QStringLiteral("Ferramenta Rossi");
    return p;
  }
  // ASSERT_TRUE needs a function that returns void. When it fails it leaves only this helper, so
  // the test goes on and its own expectations fail as well.
  static void post(REC_PNOT2v p, JournalKind kind) { ASSERT_TRUE(AppendJournalPosting(p, kind)); }
  static MovementSelection year2026() {
    MovementSelection s;
    s.from = QDate(2026, 1, 1);
    s.to = QDate(2026, 12, 31);
    return s;
  }
  // Starts at row 1 to pass over the header. A totals row would be collected like a data row, so
  // the tests use this on stock results and address journal rows by index. A column beyond the end
  // of a row gives an empty text, not a crash.
  static QStringList column(const MovementListResult& r, int c) {
    QStringList values;
    for (int row = 1; row < r.rows.size(); ++row) values << r.rows[row].value(c);
    return values;
  }
};

TEST_F(MovementListsTest, TheStockListShowsEachChangeWithItsProgressiveAndTotals) {
  // In the two stock records the last numbers fit the stock before and after the change: 0 + 10 =
  // 10, then 10 - 4 = 6. Column 12 and the "Sommano" total are expected to agree with them.
  post(posting(0, 2, 3, 2026, 10, 0, 10), JournalKind::StockQuantity);
  post(posting(3, 5, 3, 2026, -4, 10, 6), JournalKind::StockQuantity);
  const MovementListResult r = RunStockMovementSearch(year2026());
  EXPECT_EQ(column(r, 5), QStringList({QStringLiteral("10"), QStringLiteral("-4")}));
  EXPECT_EQ(column(r, 10), QStringList({QStringLiteral("+10"), QStringLiteral("-4")}));
  EXPECT_EQ(column(r, 12), QStringList({QStringLiteral("10"), QStringLiteral("6")}));
  EXPECT_EQ(r.rows[1][0], QStringLiteral("1^")) << "a load row";
  EXPECT_EQ(r.resultLabel, QStringLiteral("Trovati 2 mov."));
  EXPECT_EQ(r.totals.value(QStringLiteral("Carico")), QStringLiteral("10"));
  EXPECT_EQ(r.totals.value(QStringLiteral("Vendita")), QStringLiteral("-4"));
  EXPECT_EQ(r.totals.value(QStringLiteral("Sommano")), QStringLiteral("6"));

  // Grouped by "Codice": the sale enters with its sign reversed unless the kinds stay apart.
  MovementSelection s = year2026();
  // Both records carry the same article, so grouping joins them into one row: 10 - (-4) = 14, with
  // "*" in column 9. With separate on, the load and the sale keep a row each and their stored
  // signs, 10 and -4.
  s.groupOn = true;
  s.separate = false;
  const MovementListResult merged = RunStockMovementSearch(s);
  EXPECT_EQ(column(merged, 5), QStringList({QStringLiteral("14")}));
  EXPECT_EQ(merged.rows[1][9], QStringLiteral("*"));
  s.separate = true;
  EXPECT_EQ(column(RunStockMovementSearch(s), 5), QStringList({QStringLiteral("10"), QStringLiteral("-4")}));
}

TEST_F(MovementListsTest, MovesBetweenWarehousesCountAsRecalculationOrAsProductionUnload) {
  // Kinds 12 and 13 share one total in each list, but not the same one. In the stock list they
  // meet at index 11, where 5 + (-5) = 0. In the journal both quantities are posted as positive
  // and add up at index 7: 5 + 5 = 10.
  post(posting(12, 2, 3, 2026, 5), JournalKind::StockQuantity);
  post(posting(13, 2, 3, 2026, -5), JournalKind::StockQuantity);
  post(posting(12, 2, 3, 2026, 5, 1, 2), JournalKind::Warehouse);
  post(posting(13, 2, 3, 2026, 5, 1, 2), JournalKind::Warehouse);
  const MovementListResult stock = RunStockMovementSearch(year2026());
  EXPECT_DOUBLE_EQ(stock.stockTotals.quantity[11], 0);
  EXPECT_EQ(stock.totals.value(QStringLiteral("Ricalcolo in P.N.Mag.")), QStringLiteral("0"));
  const MovementListResult journal = RunJournalSearch(year2026());
  EXPECT_DOUBLE_EQ(journal.journalTotals.quantity[7], 10);
  EXPECT_EQ(journal.totals.value(QStringLiteral("Scarico per Prod.")), QStringLiteral("10"));
}

TEST_F(MovementListsTest, TheAverageUnloadOverTheDaysOfTheRecordsFound) {
  // The divisor is the span from the first to the last record found, both days counted, not the
  // year selected. From 1 to 10 March is 10 days, and 4 + 6 = 10 pieces unloaded give 1 a day, 7 a
  // week and 30 a month.
  post(posting(3, 1, 3, 2026, -4), JournalKind::StockQuantity);
  post(posting(3, 10, 3, 2026, -6), JournalKind::StockQuantity);
  const MovementListResult r = RunStockMovementSearch(year2026());
  EXPECT_EQ(r.totals.analysis1,
            QStringLiteral("Quantità Media Scaricata:      giornaliera 1,00      settimanale 7,00      mensile 30,00"));
  EXPECT_EQ(r.totals.analysis2, QStringLiteral("Nel periodo 01/03/2026-10/03/2026 in 10 gg"));
  EXPECT_TRUE(r.totals.intervalCheckShown);

  MovementSelection none = year2026();
  // No article has this text, so the search finds nothing. There is then no span of days to divide
  // by, and the analysis must give its fixed "= 0" text and hide the interval check.
  none.filters[0] = {.active = true, .column = 2, .text = QStringLiteral("NESSUNO")};
  const MovementListResult empty = RunStockMovementSearch(none);
  EXPECT_EQ(empty.resultLabel, QStringLiteral("Nessun movimento trovato"));
  EXPECT_EQ(empty.totals.analysis1, QStringLiteral("Quantità Media Scaricata = 0"));
  EXPECT_FALSE(empty.totals.intervalCheckShown);
}

// Every cell of the rows as the grids show them: the columns the filters read give the filters'
// texts, the others their number, date, kind and category texts; rows that repeat a text (the
// same article, party, date, price) each show it, and a change to one row's cell leaves the other.
TEST_F(MovementListsTest, EveryCellOfTheRowsOfBothLists) {
  // Two category tables filled, as the user fills them in the categories window.
  masters::Categories().CategoryTableItems[3][2] = QStringLiteral("Bulloneria");
  // The first index picks the table and the second the code within it. Table 3 serves the sale's
  // PnCodProd1 = 2 and table 0 its PnCodCli1 = 1, which is why the cells below read "2-Bulloneria"
  // and "1-Grossisti".
  masters::Categories().CategoryTableItems[0][1] = QStringLiteral("Grossisti");
  REC_PNOT2v sale = posting(3, 5, 3, 2026, 4, 9, 4);
  sale.nBolFat = QStringLiteral("FT 12");
  sale.PnCitta = QStringLiteral("Forl\u00EC");
  sale.PnProv = QStringLiteral("FC");
  sale.PnCap = QStringLiteral("47121");
  sale.PnZona = QStringLiteral("Romagna");
  sale.PnNuovoCli = true;
  sale.PnIva = 22;
  sale.PnSconto = 10;
  sale.PnCodProd1 = 2;
  sale.PnCodCli1 = 1;
  const REC_PNOT2v load = posting(0, 2, 3, 2026, 10, 0, 4);
  // Both journals get the same three records in the same order, so one list of expected postings
  // serves both searches. The sale goes in twice to give two rows with equal texts.
  for (JournalKind kind : {JournalKind::Warehouse, JournalKind::StockQuantity}) {
    post(load, kind);
    post(sale, kind);
    post(sale, kind);
  }
  struct Case {
    MovementList list;
    int columns;
  };
  for (const Case& c :
       {Case{MovementList::Journal, kJournalListColumns}, Case{MovementList::StockQuantity, kStockListColumns}}) {
    SCOPED_TRACE(int(c.list));
    const bool journal = c.list == MovementList::Journal;
    // Not const, because a cell is overwritten at the end of the loop.
    MovementListResult r = journal ? RunJournalSearch(year2026()) : RunStockMovementSearch(year2026());
    // The header and three data rows make 4. The journal list can hold a totals row as well, so
    // the size is only bounded from below.
    ASSERT_GE(r.rows.size(), 4);
    // Data row n shows the nth record appended, hence the row - 1 when the posting is looked up.
    const REC_PNOT2v* posted[] = {&load, &sale, &sale};
    for (int row = 1; row <= 3; ++row) {
      SCOPED_TRACE(row);
      const REC_PNOT2v& p = *posted[row - 1];
      const QStringList& cells = r.rows[row];
      ASSERT_EQ(cells.size(), c.columns);
      EXPECT_EQ(cells[0], row == 1 ? QStringLiteral("1^") : QString::number(row));
      EXPECT_EQ(cells[1], row == 1 ? QStringLiteral("02/03/2026") : QStringLiteral("05/03/2026"));
      EXPECT_EQ(cells[4], row == 1 ? QStringLiteral("0 Carico Doc.Diff.") : QStringLiteral("3 Scarico Doc.Diff."));
      // The category columns start at 12 in the journal list and run for 7, up to 18. In the stock
      // list they start at 13 and run for 4, up to 16, because column 12 there holds the
      // progressive quantity.
      const int firstCategory = journal ? 12 : 13;
      for (int col = 2; col < c.columns; ++col) {
        SCOPED_TRACE(col);
        // Skips the columns whose cell is not compared with the filter's text: the kind, column
        // 10, the categories and the computed columns at the end. What remains is 2, 3, 5 to 9 and
        // 11 in both lists, plus 19 to 24 in the journal. Some of the skipped cells get their own
        // expectations below. A new column has to be placed on the right side of these limits.
        if (col == 4 || col == 10 || col == 12 || (col >= firstCategory && col < firstCategory + (journal ? 7 : 4)) ||
            col >= (journal ? 25 : 12))
          continue;
        EXPECT_EQ(cells[col], MovementFilterText(c.list, p, col, false));
      }
      // The load has no category code set, and its cell has to stay empty instead of showing a
      // bare 0.
      const QString bolts = row == 1 ? QString() : QStringLiteral("2-Bulloneria");
      EXPECT_EQ(cells[firstCategory + 1], bolts);
      if (journal) {
        EXPECT_EQ(cells[16], row == 1 ? QString() : QStringLiteral("1-Grossisti"));
        EXPECT_EQ(cells[10], p.nBolFat);
        // The sale's amount is 4 x 9 = 36. The load has no sale amount, so its cell is empty and
        // not "0,00".
        EXPECT_EQ(cells[25], row == 1 ? QString() : QStringLiteral("36,00"));
      } else {
        // The sign comes from the stored quantity, not from the kind: this sale was posted to the
        // stock journal as 4, so it shows "+4".
        EXPECT_EQ(cells[10], row == 1 ? QStringLiteral("+10") : QStringLiteral("+4"));
      }
    }
    EXPECT_EQ(r.rows[2][7], r.rows[3][7]);
    // The party's name is in column 11 of the journal list and in column 8 of the stock list.
    r.rows[2][journal ? 11 : 8] = QStringLiteral("Altro");
    EXPECT_EQ(r.rows[3][journal ? 11 : 8], QStringLiteral("Ferramenta Rossi"));
  }
}

TEST_F(MovementListsTest, TheJournalMarginWithAndWithoutSeparateKinds) {
  post(posting(0, 2, 3, 2026, 10, 0, 4), JournalKind::Warehouse);
  // The sale brings in 4 x 9 = 36 and costs 4 x 4 = 16, so the profit is 20 and the mark-up on the
  // cost is 20 / 16 = 125 %. The load adds nothing to these four columns, so the totals row
  // repeats the sale's figures, with " %" added to the last.
  post(posting(3, 5, 3, 2026, 4, 9, 4), JournalKind::Warehouse);
  MovementSelection s = year2026();
  s.groupOn = true;
  s.separate = true;
  const MovementListResult apart = RunJournalSearch(s);
  ASSERT_EQ(apart.rows.size(), 4) << "two rows and the totals row";
  const QStringList& sale = apart.rows[2];
  EXPECT_EQ(QStringList({sale[25], sale[26], sale[27], sale[28]}),
            QStringList(
                {QStringLiteral("36,00"), QStringLiteral("16,00"), QStringLiteral("20,00"), QStringLiteral("125,0")}));
  const QStringList& total = apart.rows[3];
  EXPECT_EQ(total[2], QStringLiteral("- - - T O T A L I - - -"));
  EXPECT_EQ(QStringList({total[25], total[26], total[27], total[28]}),
            QStringList({QStringLiteral("36,00"), QStringLiteral("16,00"), QStringLiteral("20,00"),
                         QStringLiteral("125,0 %")}));
  EXPECT_EQ(apart.rows[1][7], QString()) << "a row of purchases only has no average price";
  EXPECT_EQ(apart.rows[0][7], QStringLiteral("Prezzo Medio"));

  // Merged, the quantity nets the sale against the load; the sale's amounts stay its own.
  s.separate = false;
  // The merged quantity is 10 - 4 = 6, while amount, cost and profit still come from the 4 pieces
  // sold. The rows are now the header, one group and the totals.
  const MovementListResult merged = RunJournalSearch(s);
  ASSERT_EQ(merged.rows.size(), 3);
  EXPECT_EQ(
      QStringList({merged.rows[1][5], merged.rows[1][25], merged.rows[1][26], merged.rows[1][27]}),
      QStringList({QStringLiteral("6"), QStringLiteral("36,00"), QStringLiteral("16,00"), QStringLiteral("20,00")}));
  EXPECT_EQ(merged.rows[2][25], QStringLiteral("36,00"));
}

TEST_F(MovementListsTest, OneSaleGivesTheMarginAveragesAndMarkUp) {
  REC_PNOT2v sale = posting(3, 1, 3, 2026, 4, 9, 4);
  // The discount enters the average discount alone: the amount stays 4 x 9 = 36, not 32,40. The
  // profit of 20 is 55,6 % of the 36 sold and 125 % of the 16 they cost. One day found makes the
  // daily average the whole 20, with 140 a week and 600 a month.
  sale.PnSconto = 10;
  post(sale, JournalKind::Warehouse);
  const MovementListResult r = RunJournalSearch(year2026());
  EXPECT_EQ(r.totals.value(QStringLiteral("Vendita Quantità")), QStringLiteral("4"));
  EXPECT_EQ(r.totals.value(QStringLiteral("Vendita Importo")), QStringLiteral("36,00"));
  EXPECT_EQ(r.totals.analysis1, QStringLiteral("Utile 20,00   55,6 %   nel periodo 01/03/2026-01/03/2026 in 1 gg"));
  EXPECT_EQ(r.totals.analysis2,
            QStringLiteral("Utile Medio:      giornaliero 20,00      settimanale 140,00      mensile 600,00"));
  EXPECT_EQ(r.totals.value(QStringLiteral("Ricarico Medio")), QStringLiteral("Ricarico Medio 125 %"));
  EXPECT_EQ(r.totals.value(QStringLiteral("Sconto Medio")),
            QStringLiteral("Sconto Medio  - Acquisti 0 %  - Vendite 10 %"));

  // A credit note posted as a negative sale lowers the value and the margin, not the discounts.
  REC_PNOT2v credit = posting(3, 2, 3, 2026, -1, 9, 4);
  // The value falls by 9, from 36 to 27, and the margin by 9 - 4 = 5, from 20 to 15. The 50 % must
  // not reach the average discount, so saleCount stays at 1.
  credit.PnSconto = 50;
  post(credit, JournalKind::Warehouse);
  const MovementListResult after = RunJournalSearch(year2026());
  EXPECT_DOUBLE_EQ(after.journalTotals.value[3], 27);
  EXPECT_DOUBLE_EQ(after.journalTotals.margin, 15);
  EXPECT_EQ(after.journalTotals.saleCount, 1);

  MovementSelection none = year2026();
  none.filters[0] = {.active = true, .column = 2, .text = QStringLiteral("NESSUNO")};
  const MovementListResult empty = RunJournalSearch(none);
  EXPECT_EQ(empty.totals.analysis2, QStringLiteral("Utile = 0"));
  // With nothing found, this quantity is written as "0" while the deferred invoices' one is left
  // blank, so the two must not be formatted alike.
  EXPECT_EQ(empty.totals.value(QStringLiteral("Carico Quantità")), QStringLiteral("0"));
  EXPECT_EQ(empty.totals.value(QStringLiteral("Carico Fatture Differite Quantità")), QString());
  EXPECT_EQ(empty.resultLabel, QStringLiteral("Nessuna registrazione trovata"));
}

TEST_F(MovementListsTest, VatIncludedPricesAndGroupingByDate) {
  REC_PNOT2v sale = posting(3, 1, 3, 2026, 1, 10, 5);
  sale.PnIva = 22;
  post(sale, JournalKind::Warehouse);
  post(sale, JournalKind::Warehouse);
  MovementSelection s = year2026();
  // The price with VAT at 22 % is 10 x 1,22 = 12,20; the record itself keeps 10.
  s.vatIncluded = true;
  EXPECT_EQ(RunJournalSearch(s).rows[1][7], QStringLiteral("12,20"));
  s.groupOn = true;
  // Records with an empty grouping text are not taken as equal. If they were, these two postings
  // of the same day would fall into one row.
  s.groupColumn = 1;
  EXPECT_EQ(RunJournalSearch(s).found, 2) << "the date's filter text is empty: one row per posting";
}

TEST_F(MovementListsTest, TheTextFilter) {
  // The rows set these rules: case is ignored; an empty filter matches an empty value, but with
  // contains set it does not match "VITE"; starts wins over contains, so "IT" is not found in
  // "VITE" when both are set; negate turns an exact match into a failure.
  struct Case {
    const char* filter;
    const char* value;
    bool starts, negate, contains, expected;
  } cases[] = {
      {"", "VITE", false, false, true, false},     {"", "", false, false, false, true},
      {"", "VITE", false, false, false, false},    {"IT", "vite", false, false, true, true},
      {"IT", "VITE", true, false, true, false},    {"VI", "vite", true, false, true, true},
      {"VITE", "VITE", false, true, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchFilterText(QString::fromUtf8(c.filter), QString::fromUtf8(c.value), c.starts, c.negate, c.contains),
              c.expected)
        << c.filter << " / " << c.value;
}

TEST_F(MovementListsTest, TheRecordFilter) {
  post(posting(0, 2, 3, 2026, 5), JournalKind::StockQuantity);
  post(posting(20, 3, 3, 2026, 1), JournalKind::StockQuantity);
  MovementSelection s = year2026();
  // With every kind switched off the load of kind 0 drops out, and the record of kind 20 is the
  // one still found.
  s.kinds.fill(false);
  EXPECT_EQ(RunStockMovementSearch(s).found, 1) << "a kind without a box always passes";
  s = year2026();
  // The filter asks for exactly "0". Kind 0 does not match because its filter text is empty, and
  // kind 20 does not match because the comparison is of the whole text.
  s.filters[0] = {.active = true, .column = 4, .text = QStringLiteral("0"), .contains = false};
  EXPECT_EQ(RunStockMovementSearch(s).found, 0) << "kind 0's filter text is empty";

  // "Escludi i Saldi" over two years: the first year's balances stay.
  REC_PNOT2v balance = posting(2, 1, 1, 2026, 7);
  balance.nBolFat = QStringLiteral("DA_INV");
  post(balance, JournalKind::StockQuantity);
  // Only the year changes, so each of the two years has the same balance on 1 January. The 2027
  // one is dropped. The 2026 one stays and comes last, since the rows follow the order of posting
  // and not the dates.
  balance.PNA = 2027;
  post(balance, JournalKind::StockQuantity);
  s = year2026();
  s.to = QDate(2027, 12, 31);
  s.excludeBalances = true;
  const MovementListResult r = RunStockMovementSearch(s);
  EXPECT_EQ(column(r, 1),
            QStringList({QStringLiteral("02/03/2026"), QStringLiteral("03/03/2026"), QStringLiteral("01/01/2026")}));

  s.numberRangeOn = true;
  // Both ends belong to the range, so 2 to 2 is one number. Only the second record of 2026 has it;
  // the single balance posted in 2027 does not match.
  s.numberFrom = s.numberTo = 2;
  EXPECT_EQ(RunStockMovementSearch(s).found, 1);
}

TEST_F(MovementListsTest, TheDefaultIntervalAndSelection) {
  MovementSelection s = DefaultMovementSelection(MovementList::Journal, QStringLiteral("vite-m6"), QString());
  EXPECT_TRUE(s.filters[0].active);
  EXPECT_EQ(s.filters[1].column, 10);
  EXPECT_FALSE(s.filters[2].active);
  // The start is the first day of the month six months back, which here crosses into the year
  // before: March 2026 gives 1 September 2025. The end is the last day of the given date's year.
  // From August the start stays within 2026, on 1 February.
  SetDefaultAnalysisInterval(s, QDate(2026, 3, 15), 6);
  EXPECT_EQ(s.from, QDate(2025, 9, 1));
  EXPECT_EQ(s.to, QDate(2026, 12, 31));
  SetDefaultAnalysisInterval(s, QDate(2026, 8, 15), 6);
  EXPECT_EQ(s.from, QDate(2026, 2, 1));
}

TEST_F(MovementListsTest, AnEditedRowMovesTheTotals) {
  post(posting(3, 5, 3, 2026, 4, 9, 4), JournalKind::Warehouse);
  MovementListResult r = RunJournalSearch(year2026());
  REC_PNOT2v edited = posting(3, 5, 3, 2026, 2, 9, 4);
  // The edited record was never read from a journal, so it gets by hand the number of the posting
  // it replaces.
  edited.NumPN = 1;
  // The old row's share has to leave the totals before the new one counts: the quantity becomes 2,
  // not 6, and the margin (9 - 4) x 2 = 10, not 30.
  ReplaceJournalRow(r, 1, edited, false);
  EXPECT_DOUBLE_EQ(r.journalTotals.quantity[3], 2);
  EXPECT_DOUBLE_EQ(r.journalTotals.margin, 10);
  EXPECT_EQ(r.rows[1][5], QStringLiteral("2"));
}

// The totals row after "Modifica Reg." on the only posting found: its sums follow the edited row,
// the row comes when a purchase becomes a sale and goes when the only sale is emptied; the
// progressive quantities follow too.
TEST_F(MovementListsTest, TheTotalsRowFollowsTheEditedRow) {
  // Each case starts from an amount of 36 and a cost of 16. An edited sale gives 2 x 9 = 18, 2 x 4
  // = 8, a profit of 10 and 10 / 8 = 125 %. The progressive quantity is -2 for a sale and 2 for a
  // purchase; the 4 the row started with must leave no trace.
  const struct {
    const char* name;
    int kindFound;       // the posting the search finds: 4 at 9, cost 4
    int editedKind;      // and as edited: 2 at 9, cost 4 (-1: deleted, the cleared posting)
    const char* totals;  // the totals row's sums and margin; empty for none
    const char* progressive;
  } cases[] = {
      {"a sale's quantity", 3, 3, "18,00|8,00|10,00|125,0 %", "-2"},
      {"a purchase made a sale", 0, 3, "18,00|8,00|10,00|125,0 %", "-2"},
      {"a sale made a purchase", 3, 0, "", "2"},
      {"the only sale deleted", 3, -1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MovementListResult r;
    r.rows << QStringList() << JournalRow(posting(c.kindFound, 5, 3, 2026, 4, 9, 4), 16, 36, 4, false);
    // The result is put together by hand, without a search, so the sale sums have to agree with
    // the row above. A purchase adds nothing to them, which is also what decides below whether
    // there is a totals row.
    r.saleAmount = IsSaleKind(c.kindFound) ? 36 : 0;
    r.saleCost = IsSaleKind(c.kindFound) ? 16 : 0;
    // Makes a row of empty cells. The label and sums expected later can therefore only have been
    // written by ReplaceJournalRow.
    r.rows << QStringList(kJournalListColumns);
    r.totalsRow = r.saleAmount != 0;
    if (!r.totalsRow) r.rows.removeLast();
    REC_PNOT2v edited = c.editedKind < 0 ? REC_PNOT2v() : posting(c.editedKind, 5, 3, 2026, 2, 9, 4);
    // Set after the record is chosen, so that the cleared posting of a deletion has its number
    // too.
    edited.NumPN = 1;
    ReplaceJournalRow(r, 1, edited, false);
    // Looks at the first character: an empty expected text means that no totals row may be left.
    EXPECT_EQ(r.totalsRow, *c.totals != 0);
    ASSERT_EQ(r.rows.size(), r.totalsRow ? 3 : 2);
    if (r.totalsRow) {
      const QStringList& total = r.rows[2];
      // In this ungrouped list the label is in column 3; in the list grouped by article it is in
      // column 2.
      EXPECT_EQ(total[3], QStringLiteral("- - - T O T A L I - - -"));
      EXPECT_EQ(QStringList({total[25], total[26], total[27], total[28]}).join(u'|').toStdString(), c.totals);
      EXPECT_EQ(total[29].toStdString(), c.progressive) << "the totals row repeats the last sum";
    }
    EXPECT_EQ(r.rows[1][29].toStdString(), c.progressive);
  }
}

}  // namespace
