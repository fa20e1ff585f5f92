#pragma once
// A disk that fails some whole-file writes and no other: while a FailingSync lives, a checked
// whole-file write whose new bytes `fails` picks meets an input/output error at its sync, as on a
// failing disk, and leaves its target as it was; `met` counts them. The files are told by what
// they hold, as the temporary file being written has no name yet.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <functional>
#include <utility>

#include "core/write_faults.h"

namespace testing_support {

// The bytes written so far to a file open for writing, read through a descriptor of its own (the
// writer's may be write-only); a folder reads as nothing.
inline QByteArray BytesWrittenTo(int fd) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  const int own = ::open(self.constData(), O_RDONLY | O_CLOEXEC);
  QByteArray bytes;
  if (own < 0) return bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(own, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(own);
  return bytes;
}

class FailingSync {
 public:
  using Choice = std::function<bool(const QByteArray& bytes)>;
  explicit FailingSync(Choice fails) {
    core::SetSyncCall([this, fails = std::move(fails)](int fd) {
      if (!fails(BytesWrittenTo(fd))) return ::fsync(fd);
      ++met_;
      return -1;
    });
  }
  ~FailingSync() { core::SetSyncCall({}); }
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;
  int met() const { return met_; }

  // The cash book's month totals of an account and year: 24 lines, each an amount.
  static bool CashBookBalances(const QByteArray& bytes) { return NumberLines(bytes, 24, true); }
  // The journal counters "NumPrgPN.dat": two lines, each a whole number.
  static bool JournalCounters(const QByteArray& bytes) { return NumberLines(bytes, 2, false); }

 private:
  static bool NumberLines(const QByteArray& bytes, qsizetype count, bool amounts) {
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || !lines.takeLast().isEmpty() || lines.size() != count) return false;
    for (const QByteArray& line : lines) {
      bool ok = false;
      if (amounts)
        line.trimmed().toDouble(&ok);
      else
        line.trimmed().toLongLong(&ok);
      if (!ok) return false;
    }
    return true;
  }
  int met_ = 0;
};

}  // namespace testing_support
