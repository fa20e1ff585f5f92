#pragma once
// The logic of the documents-to-transfer list (TFormTrasfR): one row per candidate with its
// number, series, year, date, printed number, states, party, amounts, goods destination and
// answers; the column order the user may set (kept with two ticks in "Ptrasf__<kind><series>_
// <mode>.dat"); the totals of the selected and unselected rows; and the selection handed back
// to the candidate list.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/transfer_modes.h"

namespace documents {

inline constexpr int kTransferListFixedColumns = 15;  // column ids 1..15; answers follow

// The headings of the column ids 1.. for the source kind (answers from the kind's parameters).
QStringList TransferListHeadings(int kind);

struct TransferListRow {
  int number = 0, series = 0, year = 0;
  bool selected = true;  // "###" in column 0
  QStringList cells;     // by column id - 1
  double taxable = 0, tax = 0, total = 0;
  bool creditNote = false;
};
// The rows of the selected candidates (mode's source kind), read through the store; a document
// the user may not see leaves an empty row at the end. Each candidate's listRow is noted.
std::vector<TransferListRow> BuildTransferListRows(TransferMode mode);
// The row of the current document.
TransferListRow TransferListRowOfCurrent(int series, const QStringList& answerNumbers);

// Ids by position: the saved order text ("3|1|2|"), a position not given keeping its own id.
QList<int> TransferColumnOrder(const QString& text, int columns);
QString TransferColumnOrderText(const QList<int>& order);

struct TransferListTotals {
  int selectedCount = 0;
  double selected[3] = {0, 0, 0};  // Imponibile, Imposta, Totale
  double unselected[3] = {0, 0, 0};
  QString mixedStockWarning;  // modes 5 and 12: moved and not moved DdT among the selected
};
TransferListTotals ComputeTransferListTotals(const std::vector<TransferListRow>& rows, TransferMode mode);
// The totals under the printed list ("St. totali"): an empty line, "Totali: ", then the headings
// and the selected and unselected sums, each line four fields of a fifth of the report's line
// width (the first to the left, the amounts to the right); a line of sums only when it has one.
QStringList TransferListTotalsNote(const TransferListTotals& totals, int lineWidth);

// The candidates take the selection of the rows; rows that match no candidate are reported in
// "Documenti non trovati [...]". Closing without the run button unselects every candidate.
void ApplyTransferListSelection(const std::vector<TransferListRow>& rows, bool run);

// The list's settings file of the kind, series and mode.
struct TransferListSettings {
  bool customOrder = false;  // CheckBox_ClPers
  bool printTotals = false;  // CheckBox1 "St. totali"
  QString order;
};
QString TransferListSettingsFile(int kind, int series, TransferMode mode);
TransferListSettings LoadTransferListSettings(int kind, int series, TransferMode mode);
bool SaveTransferListSettings(int kind, int series, TransferMode mode, const TransferListSettings& s);

}  // namespace documents
