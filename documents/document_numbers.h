#pragma once
// Document number texts and references, and the party name texts of the current header.
#include <QString>

#include "documents/document_records.h"

namespace documents {

struct DocumentRef;

QString GetDocumentNumberText();
// The same of a header given, by the numbering of its kind (the kind's parameters' alphanumeric
// numbers or not): a document outside the session is never numbered by the session's.
QString DocumentNumberTextOf(const Rec_TestFatt2v& h, bool alphanumericNumbers);
QString FormatNumberWithLeadingZero(int n);
void SetDocumentNumberText(const QString& text);
// The same on a header given.
void SetDocumentNumberTextOf(Rec_TestFatt2v& h, const QString& text);
QString FormatDocumentNumberWithSeries();
// The same of a header stored under the internal number in the series (index 0..11), by the
// numbering of its kind (the kind's parameters' alphanumeric numbers or not).
QString DocumentNumberWithSeriesOf(const Rec_TestFatt2v& h, int internalNumber, int series, bool alphanumericNumbers);
QString FormatShortDocumentLabel(const QString& kindName, const QString& numberText, const QString& dateText);
QString FormatShortDocumentLabelOf(const QString& kindName, const QString& numberText, const QString& dateText,
                                   int series);  // the same with the series given (index 0..11)
QString FormatDocumentLinkTag();
// The same of the document given.
QString DocumentLinkTagOf(const DocumentRef& ref);

struct DocumentReference {
  QString number, year, series, rest;
};
DocumentReference SplitDocumentReference(const QString& text);
void ParseDocumentReference(const QString& text, QString& number, QString& rest);
QString TrimLeadingMinus(const QString& text);
QString TextIfFlag(bool flag, const QString& text);

QString ReplaceNameSeparators(const QString& text);
QString GetDocumentPartyName();
QString DocumentPartyNameOf(const Rec_TestFatt2v& h);
QString GetEInvoicePartyName();
void SplitSurnameAndName(const QString& line1, const QString& line2, QString& surname, QString& firstName);

}  // namespace documents
