// The integrity check of the master archives and its report.
#include "storage/archive_integrity.h"

#include <QStringList>
#include <QTime>
#include <cmath>

#include "core/library_routines.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/translation.h"
#include "core/ui_port.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/record_file.h"

namespace storage {

// Has elements sharing an internal code repaired in the master archives and tells the user the
// outcome. StartIntegrityLog must run first, since it deletes the log that receives the repairs.
// CheckMasterArchives then fills the change flags, while the document counts are left at their
// defaults for the document check to set. ReportIntegrityCheck turns flags and counts into either
// a closing message or the log shown on screen.
QString IntegrityWarningText(int lastCheckPacked, double lastDuration) {
  QString text = QStringLiteral("Attenzione!\nL'operazione può richiede alcuni minuti \n");
  if (lastCheckPacked >= 100) {
    // The duration is a fraction of a day, its sign ignored: 0.001 gives 86400 ms, shown as
    // 00:01:26.
    const qint64 ms = std::llround(qAbs(lastDuration) * 86400000.0);
    text += QStringLiteral("(ultimo controllo ") + core::PackedDateText(lastCheckPacked) +
            QStringLiteral(" tempo impiegato ") + QTime(0, 0).addMSecs(int(ms)).toString(u"hh:mm:ss") +
            QStringLiteral(")");
  }
  return text;
}

// The difference is in packed units, not true days: with an interval of 35, a check made on the
// 10th falls due on the 10th of the next month within the same year, however long the month.
bool IsPeriodicIntegrityCheckDue(bool multiUser, bool optionOn, int interval, int todayPacked, int lastCheckPacked) {
  return multiUser && optionOn && todayPacked - lastCheckPacked >= interval;
}

void StartIntegrityLog() {
  // Deleting the old file first keeps earlier checks out of the log that ReportIntegrityCheck
  // shows.
  core::DeleteFileIfExists(core::GetArchiveErrorLogFile());
  core::LogArchiveErrorDiagnostic(QStringLiteral("> > > > > > > >  ") +
                                  core::WorkingFolders().ServerFolder.storedText());
}

IntegrityCheckResult CheckMasterArchives() {
  IntegrityCheckResult result;
  core::ShowWaitMessageWith(QStringLiteral("Controllo  "), GetClientNamePlural());
  result.clientsChanged = RepairDuplicateCodes(ClientsArchive());
  core::UpdateWaitMessageWith(QStringLiteral("Controllo  "), GetSupplierNamePlural());
  result.suppliersChanged = RepairDuplicateCodes(SuppliersArchive());
  core::UpdateWaitMessageWith(QStringLiteral("Controllo "), GetArticleNamePlural());
  // The contacts are checked with the articles, whatever the articles gave.
  const bool articles = RepairDuplicateCodes(ArticlesArchive());
  // The result goes into its own variable because || placed directly between the two calls would
  // skip this one once the articles had changed.
  const bool contacts = RepairDuplicateCodes(ContactsArchive());
  result.articlesChanged = articles || contacts;
  core::HideWaitMessage();
  return result;
}

void ReportIntegrityCheck(const IntegrityCheckResult& result) {
  const QString checked = QStringLiteral(">>> Controllati [") + result.checkedFiles + QStringLiteral("]");
  const QString count = QString::number(result.documentsChecked);
  if (!result.anyMarked()) {
    core::LogArchiveErrorDiagnostic(checked);
    core::LogArchiveErrorDiagnostic(QStringLiteral(">>> ") + count + QStringLiteral(" documenti controllati."));
    const QString detail = result.documentsChecked > 0 ? core::TranslateText(QStringLiteral(" (controllati ")) + count +
                                                             core::TranslateText(QStringLiteral(" documenti)"))
                                                       : QString();
    // Files that could not be read were not checked: the end never says they hold no anomaly.
    if (result.unreadableFiles > 0)
      core::ShowTranslatedMessageParts(
          QStringLiteral("Controllo Terminato"), detail,
          QStringLiteral(", ma non è stato possibile leggere tutti gli archivi dei documenti (file non letti: ") +
              QString::number(result.unreadableFiles) + QLatin1Char(')'));
    else
      core::ShowTranslatedMessageParts(QStringLiteral("Controllo Terminato"), detail,
                                       QStringLiteral(", non è stata trovata nessuna anomalia sugli archivi"));
  } else {
    if (result.documentsChecked > 0) {
      // A zero count is passed on as empty text, not "0", so that the phrase with its suffix can
      // be left out.
      const auto errors = [](int n, const QString& suffix) {
        return core::AppendSuffixIfFilled(n == 0 ? QString() : QString::number(n), suffix);
      };
      core::LogArchiveError(checked);
      core::LogArchiveError(QStringLiteral(">>> ") + count + QStringLiteral(" doc. controllati, ") +
                            errors(result.headerErrors, QStringLiteral(" con errore nella Testata,")) +
                            errors(result.detailErrors, QStringLiteral(" con errore nel Dettaglio.")));
    }
    QStringList lines;
    // Read only after the summary above is logged, so that the window shows it together with the
    // repairs.
    core::ReadTextLines(core::GetArchiveErrorLogFile(), lines);
    core::Ui().showProgressLog(QStringLiteral("Controllo archivi"));
    for (const QString& line : lines) core::Ui().addProgressLogLine(line);
    // Document faults alone show the log without this advice, which concerns changed master
    // archives.
    if (result.anyChanged())
      core::ShowTranslatedMessage(
          QStringLiteral("Uscire dal programma e rientrare per consentire la riattivazione degli archivi"));
    if (result.clientsChanged || result.suppliersChanged)
      core::ShowTranslatedMessage(QStringLiteral(
          "Si consiglia di controllare successivamente gli Estratti Conto dei clienti e/o fornitori duplicati"));
  }
  // Logged after the file was read for the window, so these closing lines are not among those
  // shown.
  core::LogArchiveErrorDiagnostic(QStringLiteral("-"));
  core::LogArchiveErrorDiagnostic(QStringLiteral("-"));
  // Outside both branches: it depends on the two error counts alone, not on documentsFaulty.
  if (result.headerErrors > 0 || result.detailErrors > 0)
    core::ShowTranslatedError(QStringLiteral("Trovato degli errori. Leggere il risultato del controllo"));
}

}  // namespace storage
