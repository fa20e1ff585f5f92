// Document number texts, references and party names of the current header.
#include "documents/document_numbers.h"

#include <cmath>

#include "core/field_lists.h"
#include "core/number_format_rounding.h"
#include "core/packed_date.h"
#include "core/text_utils.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"
#include "documents/document_value.h"

namespace documents {

namespace document_numbers {}  // namespace document_numbers

using namespace document_numbers;

// Turns document numbers, references and party names into text and back. Functions without a
// header or series argument take the current ones from the session and pass them to their "Of"
// counterparts, which hold the rules. Reading a reference goes through SplitDocumentReference,
// which has no side effects, while ParseDocumentReference also moves the session to the year and
// series it finds. Zero counts as "no number" and gives an empty text.
QString FormatNumberWithLeadingZero(int n) {
  if (n == 0) return {};
  if (n > 0 && n < 10) return QStringLiteral("0") + QString::number(n);
  return QString::number(n);
}

QString GetDocumentNumberText() { return DocumentNumberTextOf(DocHeader(), AlphanumericNumbering()); }

QString DocumentNumberTextOf(const Rec_TestFatt2v& h, bool alphanumericNumbers) {
  if (alphanumericNumbers) return h.ALFN_FATT2;
  return FormatNumberWithLeadingZero(h.NUM_FATT);
}

void SetDocumentNumberText(const QString& text) { SetDocumentNumberTextOf(DocHeader(), text); }

// The text is kept as typed, and the numeric field takes its first run of digits: "FT-0123/B"
// gives 123. Without digits, or with a zero result, NumDoc is used instead.
void SetDocumentNumberTextOf(Rec_TestFatt2v& h, const QString& text) {
  h.ALFN_FATT2 = text;
  qsizetype i = 0;
  while (i < text.size() && !text.at(i).isDigit()) ++i;
  // Nine digits at most, so that the largest value, 999999999, still fits an int.
  QString digits;
  while (i < text.size() && text.at(i).isDigit() && digits.size() < 9) digits += text.at(i++);
  const int number = digits.isEmpty() ? 0 : int(core::Round(digits.toDouble()));
  h.NUM_FATT = number != 0 ? number : h.NumDoc;
}

QString FormatDocumentNumberWithSeries() {
  return DocumentNumberWithSeriesOf(DocHeader(), Doc().CurrentDocNumber, GetCurrentSeriesIndex(),
                                    AlphanumericNumbering());
}

QString DocumentNumberWithSeriesOf(const Rec_TestFatt2v& h, int internal, int series, bool alphanumericNumbers) {
  const QString number = DocumentNumberTextOf(h, alphanumericNumbers);
  const QString letter = QString(SeriesLetterFromIndex(series));
  QString marker;
  // The bracketed marker shows what the printed number does not tell. For number 15 in a later
  // series with letter B, internal number 15 gives "[B]" and 17 gives "[B17]"; in the first series
  // they give no marker and "[17]".
  if (internal == h.NUM_FATT || internal <= 0) {
    if (series > 0) marker = QLatin1Char('[') + letter + QLatin1Char(']');
  } else {
    marker = QLatin1Char('[') + (series >= 1 ? letter : QString()) + QString::number(internal) + QLatin1Char(']');
  }
  QString result;
  // The result stays within 15 characters when a marker is added: up to 14 leave room for the
  // blank, exactly 15 are joined without it, and beyond that the marker is dropped.
  if ((number + marker).size() > 14) {
    result = number + marker;
    if (result.size() > 15) result = number;
  } else {
    result = number + QLatin1Char(' ') + marker;
  }
  // Removes the blank left behind when the marker is empty.
  return result.trimmed();
}

QString FormatShortDocumentLabel(const QString& kindName, const QString& numberText, const QString& dateText) {
  return FormatShortDocumentLabelOf(kindName, numberText, dateText, GetCurrentSeriesIndex());
}

QString FormatShortDocumentLabelOf(const QString& kindName, const QString& numberText, const QString& dateText,
                                   int series) {
  QString number = numberText.trimmed();
  // Pads a lone digit from 1 to 9, so "7" becomes "07", while "0" and "7A" stay as they are.
  if (number.size() == 1 && number.at(0) >= QLatin1Char('1') && number.at(0) <= QLatin1Char('9'))
    number.prepend(QLatin1Char('0'));
  return core::LeftCharacters(kindName, 1) + QLatin1Char('.') + number + SeriesSuffixOf(series) +
         QStringLiteral(" di ") + dateText + QLatin1Char(' ');
}

QString FormatDocumentLinkTag() { return DocumentLinkTagOf(CurrentDocumentRef()); }

QString DocumentLinkTagOf(const DocumentRef& ref) {
  return QStringLiteral("->") + DocumentTypeCodeOf(ref.kind) + TwoDigitYearText(ref.year) +
         QString::number(ref.number) + SeriesLetterFromIndex(ref.series);
}

QString TrimLeadingMinus(const QString& text) {
  QString t = text.trimmed();
  if (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
  return t;
}

// Reads number/year/series-rest: "-12/2024/B-Rossi" gives 12, 2024, B and "Rossi". Missing parts
// come back empty.
DocumentReference SplitDocumentReference(const QString& text) {
  DocumentReference r;
  QString t = text;
  // The leading minus goes first, or it would be taken for the dash that starts the rest.
  if (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
  const qsizetype dash = t.indexOf(QLatin1Char('-'));
  QString reference = (dash < 0 ? t : t.left(dash)).trimmed();
  r.rest = dash < 0 ? QString() : t.mid(dash + 1).trimmed();
  const qsizetype slash = reference.indexOf(QLatin1Char('/'));
  r.number = (slash < 0 ? reference : reference.left(slash)).trimmed();
  const QString tail = slash < 0 ? QString() : reference.mid(slash + 1).left(10);
  const qsizetype slash2 = tail.indexOf(QLatin1Char('/'));
  r.year = (slash2 < 0 ? tail : tail.left(slash2)).left(10).trimmed();
  r.series = slash2 < 0 ? QString() : tail.mid(slash2 + 1).left(10).trimmed();
  return r;
}

void ParseDocumentReference(const QString& text, QString& number, QString& rest) {
  const DocumentReference r = SplitDocumentReference(text);
  number = r.number;
  rest = r.rest;
  // A missing or non-numeric year converts to 0 and leaves the session's year alone, as an empty
  // series leaves its series.
  const int year = r.year.toInt();
  if (year > 0) Doc().CurrentDocYear = year;
  if (!r.series.isEmpty()) SetCurrentSeriesFromLetter(r.series);
}

QString TextIfFlag(bool flag, const QString& text) { return flag ? text : QString(); }

QString ReplaceNameSeparators(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(':'), QLatin1Char(' '));
  t.replace(QLatin1Char('-'), QLatin1Char(' '));
  return t;
}

QString GetDocumentPartyName() { return DocumentPartyNameOf(DocHeader()); }

QString DocumentPartyNameOf(const Rec_TestFatt2v& h) {
  return ReplaceNameSeparators(h.DestFattNom1 + QLatin1Char(' ') + h.DestFattNom2).trimmed();
}

QString GetEInvoicePartyName() {
  const Rec_TestFatt2v& h = DocHeader();
  // Headers dated up to 10 March 2019 give the first name line alone, later ones both lines.
  if (core::PackDate(h.DGG, h.DMM, h.DAA) < core::PackDate(11, 3, 2019)) return h.DestFattNom1;
  return GetDocumentPartyName();
}

void SplitSurnameAndName(const QString& line1, const QString& line2, QString& surname, QString& firstName) {
  const bool filled1 = core::IsFilled(line1);
  const bool filled2 = core::IsFilled(line2);
  if (filled1 && filled2) {
    QString two = line2;
    if (two.left(3).toUpper() == QLatin1String("DI ")) two.remove(0, 3);
    // With both lines filled, the second is tried as the person's name, without a leading "DI ".
    // If it does not split in two, the lines themselves become surname and first name, with "DI "
    // kept.
    core::SplitAtDashOrBlank(surname, firstName, two);
    if (firstName.isEmpty()) {
      surname = line1;
      firstName = line2;
    }
  } else if (filled1) {
    core::SplitAtDashOrBlank(surname, firstName, line1);
  } else {
    // Reached also when just the second line is filled: both results are then empty.
    surname.clear();
    firstName.clear();
  }
}

}  // namespace documents
