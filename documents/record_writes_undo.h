#pragma once
// A change of several document files made whole or undone: while a RecordWritesUndo lives, every
// record WriteRecordAt writes keeps the bytes it held before its first write in the change, and
// each file its size, so that a change that fails part-way (a full disk after the header was
// rewritten) puts every file back as it stood; a whole file named to it (a count file) is kept too.
#include <QByteArray>
#include <QString>
#include <map>

class QFile;

namespace documents {

class [[nodiscard]] RecordWritesUndo {
 public:
  RecordWritesUndo();
  ~RecordWritesUndo();  // stops keeping; what was written stays
  RecordWritesUndo(const RecordWritesUndo&) = delete;
  RecordWritesUndo& operator=(const RecordWritesUndo&) = delete;

  // A whole file the change may write (or make), kept as it stands now.
  void keepWholeFile(const QString& path);
  // Every kept record written back, every file cut to the size it had and every kept whole file
  // put back (one the change made removed); true when all of them are as they were.
  bool putBack();

  // What a record file held before its first write in the change.
  struct KeptFile {
    qint64 size = 0;
    std::map<qint64, QByteArray> records;  // by offset, the bytes that lay there
  };
  struct KeptWhole {
    bool existed = false;
    QByteArray bytes;
  };

 private:
  std::map<QString, KeptFile> files_;
  std::map<QString, KeptWhole> wholes_;
  RecordWritesUndo* outer_ = nullptr;
  friend bool KeepRecordBeforeWrite(QFile& file, qint64 offset, qint64 length);
};

// Called by WriteRecordAt before it writes `length` bytes at `offset` of the open file: while a
// change is kept, the bytes there are kept (once). False when they could not be read, and the
// record is then not to be written.
bool KeepRecordBeforeWrite(QFile& file, qint64 offset, qint64 length);

}  // namespace documents
