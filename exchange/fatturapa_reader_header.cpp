// The FatturaPA reader: the party, the general data of the document and the party's match in
// the archive.
#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "documents/einvoice_data_lists.h"
#include "documents/einvoice_data_record.h"
#include "einvoice/einvoice_services.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/fatturapa_reader_steps.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace exchange::fatturapa_reader {

namespace {

using Data = documents::EInvoiceData;

// The name rule: surname and first name make the first name line of a natural person;
// otherwise the company name.
void ApplyNameRule(documents::Rec_TestFatt2v& h, Data& d, const QString& firstName, const QString& surname,
                   const QString& companyName) {
  h.DestFattNom1 = surname;
  h.DestFattNom2 = firstName;
  d.CheckBox_Fis6 = !surname.isEmpty() || !firstName.isEmpty();
  // A surname that itself holds a blank is set off by a dash, so that one can see where it ends:
  // "AA BB" with "CC" gives "AA BB - CC", while "AA" with "CC" gives "AA CC". When one of the two
  // is missing, trimmed() takes away the blank left at that end.
  if (d.CheckBox_Fis6)
    h.DestFattNom1 = !firstName.isEmpty() && surname.contains(QLatin1Char(' '))
                         ? surname + QStringLiteral(" - ") + firstName
                         : (surname + QLatin1Char(' ') + firstName).trimmed();
  else
    h.DestFattNom1.clear();
  // Still blank here for a company, which has no personal names, and for a person whose names hold
  // only blanks: both fall back on the company name. The second name line ends empty in either
  // case, as the first name is already joined into the first line.
  if (core::IsBlank(h.DestFattNom1)) h.DestFattNom1 = companyName;
  h.DestFattNom2.clear();
}

// The path in sede must end with a comma, because the element names are joined straight to it.
// ReadPartyData passes another path for a simplified sale, where the address lies one level
// deeper.
void ReadAddress(Reading& r, const QString& sede) {
  documents::Rec_TestFatt2v& h = r.head();
  h.DestFattInd = r.text(sede + QStringLiteral("Indirizzo"));
  h.Cap = r.text(sede + QStringLiteral("CAP"));
  h.DestFattCit = r.text(sede + QStringLiteral("Comune"));
  h.Prov = r.text(sede + QStringLiteral("Provincia"));
}

// Used for the ordinary format only. The fields are assigned whether or not the file has the
// block, so nothing the record held before survives.
void ReadThirdParty(Reading& r, Data& d) {
  const QString t = QStringLiteral("FatturaElettronicaHeader,TerzoIntermediarioOSoggettoEmittente,DatiAnagrafici,");
  d.Ed_15111_IdP = r.text(t + QStringLiteral("IdFiscaleIVA,IdPaese"));
  d.Ed_15112_Iva = r.text(t + QStringLiteral("IdFiscaleIVA,IdCodice"));
  d.Ed_1512_CodFisc = r.text(t + QStringLiteral("CodiceFiscale"));
  d.Ed_15131_Den = r.text(t + QStringLiteral("Anagrafica,Denominazione"));
  d.Ed_15132_Nome = r.text(t + QStringLiteral("Anagrafica,Nome"));
  d.Ed_15133_Cogn = r.text(t + QStringLiteral("Anagrafica,Cognome"));
  // The surname alone decides that this is a natural person, whereas in ApplyNameRule a first name
  // is enough.
  d.CheckBox_15Fis = !d.Ed_15133_Cogn.isEmpty();
  d.Ed_15134_Tit = r.text(t + QStringLiteral("Anagrafica,Titolo"));
  d.Ed_15135_Eori = r.text(t + QStringLiteral("Anagrafica,CodEORI"));
}

// A received invoice must be addressed to the company itself.
void CheckOwnVatNumber(Reading& r) {
  // The two formats keep the customer's number in different blocks, so a single path would find
  // nothing in one of them.
  const QString path =
      r.simplified
          ? QStringLiteral(
                "FatturaElettronicaHeader,CessionarioCommittente,IdentificativiFiscali,IdFiscaleIVA,IdCodice")
          : QStringLiteral("FatturaElettronicaHeader,CessionarioCommittente,DatiAnagrafici,IdFiscaleIVA,IdCodice");
  const QString read = r.text(path).trimmed().toUpper();
  const QString own = core::G().SellerVatNumber.trimmed().toUpper();
  // A number missing on either side proves nothing, so only two filled and different numbers give
  // a message. The message does not refuse the file: reading goes on after it.
  if (read.isEmpty() || own.isEmpty() || read == own) return;
  core::HideWaitMessage();
  core::ShowError(QStringLiteral("La Partita IVA del documento importato non corrisponde (") + own +
                  QStringLiteral(" <> ") + read + QStringLiteral(") su ") + r.stem);
}

// One reference block (orders, contracts, agreements, receipts, linked invoices) into its grid.
bool ReadEInvoiceReferences(Reading& r, const QString& block, documents::EInvoiceTable& grid) {
  // Blocks are read by their occurrence number until the first one without IdDocumento, so a block
  // lacking it hides those after it. Rows are overwritten from the first and never removed; a grid
  // that already held more rows would keep its last ones.
  const QString base = QStringLiteral("FatturaElettronicaBody,DatiGenerali,") + block;
  int n = 1;
  for (; n <= 10000; ++n) {
    const QString p = base + OccurrenceSuffix(n) + QLatin1Char(',');
    const QString id = r.text(p + QStringLiteral("IdDocumento"));
    // The row is added only after this test, so the attempt that ends the list leaves no empty row
    // behind.
    if (id.isEmpty()) break;
    while (grid.rows.size() < n) grid.rows.append(QStringList(grid.columns, QString()));
    // The assignment replaces the whole row with these seven cells, in this order, and the
    // identifier that was tested goes second.
    grid.rows[n - 1] = {r.text(p + QStringLiteral("RiferimentoNumeroLinea")),
                        id,
                        r.date(p + QStringLiteral("Data")),
                        r.text(p + QStringLiteral("NumItem")),
                        r.text(p + QStringLiteral("CodiceCommessaConvenzione")),
                        r.text(p + QStringLiteral("CodiceCUP")),
                        r.text(p + QStringLiteral("CodiceCIG"))};
  }
  // n is the first occurrence not read: with two blocks it ends at 3, with none it stays at 1 and
  // the caller's check box is cleared.
  return n > 1;
}

// A list of blocks whose listed elements go to the grid's first columns; the first element stops it.
bool ReadGridBlocks(Reading& r, const QString& block, const QStringList& elements, const QList<bool>& dates,
                    documents::EInvoiceTable& grid, int maxRows) {
  // The list of elements must not be empty, dates must be as long as it, and the grid needs at
  // least as many columns, since all three are indexed by the same c without a check.
  const QString base = QStringLiteral("FatturaElettronicaBody,DatiGenerali,") + block;
  int n = 1;
  for (; n <= maxRows; ++n) {
    const QString p = base + OccurrenceSuffix(n) + QLatin1Char(',');
    if (r.text(p + elements.front()).isEmpty()) break;
    while (grid.rows.size() < n) grid.rows.append(QStringList(grid.columns, QString()));
    // Cells are set one by one, unlike in ReadEInvoiceReferences, so that columns past the listed
    // elements keep what they hold.
    for (int c = 0; c < elements.size(); ++c)
      grid.rows[n - 1][c] = dates[c] ? r.date(p + elements[c]) : r.text(p + elements[c]);
  }
  return n > 1;
}

void ReadTransport(Reading& r, Data& d) {
  const QString t = QStringLiteral("FatturaElettronicaBody,DatiGenerali,DatiTrasporto,");
  const QString v = t + QStringLiteral("DatiAnagraficiVettore,");
  d.Ed_ITV = core::NormalizeNationCode(r.text(v + QStringLiteral("IdFiscaleIVA,IdPaese")));
  d.Ed_PivaV = r.text(v + QStringLiteral("IdFiscaleIVA,IdCodice"));
  d.CheckBox_2191 = !d.Ed_PivaV.isEmpty();
  d.Ed_CodFiscV = r.text(v + QStringLiteral("CodiceFiscale"));
  d.Ed_RagSocV = r.text(v + QStringLiteral("Anagrafica,Denominazione"));
  d.Ed_NomeV = r.text(v + QStringLiteral("Anagrafica,Nome"));
  d.Ed_CognV = r.text(v + QStringLiteral("Anagrafica,Cognome"));
  d.CheckBox_FisV = !d.Ed_CognV.isEmpty();
  d.Ed_TitV = r.text(v + QStringLiteral("Anagrafica,Titolo"));
  d.Ed_EoriV = r.text(v + QStringLiteral("Anagrafica,CodEORI"));
  d.Ed_21914 = r.text(v + QStringLiteral("NumeroLicenzaGuida"));
  // Pairs of element name and member pointer, so that one loop fills the fields; a new element
  // needs only a new pair here.
  const std::pair<const char*, QString Data::*> texts[] = {
      {"MezzoTrasporto", &Data::Ed_2192}, {"CausaleTrasporto", &Data::Ed_2193}, {"NumeroColli", &Data::Ed_2194},
      {"Descrizione", &Data::Ed_2195},    {"UnitaMisuraPeso", &Data::Ed_2196},  {"PesoLordo", &Data::Ed_2197},
      {"PesoNetto", &Data::Ed_2198},      {"TipoResa", &Data::Ed_21911}};
  for (const auto& [name, field] : texts) d.*field = r.text(t + QLatin1String(name));
  d.CheckBox_219 = !d.Ed_2193.isEmpty();
  // Date and time: the date before "T", then hour and minutes up to each ":".
  const auto splitDateTime = [&r, &t](const char* name, QString& date, QString& hour, QString& minutes) {
    const QString value = r.text(t + QLatin1String(name));
    // With "2024-03-05T08:30:00" the date comes from "2024-03-05", the hour is "08" and the
    // minutes are "30", the seconds being dropped. A value without "T" is taken whole as the date
    // and leaves hour and minutes empty.
    const qsizetype tPos = value.indexOf(QLatin1Char('T'));
    date = core::IsoToDateText(tPos < 0 ? value : value.left(tPos));
    const QString rest = tPos < 0 ? QString() : value.mid(tPos + 1);
    const QStringList parts = rest.split(QLatin1Char(':'));
    hour = rest.isEmpty() ? QString() : parts.value(0);
    // value() gives an empty text when the part is not there, so a time without ":" does not read
    // past the list.
    minutes = parts.value(1);
  };
  splitDateTime("DataOraRitiro", d.Ed_2199d, d.Ed_2199o, d.Ed_2199m);
  d.Ed_21910 = r.date(t + QStringLiteral("DataInizioTrasporto"));
  const QString a = t + QStringLiteral("IndirizzoResa,");
  const std::pair<const char*, QString Data::*> address[] = {
      {"Indirizzo", &Data::Ed_219121}, {"NumeroCivico", &Data::Ed_219122}, {"CAP", &Data::Ed_219123},
      {"Comune", &Data::Ed_219124},    {"Provincia", &Data::Ed_219125},    {"Nazione", &Data::Ed_219126}};
  for (const auto& [name, field] : address) d.*field = r.text(a + QLatin1String(name));
  d.CheckBox_21912 = !d.Ed_219121.isEmpty();
  splitDateTime("DataOraConsegna", d.Ed_21913d, d.Ed_21913o, d.Ed_21913m);
}

// The year of the document must be the import year: otherwise it is put there, with a message
// unless duplicates are skipped silently.
void ApplyYearRule(Reading& r, const QString& number) {
  documents::Rec_TestFatt2v& h = r.head();
  // With excludeDuplicates set, the year itself also stays as read, not only the message is left
  // out. An import year of zero or less turns the rule off.
  if (r.options.excludeDuplicates || r.options.importYear <= 0 || h.DAA == r.options.importYear) return;
  // The year is a parameter so that the same day and month can be shown twice in the message, with
  // the year read and with the one that replaces it; the message must therefore be built before
  // DAA changes.
  const auto dateText = [&h](int year) { return QString::asprintf("%02d/%02d/%04d", int(h.DGG), int(h.DMM), year); };
  core::ShowError(QStringLiteral("La data (") + dateText(h.DAA) + QStringLiteral(") del documento N.") + number +
                  QStringLiteral(" non rientra nell’anno contabile attivo (") + QString::number(r.options.importYear) +
                  QStringLiteral("). La data del documento verrà sostituita con la data: ") +
                  dateText(r.options.importYear) + QStringLiteral(" (") + r.stem + QLatin1Char(')'));
  h.DAA = quint16(r.options.importYear);
}

void ReadDocumentData(Reading& r, Data& d) {
  documents::Rec_TestFatt2v& h = r.head();
  const QString g = QStringLiteral("FatturaElettronicaBody,DatiGenerali,DatiGeneraliDocumento,");
  d.Cb_TipDoc4 =
      SelectComboByValue(documents::EInvoiceListItems(r.simplified ? documents::EInvoiceList::SimplifiedDocumentType
                                                                   : documents::EInvoiceList::DocumentType),
                         r.text(g + QStringLiteral("TipoDocumento")));
  d.Cbt_Divisa4 = r.text(g + QStringLiteral("Divisa"));
  const QString dateText = r.text(g + QStringLiteral("Data"));
  // The parts are stored before the text is judged, because the calendar check and the year rule
  // below work on DGG, DMM and DAA. A refusal does not leave the function: the remaining fields
  // are still read.
  core::ParseIsoDateText(dateText, h.DGG, h.DMM, h.DAA);
  const QString number = r.text(g + QStringLiteral("Numero"));
  documents::SetDocumentNumberTextOf(h, number);
  // A date the calendar does not have cannot be kept (nor its year judged); nor one written
  // otherwise than the format's "aaaa-mm-gg" (a time zone may follow), which read by its places
  // would give another day.
  static const QRegularExpression kIsoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(Z|[+-]\\d{2}:\\d{2})?$"));
  // The order of the tests matters: presence, then form, then calendar, then year. "2024-2-3"
  // fails on form, "2024-02-30" has the right form but fails on the calendar, and
  // "2024-02-29+01:00" passes both. Only a date that passed them all reaches ApplyYearRule, so its
  // message never shows a date already refused.
  if (dateText.isEmpty())
    r.refuse(QStringLiteral("manca la data del documento (Data)"));
  else if (!kIsoDate.match(dateText).hasMatch())
    r.refuse(QStringLiteral("la data del documento non è scritta come aaaa-mm-gg (") + dateText + QLatin1Char(')'));
  else if (!QDate(h.DAA, h.DMM, h.DGG).isValid())
    r.refuse(QStringLiteral("la data del documento non esiste (") + dateText + QLatin1Char(')'));
  else
    ApplyYearRule(r, number);
  // For a simplified invoice the stamp duty, the funds and withholdings, the rounding, the
  // imported total and the reasons below are not read, and their fields stay as they were.
  if (r.simplified) return;
  d.Ed_21161 = r.text(g + QStringLiteral("DatiBollo,NumeroBollo"));
  d.Ed_21162 = r.text(g + QStringLiteral("DatiBollo,ImportoBollo"));
  d.CheckBox_BolVirt = !d.Ed_21162.isEmpty();
  ReadFundsAndWithholdings(r);
  h.ArrotTotDoc = float(r.number(g + QStringLiteral("Arrotondamento")));
  r.result.importedTotal = r.number(g + QStringLiteral("ImportoTotaleDocumento"));
  d.Ed_Causale = r.text(g + QStringLiteral("Causale"));
  // The reasons are listed one per row, up to 99, until the first empty one; Ed_Causale above is
  // read without an occurrence number.
  for (int n = 1; n <= 99; ++n) {
    const QString reason = r.text(g + QStringLiteral("Causale") + OccurrenceSuffix(n));
    if (reason.isEmpty()) break;
    while (d.StringGrid_Causale.rows.size() < n) d.StringGrid_Causale.rows.append(QStringList(1, QString()));
    d.StringGrid_Causale.rows[n - 1][0] = reason;
  }
  // Must follow the loop above, since it takes the first reason from the grid's first cell.
  if (r.parameters.DocEInvoiceGoodsDestination && documents::HasGoodsDestinationOf(r.document.ref.kind))
    h.DestMercNom = d.StringGrid_Causale.cell(0, 0);
  d.CheckBox_Art73 = r.yes(g + QStringLiteral("Art73"));
}

}  // namespace

// The party is the other side of the invoice: the customer for a sale, the supplier for a
// purchase. This step has to run before MatchEInvoiceParty, which searches by the number, fiscal
// code, name and country set here.
void ReadPartyData(Reading& r) {
  documents::Rec_TestFatt2v& h = r.head();
  Data& d = *r.data;
  const QString head = QStringLiteral("FatturaElettronicaHeader,");
  QString party = head + (r.sales ? QStringLiteral("CessionarioCommittente,") : QStringLiteral("CedentePrestatore,"));
  if (r.simplified) {
    // In the simplified format a customer's tax identifiers and names lie in two separate blocks,
    // while a supplier's stand directly in the party block; ids and names hold the right prefix
    // for each case.
    const QString ids = r.sales ? party + QStringLiteral("IdentificativiFiscali,") : party;
    d.Ed_IT6 = r.text(ids + QStringLiteral("IdFiscaleIVA,IdPaese"));
    h.PartitaIva = r.text(ids + QStringLiteral("IdFiscaleIVA,IdCodice"));
    h.CodiceFisc = r.text(ids + QStringLiteral("CodiceFiscale"));
    const QString names = r.sales ? party + QStringLiteral("AltriDatiIdentificativi,") : party;
    ApplyNameRule(h, d, r.text(names + QStringLiteral("Nome")), r.text(names + QStringLiteral("Cognome")),
                  r.text(names + QStringLiteral("Denominazione")));
    ReadAddress(r, names + QStringLiteral("Sede,"));
  } else {
    // Read from the supplier's block for sales too, hence from head and not from party.
    d.Ed_Rif_126 = r.text(head + QStringLiteral("CedentePrestatore,RiferimentoAmministrazione"));
    const QString a = party + QStringLiteral("DatiAnagrafici,");
    d.Ed_IT6 = r.text(a + QStringLiteral("IdFiscaleIVA,IdPaese"));
    h.PartitaIva = r.text(a + QStringLiteral("IdFiscaleIVA,IdCodice"));
    h.CodiceFisc = r.text(a + QStringLiteral("CodiceFiscale"));
    ApplyNameRule(h, d, r.text(a + QStringLiteral("Anagrafica,Nome")), r.text(a + QStringLiteral("Anagrafica,Cognome")),
                  r.text(a + QStringLiteral("Anagrafica,Denominazione")));
    d.Ed_TitOnor6 = r.text(a + QStringLiteral("Anagrafica,Titolo"));
    d.Ed_NumEori6 = r.text(a + QStringLiteral("Anagrafica,CodEORI"));
    ReadAddress(r, party + QStringLiteral("Sede,"));
    ReadThirdParty(r, d);
  }
  // Kept apart from the record's field because MatchEInvoiceParty needs it to compare VAT numbers
  // with their country.
  r.partyCountry = d.Ed_IT6;
  // Only for purchases, where the company should be the customer; in a sale that block describes
  // the party just read.
  if (!r.sales) CheckOwnVatNumber(r);
}

// Has to come before ReadEInvoiceLines, which looks up the delivery note of each line in the grid
// filled here from DatiDDT.
void ReadGeneralData(Reading& r) {
  Data& d = *r.data;
  ReadDocumentData(r, d);
  if (r.simplified) {
    d.CheckBox_2111 = !d.Ed_21111.isEmpty();
    return;
  }
  d.CheckBox_212 = ReadEInvoiceReferences(r, QStringLiteral("DatiOrdineAcquisto"), d.StringGrid_212);
  d.CheckBox_213 = ReadEInvoiceReferences(r, QStringLiteral("DatiContratto"), d.StringGrid_213);
  d.CheckBox_214 = ReadEInvoiceReferences(r, QStringLiteral("DatiConvenzione"), d.StringGrid_214);
  d.CheckBox_215 = ReadEInvoiceReferences(r, QStringLiteral("DatiRicezione"), d.StringGrid_215);
  d.CheckBox_216 = ReadEInvoiceReferences(r, QStringLiteral("DatiFattureCollegate"), d.StringGrid_216);
  d.CheckBox_217 = ReadGridBlocks(r, QStringLiteral("DatiSAL"), {QStringLiteral("RiferimentoFase")}, {false},
                                  d.StringGrid_217, 10000);
  // The order of the elements is the order of the columns, on which the users of StringGrid_218
  // depend. NumeroDDT comes first because ReadGridBlocks stops at the first block without it.
  d.CheckBox_218 =
      ReadGridBlocks(r, QStringLiteral("DatiDDT"),
                     {QStringLiteral("NumeroDDT"), QStringLiteral("DataDDT"), QStringLiteral("RiferimentoNumeroLinea")},
                     {false, true, false}, d.StringGrid_218, 100000);
  ReadTransport(r, d);
  const QString g = QStringLiteral("FatturaElettronicaBody,DatiGenerali,");
  d.Ed_2110 = r.text(g + QStringLiteral("NormaDiRiferimento"));
  d.Ed_21111 = r.text(g + QStringLiteral("FatturaPrincipale,NumeroFatturaPrincipale"));
  d.Ed_21112 = r.text(g + QStringLiteral("FatturaPrincipale,DataFatturaPrincipale"));
  d.CheckBox_2111 = !d.Ed_21111.isEmpty();
}

namespace {

// The first element in list order whose predefined field equals the value (trimmed, any case).
storage::PuntElem FindPartyByImportedField(storage::PArchivio archive, int predefined, const QString& value) {
  const QString v = value.trimmed().toUpper();
  // An empty value finds nobody; without this test it would match the first party whose own field
  // is empty.
  if (v.isEmpty() || !archive || !storage::HasPredefinedField(archive, predefined)) return nullptr;
  // When several parties hold the same value, the first in the list is taken without notice,
  // unlike in FindPartyByVatNumber, where cut numbers must point to a single party.
  for (storage::PuntElem e = archive->PE; e; e = e->Psucc)
    if (storage::GetElementPredefinedField(archive, e, predefined).trimmed().toUpper() == v) return e;
  return nullptr;
}

// How the party's VAT number stands to the number read (its country's prefix and blanks apart),
// the party's country its own (the suppliers' field has the clients' number).
storage::VatNumberMatch CompareVatNumber(storage::PArchivio archive, storage::PuntElem e, const QString& country,
                                         const QString& number) {
  const int field = storage::GetPredefinedFieldNumber(archive, storage::kPartyVatNumber);
  // An archive without a VAT number field gives Other, so no party can be found by number there.
  if (field <= 0) return storage::VatNumberMatch::Other;
  const QString partyCountry = storage::HasPredefinedField(archive, storage::kClientCountryPrefix)
                                   ? storage::GetElementPredefinedField(archive, e, storage::kClientCountryPrefix)
                                   : QString();
  // The length of the field goes along with the kept number, because a number that fills its field
  // may have lost its end when it was stored.
  return storage::CompareKeptVatNumber(storage::GetElementField(archive, e, field),
                                       archive->DatiCampi[field].LunghCampo, partyCountry, country, number);
}

// A name as it tells its firm: its letters and digits, in capitals ("S.r.l." and "Srl" alike).
QString NameLettersOf(const QString& name) {
  QString letters;
  for (const QChar c : name)
    if (c.isLetterOrNumber()) letters += c.toUpper();
  return letters;
}

// Whether the party is the one the file names: its name (as its field keeps it, cut to its length)
// or its fiscal code agrees with the file's.
bool PartyAgreesWithImport(const documents::Rec_TestFatt2v& h, storage::PArchivio archive, storage::PuntElem e) {
  // The name read is cut to the field's length first and reduced to letters afterwards, as the
  // archive's name went through the same cut. With a length of 10, "Officine Meccaniche" becomes
  // "Officine M" and then "OFFICINEM", equal to what the stored "Officine M" gives; reducing first
  // would keep more letters than the field could.
  const int nameField = storage::GetPredefinedFieldNumber(archive, storage::kPartyName);
  if (nameField > 0) {
    const QString kept = NameLettersOf(storage::GetElementField(archive, e, nameField));
    // A stored name without letters or digits reduces to nothing and must not agree with a file
    // name that does the same.
    if (!kept.isEmpty() && kept == NameLettersOf(h.DestFattNom1.left(archive->DatiCampi[nameField].LunghCampo)))
      return true;
  }
  // The fiscal code is tried only when the name did not agree; an empty one in the file counts as
  // no agreement.
  const QString fiscalCode = h.CodiceFisc.trimmed().toUpper();
  return !fiscalCode.isEmpty() && storage::HasPredefinedField(archive, storage::kPartyFiscalCode) &&
         storage::GetElementPredefinedField(archive, e, storage::kPartyFiscalCode).trimmed().toUpper() == fiscalCode;
}

// The party whose VAT number is the one read; else the one party whose number, cut by its field,
// begins it and whose name or fiscal code is the file's: a cut number alone may be another firm's.
storage::PuntElem FindPartyByVatNumber(const documents::Rec_TestFatt2v& h, storage::PArchivio archive,
                                       const QString& country) {
  if (!archive || !core::IsFilled(h.PartitaIva)) return nullptr;
  storage::PuntElem cut = nullptr;
  int cutCount = 0;
  for (storage::PuntElem e = archive->PE; e; e = e->Psucc) {
    const storage::VatNumberMatch match = CompareVatNumber(archive, e, country, h.PartitaIva);
    // An exact number wins at once, even when a cut one was met earlier in the list.
    if (match == storage::VatNumberMatch::Same) return e;
    // The last condition both counts and selects: it is reached only by a cut number whose name or
    // fiscal code agrees, it raises the count each time, and it keeps the first such party.
    if (match == storage::VatNumberMatch::CutShort && PartyAgreesWithImport(h, archive, e) && cutCount++ == 0) cut = e;
  }
  // Two or more candidates leave no ground for a choice, so none is returned and the search goes
  // on by fiscal code in MatchEInvoiceParty.
  return cutCount == 1 ? cut : nullptr;
}

// Only values filled in the file are compared: what the file leaves out is no difference. A number
// cut by its field is none either, as only Other counts.
bool PartyDiffersFromImport(const documents::Rec_TestFatt2v& h, const QString& country, storage::PArchivio archive,
                            storage::PuntElem e) {
  if (core::IsFilled(h.PartitaIva) &&
      CompareVatNumber(archive, e, country, h.PartitaIva) == storage::VatNumberMatch::Other)
    return true;
  // The numbers are the predefined fields that MatchEInvoiceParty searches by. After a match by
  // name the second pair is equal already, so there the VAT number and the fiscal code decide.
  const std::pair<int, QString> fields[] = {{10, h.CodiceFisc}, {1, h.DestFattNom1}};
  for (const auto& [field, value] : fields)
    if (core::IsFilled(value) &&
        storage::GetElementPredefinedField(archive, e, field).trimmed().toUpper() != value.trimmed().toUpper())
      return true;
  return false;
}

}  // namespace

// Tries the VAT number, then the fiscal code, then the name, from the strongest evidence to the
// weakest. With no archive or no match the party stays new and NOMECLIFATT is left as it was.
void MatchEInvoiceParty(Reading& r, storage::PArchivio archive) {
  documents::Rec_TestFatt2v& h = r.head();
  r.result.newParty = true;
  const QString& country = r.partyCountry;
  storage::PuntElem e = FindPartyByVatNumber(h, archive, country);
  if (!e) e = FindPartyByImportedField(archive, 10, h.CodiceFisc);
  if (e) {
    // A match by number or by fiscal code settles the party: the other data are not compared, even
    // if the name in the archive is different.
    h.NOMECLIFATT = e->CodiceInt;
    r.result.newParty = false;
    return;
  }
  e = FindPartyByImportedField(archive, 1, h.DestFattNom1);
  if (e) {
    h.NOMECLIFATT = e->CodiceInt;
    // A name can belong to two firms, so the party counts as known only if nothing else
    // contradicts the file. Its code is set even when newParty stays true, so the two results must
    // be read together.
    r.result.newParty = PartyDiffersFromImport(h, country, archive, e);
  }
}

}  // namespace exchange::fatturapa_reader
