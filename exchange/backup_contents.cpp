// What a backup holds besides the company's data files, and what a whole restore brings back.
#include "exchange/backup_contents.h"

#include <QDir>

#include "core/company_identity.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/system_data_folders.h"
#include "core/working_folders.h"
#include "exchange/archive_restore.h"
#include "exchange/backup_copy.h"
#include "exchange/backup_run.h"
#include "storage/archive_types.h"

namespace exchange {

namespace backup_contents {

// Decides by name and extension which files pass between a backup and the company's folder.
// BackupContents::FromProgram captures the running program's settings, and IsRestoredCompanyFile
// judges a name against them. RestoredCompanyFiles applies that test to a backup's top folder;
// FilesToSetAside applies it to the company's folder and needs the first list as input.
// RestoredSubfolders separately pairs the backup's subfolders with the program's folders. Nothing
// here copies, moves or deletes a file: the functions only return lists and answers.
bool NamedIn(const QString& name, const QStringList& names) { return names.contains(name, Qt::CaseInsensitive); }

// Files of the installation that may lie in the company's folder when it is the data root:
// never the company's to set aside.
bool IsInstallationFile(const QString& name) {
  // Cutting the last three characters and adding "*" takes every name that begins like the folder
  // file, whatever its ending.
  static const FileMask folderFiles(QString::fromLatin1(core::kFolderFileName).chopped(3) + u'*');  // made once
  // A lock has a three-letter extension that the exclusion rule lets through, so it has to be
  // caught here.
  return name.compare(kRestoreJournalName, Qt::CaseInsensitive) == 0 ||
         name.compare(kBackupBlockingFileName, Qt::CaseInsensitive) == 0 || folderFiles.matches(name) ||
         BackupExtensionOf(name) == u"LCK";
}

}  // namespace backup_contents

using namespace backup_contents;

QList<StationSettingsFile> StationSettingsFiles(bool followCompany, const QString& contactsArchive) {
  QList<StationSettingsFile> files;
  for (const QString& base : {QStringLiteral("wiSys"), QStringLiteral("wiultima")})
    files.append(
        {base + QStringLiteral(".dat"), followCompany ? core::StationCopyName(base) : base + QStringLiteral(".dat")});
  // A blank setting falls back to CONTATTI, so the fourth option file always has a usable name.
  const QString contacts = contactsArchive.trimmed().isEmpty() ? QStringLiteral("CONTATTI") : contactsArchive.trimmed();
  for (const QString& archive :
       {QStringLiteral("CLIENTI"), QStringLiteral("FORNITOR"), QStringLiteral("ARTICOLI"), contacts})
    files.append({archive + QStringLiteral("_m.Dat"), archive + QStringLiteral("_m.Dat")});
  return files;
}

BackupContents BackupContents::FromProgram() {
  BackupContents c;
  // This station's settings never go into the company's folder, under whatever name kept.
  for (const StationSettingsFile& f :
       StationSettingsFiles(!core::CompanyNaming().SameCustomisationForAllCompanies, storage::S().ContactsArchiveName))
    c.stationFiles << f.nameInBackup;
  c.identityFile = core::kCompanyIdentityFile + QStringLiteral(".dat");
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  // Both paths are cleaned first, so that "/dati" and "/dati/" count as one folder; otherwise the
  // company's own PDF files would be left out of the restore.
  c.pdfFolderApart = QDir::cleanPath(wf.PdfFolder.path()) != QDir::cleanPath(wf.ServerFolder.path());
  return c;
}

QList<RestoredSubfolder> RestoredSubfolders() {
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  const QString company = wf.ServerFolder.path();
  const QString archives = wf.ArchivesFolder.isBlank() ? company : wf.ArchivesFolder.path();
  // Names are joined straight onto the company and archives paths, which must therefore end with a
  // slash. The order matters too: the first entry to claim a folder keeps it.
  const QList<RestoredSubfolder> all = {
      {kBackupEInvoiceFolder, QStringLiteral("file delle fatture elettroniche"), wf.EInvoiceFolder.path()},
      {kBackupPdfFolder, QStringLiteral("file Pdf dei documenti"), wf.PdfFolder.path()},
      {kExchangeSubfolder, QStringLiteral("file della cartella di scambio"), wf.ExchangeFolder.path()},
      {kBackupHlFolder, QStringLiteral("file HL"), company + kBackupHlFolder + u'/'},
      {kBackupPhotosFolder, QStringLiteral("foto degli articoli"), company + kBackupPhotosFolder + u'/'},
      {kDocumentFilesFolder, QStringLiteral("file delle cartelle dei documenti e delle anagrafiche"),
       archives + kDocumentFilesFolder + u'/', CopyKind::UserFiles},
  };
  QList<RestoredSubfolder> subfolders;
  QStringList taken;
  for (RestoredSubfolder s : all) {
    // Gives equal folders one spelling before they are compared. If the PDF and exchange folders
    // are both "/dati/Pdf", only the "DocPdf" entry stays.
    s.into = QDir::cleanPath(s.into) + u'/';
    if (taken.contains(s.into)) continue;
    taken << s.into;
    subfolders << s;
  }
  return subfolders;
}

bool IsRestoredCompanyFile(const QString& name, const BackupContents& contents) {
  if (name.compare(kBackupMarkerName, Qt::CaseInsensitive) == 0 || IsSpareCopyName(name)) return false;
  if (NamedIn(name, contents.stationFiles) || name.compare(contents.identityFile, Qt::CaseInsensitive) == 0)
    return false;
  if (contents.pdfFolderApart && BackupExtensionOf(name) == u"PDF") return false;
  // Tested under the full rule, so "CONTI.SAV" comes back, while a name whose extension is not two
  // or three characters long does not.
  return !IsExcludedFromBackup(BackupExtensionOf(name), true);
}

QStringList RestoredCompanyFiles(const QString& backupFolder, const BackupContents& contents) {
  QStringList names;
  for (const QString& name : QDir(backupFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (IsRestoredCompanyFile(name, contents)) names << name;
  return names;
}

QStringList FilesToSetAside(const QString& companyFolder, const QStringList& restored, const BackupContents& contents) {
  QStringList aside;
  for (const QString& name : QDir(companyFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    // The restored names are compared with their exact case: "conti.dat" is set aside even when
    // the backup brings "CONTI.DAT".
    if (restored.contains(name) || IsInstallationFile(name) || !IsRestoredCompanyFile(name, contents)) continue;
    if (IsExcludedFromBackup(BackupExtensionOf(name), false)) continue;  // an accessory file a backup may lack
    aside << name;
  }
  return aside;
}

}  // namespace exchange
