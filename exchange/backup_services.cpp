// The periodic backup, the data save window and the entries of the archive export and restore.
#include "exchange/backup_services.h"

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "exchange/archive_restore.h"
#include "exchange/backup_copy.h"
#include "exchange/backup_data_save.h"
#include "exchange/backup_run.h"

namespace exchange {

// Entry points that put the settings, the access check and the windows around the backup and copy
// routines. The periodic run stops when backups are disabled, even if asked for, while the
// blocking file is looked at only for automatic runs; the returned dates are then stored for the
// next due calculation. The copy helpers turn a tally into plain counts.
void RunPeriodicBackup(bool onRequest) {
  if (!core::SystemData().BackupEnabled) return;
  if (!onRequest && IsPeriodicBackupBlocked()) return;
  const BackupRunResult result = RunBackup(BackupRunSettings::FromProgram(onRequest));
  for (int n = 0; n < 3; ++n) core::Customisation().LastBackupDate[n] = result.lastDates[n];
}

int CopyFolderFull(const QString& source, const QString& target) {
  CopyTally tally;
  // False means that the copy could not be made at all; -1 keeps that apart from 0, which means no
  // file failed.
  if (!CopyFolderFiles(source, target, QStringLiteral("*.*"), WaitMessage::Off, SpareCopy::No, ProgressLines::Off,
                       CopyKind::Full, CopyOptions::FromSystemData(), tally))
    return -1;
  return tally.failed;
}

void CopyMaskedFiles(const QString& source, const QString& target, const QString& mask, MaskCopyMode mode, int& copied,
                     int& failed) {
  CopyTally tally;
  if (mode == MaskCopyMode::Plain) {
    CopyFolderFilesPlain(source, target, mask, WaitMessage::Off, SpareCopy::No, tally);
  } else {
    CopyFolderFiles(source, target, mask, WaitMessage::Off, SpareCopy::No, ProgressLines::Off, CopyKind::Full,
                    CopyOptions::FromSystemData(), tally);
  }
  // Added to, not assigned, so a caller can sum several calls and must set both counters
  // beforehand.
  copied += tally.copied;
  failed += tally.failed;
}

void ShowDataSaveWindow() {
  if (!core::CheckModuleAccess(17, false, true)) return;
  DataSaveDialog* dialog = InstalledDataSaveDialog();
  if (dialog == nullptr) return;
  DataSaveWindow window = OpenDataSaveWindow();
  // The dialog changes the window in place, and closing reads the state it leaves, so the order of
  // these calls must stay.
  dialog->run(window);
  CloseDataSaveWindow(window);
}

void ShowArchiveExport() { ShowArchiveExportWindow(); }

bool ShowArchiveRestore(int productVariant) {
  // Values below 1 fall back to 5, this product; 3 passes unchanged.
  return ShowArchiveRestoreWindow(productVariant < 1 ? 5 : productVariant);
}

}  // namespace exchange
