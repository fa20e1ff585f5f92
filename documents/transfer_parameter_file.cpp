// The transfer parameter file: the line table, its writing and reading.
#include "documents/transfer_parameter_file.h"

#include <QFile>
#include <QStringList>

#include "core/folder_checks.h"
#include "core/io_check.h"
#include "core/number_format_parse.h"
#include "core/number_format_state.h"
#include "core/section_marker.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace documents {

namespace transfer_parameter_file {

// The tick lines, in file order (line 1 first), then the numbers; series and sort lines apart.
bool TransferSettings::*const kTicks[] = {
    &TransferSettings::byNumber,        &TransferSettings::byDate,
    &TransferSettings::partial,         &TransferSettings::checkZeroPrices,
    &TransferSettings::group,           &TransferSettings::disabled,
    &TransferSettings::mergeArticles,   &TransferSettings::sortProduced,
    &TransferSettings::addToDocument,   &TransferSettings::openAfter,
    &TransferSettings::seriesLetters,   &TransferSettings::wholeCopy,
    &TransferSettings::allowDateChange, &TransferSettings::overrideParameters,
    &TransferSettings::severalSeries,   &TransferSettings::sameDeadlineCode,
    &TransferSettings::sameDestination,
};
int TransferSettings::*const kNumbers[] = {
    &TransferSettings::sourceSeries,       &TransferSettings::targetSeries, &TransferSettings::referencesMode,
    &TransferSettings::additionalDataMode, &TransferSettings::answerRow,
};
constexpr int kSeriesLine = 23;  // lines 18..22 are the numbers
// The last line the reading indexes is lines[27]; shorter files are padded to this length first,
// so no index runs past the end.
constexpr int kReadLines = 28;

// An unticked option is an empty line, not "0". The reading accepts exactly "1" as ticked, so any
// other text counts as unticked.
QString Tick(bool on) { return on ? QStringLiteral("1") : QString(); }

}  // namespace transfer_parameter_file

using namespace transfer_parameter_file;

// The number is padded to two digits: mode 5 gives "TrasfDupl_05", mode 12 "TrasfDupl_12".
QString TransferParameterFileName(TransferMode mode) {
  return core::GetCompanySysFile(
      QStringLiteral("TrasfDupl_") + QStringLiteral("%1").arg(TransferModeNumber(mode), 2, 10, QLatin1Char('0')),
      QStringLiteral("dat"));
}

bool TransferParameterFileExists(TransferMode mode) { return QFile::exists(TransferParameterFileName(mode)); }

// 17 ticks, 5 numbers, the series line and 5 closing ticks make 28 lines; blanks then fill up to
// 88 and the marker takes the last place.
QStringList TransferParameterLines(const TransferSettings& s) {
  QStringList lines;
  for (bool TransferSettings::*tick : kTicks) lines << Tick(s.*tick);
  for (int TransferSettings::*number : kNumbers) lines << QString::number(s.*number);
  QString series;
  for (bool ticked : s.tickedSeries) series += ticked ? QLatin1Char('S') : QLatin1Char('N');
  // One letter per series in list order: ticked, unticked, ticked gives "SNS". With no series the
  // line is still added, empty, so the lines below keep their places.
  lines << core::TrimControls(series);
  lines << Tick(s.splitByColumn6) << Tick(s.sortBy == TransferSortBy::Name) << Tick(s.sortBy == TransferSortBy::Number)
        << Tick(s.sortBy == TransferSortBy::Date) << Tick(s.splitByCategory);
  while (lines.size() < kTransferParameterLines - 1) lines << QString();
  lines << QString::fromLatin1(core::kSectionMarker);
  return lines;
}

// The mode in the settings only picks the file; it is not among the lines written.
bool SaveTransferParameters(const TransferSettings& s) {
  if (core::WriteTextLines(TransferParameterFileName(s.mode), TransferParameterLines(s))) return true;
  // The writer returns just true or false, so the error code is set by hand before the check that
  // reports it.
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  return false;
}

// The caller sets s.mode and the length of tickedSeries beforehand: the first picks the file, the
// second says how many letters of the series line are used.
bool LoadTransferParameters(TransferSettings& s) {
  const QString name = TransferParameterFileName(s.mode);
  QStringList lines;
  if (!QFile::exists(name) || !core::ReadTextLines(name, lines)) {
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
  } else {
    while (lines.size() < kReadLines) lines << QString();
    // One counter runs through both tables, 0..16 for the ticks and 17..21 for the numbers.
    int line = 0;
    for (bool TransferSettings::*tick : kTicks) s.*tick = lines[line++] == QLatin1String("1");
    bool numberError = false;
    for (int TransferSettings::*number : kNumbers) {
      const QString& text = lines[line++];
      bool ok = false;
      // An empty line, padded ones included, fails the conversion too and counts as a bad number.
      s.*number = text.trimmed().toInt(&ok);
      if (!ok) {
        s.*number = 0;
        core::NumberFormatGlobals().LastBadNumberText = text;
        numberError = true;
      }
    }
    const QString series = lines[kSeriesLine - 1];
    // With "SNS" and four series the ticks become true, false, true, false; letters beyond the
    // list are ignored.
    for (int i = 0; i < s.tickedSeries.size(); ++i)
      s.tickedSeries[i] = i < series.size() && series[i].toUpper() == QLatin1Char('S');
    s.splitByColumn6 = lines[23] == QLatin1String("1");
    const bool byName = lines[24] == QLatin1String("1"), byNumber = lines[25] == QLatin1String("1"),
               byDate = lines[26] == QLatin1String("1");
    // If several sort lines are ticked, name wins over number and number over date.
    s.sortBy = byName     ? TransferSortBy::Name
               : byNumber ? TransferSortBy::Number
               : byDate   ? TransferSortBy::Date
                          : TransferSortBy::Name;
    s.splitByCategory = lines[27] == QLatin1String("1");
    // Bad numbers don't make the load fail: the other options are already in place and the result
    // stays true.
    core::ReportNumericErrors(numberError, name);
    return true;
  }
  return false;
}

bool DeleteTransferParameters(TransferMode mode) {
  const QString name = TransferParameterFileName(mode);
  return !QFile::exists(name) || QFile::remove(name);
}

}  // namespace documents
