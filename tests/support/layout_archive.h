#pragma once
// An archive written to the test data folder from a field layout: its schema (the fields laid
// end to end) and its record file (one record a row, codes 1, 2, ...), the way the engine reads
// them. The caller loads it into the descriptor it uses.
#include <QList>
#include <QString>
#include <QStringList>
#include <span>
#include <tuple>

#include "storage/archive_types.h"

namespace testing_support {

struct LayoutField {
  const char* name;
  int length;
  int format = -1;    // number format code of a numeric field; -1 for a text field
  bool date = false;  // a date field
};

// The schema alone: the fields of `layout` laid end to end, saved with that record class as
// given. Returns the first character after the last field, or 0 (the test failed) when it could
// not be written.
int WriteLayoutSchema(const QString& name, std::span<const LayoutField> layout, int recordClass, int archiveNumber);

// The schema and the records of the archive `name`; each row holds the values in field order,
// each cut or padded to its field's length. recordClass 0: the class the record length needs.
// Fails the test (gtest assertions) when either cannot be written.
void WriteLayoutArchive(const QString& name, std::span<const LayoutField> layout, const QList<QStringList>& rows,
                        int archiveNumber, storage::Tarchivio kind = storage::AArticoli78, int recordClass = 0);

// Appends records (text, code, deleted) to a new record file of the archive through a
// descriptor of its own.
void WriteArchiveRecords(const QString& name, int recordClass, const QList<std::tuple<QString, int, bool>>& records,
                         storage::Tarchivio kind);

}  // namespace testing_support
