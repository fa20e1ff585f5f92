// A shared control file held under an OS lock for the length of one operation.
#include "core/control_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/binary_record.h"
#include "core/write_opening.h"

namespace core {

namespace control_file_detail {

int ErrorCodeOf(int err, const QString& path) {
  if (err == ENOENT || err == ENOTDIR)
    return QFileInfo(path).absoluteDir().exists() ? 2 : 3;  // file, or path, not found
  return 5;
}

// Waits for the exclusive lock of the whole file. Open file description locks belong to this
// descriptor alone (not to the process), so two opens in one process exclude each other too;
// kernels without them fall back to the process-wide kind.
bool LockWholeFile(int fd) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;  // to the end, however far the file grows
  for (;;) {
#ifdef F_OFD_SETLKW
    if (::fcntl(fd, F_OFD_SETLKW, &fl) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EINVAL) return false;
    fl.l_pid = 0;
#endif
    if (::fcntl(fd, F_SETLKW, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// Reads or writes all `size` bytes at `offset`, going on after a short transfer or a signal.
bool TransferFully(int fd, char* data, qsizetype size, off_t offset, bool write) {
  while (size > 0) {
    const ssize_t n = write ? ::pwrite(fd, data, size_t(size), offset) : ::pread(fd, data, size_t(size), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
    offset += n;
  }
  return true;
}

}  // namespace control_file_detail

ControlFile::ControlFile(const QString& path, int recordSize, bool create) : recordSize_(recordSize) {
  int fd;
  do {
    fd = OpenDescriptorForWriting(path, O_RDWR | (create ? O_CREAT : 0), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error_ = control_file_detail::ErrorCodeOf(errno, path);
    return;
  }
  if (!control_file_detail::LockWholeFile(fd)) {
    error_ = 5;
    ::close(fd);
    return;
  }
  fd_ = fd;
}

ControlFile::~ControlFile() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock, after the writes reached the file
}

int ControlFile::recordCount() const {
  if (fd_ < 0 || recordSize_ <= 0) return 0;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return 0;
  return int(st.st_size / recordSize_);
}

QByteArray ControlFile::readRecord(int n) {
  if (fd_ < 0 || n < 0) return {};
  QByteArray bytes(recordSize_, '\0');
  if (!control_file_detail::TransferFully(fd_, bytes.data(), recordSize_, off_t(n) * recordSize_, false)) {
    error_ = 100;
    return {};
  }
  return bytes;
}

bool ControlFile::writeRecord(int n, const QByteArray& bytes) {
  if (fd_ < 0 || n < 0 || bytes.size() != recordSize_) return false;
  QByteArray copy = bytes;
  if (!control_file_detail::TransferFully(fd_, copy.data(), recordSize_, off_t(n) * recordSize_, true)) {
    error_ = 101;
    return false;
  }
  return true;
}

bool ControlFile::truncate() {
  if (fd_ < 0) return false;
  if (::ftruncate(fd_, 0) != 0) {
    error_ = 101;
    return false;
  }
  return true;
}

bool ControlFile::readInt(int n, int& value) {
  const QByteArray bytes = readRecord(n);
  if (bytes.size() < 4) return false;
  value = BinaryRecord(bytes).i32(0);
  return true;
}

bool ControlFile::writeInt(int n, int value) {
  if (recordSize_ < 4) return false;
  BinaryRecord record(recordSize_);
  record.setI32(0, value);
  return writeRecord(n, record.bytes());
}

}  // namespace core
