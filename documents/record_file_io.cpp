// Fixed-size records of an open document file.
#include "documents/record_file_io.h"

#include <QFile>

namespace documents {

bool ReadRecordAt(QFile& file, qint64 recordNumber, int size, QByteArray& bytes) {
  if (recordNumber < 0 || !file.seek(recordNumber * size)) return false;
  bytes = file.read(size);
  return bytes.size() == size;
}

bool WriteRecordAt(QFile& file, qint64 recordNumber, const QByteArray& bytes) {
  if (recordNumber < 0 || !file.seek(recordNumber * bytes.size())) return false;
  return file.write(bytes) == bytes.size();
}

}  // namespace documents
