#pragma once
// The deadlines of the current ledger as the window "Scadenze" holds them: the shown ones and
// the ones the chooser hid, eight cells a row; totals, the typed cells, "Segna Pagata", the move
// to the next year, and the whole ledger written back.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

#include "core/grid_utilities.h"
#include "core/running_sums.h"

namespace accounts {

struct RecGSCA;

enum DeadlineColumn : int {
  kDeadlineMark = 0,
  kDeadlineDate,
  kDeadlineDescription,
  kDeadlineAmount,
  kDeadlineType,
  kDeadlinePaid,
  kDeadlinePayDate,
  kDeadlineNotes,
  kDeadlineColumns
};
using DeadlineRow = std::array<QString, kDeadlineColumns>;
using DeadlineRows = QList<DeadlineRow>;

// "P" (any text starting with p or P) marks a paid deadline.
bool IsPaidMark(const QString& text);
DeadlineRow DeadlineRowOf(const RecGSCA& deadline);
// The deadlines of DeadlineList: the shown ones and those the chooser hid.
void SplitDeadlineList(DeadlineRows& shown, DeadlineRows& hidden);

struct DeadlineTotals {
  double paid = 0, unpaid = 0;
  int paidCount = 0, unpaidCount = 0;
  bool partial = false;  // the cursor stands before the last row with an amount
  double partialPaid = 0, partialUnpaid = 0;
};
DeadlineTotals ComputeDeadlineTotals(const DeadlineRows& rows, int cursorRow);
// The same totals kept while the window's rows change: each row's amount read once when the row
// changes, the sums up to the cursor read off running sums, so a cursor move reads no amount.
class DeadlineTotalsKeeper {
 public:
  void reset(const DeadlineRows& rows);
  // A row's amount or paid mark changed.
  void setRow(int row, const QString& amount, const QString& paidMark);
  int rowCount() const { return sums_.rowCount(); }
  // readError: an amount of the rows summed cannot be read.
  DeadlineTotals totals(int cursorRow, bool& readError);

 private:
  core::RunningSums sums_{6};
};

// How the window draws a cell and prints its column: the amount right-aligned, the weekday, the
// two dates and the paid mark centred, the rest left-aligned.
QSet<int> DeadlineRightColumns();
QSet<int> DeadlineCentredColumns();
// The colours of a cell of row (1 the first deadline) and column, 0x00BBGGRR: the background by
// the row's mark in the first column (" <" past due, " =" due on the working date) and its
// stripe, the amount column darker; the text by column.
core::GridCellColours DeadlineCellColours(int row, int column, const QString& mark, int stripeColour);
// The note printed after the deadlines: "Totali: " and two lines of four fields, each a fifth of
// the text report's line: a blank one, then the captions "Pagate", "Non pagate", "Sommano" and
// under them the sums shown, right-aligned.
QStringList DeadlineTotalsNote(const QStringList& sums, int lineWidth);

// The number of the last row with a description (1 the first row), 0 when none: the rows a
// sort and a print take.
int LastDescribedDeadlineRow(const DeadlineRows& rows);

// A typed cell left: "+" copies the cell above, dates and amounts normalised, "P" or a blank.
void CommitDeadlineCell(DeadlineRows& rows, int row, int column);
// "Segna Pagata": the paid mark and the working date as the payment date.
void MarkDeadlinePaid(DeadlineRow& row);
// The same day one year later (29 February becomes 28 February), the paid mark cleared, the
// payment date kept. False when the date cannot be read.
bool MoveDeadlineToNextYear(DeadlineRow& row);

// The first row (1-based, over shown then hidden rows) whose date or amount cannot be read.
struct DeadlineRowProblem {
  int row = 0;
  QString text;
};
DeadlineRowProblem CheckDeadlineRows(const DeadlineRows& shown, const DeadlineRows& hidden);
// The shown rows then the hidden ones become the ledger (rows without a description dropped) and
// the ledger file is written. A row that cannot be read is shown and nothing is written.
bool SaveDeadlineRows(const DeadlineRows& shown, const DeadlineRows& hidden, const QString& caption);

// The window over DeadlineList (the caller holds the ledger's lock); true when saved.
bool ShowDeadlineList(const QString& helpPage);

}  // namespace accounts
