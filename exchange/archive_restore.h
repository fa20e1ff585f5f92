#pragma once
// The restore side of the archive copy: the files copied first into a folder beside each
// target and moved in only when all were copied whole, what follows a whole restore (system
// data, files of another product, deadline files) and the conversion the source asks for.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/run_lock_file.h"
#include "exchange/archive_export.h"
#include "exchange/backup_contents.h"

namespace exchange {

// Where a copy writes: the target itself (export), or a staging folder inside it whose files
// are moved into the target by commit (restore). The destructor removes staging folders left.
// A staging folder that is a symbolic link is refused: never followed, emptied or written into.
class RestoreStaging {
 public:
  enum Kind { Direct, Staged };
  explicit RestoreStaging(Kind kind) : kind_(kind) {}
  ~RestoreStaging();
  RestoreStaging(const RestoreStaging&) = delete;
  RestoreStaging& operator=(const RestoreStaging&) = delete;

  // A staged run holds the restore lock (kRestoreLockName) from its journal until its commit is
  // over, so that another station's start or restore never takes its staging or its moves for an
  // interrupted run's. A run other than a restore names itself ("Il caricamento degli archivi predefiniti ...") and
  // its targets before it stages anything: its journal, written now, carries them, so that the
  // next start drops what a run stopped before its moves staged and says that no file changed,
  // and names the run it finishes. False (after the message) when the journal cannot be written:
  // nothing may be staged then, nor while another run holds the lock.
  bool begin(const QString& what, const QStringList& targets);
  // Empty when the staging folder is refused (a copy into an empty folder fails).
  QString folderFor(const QString& target);
  // Files of a target that the restore does not bring back: at the commit, with the staged
  // files and in the same journal, moved into a folder of their own inside the target, named
  // for the restore (kSetAsideFolderPrefix and the moment), never deleted.
  void setAside(const QString& target, const QStringList& names);
  // whole: the moves are written to the restore journal, then the files set aside and every
  // staged file are moved into their places, then the journal goes; otherwise, or when a
  // staging folder was refused, everything staged is dropped and nothing is set aside. The
  // number of files that could not be moved.
  int commit(bool whole);
  // The folders the last commit set files aside into.
  const QStringList& setAsideFolders() const { return asideFolders_; }
  // A staging folder was refused (and the user told so): nothing is restored.
  bool refused() const { return refused_; }
  // The last commit moved some files and left the others, with its journal, to the next start.
  bool finishesAtNextStart() const { return finishLater_; }

 private:
  Kind kind_;
  QString what_;  // the run's name in its journal; empty for a restore
  QStringList targets_;
  bool refused_ = false;
  bool begun_ = false;  // a named journal is on disk
  bool finishLater_ = false;
  core::RunLockFile lock_;  // held from the journal to the end of the commit
  bool takeLock();
  QList<std::pair<QString, QStringList>> aside_;  // target, names
  QStringList asideFolders_;
};

// The start of the name of the folder a whole restore sets the company's later files aside in.
inline const QString kSetAsideFolderPrefix = QStringLiteral("Messi da parte dal ripristino del ");

inline const QString kRestoreStagingName = QStringLiteral("Ripristino.tmp");
// The restore journal in the data root: present only while a restore moves its files in, or
// while a named run (begin) stages and moves its files.
inline const QString kRestoreJournalName = QStringLiteral("RipristinoInCorso.txt");
QString RestoreJournalPath();
// Held by a staged run while it runs (a lock file beside the journal, naming its station's host,
// its process and the run, core/run_lock_file.h): a journal whose lock is held belongs to a run
// still going on.
inline const QString kRestoreLockName = QStringLiteral("RipristinoInCorso.lck");
// The name a restore gives itself in its journal, its lock and its messages.
inline const QString kRestoreRunName = QStringLiteral("Il ripristino degli archivi");
// Called before move number i of a commit (from 0): the tests stop the process there.
void SetRestoreMoveHook(std::function<void(int move)> hook);

// The installation's files of a whole restore from source (the company's identity, which lives
// in the data root), staged for the data root.
void StageInstallationFiles(ArchiveCopyWindow& window, RestoreStaging& staging, const QString& source);

// The subfolders of a backup (e-invoices, PDF copies, exchange, HL files, photos) that source
// holds: a whole restore brings each back into its folder of the program.
QList<RestoredSubfolder> RestoredSubfoldersIn(const QString& source);
// Every file of those subfolders, at its place under its subfolder (the e-invoices' year and
// history folders too), staged for its folder of the program; each one counted in the window's
// lines and in the parts of its closing message.
void StageRestoredSubfolders(ArchiveCopyWindow& window, RestoreStaging& staging, const QString& source,
                             const QList<RestoredSubfolder>& subfolders);

// At start: a restore killed while moving its files in is finished from its journal, and the
// user told; a named run killed before its moves has its staged files dropped, and the user is
// told that no file changed. A run still going on (its lock held, by another station) is left
// alone and the user told to start again when it is over, or, when that station may be gone,
// which file to remove. Without a journal there is nothing to finish: a lock left by a run that
// is over goes, and the start goes on.
// FinishInterruptedRestore (backup_services.h) is the program's entry.

// After a whole restore: system data, the files another product leaves behind, deadlines.
void FinishWholeRestore(ArchiveCopyWindow& window, const QString& target);
// The conversion of "Importa da versioni precedenti".
void RunConversionAfterRestore(ArchiveCopyWindow& window);

// The conversions the restore calls, replaceable by the tests.
struct RestoreConversionHooks {
  void (*oldestJournals)() = nullptr;
  void (*conversion)(bool deleteOldFiles) = nullptr;
  void (*variant4)(bool deleteOldFiles) = nullptr;
};
RestoreConversionHooks& RestoreConversions();

// The entries of the menu items.
void ShowArchiveExportWindow();
bool ShowArchiveRestoreWindow(int variant);

}  // namespace exchange
