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

// How the list's columns (by id; 0 "Selez.") line up: "Doc." and the amounts to the right (on the
// screen the printed number too, a number sorted as one), the marks, "Boll", "Anno", "data" and
// the states centred, the others to the left.
constexpr int kTransferPrintedNumberColumn = 5;
bool IsRightAlignedTransferColumn(int id);
bool IsCentredTransferColumn(int id);
// The rows shown ("Ordina" and "Inverti" move those only): up to the last that shows a document;
// the rows of documents the user may not see stay empty after them.
int FilledTransferListRows(const std::vector<TransferListRow>& rows);
// "Ordina": the rows sorted by the grid column (0 "Selez.", then the ids of `order`) through the
// grid sort, numerically for "Doc.", the printed number and the amounts, as dates for "data";
// false when no sort ran.
bool SortTransferListRows(std::vector<TransferListRow>& rows, const QList<int>& order, const QStringList& headings,
                          int gridColumn, const QString& caption);
void ReverseTransferListRows(std::vector<TransferListRow>& rows);  // "Inverti"
// "Stampa": the rows shown under the titles, as report 21 titled with the print date and the
// caption, "Doc." and the amounts right-aligned, the marks, "Boll", "Anno", "data" and the states
// centred; with "St. totali" the totals after them.
void PrintTransferList(const std::vector<TransferListRow>& rows, const QList<int>& order, const QStringList& headings,
                       const QString& caption, TransferMode mode, bool withTotals);
// The end note of "St. totali": "Totali: ", the headings and the sums of the selected and the
// unselected rows that have any, in fields of a fifth of the report's line.
QStringList TransferListTotalsNote(const TransferListTotals& t, int lineWidth);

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
