// Number, percentage, date, account and discount forms of the FatturaPA writer.
#include "einvoice/xml_value_texts.h"

#include <QDate>
#include <charconv>
#include <cmath>

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/nearest_date.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/document_records.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/xml_element_writing.h"

namespace einvoice {

namespace {

// Turns the invoice's numbers, dates, accounts and discounts into the texts the element writers
// take. A defect found on the way goes to the error list in the context and a result is still
// returned, so the writing goes on. The date functions share one reader and differ in the
// reference day they give it, taken from the written header or left null. Both kinds of discount
// end in one block writer.
constexpr double kZero = 0.0000009;

// The sign chooses the type and the size is written without it: 5 gives SC with 5, -5 gives MG
// with 5.
void WriteDiscount(XmlWriterContext& ctx, const QString& blockNumber, double value, bool percent) {
  // Amounts this close to zero, such as 0.0000005, write no block at all.
  if (std::fabs(value) <= kZero) return;
  // Opened before the percentage is formatted, so that an error about it quotes this block's
  // number.
  OpenXmlBlock(ctx, 8, QStringLiteral("<ScontoMaggiorazione>"), blockNumber);
  WriteMandatoryElement(ctx, 10, QStringLiteral("Tipo"), value >= 0 ? QStringLiteral("SC") : QStringLiteral("MG"), 2,
                        2);
  const double shown = std::fabs(value);
  if (percent)
    WriteOptionalElement(ctx, 10, QStringLiteral("Percentuale"), XmlPercent(ctx, true, shown), 6, 4);
  else
    WriteOptionalElement(ctx, 10, QStringLiteral("Importo"), XmlNumber(32, true, shown), 21, 4);
  AddXmlLine(ctx, 8, QStringLiteral("</ScontoMaggiorazione>"));
}

}  // namespace

QString XmlNumberText(int formatCode, bool blankIfZero, double value) {
  return XmlNumber(formatCode, blankIfZero, value).toString();
}

double XmlNumberValue(QStringView text) {
  char plain[48];
  // Exactly 48 characters still fit, as from_chars works on a range and needs no closing null.
  if (text.size() > qsizetype(sizeof plain)) return text.toDouble();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].unicode() > 127) return text.toDouble();
    plain[i] = char(text[i].unicode());
  }
  double value = 0;
  const auto [end, error] = std::from_chars(plain, plain + text.size(), value);
  return error == std::errc() && end == plain + text.size() ? value : text.toDouble();
}

// Both 0 and 100 are accepted; 100.5 adds an error, yet the number is returned all the same.
XmlNumber XmlPercent(XmlWriterContext& ctx, bool blankIfZero, double value) {
  if (value < 0 || value > 100)
    AddXmlError(ctx, QStringLiteral("Valore della percentuale errato (") + XmlNumberText(12, blankIfZero, value) +
                         QLatin1Char(')'));
  return XmlNumber(12, blankIfZero, value);
}

QString XmlPercentText(XmlWriterContext& ctx, bool blankIfZero, double value) {
  return XmlPercent(ctx, blankIfZero, value).toString();
}

XmlNumber XmlVatRate(XmlWriterContext& ctx, double vatCode) {
  // Passes false for blankIfZero, unlike the discounts, since a rate of zero is a value to be
  // stated.
  return XmlPercent(ctx, false, core::GetVatRateOfCode(vatCode));
}

// A date is written only as it stands in the calendar: 31/02 passes the day and month ranges
// but is no day, and the schema would refuse the file without saying which field. The text is
// read once (the calendar's check holds the ranges' one).
namespace xml_value_texts {
// An empty text is no error and gives an empty result. Text the parser refuses gives an error and
// an empty result; text it accepts is returned as a date even when the calendar test adds an
// error.
QString IsoDateOfText(XmlWriterContext& ctx, const QString& text, const QDate& refersBackFrom) {
  if (text.isEmpty()) return {};
  quint16 day = 0, month = 0, year = 0;
  const bool parsed = core::ParseDateText(text, day, month, year, refersBackFrom);
  if (!parsed || year == 0 || !QDate(year, month, day).isValid())
    AddXmlError(ctx, QStringLiteral("Data errata (") + text + QLatin1Char(')'));
  return parsed ? core::IsoDateText(day, month, year) : QString();
}
}  // namespace xml_value_texts

QString XmlDateText(XmlWriterContext& ctx, const QString& text) {
  return xml_value_texts::IsoDateOfText(ctx, text, {});
}

QString XmlEarlierDateText(XmlWriterContext& ctx, const QString& text) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  // QDate takes year, month and day, hence the order of the header's fields.
  return xml_value_texts::IsoDateOfText(ctx, text, QDate(h.DAA, h.DMM, h.DGG));
}

QString XmlNearDateText(XmlWriterContext& ctx, const QString& text) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  QDate date;
  // Success here returns without touching the error list; an empty text skips the attempt and
  // comes back empty from the call below.
  if (!text.isEmpty() && core::ReadDateNearest(text, date, QDate(h.DAA, h.DMM, h.DGG)))
    return core::IsoDateText(date.day(), date.month(), date.year());
  return XmlDateText(ctx, text);  // read as ever, and told when it is no date
}

// Without a date the hour and minute are dropped. Hour 14 and minute 30 end the text with
// "T14:30:00Z" at rules level 0 and "T14:30:00" at the others.
QString XmlDateTimeText(XmlWriterContext& ctx, const QString& date, const QString& hour, const QString& minute) {
  if (date.isEmpty()) return {};
  return XmlDateText(ctx, date) + QLatin1Char('T') + core::IntToTwoDigits(core::TextToIntDef0(hour)) +
         QLatin1Char(':') + core::IntToTwoDigits(core::TextToIntDef0(minute)) +
         (ctx.rulesLevel == 0 ? QStringLiteral(":00Z") : QStringLiteral(":00"));
}

QString XmlIbanText(XmlWriterContext& ctx, const QString& text) {
  QString account = text;
  // Blanks go first, so the word is found even when written "I B A N"; the account keeps its
  // letter case, and the word too if present.
  account.remove(QLatin1Char(' '));
  if (account.toUpper().contains(QStringLiteral("IBAN")))
    AddXmlError(ctx, QStringLiteral("IBAN errato (eliminare la scritta IBAN)"));
  return account;
}

// A failed reading returns 0, which the caller can tell from a real zero only by the new entry in
// the error list.
double ParseXmlNumber(XmlWriterContext& ctx, const QString& text) {
  bool error = false;
  const double value = core::ParseFloatWithExponent(text, error);
  if (!error) return value;
  AddXmlError(ctx, QStringLiteral("Valore numerico errato"));
  return 0;
}

// The range test sees the size without its sign, so -150 is reported as 150.
void WritePercentDiscount(XmlWriterContext& ctx, const QString& blockNumber, double percent) {
  WriteDiscount(ctx, blockNumber, percent, true);
}

void WriteAmountDiscount(XmlWriterContext& ctx, const QString& blockNumber, double amount) {
  WriteDiscount(ctx, blockNumber, amount, false);
}

}  // namespace einvoice
