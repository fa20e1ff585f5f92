// The e-invoice data of a printed document: the company's own e-invoice identity (data 1 to
// 47) and the document's e-invoice data (51 to 92).
#include "core/globals.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "documents/document_value.h"
#include "printing/higher_service_hooks.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_print_state.h"

namespace printing {

namespace layout_einvoice_fields {

// Turns a data number into its caption and its printed text, the text coming from the company
// setup for 1 to 47 and from the document for 51 to 92. The position in this table is the number:
// data n has its caption at index n - 1, so 51, "Tipo Documento", sits at index 50. EInvoiceText
// rejects numbers without a caption, then either asks CompanyText or reads the document's data,
// loading it first when asked and not yet loaded. The empty entries at 48 to 50 and 69 to 70 hold
// places; removing one would shift the captions after it onto wrong numbers.
const char* const kCaptions[] = {"Sog. che Trasmette - Paese",
                                 "S.T. - P.IVA/CF",
                                 "S.T. - Telefono",
                                 "S.T. - Email",
                                 "Mittente - Paese (IT)",
                                 "Mitt - P.IVA",
                                 "Mitt - Cod. Fiscale",
                                 "Mitt - Regime Fiscale",
                                 "Mitt - Persona Fisica",
                                 "Mitt - Cognome",
                                 "Mitt - Nome",
                                 "Mitt - Rag. Sociale",
                                 "Mitt - Indirizzo",
                                 "Mitt - Ind. N.",
                                 "Mitt - CAP",
                                 "Mitt - Comune",
                                 "Mitt - Provincia",
                                 "Mitt - Nazione (IT)",
                                 "Mitt - Prov. REA",
                                 "Mitt - Num. REA",
                                 "Mitt - Capitale Sociale",
                                 "Mitt - Soci",
                                 "Mitt - In Liquidazione",
                                 "Mitt - Titolo",
                                 "Mitt - Codice EORI",
                                 "Mitt - Albo Professionale",
                                 "Mitt - Prov. Albo",
                                 "Mitt - N. Iscrizione Albo",
                                 "Mitt - Data Iscriz. Albo",
                                 "Mitt - Telefono",
                                 "Mitt - Fax",
                                 "Mitt - Email",
                                 "Rif. Amministrazione",
                                 "P. non Residente - Indirizzo",
                                 "P.R. - N.",
                                 "P.R. - CAP",
                                 "P.R. - Comune",
                                 "P.R. - Provincia",
                                 "P.R. - Nazione",
                                 "Rappresentante - Paese",
                                 "Rapp - P.IVA",
                                 "Rapp - Codice Fiscale",
                                 "Rapp - Titolo",
                                 "Rapp - Codice EORI",
                                 "Rapp - Cognome",
                                 "Rapp - Nome",
                                 "Rapp - Rag. Sociale",
                                 "",
                                 "",
                                 "",
                                 "Tipo Documento",
                                 "Imposta di bollo",
                                 "Divisa",
                                 "Causale 1",
                                 "Causale 2",
                                 "Causale 3",
                                 "Rif. Amministrazione 1.2.6",
                                 "Cliente - Codice Ufficio",
                                 "Cl - Progressivo invio",
                                 "Cl - Progressivo file",
                                 "Cl - N. Invio",
                                 "Cl - Titolo Onorifico",
                                 "Cl - Numero codice EORI",
                                 "Cl - Persona Fisica",
                                 "Cl - Paese",
                                 "Cl - Fattura verso PA",
                                 "Cl - Fattura verso Privati",
                                 "Cl - pec",
                                 "",
                                 "",
                                 "Pagamento - Condizioni",
                                 "Pag. - riga 1 ",
                                 "Pag. - riga 2 ",
                                 "Pag. - riga 3 ",
                                 "Pag. - riga 4 ",
                                 "Pag. - riga 5 ",
                                 "Dati Ordine/Contr... riga 1",
                                 "Dati Ordine/Contr... riga 2",
                                 "Dati Ordine/Contr... riga 3",
                                 "Dati Ordine/Contr... riga 4",
                                 "Dati Ordine/Contr... riga 5",
                                 "Dati SAL",
                                 "Allegati",
                                 "Tipo Ritenuta d'acconto",
                                 "Causale Pagamento della ritenuta",
                                 "Tipo Cassa Previdenza",
                                 "Natura eventuale esenzione IVA",
                                 "Riferimento Amministrazione",
                                 "Riferimento SDI",
                                 "Consegna",
                                 "Data di Consegna",
                                 "Stato del documento"};
// Taken from the table's size, so an entry added at the end also raises the upper limit checked in
// EInvoiceCaption and EInvoiceText.
constexpr int kLastCaption = int(std::size(kCaptions));  // 92

// The company's own identity, as the company setup keeps it.
QString CompanyText(int n) {
  // The globals are read on each call and nothing is kept here, so a changed company setup shows
  // in the next text asked for. The case numbers must stay in step with the caption table, as
  // nothing else links the two.
  const core::Globals& g = core::G();
  switch (n) {
    // The country codes of the transmitter, the seller and the tax representative (1, 5 and 40)
    // pass through the normalizing function, while the nations at 18 and 39 are returned as kept.
    case 1: return core::NormalizeNationCode(g.TransmitterCountry);
    case 2: return g.TransmitterCode;
    case 3: return g.TransmitterPhone;
    case 4: return g.TransmitterEmail;
    case 5: return core::NormalizeNationCode(g.SellerCountry);
    case 6: return g.SellerVatNumber;
    case 7: return g.SellerTaxCode;
    // Obtained from a function rather than a field of the globals, as are the shareholder code at
    // 22 and the liquidation state at 23.
    case 8: return CompanyTaxRegimeCode();
    // The field is a flag, so it is turned into text here; the surname, first name and company
    // name that follow are returned whatever its value.
    case 9: return core::FlagToSOrBlank(g.SellerIsPerson);
    case 10: return g.SellerSurname;
    case 11: return g.SellerFirstName;
    case 12: return g.SellerCompanyName;
    case 13: return g.SellerAddress;
    case 14: return g.SellerStreetNumber;
    case 15: return g.SellerPostCode;
    case 16: return g.SellerTown;
    case 17: return g.SellerProvince;
    // Distinct from number 5: this is the nation of the seller's address, beside its town and
    // province, and not the country that goes with the VAT number.
    case 18: return g.SellerNation;
    case 19: return g.SellerReaOffice;
    case 20: return g.SellerReaNumber;
    case 21: return g.SellerShareCapital;
    case 22: return CompanyShareholderCode();
    case 23: return CompanyLiquidationStateCode();
    case 24: return g.SellerTitle;
    case 25: return g.SellerEori;
    case 26: return g.SellerRegisterName;
    case 27: return g.SellerRegisterProvince;
    case 28: return g.SellerRegisterNumber;
    // Returned as the setup keeps it, with no date formatting at this point.
    case 29: return g.SellerRegisterDate;
    case 30: return g.SellerPhone;
    case 31: return g.SellerFax;
    case 32: return g.SellerEmail;
    // The numbering jumps from 32 to 34, because 33 has a caption but no company field and falls
    // to the default.
    case 34: return g.PermanentEstablishmentAddress;
    case 35: return g.PermanentEstablishmentStreetNumber;
    case 36: return g.PermanentEstablishmentPostCode;
    case 37: return g.PermanentEstablishmentTown;
    case 38: return g.PermanentEstablishmentProvince;
    case 39: return g.PermanentEstablishmentNation;
    case 40: return core::NormalizeNationCode(g.TaxRepresentativeCountry);
    case 41: return g.TaxRepresentativeVatNumber;
    case 42: return g.TaxRepresentativeTaxCode;
    case 43: return g.TaxRepresentativeTitle;
    case 44: return g.TaxRepresentativeEori;
    case 45: return g.TaxRepresentativeSurname;
    case 46: return g.TaxRepresentativeFirstName;
    case 47: return g.TaxRepresentativeName;
    // Numbers outside 1 to 47 would also end here with an empty text, though EInvoiceText does not
    // pass them.
    default: return {};  // 33: the company keeps no administration reference of its own
  }
}

}  // namespace layout_einvoice_fields

using namespace layout_einvoice_fields;

void LoadPrintedEInvoiceData(const documents::Document& document) {
  // The flag is raised just when the load succeeds. After a failure it stays as it was, so the
  // next field asked for with loadFirst tries again instead of treating the data as present.
  if (LoadDocumentEInvoicePrintData(document.head())) LayoutPrint().EInvoiceDataLoaded = true;
}

QString EInvoiceCaption(int n) {
  // Guards the table access: 0 would read index -1 and 93 would read past the end. An unused
  // number such as 48 passes the test and gives its empty caption, so callers see the same empty
  // result in both cases.
  if (n < 1 || n > kLastCaption) return {};
  // The table holds plain char strings, converted here as UTF-8; a caption with accented letters
  // has to be stored in that encoding.
  return QString::fromUtf8(kCaptions[n - 1]);
}

QString EInvoiceText(const documents::Document& document, int n, bool loadFirst) {
  // Company data is answered before any loading, since it depends on neither the document nor the
  // loaded state.
  if (n >= 1 && n <= 47) return core::TrimControls(CompanyText(n));
  // The caption test is what excludes 69 and 70, which lie inside the range; 48 to 50 already fail
  // the lower limit. Giving one of those two a caption would therefore also let its number through
  // to the document's data.
  if (n < 51 || n > kLastCaption || EInvoiceCaption(n).isEmpty()) return {};
  // The first field loads the data and later ones reuse it. The flag records that a load
  // succeeded, not for which document, so it must be false when another document begins, or that
  // document's data is not loaded here. With loadFirst false the text is asked for from whatever
  // is already loaded.
  if (loadFirst && !LayoutPrint().EInvoiceDataLoaded) LoadPrintedEInvoiceData(document);
  // Control characters are trimmed from the document's texts just as from the company's, so both
  // halves of the numbering reach the layout treated alike.
  return core::TrimControls(DocumentEInvoicePrintText(document.head(), n, false));
}

}  // namespace printing
