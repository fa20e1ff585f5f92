// The summary export's layout files and the import of a target field list.
#include <QRegularExpression>

#include "core/field_lists.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/tables_codes.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "summaries/summary_export.h"

namespace summaries {

namespace {

// The last row whose column 1 is filled, + 1 (1 when none): the rows a section keeps.
int FilledRowCount(const QList<QStringList>& rows) {
  int last = 0;
  for (int r = 1; r < rows.size(); ++r)
    if (!rows[r].value(1).trimmed().isEmpty()) last = r;
  // With rows 1 and 3 filled the result is 4: the blank row 2 is kept. WriteSection reads it as a
  // count that includes the title row, InsertTargetFieldConstant as the index of the first row
  // after the last filled one.
  return last + 1;
}

// Writes the row and column counts, then each row as its cells, some blank lines and a marker, and
// last a closing block with its own marker. Titles and column 0 are left out, since ReadSection
// keeps the former and renumbers the latter.
void WriteSection(QStringList& out, const QList<QStringList>& rows, int rowCount, int columns) {
  out << QString::number(rowCount) << QString::number(columns);
  for (int r = 1; r < rowCount; ++r) {
    for (int c = 1; c < columns; ++c) out << core::SettingsTextOf(rows.value(r).value(c));
    // The padding is half the columns but at least 2: 11 columns give 5 blank lines, 3 columns
    // give 2. The reader jumps to the marker, so it does not depend on this number.
    for (int i = 0; i < std::max(columns / 2, 2); ++i) out << QString();
    out << QString::fromLatin1(core::kSectionMarker);
  }
  for (int i = 0; i < 15; ++i) out << QString();
  out << QString::fromLatin1(core::kSectionMarker);
}

// Reads the layout lines in order. Past the end it returns empty text, so a short file gives blank
// settings instead of an invalid access. It holds a reference, so the list must outlive the
// cursor.
struct LineCursor {
  const QStringList& lines;
  int at = 0;
  bool bad = false;
  QString next() { return at < lines.size() ? lines[at++] : QString(); }
  int integer() { return core::TextToIntFlag(next(), bad); }
  // Moves just past the next marker, giving up at the end of the lines or after 1000 of them.
  void skipToMarker() {
    for (int i = 0; i < 1000 && at < lines.size(); ++i)
      if (lines[at++] == QLatin1String(core::kSectionMarker)) return;
  }
};

// Reads one section as WriteSection lays it out. A negative extraRows keeps the table's own row
// count; otherwise the table is rebuilt with the rows of the file plus that many.
void ReadSection(LineCursor& in, QList<QStringList>& rows, int extraRows) {
  const int count = in.integer();
  const int columns = in.integer();
  // The width comes from the title row, so the table must already have its titles before a layout
  // is read into it.
  const int tableColumns = rows.isEmpty() ? 0 : int(rows[0].size());
  if (extraRows >= 0) {
    const QStringList titles = rows.value(0);
    rows = QList<QStringList>{titles};
    // A count of 4 with 60 extra rows gives 64 rows, titles included: 3 from the file and 60 left
    // free for new entries.
    for (int r = 1; r < extraRows + count; ++r) rows.append(QStringList(tableColumns));
  }
  // Clears the earlier cells, so rows missing from the file do not keep values of the layout held
  // before.
  for (int r = 1; r < rows.size(); ++r) rows[r] = QStringList(tableColumns);
  for (int r = 1; r < count; ++r) {
    for (int c = 1; c < columns; ++c) {
      // Cells of columns the table does not have are not read here; the jump to the row's marker
      // passes over them.
      if (c >= tableColumns) continue;
      // Read before the row is checked, so the cursor stays in step when the file has more rows
      // than the table.
      const QString cell = in.next();
      if (r < rows.size()) rows[r][c] = cell;
    }
    in.skipToMarker();
  }
  in.skipToMarker();
  for (int r = 1; r < rows.size(); ++r) rows[r][0] = QString::number(r);
}

}  // namespace

QString GetDefaultExportLayoutFile() {
  return core::GetCompanySysFile(QStringLiteral("Ultima"), QStringLiteral("~24"));
}

// The order of these settings is the file format: ReadExportLayoutLines takes them back by
// position, so both must change together.
QStringList ExportLayoutLines(const SummaryExportLayout& l) {
  QStringList out{core::SettingsTextOf(l.fileName),        core::SettingsTextOf(l.folder),
                  core::IntToStrOrEmpty(l.recordKind),     core::IntToStrOrEmpty(l.qualifier),
                  core::IntToStrOrEmpty(l.delimiter),      core::IntToStrOrEmpty(l.numberMode),
                  core::IntToStrOrEmpty(l.categoryOption), core::SettingsBooleanText(l.sameFileName),
                  core::SettingsBooleanText(l.fieldNames), core::IntToStrOrEmpty(l.specQualifier),
                  core::IntToStrOrEmpty(l.specDelimiter),  core::SettingsBooleanText(l.standard)};
  for (int i = 0; i < 60; ++i) out << QString();
  out << QString::fromLatin1(core::kSectionMarker);
  // The first four tables are written in full because a row's place identifies its field. The
  // constants and target fields stop at their last filled row.
  for (int t = 0; t < 4; ++t) WriteSection(out, l.tables[t], int(l.tables[t].size()), kExpColumns);
  WriteSection(out, l.tables[4], FilledRowCount(l.tables[4]), kExpColumns);
  WriteSection(out, l.targetFields, FilledRowCount(l.targetFields), 3);
  return out;
}

// A blank name fails silently, while a failed write also shows an error.
bool SaveSummaryExportLayout(const QString& file, const SummaryExportLayout& l) {
  if (file.trimmed().isEmpty()) return false;
  if (core::WriteTextLines(file, ExportLayoutLines(l))) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + file);
  return false;
}

void ReadExportLayoutLines(const QStringList& lines, SummaryExportLayout& l, bool& badNumber) {
  LineCursor in{lines};
  l.fileName = in.next();
  l.folder = in.next();
  l.recordKind = in.integer();
  l.qualifier = in.integer();
  l.delimiter = in.integer();
  l.numberMode = in.integer();
  l.categoryOption = in.integer();
  // Only "1" counts as true; an empty or missing line gives false.
  l.sameFileName = in.next() == QStringLiteral("1");
  l.fieldNames = in.next() == QStringLiteral("1");
  l.specQualifier = in.integer();
  l.specDelimiter = in.integer();
  l.standard = in.next() == QStringLiteral("1");
  in.skipToMarker();
  // These tables keep the size they came with, so surplus rows in the file are read and dropped.
  for (int t = 0; t < 4; ++t) ReadSection(in, l.tables[t], -1);
  ReadSection(in, l.tables[4], 60);
  ReadSection(in, l.targetFields, 30);
  badNumber = in.bad;
}

bool LoadSummaryExportLayout(const QString& file, SummaryExportLayout& l) {
  if (file.trimmed().isEmpty()) return false;
  QStringList lines;
  // The lines are read in full before the layout is touched, so a failed read leaves it unchanged.
  // Bad numbers are reported later but still count as loaded.
  if (!core::ReadTextLines(file, lines)) return false;
  bool bad = false;
  ReadExportLayoutLines(lines, l, bad);
  core::ReportNumericErrors(bad, file);
  return true;
}

namespace {

// The next field of the source, trimmed: up to the separator, or between qualifiers when it starts
// with one.
QString TakeQualifiedField(QString& source, const QString& separator, const QString& qualifier) {
  if (!qualifier.isEmpty() && source.startsWith(qualifier)) {
    // The search starts after the opening qualifier. From "Rossi, Mario",12 with a comma as
    // separator the field is Rossi, Mario, its inner comma kept, and 12 remains in the source.
    const qsizetype end = source.indexOf(qualifier, qualifier.size());
    if (end > 0) {
      const QString field = source.mid(qualifier.size(), end - qualifier.size());
      source = source.mid(end + qualifier.size());
      if (!separator.isEmpty() && source.startsWith(separator)) source = source.mid(separator.size());
      return core::TrimControls(field);
    }
  }
  // Also reached when the closing qualifier is missing; the text is then cut at the separator like
  // an unqualified field.
  return core::TrimControls(core::TakeField(source, separator));
}

void GrowTo(QList<QStringList>& rows, int count) {
  while (rows.size() < count) rows.append(QStringList(3));
}

}  // namespace

// Importing column 1 starts the list afresh and drops the old examples, so the names must come
// before the examples of column 2.
void ImportTargetFieldList(SummaryExportLayout& l, int column, const QString& text, int line) {
  QList<QStringList>& rows = l.targetFields;
  // The pair \r\n stands first in the pattern so that it counts as one line end, not two.
  const QStringList textLines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // With this delimiter each line of the text is one field, and the line argument is ignored.
  if (l.specDelimiter == 11) {
    if (column == 1) {
      rows = QList<QStringList>{rows.value(0, QStringList(3))};
      // Leaves ten free rows after the names: 20 lines give 31 rows, titles included.
      GrowTo(rows, int(textLines.size()) + 11);
    }
    // Column 2 does not enlarge the list here, so lines beyond its last row are dropped.
    for (int i = 0; i < textLines.size() && i + 1 < rows.size(); ++i) rows[i + 1][column] = textLines[i];
  } else {
    if (column == 1) {
      rows = QList<QStringList>{rows.value(0, QStringList(3))};
      GrowTo(rows, 31);
    }
    // A line number past the end gives empty text, and then no field is filled.
    QString source = line < 0 ? text : textLines.value(line);
    const QString separator = core::GetSeparatorByKind(l.specDelimiter);
    const QString qualifier = l.specQualifier == 1   ? QStringLiteral("'")
                              : l.specQualifier == 2 ? QStringLiteral("\"")
                                                     : QString();
    for (int j = 1; !source.isEmpty(); ++j) {
      // Grows in steps of 30 rows: the 31st field finds 31 rows and extends the list to 61.
      if (j >= rows.size()) GrowTo(rows, int(rows.size()) + 30);
      rows[j][column] = TakeQualifiedField(source, separator, qualifier);
    }
  }
  for (int r = 1; r < rows.size(); ++r) rows[r][0] = QString::number(r);
}

bool InsertTargetFieldConstant(SummaryExportLayout& l, int k) {
  if (k < 1 || k >= l.targetFields.size()) return false;
  QList<QStringList>& constants = l.tables[4];
  const int row = FilledRowCount(constants);
  // The last row is already filled; nothing has been changed at this point.
  if (row >= constants.size()) return false;
  QStringList& cells = constants[row];
  // The name only labels the row, since ConstantValue ignores text without a tag; the example goes
  // into the prefix to be the constant's text. Cells not set here keep their content.
  cells[kExpField] = l.targetFields[k].value(1);
  cells[kExpPos] = QString::number(k);
  cells[kExpExport] = QStringLiteral("S");
  cells[kExpPrefix] = l.targetFields[k].value(2);
  return true;
}

}  // namespace summaries
