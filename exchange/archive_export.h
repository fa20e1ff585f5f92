#pragma once
// The archive export and restore ("Copia Dati"): the window's choices and what they show, the
// remembered choice text, the file masks of each choice and the copy between the data folder
// and another folder, a backup folder or an earlier installation.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"
#include "exchange/backup_copy.h"

namespace exchange {

// The tick boxes in the order of the choice text (position 15, index 14, is the series digit).
enum ArchiveChoiceBox {
  kChoiceClients = 0,         // CheckBox2
  kChoiceSuppliers,           // CheckBox3
  kChoiceArticles,            // CheckBox1
  kChoiceClientStatements,    // CheckBox4
  kChoiceSupplierStatements,  // CheckBox5
  kChoiceQuotes,              // CheckBox6
  kChoiceDdt,                 // CheckBox7
  kChoiceInvoices,            // CheckBox8
  kChoicePurchaseInvoices,    // CheckBox9
  kChoiceOrders,              // CheckBox10
  kChoiceSupplierOrders,      // CheckBox11
  kChoicePurchaseDdt,         // CheckBox12
  kChoiceRestoreAll,          // CheckBox_tutti
  kChoiceContacts,            // CheckBox15
  kChoiceSeriesPosition,      // the series list's index, one digit
  kChoiceExportAll,           // CheckBox16
  kChoiceLinkedData,          // CheckBox17
  kChoicePositions
};

enum class ArchiveCopyMode { Export, Restore };

// The family's earlier installations: one root (a stored path such as "C:\") under which the
// version folders of each product lie.
struct ArchiveCopyFoldersState {
  QString EarlierInstallationsRoot = QStringLiteral("C:\\");
};
ArchiveCopyFoldersState& ArchiveCopyFolders();

// What the window shows and the user chose.
struct ArchiveCopyWindow {
  ArchiveCopyMode mode = ArchiveCopyMode::Export;
  int variant = 5;  // the product the restored data come from
  std::array<bool, kChoicePositions> ticks{};
  int seriesIndex = 0;  // "Bollettario": 0 "Tutti"
  QStringList seriesItems{QStringLiteral("Tutti")};
  int firstYear = 0, secondYear = 0;
  QString folder;             // Edit_DirPrec
  QString systemFolder;       // Edit_DirSys
  bool onlyChanged = false;   // CheckBox14
  bool systemData = false;    // CheckBox13
  bool fromBackups = false;   // CheckBox_s
  int backup = 0;             // 1..3 chosen
  bool fromVersions = false;  // CheckBox_v
  int version = 0;            // 1..9 chosen
  int modeItem = 0;           // RadioGroup2: 0 archives, 1 "Scambio dati fra programmi"
  bool cashBookModule = false;
  // Results of a run.
  bool restoreFlag = false;
  int counter = 0;
  CopyTally tally;
  QStringList lines;  // RichEdit1
  // What a restore brought back, part by part, for its closing message.
  struct RestoredPart {
    int files = 0;
    QString label;  // "file degli archivi", "file delle fatture elettroniche" ...
  };
  QList<RestoredPart> restored;
  QString caption() const;
};

// What the controls show for the window's state.
struct ArchiveCopyControls {
  bool runEnabled = false;
  bool yearsVisible = false;  // "Anni doc.", the two years, "Bollettario"
  bool groupVisible = true;   // GroupBox1
  bool systemDataVisible = false, systemFolderVisible = false;
  bool backupsVisible = false, backupButtonsVisible = false;
  bool versionsVisible = false;
  int versionButtons = 0;            // visible version buttons
  bool purchaseVisible = true;       // purchase documents and statements
  bool sourceChoicesEnabled = true;  // off in "Scambio dati fra programmi"
  std::array<QString, 3> backupCaptions;
  std::array<bool, 3> backupExists{};  // the backup folder holds a whole save: its button is offered
};

// Choice text: "S"/"N" per box, the series digit at 15; short texts read missing boxes as not
// ticked and the series as 0.
void ReadArchiveChoiceText(const QString& text, ArchiveCopyWindow& window);
QString ArchiveChoiceText(const ArchiveCopyWindow& window);

// The window as it opens in a mode, from the remembered choices.
ArchiveCopyWindow OpenArchiveCopyWindow(ArchiveCopyMode mode, int variant);
// The control update after any change: series list, hidden boxes unticked, mode item 1.
void UpdateArchiveCopyWindow(ArchiveCopyWindow& window);
ArchiveCopyControls ArchiveCopyControlsOf(const ArchiveCopyWindow& window);
// RadioGroup2: item 1 "Scambio dati fra programmi" ticks the "all" boxes and takes the family's
// exchange folder; item 0 gives the source choices back.
void SetArchiveCopyModeItem(ArchiveCopyWindow& window, int item);
// A backup (1..3) or a version (1..9) chosen: the folders follow.
void ChooseRestoreBackup(ArchiveCopyWindow& window, int backup);
void ChooseRestoreVersion(ArchiveCopyWindow& window, int version);
// "Riporta lo stesso percorso".
void CopyFolderToSystemFolder(ArchiveCopyWindow& window);
// "Salva in default": folders and choice text remembered for the mode.
void SaveArchiveCopyDefaults(const ArchiveCopyWindow& window);
// The date and time of the last run, "Ultima esportazione: " + it; empty when never run (the
// stored default 2000 included).
QString LastArchiveCopyText();

// Version folder of a product variant and button, empty for a button without a folder;
// archivesInSubfolder tells whether the archives are in its "Archivi".
QString VersionFolder(int variant, int version, bool& archivesInSubfolder);
// The newest version button of a variant, the count of its buttons.
int NewestVersion(int variant);
int VersionButtonCount(int variant);

// The masks a choice copies, in the run's order, for the current document context.
QStringList ArchiveCopyMasks(const ArchiveCopyWindow& window);
// The same masks by what they copy, each group under the words a restore's closing message
// lists its files by ("file dei clienti", "file degli estratti conto" ...).
struct ArchiveMaskGroup {
  QString label;
  QStringList masks;
};
QList<ArchiveMaskGroup> ArchiveCopyMaskGroups(const ArchiveCopyWindow& window);

// A folder as the window's fields hold it, as the run reads it: "." inside the data folder, a
// stored "D:\..." path as a folder of this machine, any other relative text under the data folder;
// ends with "/"; empty for a blank field.
QString ArchiveCopyFolderPath(const QString& text);
// Where the folder chooser of a field opens: the folder the field names, when it is there; else
// the backup folder (the first of the three periodic backups' folders holding a whole save, or
// the first that is there), else the folder the backups go under: never the program's own
// working directory.
QString ArchiveCopyChooserFolder(const QString& text);

// "Esporta"/"Ripristina": the folder questions, then the copy; false when the window stays open.
bool RunArchiveCopyButton(ArchiveCopyWindow& window);
// The copy of the window's choices; the closing message.
void RunArchiveCopy(ArchiveCopyWindow& window);
// Every file of source into target (and the photos), or only the files named in `only` when
// given (a whole restore's: the company's files of a backup, whose photos come back with the
// backup's other subfolders); counts the files copied.
void CopyWholeDataFolder(ArchiveCopyWindow& window, const QString& source, const QString& target,
                         const QStringList* only = nullptr);
// "anche i Dati Sistema": system data and customisation of the other installation.
void ImportSystemData(ArchiveCopyWindow& window);

// The window, installed by exchange/forms; without it the logic answers as cancelled.
class ArchiveCopyDialog {
 public:
  virtual ~ArchiveCopyDialog() = default;
  virtual void run(ArchiveCopyWindow& window) = 0;
};
void InstallArchiveCopyDialog(ArchiveCopyDialog* dialog);  // not owned
ArchiveCopyDialog* InstalledArchiveCopyDialog();

}  // namespace exchange
