#pragma once
// One run of the periodic backup: the company's data copied into at most one of the three
// backup folders (tried in the order 3, 2, 1; folder 1 also when its interval is 0 on an
// automatic run), with the extras (cash book and PDF folders, photos, e-invoices, PDF
// documents, HL files, the documents' and records' own folders, settings files). The run reads only the settings it is
// given; its caller takes them from the system data and stores the last backup dates it returns.
#include <QString>
#include <QStringList>
#include <array>

#include "exchange/backup_contents.h"
#include "exchange/backup_copy.h"

namespace exchange {

struct BackupRunSettings {
  bool onRequest = false;   // started by the user: the blocking file is ignored, folder 1 never forced
  bool askConfirm = false;  // "Chiedere conferma prima di effettuare il salvataggio"
  CopyOptions options;
  bool monthlyFolder3 = true;  // folder 3 gets "-" + the month's abbreviation
  QString companySuffix;       // appended to relative backup folders ("_02")
  std::array<QString, 3> folders;
  std::array<bool, 3> folderEnabled{};
  std::array<int, 3> intervals{};
  std::array<int, 3> lastDates{};   // packed dates of the last copy into each folder
  std::array<bool, 3> requested{};  // a save asked for this folder now: due whatever its date
  int today = 0;                    // packed working date
  int month = 1, year = 2000;
  int historyMode = 2;  // "Sottocartella Archivio Storico"
  // Sources, as paths ending with "/".
  QString dataFolder, cashBookFolder, pdfFolder, eInvoiceFolder, sysFolder;
  // The archives folder, which holds the documents' and records' own folders (kDocumentFilesFolder).
  QString archivesFolder;
  // The settings files copied into each written folder, from sysFolder, each under its name
  // in the backup.
  QList<StationSettingsFile> settingsFiles;
  // The files of the installation's data root that a restore on another machine needs (the
  // company's identity: letterhead, sender and transmitter), from rootFolder.
  QString rootFolder;
  QStringList rootFiles;

  // The settings of an automatic or asked-for run, from the system data, the customisation
  // (last dates), the working folders and the reference date.
  static BackupRunSettings FromProgram(bool onRequest);
};

struct BackupRunResult {
  std::array<int, 3> lastDates{};  // the dates to keep: today for each folder written whole
  std::array<bool, 3> whole{};     // the data copy into the folder was made with every file and the marker
  CopyTally tally;
};

// A backup folder as a path: ".X" is X under the others folder with the company suffix; a
// stored path ("D:\Salva\") is read as a path of this machine, a relative one under the data
// folder. Ends with "/".
QString ResolveBackupFolder(const QString& folder, const QString& companySuffix);
// A backup folder as the settings keep it, so that it follows the data folder wherever it is
// moved or restored: one inside the others folder ".X", one inside the data folder relative to
// it, also one kept as a full path before the data folder moved (core::FolderPartInside); any
// other as chosen. ResolveBackupFolder reads it back.
QString StoredBackupFolder(const QString& folder);
// The three targets of a run (folder 3 with its month when asked), empty for a blank folder.
std::array<QString, 3> BackupTargets(const BackupRunSettings& settings);
// Due value of each folder: today - last date - interval; -10 for a folder not taking part.
std::array<int, 3> BackupDueValues(const BackupRunSettings& settings);

// The file whose presence in the data folder blocks automatic runs.
inline const QString kBackupBlockingFileName = QStringLiteral("NoSalvataggioPeriodico.txt");
// The blocking file in the data folder blocks automatic runs; shows why.
bool IsPeriodicBackupBlocked();

// The run itself; messages and questions go through the program's boxes.
BackupRunResult RunBackup(const BackupRunSettings& settings);

}  // namespace exchange
