#pragma once
// The statement-of-account files of an archive: "EstCon" + archive number + ".KEY" (9-byte key
// records, one per party) and ".ARC" (151-byte movement records chained per party), packed
// little-endian records read and written field by field; and the count of records read and
// written, which tells that a posting touches only its party's chain.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/state.h"
#include "storage/archive_types.h"

namespace accounts {

inline constexpr qint32 kNoMovement = 99999999;
inline constexpr int kStatementKeySize = 9;
inline constexpr int kStatementMovementSize = 151;

// Key record.
struct StatementKeyRecord {
  qint32 party = 0;
  qint32 first = kNoMovement;
  char status = 'N';  // 'N' live, 'A' deleted
};
QByteArray EncodeStatementKey(const StatementKeyRecord& k);
StatementKeyRecord DecodeStatementKey(const QByteArray& bytes);

// The first 122 bytes of a movement record, as the loaded list holds them.
struct StatementMovementData {
  int day = 0, month = 0, year = 0;
  QString description;  // up to 72 characters
  QString reference;    // up to 15
  double credit = 0;    // "Avere"
  double debit = 0;     // "Dare"
  qint32 documentNumber = 0;
  int documentYear = 0;
  int series = 0;
  qint32 progressive = 0;
};
struct StatementMovementRecord {
  StatementMovementData data;
  qint32 next = kNoMovement;
  qint32 party = 0;
  char status = 'N';
};
QByteArray EncodeStatementMovement(const StatementMovementRecord& m);
StatementMovementRecord DecodeStatementMovement(const QByteArray& bytes);
// The next record's number alone, for a walk of a chain that decodes its records later.
qint32 NextStatementMovementOf(const QByteArray& bytes);

struct StatementFileCounts {
  qint64 keysRead = 0, keysWritten = 0;
  qint64 movementsRead = 0, movementsWritten = 0;
};
StatementFileCounts& StatementFileStats();

enum class StatementFileKind { Keys, Movements, SavedKeys, SavedMovements };
QString StatementFilePath(storage::PArchivio archive, StatementFileKind kind);
// Lock slot 54 for the clients' statements, 55 for any other archive.
int StatementLockSlot(storage::PArchivio archive);

// How a statement file opens: for writing (else reading), created when missing, and waiting between
// tries when it is busy.
struct StatementFileOpen {
  bool write = false;
  bool create = false;
  bool wait = false;
};

// One open statement file of fixed-size records.
class StatementFile {
 public:
  StatementFile(const QString& path, int recordSize) : file_(path), size_(recordSize) {}
  // Opens for reading (or for writing, creating it when asked), trying up to six times with
  // growing waits when the file is there but busy.
  bool open(StatementFileOpen how);
  bool isOpen() const { return file_.isOpen(); }
  QString path() const { return file_.fileName(); }
  qint64 bytes() const { return file_.size(); }
  // When the file was last changed, in milliseconds.
  qint64 changedAt() const;
  int count() const { return int(file_.size() / size_); }
  bool contains(qint32 record) const { return record >= 0 && record < kNoMovement && record < count(); }
  QByteArray read(qint32 record);
  bool write(qint32 record, const QByteArray& bytes);
  QByteArray readAll();

 private:
  QFile file_;
  int size_;
};

}  // namespace accounts
