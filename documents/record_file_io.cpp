// Fixed-size records of an open document file.
#include "documents/record_file_io.h"

#include <QFile>

#include "core/file_change_journal.h"
#include "documents/record_writes_undo.h"

namespace documents {

bool ReadRecordAt(QFile& file, qint64 recordNumber, int size, QByteArray& bytes) {
  if (recordNumber < 0 || !file.seek(recordNumber * size)) return false;
  bytes = file.read(size);
  return bytes.size() == size;
}

bool WriteRecordAt(QFile& file, qint64 recordNumber, const QByteArray& bytes) {
  if (recordNumber < 0) return false;
  // A posting run in progress keeps the record as it was, to put it back if the run stops.
  if (!core::NoteFileRegion(file.fileName(), recordNumber * bytes.size(), bytes.size())) return false;
  // A save of several files in progress keeps it too, to put it back if a later file fails.
  if (!KeepRecordBeforeWrite(file, recordNumber * bytes.size(), bytes.size())) return false;
  if (!file.seek(recordNumber * bytes.size())) return false;
  return file.write(bytes) == bytes.size();
}

}  // namespace documents
