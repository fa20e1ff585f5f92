// Whole-file text and byte reads and atomic writes.
#include "core/text_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>

#include "core/ansi_codec.h"
#include "core/clock.h"
#include "core/file_change_journal.h"
#include "core/secret_files.h"
#include "core/symbolic_links.h"
#include "core/write_faults.h"

namespace core {

QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) { return ReadFileBytes(path, bytes, kMostDataFileBytes); }

bool ReadFileBytes(const QString& path, QByteArray& bytes, qint64 mostBytes) {
  bytes.clear();
  // Opened without waiting, so that a pipe in the file's place does not hold the program; a plain
  // file reads as without it.
  int fd;
  do {
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st {};
  // Only a plain file of its kind's size: a device would read without end.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= mostBytes;
  if (ok) {
    // One byte more than the kind allows tells a file that grew beyond it meanwhile.
    QByteArray read(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
      if (total == read.size()) {
        if (total > mostBytes) break;
        read.resize(qsizetype(qMin<qint64>(mostBytes + 1, total * 2 + 4096)));
      }
      const ssize_t n = ::read(fd, read.data() + total, size_t(read.size() - total));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      total += n;
    }
    ok = ok && total <= mostBytes;
    if (ok) {
      read.truncate(qsizetype(total));
      bytes = std::move(read);
    }
  }
  ::close(fd);
  return ok;
}

bool FileHoldsBytes(const QString& path, const QByteArray& bytes) {
  // A link is never taken as holding them: its save goes through the check of where it leads.
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != bytes.size())
    return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray there = f.read(bytes.size() + 1);
  return f.error() == QFileDevice::NoError && there == bytes;
}

WholeFileWrite::WholeFileWrite(const QString& path) : path_(path) {}

WholeFileWrite::WholeFileWrite(const QString& path, NewFileAccess access) : path_(path), access_(access) {}

namespace text_file {

std::atomic<qint64> dataSyncs{0};
std::atomic<bool> scratchWrites{false};

bool ScratchWrites() { return scratchWrites.load(std::memory_order_relaxed); }

// The mask the user's files are made with (umask, which can only be read by setting it).
mode_t UsersMask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The mark of the program's own temporary names: the leftovers' sweep takes no other file.
constexpr char kTemporaryMark[] = ".brisoval-";

// The name of a temporary file beside the target, in the target's folder (IsWholeWriteTemporaryName
// tells it).
QByteArray TemporaryNameBeside(const QByteArray& name) {
  return name + kTemporaryMark + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
}

// The permission bits a file written or copied with this access may keep: a secret's at most
// owner and group, within the user's mask.
mode_t AllowedModeBits(NewFileAccess access) {
  return access == NewFileAccess::OwnerAndGroup ? mode_t(0660) & ~UsersMask() : mode_t(07777);
}

// The temporary file in the target's checked folder: without a name while it is written where the
// file system allows it (a crash leaves nothing behind), otherwise under a fresh name made
// exclusively. A new target's file is made with the widest mode it may have, the user's mask
// taking its part as for any new file (a secret's 0660 at most, so there is no moment at which
// others may open it); an existing target's mode is kept, a secret's cut to what a new one has at
// most (an older file readable by everybody is not kept so).
int OpenTemporaryIn(const WriteFolder& folder, const QByteArray& name, NewFileAccess access, QByteArray& named) {
  named.clear();
  struct stat st {};
  const bool exists = ::fstatat(folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
  const mode_t made = access == NewFileAccess::OwnerAndGroup ? 0660 : 0666;
  int fd = ::openat(folder.fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, made);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
      named = TemporaryNameBeside(name);
      fd = ::openat(folder.fd(), named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, made);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) named.clear();
  }
  if (fd >= 0 && exists && ::fchmod(fd, st.st_mode & AllowedModeBits(access)) != 0) {
    ::close(fd);
    if (!named.isEmpty()) ::unlinkat(folder.fd(), named.constData(), 0);
    named.clear();
    return -1;
  }
  return fd;
}

// A folder's entries made durable (fsync), counted as a data sync.
void SyncFolderDescriptor(int fd) {
  if (ScratchWrites()) return;
  CountDataSync();
  SyncToDisk(fd);
}

bool WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace text_file

qint64 DataSyncCount() { return text_file::dataSyncs.load(); }

void SetProcessWriteDurability(WriteDurability durability) {
  text_file::scratchWrites.store(durability == WriteDurability::Scratch);
}

WriteDurability ProcessWriteDurability() {
  return text_file::ScratchWrites() ? WriteDurability::Scratch : WriteDurability::Synced;
}

void CountDataSync() { text_file::dataSyncs.fetch_add(1); }

WholeFileWrite::~WholeFileWrite() {
  if (!committed_) Cancel();
}

void WholeFileWrite::Cancel() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!named_.isEmpty()) ::unlinkat(folder_->fd(), named_.constData(), 0);
  named_.clear();
  size_ = -1;
}

bool WholeFileWrite::Open() {
  if (size_ >= 0 || committed_ || fd_ >= 0) return false;
  const QString intended = NamedPath(path_);
  // A link keeps being a link, the file it leads to the one replaced, only when that file lies
  // in the program's folders: elsewhere (another account's file, a system file) nothing is written.
  if (IsSymbolicLink(path_)) {
    const QString destination = LinkDestination(path_);
    const PlaceRefusal why = destination.isEmpty() ? PlaceRefusal::Outside : CheckWritePlace(intended, destination);
    if (why != PlaceRefusal::None) {
      ReportWriteRefused(path_, PlaceRefusalText(path_, destination, why));
      return false;
    }
    path_ = destination;
  }
  const QFileInfo target(path_);
  // A batch's copies into one folder share its opening.
  if (!folder_ || folder_->path() != NamedPath(target.absolutePath()))
    folder_ = WriteFolder::Open(target.absolutePath());
  if (!folder_ || !folder_->Admits(intended, target.fileName())) return false;
  name_ = QFile::encodeName(target.fileName());
  fd_ = text_file::OpenTemporaryIn(*folder_, name_, access_, named_);
  return fd_ >= 0;
}

bool WholeFileWrite::Write(const QByteArray& bytes) {
  if (!Open()) return false;
  if (text_file::WriteAll(fd_, bytes.constData(), bytes.size())) return Finish(bytes.size());
  Cancel();
  return false;
}

bool WholeFileWrite::WriteFrom(const ChunkSource& next) {
  if (!Open()) return false;
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    const qint64 n = next(buffer.data(), buffer.size());
    if (n == 0) return Finish(total);
    if (n < 0 || n > buffer.size() || !text_file::WriteAll(fd_, buffer.constData(), n)) break;
    total += n;
  }
  Cancel();
  return false;
}

bool WholeFileWrite::Finish(qint64 size) {
  // Every write was checked whole; the bytes must also be on the disk before the rename.
  const WriteFault fault = TakeWriteFault();
  if (fault == WriteFault::CutShort && ::ftruncate(fd_, size / 2) != 0) {
    Cancel();
    return false;
  }
  size_ = size;
  failSync_ = fault == WriteFault::FailedSync;
  if (syncStep_ == SyncStep::OnWrite) return Sync();
  if (syncStep_ == SyncStep::ByCaller) {
    // No sync of its own will check the size: it is checked now. A sync fault waits for the
    // caller's sync.
    if (!SizeOnDisk()) {
      Cancel();
      return false;
    }
    if (failSync_) InjectWriteFault(WriteFault::FailedSync);
  }
  // The write-back starts now, so that the later syncs find most of its bytes already written.
  if (!text_file::ScratchWrites()) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  return true;
}

bool WholeFileWrite::SizeOnDisk() const {
  struct stat st {};
  return ::fstat(fd_, &st) == 0 && st.st_size == size_;
}

// The one sync of the file's bytes: the rename that follows adds none.
bool WholeFileWrite::Sync() {
  if (size_ < 0 || synced_ || committed_) return false;
  const bool scratch = text_file::ScratchWrites();
  if (!scratch) CountDataSync();
  const bool ok = !failSync_ && (scratch || SyncToDisk(fd_) == 0) && SizeOnDisk();
  if (!ok) {
    Cancel();
    return false;
  }
  synced_ = true;
  return true;
}

bool WholeFileWrite::Rename() {
  if ((!synced_ && syncStep_ != SyncStep::ByCaller) || committed_ || fd_ < 0) return false;
  // A posting run in progress keeps the file as it was, to put it back if the run stops.
  if (!NoteWholeFileChange(path_)) return false;
  const int folder = folder_->fd();
  if (named_.isEmpty()) {
    // The file without a name gets one beside the target, then takes the target's place.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    for (int attempt = 0; attempt < 64 && named_.isEmpty(); ++attempt) {
      const QByteArray name = text_file::TemporaryNameBeside(name_);
      if (::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        named_ = name;
      else if (errno != EEXIST)
        return false;
    }
    if (named_.isEmpty()) return false;
  }
  if (RenameInFolder(folder, named_.constData(), name_.constData()) != 0) return false;
  named_.clear();
  ::close(fd_);
  fd_ = -1;
  committed_ = true;
  return true;
}

// The target holds the bytes written, as its folder now names it.
bool WholeFileWrite::Landed() const {
  struct stat st {};
  return ::fstatat(folder_->fd(), name_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_size == size_;
}

bool WholeFileWrite::Commit() {
  if (!Rename()) return false;
  text_file::SyncFolderDescriptor(folder_->fd());
  return Landed();
}

int WholeFileWrite::CommitAsNew(const std::function<void(int)>& beforeLink) {
  if (!synced_ || committed_ || fd_ < 0) return -1;
  if (beforeLink) beforeLink(fd_);
  const int folder = folder_->fd();
  // A link never replaces a file: it fails when the name is taken.
  const int linked = named_.isEmpty() ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + QByteArray::number(fd_)).constData(),
                                                 folder, name_.constData(), AT_SYMLINK_FOLLOW)
                                      : ::linkat(folder, named_.constData(), folder, name_.constData(), 0);
  if (linked != 0) {
    const int error = errno;
    Cancel();
    errno = error;
    return -1;
  }
  if (!named_.isEmpty()) ::unlinkat(folder, named_.constData(), 0);
  named_.clear();
  committed_ = true;
  text_file::SyncFolderDescriptor(folder);
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool IsWholeWriteTemporaryName(const QString& name) {
  static const QRegularExpression shape(QStringLiteral("^.+\\.brisoval-([0-9a-z]{1,7})\\.tmp$"));
  const QRegularExpressionMatch match = shape.match(name);
  bool number = false;
  return match.hasMatch() && match.captured(1).toULongLong(&number, 36) <= 0xFFFFFFFFull && number;
}

int RemoveLeftoverTemporaryFiles(const QString& folder, qint64 olderThanMs) {
  int removed = 0;
  const QDateTime now = Now();
  // Only the names ending ".tmp" are looked at: a company folder holds thousands of other files.
  const QStringList names =
      QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  for (const QString& name : names) {
    if (!IsWholeWriteTemporaryName(name)) continue;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    struct stat st {};
    // This user's plain file, named once: never a link, a folder or another account's file.
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
      continue;
    const QDateTime changed =
        QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    if (olderThanMs > 0 && changed.msecsTo(now) < olderThanMs) continue;
    if (::unlink(path.constData()) == 0) ++removed;
  }
  return removed;
}

namespace text_file {

void SyncFolder(const QString& folder) {
  if (ScratchWrites()) return;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SyncFolderDescriptor(fd);
  ::close(fd);
}

// The permission bits a new copy takes from its source: its read and write bits less what the
// user's mask takes away, never a right to run, set-id or sticky bit (a backup on a stick that
// reports every file 0777 does not make the company's files writable or runnable by everybody);
// a secret's at most 0660.
mode_t CopiedModeBits(mode_t source, NewFileAccess access) {
  return source & mode_t(0666) & ~UsersMask() & AllowedModeBits(access);
}

// The source's modification time and, for a new destination, its permission bits given to the
// staged copy before it is synced, so that the rename makes them durable with the bytes.
bool TakeSourceAttributes(int copy, int source, bool isNew, const QDateTime& modified, NewFileAccess access) {
  struct stat st {};
  if (isNew && (::fstat(source, &st) != 0 || ::fchmod(copy, CopiedModeBits(st.st_mode, access)) != 0)) return false;
  if (!modified.isValid()) return true;
  const qint64 ms = modified.toMSecsSinceEpoch();
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(ms / 1000);
  times[1].tv_nsec = static_cast<long>((ms % 1000) * 1000000);
  return ::futimens(copy, times) == 0;
}

}  // namespace text_file

void SyncFolderOf(const QString& path) { text_file::SyncFolder(QFileInfo(path).absolutePath()); }

WholeFileCopies::WholeFileCopies() = default;

WholeFileCopies::WholeFileCopies(FileSync sync) : sync_(sync) {}

// Each copy not committed removes its temporary file as it goes.
WholeFileCopies::~WholeFileCopies() = default;

bool WholeFileCopies::Stage(const QString& source, const QString& destination, const QDateTime& modified) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const bool isNew = !QFileInfo::exists(destination);
  const NewFileAccess access = AccessForPath(destination);
  auto w = std::make_unique<WholeFileWrite>(destination, access);
  if (!staged_.empty()) w->folder_ = staged_.back()->folder_;
  w->syncStep_ = sync_ == FileSync::ByCaller ? WholeFileWrite::SyncStep::ByCaller : WholeFileWrite::SyncStep::ByBatch;
  if (!w->WriteFrom([&in](char* buffer, qint64 capacity) { return in.read(buffer, capacity); }) ||
      !text_file::TakeSourceAttributes(w->fd_, in.handle(), isNew, modified, access))
    return false;
  staged_.push_back(std::move(w));
  return true;
}

QList<bool> WholeFileCopies::Commit() {
  const bool byCaller = sync_ == FileSync::ByCaller;
  QList<bool> whole(Staged(), byCaller);
  // Every copy synced first, then renamed: a copy whose bytes are not all on the disk never
  // takes its destination's place.
  if (!byCaller)
    for (int i = 0; i < Staged(); ++i) whole[i] = staged_[size_t(i)]->Sync();
  std::vector<const WriteFolder*> folders;
  for (int i = 0; i < Staged(); ++i) {
    whole[i] = whole[i] && staged_[size_t(i)]->Rename();
    const WriteFolder* folder = staged_[size_t(i)]->folder_.get();
    if (whole[i] && std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  if (!byCaller)
    for (const WriteFolder* folder : folders) text_file::SyncFolderDescriptor(folder->fd());
  for (int i = 0; i < Staged(); ++i) whole[i] = whole[i] && staged_[size_t(i)]->Landed();
  staged_.clear();
  return whole;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  return WriteFileBytes(path, bytes, NewFileAccess::Default);
}

bool CopyWholeFile(const QString& source, const QString& destination) {
  return CopyWholeFile(source, destination, FileSync::OnWrite);
}

bool CopyWholeFile(const QString& source, const QString& destination, FileSync sync) {
  WholeFileCopies copy(sync);
  return copy.Stage(source, destination) && copy.Commit().value(0);
}

bool SyncFileSystemOf(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool scratch = text_file::ScratchWrites();
  if (!scratch) CountDataSync();
  const WriteFault fault = TakeWriteFault();
  if (fault == WriteFault::CutShort) InjectWriteFault(fault);  // a later write's
  const bool ok = fault != WriteFault::FailedSync && (scratch || ::syncfs(fd) == 0);
  ::close(fd);
  return ok;
}

bool ReadTextLines(const QString& path, QStringList& lines) { return ReadTextLines(path, lines, kMostTextFileBytes); }

bool ReadTextLines(const QString& path, QStringList& lines, qint64 mostBytes) {
  lines.clear();
  QByteArray bytes;
  if (!ReadFileBytes(path, bytes, mostBytes)) return false;
  lines = SplitTextLines(DecodeAnsi(bytes));
  return true;
}

QByteArray TextLinesBytes(const QStringList& lines) {
  QByteArray bytes;
  qsizetype size = 0;
  for (const QString& l : lines) size += l.size() + 2;
  bytes.reserve(size);
  for (const QString& l : lines) {
    bytes.append(EncodeAnsi(l));
    bytes.append("\r\n", 2);
  }
  return bytes;
}

bool WriteTextLines(const QString& path, const QStringList& lines) {
  return WriteFileBytes(path, TextLinesBytes(lines));
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, NewFileAccess access) {
  if (FileHoldsBytes(path, bytes)) return true;
  WholeFileWrite w(path, access);
  return w.Write(bytes) && w.Commit();
}

bool WriteTextLines(const QString& path, const QStringList& lines, NewFileAccess access) {
  return WriteFileBytes(path, TextLinesBytes(lines), access);
}

}  // namespace core
