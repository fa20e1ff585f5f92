#pragma once
// Fixed-size records of an open document file, addressed by record number.
#include <QByteArray>

class QFile;

namespace documents {

// Record n (from 0) of `size` bytes; false when the file is too short or cannot be read.
bool ReadRecordAt(QFile& file, qint64 recordNumber, int size, QByteArray& bytes);
// Writes the bytes as record n of their own size; false when anything failed.
bool WriteRecordAt(QFile& file, qint64 recordNumber, const QByteArray& bytes);

}  // namespace documents
