// The remembered widths of the search list's columns, one file per archive.
#include "core/column_widths.h"

#include <QFileInfo>
#include <QStringList>

#include "core/file_lookup.h"
#include "core/io_check.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace core {

// Keeps the search grid's column widths in one shared state and moves them to and from a text file
// for each archive. Loading and saving both work on this state, so loading an archive replaces the
// widths of the one before. Values are found by their place in the file, so both routines must
// take the widths first and the check value last.
SearchColumnWidthsState& SearchColumnWidths() { return StateOf<SearchColumnWidthsState>(); }

QString SearchColumnWidthsFilePath(int archiveNumber) {
  // Archive 0 gives "LarCol.DAT", archive 3 gives "LarCol3.DAT".
  const QString number = archiveNumber == 0 ? QString() : QString::number(archiveNumber);
  return FindFileNoCase(WorkingFolders().SysFolder, QStringLiteral("LarCol") + number + QStringLiteral(".DAT"));
}

bool LoadSearchColumnWidths(int archiveNumber) {
  SearchColumnWidthsState& s = SearchColumnWidths();
  // Cleared before the file is looked for, so a missing file leaves zeros and not the previous
  // archive's widths.
  s.ColumnWidths.fill(0);
  s.ColumnWidthsCheck = 0;
  const QString path = SearchColumnWidthsFilePath(archiveNumber);
  QStringList lines;
  if (!QFileInfo::exists(path) || !ReadTextLines(path, lines)) return false;
  SettingsReader reader(lines);
  for (int& width : s.ColumnWidths) reader.ReadParameterInteger(width);
  reader.ReadParameterReal(s.ColumnWidthsCheck);
  ReportNumericErrors(reader.numericError(), QFileInfo(path).fileName());
  return !reader.numericError();
}

bool SaveSearchColumnWidths(int archiveNumber) {
  const SearchColumnWidthsState& s = SearchColumnWidths();
  QStringList lines;
  for (int width : s.ColumnWidths) lines.append(QString::number(width));
  // Written as it stands in the state: a caller that changed widths must have updated it before
  // saving.
  lines.append(FormatCheckValue(s.ColumnWidthsCheck));
  const bool written = WriteTextLines(SearchColumnWidthsFilePath(archiveNumber), lines);
  SetIOResult(written ? 0 : IOWriteFault);
  CheckWriteIOResult(QStringLiteral("SaveColumnWidths"));
  return written;
}

QString FormatCheckValue(double value) {
  // QString gives "1.23400000000000e+03": the exponent is widened to four digits.
  const QString text = QString::number(value < 0 ? -value : value, 'e', 14);
  const qsizetype e = text.indexOf(u'e');
  const QString mantissa = text.left(e);
  const QChar sign = text.at(e + 1);
  const QString digits = text.mid(e + 2).rightJustified(4, u'0');
  // The blank takes the place of the minus sign, so -1234 becomes "-1.23400000000000E+0003", as
  // long as its positive counterpart.
  return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + mantissa + QStringLiteral("E") + sign + digits;
}

}  // namespace core
