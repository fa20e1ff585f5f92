#pragma once
// The layout engine of the text imports (documents, master data, articles): where each target
// field lies in a line of a delimited or fixed-width file, the reading of records from the file,
// the extraction of one field, the conversion of the text read into numbers, yes/no flags and
// dates, the question asked when the layout holds a bad number, and the editing rules of the
// layout grid. Display-less: the import windows and the shared grid widget sit on top of it.
#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

// " Riga testo dell'archivio su disco: ".
inline constexpr int kDelimitedLayout = 0, kFixedWidthLayout = 1;
// " Delimitatore di campo ": "niente" makes a line one field; "invio" puts every field on a
// line of its own, a record being a fixed number of lines joined by tabs.
inline constexpr int kNoDelimiter = 0, kDelimiterInvio = 11;
// " Qualificatore di testo ": "nessuno", the double quote, the single quote, "entrambi".
inline constexpr int kNoQualifier = 0, kDoubleQuote = 1, kSingleQuote = 2, kBothQuotes = 3;

// The document import reads "^" at index 9, the master-data import the vertical bar.
enum class DelimiterSet { Documents, MasterData };
QStringList FieldDelimiterItems(DelimiterSet set);
// The delimiter an index of " Delimitatore di campo " selects (SelectFieldDelimiter).
QString SelectFieldDelimiter(int index, DelimiterSet set);
QStringList LayoutKindItems();
QStringList TextQualifierItems();

// How the records of a data file are read and split.
struct TextLayoutOptions {
  int kind = kDelimitedLayout;
  int delimiterIndex = 2;  // tabulazione
  DelimiterSet delimiterSet = DelimiterSet::Documents;
  int qualifier = kNoQualifier;
  int linesPerRecord = 1;  // "invio" only
  int skipLines = 0;       // "Salta le prime" N "righe"
  bool skipBlankLines = true;
  QString delimiter() const { return SelectFieldDelimiter(delimiterIndex, delimiterSet); }
  bool invio() const { return kind == kDelimitedLayout && delimiterIndex == kDelimiterInvio; }
};

// Field n (from 1) of a delimited line; empty for n <= 0 or past the last field.
QString ExtractDelimitedField(const QString& line, int n, const QString& delimiter, int qualifier);
// The quote characters of the qualifier removed everywhere (only for the delimited kind).
QString StripTextQualifiers(const QString& value, const TextLayoutOptions& options);

// The records of a data file, one at a time.
class TextRecordReader {
 public:
  TextRecordReader(QStringList lines, const TextLayoutOptions& options);
  // The next record; false at the end of the file. A record that is blank is skipped.
  bool next(QString& record);
  int lineNumber() const { return int(position_); }  // lines consumed so far

 private:
  QStringList lines_;
  TextLayoutOptions options_;
  qsizetype position_ = 0;
};
// Every record of the lines.
QStringList ReadTextRecords(const QStringList& lines, const TextLayoutOptions& options);

// ---- The field layout -------------------------------------------------------------------------

enum class LayoutColumn { Number, Name, ArchiveLength, Position, Length, Read, Initial, Value };
// The columns of one form's grid, with their titles (row 0).
struct LayoutColumns {
  QList<LayoutColumn> roles;
  QStringList titles;
  int indexOf(LayoutColumn role) const { return int(roles.indexOf(role)); }
};
enum class LayoutForm { Documents, MasterImport, MasterUpdate, ArticleImport, ArticleUpdate };
LayoutColumns LayoutColumnsOf(LayoutForm form, int kind);

// One grid: a row per target field, each row a cell per column.
struct FieldLayout {
  LayoutColumns columns;
  QList<QStringList> rows;
  QString cell(int row, LayoutColumn role) const;
  void setCell(int row, LayoutColumn role, const QString& text);
};
// A field is read when its read cell starts with "S" or "s" and position and length are filled.
bool IsLayoutFieldRead(const FieldLayout& layout, int row);
// A field is initialised when its cell starts with "S" or "s" and its value is filled.
bool IsLayoutFieldInitialised(const FieldLayout& layout, int row);

// A layout of the field names with no position: read "S", lengths by the kind (defaultLength,
// or "9999" for delimited files when no archive length applies).
struct LayoutDefaults {
  QStringList names;
  QList<int> archiveLengths;  // master data: each field's length in the archive; else empty
};
FieldLayout DefaultFieldLayout(LayoutForm form, int kind, const LayoutDefaults& defaults);
// Enter or Tab in a cell: "+" below the first row takes the cell above; the cell cleaned;
// position and length kept as whole numbers, the S/N columns upper-cased letters.
void EditLayoutCell(FieldLayout& layout, int row, int column, const QString& text);
// Button_S_N: read "S" where a position is set, initial "S" where a value is set; "N" elsewhere.
void SetLayoutFlagsFromCells(FieldLayout& layout);
// JvXPButton_Lung: the rows numbered again and, for delimited files, the lengths reset.
void InitialiseLayoutLengths(FieldLayout& layout, LayoutForm form, int kind, const LayoutDefaults& defaults);

// ---- Reading a field ----------------------------------------------------------------------------

// The run's layout errors: a bad position or length in the grid, and the user's answer.
struct LayoutRunState {
  bool layoutError = false;
  bool continueWithoutAsking = false;
  bool stopped = false;  // "No": every later field reads empty, the run ends after the record
  QString detail;
  int previewLine = 0;  // master data: the line of the preview grid being filled (0: a run)
};
// The question text of each form when the layout holds a bad number.
enum class LayoutQuestion { Documents, MasterData, Articles };
// The text of field row of the record (positions and lengths read from the grid, the question
// asked on a bad one); numericCleaning keeps only "+,-." and digits.
QString ReadLayoutField(const QString& record, const FieldLayout& layout, int row, const TextLayoutOptions& options,
                        bool numericCleaning, LayoutQuestion question, LayoutRunState& run);

// The layout error of field row settled: cleared when the user said to go on without asking, else
// the question of the form asked ("No" stops the run). False when the run is stopped.
bool SettleLayoutError(int row, LayoutQuestion question, LayoutRunState& run);

// ---- Conversions --------------------------------------------------------------------------------

// Yes/no: the text equals the parameter (or "S" when it is blank), any case.
bool LayoutFlagValue(const QString& text, const QString& parameter);
// The digits of a date rearranged by its format ("AAAAMMGG" ...) into day/month/year; any other
// format leaves the digits as they are.
QString RearrangeDateDigits(const QString& text, const QString& format);
// The date read through the format; false when it is not a date.
bool LayoutDateValue(const QString& text, const QString& format, quint16& day, quint16& month, quint16& year);

// ---- Data files ---------------------------------------------------------------------------------

// The lines of an import's data file; false when it is no file that can be read, the failure then
// logged under the label ("@ read " + label + " Errore IO ").
bool ReadImportDataLines(const QString& file, const QString& label, QStringList& lines);
// The lines of a data file as its chooser counts them ("Articoli da leggere"); 0 when it cannot be
// read, logged as "ContaRighe".
int CountDataLines(const QString& file);

// ---- Parameter files ----------------------------------------------------------------------------

// The lines of a parameter file (.pid, .fpi, .ida): integers with 0 as an empty line, reals in
// the plain form, yes/no as "1" or empty, texts without control characters, sections closed by
// a marker line.
class ImportParameterWriter {
 public:
  void text(const QString& value, bool trimmed = false);
  void integer(int value);
  void real(double value);
  void flag(bool value);
  void marker(const QString& line) { lines_ << line; }
  const QStringList& lines() const { return lines_; }

 private:
  QStringList lines_;
};

class ImportParameterReader {
 public:
  explicit ImportParameterReader(QStringList lines) : lines_(std::move(lines)) {}
  QString text();
  int integer();
  double real();
  bool flag() { return integer() > 0; }
  int itemIndex(int count);  // limited to the items of a radio group
  // Drops lines until the marker has been read, or the file ends.
  void skipPast(const QString& marker);
  bool loadError() const { return error_; }
  bool atEnd() const { return position_ >= lines_.size(); }

 private:
  QStringList lines_;
  qsizetype position_ = 0;
  bool error_ = false;
};

// Writes a parameter file; on failure "Nel salvataggio dei parametri d'importazione (" + path +
// ")" and the log line of "SaveParImp". False when not written.
bool SaveImportParameterFile(const QString& path, const QStringList& lines);
// Reads a parameter file; false (log line of "LoadParImp") when it cannot be read.
bool LoadImportParameterFile(const QString& path, QStringList& lines);

}  // namespace exchange
