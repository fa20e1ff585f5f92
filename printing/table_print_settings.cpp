// One walk over the lines of the ".Dst" file serves both the reading and the writing, so the
// two can never disagree on a line.
#include "printing/table_print_settings.h"

#include <algorithm>

#include "core/folder_checks.h"
#include "core/number_format_parse.h"
#include "core/parameter_file.h"
#include "core/settings_file.h"

namespace printing {

namespace {

// The writer puts this many empty lines before the marker, but the reader looks for the marker
// itself and does not count them.
constexpr int kEmptyLinesBeforeMarker = 120;
constexpr int kMaxNoteLines = 300;
// Bounds the search, so a file without a marker cannot keep the reader looking beyond this many
// lines.
constexpr int kMaxLinesToMarker = 1000;

// Reads each line into its value.
class LineReader {
 public:
  // Strict applies to on/off lines only. The named configuration is read strictly, the settings
  // file is not.
  explicit LineReader(const QStringList& lines, bool strictBooleans = false)
      : reader_(lines), strict_(strictBooleans) {}
  void integer(int& v) { reader_.ReadParameterInteger(v); }
  void plainInteger(int& v) { reader_.ReadParameterInteger(v); }
  void real(double& v) { reader_.ReadParameterReal(v); }
  void colour(unsigned& v) {
    // The reader works on an int, so the colour goes through one and starts from its present
    // value.
    int value = int(v);
    reader_.ReadParameterInteger(value);
    v = unsigned(value);
  }
  void boolean(bool& v) {
    if (!strict_) {
      reader_.ReadParameterBoolean(v);
      return;
    }
    QString line;
    reader_.ReadRawLine(line);
    // Only a line that is exactly "1" switches the value on; other text, even " 1", gives false.
    v = line == QLatin1String("1");
  }
  void inverted(bool& v) { reader_.ReadParameterInverted(v); }
  void text(QString& v) { reader_.ReadParameterText(v); }
  void skip(int count) {
    QString ignored;
    for (int i = 0; i < count; ++i) reader_.ReadRawLine(ignored);
  }
  void version() { skip(1); }
  // The fixed part ends at its marker, however many filler lines come before it.
  void toMarker() {
    QString line;
    for (int i = 0; i < kMaxLinesToMarker && reader_.ReadRawLine(line); ++i)
      if (line == QLatin1String(kNoteBlockMarker)) return;
  }
  // A block is read up to its marker; it replaces the memo only when kept.
  void notes(QStringList& lines, bool keep = true) {
    // When the lines have run out, the memo keeps what it had instead of being emptied.
    if (reader_.atEnd()) return;
    QStringList read;
    QString line;
    while (read.size() < kMaxNoteLines && reader_.ReadRawLine(line) && line != QLatin1String(kNoteBlockMarker))
      read.append(line);
    // A block that is not kept has still been read, so the next block starts at its own first
    // line.
    if (!keep) return;
    // A block of blank lines leaves its memo empty.
    if (std::all_of(read.begin(), read.end(), [](const QString& l) { return l.trimmed().isEmpty(); })) read.clear();
    lines = read;
  }
  bool numericError() const { return reader_.numericError(); }

 private:
  core::SettingsReader reader_;
  bool strict_ = false;
};

// Writes each value in its line's form.
class LineWriter {
 public:
  // The writer's methods take changeable references like the reader's, so that one template can
  // call either class; the writer does not alter the values.
  void integer(int& v) { writer_.WriteParameterInteger(v); }
  // Writes the bare digits, unlike integer(); in the reader the two are the same.
  void plainInteger(int& v) { writer_.WriteRawLine(QString::number(v)); }
  void real(double& v) { writer_.WriteParameterReal(v); }
  void colour(unsigned& v) { writer_.WriteParameterInteger(int(v)); }
  void boolean(bool& v) { writer_.WriteParameterBoolean(v); }
  void inverted(bool& v) { writer_.WriteParameterInverted(v); }
  void text(QString& v) { writer_.WriteParameterText(v); }
  // The reader skips this line without checking it, but it must be written or each later value
  // would be read one line too early.
  void version() { writer_.WriteRawLine(QStringLiteral("Vesione291203")); }
  void toMarker() {
    writer_.WriteEmptyLines(kEmptyLinesBeforeMarker);
    writer_.WriteRawLine(QLatin1String(kNoteBlockMarker));
  }
  // The keep flag is ignored on writing: the block goes out either way, and an empty memo still
  // gets its marker. This keeps the four blocks in their places.
  void notes(QStringList& lines, bool = true) {
    for (const QString& line : lines) writer_.WriteParameterText(line);
    writer_.WriteRawLine(QLatin1String(kNoteBlockMarker));
  }
  const QStringList& lines() const { return writer_.lines(); }

 private:
  core::SettingsWriter writer_;
};

template <typename Io>
void Font(Io& io, TablePrintFont& font) {
  io.text(font.name);
  io.integer(font.style);
  io.integer(font.size);
  io.integer(font.colour);
  // Gives a blank name read from a file a usable font. On writing, the name has already gone out,
  // so this touches only the working copy.
  if (font.name.trimmed().isEmpty()) font.name = QStringLiteral("Arial");
}

// The window's copies, margins, block space and font increase, in the order of both files.
template <typename Io>
void CopiesMarginsAndSpace(Io& io, TablePrintSettingsState& s) {
  io.integer(s.Copies);
  io.real(s.LeftMargin);
  io.real(s.RightMargin);
  io.real(s.TopMargin);
  io.real(s.BottomMargin);
  io.real(s.BlockSpace);
  io.integer(s.FontIncrease);
}

template <typename Io>
void KeepSwitches(Io& io, TablePrintWindowValues& w) {
  // Pointers are needed because a braced list of plain bools would hold copies, and the values
  // read would be lost. The reserved flag also takes up a line, so it must stay in the list.
  for (bool* flag : {&w.truncate, &w.reserved, &w.keepHeading, &w.keepNotes, &w.cutHeadings, &w.keepColumnOrder})
    io.boolean(*flag);
}

// Both files end with the style masks, the empty lines, the marker and the four note blocks.
template <typename Io>
void StyleMasksAndNotes(Io& io, TablePrintWindowValues& w) {
  io.text(w.boldMask);
  io.text(w.redMask);
  io.text(w.blueMask);
  // The masks must come before this call, since on reading it passes over whatever stands ahead of
  // the marker.
  io.toMarker();
  // The keep flags come from KeepSwitches earlier in both walks, so on reading they already hold
  // the file's values here.
  io.notes(w.headingLines, w.keepHeading);
  io.notes(w.notesLines, w.keepNotes);
  io.notes(w.headingPersonal);
  io.notes(w.notesPersonal);
}

// The order of the calls is the file's format. Lines carry no names, so adding, removing or
// swapping a call makes existing files load their values into the wrong members.
template <typename Io>
void Walk(Io& io, TablePrintSettingsState& s, TablePrintWindowValues& w) {
  io.version();
  io.real(s.LeftMargin);
  io.real(s.RightMargin);
  io.real(s.TopMargin);
  io.real(s.BottomMargin);
  io.integer(s.Copies);
  io.colour(s.LineColour);
  io.real(s.LineSpacing);
  io.real(s.BlockSpace);
  io.integer(s.FontIncrease);
  io.integer(s.Orientation);
  Font(io, w.dataFont);
  Font(io, w.headingFont);
  Font(io, w.notesFont);
  for (bool* flag : {&w.printNotes, &w.printHeading, &w.headingEveryPage, &w.headingBorder, &w.notesBorder,
                     &w.gridLines, &w.averageColumns})
    io.boolean(*flag);
  io.integer(w.zoom);
  io.integer(w.maxColumnChars);
  KeepSwitches(io, w);
  io.text(w.columnOrder);
  io.text(w.totalsMask);
  io.text(w.roundingCodes);
  io.boolean(w.printTotals);
  io.text(w.totalsCaption);
  io.integer(w.totalsCaptionColumn);
  // These are the window's own values, apart from the ones in s written near the top. Each set has
  // its own lines and the two may differ.
  CopiesMarginsAndSpace(io, w.shown);
  io.integer(w.shown.Orientation);
  io.colour(w.shown.LineColour);
  io.text(w.lineSpacingText);
  io.boolean(w.keepColumnsMask);
  // The mask's line exists even when the mask is not kept: it is then written empty, and on
  // reading its text is dropped and columnsMask stays as it was. keepColumnsMask must therefore be
  // handled first.
  QString mask = w.keepColumnsMask ? w.columnsMask : QString();
  io.text(mask);
  if (w.keepColumnsMask) w.columnsMask = mask;
  io.boolean(w.keepTitle);
  io.text(w.title);
  // Stored inverted here, while WalkConfiguration stores the same switch directly, so this line
  // cannot be carried from one kind of file to the other.
  io.inverted(w.spaceLikeTable);
  io.boolean(w.autoPreview);
  io.boolean(w.autoMail);
  StyleMasksAndNotes(io, w);
}

// The named configuration's order of the same values.
template <typename Io>
void WalkConfiguration(Io& io, TablePrintWindowValues& w) {
  io.boolean(w.editTitles);
  for (bool* flag : {&w.printNotes, &w.printHeading, &w.headingEveryPage, &w.headingBorder, &w.notesBorder,
                     &w.gridLines, &w.averageColumns})
    io.boolean(*flag);
  io.text(w.columnsMask);
  io.text(w.lineSpacingText);
  io.text(w.title);
  io.colour(w.shown.LineColour);
  // Goes through an integer line instead of an on/off one. On reading only 1 means tabular; on
  // writing the assignment back changes nothing.
  int next = w.nextTabular ? 1 : 0;
  io.integer(next);
  w.nextTabular = next == 1;
  io.integer(w.shown.Orientation);
  io.integer(w.maxColumnChars);
  CopiesMarginsAndSpace(io, w.shown);
  io.plainInteger(w.zoom);
  Font(io, w.dataFont);
  Font(io, w.headingFont);
  Font(io, w.notesFont);
  KeepSwitches(io, w);
  io.text(w.columnOrder);
  io.boolean(w.printTotals);
  io.text(w.totalsCaption);
  io.integer(w.totalsCaptionColumn);
  io.text(w.totalsMask);
  io.text(w.roundingCodes);
  io.boolean(w.keepTitle);
  io.boolean(w.spaceLikeTable);
  io.boolean(w.autoPreview);
  io.boolean(w.autoMail);
  StyleMasksAndNotes(io, w);
}

}  // namespace

QStringList TablePrintConfigurationLines(const TablePrintWindowValues& window) {
  // The walk needs changeable values and may fill in a blank font name, so it works on a copy and
  // the caller's window stays untouched.
  TablePrintWindowValues w = window;
  LineWriter writer;
  WalkConfiguration(writer, w);
  return writer.lines();
}

void ReadTablePrintConfigurationLines(const QStringList& lines, TablePrintWindowValues& window, bool& numericError) {
  LineReader reader(lines, true);
  WalkConfiguration(reader, window);
  // Read after the walk, when the reader has been through all the numbers.
  numericError = reader.numericError();
}

bool LoadTablePrintConfiguration(const QString& path, TablePrintWindowValues& window) {
  QStringList lines;
  bool wasRead = false;
  // A file that cannot be opened returns before the window is touched, so its values remain as
  // they were.
  if (!core::OpenParameterFileForRead(path, false, lines, wasRead)) return false;
  bool numericError = false;
  ReadTablePrintConfigurationLines(lines, window, numericError);
  // Bad numbers are reported, but the load still counts as done and the other values stay loaded.
  core::ReportNumericErrors(numericError, path);
  return true;
}

bool SaveTablePrintConfiguration(const QString& path, const TablePrintWindowValues& window) {
  return core::OpenParameterFileForWrite(path, false, TablePrintConfigurationLines(window));
}

QStringList TablePrintSettingsLines(const TablePrintSettingsState& settings, const TablePrintWindowValues& window) {
  TablePrintSettingsState s = settings;
  TablePrintWindowValues w = window;
  LineWriter writer;
  Walk(writer, s, w);
  return writer.lines();
}

void ReadTablePrintSettingsLines(const QStringList& lines, TablePrintSettingsState& settings,
                                 TablePrintWindowValues& window, bool& numericError) {
  LineReader reader(lines);
  Walk(reader, settings, window);
  numericError = reader.numericError();
}

QString TablePrintSettingsFile(const QString& settingsKey) {
  // A blank key shares the settings file named "Default".
  return core::GetCompanySysFile(settingsKey.trimmed().isEmpty() ? QStringLiteral("Default") : settingsKey,
                                 QStringLiteral("Dst"));
}

bool LoadTablePrintSettings(const QString& path, TablePrintSettingsState& settings, TablePrintWindowValues& window) {
  QStringList lines;
  bool wasRead = false;
  // On failure both structures keep the caller's values. ShowGridPrintForm relies on this: it
  // ignores the result and carries on with its defaults.
  if (!core::OpenParameterFileForRead(path, false, lines, wasRead)) return false;
  bool numericError = false;
  ReadTablePrintSettingsLines(lines, settings, window, numericError);
  core::ReportNumericErrors(numericError, path);
  return true;
}

bool SaveTablePrintSettings(const QString& path, const TablePrintSettingsState& settings,
                            const TablePrintWindowValues& window) {
  return core::OpenParameterFileForWrite(path, false, TablePrintSettingsLines(settings, window));
}

}  // namespace printing
