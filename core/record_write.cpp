// Record writes in place that put the old bytes back when they fail.
#include "core/record_write.h"

#include <unistd.h>

#include <QFile>

#include "core/text_file.h"
#include "core/write_faults.h"

namespace core {

namespace record_write {

// The bytes written at offset through the file's own descriptor, so that the file keeps the error
// of the write that failed for its report; true when all are on the file.
bool PutBack(QFile& file, qint64 offset, const QByteArray& bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(file.handle(), bytes.constData() + done, size_t(bytes.size() - done), offset + done);
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace record_write

bool WriteRecordWhole(QFile& file, qint64 offset, const QByteArray& bytes) {
  const qint64 size = file.size();
  // What the write covers of the file as it is: the bytes to put back if it fails.
  QByteArray old;
  if (offset < size) {
    if (!file.seek(offset)) return false;
    old = file.read(qMin<qint64>(bytes.size(), size - offset));
    if (old.size() != qMin<qint64>(bytes.size(), size - offset)) return false;
  }
  if (!file.seek(offset)) return false;
  bool whole = false;
  if (const qint64 cut = TakeRecordWriteCut(); cut >= 0)
    file.write(bytes.left(cut));  // the disk fills after `cut` bytes
  else
    whole = file.write(bytes) == bytes.size() && file.flush();
  if (whole) return true;
  if (!old.isEmpty()) record_write::PutBack(file, offset, old);
  if (file.size() > size) file.resize(size);
  return false;
}

bool AppendWhole(QFile& file, const QByteArray& bytes, AppendSync sync) {
  const qint64 size = file.size();
  bool whole = false;
  if (const qint64 cut = TakeAppendCut(); cut >= 0 && cut < bytes.size()) {
    file.write(bytes.left(cut));  // the device fails after `cut` bytes
  } else {
    const bool synced = sync == AppendSync::Synced;
    if (synced) CountDataSync();
    whole = file.write(bytes) == bytes.size() && file.flush() && cut < 0 && (!synced || SyncToDisk(file.handle()) == 0);
  }
  if (whole) return true;
  // Bytes of a failed sync may be on the disk or not: none of them counts.
  if (file.size() != size && ::ftruncate(file.handle(), size) == 0) {
    CountDataSync();
    SyncToDisk(file.handle());
  }
  return false;
}

}  // namespace core
