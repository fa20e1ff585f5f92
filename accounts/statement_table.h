#pragma once
// The statement of account of a party as its window's table holds it ("Data", "N.Doc.",
// "Operazione", "Dare", "Avere", "Saldo", "Rif.", "Anno", "Boll.", "N. Prog."): the rows from and
// to the store, the running balance, the typed cells, the view by year with the open items, the
// carry-forward, and the checks (duplicates, a multiple collection split, average payment days).
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "core/running_sums.h"

namespace accounts {

enum StatementColumn : int {
  kStDate = 0,
  kStReference,
  kStDescription,
  kStDebit,
  kStCredit,
  kStBalance,
  kStDocument,
  kStYear,
  kStSeries,
  kStProgressive,
  kStColumns
};
using StatementRow = std::array<QString, kStColumns>;
using StatementRows = QList<StatementRow>;

// The rows of the loaded movements (StatementStore), with room for 100 more.
StatementRows StatementRowsFromStore();
// The cursor row and the given number of rows before it moved one place up or down; the filled
// rows then carry their row number as progressive, so the saved order of one date is the row
// order. The new cursor row (unchanged when the block cannot move).
int MoveStatementRows(StatementRows& rows, int cursorRow, int preceding, bool up);
int FilledStatementRowCount(const StatementRows& rows);  // up to the last row with a description
struct StatementTotals {
  double debit = 0, credit = 0, balance = 0;
};
// Column 5 down the filled rows; the totals of rows 1 to lastRow (all when -1).
StatementTotals UpdateStatementBalances(StatementRows& rows, int lastRow = -1);
// The same balances and totals kept while the window's rows change: each row's amounts read once
// when the row changes, the sums up to a row read off running sums, so a cursor move reads none.
class StatementBalancesKeeper {
 public:
  void reset(const StatementRows& rows);
  void setRow(int row, const StatementRow& cells);
  int rowCount() const { return sums_.rowCount(); }
  int filledCount() const;  // FilledStatementRowCount
  // The totals of the filled rows up to row (none before the first).
  StatementTotals totalsUpTo(int row);
  // Column 5 of a filled row: the balance down to it, empty when it has neither amount.
  QString balanceText(int row);

 private:
  core::RunningSums sums_{4};
};
void CommitStatementCell(StatementRows& rows, int row, int column);

// The first row whose date or amount cannot be read; 0 none.
struct StatementRowProblem {
  int row = 0;
  QString text;
};
StatementRowProblem CheckStatementRows(const StatementRows& rows);
// The filled rows into the store's list (sorted); false with the row shown when one cannot be read.
bool StatementRowsToStore(const StatementRows& rows);

// Year view: entries for the working year and the ten before, and "Prec." for the older ones.
inline constexpr int kStatementYearEntries = 12;
struct YearTotals {
  std::array<double, kStatementYearEntries> debit{}, credit{}, open{};
};
YearTotals ComputeYearTotals(const StatementRows& rows, int workingYear);
// The rows of an entry (the last one: that year and every earlier one).
StatementRows RowsOfYearEntry(const StatementRows& rows, int entry, int workingYear);
// " Visualizza ... ": the open items, only the debits, only the credits, all the movements.
enum class StatementYearView { OpenItems, DebitOnly, CreditOnly, DebitAndCredit };
// The " Anno " choice: the working year, the ten before and "Prec.", each followed by its figure
// for the view in brackets (open items, debits, credits, or debits and credits and their
// difference), as the balance's sign shows them; an entry without any amount has none.
QStringList StatementYearChoices(const YearTotals& totals, int workingYear, StatementYearView view);
// What the year view lists of an entry: with the open items the movements grouped by document
// (store's GroupMovementsByDocument), those whose residual debit and credit differ, with their
// residuals and "Resto > " before the description where a residual is not the movement's amount;
// else the movements with a debit, with a credit, or all of them. The store's list is rebuilt
// from the rows; nothing when a row cannot be read (its row is told).
StatementRows RowsOfYearView(const StatementRows& rows, int entry, int workingYear, StatementYearView view);

// "Calcola Saldo": the movements up to the date cleared of their debits, credits or both, and
// the balance carried as one movement on that date.
enum class CarryKind { All, Debit, Credit };
void CarryStatementBalance(StatementRows& rows, int packedDate, CarryKind kind, bool carry);
// The page's two warning lines and its button's caption, as the choices stand.
struct CarryWarning {
  QString first, second, button;
};
CarryWarning CarryStatementWarning(CarryKind kind, bool carry);

// Duplicates: the first pair of filled rows equal on the columns (1-based rows; 0 none).
std::pair<int, int> FindDuplicateRows(const StatementRows& rows, const QList<int>& columns);
// "Incassi multipli": the collection of the cursor row split into one payment per document.
struct CollectionSplit {
  QString message;  // empty when split
  QString rest;     // the text after the suffix
  StatementRows payments;
};
CollectionSplit SplitMultipleCollection(const StatementRows& rows, int cursorRow, const QString& prefix,
                                        const QString& suffix, bool clientSide);
// The payments put in place of the collection row (its amounts emptied, its description the total).
void ApplyCollectionSplit(StatementRows& rows, int cursorRow, const CollectionSplit& split, const QString& prefix);
// The document behind a row: number from "Rif." (or, when 0, from "N.Doc."), year from "Anno" (or
// from the date), series from "Boll."; number 0 when the row names none.
struct StatementDocument {
  int year = 0, series = 0, number = 0;
  bool operator==(const StatementDocument&) const = default;
};
StatementDocument StatementRowDocument(const StatementRow& row);
// Every distinct document of the filled rows, in row order; of one year only when onlyYear > 0.
QList<StatementDocument> StatementDocuments(const StatementRows& rows, int onlyYear);
// Every amount of "Dare" and "Avere" converted to Lire (toLire) or to Euro.
void ConvertStatementCurrency(StatementRows& rows, bool toLire);

// "Media Pag. giorni " + days, "Non rilevabile", "Pag. anticipato" or "Pag. a vista".
QString AveragePaymentDays(const StatementRows& rows, bool clientSide, int fromDate, int toDate);

}  // namespace accounts
