// The exit confirmation, the exit steps of the main window and the end of the core.
#include "shell/program_stop.h"

#include "accounts/accounts_services.h"
#include "core/custom_parameters.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/progress_log.h"
#include "core/reference_date.h"
#include "core/server_folder_lock.h"
#include "core/system_data.h"
#include "core/users.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "exchange/backup_services.h"
#include "setup/setup_services.h"
#include "storage/archive_types.h"

namespace core {

bool MainWindowCloseQuery() {
  const MainWindowState& w = MainWindowGlobals();
  if (w.ExternalStartFlag || !SystemData().ConfirmMainWindowClose || w.ExitByButton) return true;
  return AskTranslatedYesNo(QStringLiteral("Confermi uscita dal programma"));
}

void MainWindowClose(MainWindowView& view) {
  ReferenceDateState& date = ReferenceDateGlobals();
  if (!date.UsePcDate) {
    // The fixed date stays stored for the next time the dialog is opened.
    date.UsePcDate = true;
    LoadReferenceDate();
  }
  if (MainWindowGlobals().ExternalStartFlag || ServerFolderRefused()) return;
  AddOptionsLog(QStringLiteral("Fine uscita"), 999);
  FlushAllModuleLogs();
  if (G().ProgramClosing) return;
  if (SystemData().BackupAtExit) exchange::RunPeriodicBackup(false);
  // After a restore the settings and window places on the disk are those that came back.
  const bool keepWindowPlaces = !G().DataRestored;
  if (keepWindowPlaces) {
    view.StoreToolbarChoices();
    CustomisationState& c = Customisation();
    c.PageControlHeight = view.pageControlHeight();
    c.StartPage = view.activePageTag();
  }
  EndProgram();
  if (keepWindowPlaces) view.SaveMainWindowBounds();
}

void EndProgram() {
  // A run refused its company folder (another station holds it) writes nothing there.
  const bool onTheFolder = !ServerFolderRefused();
  if (onTheFolder)
    AppendAccessLogLine(QStringLiteral("Fine:  ") + GetStationLabel() + QLatin1Char(' ') + G().ApplicationTitle +
                        QStringLiteral("2-") + setup::GetExecutableDateText());
  RemoveSelfFromConnectedStations();
  if (WorkingFolders().InstallationState == 2) WriteInstallMarker(InstallMarkerPath());
  SaveCustomisationParameters();
  // After a restore the counters on the disk are the restored ones (every number taken was
  // saved when taken).
  if (onTheFolder && !G().DataRestored) accounts::SaveJournalCounters(true);
  // The elements are freed and the descriptors replaced by empty ones, so nothing that runs
  // after the stop can reach a freed archive.
  storage::FreeAllMasterArchives();
  storage::StorageState& s = storage::S();
  using storage::StorageState;
  s.ArticlesArchiveDescriptor = StorageState::MakeMasterDescriptor(storage::AArticoli78, "ARTICOLI");
  s.ClientsArchiveDescriptor = StorageState::MakeMasterDescriptor(storage::AClienti7, "CLIENTI");
  s.SuppliersArchiveDescriptor = StorageState::MakeMasterDescriptor(storage::AFornitori7, "FORNITOR");
  s.ContactsArchiveDescriptor = StorageState::MakeMasterDescriptor(storage::APersonale78, "CONTATTI");
  FreeWaitWindow();
  FreeProgressLog();
  // The folder is free for another station once this run has written what it keeps.
  ReleaseServerFolder();
}

}  // namespace core
