// Fixed-width record fields of the retail-chain flat files.
#include "exchange/edi_fixed_record.h"

#include "core/ansi_codec.h"
#include "core/number_format_fixed.h"
#include "core/text_utils.h"

namespace exchange {

QString FormatFixedDigits(bool isSigned, int intDigits, int decimals, double value) {
  bool fits = true;
  return core::FormatFixedNumber(isSigned, intDigits, decimals, value, fits);
}

double ParseFixedDigits(const QString& text, bool isSigned, int decimals, bool& error) {
  return core::ParseImpliedDecimals(text, isSigned, error, decimals);
}

QString EdiQuantity(double value) { return FormatFixedDigits(false, 12, 3, value); }
QString EdiAmount(double value) { return FormatFixedDigits(true, 12, 3, value); }
QString EdiPercent(double value) { return FormatFixedDigits(false, 3, 4, value); }
QString EdiLineNumber(int value) { return FormatFixedDigits(false, 6, 0, value); }

EdiRecord& EdiRecord::text(int width, const QString& value) {
  line_ += core::TrimControls(value).left(width).leftJustified(width, QLatin1Char(' '));
  return *this;
}

EdiRecord& EdiRecord::compact(int width, const QString& value) {
  QString packed = core::TrimControls(value);
  packed.remove(QLatin1Char(' '));
  return text(width, packed);
}

EdiRecord& EdiRecord::zeros(int width, const QString& value) {
  line_ += value.rightJustified(width, QLatin1Char('0')).left(width);
  return *this;
}

EdiRecord& EdiRecord::blank(int width) {
  line_ += QString(width, QLatin1Char(' '));
  return *this;
}

EdiRecord& EdiRecord::raw(const QString& value) {
  line_ += value;
  return *this;
}

QByteArray EncodeEdiRecords(const QStringList& records) {
  QByteArray bytes;
  for (const QString& r : records) {
    bytes += core::EncodeAnsi(r);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace exchange
