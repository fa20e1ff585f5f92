#pragma once
// The forms of FatturaPA values: numbers with "." and no grouping, percentages, dates and
// date-times in ISO form, bank accounts, typed numbers, and the discount block. A value that
// is wrong is still written; the error list says what is wrong with it.
#include <QString>
#include <QStringView>

#include "core/number_formatter.h"
#include "einvoice/xml_writer_context.h"

namespace einvoice {

// A number as the format writes it: FormatNumber's digits with no thousands separator and "."
// for ","; codes 0, 12, 32. Kept in its own buffer, so an element takes it without a text
// made for it; it lives as long as the expression that makes it.
class XmlNumber {
 public:
  XmlNumber(int formatCode, bool blankIfZero, double value)
      : formatter_(formatCode, 0, u'.'), text_(formatter_.format(value, blankIfZero)) {}
  XmlNumber(const XmlNumber&) = delete;  // the text lies in the formatter's buffer
  XmlNumber& operator=(const XmlNumber&) = delete;
  operator QStringView() const { return text_; }
  QString toString() const { return text_.isEmpty() ? QString() : text_.toString(); }

 private:
  core::NumberFormatter formatter_;
  QStringView text_;
};

QString XmlNumberText(int formatCode, bool blankIfZero, double value);  // XmlNumber as a text
// The value of a number text as XmlNumberText writes it ("-12.50"; empty: 0), without a locale.
double XmlNumberValue(QStringView text);
// Two decimals; below 0 or above 100 adds "Valore della percentuale errato (text)".
XmlNumber XmlPercent(XmlWriterContext& ctx, bool blankIfZero, double value);
QString XmlPercentText(XmlWriterContext& ctx, bool blankIfZero, double value);
// The percentage of a VAT code.
XmlNumber XmlVatRate(XmlWriterContext& ctx, double vatCode);
// "yyyy-mm-dd" of a typed date; a date that is not in the calendar adds "Data errata (text)".
QString XmlDateText(XmlWriterContext& ctx, const QString& text);
// The same for a date that refers back from the document (a linked invoice or order, a DdT): a
// year left out is that of the latest such date not after the document's own.
QString XmlEarlierDateText(XmlWriterContext& ctx, const QString& text);
// A date beside the document's (a payment terms' start): one typed without its year is the date
// nearest the document's, before or after it.
QString XmlNearDateText(XmlWriterContext& ctx, const QString& text);
// The date, "T", hour and minutes on two digits, ":00" (":00Z" at rules level 0).
QString XmlDateTimeText(XmlWriterContext& ctx, const QString& date, const QString& hour, const QString& minute);
// Blanks removed; the word IBAN inside adds an error.
QString XmlIbanText(XmlWriterContext& ctx, const QString& text);
// The value of a typed number; a text that is no number adds "Valore numerico errato", gives 0.
double ParseXmlNumber(XmlWriterContext& ctx, const QString& text);

// The ScontoMaggiorazione block of a percentage or an amount (a negative one is a markup).
void WritePercentDiscount(XmlWriterContext& ctx, const QString& blockNumber, double percent);
void WriteAmountDiscount(XmlWriterContext& ctx, const QString& blockNumber, double amount);

}  // namespace einvoice
