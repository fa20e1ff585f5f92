// One run of the periodic backup.
#include "exchange/backup_run.h"

#include <QDir>
#include <QFileInfo>

#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/date_text.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/progress_log.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_store_history_archive.h"
#include "exchange/archive_restore.h"
#include "storage/archive_types.h"

namespace exchange {

namespace backup_run {

// Carries out one backup run: settings are gathered, resolved into target paths and due values,
// and then the folders are tried in turn until one receives the data. For each folder a
// FolderWriter copies the data first and the extras after, counting failures in one tally. That
// tally decides whether the folder gets its marker and its new date. The run stores nothing in the
// program's settings itself; the dates go back to the caller. Stored folder texts and real paths
// are converted into each other here too, so that relative folders follow the program's folders.
QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// The history folder names of the e-invoices, by the subfolder setting: the name each document
// kind gets.
QStringList HistoryFolderNames(int mode) {
  // The rows are padded with zeros, so count must match the number of kinds listed: 1, 2 or 7. A
  // mode below 0 reads the first row and one above 2 the last.
  static const int byMode[3][7] = {{1}, {1, 5}, {1, 5, 2, 6, 3, 7, 4}};
  const int count = mode <= 0 ? 1 : mode == 1 ? 2 : 7;
  const int* kinds = byMode[qBound(0, mode, 2)];
  QStringList names;
  for (int i = 0; i < count; ++i) {
    const QString name = documents::GetHistoricalArchiveFolderName(kinds[i]);
    // Two kinds may share a folder name; listing it once avoids copying the same subfolder twice.
    if (!names.contains(name)) names << name;
  }
  return names;
}

// One target written: the data folder's copy, then (when it was made) the extras.
class FolderWriter {
 public:
  FolderWriter(const BackupRunSettings& s, const QString& target, CopyKind kind)
      : s_(s), target_(target), kind_(kind) {}

  // The data folder's copy; false when it could not be made (target or source missing).
  bool CopyData() {
    return CopyFolderFilesUnmarked(s_.dataFolder, target_, QStringLiteral("*.*"), WaitMessage::On, SpareCopy::Yes,
                                   ProgressLines::On, kind_, s_.options, tally_);
  }

  // To be called only after CopyData succeeded. Nothing is returned: a failure here shows up
  // through the tally, which RunBackup reads before it writes the marker.
  void CopyExtras() {
    core::ShowProgressLog(QStringLiteral("Salvataggio Periodico (copie di backup)"));
    const QString& d = s_.dataFolder;
    const QString& c = s_.cashBookFolder;
    const QString& p = s_.pdfFolder;
    // The cash book and PDF folders may be the data folder itself, or the same folder as each
    // other; the comparisons keep one source from being copied twice into the target.
    if (c != d) copyFolder(c);
    if (p != d && p != c) copyFolder(p);
    BackupPhotos(d, target_, kind_, s_.options, ProgressLines::On, tally_);
    copyEInvoices();
    copyInto(p, kBackupPdfFolder, QStringLiteral("*.pdf"), QStringLiteral("Copia PDF: "), kind_);
    copyInto(d + kBackupHlFolder + u'/', kBackupHlFolder, QStringLiteral("*.hlt"), QStringLiteral("Copia HL: "),
             CopyKind::Plain);
    copyDocumentFiles();
    copySettingsFiles();
  }

  const CopyTally& tally() const { return tally_; }

 private:
  void copyFolder(const QString& source) {
    CopyFolderFilesUnmarked(source, target_, QStringLiteral("*.*"), WaitMessage::On, SpareCopy::Yes, ProgressLines::On,
                            kind_, s_.options, tally_);
  }

  // The files of source matching mask into the subfolder sub of the target.
  void copyInto(const QString& source, const QString& sub, const QString& mask, const QString& prefix, CopyKind kind,
                SpareCopy spare = SpareCopy::Yes) {
    // The target already ends with "/", as ResolveBackupFolder leaves it, so the subfolder name
    // can follow directly.
    const QString into = target_ + sub;
    if (!core::EnsureFolderExists(into)) {
      // A subfolder that cannot be made counts as one failure however many files it would have
      // held, which is enough to keep the backup from being marked whole.
      ++tally_.failed;
      return;
    }
    CopyMatchingFiles(source, into, mask, prefix, kind, spare, s_.options, ProgressLines::On, tally_);
  }

  void copyEInvoices() {
    const QString fe = QStringLiteral("Copia FE: ");
    copyInto(s_.eInvoiceFolder, kBackupEInvoiceFolder, QStringLiteral("*.*"), fe, kind_);
    QStringList subs;
    // Four years, the current one included: for 2024 these are Anno_2021 to Anno_2024.
    for (int y = s_.year - 3; y <= s_.year; ++y) subs << QStringLiteral("Anno_") + QString::number(y);
    subs << HistoryFolderNames(s_.historyMode);
    for (const QString& sub : subs)
      copyInto(s_.eInvoiceFolder + sub, kBackupEInvoiceFolder + u'/' + sub, QStringLiteral("*.*"), fe, kind_);
  }

  // The documents' and records' own folders, whole: every file the user keeps there, at its
  // place (a restore's staging folder left inside is not taken).
  void copyDocumentFiles() {
    const QString source = WithSlash(s_.archivesFolder) + kDocumentFilesFolder + u'/';
    // With an empty archives folder WithSlash gives "/", so without the first test the search
    // would start from the root of the disk.
    if (s_.archivesFolder.isEmpty() || !QFileInfo(source).isDir()) return;
    const QMap<QString, QFileInfoList> found = FilesUnderFolder(source, {kRestoreStagingName + u'/'});
    // Each key is a subfolder path relative to source, used on both sides so that the tree is
    // rebuilt in the backup. These files are copied without spare copies.
    for (auto it = found.begin(); it != found.end(); ++it)
      copyInto(source + it.key(), kDocumentFilesFolder + u'/' + it.key(), QStringLiteral("*.*"),
               QStringLiteral("Copia file: "), CopyKind::UserFiles, SpareCopy::No);
  }

  void copySettingsFiles() {
    for (const StationSettingsFile& file : s_.settingsFiles) copyNamedFile(s_.sysFolder, file.name, file.nameInBackup);
    for (const QString& name : s_.rootFiles) copyNamedFile(s_.rootFolder, name, name);
  }

  void copyNamedFile(const QString& folder, const QString& name, const QString& nameInBackup) {
    if (!core::FileExistsNoCase(folder, name)) return;  // a missing settings file is no fault
    CopyOptions every = s_.options;
    // Settings files are copied with the changed-only option off, even when the rest of the run
    // uses it.
    every.onlyChanged = false;
    // The lookup ignores case, so the path really found on disk is used as the source, while the
    // backup gets the name asked for.
    const QFileInfo source(core::FindFileNoCase(folder, name));
    BackupCopyFileAs(target_, source.filePath(), nameInBackup, source.lastModified(), CopyKind::Full, SpareCopy::Yes,
                     every, tally_);
  }

  // A reference, so the settings must outlive the writer; RunBackup creates each writer inside the
  // run that holds them.
  const BackupRunSettings& s_;
  QString target_;
  CopyKind kind_;
  CopyTally tally_;
};

// An empty folder is refused without a question. This matters for a forced folder 1, which gets
// here without its due value being looked at, and for targets left empty because the program's
// folders are not set.
bool ConfirmBackupFolder(const BackupRunSettings& s, const QString& folder) {
  if (folder.trimmed().isEmpty()) return false;
  if (!s.askConfirm) return true;
  return core::AskYesNo(QStringLiteral("Confermi salvataggio periodico dei dati (backup - copia di sicurezza)") +
                        u'\n' + QStringLiteral("su: ") + folder);
}

// With no failed files counted, the data copy, the folder or the marker was at fault, and the
// message names just the target.
void ReportFailure(const QString& target, int failedFiles) {
  QString detail = target;
  if (failedFiles > 0)
    detail += QStringLiteral(" (") + QString::number(failedFiles) +
              (failedFiles == 1 ? QStringLiteral(" file non copiato)") : QStringLiteral(" file non copiati)"));
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Non si riesce a salvare su: "), detail);
}

}  // namespace backup_run

// Takes a snapshot: the date is read once, so a run that passes midnight still uses one day
// throughout. The requested flags stay false here; a caller wanting a particular folder sets them
// afterwards.
BackupRunSettings BackupRunSettings::FromProgram(bool onRequest) {
  const core::SystemDataState& sys = core::SystemData();
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  BackupRunSettings s;
  s.onRequest = onRequest;
  s.askConfirm = sys.BackupAskConfirm;
  s.options = CopyOptions::FromSystemData();
  s.monthlyFolder3 = sys.BackupMonthlyFolder3;
  s.companySuffix = core::GetCompanyFolderSuffix();
  s.folders = sys.BackupFolder;
  s.folderEnabled = sys.BackupFolderEnabled;
  s.intervals = sys.BackupInterval;
  for (int n = 0; n < 3; ++n) s.lastDates[n] = core::Customisation().LastBackupDate[n];
  s.today = core::TodayPacked();
  s.month = core::TodayMonth();
  s.year = core::TodayYear();
  s.historyMode = sys.HistoryArchiveSubfolderMode;
  s.dataFolder = wf.ServerFolder.path();
  s.cashBookFolder = wf.CashBookFolder.path();
  s.pdfFolder = wf.PdfFolder.path();
  s.eInvoiceFolder = wf.EInvoiceFolder.path();
  s.sysFolder = wf.SysFolder;
  // Without an archives folder of their own, the documents' files are looked for under the data
  // folder.
  s.archivesFolder = wf.ArchivesFolder.isBlank() ? s.dataFolder : wf.ArchivesFolder.path();
  // The fourth archive's options follow the company as the other three do.
  s.settingsFiles =
      StationSettingsFiles(!core::CompanyNaming().SameCustomisationForAllCompanies, storage::S().ContactsArchiveName);
  s.rootFolder = wf.DataFolder;
  s.rootFiles = {core::kCompanyIdentityFile + QStringLiteral(".dat")};
  return s;
}

QString ResolveBackupFolder(const QString& folder, const QString& companySuffix) {
  const QString text = folder.trimmed();
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  // Without the program's folders a relative folder would land in the working directory.
  if (text.isEmpty() || wf.OthersFolder.isEmpty() || wf.DataFolder.isEmpty()) return {};
  if (text.startsWith(u'.')) {
    // Trailing slashes go first so that the suffix joins the folder's name: ".Salva/" with "_02"
    // becomes "Salva_02/" under the others folder, not a "_02" folder inside "Salva".
    QString rest = core::StoredPathToLocal(text.mid(1));
    while (rest.endsWith(u'/')) rest.chop(1);
    return backup_run::WithSlash(wf.OthersFolder + rest + companySuffix);
  }
  const QString local = core::StoredPathToLocal(text);
  // cleanPath drops a trailing slash, so WithSlash comes last. The company suffix is not applied
  // to absolute folders or to those relative to the data folder.
  if (QDir::isAbsolutePath(local)) return backup_run::WithSlash(QDir::cleanPath(local));
  return backup_run::WithSlash(QDir::cleanPath(wf.DataFolder + local));
}

QString StoredBackupFolder(const QString& folder) {
  const QString text = folder.trimmed();
  const QString local = core::LocalFolderFromStored(text);
  // A text that is not a full path is already in its stored form and is kept as typed, apart from
  // the trimming.
  if (!QDir::isAbsolutePath(local)) return text;
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  // The others folder is tested first, so a folder lying inside both roots is kept in the dotted
  // form.
  if (const std::optional<QString> part = core::FolderPartInside(local, wf.OthersFolder)) return u'.' + *part;
  // The data folder itself has no shorter name.
  const std::optional<QString> part = core::FolderPartInside(local, wf.DataFolder);
  // An empty part would be stored as a blank text, which reads back as no folder at all.
  return part && !part->isEmpty() ? *part : text;
}

std::array<QString, 3> BackupTargets(const BackupRunSettings& s) {
  std::array<QString, 3> targets;
  for (int n = 0; n < 3; ++n) {
    QString folder = s.folders[n].trimmed();
    // The month joins the name itself: "D:/Salva/" becomes "D:/Salva-" plus the abbreviation. A
    // blank folder is left blank, otherwise the month alone would make a target. For a dotted
    // folder the company suffix follows the month.
    if (n == 2 && s.monthlyFolder3 && !folder.isEmpty()) {
      while (folder.endsWith(u'\\') || folder.endsWith(u'/')) folder.chop(1);
      folder += u'-' + core::MonthAbbreviation(s.month);
    }
    targets[n] = ResolveBackupFolder(folder, s.companySuffix);
  }
  return targets;
}

std::array<int, 3> BackupDueValues(const BackupRunSettings& s) {
  std::array<int, 3> due{};
  for (int n = 0; n < 3; ++n) {
    // Taking part is tested before the request, so a disabled or blank folder stays out even when
    // asked for. RunBackup looks only at the sign: with today 1000 and interval 7, a last date of
    // 993 gives 0 and is due, while 994 gives -1 and is not.
    const bool takesPart = s.folderEnabled[n] && !s.folders[n].trimmed().isEmpty();
    if (!takesPart)
      due[n] = -10;
    else if (s.requested[n])
      due[n] = 0;
    else
      due[n] = s.today - s.lastDates[n] - s.intervals[n];
  }
  return due;
}

bool IsPeriodicBackupBlocked() {
  const QString data = core::WorkingFolders().DataFolder;
  // The exact name is tried first, then a search that ignores case, so the block also works where
  // file names are case-sensitive.
  if (!QFileInfo::exists(data + kBackupBlockingFileName) && !core::FileExistsNoCase(data, kBackupBlockingFileName))
    return false;
  core::ShowTranslatedMessage(QStringLiteral("Salvataggi bloccati dalla presenza del file: \"") +
                              kBackupBlockingFileName + u'"');
  return true;
}

BackupRunResult RunBackup(const BackupRunSettings& s) {
  BackupRunResult result;
  // Starting from the given dates means that folders skipped, refused or left incomplete return
  // with their old date and stay due.
  result.lastDates = s.lastDates;
  const std::array<QString, 3> targets = BackupTargets(s);
  const std::array<int, 3> due = BackupDueValues(s);
  ResetBackupProgress();
  bool goOn = true;
  // Writes folder n; false when its data copy could not be made (the next folder is tried).
  auto write = [&](int n, CopyKind kind) {
    backup_run::FolderWriter writer(s, targets[n], kind);
    // The marker of an earlier backup goes first: until this one is whole, the folder claims none.
    const bool made = core::EnsureFolderExists(targets[n]) && RemoveBackupMarker(targets[n]) && writer.CopyData();
    if (made) {
      // The data has arrived, so no further folder is tried, even if an extra fails below. When
      // made is false goOn stays true and the next due folder gets its turn.
      goOn = false;
      writer.CopyExtras();
    }
    result.tally.add(writer.tally());
    // The folder's date and marker move only when every file reached it: a half copy is tried again.
    result.whole[n] = made && writer.tally().failed == 0 && WriteBackupMarker(targets[n]);
    if (result.whole[n])
      result.lastDates[n] = s.today;
    else
      backup_run::ReportFailure(targets[n], writer.tally().failed);
  };
  // Indexes 2 and 1 are folders 3 and 2; folder 1 comes after the loop because it has a rule of
  // its own.
  for (int n : {2, 1}) {
    if (!goOn || due[n] < 0) continue;
    // A refusal leaves goOn false, so the other folders are not offered in this run, apart from a
    // forced folder 1.
    goOn = backup_run::ConfirmBackupFolder(s, targets[n]);
    if (goOn) write(n, CopyKind::OtherFolder);
  }
  // A forced folder 1 ignores both goOn and its due value: an automatic run can therefore write it
  // after folder 3 or 2 has already been written, or after the user refused one of them.
  const bool forced = !s.onRequest && s.folderEnabled[0] && s.intervals[0] == 0;
  if ((goOn && due[0] >= 0) || forced) {
    goOn = backup_run::ConfirmBackupFolder(s, targets[0]);
    if (goOn) write(0, CopyKind::FirstFolder);
  }
  core::HideProgressLog();
  return result;
}

}  // namespace exchange
