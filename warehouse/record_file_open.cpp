// Opening a warehouse record file, with its creation when missing.
#include "warehouse/record_file_open.h"

#include "core/io_check.h"
#include "core/text_file.h"
#include "core/write_opening.h"

namespace warehouse {

bool OpenRecordFile(QFile& file, QIODevice::OpenMode mode, MissingFile missing, const QByteArray& firstRecord,
                    const QString& label) {
  constexpr int kTries = 6;
  // Never created by the open itself: a file made here gets its first record.
  mode |= QIODevice::ExistingOnly;
  int error = 0;
  for (int attempt = 1; attempt <= kTries && !file.isOpen(); ++attempt) {
    const core::WriteOpening opening = core::OpenForWriting(file, mode);
    if (opening) break;
    error = core::RecordIOResult(file, opening);
    // A file the checks refuse stays refused: told once, neither tried again nor made afresh.
    if (opening.refused()) {
      core::IOResult();
      return false;
    }
  }
  core::IOResult();
  if (!file.isOpen() && missing == MissingFile::Create &&
      core::AllowCreateMissingFile(error, file.fileName(), label, true) &&
      core::WriteFileBytes(file.fileName(), firstRecord))
    static_cast<void>(core::OpenForWriting(file, mode));
  return file.isOpen();
}

}  // namespace warehouse
