#pragma once
// Settings text files: one value per line, no keys and no sections, known only by line number.
// Five kinds of line (text, integer, real, Boolean, inverted Boolean) plus the few single
// lines with their own form (one character, a text kept to its first characters).
//
// A settings file is described once by a table (line, name, kind, field of its state struct);
// the table drives both the load and the save, and code reaches a setting by its name.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <type_traits>
#include <vector>

namespace core {

enum class LineKind {
  Text,       // written trimmed and without control characters; read as the whole line
  Integer,    // 0 written as an empty line
  Real,       // plain number with decimal comma, no grouping; 0 written as an empty line
  Boolean,    // "1" true, empty line false; read true when the integer is above 0
  Inverted,   // "1" false, empty line true; read true when the integer is 0
  Character,  // one character: the first character of the line, the rest ignored
};

// Reads the lines of one settings file in order, each with the reader of its kind.
// Past the end of the file every reader leaves the value alone (the caller's default stays),
// unless the reader is given empty lines after the file's: those read as empty lines.
struct EmptyLinesAfterTheFile {
  int count = 0;
};

class SettingsReader {
 public:
  explicit SettingsReader(QStringList lines = {}, EmptyLinesAfterTheFile after = {});

  bool atEnd() const { return position_ >= lineCount(); }
  int linesRead() const { return static_cast<int>(position_); }  // lines consumed so far
  int lineCount() const { return static_cast<int>(lines_.size()) + emptyAfter_; }

  // Each reads one line into value and answers false (value unchanged) at the end of file.
  bool ReadParameterText(QString& value);
  bool ReadParameterInteger(int& value);
  bool ReadParameterReal(double& value);
  bool ReadParameterBoolean(bool& value);
  bool ReadParameterInverted(bool& value);
  bool ReadParameterCharacter(QChar& value);
  bool ReadRawLine(QString& line);  // the line as it stands

  // Set by a numeric line that could not be read (the value then became 0).
  bool numericError() const { return numericError_; }
  QString lastBadText() const { return lastBadText_; }
  // The first line that could not be read as its kind: its number (from 1, 0 for none) and text.
  int firstBadLine() const { return firstBadLine_; }
  QString firstBadText() const { return firstBadText_; }

 private:
  bool take(QString& line);
  int integerOf(const QString& text);
  void markBad(const QString& text);

  QStringList lines_;
  int emptyAfter_ = 0;
  qsizetype position_ = 0;
  bool numericError_ = false;
  QString lastBadText_;
  int firstBadLine_ = 0;
  QString firstBadText_;
};

// Collects the lines of one settings file, each written by the writer of its kind.
class SettingsWriter {
 public:
  void WriteParameterText(const QString& value);
  void WriteParameterInteger(int value);
  void WriteParameterReal(double value);
  void WriteParameterBoolean(bool value);
  void WriteParameterInverted(bool value);
  void WriteParameterCharacter(QChar value);
  void WriteRawLine(const QString& line);
  void WriteEmptyLines(int count);

  const QStringList& lines() const { return lines_; }

 private:
  QStringList lines_;
};

// The texts of the line kinds, for readers and writers that hold values in other forms.
QString SettingsTextOf(const QString& value);  // TrimThenRemoveControls
QString IntToStrOrEmpty(int value);            // decimal text, empty for 0
QString FormatPlainNumber(double value);       // code 30, no grouping, empty for 0
QString SettingsBooleanText(bool value);       // "1" or empty
// A real as stored: with an 'E' after its tenth character in exponent notation with a decimal
// point, else with code 30 (grouping points dropped when a comma is present). A bad text
// gives 0 and sets error.
double ParseFloatWithExponent(const QString& text, bool& error);

// ---- The registry ---------------------------------------------------------------------------

// One line of a settings file: its place, its name, its kind and where its value lives.
struct SettingLine {
  int line = 0;  // 1-based line number in the file
  QString name;  // the setting's name (the state field; "Name[i]" for an array)
  LineKind kind = LineKind::Text;
  // The field in the state struct; nullptr for a reserved line (ignored when read, written as
  // the kind's empty value: empty text, 0, false).
  void* (*field)(void* state) = nullptr;
  QString meaning;      // caption or what the value is for (documentation)
  int keepChars = 0;    // a text kept to its first keepChars characters when read (0: all)
  QString defaultText;  // how the documentation states a default that is not a constant
};

using SettingsTable = std::vector<SettingLine>;

// The C++ type that holds each kind's value.
template <LineKind K>
struct SettingType;
template <>
struct SettingType<LineKind::Text> {
  using type = QString;
};
template <>
struct SettingType<LineKind::Integer> {
  using type = int;
};
template <>
struct SettingType<LineKind::Real> {
  using type = double;
};
template <>
struct SettingType<LineKind::Boolean> {
  using type = bool;
};
template <>
struct SettingType<LineKind::Inverted> {
  using type = bool;
};
template <>
struct SettingType<LineKind::Character> {
  using type = QChar;
};

// Marks the function that builds a settings table, once a run: its hundreds of entries are one
// long run of constructions that clang's optimiser spends seconds on (25 s for the 780 lines of
// the customisation table) and the program runs in microseconds, so it is left unoptimised.
#if defined(__clang__)
#define BRISOVAL_TABLE_BUILDER [[clang::optnone]]
#else
#define BRISOVAL_TABLE_BUILDER
#endif

// A table entry bound to a field of State; the field's type is checked against the kind.
//   BRISOVAL_SETTING(SystemDataState, 1, ThousandsSeparatorMode, Integer, "Separatore ...")
#define BRISOVAL_SETTING(State, Line, Field, Kind, Meaning)                                                        \
  ::core::SettingLine {                                                                                            \
    Line, QStringLiteral(#Field), ::core::LineKind::Kind,                                                          \
        [](void* s) -> void* {                                                                                     \
          auto& f = static_cast<State*>(s)->Field; /* NOLINT(bugprone-macro-parentheses): a type and a member */   \
          static_assert(                                                                                           \
              std::is_same_v<std::remove_cvref_t<decltype(f)>, ::core::SettingType<::core::LineKind::Kind>::type>, \
              "field type does not match the line kind");                                                          \
          return &f;                                                                                               \
        },                                                                                                         \
        QStringLiteral(Meaning), 0, QString()                                                                      \
  }

// The same entry bound to a field of another state struct, reached through its accessor:
//   BRISOVAL_SETTING_IN(WS, 28, WorkstationUserCode, Integer, "...")
#define BRISOVAL_SETTING_IN(Accessor, Line, Field, Kind, Meaning)                                                  \
  ::core::SettingLine {                                                                                            \
    Line, QStringLiteral(#Field), ::core::LineKind::Kind,                                                          \
        [](void*) -> void* {                                                                                       \
          auto& f = Accessor().Field;                                                                              \
          static_assert(                                                                                           \
              std::is_same_v<std::remove_cvref_t<decltype(f)>, ::core::SettingType<::core::LineKind::Kind>::type>, \
              "field type does not match the line kind");                                                          \
          return &f;                                                                                               \
        },                                                                                                         \
        QStringLiteral(Meaning), 0, QString()                                                                      \
  }

// The entry with the documentation's text for a default that is not a constant.
SettingLine WithDefaultText(SettingLine entry, const QString& text);

// A reserved line: it keeps its place but feeds no value.
SettingLine ReservedSetting(int line, const QString& name, LineKind kind, const QString& meaning);

// The entry of a table by name (case-sensitive); nullptr when there is none.
const SettingLine* FindSetting(const SettingsTable& table, QStringView name);
const SettingLine* FindSettingAtLine(const SettingsTable& table, int line);

// A value by name, as QVariant (QString, int, double, bool, QChar); invalid for an unknown
// name or a reserved line. SetSettingValue converts the variant to the field's type.
QVariant SettingValue(const SettingsTable& table, const void* state, QStringView name);
bool SetSettingValue(const SettingsTable& table, void* state, QStringView name, const QVariant& value);

// Reads the table's lines in order into state; lines past the end keep their values.
// Returns the number of lines read.
int ReadSettingsLines(const SettingsTable& table, void* state, SettingsReader& reader);
// Writes every line of the table in order from state.
void WriteSettingsLines(const SettingsTable& table, const void* state, SettingsWriter& writer);

// Checks a table: lines numbered 1..n without gaps or repeats, names unique. Empty when sound,
// else a description of the first fault (used by the tests of every table).
QString CheckSettingsTable(const SettingsTable& table);

// The value of a line as the documentation shows a default ("empty", "true", "12", "1,332").
QString DescribeSettingValue(const SettingLine& entry, const void* state);

}  // namespace core
