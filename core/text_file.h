#pragma once
// Text files of the program: Windows-1252, lines ended by CR LF (read also with LF alone),
// and every whole-file write through a temporary file and a rename.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace core {

class WriteFolder;

// When the bytes of a checked write reach the disk. OnWrite: each write syncs its file before it
// takes its target's place, and its folder after (every write of the program's data). ByCaller:
// every step is checked but the syncs, which the caller makes once for many files
// (SyncFileSystemOf) before any of them is used: only for files written into a folder that no one
// reads until the caller, once synced, renames it into place.
enum class FileSync { OnWrite, ByCaller };

// Whether this process's checked writes wait for the disk. Synced: every write of the program,
// always. Scratch: only for a tool whose whole output is scratch, written to a temporary folder to
// be compared or copied and then deleted (the example sets' maker), where a crash loses nothing:
// every step is still checked (write, size, rename), but no file or folder is synced. Process-wide
// and kept across the state reset; the program never sets it.
enum class WriteDurability { Synced, Scratch };
void SetProcessWriteDurability(WriteDurability durability);
WriteDurability ProcessWriteDurability();

// Who may read a file that a whole-file write creates. Files holding secrets (passwords, mail
// accounts) are for their owner and group at most (0660: the stations that share a folder share
// its group), and never wider than the user's mask allows (0600 under a mask of 077), never
// readable by every local account. A file that exists keeps its mode, a secret's cut to what a new
// one would have at most.
enum class NewFileAccess { Default, OwnerAndGroup };

// The largest file each kind of read takes: a text file of settings or lines, any other file of
// the program (a journal, an attachment). Beyond it, the file is not what its name claims.
inline constexpr qint64 kMostTextFileBytes = qint64(128) << 20;
inline constexpr qint64 kMostDataFileBytes = qint64(1) << 30;

// Reads a text file into lines. Returns false (and leaves lines empty) when it cannot be read:
// also when it is no plain file (a pipe, a device, a folder) or larger than mostBytes.
bool ReadTextLines(const QString& path, QStringList& lines);
bool ReadTextLines(const QString& path, QStringList& lines, qint64 mostBytes);

// Writes lines, each ended by CR LF, through a temporary file renamed over the target,
// so an interrupted write leaves the old file whole. Returns false when anything failed.
bool WriteTextLines(const QString& path, const QStringList& lines);

// The bytes WriteTextLines writes: each line in Windows-1252 ended by CR LF.
QByteArray TextLinesBytes(const QStringList& lines);

// Whole-file bytes, read and written the same way (the write is atomic). A file that already
// holds exactly these bytes is left as it is: no temporary file, no sync, its time unchanged.
// The read takes a plain file only, of kMostDataFileBytes at most unless mostBytes says less.
bool ReadFileBytes(const QString& path, QByteArray& bytes);
bool ReadFileBytes(const QString& path, QByteArray& bytes, qint64 mostBytes);
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

// True when path is a regular file, not a symbolic link, holding exactly these bytes (its size
// compared first): the one rule by which a whole-file write of unchanged contents is skipped.
bool FileHoldsBytes(const QString& path, const QByteArray& bytes);

// One whole-file replacement in two steps, for callers that must do something (make backup
// copies) only once the new contents are safely on disk. Write puts the bytes in a temporary
// file beside the target and checks every step (write, flush, file error, size on disk, fsync);
// Commit renames it over the target and syncs the folder. Destroyed without a successful
// Commit, it removes the temporary file and the target stays exactly as it was: a full disk
// never leaves an empty or short file in the target's place. A target that is a symbolic link
// stays one, the file it leads to replaced, only when that file lies in the program's folders
// (core/symbolic_links.h); otherwise Write refuses, naming the file, and nothing is written. The
// temporary file, its rename and the folder's sync are made in the target's folder as it was
// checked (WriteFolder, core/symbolic_links.h), a folder on the way that leads elsewhere refused
// the same way.
class WholeFileWrite {
 public:
  explicit WholeFileWrite(const QString& path);
  WholeFileWrite(const QString& path, NewFileAccess access);
  ~WholeFileWrite();
  WholeFileWrite(const WholeFileWrite&) = delete;
  WholeFileWrite& operator=(const WholeFileWrite&) = delete;

  bool Write(const QByteArray& bytes);  // false: nothing will replace the target
  // Write for contents too large to hold at once: `next` fills the buffer and returns how many
  // bytes it put there, 0 at the end, below 0 when its source failed. Same checks as Write.
  using ChunkSource = std::function<qint64(char* buffer, qint64 capacity)>;
  bool WriteFrom(const ChunkSource& next);
  bool Commit();  // false: the target is as it was before Write
  // The commit of a file that must not exist yet (a lock file): the synced file takes the target's
  // name only where no file has it, once `beforeLink` has run on its open descriptor (an OS lock
  // taken, its mode set); the file stays open, its descriptor handed to the caller, who closes it.
  // -1 when a file has the name (errno EEXIST) or a step failed: then nothing is left behind.
  int CommitAsNew(const std::function<void(int fd)>& beforeLink);

 private:
  friend class WholeFileCopies;
  // When the temporary file is synced: at once by Write, by the batch that made it, or by the
  // caller of the batch (FileSync::ByCaller).
  enum class SyncStep { OnWrite, ByBatch, ByCaller };
  bool Finish(qint64 size);  // flush, error and size checked; synced at once unless by a batch
  bool SizeOnDisk() const;   // the file holds the bytes written
  bool Sync();               // fsync and size on disk checked; false: nothing will replace the target
  bool Rename();             // the synced temporary renamed over the target, its folder not yet synced
  bool Landed() const;       // the renamed target holds the bytes written
  bool Open();               // the temporary file made; false when it cannot be
  void Cancel();             // the temporary file dropped, the target untouched

  QString path_;
  std::shared_ptr<const WriteFolder> folder_;  // the target's folder, checked
  QByteArray name_;                            // the target's name in it
  int fd_ = -1;                                // the temporary file being written
  QByteArray named_;                           // its name in the folder while it has one (empty while it has none yet)
  qint64 size_ = -1;                           // bytes written and checked; -1 until Write succeeded
  bool synced_ = false;
  bool committed_ = false;
  NewFileAccess access_ = NewFileAccess::Default;
  SyncStep syncStep_ = SyncStep::OnWrite;
  bool failSync_ = false;  // an injected sync fault met by this write
};

// Many whole-file copies made together, with the checks of WholeFileWrite: Stage writes each
// copy to its temporary file beside its destination; Commit syncs them all, renames each over its
// destination and syncs each destination folder once. A folder of small files thus waits for a
// few disk commits instead of two a file. A copy that fails (at its stage or its sync) leaves its
// destination exactly as it was and no temporary file; copies not committed are dropped the same
// way when the batch is destroyed.
class WholeFileCopies {
 public:
  // Copies waiting at once at most (each keeps its temporary file open until Commit).
  static constexpr int kMaxStaged = 256;

  WholeFileCopies();
  explicit WholeFileCopies(FileSync sync);
  ~WholeFileCopies();
  WholeFileCopies(const WholeFileCopies&) = delete;
  WholeFileCopies& operator=(const WholeFileCopies&) = delete;

  // Stages a copy of source for destination; with a valid `modified` the copy takes that
  // modification time. A new destination takes the source's read and write permissions less the
  // user's mask (a secret's at most owner and group): no copy is made runnable, set-id or sticky.
  // False: nothing staged (the source cannot be read, the write failed), the destination as it was.
  bool Stage(const QString& source, const QString& destination, const QDateTime& modified = {});
  int Staged() const { return int(staged_.size()); }
  bool Full() const { return Staged() >= kMaxStaged; }
  // Commits every staged copy and empties the batch: for each, in the order staged, true when it
  // is now whole at its destination (its folder synced), false when its destination is as it was.
  // With FileSync::ByCaller nothing is synced: the caller does it.
  QList<bool> Commit();

 private:
  std::vector<std::unique_ptr<WholeFileWrite>> staged_;
  FileSync sync_ = FileSync::OnWrite;
};

// The one-step writes with the access a new file gets.
bool WriteFileBytes(const QString& path, const QByteArray& bytes, NewFileAccess access);
bool WriteTextLines(const QString& path, const QStringList& lines, NewFileAccess access);

// Copies source over destination through WholeFileCopies: the destination is replaced only by a
// whole copy and keeps its old contents when anything failed (a source that cannot be read, a
// full disk). A new destination takes the source's read and write permissions less the user's
// mask; a secret's (core/secret_files.h) at most owner and group.
bool CopyWholeFile(const QString& source, const QString& destination);
// The same, its syncs left to the caller when so named.
bool CopyWholeFile(const QString& source, const QString& destination, FileSync sync);

// Whether a file name has the shape of the temporary file a whole-file write names beside its
// target: the target's name, the program's mark ".brisoval-", a random number of up to 7 small
// letters and digits, ".tmp".
bool IsWholeWriteTemporaryName(const QString& name);
// The temporary files that whole-file writes stopped between naming them and their rename left
// in the folder (not its subfolders) are removed: this user's plain files of that shape, older
// than `olderThanMs` by the program's clock (0: whatever their age). How many went.
int RemoveLeftoverTemporaryFiles(const QString& folder, qint64 olderThanMs);

// Makes a finished rename or creation in the folder durable (fsync of the folder).
void SyncFolderOf(const QString& path);
// Makes everything written to the file system that holds path durable at once (syncfs): the one
// sync of the writes made with FileSync::ByCaller. False when the system reports a failure.
bool SyncFileSystemOf(const QString& path);

// How many syncs of files and folders this process has made so far through the checked writes and
// the journals that count theirs (CountDataSync): what a test reads to count a path's waits for
// the disk.
qint64 DataSyncCount();
void CountDataSync();

// Splits text on CR LF, LF or CR alone; a final line end adds no empty line.
QStringList SplitTextLines(const QString& text);

}  // namespace core
