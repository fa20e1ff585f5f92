// Line kinds of the settings text files and the table-driven load and save of their lines.
#include "core/settings_file.h"

#include <QLocale>
#include <QSet>

#include "core/char_filters.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_prepare.h"
#include "core/number_format_state.h"
#include "core/text_utils.h"

namespace core {

namespace settings_file {

// The code that writes and reads real values: up to eight decimals, trailing zeros dropped.
constexpr int kPlainNumberCode = 30;

// Writes the value of one line from its field, or the kind's empty value for a reserved line.
void WriteEntry(const SettingLine& e, void* field, SettingsWriter& w) {
  // Each kind appends exactly one line, with or without a field, so the entries after it keep
  // their place in the file. The field must really be of the type its kind stands for, as the
  // casts check nothing.
  switch (e.kind) {
    case LineKind::Text: w.WriteParameterText(field ? *static_cast<QString*>(field) : QString()); break;
    case LineKind::Integer: w.WriteParameterInteger(field ? *static_cast<int*>(field) : 0); break;
    case LineKind::Real: w.WriteParameterReal(field ? *static_cast<double*>(field) : 0.0); break;
    case LineKind::Boolean: w.WriteParameterBoolean(field ? *static_cast<bool*>(field) : false); break;
    case LineKind::Inverted:
      // A reserved inverted line is written as an empty line, as every reserved line is.
      if (field)
        w.WriteParameterInverted(*static_cast<bool*>(field));
      else
        w.WriteRawLine(QString());
      break;
    case LineKind::Character: w.WriteParameterCharacter(field ? *static_cast<QChar*>(field) : QChar(u' ')); break;
  }
}

// Reads one line into its field (a reserved line is read and dropped).
void ReadEntry(const SettingLine& e, void* field, SettingsReader& r) {
  switch (e.kind) {
    case LineKind::Text: {
      // The reader's answer is not looked at and v starts empty, so a call at the end of the file
      // would clear the field: ReadSettingsLines stops before that.
      QString v;
      r.ReadParameterText(v);
      if (!field) break;
      if (e.keepChars > 0) v = LeftCharacters(v, e.keepChars);
      *static_cast<QString*>(field) = v;
      break;
    }
    case LineKind::Integer: {
      // Starts from the field's present value, which the reader leaves alone when no line is left;
      // the kinds below do the same.
      int v = field ? *static_cast<int*>(field) : 0;
      r.ReadParameterInteger(v);
      if (field) *static_cast<int*>(field) = v;
      break;
    }
    case LineKind::Real: {
      double v = field ? *static_cast<double*>(field) : 0.0;
      r.ReadParameterReal(v);
      if (field) *static_cast<double*>(field) = v;
      break;
    }
    case LineKind::Boolean:
    case LineKind::Inverted: {
      bool v = field ? *static_cast<bool*>(field) : false;
      if (e.kind == LineKind::Boolean)
        r.ReadParameterBoolean(v);
      else
        r.ReadParameterInverted(v);
      if (field) *static_cast<bool*>(field) = v;
      break;
    }
    case LineKind::Character: {
      QChar v = field ? *static_cast<QChar*>(field) : QChar();
      r.ReadParameterCharacter(v);
      if (field) *static_cast<QChar*>(field) = v;
      break;
    }
  }
}

// A numeric line holds only what the writers put there (digits, sign, decimal marks,
// exponent, blanks): the number reader would take letters, "%" or bytes of another encoding
// for an expression or drop them, and read a damaged line as 0 without a word.
bool LooksNumeric(const QString& text) {
  // Only the characters are checked, not their order: "1.234,5" and "-2E3" pass, "5%" and "12a" do
  // not. An empty text passes, and what it is worth is left to the number reader.
  for (const QChar c : text)
    if (!c.isDigit() && !QStringLiteral(" ,.+-Ee").contains(c)) return false;
  return true;
}

// Null marks a reserved line. The cast lets one accessor serve both loading and saving; callers
// that were given a const state only read through the pointer.
void* FieldOf(const SettingLine& e, const void* state) { return e.field ? e.field(const_cast<void*>(state)) : nullptr; }

}  // namespace settings_file

// ---- texts of the kinds ----------------------------------------------------------------------

QString SettingsTextOf(const QString& value) { return TrimThenRemoveControls(value); }

// Zero becomes an empty line, the same text a reserved integer line gets.
QString IntToStrOrEmpty(int value) { return value == 0 ? QString() : QString::number(value); }

QString FormatPlainNumber(double value) {
  // Numbers written into files never carry the group separator of the settings.
  NumberFormatState& nf = NumberFormatGlobals();
  // The mode is shared by all users of these globals, so it is put back before returning;
  // otherwise later numbers would be formatted with the mode meant for files.
  const int savedMode = nf.ThousandsSeparatorMode;
  nf.ThousandsSeparatorMode = 2;
  const QString text = FormatNumber(settings_file::kPlainNumberCode, true, value);
  nf.ThousandsSeparatorMode = savedMode;
  return text;
}

QString SettingsBooleanText(bool value) { return value ? QStringLiteral("1") : QString(); }

// Sets error to true on a text it cannot read. A caller passes it in as false and looks at it
// before using the result.
double ParseFloatWithExponent(const QString& text, bool& error) {
  const qsizetype e = text.indexOf(u'E');
  // Only a capital E at index 10 or later takes this branch: "1.234567890E5" has it at 11 and
  // gives 123456.789. With no E (index -1) or an earlier one, as in "1.5E3", the text goes to the
  // ordinary number reader below.
  if (e >= 10) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok) return v;
    error = true;
    NumberFormatGlobals().LastBadNumberText = text;
    return 0.0;
  }
  return TextToFloatFlag(StripGroupingIfComma(text), settings_file::kPlainNumberCode, error);
}

// ---- reader ----------------------------------------------------------------------------------

SettingsReader::SettingsReader(QStringList lines, EmptyLinesAfterTheFile after)
    : lines_(std::move(lines)), emptyAfter_(qMax(0, after.count)) {}

// At the end it answers false and leaves line untouched, which is why the typed readers built on
// it leave their value alone too.
bool SettingsReader::take(QString& line) {
  if (atEnd()) return false;
  // Past the last real line, but before atEnd(), the reader hands out the empty lines it was told
  // to add after the file.
  if (position_ < lines_.size())
    line = lines_.at(position_);
  else
    line.clear();
  // Added empty lines are counted like real ones, so position_ is always the number of lines
  // taken.
  ++position_;
  return true;
}

void SettingsReader::markBad(const QString& text) {
  numericError_ = true;
  lastBadText_ = text;
  NumberFormatGlobals().LastBadNumberText = text;  // as the number readers keep it
  // 0 means no bad line so far; real line numbers start at 1.
  if (firstBadLine_ == 0) {
    firstBadLine_ = static_cast<int>(position_);  // the line just taken, from 1
    firstBadText_ = text;
  }
}

int SettingsReader::integerOf(const QString& text) {
  // Most values are plain digits (an archive's schema has hundreds): read them directly.
  if (!text.isEmpty() && text.size() <= 9) {
    // Nine digits at most give 999999999, which fits an int, so the sum below cannot overflow.
    // Longer texts, signs and blanks go to the full reader.
    int v = 0;
    bool digits = true;
    for (const QChar c : text) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
        digits = false;
        break;
      }
      v = v * 10 + (c.unicode() - u'0');
    }
    if (digits) return v;
  }
  // A text with foreign characters never reaches the number reader: "12a" is marked bad and read
  // as 0.
  bool error = !settings_file::LooksNumeric(text);
  const int v = error ? 0 : TextToIntFlag(text, error);
  if (error) {
    markBad(text);
    return 0;
  }
  return v;
}

bool SettingsReader::ReadRawLine(QString& line) { return take(line); }

bool SettingsReader::ReadParameterText(QString& value) { return take(value); }

bool SettingsReader::ReadParameterInteger(int& value) {
  QString line;
  if (!take(line)) return false;
  // A damaged line overwrites the value with 0 and still answers true: the result only says that a
  // line was there, and markBad keeps the fault.
  value = integerOf(line);
  return true;
}

bool SettingsReader::ReadParameterReal(double& value) {
  QString line;
  if (!take(line)) return false;
  bool error = !settings_file::LooksNumeric(line);
  const double v = error ? 0.0 : ParseFloatWithExponent(line, error);
  if (error) {
    markBad(line);
    value = 0.0;
  } else {
    value = v;
  }
  return true;
}

bool SettingsReader::ReadParameterBoolean(bool& value) {
  QString line;
  if (!take(line)) return false;
  // Any positive number is true; 0, a negative number and a damaged line are false.
  value = integerOf(line) > 0;
  return true;
}

bool SettingsReader::ReadParameterInverted(bool& value) {
  QString line;
  if (!take(line)) return false;
  // The file holds the opposite of the field: "1" reads as false and "0" as true. A damaged line
  // counts as 0, so it reads as true here.
  value = integerOf(line) == 0;
  return true;
}

bool SettingsReader::ReadParameterCharacter(QChar& value) {
  QString line;
  if (!take(line)) return false;
  // Only the first character counts; an empty line stands for a blank.
  value = line.isEmpty() ? QChar(u' ') : line.at(0);
  return true;
}

// ---- writer ----------------------------------------------------------------------------------

void SettingsWriter::WriteParameterText(const QString& value) { lines_.append(SettingsTextOf(value)); }
void SettingsWriter::WriteParameterInteger(int value) { lines_.append(IntToStrOrEmpty(value)); }
void SettingsWriter::WriteParameterReal(double value) { lines_.append(FormatPlainNumber(value)); }
void SettingsWriter::WriteParameterBoolean(bool value) { lines_.append(SettingsBooleanText(value)); }
// The counterpart of ReadParameterInverted: false is written as "1" and true as an empty line.
void SettingsWriter::WriteParameterInverted(bool value) { lines_.append(SettingsBooleanText(!value)); }
void SettingsWriter::WriteParameterCharacter(QChar value) { lines_.append(QString(value)); }
void SettingsWriter::WriteRawLine(const QString& line) { lines_.append(line); }
void SettingsWriter::WriteEmptyLines(int count) {
  for (int i = 0; i < count; ++i) lines_.append(QString());
}

// ---- registry --------------------------------------------------------------------------------

SettingLine WithDefaultText(SettingLine entry, const QString& text) {
  entry.defaultText = text;
  return entry;
}

// The field accessor stays unset: loading takes the line and drops it, saving writes an empty
// value, and the lines after it do not move.
SettingLine ReservedSetting(int line, const QString& name, LineKind kind, const QString& meaning) {
  SettingLine e;
  e.line = line;
  e.name = name;
  e.kind = kind;
  e.meaning = meaning;
  return e;
}

// The pointer leads into the table and is good only as long as the table is. Of repeated names the
// first is found, so CheckSettingsTable refuses repeats.
const SettingLine* FindSetting(const SettingsTable& table, QStringView name) {
  for (const SettingLine& e : table)
    if (e.name == name) return &e;
  return nullptr;
}

const SettingLine* FindSettingAtLine(const SettingsTable& table, int line) {
  for (const SettingLine& e : table)
    if (e.line == line) return &e;
  return nullptr;
}

// An invalid QVariant means an unknown name or a reserved line. An inverted setting comes back as
// the field holds it, since only its text in the file is turned round.
QVariant SettingValue(const SettingsTable& table, const void* state, QStringView name) {
  const SettingLine* e = FindSetting(table, name);
  if (!e || !e->field) return {};
  void* f = settings_file::FieldOf(*e, state);
  switch (e->kind) {
    case LineKind::Text: return *static_cast<QString*>(f);
    case LineKind::Integer: return *static_cast<int*>(f);
    case LineKind::Real: return *static_cast<double*>(f);
    case LineKind::Boolean:
    case LineKind::Inverted: return *static_cast<bool*>(f);
    case LineKind::Character: return *static_cast<QChar*>(f);
  }
  return {};
}

// Changes the field in memory only. A value that does not convert, such as "abc" for an integer,
// is stored as 0, and the answer is still true.
bool SetSettingValue(const SettingsTable& table, void* state, QStringView name, const QVariant& value) {
  const SettingLine* e = FindSetting(table, name);
  if (!e || !e->field) return false;
  void* f = e->field(state);
  switch (e->kind) {
    case LineKind::Text: *static_cast<QString*>(f) = value.toString(); return true;
    case LineKind::Integer: *static_cast<int*>(f) = value.toInt(); return true;
    case LineKind::Real: *static_cast<double*>(f) = value.toDouble(); return true;
    case LineKind::Boolean:
    case LineKind::Inverted: *static_cast<bool*>(f) = value.toBool(); return true;
    case LineKind::Character: {
      const QString s = value.toString();
      *static_cast<QChar*>(f) = s.isEmpty() ? QChar(u' ') : s.at(0);
      return true;
    }
  }
  return false;
}

// Entries take the next lines in table order, whatever their line member says. With five entries
// and three lines left it returns 3, and the last two fields keep the values they had.
int ReadSettingsLines(const SettingsTable& table, void* state, SettingsReader& reader) {
  const int before = reader.linesRead();
  for (const SettingLine& e : table) {
    if (reader.atEnd()) break;
    settings_file::ReadEntry(e, settings_file::FieldOf(e, state), reader);
  }
  return reader.linesRead() - before;
}

void WriteSettingsLines(const SettingsTable& table, const void* state, SettingsWriter& writer) {
  for (const SettingLine& e : table) settings_file::WriteEntry(e, settings_file::FieldOf(e, state), writer);
}

// Returns the first fault found, or an empty text for a sound table.
QString CheckSettingsTable(const SettingsTable& table) {
  QSet<QString> names;
  for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
    const SettingLine& e = table.at(i);
    if (e.line != i + 1) return QStringLiteral("entry %1 has line %2").arg(i + 1).arg(e.line);
    if (e.name.isEmpty()) return QStringLiteral("line %1 has no name").arg(e.line);
    if (names.contains(e.name)) return QStringLiteral("line %1 repeats the name %2").arg(e.line).arg(e.name);
    names.insert(e.name);
  }
  return {};
}

QString DescribeSettingValue(const SettingLine& e, const void* state) {
  // A default text given by hand wins over everything, even for a reserved line, and the state is
  // then not read.
  if (!e.defaultText.isEmpty()) return e.defaultText;
  if (!e.field) return QStringLiteral("reserved");
  // A table of this one entry lets SettingValue do the cast for the kind.
  const QVariant v = SettingValue({e}, state, e.name);
  switch (e.kind) {
    case LineKind::Text: {
      const QString s = v.toString();
      return s.isEmpty() ? QStringLiteral("empty") : u'"' + s + u'"';
    }
    case LineKind::Integer: return QString::number(v.toInt());
    case LineKind::Real: {
      const QString s = FormatPlainNumber(v.toDouble());
      return s.isEmpty() ? QStringLiteral("0") : s;
    }
    case LineKind::Boolean:
    case LineKind::Inverted: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case LineKind::Character: return u'"' + v.toString() + u'"';
  }
  return {};
}

}  // namespace core
