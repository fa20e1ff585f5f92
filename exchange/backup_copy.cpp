// The backup's folder copies: the exclusion rule, masks, one file with its time and spare copy.
#include "exchange/backup_copy.h"

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/folder_checks.h"
#include "core/progress_log.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/wait_window.h"
#include "exchange/backup_contents.h"

namespace exchange {

namespace backup_copy {

// Chooses, copies and counts the files of a backup folder. Folder copies list the source through a
// mask, then AddFileCopy drops excluded and unchanged files and hands the rest to a CopyBatch,
// which commits them in groups and updates the caller's tally. That tally is final only once the
// batch has been destroyed, which happens before each copy function returns. CopyFolderFiles wraps
// this in the marker's life: removed before the copy, written after it if nothing new failed. The
// progress count is shared by all copies until ResetBackupProgress.
struct ProgressState {
  int BackupProgressCounter = 0;
};
ProgressState& Progress() { return core::StateOf<ProgressState>(); }

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// A file's modification time in UTC, read by one stat: a local time (QFileInfo::lastModified)
// reads the time zone file again at each conversion, which cost an only-changed copy more than
// the status reads it cannot do without. Invalid when the file cannot be read.
QDateTime ModifiedUtc(const QString& path) {
  struct stat st {};
  // Callers treat an invalid time as "unknown", and an only-changed copy then copies the file
  // rather than skipping it.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  // Nanoseconds are cut to whole milliseconds, the unit in which the times are compared.
  return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

// Expects a mask already trimmed. "*.*" has to be caught here, because as a pattern it would
// demand a dot and miss a name such as "LEGGIMI".
bool TakesEveryName(const QString& mask) {
  return mask.isEmpty() || mask == QLatin1String("*.*") || mask == QLatin1String("*");
}

void AddProgressLine(ProgressLines progress, const QString& prefix, const QString& name) {
  // The count moves only when progress lines are on, since the tick is evaluated second. With 25
  // files after a reset, lines appear for the 10th and the 20th.
  if (progress == ProgressLines::On && TickBackupProgress()) core::AddProgressLogLine(prefix + name);
}

// A mask as a pattern: without regard to case, "*" any run, "?" one character.
QRegularExpression MaskPattern(const QString& mask) {
  // Other characters are escaped, so "F*.jpg" becomes "F.*\.jpg". Anchoring makes it cover the
  // whole name: "F12.JPG" matches, "AF12.jpg" does not.
  QString pattern;
  for (const QChar c : mask) {
    if (c == u'*')
      pattern += QStringLiteral(".*");
    else if (c == u'?')
      pattern += u'.';
    else
      pattern += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption);
}

// The matching entries of a folder, in name order: one listing, the mask compiled once.
QFileInfoList MatchingFiles(const QString& folder, const QString& mask) {
  // Subfolders that match are listed too. The copy loops pass over them, but they still tick the
  // progress count and make the list non-empty. A missing folder gives an empty list.
  QFileInfoList found;
  const QDir dir(folder);
  if (!dir.exists()) return found;
  const FileMask m(mask);
  for (const QFileInfo& info :
       dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name))
    if (m.matches(info.fileName())) found << info;
  return found;
}

// The copies of a folder written together and committed in batches (core::WholeFileCopies): a
// file counts as copied only once its copy, and its spare copy when it has one, is whole in the
// target; a file whose copy failed counts as failed and its old copy there stays as it was.
class CopyBatch {
 public:
  // `copied`, when given, is told the name of each file whose copies are whole.
  explicit CopyBatch(CopyTally& tally, std::function<void(const QString&)> copied = {})
      : tally_(tally), copied_(std::move(copied)) {}
  // Commits whatever is still staged, so leaving the scope completes the work. The tally is held
  // by reference and must outlive the batch.
  ~CopyBatch() { commit(); }
  // Two objects holding the same pending files would count them twice.
  CopyBatch(const CopyBatch&) = delete;
  CopyBatch& operator=(const CopyBatch&) = delete;

  // One file's copies (its copy, then its spare copy), each keeping the source's time.
  void add(const QString& source, const QStringList& destinations, const QDateTime& time) {
    // Checked before a file begins, never between its copies, so that a copy and its spare copy
    // are committed together and their places refer to the same result list.
    if (copies_.Full()) commit();
    // The place is read before staging. If the first file has a spare copy it takes places 0 and
    // 1, and the next file starts at 2.
    File file{copies_.Staged(), int(destinations.size()), true, QFileInfo(source).fileName()};
    for (const QString& destination : destinations)
      if (!copies_.Stage(source, destination, time)) {
        // One copy that cannot be staged fails the whole file, so its remaining copies are not
        // tried.
        file.staged = false;
        break;
      }
    files_.push_back(file);
  }

  void commit() {
    const QList<bool> whole = copies_.Commit();
    for (const File& f : files_) {
      bool copied = f.staged;
      // Every copy of the file must be whole. With results true, false, true, a file at places 0
      // and 1 fails and the one at place 2 counts as copied. A place beyond the list reads as
      // false.
      for (int i = f.first; copied && i < f.first + f.count; ++i) copied = whole.value(i);
      ++(copied ? tally_.copied : tally_.failed);
      if (copied && copied_) copied_(f.name);
    }
    // The next batch numbers its places from the start, so entries kept from this one would read
    // the wrong results and be counted again.
    files_.clear();
  }

 private:
  struct File {
    int first;    // its first copy's place among the staged copies
    int count;    // its copies
    bool staged;  // every copy staged
    QString name;
  };
  core::WholeFileCopies copies_;
  std::vector<File> files_;
  CopyTally& tally_;
  std::function<void(const QString&)> copied_;
};

// BackupCopyFile into a batch: the same choice of what to copy, the copying left to the batch.
// The copy takes the source's name, or `nameInTarget` when one is given.
void AddFileCopy(const QString& targetFolder, const QString& sourceFile, const QDateTime& sourceTime, CopyKind kind,
                 SpareCopy spare, const CopyOptions& options, const FolderTimes* targetTimes, CopyBatch& batch,
                 const QString& nameInTarget = {}) {
  // The exclusion rule, the time check and the spare copy all go by the name in the target, not by
  // the source's name when the two differ.
  const QString name = nameInTarget.isEmpty() ? QFileInfo(sourceFile).fileName() : nameInTarget;
  // A folder has no extension of two or three letters but may look as if it had: never copied.
  if (kind == CopyKind::UserFiles ? QFileInfo(sourceFile).isDir()
                                  : IsExcludedFromBackup(BackupExtensionOf(name), IsFullCopy(kind, options)))
    return;
  const QString destination = WithSlash(targetFolder) + name;
  if (options.onlyChanged) {
    // Without a prepared listing, the time is read from the one destination file.
    const QDateTime there = targetTimes ? targetTimes->timeOf(name) : QFileInfo(destination).lastModified();
    // A source exactly 2000 ms newer than its copy is skipped, one 2001 ms newer is copied. An
    // older source gives a negative difference and is skipped as well. If either time is unknown,
    // the file is copied.
    if (there.isValid() && sourceTime.isValid() &&
        sourceTime.toMSecsSinceEpoch() - there.toMSecsSinceEpoch() <= kSameTimeToleranceMs)
      return;
  }
  QStringList destinations{destination};
  // Stays empty for names without a record-file extension, and then only the main copy is made.
  const QString spareName = spare == SpareCopy::Yes ? SpareCopyName(name) : QString();
  if (!spareName.isEmpty()) destinations << WithSlash(targetFolder) + spareName;
  batch.add(sourceFile, destinations, sourceTime);
}

// The matching files of source (subfolders are never entered nor copied) into target.
void CopyFilesOf(const QFileInfoList& files, const QString& target, const QString& prefix, CopyKind kind,
                 SpareCopy spare, const CopyOptions& options, ProgressLines progress, CopyTally& tally) {
  // The target is listed once, before anything is written, so each file's check is a lookup in
  // memory and not another read of the disk.
  const FolderTimes times(target);
  CopyBatch batch(tally);
  for (const QFileInfo& info : files) {
    AddProgressLine(progress, prefix, info.fileName());
    if (info.isDir()) continue;
    AddFileCopy(target, info.filePath(), ModifiedUtc(info.filePath()), kind, spare, options, &times, batch);
  }
}

}  // namespace backup_copy

CopyOptions CopyOptions::FromSystemData() {
  const core::SystemDataState& s = core::SystemData();
  // The values are matched to the fields by position, so this order must follow the declaration of
  // CopyOptions.
  return {s.BackupOnlyChanged, s.BackupAccessoryMode, s.BackupPhotosMode};
}

bool IsExcludedFromBackup(const QString& extension, bool fullCopy) {
  QString ext = extension.trimmed().toUpper();
  while (ext.startsWith(u'.')) ext.remove(0, 1);
  // An empty extension ends here as well, so names without a dot are excluded even from a full
  // copy, as are longer ones such as "JPEG".
  if (ext.size() != 2 && ext.size() != 3) return true;
  static const QStringList never = {QStringLiteral("EXE"), QStringLiteral("HLP"), QStringLiteral("RTF"),
                                    QStringLiteral("INF"), QStringLiteral("DB"),  QStringLiteral("CAP")};
  // Must come before the full-copy test: these extensions stay out of full copies too.
  if (never.contains(ext)) return true;
  if (fullCopy) return false;
  static const QStringList accessory = {QStringLiteral("PDF"), QStringLiteral("PDP"), QStringLiteral("ETC"),
                                        QStringLiteral("TAD"), QStringLiteral("SAV"), QStringLiteral("OLD")};
  if (accessory.contains(ext)) return true;
  // SV0..SV9, SK0..SK9, SR0..SR9.
  static const QRegularExpression numbered(QStringLiteral("^S[VKR][0-9]$"));
  // Example: "sv3" becomes "SV3" and matches, so a non-full copy leaves it out; a full copy has
  // already accepted it above.
  return numbered.match(ext).hasMatch();
}

QString BackupExtensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot + 1).trimmed().toUpper();
}

bool IsFullCopy(CopyKind kind, const CopyOptions& o) {
  // Comes first because a Plain copy is never full, even with accessoryMode 0.
  if (kind == CopyKind::Plain) return false;
  // With accessoryMode 2, FirstFolder is full and OtherFolder is not; with 1, neither is. Full and
  // UserFiles do not depend on the setting.
  return kind == CopyKind::Full || kind == CopyKind::UserFiles || o.accessoryMode <= 0 ||
         (o.accessoryMode == 2 && kind == CopyKind::FirstFolder);
}

bool CopiesPhotos(CopyKind kind, const CopyOptions& o) {
  // These kinds never bring photos along, whatever photosMode says.
  if (kind == CopyKind::Plain || kind == CopyKind::UserFiles) return false;
  return kind == CopyKind::Full || o.photosMode == 0 || (o.photosMode == 2 && kind == CopyKind::FirstFolder);
}

bool MaskMatches(const QString& mask, const QString& name) { return FileMask(mask).matches(name); }

FileMask::FileMask(const QString& mask) {
  const QString m = mask.trimmed();
  // When every name is taken, the pattern is left unset and matches() never consults it.
  every_ = backup_copy::TakesEveryName(m);
  if (!every_) {
    pattern_ = backup_copy::MaskPattern(m);
    pattern_.optimize();
  }
}

bool FileMask::matches(const QString& name) const { return every_ || pattern_.match(name).hasMatch(); }

namespace backup_copy {

// The record-file extensions that get a spare copy.
const QStringList& SparedExtensions() {
  // IsSpareCopyName recognises spare copies by the first two letters of these entries, and
  // SpareCopyName overwrites the third, so each entry must have three letters.
  static const QStringList spared = {QStringLiteral("ARC"), QStringLiteral("DAT"), QStringLiteral("KEY"),
                                     QStringLiteral("REC"), QStringLiteral("TAB")};
  return spared;
}

}  // namespace backup_copy

QString SpareCopyName(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot < 0) return {};
  const QString ext = fileName.mid(dot + 1);
  if (!backup_copy::SparedExtensions().contains(ext.toUpper())) return {};
  QString spareExt = ext;
  // Only the third letter changes and the case of the others is kept: "CONTI.Dat" gives "Da-" and
  // so "CONTI.Da-".
  spareExt[2] = u'-';
  return fileName.left(dot + 1) + spareExt;
}

bool IsSpareCopyName(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1).toUpper();
  if (ext.size() != 3 || ext[2] != u'-') return false;
  // "CONTI.DA-" matches through DAT, while "X.PD-" matches nothing and is an ordinary file.
  for (const QString& spared : backup_copy::SparedExtensions())
    if (spared.left(2) == ext.left(2)) return true;
  return false;
}

FolderTimes::FolderTimes(const QString& folder) {
  const QDir dir(folder);
  // A missing folder leaves both tables empty, so each lookup returns an invalid time and
  // everything is copied.
  if (!dir.exists()) return;
  const QString prefix = backup_copy::WithSlash(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QDateTime time = backup_copy::ModifiedUtc(prefix + name);
    exact_.insert(name, time);
    // If two names differ only in case, the one listed later keeps this entry; the exact table
    // still tells them apart.
    folded_.insert(name.toUpper(), time);
  }
}

QDateTime FolderTimes::timeOf(const QString& name) const {
  const auto it = exact_.constFind(name);
  if (it != exact_.constEnd()) return it.value();
  return folded_.value(name.toUpper());
}

void BackupCopyFile(const QString& targetFolder, const QString& sourceFile, const QDateTime& sourceTime, CopyKind kind,
                    SpareCopy spare, const CopyOptions& options, const FolderTimes* targetTimes, CopyTally& tally) {
  // A batch of one file: it commits on return, so the caller can read the tally at once.
  backup_copy::CopyBatch batch(tally);
  backup_copy::AddFileCopy(targetFolder, sourceFile, sourceTime, kind, spare, options, targetTimes, batch);
}

void CopyFilesTogether(const QFileInfoList& files, const QString& target, CopyKind kind, SpareCopy spare,
                       const CopyOptions& options, CopyTally& tally,
                       const std::function<void(const QString&)>& copied) {
  const FolderTimes times(target);
  // `copied` is called from the commits, the last of them as this batch is destroyed, so it must
  // stay usable until this function returns.
  backup_copy::CopyBatch batch(tally, copied);
  for (const QFileInfo& info : files)
    if (!info.isDir())
      backup_copy::AddFileCopy(target, info.filePath(), backup_copy::ModifiedUtc(info.filePath()), kind, spare, options,
                               &times, batch);
}

void BackupCopyFileAs(const QString& targetFolder, const QString& sourceFile, const QString& nameInTarget,
                      const QDateTime& sourceTime, CopyKind kind, SpareCopy spare, const CopyOptions& options,
                      CopyTally& tally) {
  backup_copy::CopyBatch batch(tally);
  // No listing is passed, so an only-changed copy checks the time of the single file under its new
  // name.
  backup_copy::AddFileCopy(targetFolder, sourceFile, sourceTime, kind, spare, options, nullptr, batch, nameInTarget);
}

bool CopyFolderFilesUnmarked(const QString& source, const QString& target, const QString& mask, WaitMessage wait,
                             SpareCopy spare, ProgressLines progress, CopyKind kind, const CopyOptions& options,
                             CopyTally& tally) {
  if (!core::EnsureFolderExists(target)) return false;
  // The wait window is shown only when no progress lines report the copy.
  const bool showWait = wait == WaitMessage::On && progress == ProgressLines::Off;
  if (showWait) core::ShowWaitMessageWith(QStringLiteral("Copia di backup su "), target);
  const QFileInfoList files =
      backup_copy::MatchingFiles(source, mask.trimmed().isEmpty() ? QStringLiteral("*.*") : mask);
  backup_copy::CopyFilesOf(files, target, QStringLiteral("Copia di: "), kind, spare, options, progress, tally);
  // The last batch was committed before CopyFilesOf returned, so the window stays up until the
  // copies are finished.
  if (showWait) core::HideWaitMessage();
  // Every name is asked for: the search finds something whenever the source folder is there.
  if (backup_copy::TakesEveryName(mask.trimmed())) return QDir(source).exists();
  return !files.isEmpty();
}

bool CopyFolderFiles(const QString& source, const QString& target, const QString& mask, WaitMessage wait,
                     SpareCopy spare, ProgressLines progress, CopyKind kind, const CopyOptions& options,
                     CopyTally& tally) {
  // If the old marker cannot be removed, nothing is copied: a copy broken off halfway would still
  // look whole.
  if (!core::EnsureFolderExists(target) || !RemoveBackupMarker(target)) return false;
  // The tally may already hold failures from earlier folders of the run; only new ones should keep
  // the marker from being written.
  const int failedBefore = tally.failed;
  const bool found = CopyFolderFilesUnmarked(source, target, mask, wait, spare, progress, kind, options, tally);
  if (found && tally.failed == failedBefore) WriteBackupMarker(target);
  // True means that something was found, not that all of it was copied; failures show only in the
  // tally.
  return found;
}

bool CopyFolderFilesPlain(const QString& source, const QString& target, const QString& mask, WaitMessage wait,
                          SpareCopy spare, CopyTally& tally) {
  CopyOptions options = CopyOptions::FromSystemData();
  // Both overrides act on a local copy, leaving the system data as it was. The Plain kind alone
  // keeps the copy from being full.
  options.onlyChanged = false;
  options.accessoryMode = 0;
  return CopyFolderFiles(source, target, mask, wait, spare, ProgressLines::Off, CopyKind::Plain, options, tally);
}

void BackupPhotos(const QString& sourceRoot, const QString& target, CopyKind kind, const CopyOptions& options,
                  ProgressLines progress, CopyTally& tally) {
  if (!CopiesPhotos(kind, options)) return;
  const QString photos = backup_copy::WithSlash(target) + kBackupPhotosFolder + u'/';
  if (!core::EnsureFolderExists(photos)) return;
  for (int i = 0; i <= 9; ++i) {
    const QString sub = kBackupPhotosFolder + QStringLiteral("/d") + QString::number(i);
    const QString into = backup_copy::WithSlash(target) + sub;
    // A digit folder that cannot be made counts as one failure, and the remaining ones are still
    // copied.
    if (!core::EnsureFolderExists(into)) {
      ++tally.failed;
      continue;
    }
    // The kind has already decided whether photos go at all. Plain is enough from here, as JPG is
    // not among the accessory extensions.
    CopyMatchingFiles(backup_copy::WithSlash(sourceRoot) + sub, into, QStringLiteral("F*.jpg"),
                      QStringLiteral("Copia foto: "), CopyKind::Plain, SpareCopy::No, options, progress, tally);
  }
}

bool WriteBackupMarker(const QString& target) {
  const QDateTime now = core::Now();
  const QString line =
      QStringLiteral(" >>> Ultimo salvataggio >>> ") + now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  return core::WriteTextLines(backup_copy::WithSlash(target) + kBackupMarkerName, {line});
}

bool RemoveBackupMarker(const QString& target) {
  const QString marker = backup_copy::WithSlash(target) + kBackupMarkerName;
  // A marker that was never there counts as removed, so a first copy into a new folder can go on.
  return !QFileInfo::exists(marker) || QFile::remove(marker);
}

bool HoldsWholeBackup(const QString& target) {
  // An empty target is refused first, since adding the slash would turn it into the root folder. A
  // folder bearing the marker's name does not count.
  return !target.isEmpty() && QFileInfo(backup_copy::WithSlash(target) + kBackupMarkerName).isFile();
}

void CopyMatchingFiles(const QString& source, const QString& target, const QString& mask, const QString& prefix,
                       CopyKind kind, SpareCopy spare, const CopyOptions& options, ProgressLines progress,
                       CopyTally& tally) {
  backup_copy::CopyFilesOf(backup_copy::MatchingFiles(source, mask), target, prefix, kind, spare, options, progress,
                           tally);
}

QMap<QString, QFileInfoList> FilesUnderFolder(const QString& folder, const QStringList& skipped) {
  QMap<QString, QFileInfoList> files;
  const QDir root(folder);
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    const QString relative = root.relativeFilePath(info.path());
    // The folder's own files get "" and the others a path ending with a slash, so a place and a
    // file name join directly.
    const QString place = relative == QLatin1String(".") ? QString() : relative + u'/';
    const auto inSkipped = [&place](const QString& name) {
      // With "FT" skipped, both "FT/2026A1_15/" and "Clienti/FT_1/" are left out. Case counts, and
      // an empty entry in `skipped` would leave out everything.
      return place.startsWith(name) || place.contains(u'/' + name);
    };
    if (std::any_of(skipped.begin(), skipped.end(), inSkipped)) continue;
    // Folders holding no listed file get no entry, so a caller does not learn of empty ones.
    files[place] << info;
  }
  return files;
}

void ResetBackupProgress() { backup_copy::Progress().BackupProgressCounter = 0; }

bool TickBackupProgress() {
  int& counter = backup_copy::Progress().BackupProgressCounter;
  // Counted before the test, so the first line comes at the tenth call after a reset and not at
  // the first.
  ++counter;
  return counter % 10 == 0;
}

}  // namespace exchange
