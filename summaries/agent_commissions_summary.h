#pragma once
// Agents' commissions of the document summary: for every listed row the agent's percentage and
// commission ("Pr.%", "Provvigione") with their totals, liquidated and to be liquidated; and
// "Calcola Pr.", which posts the commission of a document (or of all listed ones) to the agents'
// statements of account.
#include <QList>
#include <QString>
#include <QStringList>

#include "documents/document_value.h"
#include "summaries/summary_list.h"

namespace summaries {

// The choices of the page "Provvigione Agenti".
struct CommissionSettings {
  int kind = 1;                  // the kind of the summary's documents
  int source = 0;                // 0 fissa, 1 sui clienti/fornitori, 2 sui prodotti, 3 degli agenti,
                                 // 4 sulla testata doc., 5 sul dettaglio doc.
  bool subAgent = false;         // "Sub-Agente"
  bool weightBase = false;       // "il Peso totale" instead of "l’Imponibile del documento"
  bool onlyCollected = false;    // "solo le somme Incassate"
  bool priceDifference = false;  // on "Prezzo di Vendita" less "Prezzo Minimo"
  bool onlyLineAmounts = false;  // "solo gli importi del dettaglio doc. (...)"
  double fixedPercent = 0;
  int headerRow = 0;        // 1..33 for source 4, 0 "< Nessuna >"
  int fixedAmountRow = 0;   // " provvigione fissa da aggiungere ", 0 none
  int lineColumn = 0;       // 1..6 for source 5, 0 none
  bool workPhases = false;  // work phases used for liquidation
};

// One listed row, as the list shows it.
struct CommissionRow {
  SummaryDocumentRef document;                // number, series, year
  QString taxable, weight, collected, total;  // "Imponibile", "Peso", "Incassato", "Totale"
  QString headerPercent;                      // the cell of the chosen header row (source 4)
  QString fixedAmount;                        // the cell of the chosen fixed-amount row
  bool phaseDone = false;                     // the phase cell holds the done mark
};

struct CommissionResult {
  QStringList percents;     // "Pr.%" a row
  QStringList commissions;  // "Provvigione" a row
  double total = 0, liquidated = 0;
  QString label;  // "Totale Provvigioni " + total ...
  bool numericError = false;
};

// The rows of the summary's list as "Calcola" reads them (the chosen header rows' columns when the
// layout has them; a phase cell "Fx" or "Lq" is done).
QList<CommissionRow> CommissionRowsOf(const SummaryList& list, const CommissionSettings& settings);
// The results written into the list's "Pr.%" and "Provvigione" columns.
void WriteCommissions(SummaryList& list, const CommissionResult& result);

// The checks before "Calcola"; false (after the error) when something must be chosen first.
bool CheckCommissionSettings(const CommissionSettings& settings);
// "Calcola" over the rows of the settings' kind, each document the source needs read as a value (one
// that cannot be read is reported and gets no commission); missing parties and agents are reported
// as errors, bad numbers once.
CommissionResult ComputeCommissions(const QList<CommissionRow>& rows, const CommissionSettings& settings);
// The line-based percentage of a document given p.
double LineBasedPercent(const CommissionSettings& settings, const documents::Document& document, double p,
                        bool& numericError);

// "Calcola Pr." offered: mode 1, kinds 1 to 4, AgentCommissionMode above 0.
bool CommissionPostingOffered(int kind, SummaryMode mode);
// "Calcola Pr." on one document of the kind (asked, with Si / No / Tutti) or on every listed one
// (all, after the question); returns how many documents got a commission posted.
int PostCommissionsOf(int kind, const QList<SummaryDocumentRef>& documents, bool all);

}  // namespace summaries
