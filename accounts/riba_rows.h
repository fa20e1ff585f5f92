#pragma once
// The RiBa window's work without the window: the receipts made from the instalments of the
// chosen sales documents, the totals, the joining of one debtor's receipts of one day, the
// checks of a typed value against the field definitions, the sorted summary, the bank file and
// the history line.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "accounts/riba_data_files.h"

namespace accounts {

inline constexpr int kRibaSummaryColumns = 16;

// One opening of the window.
struct RibaWindowState {
  RibaDefinitions bankDefinitions;    // "RiBaDati.txt"
  RibaDefinitions detailDefinitions;  // "RiBaDett.txt"
  QString bankDataName;               // "Nome file dati relativo alla Banca:"
  RibaBankData bank;                  // the "Parametri" page and the "Dati Banca" values
  QString date;                       // "Data", a date text
  QList<QStringList> detail;          // "File   Ri.Ba.": lines from 1 (index 0), 20 columns
  QList<QStringList> summary;         // "Riepilogo Ri.Ba.": lines from 1 (index 0), 16 columns
  QString totalText;                  // "Totale ... su n RiBa"
  QString summaryTotalText = QStringLiteral("Totale");
  bool fileCreated = false, printed = false;
  QChar seriesLetter = QLatin1Char('A');  // the series of the listed documents, for the history line
};
RibaWindowState& RibaWindow();

// Kept for the program run.
struct RibaMemoryState {
  QString documentList;
  QString lastBankDataName;
  bool closedOnFilePage = false;
};
RibaMemoryState& RibaMemory();

// Definitions, bank data, the rows of the documents of the kind ("n[/year[/letter]]" separated
// by "-"), then the rows joined (when the bank data ask) or only totalled.
void PrepareRibaWindow(int kind, const QString& documentList);
// One receipt per instalment of each listed document of the kind. A bare number takes the year
// and series of the entry before it; the first, the working year and the kind's default series.
// The documents that give no receipt to collect (no instalment above zero) are named in a warning.
void FillRibaRowsFromDocuments(int kind, const QString& documentList);
// Column 0 renumbered over the receipts that go to the bank, and the total label.
void RecalculateRibaTotals();
// Receipts of one debtor (fiscal code, code, description) on one date joined into the first.
void MergeRibaRows();
// Line 1.. emptied, then the totals.
void ClearRibaRow(int line);
// A value typed into detail line/column (or bank data row, line 0 for the first): "+" copies
// the cell above, the length, presence and number checks of its definition; the stored text.
QString EditRibaDetailCell(int line, int column, const QString& typed);
QString EditRibaBankValue(int row, const QString& typed);
// The summary sorted by payment date, then debtor.
void SortRibaSummary();
// "Crea File per la Banca": the file written; the file-created mark only when it was written whole.
bool CreateRibaBankFile();
// On closing: the bank data saved, the name and page remembered, the history line written.
void CloseRibaWindow(bool onFilePage);
// "Creato il file" / "Stampato il riepilogo" + " delle Ri.Ba. per i documenti (" ...; empty
// when neither happened.
QString RibaHistoryLine();
// The last line whose column holds a value (0 when none).
int LastRibaLineWith(const QList<QStringList>& lines, int column);

// The window behind ShowRibaWindow (installed by the forms layer; none: the rows are prepared
// and nothing shows).
void InstallRibaWindow(std::function<void()> window);

}  // namespace accounts
