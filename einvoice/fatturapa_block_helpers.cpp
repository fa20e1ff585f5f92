// Rules shared by the FatturaPA block writers.
#include "einvoice/fatturapa_block_helpers.h"

#include <cmath>

#include "core/tables_codes.h"
#include "documents/document_parameters_state.h"
#include "documents/document_records.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_party_checks.h"
#include "storage/check_characters.h"

namespace einvoice {

QString ListCode(EInvoiceList list, int index) { return EInvoiceItemCode(EInvoiceListItem(list, index)); }

// The bound is inclusive and works on the absolute value, so a small negative rounding residue
// counts as zero too: -0.0000005 is zero, 0.000001 is not.
bool IsZeroAmount(double value) { return std::fabs(value) <= 0.0000009; }

QString WithoutBlanks(const QString& text) {
  // Works on a copy, and only the plain space character goes; tabs and non-breaking spaces stay in
  // the text.
  QString result = text;
  result.remove(QLatin1Char(' '));
  return result;
}

namespace {

// The context's document; a context without one writes an empty document, never the editing
// session's.
const documents::Document& WrittenDocument(const XmlWriterContext& ctx) {
  // It has to be static: callers get references into it, which must outlive this call when the
  // context has no document.
  static const documents::Document none;  // a constant, the same for the run
  return ctx.document ? *ctx.document : none;
}

}  // namespace

const documents::Rec_TestFatt2v& WrittenHeader(const XmlWriterContext& ctx) { return WrittenDocument(ctx).head(); }

int WrittenYear(const XmlWriterContext& ctx) { return WrittenDocument(ctx).ref.year; }

int WrittenKind(const XmlWriterContext& ctx) { return WrittenDocument(ctx).ref.kind; }

const documents::ARTC* WrittenLines(const XmlWriterContext& ctx) { return WrittenDocument(ctx).lines.first(); }

const documents::DocumentParameters& WrittenParameters(const XmlWriterContext& ctx) {
  static const documents::DocumentParameters none;  // the defaults, never the editing session's
  return ctx.params ? *ctx.params : none;
}

// The sign of the percentage tells a withheld contribution from one that is added. With -4 and a
// total of 0 the answer is still false, as nothing was taken off.
bool ContributionWithheld(const documents::Rec_TestFatt2v& header) {
  return header.PercContrb3 < 0 && !IsZeroAmount(header.TotaleContrb);
}

// The answer depends on the form's option as well as on the header, so the same header can give
// another result once the option is changed.
bool ContributionWrittenAsWithholding(const documents::Rec_TestFatt2v& header) {
  return FatturaPaOptions().CheckBox_EnRitAc && ContributionWithheld(header);
}

// It asks for a positive percentage where ContributionWithheld asks for a negative one, so the two
// are never true for the same header.
bool ContributionSubjectToWithholding(const documents::Rec_TestFatt2v& header) {
  constexpr int kInpsContribution = 2;
  return header.TpContributi_123 == kInpsContribution && header.PercContrb3 > 0 && header.PercRitAcc > 0 &&
         !IsZeroAmount(header.TotaleContrb) && !IsZeroAmount(header.TotaleRitAcc);
}

VatIdentifier SplitPartyVat(const QString& typed, const QString& defaultCountry) {
  VatIdentifier id;
  storage::SplitVatNumberCountry(typed, defaultCountry, id.country, id.number);
  return id;
}

// The elements come out in the order of the calls, and the FatturaPA schema fixes that order: do
// not rearrange them.
void WriteSeat(XmlWriterContext& ctx, int indent, const QString& tag, const QString& blockNumber,
               const SeatFields& seat) {
  const int in = indent + 2;
  OpenXmlBlock(ctx, indent, QLatin1Char('<') + tag + QLatin1Char('>'), blockNumber);
  WriteMandatoryElement(ctx, in, QStringLiteral("Indirizzo"), seat.street, 60, 1);
  WriteOptionalElement(ctx, in, QStringLiteral("NumeroCivico"), seat.streetNumber, 8, 1);
  // A postal code or province given with a foreign seat is ignored: the code is replaced by the
  // fixed zeros and the province is left out below.
  if (seat.foreign)
    WriteOptionalElement(ctx, in, QStringLiteral("CAP"), QStringLiteral("00000"), 5, 0);
  else
    WriteMandatoryElement(ctx, in, QStringLiteral("CAP"), seat.postCode, 5, 5);
  WriteMandatoryElement(ctx, in, QStringLiteral("Comune"), seat.town, 60, 1);
  if (!seat.foreign) WriteOptionalElement(ctx, in, QStringLiteral("Provincia"), seat.province, 2, 2);
  WriteMandatoryElement(ctx, in, QStringLiteral("Nazione"), core::NormalizeNationCode(seat.nation), 2, 2);
  AddXmlLine(ctx, indent, QStringLiteral("</") + tag + QLatin1Char('>'));
}

// naturalPerson alone decides which names are used: a company name given with a natural person is
// not written, nor are first name and surname given with a company.
void WritePartyNames(XmlWriterContext& ctx, int indent, const PartyNames& names) {
  if (names.naturalPerson) {
    WriteMandatoryElement(ctx, indent, QStringLiteral("Nome"), names.firstName, 60, 1);
    // The check sees the surname as it was given, outer blanks included, while the element below
    // gets it trimmed.
    CheckSurname(ctx, names.surname);
    WriteMandatoryElement(ctx, indent, QStringLiteral("Cognome"), names.surname.trimmed(), 60, 1);
  } else {
    WriteMandatoryElement(ctx, indent, QStringLiteral("Denominazione"), names.companyName, 80, 1);
  }
  WriteOptionalElement(ctx, indent, QStringLiteral("Titolo"), names.title, 10, 2);
  WriteOptionalElement(ctx, indent, QStringLiteral("CodEORI"), names.eori, 17, 13);
}

void WriteVatIdentifier(XmlWriterContext& ctx, int indent, const QString& blockNumber, const QString& country,
                        const QString& number, const QString& checkCountry) {
  OpenXmlBlock(ctx, indent, QStringLiteral("<IdFiscaleIVA>"), blockNumber);
  WriteMandatoryElement(ctx, indent + 2, QStringLiteral("IdPaese"), country, 2, 2);
  WriteMandatoryElement(ctx, indent + 2, QStringLiteral("IdCodice"), number, 28, 1);
  // The check runs after both elements are written and returns nothing here, so the number stands
  // in the file whatever the check finds. checkCountry is passed apart from country because the
  // two may differ.
  CheckVatNumberElement(ctx, checkCountry, number);
  AddXmlLine(ctx, indent, QStringLiteral("</IdFiscaleIVA>"));
}

}  // namespace einvoice
