#pragma once
// The integrity check of the master archives: elements sharing an internal code get a new
// code (the later one of each pair), each repair written to the archive-error log "ErrArch.txt",
// which is then shown; and whether the periodic check at start is due.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace storage {

struct IntegrityCheckResult {
  bool clientsChanged = false;
  bool suppliersChanged = false;
  bool articlesChanged = false;  // the articles or the contacts archive
  bool anyChanged() const { return clientsChanged || suppliersChanged || articlesChanged; }
  // The document files, as their check counted them.
  bool documentsFaulty = false;
  int documentsChecked = 0;
  int headerErrors = 0;
  int detailErrors = 0;
  QString checkedFiles;
  int unreadableFiles = 0;  // document key files there that could not be read
  bool anyMarked() const { return anyChanged() || documentsFaulty; }
};

// What the window of the check (TFormCntArc) shows and what the user chose.
struct IntegrityCheckChoice {
  bool periodic = false;   // "Controllo periodico integrità archivi" shown
  bool masters = true;     // CheckBox_Ana
  bool documents = true;   // CheckBox_Doc
  int fromYear = 0;        // SpinEdit_da
  int toYear = 0;          // SpinEdit_a
  QString warning;         // Label_att
  bool confirmed = false;  // "Controlla" pressed
  // The reader of a lines file for the window's "Dettaglio documenti" (kind, year, series 0 =
  // "A"): given by the document model, which runs the check; false when it cannot be read.
  std::function<bool(int kind, int year, int series, std::vector<QStringList>& rows)> readDocumentRows;
};
// "Attenzione!", "L'operazione può richiede alcuni minuti " and, when a check is recorded,
// "(ultimo controllo <date> tempo impiegato <time>)".
QString IntegrityWarningText(int lastCheckPacked, double lastDuration);

// The periodic check: multi-user, the option on, and at least `interval` packed days since
// the last check (1 a day, 35 a month, 500 a year, as packed dates count).
bool IsPeriodicIntegrityCheckDue(bool multiUser, bool optionOn, int interval, int todayPacked, int lastCheckPacked);
// The document kinds in the order the check reads them: quotes, client orders, DdT and
// invoices, then supplier orders, DdT and invoices.
inline constexpr int kIntegrityDocumentKinds[] = {4, 3, 2, 1, 7, 6, 5};

// Empties the archive-error log and writes its opening diagnostic line.
void StartIntegrityLog();
// Repairs the duplicate codes of the clients, suppliers, articles and contacts archives, with a
// wait message for each.
IntegrityCheckResult CheckMasterArchives();
// The end of a check: the log shown (with the documents' summary) and the restart advice when
// anything was marked, otherwise "Controllo Terminato..."; an error when documents disagree.
void ReportIntegrityCheck(const IntegrityCheckResult& result);

}  // namespace storage
