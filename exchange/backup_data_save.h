#pragma once
// The data save window's logic ("Salvataggi Dati"): a save now into a folder of the user's
// choice with the rules of the periodic backup, or into the family's exchange folder, from
// which another program of the family reads the data. A save is one asked-for run of the
// backup with settings built from the window; the periodic settings are never touched.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"

namespace exchange {

// The family's folders: one root, by default "Quandor/" under the program's default data folder.
struct DataSaveFoldersState {
  QString FamilyRoot;  // blank: the default
};
DataSaveFoldersState& DataSaveFolders();
QString FamilyRootFolder();    // ends with "/"
QString ExchangeRootFolder();  // FamilyRootFolder() + "Scambio/"

enum class DataSaveMode { Backup = 0, Exchange = 1 };

// What the window shows and the user chose.
struct DataSaveWindow {
  DataSaveMode mode = DataSaveMode::Backup;
  bool onlyChanged = false;            // "Ottimizzare controllando la data di archiviazione"
  int selectedFolder = 0;              // "Cartella 1" .. "Cartella 3" as 0..2; -1 none
  std::array<QString, 3> folderTexts;  // the folder edits
  std::array<QString, 3> dateTexts;    // last save into each periodic folder
  bool showPeriodicFolders = false;    // "Visualizzare le cartelle di salvataggio periodico"
  int newFolderItem = 0;               // " Creare una nuova cartella ": 0 "No", 1 name 1, 2 name 2
  QString name1, name2;                // "Salvataggio Brisoval" and the same with the date stamp
};

// What each control is in the current state.
struct DataSaveControls {
  QString explanation;       // Label1
  bool saveEnabled = false;  // "Salva"
  std::array<bool, 3> folderButtonVisible{};
  std::array<bool, 3> lineVisible{};  // radio button, edit and date of each line
  bool newFolderEnabled = false;      // RadioGroup1
  bool showPeriodicVisible = false;   // CheckBox1
  QStringList newFolderItems;         // RadioGroup1's items
};

// Opening: the system data reloaded, the window filled (first mode, periodic folders hidden).
DataSaveWindow OpenDataSaveWindow();
// After the mode or "Visualizzare le cartelle ..." changed: the exchange mode selects line 1
// with the exchange folder and new folder item 1; line 1 shows the periodic folder 1 when the
// periodic folders are shown, else the exchange folder or the last manual folder.
void ApplyDataSaveMode(DataSaveWindow& window);
DataSaveControls DataSaveControlsOf(const DataSaveWindow& window);
// The folder the save of line n writes into: the edit's text, plus the new folder's name.
QString DataSaveTarget(const DataSaveWindow& window, int line);
// "Salva": one asked-for run into the selected line; its last backup date becomes today when
// the copy was made whole. "Salvataggio Dati terminato" only when the copy was made. True then.
bool RunDataSave(const DataSaveWindow& window);
// Closing in the first mode with the periodic folders hidden keeps line 1 as the last manual folder.
void CloseDataSaveWindow(const DataSaveWindow& window);

// The window, installed by exchange/forms; without it the logic answers as cancelled.
class DataSaveDialog {
 public:
  virtual ~DataSaveDialog() = default;
  virtual void run(DataSaveWindow& window) = 0;
};
void InstallDataSaveDialog(DataSaveDialog* dialog);  // not owned; nullptr for none
DataSaveDialog* InstalledDataSaveDialog();

}  // namespace exchange
