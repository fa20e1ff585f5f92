// The RiBa field definitions and the bank data files.
#include "accounts/riba_data_files.h"

#include <QFile>
#include <QTime>

#include "core/clock.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace accounts {

namespace {

// Finds and reads the definition grids of the RiBa fields, and loads and saves the data of each
// bank. Both kinds of file are plain lines whose meaning lies in their order, so LoadRibaBankData
// and SaveRibaBankData must keep the same layout: a version line, five option lines, filler, a
// marker, then the values. The definitions are loaded first by the RiBa window, because their
// number decides how many bank values are read.
const QString kBankDataVersion = QStringLiteral("Vers-06-05");
const QString kBankDataMarker = QStringLiteral("#{@]");
// Blank lines written between the options and the marker. The loader skips whatever stands there,
// so further options can take their place without moving the values.
constexpr int kBankDataFillerLines = 30;
// Limits the search for the marker in a file that does not contain it.
constexpr int kBankDataMaxSkip = 1001;

// The loader takes only "1" as ticked, so an empty line means off.
QString Flag(bool on) { return on ? QStringLiteral("1") : QString(); }

}  // namespace

QString RibaDefinitionFile(const QString& name) {
  // A copy already in the system data folder comes before the shipped one and is not overwritten.
  const QString installed = core::InSysFolder(name);
  if (QFile::exists(installed)) return installed;
  const QString shipped = core::FindShippedFile(name);
  if (shipped.isEmpty()) return {};
  // Installed once into the system data folder; when that fails the shipped file is read.
  return core::CopyWholeFile(shipped, installed) ? installed : shipped;
}

void LoadRibaFieldDefinitions(RibaDefinitions& grid, const QString& fileName) {
  // Blanks the cells before anything can fail, so a file that cannot be read leaves no old
  // definitions behind.
  for (QStringList& row : grid)
    for (QString& cell : row) cell.clear();
  QStringList lines;
  if (fileName.isEmpty() || !QFile::exists(fileName) || !core::ReadTextLines(fileName, lines)) return;
  bool error = false;
  // Only the first four characters of the line are the count, and a negative one is taken as 0. A
  // bad count is remembered and reported once, after the grid is filled.
  const auto count = [&](int line) {
    bool bad = false;
    const int n = core::TextToIntFlag(lines.value(line).left(4).trimmed(), bad);
    error = error || bad;
    return bad ? 0 : std::max(0, n);
  };
  const int rows = count(1), columns = count(2);
  // Every cell is a line of the file: a count beyond them is a damaged file, not a size to reserve.
  // Each count is bounded on its own too, since no rows times any number of columns is no cell.
  const qsizetype bound = lines.size();
  if (rows > bound || columns > bound || qint64(rows) * columns > bound) {
    grid.clear();
    core::ShowError(QStringLiteral("File parametri errato\n") + fileName);
    return;
  }
  grid = RibaDefinitions(rows, QStringList(columns));
  // The cells start at index 3, row after row: with 7 columns, row 2 column 4 is at 3 + 2 * 7 + 4
  // = 21. Cells past the last line are empty.
  int line = 3;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) grid[r][c] = lines.value(line++);
  core::ReportNumericErrors(error, fileName);
}

QString RibaBankDataName(const QString& typed) { return core::KeepNameChars(core::FileBaseName(typed.trimmed())); }

QString RibaBankDataFile(const QString& name) {
  if (core::IsBlank(name)) return {};
  return core::InSysFolder(core::ReplaceExtension(name.trimmed(), QStringLiteral("drb")));
}

QString StampedSupportName() {
  return QStringLiteral("Creato alle ") + core::Now().time().toString(QStringLiteral("HH:mm:ss"));
}

bool LoadRibaBankData(const QString& name, RibaBankData& data) {
  const QString file = RibaBankDataFile(name);
  QStringList lines;
  if (file.isEmpty() || !QFile::exists(file) || !core::ReadTextLines(file, lines)) return false;
  // Index 0 holds the version, which is not checked.
  data.supportName = lines.value(1);
  data.stampHours = core::IsBlank(data.supportName);
  if (data.stampHours) data.supportName = StampedSupportName();
  data.fileName = lines.value(2);
  data.skipMandatoryCheck = lines.value(3) == QStringLiteral("1");
  data.skipNumericCheck = lines.value(4) == QStringLiteral("1");
  data.mergeSameDebtor = lines.value(5) == QStringLiteral("1");
  int line = 6;
  // The index is moved on before the comparison, so after the marker it already points to the
  // first value.
  for (int skipped = 0; line < lines.size() && skipped < kBankDataMaxSkip; ++skipped)
    if (lines[line++] == kBankDataMarker) break;
  // The caller sizes the list beforehand; an empty list reads no values.
  for (QString& value : data.values) value = lines.value(line++);
  return true;
}

bool SaveRibaBankData(const QString& name, const RibaBankData& data) {
  const QString file = RibaBankDataFile(name);
  if (file.isEmpty()) return false;
  // The order is the one LoadRibaBankData reads. A stamped name is stored as blank, which makes
  // the next load tick the option again and stamp the new time.
  QStringList lines = {kBankDataVersion,
                       data.stampHours ? QString() : core::SettingsTextOf(data.supportName),
                       core::SettingsTextOf(data.fileName),
                       Flag(data.skipMandatoryCheck),
                       Flag(data.skipNumericCheck),
                       Flag(data.mergeSameDebtor)};
  for (int i = 0; i < kBankDataFillerLines; ++i) lines.append(QString());
  lines.append(kBankDataMarker);
  for (const QString& value : data.values) lines.append(core::SettingsTextOf(value));
  if (core::WriteTextLines(file, lines)) return true;
  core::ShowError(QStringLiteral("Scrittura su ") + file +
                  QStringLiteral(" non riuscita: i dati della Banca non sono stati salvati"));
  return false;
}

}  // namespace accounts
