// The integrity check of the master archives and the document files.
#include "documents/archive_integrity_run.h"

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/packed_date.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/wait_window.h"
#include "core/workstation.h"
#include "documents/documents_services.h"
#include "storage/archive_integrity.h"
#include "storage/archive_windows.h"

namespace documents {

namespace archive_integrity_run {
// Turns milliseconds into a fraction of a day: 432000 ms, a little over seven minutes, become
// 0.005.
constexpr double kMillisecondsPerDay = 86400000.0;
}
using archive_integrity_run::kMillisecondsPerDay;

// Decides whether to run, lets the window fill in the choice, runs the chosen checks into one
// result and reports it at the end.
void RunArchiveIntegrityCheck(bool onRequest) {
  // The document files read (by the check and the window's viewer) become the current ones for
  // a while; the current document's context comes back on every way out.
  const DocumentContextGuard context;
  core::WorkstationState& ws = core::WS();
  // On a multi-user installation only the main workstation goes on, even when the check was asked
  // for.
  if (ws.MultiUserMode && !ws.IsMainWorkstation) return;
  core::CustomisationState& custom = core::Customisation();
  const int today = core::PackDate(core::TodayDay(), core::TodayMonth(), core::TodayYear());
  // A check on request skips this test and runs whatever the date of the last one.
  if (!onRequest && !storage::IsPeriodicIntegrityCheckDue(ws.MultiUserMode, core::SystemData().ArchiveIntegrityCheck,
                                                          core::SystemData().ArchiveIntegrityCheckDays, today,
                                                          custom.ArchiveCheckOption145))
    return;
  // Carries the defaults to the window and brings the user's answers back: `confirmed`, `masters`,
  // `documents` and the years are read from it afterwards.
  storage::IntegrityCheckChoice choice{
      .periodic = !onRequest,
      .fromYear = core::TodayYear(),
      .toYear = core::TodayYear(),
      .warning = storage::IntegrityWarningText(custom.ArchiveCheckOption145, custom.ArchiveCheckValue150),
      .readDocumentRows = ReadLineFileRows};
  if (!storage::InstalledArchiveWindows().integrityCheck) {
    core::NotYetAvailable(QStringLiteral("RunArchiveIntegrityCheck"), onRequest);
    return;
  }
  storage::InstalledArchiveWindows().integrityCheck(choice);
  if (!choice.confirmed || (!choice.masters && !choice.documents)) return;
  // The check assumes no other station works on the data: it takes no lock slots.
  const bool multiUser = ws.MultiUserMode;
  // Switched off by hand and put back below, not by a guard, so a return added in between would
  // leave this station working as single-user.
  ws.MultiUserMode = false;
  const QDateTime start = core::Now();
  storage::StartIntegrityLog();
  storage::IntegrityCheckResult result =
      choice.masters ? storage::CheckMasterArchives() : storage::IntegrityCheckResult{};
  if (choice.documents) {
    DocumentFilesCheckCounters& counters = DocumentCheckCounters();
    // The counters are shared state that the document checks add to, so they are emptied before
    // the first kind and copied into the result after the last.
    counters = {};
    for (const int kind : storage::kIntegrityDocumentKinds)
      CheckDocumentFiles(kind, choice.fromYear, choice.toYear, result.documentsFaulty);
    core::HideWaitMessage();
    result.documentsChecked = counters.checked;
    result.headerErrors = counters.headerErrors;
    result.detailErrors = counters.detailErrors;
    result.checkedFiles = counters.checkedFiles;
    result.unreadableFiles = counters.unreadable;
  }
  custom.ArchiveCheckValue150 = double(core::Now().msecsTo(start)) / kMillisecondsPerDay;
  // Written only after a check has run: a cancelled window returns earlier and leaves the last
  // date as it was. The day is the one on which the check started, even if it ends after midnight.
  custom.ArchiveCheckOption145 = today;
  ws.MultiUserMode = multiUser;
  storage::ReportIntegrityCheck(result);
}

}  // namespace documents
