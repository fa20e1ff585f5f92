#pragma once
// A shared control file opened for one operation: fixed-size records read and written in place,
// the whole file held under an OS byte-range lock (open file description lock) from open to
// close, so a read-test-write is atomic between stations, also on network file systems.
// A station that dies loses its OS lock with it.
#include <QByteArray>
#include <QString>

namespace core {

class ControlFile {
 public:
  // Opens (creating it when asked) and waits for the exclusive lock. isOpen() tells the result;
  // errorCode() the file error number (2 not found, 3 path not found, 5 access denied).
  ControlFile(const QString& path, int recordSize, bool create = false);
  ~ControlFile();  // unlocks and closes
  ControlFile(const ControlFile&) = delete;
  ControlFile& operator=(const ControlFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int errorCode() const { return error_; }
  int recordCount() const;  // whole records in the file
  // Record n (from 0); empty when it lies beyond the end or cannot be read.
  QByteArray readRecord(int n);
  bool writeRecord(int n, const QByteArray& bytes);  // exactly one record; flushed by close
  bool truncate();                                   // empties the file

  // 4-byte little-endian integer records.
  bool readInt(int n, int& value);
  bool writeInt(int n, int value);

 private:
  int fd_ = -1;
  int recordSize_;
  int error_ = 0;
};

}  // namespace core
