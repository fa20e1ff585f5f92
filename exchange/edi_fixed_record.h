#pragma once
// The fixed-width records of the retail-chain flat files (Euritmo, and later FILCONAD): each
// record a tag followed by fields at fixed places, one record a line, Windows-1252 with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "documents/document_records.h"

namespace documents {
struct DocumentParameters;
}

namespace exchange {

// The labels of the additional data 1 to 33: the questions of the document kind's parameters.
using DatumLabels = documents::Array1<QString, documents::kHeaderQuestions>;

// What the retail-chain files take of the document kind's parameters: its numbering (alphanumeric
// numbers or not), the CONAI contribution on weight (the label and code of the "Spese Varie"
// charge), the suffix of the files' names and the labels of the additional data (the EDI mapping
// and the FILCONAD field catalogue name them).
struct ChainFileParameters {
  bool alphanumericNumbers = true;
  bool conaiOnWeight = false;
  QString fileSuffix;
  DatumLabels questions;
};
ChainFileParameters ChainFileParametersOf(const documents::DocumentParameters& parameters);

// Numbers too long for their field are never cut: the writer notes each one with its field and
// the line it belongs to, and refuses the document when any was noted.
struct NumberOverflows {
  QString line;  // "riga 3" while a line is written; empty for the header and the totals
  QStringList reasons;
  // "riga 3, campo <field>: <value> non entra in <room>".
  void note(const QString& field, const QString& value, const QString& room);
  // Names the document's line n (from 1) in what is noted next.
  void atLine(int n) { line = QStringLiteral("riga ") + QString::number(n); }
  // Notes text when it holds more than width characters.
  bool fits(const QString& field, const QString& text, int width);
  bool any() const { return !reasons.isEmpty(); }
};
// The value as the user reads it: decimal comma, at most three decimals, no trailing zeros.
QString OverflowValueText(double value);
// "Fattura N.7 del 12/12/2026": the document of the header as its refusal names it, numbered as
// its kind's parameters say.
QString DocumentCaptionOf(const documents::Rec_TestFatt2v& h, bool alphanumericNumbers);
// Shows the refusal of the document: its caption, every field noted, and that nothing of it was
// written.
void ReportNumberOverflows(const documents::Rec_TestFatt2v& h, bool alphanumericNumbers,
                           const NumberOverflows& overflows);

// The number as fixed digits without separator: intDigits integer digits then decimals
// digits, a '+'/'-' first when isSigned; blanks for a value within 0.0000009 of zero. A value
// too large for its digits fills the field with '*', so the record keeps its width.
QString FormatFixedDigits(bool isSigned, int intDigits, int decimals, double value);
// Such a text read back: blank gives 0; a bad part counts as 0 and sets error.
double ParseFixedDigits(const QString& text, bool isSigned, int decimals, bool& error);

// The field kinds: quantity 12+3 digits, amount signed 12+3, percent 3+4, line number 6.
QString EdiQuantity(double value);
QString EdiAmount(double value);
QString EdiPercent(double value);
QString EdiLineNumber(int value);

// A record built field after field. With overflows, a number too large for its digits is noted
// there by its field's name (or the tag and its position); the record keeps its width.
class EdiRecord {
 public:
  explicit EdiRecord(const QString& tag, NumberOverflows* overflows = nullptr) : line_(tag), overflows_(overflows) {}
  // T: trimmed of blanks and control characters, cut to width, padded with blanks.
  EdiRecord& text(int width, const QString& value);
  // C: as text after every blank inside the value is removed.
  EdiRecord& compact(int width, const QString& value);
  // Z: padded with '0' on the left to width, cut to its first width characters.
  EdiRecord& zeros(int width, const QString& value);
  EdiRecord& quantity(double value, const QString& field = {}) { return number(false, 12, 3, value, field); }
  EdiRecord& amount(double value, const QString& field = {}) { return number(true, 12, 3, value, field); }
  EdiRecord& percent(double value, const QString& field = {}) { return number(false, 3, 4, value, field); }
  EdiRecord& lineNumber(int value, const QString& field = {}) { return number(false, 6, 0, value, field); }
  // N: fixed digits of any size (see FormatFixedDigits), noted when the value is too large.
  EdiRecord& number(bool isSigned, int intDigits, int decimals, double value, const QString& field);
  // B: blanks.
  EdiRecord& blank(int width);
  // A fixed value written as it is.
  EdiRecord& raw(const QString& value);
  const QString& line() const { return line_; }

 private:
  QString line_;
  NumberOverflows* overflows_;
};

// The records as the file holds them: each line in Windows-1252 ended by CR LF.
QByteArray EncodeEdiRecords(const QStringList& records);

}  // namespace exchange
