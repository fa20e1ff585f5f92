// Fixed-width record fields of the retail-chain flat files.
#include "exchange/edi_fixed_record.h"

#include "core/ansi_codec.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_format_fixed.h"
#include "core/text_utils.h"
#include "documents/conai_materials.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_records.h"

namespace exchange {

// Builds the records of the chain files as text and collects the numbers that do not fit their
// fields. An EdiRecord starts with its tag and each call appends one field, so the order of the
// calls is the record's layout. Numbers too large are noted in a NumberOverflows shared by the
// records that were given it, so ReportNumberOverflows can show a document's problems in one
// message. EncodeEdiRecords turns finished lines into the file's bytes.
ChainFileParameters ChainFileParametersOf(const documents::DocumentParameters& parameters) {
  return {.alphanumericNumbers = parameters.DocAlphanumericNumber,
          .conaiOnWeight = documents::IsConaiOnWeightEnabledOf(parameters),
          .fileSuffix = parameters.DocEdiFileSuffix,
          .questions = parameters.DocParamQuestions};
}

void NumberOverflows::note(const QString& field, const QString& value, const QString& room) {
  reasons.append((line.isEmpty() ? QString() : line + QStringLiteral(", ")) + QStringLiteral("campo ") + field +
                 QStringLiteral(": ") + value + QStringLiteral(" non entra in ") + room);
}

bool NumberOverflows::fits(const QString& field, const QString& text, int width) {
  // A text of exactly width characters fits; a longer one is noted but not shortened.
  if (text.size() <= width) return true;
  note(field, text, QString::number(width) + QStringLiteral(" cifre"));
  return false;
}

QString OverflowValueText(double value) {
  // Three decimals are always written first, so the chopping stops at the point and never eats
  // integer zeros: 1500 goes "1500.000", "1500.", "1500", and 12.5 ends as "12,5".
  QString text = QString::number(value, 'f', 3);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString DocumentCaptionOf(const documents::Rec_TestFatt2v& h, bool alphanumericNumbers) {
  const QString name = h.NomeDoc.trimmed().isEmpty() ? QStringLiteral("Documento") : h.NomeDoc.trimmed();
  QString number = documents::DocumentNumberTextOf(h, alphanumericNumbers).trimmed();
  // The plain number stands in when the kind's numbering gives an empty text.
  if (number.isEmpty()) number = QString::number(h.NUM_FATT);
  return name + QStringLiteral(" N.") + number + QStringLiteral(" del ") + core::DateText(h.DGG, h.DMM, h.DAA);
}

void ReportNumberOverflows(const documents::Rec_TestFatt2v& h, bool alphanumericNumbers,
                           const NumberOverflows& overflows) {
  core::ShowError(DocumentCaptionOf(h, alphanumericNumbers) +
                  QStringLiteral(": numeri troppo lunghi per il tracciato\n") +
                  overflows.reasons.join(QLatin1Char('\n')) + QStringLiteral("\nDocumento non esportato"));
}

QString FormatFixedDigits(bool isSigned, int intDigits, int decimals, double value) {
  // The flag is dropped here: the caller sees an overflow only as the '*' fill. EdiRecord::number
  // is the way that notes it.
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
  // Trimming comes before the cut so that leading blanks use up no width: " Milano " in 5 places
  // gives "Milan".
  line_ += core::TrimControls(value).left(width).leftJustified(width, QLatin1Char(' '));
  return *this;
}

EdiRecord& EdiRecord::compact(int width, const QString& value) {
  QString packed = core::TrimControls(value);
  packed.remove(QLatin1Char(' '));
  return text(width, packed);
}

EdiRecord& EdiRecord::zeros(int width, const QString& value) {
  // "42" in 5 places gives "00042", but "123456" gives "12345" and nothing is noted;
  // NumberOverflows::fits can test the length beforehand.
  line_ += value.rightJustified(width, QLatin1Char('0')).left(width);
  return *this;
}

EdiRecord& EdiRecord::number(bool isSigned, int intDigits, int decimals, double value, const QString& field) {
  bool fits = true;
  const QString digits = core::FormatFixedNumber(isSigned, intDigits, decimals, value, fits);
  if (!fits && overflows_ != nullptr) {
    const QString name =
        field.isEmpty() ? line_.left(3) + QStringLiteral(" posizione ") + QString::number(line_.size() + 1) : field;
    overflows_->note(name, OverflowValueText(value),
                     QString::number(intDigits) + QStringLiteral(" cifre intere") +
                         (decimals > 0 ? QStringLiteral(" e ") + QString::number(decimals) + QStringLiteral(" decimali")
                                       : QString()));
  }
  // Appended even after an overflow, so the fields that follow keep their places.
  return raw(digits);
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
    // The last record gets its CR LF too; an empty list gives no bytes.
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace exchange
