// The layout engine of the text imports.
#include "exchange/text_layouts.h"

#include <QFileInfo>

#include "core/char_filters.h"
#include "core/date_text_parse.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace exchange {

namespace text_layouts {

constexpr qsizetype kMaxRest = 99999;  // every copy of the rest of a line is cut to this

// Gives a null QChar for "nessuno" and "entrambi" alike. With "entrambi", ExtractDelimitedField
// therefore splits at every delimiter, even one between quotes, and the quotes are only removed
// afterwards by StripQuotes.
QChar QualifierChar(int qualifier) {
  return qualifier == kDoubleQuote ? QLatin1Char('"') : qualifier == kSingleQuote ? QLatin1Char('\'') : QChar();
}

// Removes the quotes inside the text as well as those at its ends: with the single quote, "l'uva"
// becomes "luva".
QString StripQuotes(QString value, int qualifier) {
  if (qualifier == kDoubleQuote || qualifier == kBothQuotes) value.remove(QLatin1Char('"'));
  if (qualifier == kSingleQuote || qualifier == kBothQuotes) value.remove(QLatin1Char('\''));
  return value;
}

bool IsSnColumn(LayoutColumn role) { return role == LayoutColumn::Read || role == LayoutColumn::Initial; }

// The date formats: where day, month and year lie among the digits (from 1, length).
struct DateFormat {
  const char* format;
  int day, month, year, yearLength;
};
// Day and month are two digits in every entry; only the year's length varies. A format with no
// entry here, such as GGMMAAAA, is handled by RearrangeDateDigits returning the digits in the
// order they came.
constexpr DateFormat kDateFormats[] = {
    {"AAMMGG", 5, 3, 1, 2}, {"AAAAMMGG", 7, 5, 1, 4}, {"AAGGMM", 3, 5, 1, 2}, {"AAAAGGMM", 5, 7, 1, 4},
    {"MMAAGG", 5, 1, 3, 2}, {"MMAAAAGG", 7, 1, 3, 4}, {"MMGGAA", 3, 1, 5, 2}, {"MMGGAAAA", 3, 1, 5, 4},
};

// The length a field starts with. For master data, an archive length of 30 gives "130" in a
// delimited file and "30" in a fixed-width one. An empty result means the field does not count as
// read until a length is typed.
QString LengthDefault(LayoutForm form, int kind, int archiveLength) {
  const bool delimited = kind == kDelimitedLayout;
  switch (form) {
    case LayoutForm::Documents: return delimited ? QStringLiteral("9999") : QString();
    case LayoutForm::MasterImport:
    case LayoutForm::MasterUpdate: return QString::number(archiveLength + (delimited ? 100 : 0));
    default: return QString();
  }
}

// A position or length cell read as a number on the run's layout flag, the bad text noted.
int LayoutNumber(const QString& cell, const QString& label, LayoutRunState& run) {
  const int value = core::TextToIntFlag(cell.trimmed(), run.layoutError);
  // The detail is only used in the question of SettleLayoutError, so it is no longer gathered once
  // the user has chosen to go on.
  if (run.layoutError && !run.continueWithoutAsking) run.detail += label + cell + QStringLiteral("   ");
  return value;
}

}  // namespace text_layouts

using namespace text_layouts;

// The order of the items is the index that SelectFieldDelimiter switches on, and "invio" has to
// stay at kDelimiterInvio (11). Moving an item means changing both functions and the constant.
QStringList FieldDelimiterItems(DelimiterSet set) {
  return {QStringLiteral("niente"),
          QStringLiteral(", virgola"),
          QStringLiteral("tabulazione"),
          QStringLiteral("; punto e virgola"),
          QStringLiteral(": due punti"),
          QStringLiteral("spazio"),
          QStringLiteral("$ dollaro"),
          QStringLiteral("# cancelletto"),
          QStringLiteral("@ chiocciola"),
          set == DelimiterSet::Documents ? QStringLiteral("^ circonflesso") : QStringLiteral("| barra"),
          QStringLiteral("* asterisco"),
          QStringLiteral("invio")};
}

// The empty string of index 0 means no delimiter at all: ExtractDelimitedField then gives the
// whole line as field 1 and nothing for the others. An index outside the list falls to the tab.
QString SelectFieldDelimiter(int index, DelimiterSet set) {
  switch (index) {
    case 0: return {};
    case 1: return QStringLiteral(",");
    case 3: return QStringLiteral(";");
    case 4: return QStringLiteral(":");
    case 5: return QStringLiteral(" ");
    case 6: return QStringLiteral("$");
    case 7: return QStringLiteral("#");
    case 8: return QStringLiteral("@");
    case 9: return set == DelimiterSet::Documents ? QStringLiteral("^") : QStringLiteral("|");
    case 10: return QStringLiteral("*");
    default: return QStringLiteral("\t");  // tabulazione, and "invio" whose lines are joined by tabs
  }
}

// The order follows kDelimitedLayout (0) and kFixedWidthLayout (1).
QStringList LayoutKindItems() {
  return {QStringLiteral("Delimitata. I campi sono separati con un carattere (tabulazione ecc.)"),
          QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")};
}

// The order follows kNoQualifier to kBothQuotes, 0 to 3.
QStringList TextQualifierItems() {
  return {QStringLiteral("nessuno"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("entrambi")};
}

// Drops n - 1 fields from the front of the line, then cuts the next one out. With ";" and the
// double quote, field 2 of "a;b";c is found by jumping to the closing quote, which leaves ;c, and
// then past the delimiter, which leaves c.
QString ExtractDelimitedField(const QString& line, int n, const QString& delimiter, int qualifier) {
  if (n <= 0) return {};
  const QChar q = QualifierChar(qualifier);
  const bool quoted = !q.isNull();
  QString rest = line.left(kMaxRest);
  const auto afterDelimiter = [&](const QString& text) {
    // The empty delimiter is tested first because indexOf finds an empty string at 0, which would
    // count as a match.
    const qsizetype at = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    // With no further delimiter the rest becomes empty, which ends the loop and makes a field past
    // the last one read empty.
    return at < 0 ? QString() : text.mid(at + delimiter.size(), kMaxRest);
  };
  for (int i = 1; i < n && !rest.isEmpty(); ++i) {
    if (quoted && rest.startsWith(q)) {
      // The search starts at 1 to pass over the opening quote. If no closing quote follows, the
      // rest is left whole and the field ends at the first delimiter, like an unquoted one.
      const qsizetype close = rest.indexOf(q, 1);
      if (close >= 0) rest = rest.mid(close + 1, kMaxRest);
    }
    rest = afterDelimiter(rest);
  }
  if (rest.isEmpty()) return {};
  // A quoted field is what lies between its first two quotes, so delimiters inside it are kept and
  // anything between the closing quote and the next delimiter is dropped. Without a closing quote
  // it takes all the rest of the line.
  if (quoted && rest.startsWith(q)) {
    rest = rest.mid(1, kMaxRest);
    const qsizetype close = rest.indexOf(q);
    if (close >= 0) rest = rest.left(close);
    return core::TrimControls(rest);
  }
  const qsizetype at = delimiter.isEmpty() ? -1 : rest.indexOf(delimiter);
  // Quotes are removed here only when a delimiter follows. The last field of a line keeps them
  // until ReadLayoutField calls StripTextQualifiers.
  if (at >= 0) rest = StripQuotes(rest.left(at), qualifier);
  return core::TrimControls(rest);
}

QString StripTextQualifiers(const QString& value, const TextLayoutOptions& options) {
  return options.kind == kDelimitedLayout ? StripQuotes(value, options.qualifier) : value;
}

TextRecordReader::TextRecordReader(QStringList lines, const TextLayoutOptions& options)
    : lines_(std::move(lines)), options_(options) {
  // Measured on the member, as the parameter has already been moved from. A negative skip counts
  // as 0, and one longer than the file starts at the end, so the first next() returns false. Lines
  // are skipped here, not records, also for "invio".
  position_ = qMin(lines_.size(), qsizetype(qMax(0, options_.skipLines)));
}

bool TextRecordReader::next(QString& record) {
  while (position_ < lines_.size()) {
    if (options_.invio()) {
      record.clear();
      // At least one line is taken each time, or the position would not advance. Lines missing at
      // the end of the file count as empty: with three lines per record, a last pair A and B gives
      // A, tab, B, tab, tab. Field n is thus always line n of the record.
      for (int i = 0; i < qMax(1, options_.linesPerRecord); ++i) {
        const QString line = position_ < lines_.size() ? lines_.at(position_++) : QString();
        record += core::TrimControls(line) + QLatin1Char('\t');
      }
    } else {
      record = lines_.at(position_++);
    }
    // Blankness is judged on the whole record, so a blank line within an "invio" record keeps its
    // place as an empty field.
    if (!options_.skipBlankLines || core::IsFilled(record)) return true;
  }
  return false;
}

QStringList ReadTextRecords(const QStringList& lines, const TextLayoutOptions& options) {
  TextRecordReader reader(lines, options);
  QStringList records;
  QString record;
  while (reader.next(record)) records << record;
  return records;
}

// Roles and titles run in parallel, and a role's index is also the index of its cell in each row
// of FieldLayout. The two update forms have no Initial or Value column; code that uses those roles
// relies on cell() and setCell() to tolerate that.
LayoutColumns LayoutColumnsOf(LayoutForm form, int kind) {
  using C = LayoutColumn;
  const QString position = kind == kDelimitedLayout ? QStringLiteral("Posiz.") : QStringLiteral("Da car.");
  switch (form) {
    case LayoutForm::Documents:
      return {{C::Number, C::Name, C::Position, C::Length, C::Read, C::Initial, C::Value},
              {QStringLiteral("N"), QStringLiteral("Nome campo"), position, QStringLiteral("Lungh."),
               QStringLiteral("Leggi S/N"), QStringLiteral("Iniz.S/N"), QStringLiteral("al Valore")}};
    case LayoutForm::MasterImport:
      return {{C::Number, C::Name, C::ArchiveLength, C::Position, C::Length, C::Read, C::Initial, C::Value},
              {QStringLiteral("N"), QStringLiteral("Nome campo"), QStringLiteral("L.C."), position,
               QStringLiteral("Lungh."), QStringLiteral("S/N leggi"), QStringLiteral("S/N inizializza"),
               QStringLiteral("al Valore")}};
    case LayoutForm::MasterUpdate:
      return {{C::Number, C::Name, C::ArchiveLength, C::Position, C::Length, C::Read},
              {QStringLiteral("N"), QStringLiteral("Nome campo"), QStringLiteral("L.C."), position,
               QStringLiteral("Lungh."), QStringLiteral("S/N aggiorna")}};
    case LayoutForm::ArticleImport:
      return {
          {C::Number, C::Name, C::Position, C::Length, C::Read, C::Initial, C::Value},
          {QStringLiteral("N"), QStringLiteral("Nome campo"), QStringLiteral("posiz. DA"), QStringLiteral("lunghezza"),
           QStringLiteral("leggi S/N"), QStringLiteral("iniz. S/N"), QStringLiteral("valore da assegnare")}};
    case LayoutForm::ArticleUpdate:
      return {{C::Number, C::Name, C::Position, C::Length, C::Read},
              {QStringLiteral("N"), QStringLiteral("Nome campo"), QStringLiteral("posiz. DA"),
               QStringLiteral("lunghezza"), QStringLiteral("aggiorna S/N")}};
  }
  return {};
}

// An absent column, a row out of range or a row shorter than the grid all read as an empty text.
QString FieldLayout::cell(int row, LayoutColumn role) const {
  const int column = columns.indexOf(role);
  return row >= 0 && row < rows.size() && column >= 0 ? rows.at(row).value(column) : QString();
}

// Writing to a column the form does not have does nothing, which lets DefaultFieldLayout and
// EditLayoutCell set cells without asking which form they work on.
void FieldLayout::setCell(int row, LayoutColumn role, const QString& text) {
  const int column = columns.indexOf(role);
  if (row < 0 || row >= rows.size() || column < 0) return;
  // Rows may hold fewer cells than there are columns; they are padded up to the one being written.
  QStringList& cells = rows[row];
  while (cells.size() <= column) cells << QString();
  cells[column] = text;
}

// Only tests that position and length are filled, not that they are numbers. A bad number gets
// through here and raises the question in ReadLayoutField.
bool IsLayoutFieldRead(const FieldLayout& layout, int row) {
  return core::IsYesText(layout.cell(row, LayoutColumn::Read)) &&
         core::IsFilled(layout.cell(row, LayoutColumn::Position)) &&
         core::IsFilled(layout.cell(row, LayoutColumn::Length));
}

bool IsLayoutFieldInitialised(const FieldLayout& layout, int row) {
  return core::IsYesText(layout.cell(row, LayoutColumn::Initial)) &&
         core::IsFilled(layout.cell(row, LayoutColumn::Value));
}

// Position stays empty, so despite the "S" no field passes IsLayoutFieldRead until a position is
// entered.
FieldLayout DefaultFieldLayout(LayoutForm form, int kind, const LayoutDefaults& defaults) {
  FieldLayout layout{LayoutColumnsOf(form, kind), {}};
  for (int i = 0; i < defaults.names.size(); ++i) {
    layout.rows << QStringList(layout.columns.roles.size(), QString());
    // A field beyond the end of the list gets 0.
    const int archiveLength = defaults.archiveLengths.value(i);
    layout.setCell(i, LayoutColumn::Number, QString::number(i + 1));
    layout.setCell(i, LayoutColumn::Name, defaults.names.at(i));
    if (!defaults.archiveLengths.isEmpty())
      layout.setCell(i, LayoutColumn::ArchiveLength, QString::number(archiveLength));
    layout.setCell(i, LayoutColumn::Length, LengthDefault(form, kind, archiveLength));
    layout.setCell(i, LayoutColumn::Read, QStringLiteral("S"));
  }
  return layout;
}

void EditLayoutCell(FieldLayout& layout, int row, int column, const QString& text) {
  if (row < 0 || row >= layout.rows.size() || column < 0 || column >= layout.columns.roles.size()) return;
  const LayoutColumn role = layout.columns.roles.at(column);
  QString value =
      row > 0 && text == QLatin1String("+") ? layout.cell(row - 1, role) : core::RemoveControlsThenTrim(text);
  layout.setCell(row, role, value);
  // Whichever column was edited, the number and flag cells of the whole row are put in order
  // again. Empty numbers stay empty, because IsLayoutFieldRead and SetLayoutFlagsFromCells take an
  // empty cell as not set.
  for (LayoutColumn numeric : {LayoutColumn::Position, LayoutColumn::Length}) {
    // A "+" left on the first row (nothing above to copy) stays as typed.
    const QString cell = layout.cell(row, numeric);
    if (!cell.isEmpty() && cell != QLatin1String("+")) layout.setCell(row, numeric, core::NormalizeNumberText(cell, 0));
  }
  for (LayoutColumn flag : {LayoutColumn::Read, LayoutColumn::Initial}) {
    QString cell = layout.cell(row, flag).trimmed();
    for (QChar& c : cell)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = c.toUpper();
    layout.setCell(row, flag, cell);
  }
}

// Overwrites flags typed by hand. The read flag looks at the position alone, so a row can show "S"
// and still not be read for want of a length.
void SetLayoutFlagsFromCells(FieldLayout& layout) {
  for (int row = 0; row < layout.rows.size(); ++row) {
    layout.setCell(row, LayoutColumn::Read, core::FlagToSN(!core::IsBlank(layout.cell(row, LayoutColumn::Position))));
    if (layout.columns.indexOf(LayoutColumn::Initial) >= 0)
      layout.setCell(row, LayoutColumn::Initial, core::FlagToSN(!core::IsBlank(layout.cell(row, LayoutColumn::Value))));
  }
}

void InitialiseLayoutLengths(FieldLayout& layout, LayoutForm form, int kind, const LayoutDefaults& defaults) {
  for (int row = 0; row < layout.rows.size(); ++row) {
    layout.setCell(row, LayoutColumn::Number, QString::number(row + 1));
    // Fixed-width lengths and those of the article forms have no default to return to, so what the
    // user typed is kept; only the row number is renewed.
    if (kind != kDelimitedLayout || form == LayoutForm::ArticleImport || form == LayoutForm::ArticleUpdate) continue;
    // Lengths are matched by row index, so the grid's rows must be in the order of the defaults.
    const int archiveLength = defaults.archiveLengths.value(row);
    layout.setCell(row, LayoutColumn::Length, LengthDefault(form, kind, archiveLength));
    if (!defaults.archiveLengths.isEmpty())
      layout.setCell(row, LayoutColumn::ArchiveLength, QString::number(archiveLength));
  }
}

QString ReadLayoutField(const QString& record, const FieldLayout& layout, int row, const TextLayoutOptions& options,
                        bool numericCleaning, LayoutQuestion question, LayoutRunState& run) {
  // After a "No" every remaining field of the record reads empty without asking again.
  if (run.stopped) return {};
  run.detail.clear();
  int length = 0, position = 0;
  // The document form reads the length first and the position only when the length is above 0, so
  // a bad position beside a zero length raises no question. The other forms read both cells,
  // position first, which is also the order of the texts in the detail.
  if (question == LayoutQuestion::Documents) {
    length = LayoutNumber(layout.cell(row, LayoutColumn::Length), QStringLiteral("Lung="), run);
    if (length > 0) position = LayoutNumber(layout.cell(row, LayoutColumn::Position), QStringLiteral("da Pos="), run);
  } else {
    position = LayoutNumber(layout.cell(row, LayoutColumn::Position), QStringLiteral("da Pos="), run);
    length = LayoutNumber(layout.cell(row, LayoutColumn::Length), QStringLiteral("Lung="), run);
  }
  QString text;
  // For fixed width, position 5 and length 3 take characters 5 to 7; a record that ends earlier
  // gives what it has. For a delimited file the position is the field's number and the length only
  // a maximum.
  if (options.kind == kFixedWidthLayout)
    text = position >= 1 && length > 0 ? record.mid(position - 1, length) : QString();
  else
    text = ExtractDelimitedField(record, position, options.delimiter(), options.qualifier).left(qMax(0, length));
  // Comes after the cut to length, so the characters dropped here have already used up part of it.
  if (numericCleaning) text = core::KeepCharsInSet(text, QStringLiteral("+,-.0123456789"));
  text = core::TrimControls(StripTextQualifiers(text, options));
  // The error is settled last: if the user goes on, the text already cut with the numbers
  // LayoutNumber returned is used.
  return SettleLayoutError(row, question, run) ? text : QString();
}

bool SettleLayoutError(int row, LayoutQuestion question, LayoutRunState& run) {
  if (!run.layoutError) return !run.stopped;
  // The error is cleared for each field, so one "Yes" covers every later bad number of the run.
  if (run.continueWithoutAsking) {
    run.layoutError = false;
    return true;
  }
  // Only the master-data question names the field, counted from 1, and the preview line when there
  // is one. The article question shows no detail.
  const QString asked =
      question == LayoutQuestion::Documents
          ? QStringLiteral("Errore nei dati numerici (") + run.detail + QStringLiteral("), continuo")
      : question == LayoutQuestion::MasterData
          ? QStringLiteral("Errore nei dati numerici (campo ") + QString::number(row + 1) + QStringLiteral(", ") +
                (run.previewLine > 0
                     ? QStringLiteral(" riga ") + QString::number(run.previewLine) + QStringLiteral(", ")
                     : QString()) +
                run.detail + QStringLiteral("), continuo")
          : QStringLiteral("Errore nei dati numerici, continuo");
  if (core::AskTranslatedYesNo(asked)) {
    run.continueWithoutAsking = true;
    run.layoutError = false;
    return true;
  }
  run.stopped = true;
  return false;
}

// The whole text is compared and only the parameter is trimmed: with a blank parameter "s" is yes,
// but "SI" or "S " is not.
bool LayoutFlagValue(const QString& text, const QString& parameter) {
  const QString yes = parameter.trimmed().isEmpty() ? QStringLiteral("S") : parameter.trimmed().toUpper();
  return text.toUpper() == yes;
}

// With AAAAMMGG, "2024-05-31" becomes 20240531 and then 31/05/2024. The format is cleaned as well,
// so "aaaa-mm-gg" finds the same entry. Too few digits leave parts short or empty, for
// ParseDateText to judge.
QString RearrangeDateDigits(const QString& text, const QString& format) {
  const QString digits = core::KeepDigits(text);
  if (digits.isEmpty()) return {};
  const QString key = core::KeepAlphanumeric(format).toUpper();
  for (const DateFormat& f : kDateFormats) {
    if (key != QLatin1String(f.format)) continue;
    return digits.mid(f.day - 1, 2) + QLatin1Char('/') + digits.mid(f.month - 1, 2) + QLatin1Char('/') +
           digits.mid(f.year - 1, f.yearLength);
  }
  return digits;
}

bool LayoutDateValue(const QString& text, const QString& format, quint16& day, quint16& month, quint16& year) {
  return core::ParseDateText(RearrangeDateDigits(text, format), day, month, year);
}

// Each value must take exactly one line, as the reader goes by position. Removing the control
// characters keeps a line break in the text from shifting everything after it.
void ImportParameterWriter::text(const QString& value, bool trimmed) {
  lines_ << (trimmed ? core::TrimThenRemoveControls(value) : core::RemoveControlChars(value));
}
void ImportParameterWriter::integer(int value) { lines_ << core::IntToStrOrEmpty(value); }
void ImportParameterWriter::real(double value) { lines_ << core::FormatPlainNumber(value); }
void ImportParameterWriter::flag(bool value) { lines_ << core::SettingsBooleanText(value); }

// Values must be asked for in the order they were written. Past the end the text is empty, so a
// short file gives empty texts, zeros and false flags without an error.
QString ImportParameterReader::text() { return position_ < lines_.size() ? lines_.at(position_++) : QString(); }

int ImportParameterReader::integer() {
  const QString t = text().trimmed();
  // An empty line is how the writer stores 0, so it is answered before the parser could take it
  // for a bad number.
  return t.isEmpty() ? 0 : core::TextToIntFlag(t, error_);
}

double ImportParameterReader::real() {
  const QString t = text().trimmed();
  return t.isEmpty() ? 0 : core::TextToFloatFlag(t, 30, error_);
}

int ImportParameterReader::itemIndex(int count) { return core::ClampItemIndex(integer(), count); }

// The line must equal the marker exactly, and the marker itself is consumed. If it is not found
// the reader ends up at the end, and every later value reads empty or 0.
void ImportParameterReader::skipPast(const QString& marker) {
  while (position_ < lines_.size())
    if (lines_.at(position_++) == marker) return;
}

bool SaveImportParameterFile(const QString& path, const QStringList& lines) {
  if (core::WriteTextLines(path, lines)) return true;
  // The result is set by hand before the check, which reports the code it finds there. The same
  // order is kept in the two reading functions below.
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SaveParImp"));
  core::ShowTranslatedErrorParts(QStringLiteral("Nel salvataggio dei parametri d'importazione ("), path,
                                 QStringLiteral(")"));
  return false;
}

bool LoadImportParameterFile(const QString& path, QStringList& lines) {
  if (core::ReadTextLines(path, lines)) return true;
  core::SetIOResult(core::IOFileNotFound);
  core::CheckReadIOResult(QStringLiteral("LoadParImp"));
  return false;
}

bool ReadImportDataLines(const QString& file, const QString& label, QStringList& lines) {
  lines.clear();
  const QFileInfo info(file);
  // isFile() turns away a folder, which exists and so is reported as a read fault; only a path
  // that does not exist is reported as not found.
  if (info.isFile() && core::ReadTextLines(file, lines)) return true;
  core::SetIOResult(info.exists() ? core::IOReadFault : core::IOFileNotFound);
  core::CheckReadIOResult(label);
  return false;
}

// Counts the raw lines, including those a TextRecordReader would skip as leading or blank, so the
// number can exceed that of the records.
int CountDataLines(const QString& file) {
  QStringList lines;
  return ReadImportDataLines(file, QStringLiteral("ContaRighe"), lines) ? int(lines.size()) : 0;
}

}  // namespace exchange
