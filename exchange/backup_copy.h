#pragma once
// The folder copies of the backup: which files a copy takes (the exclusion rule and the mask),
// one file copied with its modification time and its spare copy, a folder's matching files,
// the article photos and the marker "0-Data.txt". The archive export and restore, the data
// collection for support and the company setup copy folders through the same routines.
#include <QDateTime>
#include <QFileInfoList>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <functional>

namespace exchange {

// What a copy request is for: it decides whether the copy is full (accessory files, PDFs,
// layouts, spare and old copies) and whether photos go with it.
enum class CopyKind {
  Plain = 0,        // single photos, HL files, plain folder copies: never full
  Full = 1,         // archive export and restore, support data, company setup
  OtherFolder = 2,  // periodic run into folder 2 or 3
  FirstFolder = 3,  // periodic run into folder 1
  // The user's own files kept beside a record or a document ("File_Archiviati"): every file,
  // whatever its extension, is the user's and goes with the copy.
  UserFiles = 4,
};
// Copies made under a record-file extension (ARC, DAT, KEY, REC, TAB) get a second copy whose
// extension has its third letter replaced by '-'.
enum class SpareCopy { No, Yes };
enum class ProgressLines { Off, On };
enum class WaitMessage { Off, On };

// Files copied and files that could not be copied, over one folder or one whole run.
struct CopyTally {
  int copied = 0;
  int failed = 0;
  void add(const CopyTally& other) {
    copied += other.copied;
    failed += other.failed;
  }
};

// The backup options a copy reads, taken from the system data at the edge of a run.
struct CopyOptions {
  bool onlyChanged = true;  // copy a file only when its source is newer than the copy there
  int accessoryMode = 2;    // 0 every run full, 1 never, 2 only into folder 1
  int photosMode = 2;       // the same for the article photos
  static CopyOptions FromSystemData();
};

// Two times closer than this count as equal: FAT media keep even seconds only.
inline constexpr qint64 kSameTimeToleranceMs = 2000;

// The exclusion rule: extension without its dot, trimmed and upper-cased.
bool IsExcludedFromBackup(const QString& extension, bool fullCopy);
// A file name's extension as the rule reads it: after the last '.', trimmed, upper-cased.
QString BackupExtensionOf(const QString& name);
bool IsFullCopy(CopyKind kind, const CopyOptions& options);
bool CopiesPhotos(CopyKind kind, const CopyOptions& options);
// A file mask such as "*.DAT" or "F*.jpg": without regard to case, "?" one character, "*" any
// run; "*.*" and "*" (and a blank mask) take every name.
bool MaskMatches(const QString& mask, const QString& name);
// The same mask made once into its pattern, for testing many names.
class FileMask {
 public:
  explicit FileMask(const QString& mask);
  bool matches(const QString& name) const;

 private:
  bool every_ = false;
  QRegularExpression pattern_;
};
// "CONTI.Dat" -> "CONTI.Da-" for the record-file extensions; empty for any other file.
QString SpareCopyName(const QString& fileName);
// A name such a spare copy takes ("CONTI.Da-").
bool IsSpareCopyName(const QString& fileName);

// The names and times of a folder's files, listed once (the target of an only-changed copy).
class FolderTimes {
 public:
  explicit FolderTimes(const QString& folder);
  // The modification time of `name` there (exact name, then without regard to case); invalid
  // when there is no such file.
  QDateTime timeOf(const QString& name) const;

 private:
  QHash<QString, QDateTime> exact_;
  QHash<QString, QDateTime> folded_;
};

// One file (not a folder) into the target folder: excluded files and, with
// onlyChanged, files whose copy there is as new as the source are skipped. The copy keeps the
// source's modification time. Adds to tally: copied or failed.
void BackupCopyFile(const QString& targetFolder, const QString& sourceFile, const QDateTime& sourceTime, CopyKind kind,
                    SpareCopy spare, const CopyOptions& options, const FolderTimes* targetTimes, CopyTally& tally);
// The files copied into the target folder together, as a folder copy copies them: in batches,
// each batch's copies synced, then renamed, the folder synced once; a file counts as copied only
// once whole there, and `copied` is then told its name. The rules of BackupCopyFile apply.
void CopyFilesTogether(const QFileInfoList& files, const QString& target, CopyKind kind, SpareCopy spare,
                       const CopyOptions& options, CopyTally& tally, const std::function<void(const QString&)>& copied);
// The same copy under another name in the target (and its spare copy under that name's).
void BackupCopyFileAs(const QString& targetFolder, const QString& sourceFile, const QString& nameInTarget,
                      const QDateTime& sourceTime, CopyKind kind, SpareCopy spare, const CopyOptions& options,
                      CopyTally& tally);

// Copies the files of source that match mask into target (created when missing); subfolders
// are never entered. The marker is taken away first and written again only when every file was
// copied, so a failed or killed copy never claims to be whole. False when the target cannot be
// created or the source holds nothing matching; tally counts what was copied and what failed.
bool CopyFolderFiles(const QString& source, const QString& target, const QString& mask, WaitMessage wait,
                     SpareCopy spare, ProgressLines progress, CopyKind kind, const CopyOptions& options,
                     CopyTally& tally);
// The same copy leaving the marker alone: for a run that writes the marker itself once all its
// copies into the target are whole.
bool CopyFolderFilesUnmarked(const QString& source, const QString& target, const QString& mask, WaitMessage wait,
                             SpareCopy spare, ProgressLines progress, CopyKind kind, const CopyOptions& options,
                             CopyTally& tally);
// Every matching file copied again under the non-full rule (kind Plain, not only changed).
bool CopyFolderFilesPlain(const QString& source, const QString& target, const QString& mask, WaitMessage wait,
                          SpareCopy spare, CopyTally& tally);
// The copy loop of the extras: every file of source matching mask into target (which must
// exist), with the progress line prefix + name for one file in ten.
void CopyMatchingFiles(const QString& source, const QString& target, const QString& mask, const QString& prefix,
                       CopyKind kind, SpareCopy spare, const CopyOptions& options, ProgressLines progress,
                       CopyTally& tally);
// The article photos "F*.jpg" of sourceRoot's "Dati/d0" .. "Dati/d9" (where a company keeps them)
// into the same subfolders of target, when the kind and the photos setting say so.
void BackupPhotos(const QString& sourceRoot, const QString& target, CopyKind kind, const CopyOptions& options,
                  ProgressLines progress, CopyTally& tally);
inline const QString kBackupMarkerName = QStringLiteral("0-Data.txt");
// "0-Data.txt": " >>> Ultimo salvataggio >>> " and the date and time. False when not written.
bool WriteBackupMarker(const QString& target);
// Takes the marker away before a copy starts; false when it stays.
bool RemoveBackupMarker(const QString& target);
// Whether the folder holds a whole backup: its marker is there.
bool HoldsWholeBackup(const QString& target);

// The files under a folder (no link followed), by their folder relative to it ("" for its own,
// "FT/2026A1_15/" ...), listed before anything is copied; a folder whose name starts with one of
// `skipped` is not entered.
QMap<QString, QFileInfoList> FilesUnderFolder(const QString& folder, const QStringList& skipped);

// The run's progress count: true on every tenth call.
void ResetBackupProgress();
bool TickBackupProgress();

}  // namespace exchange
