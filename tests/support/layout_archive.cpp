/*
 * Builds archives on disk from a table of fields. WriteLayoutArchive has WriteLayoutSchema save
 * the field positions first, then joins each row into one fixed-width text and hands the texts to
 * WriteArchiveRecords, which creates the record file and appends them. Schema and records must
 * come from the same layout, or the values would not lie where the fields say.
 */
#include "support/layout_archive.h"

#include <gtest/gtest.h>

#include "storage/archive_schema.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace testing_support {

int WriteLayoutSchema(const QString& name, std::span<const LayoutField> layout, int recordClass, int archiveNumber) {
  const int count = int(layout.size());
  storage::TINF_CAMPI fields;
  storage::ClearFieldDescriptions(fields);
  // Positions count from 1 and element 0 of the descriptions is not filled: lengths 5 and 3 give
  // starts 1 and 6, and 9 is returned.
  int start = 1;
  for (int i = 0; i < count; ++i) {
    storage::INF_CAMPI& f = fields[std::size_t(i + 1)];
    f.NomeCampo = QString::fromUtf8(layout[i].name);
    f.InizioCampo = start;
    f.LunghCampo = layout[i].length;
    // Format 0 is a valid number format, and a format given takes precedence over the date flag.
    if (layout[i].format >= 0) {
      f.NUMOK = 1;
      f.ARRNM = layout[i].format;
    } else if (layout[i].date) {
      f.NUMOK = 2;
    }
    start += f.LunghCampo;
  }
  const bool saved = storage::SaveArchiveSchema(name, count, recordClass, archiveNumber, fields);
  EXPECT_TRUE(saved) << name.toStdString();
  return saved ? start : 0;
}

void WriteLayoutArchive(const QString& name, std::span<const LayoutField> layout, const QList<QStringList>& rows,
                        int archiveNumber, storage::Tarchivio kind, int recordClass) {
  const int count = int(layout.size());
  if (recordClass == 0) {
    // Reaches the same value WriteLayoutSchema returns, one more than the sum of the lengths.
    int end = 1;
    for (const LayoutField& f : layout) end += f.length;
    recordClass = storage::GetRecordClassForLength(end);
  }
  if (WriteLayoutSchema(name, layout, recordClass, archiveNumber) == 0) return;
  QList<std::tuple<QString, int, bool>> records;
  for (const QStringList& row : rows) {
    QString text;
    // A row shorter than the layout gives blanks for the fields it lacks; "ABC" in a field of 2
    // becomes "AB".
    for (int i = 0; i < count; ++i) text += row.value(i).leftJustified(layout[i].length, QLatin1Char(' '), true);
    records.append({text, int(records.size()) + 1, false});
  }
  WriteArchiveRecords(name, recordClass, records, kind);
}

void WriteArchiveRecords(const QString& name, int recordClass, const QList<std::tuple<QString, int, bool>>& records,
                         storage::Tarchivio kind) {
  storage::RecArchivio a;
  a.TipoArc7 = kind;
  ASSERT_TRUE(storage::CreateArchiveFile(&a, name, recordClass, true));
  storage::ArchiveFileOpen open(&a, storage::ArchiveAccess::Write);
  ASSERT_TRUE(open.held());
  for (const auto& [text, code, deleted] : records) {
    int c = code;
    const int position = storage::AppendArchiveRecord(&a, text, c, false);
    ASSERT_NE(position, storage::kNoPosition);
    // A deleted record is appended like the others and marked afterwards, so it still takes up a
    // position.
    if (deleted) {
      ASSERT_TRUE(storage::MarkArchiveRecordDeleted(&a, position));
    }
  }
  ASSERT_TRUE(open.close());
}

}  // namespace testing_support
