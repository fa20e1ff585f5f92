// The data save window's logic.
#include "exchange/backup_data_save.h"

#include <QFileInfo>
#include <QStringList>

#include "core/char_filters.h"
#include "core/custom_parameters.h"
#include "core/data_folder.h"
#include "core/folder_checks.h"
#include "core/globals.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/translation.h"
#include "exchange/backup_run.h"

namespace exchange {

namespace data_save {

DataSaveDialog* g_dialog = nullptr;

// An empty folder stays empty, since a lone "/" would name the root of the disk. Both kinds of
// slash count as an ending.
QString WithSlash(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

}  // namespace data_save

DataSaveFoldersState& DataSaveFolders() { return core::StateOf<DataSaveFoldersState>(); }

QString FamilyRootFolder() {
  const QString root = DataSaveFolders().FamilyRoot.trimmed();
  if (!root.isEmpty()) return data_save::WithSlash(root);
  return core::DefaultDataFolder() + QStringLiteral("Quandor/");
}

QString ExchangeRootFolder() { return FamilyRootFolder() + QStringLiteral("Scambio/"); }

DataSaveWindow OpenDataSaveWindow() {
  core::LoadSystemData();
  const core::SystemDataState& sys = core::SystemData();
  DataSaveWindow w;
  for (int n = 0; n < 3; ++n) {
    w.folderTexts[n] = sys.BackupFolder[n];
    w.dateTexts[n] = core::PackedDateText(core::Customisation().LastBackupDate[n]);
  }
  w.name1 = core::TranslateText(QStringLiteral("Salvataggio ")) + core::G().ApplicationTitle;
  w.name2 = w.name1 + u' ' + core::FormatReferenceDateStamp();
  ApplyDataSaveMode(w);
  return w;
}

void ApplyDataSaveMode(DataSaveWindow& w) {
  if (w.mode == DataSaveMode::Exchange) {
    w.selectedFolder = 0;
    w.newFolderItem = 1;
  }
  // The last folder where it lies now (one inside the data folder follows it when it moved), and
  // only when it is there: the place an old computer or an unplugged stick had is not offered.
  const QString lastManual = ResolveBackupFolder(StoredBackupFolder(core::Customisation().LastManualSaveFolder), {});
  if (w.showPeriodicFolders && w.mode == DataSaveMode::Backup)
    w.folderTexts[0] = core::SystemData().BackupFolder[0];
  else if (w.mode == DataSaveMode::Exchange || lastManual.isEmpty() || !QFileInfo(lastManual).isDir())
    w.folderTexts[0] = ExchangeRootFolder();
  else
    w.folderTexts[0] = lastManual;
}

DataSaveControls DataSaveControlsOf(const DataSaveWindow& w) {
  DataSaveControls c;
  const bool backup = w.mode == DataSaveMode::Backup;
  c.explanation =
      backup ? QStringLiteral("Consente di effettuare delle copie di salvataggio (backup) dei dati del programma")
             : QStringLiteral(
                   "Consente di effettuare lo scambio dei dati fra programmi attraverso "
                   "un’opportuna cartella");
  c.newFolderEnabled = backup;
  c.showPeriodicVisible = c.newFolderEnabled;
  const bool others = c.newFolderEnabled && w.showPeriodicFolders;
  c.lineVisible = {true, others, others};
  c.saveEnabled = w.selectedFolder >= 0 && w.selectedFolder < 3 && c.lineVisible[w.selectedFolder];
  for (int n = 0; n < 3; ++n) c.folderButtonVisible[n] = w.selectedFolder == n && c.lineVisible[n];
  c.newFolderItems = {core::TranslateText(QStringLiteral("No")),
                      QStringLiteral("Si, crea la cartella \"") + w.name1 + u'"',
                      QStringLiteral("Si, crea la cartella \"") + w.name2 + u'"'};
  return c;
}

QString DataSaveTarget(const DataSaveWindow& w, int line) {
  QString text = core::RemoveControlChars(w.folderTexts[line]).trimmed();
  // Exchange uses name 1 whatever the window holds, so its folder name carries no date stamp. With
  // "D:/Salva" and item 1 the result is "D:/Salva/" followed by name1; with item 0 it stays
  // "D:/Salva".
  const int item = w.mode == DataSaveMode::Exchange ? 1 : w.newFolderItem;
  if (item == 1 || item == 2) text = data_save::WithSlash(text) + (item == 1 ? w.name1 : w.name2);
  return text;
}

bool RunDataSave(const DataSaveWindow& w) {
  const int line = w.selectedFolder;
  if (line < 0 || line > 2) return false;
  if (w.mode == DataSaveMode::Exchange && !core::EnsureFolderExists(ExchangeRootFolder())) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Non si riesce a salvare su: "), ExchangeRootFolder());
    return false;
  }
  BackupRunSettings s = BackupRunSettings::FromProgram(true);
  s.askConfirm = false;
  s.options.onlyChanged = w.onlyChanged;
  s.companySuffix.clear();  // a save of its own: no company suffix
  for (int n = 0; n < 3; ++n) {
    s.intervals[n] = 0;
    // A line that is not enabled gets a due value of -10 in BackupDueValues, so the run cannot
    // move on to another folder when this one fails.
    s.folderEnabled[n] = n == line;
    s.requested[n] = n == line;  // asked for now: copied whatever the folder's last date
    s.folders[n] = DataSaveTarget(w, n);
  }
  const BackupRunResult result = RunBackup(s);
  // Storing before the check below is harmless: after a failed or incomplete copy the run hands
  // back the date it was given.
  core::Customisation().LastBackupDate[line] = result.lastDates[line];
  // A save that left a file behind has told so: it did not end well.
  if (!result.whole[line]) return false;
  core::ShowTranslatedMessage(QStringLiteral("Salvataggio Dati terminato"));
  return true;
}

void CloseDataSaveWindow(const DataSaveWindow& w) {
  if (w.mode != DataSaveMode::Backup || w.showPeriodicFolders) return;
  // The default offer is kept blank, so that it stays the default of the machine it runs on.
  const QString folder = core::RemoveControlChars(w.folderTexts[0]).trimmed();
  core::Customisation().LastManualSaveFolder =
      data_save::WithSlash(folder) == ExchangeRootFolder() ? QString() : StoredBackupFolder(folder);
}

void InstallDataSaveDialog(DataSaveDialog* dialog) { data_save::g_dialog = dialog; }
DataSaveDialog* InstalledDataSaveDialog() { return data_save::g_dialog; }

}  // namespace exchange
