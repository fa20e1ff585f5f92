#pragma once
// Small rules the FatturaPA block writers share: the code of a list entry, a zero amount,
// a withheld contribution, a party's VAT identifier split into country and number, and the
// seat of a party or of the company.
#include <QString>

#include "einvoice/einvoice_data_items.h"
#include "einvoice/xml_writer_context.h"

namespace documents {
struct ARTC;
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace einvoice {

// The code of the entry at index of a list of the data page ("TD01", "A", "MP05"; empty for
// an entry without code).
QString ListCode(EInvoiceList list, int index);
// Within 0.0000009 of zero.
bool IsZeroAmount(double value);
QString WithoutBlanks(const QString& text);
// The header and the year of the document being written: the context's document (an empty one
// when the context has none; never the editing session's).
const documents::Rec_TestFatt2v& WrittenHeader(const XmlWriterContext& ctx);
int WrittenYear(const XmlWriterContext& ctx);
int WrittenKind(const XmlWriterContext& ctx);
// The first line of the written document, as it is written.
const documents::ARTC* WrittenLines(const XmlWriterContext& ctx);
// The parameters of the written document's kind: the context's (the defaults when it has none).
const documents::DocumentParameters& WrittenParameters(const XmlWriterContext& ctx);
// A contribution taken off the amount due: negative percentage and a total.
bool ContributionWithheld(const documents::Rec_TestFatt2v& header);
// Such a contribution declared as a withholding (RT04), as the form's option "nei \"Dati Ritenuta
// d’Acconto\"" asks: the lines are then withheld on even with no withholding of the agent's own.
bool ContributionWrittenAsWithholding(const documents::Rec_TestFatt2v& header);
// An INPS contribution on a document with a withholding rate: the totals withhold on it as on
// the lines (DatiCassaPrevidenziale says so with Ritenuta "SI").
bool ContributionSubjectToWithholding(const documents::Rec_TestFatt2v& header);

// A VAT identifier typed with or without its country prefix.
struct VatIdentifier {
  QString country;
  QString number;  // empty: no VAT identifier
};
VatIdentifier SplitPartyVat(const QString& typed, const QString& defaultCountry);

// The elements of a seat (Sede, StabileOrganizzazione, IndirizzoResa). A foreign seat has the
// postal code "00000", optional, and no province.
struct SeatFields {
  QString street, streetNumber, postCode, town, province, nation;
  bool foreign = false;
};
// The opening tag at indent with its block number, the elements two blanks further, the closing tag.
void WriteSeat(XmlWriterContext& ctx, int indent, const QString& tag, const QString& blockNumber,
               const SeatFields& seat);

// Nome and Cognome (the surname checked) of a natural person, else Denominazione; then the
// optional Titolo and CodEORI when given.
struct PartyNames {
  bool naturalPerson = false;
  QString firstName, surname, companyName, title, eori;
};
void WritePartyNames(XmlWriterContext& ctx, int indent, const PartyNames& names);

// IdFiscaleIVA with IdPaese and IdCodice (the VAT number checked against checkCountry).
void WriteVatIdentifier(XmlWriterContext& ctx, int indent, const QString& blockNumber, const QString& country,
                        const QString& number, const QString& checkCountry);

}  // namespace einvoice
