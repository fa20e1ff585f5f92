#pragma once
// The fixed-width records of the retail-chain flat files (Euritmo, and later FILCONAD): each
// record a tag followed by fields at fixed places, one record a line, Windows-1252 with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace exchange {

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

// A record built field after field.
class EdiRecord {
 public:
  explicit EdiRecord(const QString& tag) : line_(tag) {}
  // T: trimmed of blanks and control characters, cut to width, padded with blanks.
  EdiRecord& text(int width, const QString& value);
  // C: as text after every blank inside the value is removed.
  EdiRecord& compact(int width, const QString& value);
  // Z: padded with '0' on the left to width, cut to its first width characters.
  EdiRecord& zeros(int width, const QString& value);
  EdiRecord& quantity(double value) { return raw(EdiQuantity(value)); }
  EdiRecord& amount(double value) { return raw(EdiAmount(value)); }
  EdiRecord& percent(double value) { return raw(EdiPercent(value)); }
  EdiRecord& lineNumber(int value) { return raw(EdiLineNumber(value)); }
  // B: blanks.
  EdiRecord& blank(int width);
  // A fixed value written as it is.
  EdiRecord& raw(const QString& value);
  const QString& line() const { return line_; }

 private:
  QString line_;
};

// The records as the file holds them: each line in Windows-1252 ended by CR LF.
QByteArray EncodeEdiRecords(const QStringList& records);

}  // namespace exchange
