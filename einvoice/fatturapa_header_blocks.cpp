// FatturaElettronicaHeader: transmission data, seller, the seller's fiscal representative,
// buyer, third party and issuer, for the ordinary and the simplified format. Normally the
// company sells and the document's party buys; a self-invoice swaps the two.
#include "einvoice/fatturapa_header_blocks.h"

#include <QString>

#include "core/globals.h"
#include "core/tables_codes.h"
#include "documents/current_document.h"
#include "documents/document_numbers.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_party_checks.h"
#include "einvoice/xml_value_texts.h"
#include "utilities/utilities_services.h"

namespace einvoice {

namespace header_blocks {

const QString kSellerLabel = QStringLiteral("del Cedente / Prestatore");

// Everything the header needs of the document's party.
struct Party {
  // Country and number already separated by SplitPartyVat. An empty number means the party has no
  // VAT number, and several writers below test for that.
  VatIdentifier vat;
  QString taxCode;    // blanks removed
  bool writeTaxCode;  // not left out by "Omettere il Codice Fiscale ..."
  PartyNames names;
  SeatFields seat;
  // True for any nation code other than IT, an empty one included.
  bool foreign;
};

// Gathers the party once from two sources: identifiers, names and address from the document's
// header; nation, title, EORI and the natural person tick from the form. The result is a value, so
// the seller and buyer writers work on the same data whichever side the party takes.
Party DocumentParty(const XmlWriterContext& ctx, const EInvoiceData& d) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  Party p;
  p.foreign = d.Ed_IT6 != QLatin1String("IT");
  p.vat = SplitPartyVat(h.PartitaIva, d.Ed_IT6);
  p.taxCode = WithoutBlanks(h.CodiceFisc);
  // The fiscal code is left out only when the option is ticked and a VAT number exists. A private
  // customer without a VAT number keeps the fiscal code even with the option on, or the file would
  // name no identifier at all.
  p.writeTaxCode = !(FatturaPaOptions().CheckBox_NoCodFisc && !p.vat.number.isEmpty());
  p.names.naturalPerson = d.CheckBox_Fis6;
  // Only one kind of name is filled: surname and first name split from the header's two name
  // lines, or the company name. The other stays empty.
  if (p.names.naturalPerson)
    documents::SplitSurnameAndName(h.DestFattNom1, h.DestFattNom2, p.names.surname, p.names.firstName);
  else
    p.names.companyName = documents::DocumentPartyNameOf(h);
  p.names.title = d.Ed_TitOnor6;
  p.names.eori = d.Ed_NumEori6;
  // The header's address goes whole into the street, so the street number stays empty. The last
  // value marks a foreign seat; the company's own seats pass false there.
  p.seat = {h.DestFattInd, QString(), h.Cap, h.DestFattCit, h.Prov, d.Ed_IT6, p.foreign};
  return p;
}

// The values follow the member order of PartyNames: person flag, first name, surname, company
// name, title, EORI. The texts share one type, so two swapped entries would still compile and put
// a surname in the first name's element.
PartyNames CompanyNames() {
  const core::Globals& g = core::G();
  return {g.SellerIsPerson, g.SellerFirstName, g.SellerSurname, g.SellerCompanyName, g.SellerTitle, g.SellerEori};
}

SeatFields CompanySeat() {
  const core::Globals& g = core::G();
  return {
      g.SellerAddress, g.SellerStreetNumber, g.SellerPostCode, g.SellerTown, g.SellerProvince, g.SellerNation, false};
}

SeatFields CompanyPermanentEstablishment() {
  const core::Globals& g = core::G();
  return {g.PermanentEstablishmentAddress,
          g.PermanentEstablishmentStreetNumber,
          g.PermanentEstablishmentPostCode,
          g.PermanentEstablishmentTown,
          g.PermanentEstablishmentProvince,
          g.PermanentEstablishmentNation,
          false};
}

// The seller's names checked as the form's fields are: the unused ones emptied.
PartyNames CheckedNames(XmlWriterContext& ctx, PartyNames names, const QString& label) {
  // CheckPartyNames empties fields in place. Because names is taken by value, it clears this copy
  // and leaves the company's settings as they are.
  CheckPartyNames(ctx, names.naturalPerson, names.firstName, names.surname, label, names.companyName);
  return names;
}

void WriteCompanyVatAndTaxCode(XmlWriterContext& ctx, int indent, const QString& blockNumber) {
  const core::Globals& g = core::G();
  // For the company one country fills both arguments. The party's call keeps them apart: the
  // country split from the VAT number and the nation chosen in the form.
  WriteVatIdentifier(ctx, indent, blockNumber, g.SellerCountry, WithoutBlanks(g.SellerVatNumber), g.SellerCountry);
  CheckFiscalCodeElement(ctx, g.SellerCountry, g.SellerTaxCode);
  WriteOptionalElement(ctx, indent, QStringLiteral("CodiceFiscale"), g.SellerTaxCode, 16, 11);
}

// The opening of the company's DatiAnagrafici: VAT identifier, fiscal code and names.
void WriteCompanyIdentity(XmlWriterContext& ctx, const QString& vatBlockNumber, const QString& namesBlockNumber) {
  // DatiAnagrafici is opened here but not closed: the seller still has its register data and tax
  // regime to add inside it. Each caller must write the closing tag itself.
  AddXmlLine(ctx, 6, QStringLiteral("<DatiAnagrafici>"));
  WriteCompanyVatAndTaxCode(ctx, 8, vatBlockNumber);
  OpenXmlBlock(ctx, 8, QStringLiteral("<Anagrafica>"), namesBlockNumber);
  WritePartyNames(ctx, 10, CheckedNames(ctx, CompanyNames(), kSellerLabel));
  AddXmlLine(ctx, 8, QStringLiteral("</Anagrafica>"));
}

// Writes whichever identifiers the party has. Without a VAT number the whole identifier block is
// skipped, since its number element could not be filled.
void WritePartyVatAndTaxCode(XmlWriterContext& ctx, int indent, const QString& blockNumber, const Party& p,
                             const QString& country) {
  if (!p.vat.number.isEmpty()) WriteVatIdentifier(ctx, indent, blockNumber, p.vat.country, p.vat.number, country);
  if (p.writeTaxCode) WriteOptionalElement(ctx, indent, QStringLiteral("CodiceFiscale"), p.taxCode, 16, 11);
  // Runs even when the fiscal code was left out by the option, so a wrong code in the party's data
  // is still noticed.
  CheckFiscalCodeElement(ctx, country, p.taxCode);
}

// The buyer's identifiers: at least one; a VAT number that is a fiscal code.
void CheckBuyerIdentifiers(XmlWriterContext& ctx, const Party& p) {
  // Tests the code itself and not writeTaxCode. That is enough, because the code is left out only
  // when a VAT number is present.
  if (p.vat.number.isEmpty() && p.taxCode.isEmpty())
    AddXmlError(
        ctx,
        QStringLiteral(
            "Codice 00417 - Almeno uno dei campi Partita IVA e Codice Fiscale del Cliente deve essere valorizzato."));
  // Italian fiscal codes of bodies without a business activity are numeric and start with 8 or 9,
  // which makes such a VAT number suspicious. It is a warning, so the number stays in the file.
  if (p.vat.number.startsWith(QLatin1Char('8')) || p.vat.number.startsWith(QLatin1Char('9')))
    AddXmlWarning(ctx, QStringLiteral("E' stato inserito il Codice Fiscale nella Partita IVA del Cliente"));
}

// Depends on the position in the list of document types: 0 or less gives RF04, any later entry
// gives RF18. Reordering that list would change the regime of self-invoices.
QString SelfInvoiceTaxRegime(const EInvoiceData& d) {
  return d.Cb_TipDoc4 > 0 ? QStringLiteral("RF18") : QStringLiteral("RF04");
}

void WriteCompanyRea(XmlWriterContext& ctx, int indent, const QString& blockNumber) {
  const core::Globals& g = core::G();
  // Without a registration nothing is written, not even the container, so callers need no test of
  // their own.
  if (!g.SellerHasReaRegistration) return;
  const int in = indent + 2;
  OpenXmlBlock(ctx, indent, QStringLiteral("<IscrizioneREA>"), blockNumber);
  WriteMandatoryElement(ctx, in, QStringLiteral("Ufficio"), g.SellerReaOffice, 2, 2);
  WriteMandatoryElement(ctx, in, QStringLiteral("NumeroREA"), g.SellerReaNumber, 20, 1);
  // Blank capital is passed on as an empty text and is not parsed as a number.
  WriteOptionalElement(ctx, in, QStringLiteral("CapitaleSociale"),
                       g.SellerShareCapital.trimmed().isEmpty()
                           ? QString()
                           : XmlNumberText(12, true, ParseXmlNumber(ctx, g.SellerShareCapital)),
                       15, 4);
  // The leading two characters are the code the file takes; a shorter text passes through whole
  // and is left to the length limits of the element.
  WriteOptionalElement(ctx, in, QStringLiteral("SocioUnico"), utilities::GetShareholderCode().left(2), 2, 2);
  WriteMandatoryElement(ctx, in, QStringLiteral("StatoLiquidazione"), utilities::GetLiquidationStateCode().left(2), 2,
                        2);
  AddXmlLine(ctx, indent, QStringLiteral("</IscrizioneREA>"));
}

// The company's fiscal representative: IdFiscaleIVA at indent, the names beside it.
void WriteCompanyRepresentativeBody(XmlWriterContext& ctx, int indent, const QString& blockNumber, bool withTaxCode) {
  const core::Globals& g = core::G();
  WriteVatIdentifier(ctx, indent, blockNumber, g.TaxRepresentativeCountry, g.TaxRepresentativeVatNumber,
                     g.TaxRepresentativeCountry);
  // The simplified format passes false: its representative has no fiscal code element, and then
  // the code is not checked either.
  if (withTaxCode) {
    WriteOptionalElement(ctx, indent, QStringLiteral("CodiceFiscale"), g.TaxRepresentativeTaxCode, 16, 11);
    CheckFiscalCodeElement(ctx, g.TaxRepresentativeCountry, g.TaxRepresentativeTaxCode);
  }
}

// Same member order as CompanyNames, taken from the representative's settings.
PartyNames CompanyRepresentativeNames() {
  const core::Globals& g = core::G();
  return {g.TaxRepresentativeIsPerson, g.TaxRepresentativeFirstName, g.TaxRepresentativeSurname,
          g.TaxRepresentativeName,     g.TaxRepresentativeTitle,     g.TaxRepresentativeEori};
}

// Writes block 1.1 for both formats. Problems are added to ctx and writing goes on, so one run
// reports all that is wrong with the transmission data and the tags stay balanced.
void WriteTransmission(XmlWriterContext& ctx, const EInvoiceData& d) {
  const core::Globals& g = core::G();
  AddXmlLine(ctx, 4, QStringLiteral("<DatiTrasmissione>"));
  OpenXmlBlock(ctx, 6, QStringLiteral("<IdTrasmittente>"), QStringLiteral("1.1.1"));
  WriteMandatoryElement(ctx, 8, QStringLiteral("IdPaese"), g.TransmitterCountry, 2, 2);
  // Blanks are removed once, so the element, the empty test and the choice by length below all see
  // the same text.
  const QString code = WithoutBlanks(g.TransmitterCode);
  WriteMandatoryElement(ctx, 8, QStringLiteral("IdCodice"), code, 28, 1);
  // Every file names its transmitter, the company itself when no one else sends it: say where it goes.
  if (code.isEmpty())
    AddXmlError(ctx, QStringLiteral("Scrivere l'\"Id. Fiscale (Cod. Fisc.)\" dei \"Dati Soggetto che effettua la "
                                    "Trasmissione\" in Utilità > Dati Azienda, pagina \"Fattura Elettronica\" "
                                    "(il proprio, se l'azienda trasmette da sé)"));
  // The length decides which check applies: an 11-digit VAT number goes to the first, a
  // 16-character personal fiscal code to the second. An empty code takes the first branch too,
  // after the error above.
  if (code.size() <= 13)
    CheckVatNumberElement(ctx, g.TransmitterCountry, code);
  else
    CheckFiscalCodeElement(ctx, g.TransmitterCountry, code);
  AddXmlLine(ctx, 6, QStringLiteral("</IdTrasmittente>"));
  WriteMandatoryElement(ctx, 6, QStringLiteral("ProgressivoInvio"), d.Ed_NumInvio1, 10, 1);
  // FSM10 is fixed for the simplified format; the ordinary one depends on whether the invoice goes
  // to a public body.
  WriteMandatoryElement(
      ctx, 6, QStringLiteral("FormatoTrasmissione"),
      ctx.simplified ? QStringLiteral("FSM10") : utilities::GetTransmissionFormatCode(d.RadioButton_UPA6), 5, 5);
  // A 7-character code is never cut to an office code: it stays whole and the kind is reported.
  const int codeLength = d.RadioButton_UPA6 ? 6 : 7;
  // The upper limit is 7 in both cases and the lower one follows the recipient: a public body's
  // code may have 6 characters, a private recipient's needs all 7.
  WriteMandatoryElement(ctx, 6, QStringLiteral("CodiceDestinatario"), d.Ed_CodUf1, 7, codeLength);
  // A client whose "Privato o Ente (P/E)" is empty is taken for a public body: say so where its code is missing.
  if (d.RadioButton_UPA6 && PrepareXmlValue(d.Ed_CodUf1).isEmpty())
    AddXmlError(ctx, QStringLiteral("Fattura verso PA senza Codice Ufficio: il cliente è trattato come Pubblica "
                                    "Amministrazione (il campo \"Privato o Ente (P/E)\" vuoto vale Ente). Per un "
                                    "privato scrivere \"P\" in quel campo della sua anagrafica oppure scegliere "
                                    "\"Fattura verso Privati B2B e B2C\""));
  // The length is taken after PrepareXmlValue, so what counts is the text that reaches the file
  // and not blanks typed around it.
  if (d.RadioButton_UPA6 && PrepareXmlValue(d.Ed_CodUf1).size() == 7)
    AddXmlError(ctx, QStringLiteral("Il Codice Destinatario \"") + d.Ed_CodUf1.trimmed() +
                         QStringLiteral("\" di 7 caratteri è di un privato: per la PA il Codice Ufficio ha 6 caratteri "
                                        "(altrimenti scegliere \"Fattura verso Privati B2B e B2C\")"));
  // One of phone and e-mail is enough to open the block; with both blank it would be an empty
  // container. The simplified format has no such block.
  if (!ctx.simplified && !(g.TransmitterPhone.trimmed().isEmpty() && g.TransmitterEmail.trimmed().isEmpty())) {
    OpenXmlBlock(ctx, 6, QStringLiteral("<ContattiTrasmittente>"), QStringLiteral("1.1.5"));
    WriteOptionalElement(ctx, 8, QStringLiteral("Telefono"), g.TransmitterPhone, 12, 5);
    WriteOptionalElement(ctx, 8, QStringLiteral("Email"), g.TransmitterEmail, 256, 7);
    AddXmlLine(ctx, 6, QStringLiteral("</ContattiTrasmittente>"));
  }
  // The certified mail address belongs to private recipients, so one left in the form is ignored
  // for a public body. It comes after the contacts, as the schema's sequence requires.
  if (d.RadioButton_Prv6() && !d.Ed_PecCl1.trimmed().isEmpty()) {
    WriteOptionalElement(ctx, 6, QStringLiteral("PECDestinatario"), d.Ed_PecCl1, 256, 7);
    if (!d.Ed_PecCl1.contains(QLatin1Char('@')))
      AddXmlError(ctx, QStringLiteral("Controllare l'indirizzo pec del cliente"));
  }
  AddXmlLine(ctx, 4, QStringLiteral("</DatiTrasmissione>"));
}

// The party's permanent establishment (form fields), when ticked and its street filled.
void WritePartyPermanentEstablishment(XmlWriterContext& ctx, int indent, const QString& blockNumber,
                                      const EInvoiceData& d) {
  // The tick alone is not enough: with a blank street the block is left out without a message.
  if (!d.CheckBox_143_StabOrg || d.Ed_1431_Ind.trimmed().isEmpty()) return;
  // Normalized into a local, so the form keeps what was typed, unlike the representative's nation
  // below.
  const QString nation = core::NormalizeNationCode(d.Ed_1436_Naz);
  WriteSeat(
      ctx, indent, QStringLiteral("StabileOrganizzazione"), blockNumber,
      {d.Ed_1431_Ind, QString(), d.Ed_1433_Cap, d.Ed_1434_Cit, d.Ed_1435_Prov, nation, nation != QLatin1String("IT")});
}

// The party's fiscal representative (form fields); its VAT number is split into the form first.
void WritePartyRepresentative(XmlWriterContext& ctx, int indent, const QString& vatBlockNumber, EInvoiceData& d) {
  // These steps run before the tick is tested, so the form's nation and VAT number are rewritten
  // even when no representative is written. The nation must be normalized first because the split
  // uses it.
  d.Ed_14411_IdP = core::NormalizeNationCode(d.Ed_14411_IdP);
  const VatIdentifier vat = SplitPartyVat(d.Ed_14412_Iva, d.Ed_14411_IdP);
  d.Ed_14412_Iva = vat.number;
  // The number tested is the one left after the split, not the text as typed.
  if (!d.CheckBox_144_RapprIt || d.Ed_14412_Iva.isEmpty()) return;
  AddXmlLine(ctx, indent, QStringLiteral("<RappresentanteFiscale>"));
  WriteVatIdentifier(ctx, indent + 2, vatBlockNumber, vat.country, d.Ed_14412_Iva, d.Ed_14411_IdP);
  // The company name wins: when it is filled, first name and surname are not written even if they
  // are filled too.
  if (!d.Ed_1442_RagSoc.trimmed().isEmpty()) {
    WriteMandatoryElement(ctx, indent + 2, QStringLiteral("Denominazione"), d.Ed_1442_RagSoc, 80, 1);
  } else {
    WriteMandatoryElement(ctx, indent + 2, QStringLiteral("Nome"), d.Ed_1443_Nome, 60, 1);
    WriteMandatoryElement(ctx, indent + 2, QStringLiteral("Cognome"), d.Ed_1444_Cogn, 60, 1);
  }
  CheckFiscalRepresentativeNames(ctx, d);
  AddXmlLine(ctx, indent, QStringLiteral("</RappresentanteFiscale>"));
}

// --- ordinary format ---

void WriteOrdinaryCompanySeller(XmlWriterContext& ctx, const EInvoiceData& d) {
  // Writes the company as seller with everything its settings hold. The order of the calls is the
  // schema's: identity, register, tax regime, seat, permanent establishment, REA, contacts,
  // administrative reference.
  const core::Globals& g = core::G();
  AddXmlLine(ctx, 4, QStringLiteral("<CedentePrestatore>"));
  WriteCompanyIdentity(ctx, QStringLiteral("1.2.1.1"), QStringLiteral("1.2.1.3"));
  // Still inside the DatiAnagrafici that WriteCompanyIdentity left open; the register data and the
  // regime must come before the closing tag below.
  WriteOptionalElement(ctx, 8, QStringLiteral("AlboProfessionale"), g.SellerRegisterName, 60, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("ProvinciaAlbo"), g.SellerRegisterProvince, 2, 2);
  WriteOptionalElement(ctx, 8, QStringLiteral("NumeroIscrizioneAlbo"), g.SellerRegisterNumber, 60, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("DataIscrizioneAlbo"), XmlDateText(ctx, g.SellerRegisterDate), 10, 10);
  WriteMandatoryElement(ctx, 8, QStringLiteral("RegimeFiscale"), utilities::GetTaxRegimeCode().left(4), 4, 4);
  AddXmlLine(ctx, 6, QStringLiteral("</DatiAnagrafici>"));
  WriteSeat(ctx, 6, QStringLiteral("Sede"), QStringLiteral("1.2.2"), CompanySeat());
  if (g.SellerHasPermanentEstablishment)
    WriteSeat(ctx, 6, QStringLiteral("StabileOrganizzazione"), QStringLiteral("1.2.3"),
              CompanyPermanentEstablishment());
  WriteCompanyRea(ctx, 6, QStringLiteral("1.2.4"));
  // The phone decides for the whole block: without it fax and e-mail are not written either.
  if (!g.SellerPhone.trimmed().isEmpty()) {
    OpenXmlBlock(ctx, 6, QStringLiteral("<Contatti>"), QStringLiteral("1.2.5"));
    WriteOptionalElement(ctx, 8, QStringLiteral("Telefono"), g.SellerPhone, 12, 5);
    WriteOptionalElement(ctx, 8, QStringLiteral("Fax"), g.SellerFax, 12, 5);
    WriteOptionalElement(ctx, 8, QStringLiteral("Email"), g.SellerEmail, 256, 7);
    AddXmlLine(ctx, 6, QStringLiteral("</Contatti>"));
  }
  WriteOptionalElement(ctx, 6, QStringLiteral("RiferimentoAmministrazione"), d.Ed_Rif_126, 20, 1);
  AddXmlLine(ctx, 4, QStringLiteral("</CedentePrestatore>"));
}

// A self-invoice's seller is the document's party, known only through the header and the form. So
// there is no register, REA or contact data, and the regime is derived from the document type, not
// from the company's settings.
void WriteOrdinaryPartySeller(XmlWriterContext& ctx, const EInvoiceData& d, const Party& p) {
  AddXmlLine(ctx, 4, QStringLiteral("<CedentePrestatore>"));
  AddXmlLine(ctx, 6, QStringLiteral("<DatiAnagrafici>"));
  WritePartyVatAndTaxCode(ctx, 8, QStringLiteral("1.2.1.1"), p, d.Ed_IT6);
  OpenXmlBlock(ctx, 8, QStringLiteral("<Anagrafica>"), QStringLiteral("1.2.1.3"));
  WritePartyNames(ctx, 10, p.names);
  AddXmlLine(ctx, 8, QStringLiteral("</Anagrafica>"));
  WriteMandatoryElement(ctx, 8, QStringLiteral("RegimeFiscale"), SelfInvoiceTaxRegime(d), 4, 4);
  AddXmlLine(ctx, 6, QStringLiteral("</DatiAnagrafici>"));
  WriteSeat(ctx, 6, QStringLiteral("Sede"), QStringLiteral("1.2.2"), p.seat);
  AddXmlLine(ctx, 4, QStringLiteral("</CedentePrestatore>"));
}

void WriteOrdinaryCompanyRepresentative(XmlWriterContext& ctx) {
  // Like the REA writer, tests its own condition, so it can be called for every ordinary file.
  if (!core::G().SellerHasTaxRepresentative) return;
  AddXmlLine(ctx, 4, QStringLiteral("<RappresentanteFiscale>"));
  AddXmlLine(ctx, 6, QStringLiteral("<DatiAnagrafici>"));
  WriteCompanyRepresentativeBody(ctx, 8, QStringLiteral("1.3.1.1"), true);
  OpenXmlBlock(ctx, 8, QStringLiteral("<Anagrafica>"), QStringLiteral("1.3.1.3"));
  WritePartyNames(ctx, 10,
                  CheckedNames(ctx, CompanyRepresentativeNames(),
                               QStringLiteral("del Rappresentante fiscale in Italia del Cedente / Prestatore")));
  AddXmlLine(ctx, 8, QStringLiteral("</Anagrafica>"));
  AddXmlLine(ctx, 6, QStringLiteral("</DatiAnagrafici>"));
  AddXmlLine(ctx, 4, QStringLiteral("</RappresentanteFiscale>"));
}

// The form's data is not const here because WritePartyRepresentative stores the normalized nation
// and the split VAT number in it.
void WriteOrdinaryPartyBuyer(XmlWriterContext& ctx, EInvoiceData& d, const Party& p) {
  AddXmlLine(ctx, 4, QStringLiteral("<CessionarioCommittente>"));
  AddXmlLine(ctx, 6, QStringLiteral("<DatiAnagrafici>"));
  WritePartyVatAndTaxCode(ctx, 8, QStringLiteral("1.4.1.1"), p, d.Ed_IT6);
  CheckBuyerIdentifiers(ctx, p);
  // The test for an empty number matters: without it two missing identifiers would compare equal
  // and draw this warning on top of error 00417.
  if (d.RadioButton_UPA6 && !p.vat.number.isEmpty() && p.vat.number == p.taxCode)
    AddXmlWarning(ctx, QStringLiteral("Gli Enti che non emettono Fattura non hanno la  Partita IVA.  E’ consigliabile "
                                      "cancellare la Partita IVA e lasciare solo il Codice Fiscale."));
  OpenXmlBlock(ctx, 8, QStringLiteral("<Anagrafica>"), QStringLiteral("1.4.1.3"));
  if (d.RadioButton_UPA6 && p.names.naturalPerson)
    AddXmlWarning(
        ctx, QStringLiteral(
                 "Gli Enti di solito non sono persone fisiche.  Controllare la casella di spunta \"Persona Fisica\"."));
  WritePartyNames(ctx, 10, p.names);
  AddXmlLine(ctx, 8, QStringLiteral("</Anagrafica>"));
  AddXmlLine(ctx, 6, QStringLiteral("</DatiAnagrafici>"));
  WriteSeat(ctx, 6, QStringLiteral("Sede"), QStringLiteral("1.4.2"), p.seat);
  WritePartyPermanentEstablishment(ctx, 6, QStringLiteral("1.4.3"), d);
  WritePartyRepresentative(ctx, 6, QStringLiteral("1.4.4.1"), d);
  AddXmlLine(ctx, 4, QStringLiteral("</CessionarioCommittente>"));
}

// The buyer has no tax regime or register data, so the DatiAnagrafici opened by
// WriteCompanyIdentity is closed straight away.
void WriteOrdinaryCompanyBuyer(XmlWriterContext& ctx) {
  AddXmlLine(ctx, 4, QStringLiteral("<CessionarioCommittente>"));
  WriteCompanyIdentity(ctx, QStringLiteral("1.4.1.1"), QStringLiteral("1.4.1.3"));
  AddXmlLine(ctx, 6, QStringLiteral("</DatiAnagrafici>"));
  WriteSeat(ctx, 6, QStringLiteral("Sede"), QStringLiteral("1.4.2"), CompanySeat());
  AddXmlLine(ctx, 4, QStringLiteral("</CessionarioCommittente>"));
}

void WriteThirdParty(XmlWriterContext& ctx, EInvoiceData& d) {
  // Needs both the tick and a VAT number. Returning first leaves the form's nation untouched when
  // nothing is written.
  if (!d.CheckBox_151 || d.Ed_15112_Iva.trimmed().isEmpty()) return;
  AddXmlLine(ctx, 4, QStringLiteral("<TerzoIntermediarioOSoggettoEmittente>"));
  // Stored back into the form before the identifier and the fiscal code check read it.
  d.Ed_15111_IdP = core::NormalizeNationCode(d.Ed_15111_IdP);
  OpenXmlBlock(ctx, 6, QStringLiteral("<DatiAnagrafici>"), QStringLiteral("1.5.1"));
  WriteVatIdentifier(ctx, 8, QStringLiteral("1.5.1.1"), d.Ed_15111_IdP, d.Ed_15112_Iva, d.Ed_15111_IdP);
  WriteOptionalElement(ctx, 8, QStringLiteral("CodiceFiscale"), d.Ed_1512_CodFisc, 16, 11);
  CheckFiscalCodeElement(ctx, d.Ed_15111_IdP, d.Ed_1512_CodFisc);
  OpenXmlBlock(ctx, 8, QStringLiteral("<Anagrafica>"), QStringLiteral("1.5.1.3"));
  // Has to precede WritePartyNames, since it empties the names that do not match the natural
  // person tick.
  CheckPartyNames(ctx, d.CheckBox_15Fis, d.Ed_15132_Nome, d.Ed_15133_Cogn, QStringLiteral("del Terzo Intermediario"),
                  d.Ed_15131_Den);
  WritePartyNames(
      ctx, 10, {d.CheckBox_15Fis, d.Ed_15132_Nome, d.Ed_15133_Cogn, d.Ed_15131_Den, d.Ed_15134_Tit, d.Ed_15135_Eori});
  AddXmlLine(ctx, 8, QStringLiteral("</Anagrafica>"));
  AddXmlLine(ctx, 6, QStringLiteral("</DatiAnagrafici>"));
  AddXmlLine(ctx, 4, QStringLiteral("</TerzoIntermediarioOSoggettoEmittente>"));
}

// --- simplified format ---

void WriteSimplifiedCompanyRepresentative(XmlWriterContext& ctx, int indent, const QString& vatBlockNumber) {
  // Used on both sides of a simplified file, under the seller or under the buyer's further data,
  // hence the indent and block number as parameters.
  if (!core::G().SellerHasTaxRepresentative) return;
  AddXmlLine(ctx, indent, QStringLiteral("<RappresentanteFiscale>"));
  WriteCompanyRepresentativeBody(ctx, indent + 2, vatBlockNumber, false);
  PartyNames names = CompanyRepresentativeNames();
  // The simplified format has no elements for title and EORI, so they are cleared from this copy
  // before the shared name writer sees them.
  names.title.clear();
  names.eori.clear();
  WritePartyNames(ctx, indent + 2, names);
  AddXmlLine(ctx, indent, QStringLiteral("</RappresentanteFiscale>"));
}

// The simplified format has neither DatiAnagrafici nor Anagrafica: identifiers and names stand
// directly under the seller, and the tax regime closes the block instead of preceding the seat.
void WriteSimplifiedCompanySeller(XmlWriterContext& ctx) {
  AddXmlLine(ctx, 4, QStringLiteral("<CedentePrestatore>"));
  WriteCompanyVatAndTaxCode(ctx, 6, QStringLiteral("1.2.1"));
  PartyNames names = CompanyNames();
  names.title.clear();
  names.eori.clear();
  WritePartyNames(ctx, 6, names);
  WriteSeat(ctx, 6, QStringLiteral("Sede"), QStringLiteral("1.2.2"), CompanySeat());
  if (core::G().SellerHasPermanentEstablishment)
    WriteSeat(ctx, 6, QStringLiteral("StabileOrganizzazione"), QStringLiteral("1.2.7"),
              CompanyPermanentEstablishment());
  WriteSimplifiedCompanyRepresentative(ctx, 6, QStringLiteral("1.2.8.1"));
  WriteCompanyRea(ctx, 6, QStringLiteral("1.2.94"));
  WriteMandatoryElement(ctx, 6, QStringLiteral("RegimeFiscale"), utilities::GetTaxRegimeCode().left(4), 4, 4);
  AddXmlLine(ctx, 4, QStringLiteral("</CedentePrestatore>"));
}

// The simplified format writes the party's names and seat only when all of them are filled.
bool PartyNamesAndSeatFilled(XmlWriterContext& ctx, const Party& p) {
  // The flag lives in ctx and is shared by the groups checked this way. It must be set before the
  // first mark, or the result of an earlier group would decide this one.
  ctx.allFilled = true;
  if (p.names.naturalPerson) {
    MarkGroupFilled(ctx, p.names.firstName);
    MarkGroupFilled(ctx, p.names.surname);
  } else {
    MarkGroupFilled(ctx, p.names.companyName);
  }
  MarkGroupFilled(ctx, p.seat.street);
  // A foreign party may have no Italian post code, so a fixed text fills its place: a foreign
  // address without one still counts as complete, an Italian one does not.
  MarkGroupFilled(ctx, p.foreign ? QStringLiteral("00000") : p.seat.postCode);
  MarkGroupFilled(ctx, p.seat.town);
  return ctx.allFilled;
}

// Works on a copy, so the caller's Party keeps title and EORI.
PartyNames WithoutTitleAndEori(PartyNames names) {
  names.title.clear();
  names.eori.clear();
  return names;
}

void WriteSimplifiedPartySeller(XmlWriterContext& ctx, EInvoiceData& d, const Party& p) {
  AddXmlLine(ctx, 4, QStringLiteral("<CedentePrestatore>"));
  WritePartyVatAndTaxCode(ctx, 6, QStringLiteral("1.2.1.1"), p, d.Ed_IT6);
  // The checks serve the party on either side: a self-invoice's seller needs an identifier just as
  // a buyer does.
  CheckBuyerIdentifiers(ctx, p);
  // An incomplete name or address drops names and seat together, with no message from this test.
  if (PartyNamesAndSeatFilled(ctx, p)) {
    WritePartyNames(ctx, 6, WithoutTitleAndEori(p.names));
    WriteSeat(ctx, 6, QStringLiteral("Sede"), QStringLiteral("1.3.2.4"), p.seat);
  }
  // Outside the test above: here the establishment and the representative depend on their own
  // ticks and fields, even when names and seat are left out.
  WritePartyPermanentEstablishment(ctx, 6, QStringLiteral("1.2.7"), d);
  WritePartyRepresentative(ctx, 6, QStringLiteral("1.2.8.1"), d);
  WriteMandatoryElement(ctx, 6, QStringLiteral("RegimeFiscale"), SelfInvoiceTaxRegime(d), 4, 4);
  AddXmlLine(ctx, 4, QStringLiteral("</CedentePrestatore>"));
}

void WriteSimplifiedPartyBuyer(XmlWriterContext& ctx, EInvoiceData& d, const Party& p) {
  AddXmlLine(ctx, 4, QStringLiteral("<CessionarioCommittente>"));
  OpenXmlBlock(ctx, 6, QStringLiteral("<IdentificativiFiscali>"), QStringLiteral("1.3.1"));
  WritePartyVatAndTaxCode(ctx, 8, QStringLiteral("1.3.1.1"), p, d.Ed_IT6);
  CheckBuyerIdentifiers(ctx, p);
  AddXmlLine(ctx, 6, QStringLiteral("</IdentificativiFiscali>"));
  // For the buyer this test governs the whole AltriDatiIdentificativi block. A party without a
  // town, for example, also loses its permanent establishment and representative, and the form's
  // representative fields are then not normalized.
  if (PartyNamesAndSeatFilled(ctx, p)) {
    OpenXmlBlock(ctx, 6, QStringLiteral("<AltriDatiIdentificativi>"), QStringLiteral("1.3.2"));
    WritePartyNames(ctx, 8, WithoutTitleAndEori(p.names));
    WriteSeat(ctx, 8, QStringLiteral("Sede"), QStringLiteral("1.3.2.4"), p.seat);
    WritePartyPermanentEstablishment(ctx, 8, QStringLiteral("1.3.2.5"), d);
    WritePartyRepresentative(ctx, 8, QStringLiteral("1.3.2.6.1"), d);
    AddXmlLine(ctx, 6, QStringLiteral("</AltriDatiIdentificativi>"));
  }
  AddXmlLine(ctx, 4, QStringLiteral("</CessionarioCommittente>"));
}

// The company as buyer of a simplified self-invoice. Unlike the party's version, it writes
// AltriDatiIdentificativi without testing whether names and seat are filled.
void WriteSimplifiedCompanyBuyer(XmlWriterContext& ctx) {
  AddXmlLine(ctx, 4, QStringLiteral("<CessionarioCommittente>"));
  AddXmlLine(ctx, 6, QStringLiteral("<IdentificativiFiscali>"));
  WriteCompanyVatAndTaxCode(ctx, 8, QStringLiteral("1.3.1.1"));
  AddXmlLine(ctx, 6, QStringLiteral("</IdentificativiFiscali>"));
  OpenXmlBlock(ctx, 6, QStringLiteral("<AltriDatiIdentificativi>"), QStringLiteral("1.3.2"));
  WritePartyNames(ctx, 8, WithoutTitleAndEori(CompanyNames()));
  WriteSeat(ctx, 8, QStringLiteral("Sede"), QStringLiteral("1.2.2"), CompanySeat());
  if (core::G().SellerHasPermanentEstablishment)
    WriteSeat(ctx, 8, QStringLiteral("StabileOrganizzazione"), QStringLiteral("1.3.2.5"),
              CompanyPermanentEstablishment());
  WriteSimplifiedCompanyRepresentative(ctx, 8, QStringLiteral("1.3.2.6.1"));
  AddXmlLine(ctx, 6, QStringLiteral("</AltriDatiIdentificativi>"));
  AddXmlLine(ctx, 4, QStringLiteral("</CessionarioCommittente>"));
}

}  // namespace header_blocks

void WriteFatturaPaHeaderBlocks(XmlWriterContext& ctx) {
  using namespace header_blocks;
  EInvoiceData& d = EInvoicePage().Data;
  // Built before any block is written, and held as a value, so what the writers later store in the
  // form does not reach it.
  const Party party = DocumentParty(ctx, d);
  // Both settings are needed to swap the roles. With RadioGroup_16 at 1 but no self-invoice tick,
  // the company stays the seller and the file still says CC at the end.
  const bool selfInvoice = d.RadioGroup_16 == 1 && d.CheckBox_Autofat;
  WriteTransmission(ctx, d);
  if (ctx.simplified) {
    if (selfInvoice) {
      WriteSimplifiedPartySeller(ctx, d, party);
      WriteSimplifiedCompanyBuyer(ctx);
    } else {
      WriteSimplifiedCompanySeller(ctx);
      WriteSimplifiedPartyBuyer(ctx, d, party);
    }
  } else {
    if (selfInvoice)
      WriteOrdinaryPartySeller(ctx, d, party);
    else
      WriteOrdinaryCompanySeller(ctx, d);
    // Comes between seller and buyer because the schema puts the representative there. In the
    // simplified format it is nested inside the company's own block instead.
    WriteOrdinaryCompanyRepresentative(ctx);
    if (selfInvoice)
      WriteOrdinaryCompanyBuyer(ctx);
    else
      WriteOrdinaryPartyBuyer(ctx, d, party);
    // The third party exists only in the ordinary format, so the simplified branch has no such
    // call.
    WriteThirdParty(ctx, d);
  }
  // The issuer is the header's last element in both formats: 1 gives CC for the buyer, 2 gives TZ
  // for a third party, and any other value writes nothing, which means the seller issued the
  // invoice itself.
  if (d.RadioGroup_16 == 1)
    WriteOptionalElement(ctx, 4, QStringLiteral("SoggettoEmittente"), QStringLiteral("CC"), 2, 2);
  if (d.RadioGroup_16 == 2)
    WriteOptionalElement(ctx, 4, QStringLiteral("SoggettoEmittente"), QStringLiteral("TZ"), 2, 2);
}

}  // namespace einvoice
