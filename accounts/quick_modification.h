#pragma once
// "Modifica / Cancellazione rapida delle registrazioni": the postings of one account over a
// period rewritten month file by month file under the lock "Prima Nota Contabile": one code
// into another, a table of replacements, every posting deleted, or amounts converted to Lire.
#include <QList>
#include <QString>

#include "core/state.h"

namespace accounts {

enum class QuickOperation { ChangeCode, Convert, Delete, Table };

struct ReplacementRow {
  QString from, to, used, note, description;  // "dal cod.", "al cod.", "N.Utilizzato", ...
};
using ReplacementTable = QList<ReplacementRow>;

struct QuickModificationRun {
  QString accountName;           // "Sul Conto"
  int fromDate = 0, toDate = 0;  // packed
  QuickOperation operation = QuickOperation::ChangeCode;
  QString fromCode, toCode;
  ReplacementTable table;
};

struct QuickModificationState {
  int FromDate = 0, ToDate = 0;  // the period last used in the run, 0 before the first
};
QuickModificationState& QuickModification();

// "Tab_pModDaa.tmp" in the temporary folder.
QString ReplacementTableFileName();
ReplacementTable LoadReplacementTable();
bool SaveReplacementTable(const ReplacementTable& table);

// The period checks of a run: more than 10 years apart asks, a second date before the first
// shows "Intervallo errato"; false stops.
bool CheckQuickPeriod(int fromDate, int toDate);
// Runs the operation; resultCode becomes the to code when it was the from code. The text of the
// result label ("Nessuna registrazione trovata", "Modificate 3 reg."); empty when stopped.
QString RunQuickModification(const QuickModificationRun& run, QString& resultCode, int& changed);
// "Ricerca Codici utilizzati": the period's codes entered in the table; the result label.
QString FindUsedCodes(const QuickModificationRun& run, bool onlyOldCodes, ReplacementTable& table);
// "Decodifica Codici": each row's description from the account's codes.
void DecodeReplacementTable(const QString& accountName, ReplacementTable& table);
// The caption of the delete choice for the period.
QString DeleteChoiceCaption(bool deleteChosen, int fromDate, int toDate);

// The window for the code (access checked first); the code it hands back.
QString ShowQuickModification(const QString& code);

}  // namespace accounts
