#pragma once
// What a backup's top folder holds besides the company's data files, and so what a whole
// restore brings into the company's folder: the marker "0-Data.txt", the spare copies
// ("CONTI.Da-"), this station's settings files, the company's identity (which goes back into
// the data root) and, when the PDF folder is not the data folder, its PDF files stay out; the
// company's files that the backup does not hold are set aside, not deleted.
#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/backup_copy.h"

namespace exchange {

// One settings file of this station (in the Sys folder) and the name a backup keeps it under.
struct StationSettingsFile {
  QString name;
  QString nameInBackup;
};
// Where each company keeps its own settings (they follow the company at a company switch),
// wiSys and wiultima are kept under the name the company's folder keeps this station's copy by
// ("wiSys_01.dat"): the company's own files of those names, copied with its data, stay the
// company's. Otherwise, and always for the archives' option files, under their own names.
QList<StationSettingsFile> StationSettingsFiles(bool followCompany, const QString& contactsArchive);

// What a whole restore leaves out of the company's folder, as the program runs.
struct BackupContents {
  QStringList stationFiles;     // the names a backup keeps this station's own files under
  QString identityFile;         // restored into the data root, not into the company's folder
  bool pdfFolderApart = false;  // the PDF folder's files lie beside the company's
  static BackupContents FromProgram();
};

// The subfolders a backup lays out beside the company's files, each for one folder of the
// program: the e-invoices (with their year and history folders), the PDF copies of the documents,
// the HL files and the articles' photos ("Dati/d0" .. "Dati/d9", where the company keeps them).
inline const QString kBackupEInvoiceFolder = QStringLiteral("Xml");
inline const QString kBackupPdfFolder = QStringLiteral("DocPdf");
inline const QString kBackupHlFolder = QStringLiteral("HL");
inline const QString kBackupPhotosFolder = QStringLiteral("Dati");
// The exchange folder ("Pdf" in a company's folder): no backup makes it, but a company's folder
// copied whole holds it, and a whole restore from such a folder brings it back.
inline const QString kExchangeSubfolder = QStringLiteral("Pdf");
// The documents' and the records' own folders ("FT/2026A1_15", "Clienti/00017", "Pnota/000015"),
// where the user keeps his files beside a document, a record or a cash-book registration: in the
// archives folder, and in a backup, under this name.
inline const QString kDocumentFilesFolder = QStringLiteral("File_Archiviati");

// A subfolder of a backup that a whole restore brings back, whole, into its folder of the
// program: what it is called in the closing message, and the folder it goes into (ending "/").
struct RestoredSubfolder {
  QString name;   // in the backup
  QString label;  // "file delle fatture elettroniche"
  QString into;
  CopyKind kind = CopyKind::Full;  // the user's own files: every one
};
// The subfolders as the program's folders stand: e-invoices, PDF copies, the exchange folder,
// HL files, photos and the documents' and records' own folders, in that order; a folder of the
// program named twice is taken once.
QList<RestoredSubfolder> RestoredSubfolders();

// A file of a backup's top folder that a whole restore brings into the company's folder.
bool IsRestoredCompanyFile(const QString& name, const BackupContents& contents);
// The files of a backup's top folder that a whole restore brings into the company's folder.
QStringList RestoredCompanyFiles(const QString& backupFolder, const BackupContents& contents);
// The files of the company's folder that a whole restore bringing `restored` sets aside: the
// company's files that any backup takes (not the accessory files only a full copy takes, nor a
// lock or a file of the installation) whose name is not among them.
QStringList FilesToSetAside(const QString& companyFolder, const QStringList& restored, const BackupContents& contents);

}  // namespace exchange
