#pragma once
// A record written in place in an open record file, or appended to one, whole or not at all: a
// write that fails part-way (a full disk, a failing device) puts the record's old bytes back, and
// what it added past the file's end is taken off, so the file keeps whole records only and the
// records after it as they were.
#include <QByteArray>

class QFile;

namespace core {

// The bytes written at offset of a file open without a buffer of its own (QIODevice::Unbuffered),
// so that nothing written is held back to reach the disk later. False when they are not all on
// the file; the file then holds what it held before, as far as the disk lets it be put back.
bool WriteRecordWhole(QFile& file, qint64 offset, const QByteArray& bytes);

// The bytes appended to a file open for appending without a buffer of its own, then synced to the
// disk (a journal's entry: it counts only once it is there). False when they are not all on the
// disk: the file is then cut back to the size it had, its last whole entry, and synced, so an
// append after it never follows torn bytes; as far as the disk lets it be cut back. NotSynced
// leaves the sync of whole bytes out, for an entry a stop may lose (an earlier one stands for it):
// bytes the write tears are still cut back.
enum class AppendSync { Synced, NotSynced };
bool AppendWhole(QFile& file, const QByteArray& bytes, AppendSync sync = AppendSync::Synced);

}  // namespace core
