// The FatturaPA invoice reader: the run of one read and the header of the invoice.
#include "exchange/fatturapa_reader.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/question_box.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/document_value.h"
#include "documents/einvoice_data_lists.h"
#include "documents/einvoice_data_record.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_services.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/fatturapa_reader_steps.h"

namespace exchange {

namespace fatturapa_reader {

// The first bad number met during one read: it refuses the file.
struct NumberErrors {
  bool any = false;
  QString lastText;
  QString element;  // the element that held it
};
// The record outlives a single read: ReadEInvoiceInto clears it before starting, GetXmlPathNumber
// fills it at the first bad number, and ReadEInvoiceInto turns it into a refusal once header and
// party are done.
NumberErrors& Errors() { return core::StateOf<NumberErrors>(); }

// Finds the first item that begins with the value, ignoring case, so a bare code such as "TD04"
// selects the row "TD04    Nota di credito". The result is a zero-based row, or -1 when nothing
// matches.
int SelectComboByValue(const QStringList& items, const QString& value) {
  // Every string starts with the empty string, so without this test a missing element would select
  // the first row.
  if (value.isEmpty()) return -1;
  const QString v = value.toUpper();
  for (int i = 0; i < items.size(); ++i)
    if (items[i].toUpper().startsWith(v)) return i;
  return -1;
}

// The file progressive: up to five characters after the stem's first "_", or the stem's last
// five when that gives nothing usable.
QString FileProgressive(const QString& stem) {
  // With the stem "IT01234567890_00001" the part after the underscore gives "00001". A stem
  // without an underscore, such as "invoice", gives its last five characters, "voice". A stem
  // shorter than five keeps whatever was found, even if that is empty.
  const qsizetype underscore = stem.indexOf(QLatin1Char('_'));
  QString p = underscore < 0 ? QString() : stem.mid(underscore + 1, 5).trimmed();
  if ((p.isEmpty() || !core::IsAlphanumericOnly(p)) && stem.size() >= 5) p = stem.right(5);
  return p;
}

// What the VAT summaries add up to (taxable amounts and tax), for the total check of a file
// without ImportoTotaleDocumento.
void ReadSummaryTotal(Reading& r) {
  // The count of blocks is not known beforehand, so the first one without ImponibileImporto ends
  // the loop. Two blocks of 100.00 + 22.00 and 50.00 + 2.00 leave a total of 174.00 and a count of
  // 2. Both accumulate in the result, so this must run once per read.
  for (int n = 1;; ++n) {
    const QString p =
        QStringLiteral("FatturaElettronicaBody,DatiBeniServizi,DatiRiepilogo") + OccurrenceSuffix(n) + QLatin1Char(',');
    const QString taxable = r.text(p + QStringLiteral("ImponibileImporto"));
    if (taxable.isEmpty()) break;
    r.result.summaryTotal +=
        r.number(p + QStringLiteral("ImponibileImporto")) + r.number(p + QStringLiteral("Imposta"));
    ++r.result.summaryCount;
  }
}

// The name of a return document of the kind (the credit note of an invoice, the returned DdT).
QString ReturnDocumentNameOf(int kind) {
  // A kind in neither group gets an empty name, which ReadEInvoiceHeader then stores as the
  // document's name when the file is a credit note.
  if (documents::IsDocumentKindIn(kind, {documents::kSalesInvoice, documents::kPurchaseInvoice}))
    return QStringLiteral("Nota di Credito");
  if (documents::IsDocumentKindIn(kind, {documents::kSalesDdt, documents::kPurchaseDdt}))
    return QStringLiteral("DdT di Reso");
  return {};
}

// The e-invoice data is parsed from the header's text and written back to it under this one level,
// so both directions use the same rules.
int RulesLevel() { return core::ReferenceDateGlobals().EInvoiceRulesLevel; }

// Fills the header and, through r.data, a local e-invoice data record that the reading steps
// share. The record becomes text in the header only at the end, so a step that changes it has to
// run before that.
void ReadEInvoiceHeader(Reading& r) {
  documents::Rec_TestFatt2v& h = r.head();
  documents::EInvoiceData d = einvoice::ReadEInvoiceDataText(h.sFattutaPa, RulesLevel()).data;
  r.data = &d;
  d.Ed_NumInvio1 = r.text(QStringLiteral("FatturaElettronicaHeader,DatiTrasmissione,ProgressivoInvio"));
  h.nf_Xml = r.stem;
  d.Ed_ProgrFile1 = FileProgressive(r.stem);
  bool privateRecipient = r.simplified;
  if (!r.simplified) {
    // A missing format counts as FPA12, so an ordinary invoice is taken as addressed to a private
    // recipient only when it says FPR12. A simplified one is always taken so.
    const QString format =
        GetXmlPathValue(r.root + QStringLiteral("FatturaElettronicaHeader,DatiTrasmissione,FormatoTrasmissione"),
                        QStringLiteral("FPA12"));
    privateRecipient = format == QLatin1String("FPR12");
  }
  d.RadioButton_UPA6 = !privateRecipient;
  d.Ed_CodUf1 = r.text(QStringLiteral("FatturaElettronicaHeader,DatiTrasmissione,CodiceDestinatario"));
  d.Ed_PecCl1 = r.text(QStringLiteral("FatturaElettronicaHeader,DatiTrasmissione,PECDestinatario"));
  ReadPartyData(r);
  d.CheckBox_151 = !d.Ed_15112_Iva.isEmpty();
  const QString issuer = r.text(QStringLiteral("FatturaElettronicaHeader,SoggettoEmittente"));
  // An absent or unknown issuer code falls to choice 0, the same as no third party.
  d.RadioGroup_16 = issuer == QLatin1String("TZ") ? 2 : issuer == QLatin1String("CC") ? 1 : 0;
  ReadGeneralData(r);
  ReadEInvoiceLines(r);
  if (!r.simplified) {
    d.Cb_EsigIva5 = SelectComboByValue(
        documents::EInvoiceListItems(documents::EInvoiceList::VatChargeability),
        r.text(QStringLiteral("FatturaElettronicaBody,DatiBeniServizi,DatiRiepilogo,EsigibilitaIVA")));
    // The header array is used from index 1 and takes the rounding of the first four summary
    // blocks only, while ReadSummaryTotal goes through them all.
    for (int n = 1; n <= 4; ++n)
      h.ArrotVentIva[n] = float(r.number(QStringLiteral("FatturaElettronicaBody,DatiBeniServizi,DatiRiepilogo") +
                                         OccurrenceSuffix(n) + QStringLiteral(",Arrotondamento")));
    ReadSummaryTotal(r);
    ReadEInvoicePayments(r);
  }
  ReadEInvoiceAttachments(r);
  h.sFattutaPa = einvoice::EInvoiceDataText(d, RulesLevel());
  // The pointer refers to a local variable, so it must not outlive this function.
  r.data = nullptr;
  h.FatturaPaOk = true;
  // This and the next test compare row positions in the choice lists, not codes: a row inserted
  // before them would change which invoices count as split payment or credit note.
  h.SplitPaymentOk = d.Cb_EsigIva5 == 3;  // "S   scissione dei pagamenti"
  h.NotaCreditoOk = d.Cb_TipDoc4 == 3;    // "TD04    Nota di credito"
  const documents::DocumentParameters& p = r.parameters;
  // Needs the lines already read, since the quantities are changed in place from the first line
  // on.
  if (h.NotaCreditoOk) {
    documents::NegateQuantitiesWhenNonePositiveFrom(r.document.lines.first());
    h.NomeDoc = ReturnDocumentNameOf(r.document.ref.kind);
  } else {
    h.NomeDoc = p.DocParamName;
  }
  for (int i = 1; i <= documents::kHeaderQuestions; ++i) {
    h.DOMANDE3[i] = p.DocParamQuestions[i];
    h.RISPOSTE3[i].clear();
  }
}

// Called only for an accepted file: one duplicate gives a plain warning, several give a list, none
// gives no message.
void ReportAmbiguousCodes(const Reading& r) {
  if (r.ambiguousCount > 1) {
    bool again = true;
    core::ShowMessageBox(
        QStringLiteral("Controllo Codici Articolo duplicati, elenco duplicati trovati."),
        QStringLiteral("Vi sono i seguenti codici articolo duplicati in anagrafica:\r\n\r\n") + r.ambiguousList, false,
        false, again);
  } else if (r.ambiguousCount == 1) {
    core::ShowWarning(QStringLiteral("Vi è un codice duplicato: ") + r.ambiguousList);
  }
}

// Node 1 is the root element, so a tree with fewer than two nodes has no bodies. Occurrences are
// numbered from 1, and the search stops at the first one not found.
int CountBodies() {
  const XmlTree& tree = ImportXmlTree().Tree;
  if (tree.count() < 2) return 0;
  int n = 0;
  while (tree.findChild(1, QStringLiteral("FatturaElettronicaBody"), n + 1) >= 0) ++n;
  return n;
}

}  // namespace fatturapa_reader

QString GetXmlPathText(const QString& path) { return GetXmlPathValue(path, QString()); }

QString GetXmlPathDate(const QString& path) { return core::IsoToDateText(GetXmlPathValue(path, QString())); }

// A missing value is a plain 0, while a bad one is also 0 but is noted, so the read can go on to
// its end and the file is refused there.
double GetXmlPathNumber(const QString& path) {
  const QString text = GetXmlPathValue(path, QString());
  if (text.isEmpty()) return 0;
  // The format's own numbers ("1234.56", up to 8 decimals for quantities and prices) are read
  // with their point; anything else with the program's number rules.
  static const QRegularExpression formatNumber(QStringLiteral("^[+-]?[0-9]{1,20}(\\.[0-9]{1,8})?$"));
  // "1.234" matches and is read as 1.234, not as one thousand; "1234,56" does not match and goes
  // to the program's rules below.
  if (formatNumber.match(text).hasMatch()) return text.toDouble();
  bool error = false;
  const double value = core::TextToFloatFlag(text, 30, error);
  // Later bad numbers do not replace the first. The element's name is the last part of the path,
  // cut at any "#": "A,B#2" gives "B".
  if (error && !fatturapa_reader::Errors().any) {
    fatturapa_reader::Errors() = {true, text, path.section(QLatin1Char(','), -1).section(QLatin1Char('#'), 0, 0)};
  }
  return error ? 0 : value;
}

// Only the file's value is trimmed and upper-cased, so the value to compare with must be passed in
// upper case.
bool XmlPathEquals(const QString& path, const QString& value) {
  return GetXmlPathValue(path, QString()).trimmed().toUpper() == value;
}

EInvoiceReadResult ReadEInvoiceInto(documents::Document& document, const documents::DocumentParameters& parameters,
                                    storage::PArchivio archive, const QString& fileName, bool simplified,
                                    const EInvoiceReadOptions& options) {
  using namespace fatturapa_reader;
  // The old header and lines are dropped before any check, so after a refusal the document holds
  // no usable content: the caller has to test the result's read flag.
  document.header = documents::NewDocumentHeader();
  document.lines.clear();
  documents::Rec_TestFatt2v& h = document.head();
  // A number error left from the previous file would otherwise refuse this one.
  Errors() = {};
  Reading r(document, parameters);
  r.simplified = simplified;
  r.root = simplified ? QStringLiteral("FatturaElettronicaSemplificata,") : QStringLiteral("FatturaElettronica,");
  r.sales = documents::IsClientDocumentKind(document.ref.kind);
  r.stem = core::SafeFileStem(QFileInfo(fileName).fileName());
  r.options = options;
  r.result.bodyCount = CountBodies();
  const XmlTree& tree = ImportXmlTree().Tree;
  // An empty tree gives an empty name and is refused here too, before any step reads from it.
  const QString rootName = tree.count() > 1 ? tree.node(1).name : QString();
  if (rootName != QLatin1String("FatturaElettronica") && rootName != QLatin1String("FatturaElettronicaSemplificata")) {
    r.result.refusal = QStringLiteral("il documento non è una fattura elettronica (elemento principale \"") + rootName +
                       QStringLiteral("\")");
    return r.result;
  }
  ReadEInvoiceHeader(r);
  MatchEInvoiceParty(r, archive);
  if (Errors().any)
    r.refuse(QStringLiteral("valore numerico errato in <") + Errors().element + QStringLiteral(">: \"") +
             Errors().lastText + QStringLiteral("\""));
  if (tree.count() <= 10) r.refuse(QStringLiteral("il file contiene troppo pochi elementi per essere una fattura"));
  // Either tax number is enough at this point; a supplier must also pass the stricter VAT number
  // test below.
  if (!core::IsFilled(h.PartitaIva) && !core::IsFilled(h.CodiceFisc))
    r.refuse(r.sales
                 ? QStringLiteral(
                       "manca la Partita IVA (IdFiscaleIVA) e il Codice Fiscale del cliente (CessionarioCommittente)")
                 : QStringLiteral(
                       "manca la Partita IVA (IdFiscaleIVA) e il Codice Fiscale del fornitore (CedentePrestatore)"));
  // The format requires the seller's IdFiscaleIVA: a file without it is no invoice the exchange
  // system delivered, and its supplier would enter the purchase registers without a VAT number.
  if (!r.sales && !core::IsFilled(h.PartitaIva))
    r.refuse(
        QStringLiteral("manca la Partita IVA del fornitore (IdFiscaleIVA del CedentePrestatore), obbligatoria "
                       "per chi emette la fattura"));
  if (r.linesRead == 0)
    r.refuse(r.simplified ? QStringLiteral("la fattura non ha righe (DatiBeniServizi)")
                          : QStringLiteral("la fattura non ha righe di dettaglio (DettaglioLinee)"));
  // Acceptance is simply the absence of a refusal, so each check above has to come before this
  // line to count.
  r.result.read = r.result.refusal.isEmpty();
  if (r.result.read) ReportAmbiguousCodes(r);
  return r.result;
}

}  // namespace exchange
