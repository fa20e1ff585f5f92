// The document XML of the outside invoicing product, written element by element with
// libxml2's writer so that no value can break the file.
#include "exchange/document_xml_export.h"

#include <libxml/xmlwriter.h>

#include <functional>

#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/einvoice_text.h"
#include "core/globals.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/traf2000_export.h"
#include "exchange/traf2000_export_common.h"

namespace exchange {

namespace {

// Turns one document, its seller data and its lines into XML text and writes that text to a file,
// either whole or in steps over a range of documents. The outer tags are plain string literals,
// while the seller and document blocks are each built in memory and indented to fit inside them.
// Values written through the block writer are first reduced to plain ASCII, and a value left empty
// produces no element. For a range the parts must come in order: StartFile with the first
// document, AppendDocument for the following ones, CloseFile last. This constant is the length at
// which a value is cut.
constexpr int kMaxValueLength = 600;
const char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
const char kSchemaLocation[] = "https://www.danea.it/public/easyfatt-xml.xsd";

// The pointer borrows the bytes of the array given. A temporary passed in lives only to the end of
// the full expression, so use the result directly as a call argument and never store it.
const xmlChar* X(const QByteArray& text) { return reinterpret_cast<const xmlChar*>(text.constData()); }

// A block of elements written to memory, two blanks a level, then shifted by its indent.
class XmlBlock {
 public:
  // The writer appends to buffer_ but does not own it, so both are released separately, the writer
  // first.
  XmlBlock() : buffer_(xmlBufferCreate()), writer_(xmlNewTextWriterMemory(buffer_, 0)) {
    xmlTextWriterSetIndent(writer_, 1);
    xmlTextWriterSetIndentString(writer_, X("  "));
  }
  ~XmlBlock() {
    if (writer_ != nullptr) xmlFreeTextWriter(writer_);
    xmlBufferFree(buffer_);
  }
  // Copying is barred because two blocks holding the same pointers would free them twice.
  XmlBlock(const XmlBlock&) = delete;
  XmlBlock& operator=(const XmlBlock&) = delete;

  void open(const char* name) { xmlTextWriterStartElement(writer_, X(name)); }
  void close() { xmlTextWriterEndElement(writer_); }
  // An element with its safe value; left out when the value is empty.
  void element(const char* name, const QString& value) {
    // The emptiness test runs on the cleaned text, the one that would be written. Callers rely on
    // it to drop optional fields without testing them first.
    const QString safe = MakeXmlSafeText(value);
    if (!safe.isEmpty()) xmlTextWriterWriteElement(writer_, X(name), X(safe.toUtf8()));
  }
  // Both states are written out, so a false flag still appears. To leave a flag out, the caller
  // must skip the call.
  void flag(const char* name, bool value) { element(name, value ? QStringLiteral("true") : QStringLiteral("false")); }
  // The lines written, each led by indent blanks and ended by CR LF.
  QString lines(int indent) {
    // Ends the block: the writer is flushed and freed before the buffer is read, so nothing stays
    // pending in it. Call this once, after the last close(), since no element can be written
    // afterwards.
    xmlTextWriterFlush(writer_);
    xmlFreeTextWriter(writer_);
    // Tells the destructor that the writer is already gone; without it the writer would be freed
    // twice.
    writer_ = nullptr;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer_)));
    QString out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      out += QString(indent, QLatin1Char(' ')) + line + QStringLiteral("\r\n");
    return out;
  }

 private:
  xmlBufferPtr buffer_;
  xmlTextWriterPtr writer_;
};

bool NameHolds(const QString& name, const char* word) {
  // Blanks and case are dropped on both sides, so "RICEVUTA  Fiscale" still holds "Ricevuta
  // fiscale".
  auto squeeze = [](QString t) { return t.remove(QLatin1Char(' ')).toUpper(); };
  return squeeze(name).contains(squeeze(QString::fromLatin1(word)));
}

QString IsoDate(int day, int month, int year) { return core::DateTextToIso(core::DateText(day, month, year)); }

QString CompanyBlock() {
  const core::Globals& g = core::G();
  XmlBlock b;
  b.open("Company");
  // A person is named surname first; otherwise the company name is used.
  b.element("Name", g.SellerIsPerson ? g.SellerSurname + QLatin1Char(' ') + g.SellerFirstName : g.SellerCompanyName);
  b.element("Address", g.SellerAddress + QLatin1Char(' ') + g.SellerStreetNumber);
  b.element("Postcode", g.SellerPostCode);
  b.element("City", g.SellerTown);
  b.element("Province", g.SellerProvince);
  b.element("FiscalCode", g.SellerTaxCode);
  b.element("VatCode", g.SellerVatNumber);
  b.element("Tel", g.TransmitterPhone);
  b.element("Email", g.TransmitterEmail);
  b.close();
  return b.lines(2);
}

QString NumberingText(const documents::Rec_TestFatt2v& h, bool alphanumericNumbers) {
  if (!alphanumericNumbers) return {};
  const QString number = QString::number(h.NUM_FATT);
  // Keeps what follows the first occurrence of the plain number: with NUM_FATT 12 and the text
  // "12/A" the result is "/A". If the number does not occur the result is empty, and the Numbering
  // element is left out.
  const qsizetype at = h.ALFN_FATT2.indexOf(number);
  if (at < 0) return {};
  return h.ALFN_FATT2.mid(at + number.size()).trimmed().left(100);
}

void WritePayments(XmlBlock& b, const documents::Document& document) {
  const documents::Rec_TestFatt2v& h = document.head();
  // The text is a count followed by date and amount pairs, all separated by "|". Entry i has its
  // date at 2i - 1 and its amount at 2i, so the second entry is read from positions 3 and 4.
  const QStringList parts = h.sScadDoc.split(QLatin1Char('|'));
  const int count = parts.value(0).trimmed().toInt();
  if (count <= 0) return;
  // Amounts are read in the deadlines' format but written in the totals' format, so the two codes
  // must not be swapped.
  const int amountFormat = core::SystemData().DeadlineAmountFormat;
  const int totals = core::SystemData().TotalsFormat;
  // One answer for the whole document, repeated on each payment; it can be true only for kinds 1
  // and 5.
  const bool paid = h.TrasfIncass && (document.ref.kind == 1 || document.ref.kind == 5);
  b.open("Payments");
  for (int i = 1; i <= count; ++i) {
    // value() yields an empty string past the end of the list, so a count larger than the pairs
    // present does not read out of bounds.
    const QString date = core::DateTextToIso(parts.value(2 * i - 1).trimmed());
    const double amount = core::TextToFloatDef0(parts.value(2 * i).trimmed(), amountFormat);
    if (date.isEmpty() || amount == 0) continue;
    b.open("Payment");
    // Compares with the stated count, not with the entries written: with a count of 3, entries 1
    // and 2 are advances and entry 3 is not.
    b.flag("Advance", i < count);
    b.element("Date", date);
    b.element("Amount", XmlNumber(totals, amount));
    b.flag("Paid", paid);
    b.close();
  }
  b.close();
}

void WriteRows(XmlBlock& b, const documents::Document& document, const documents::DocumentParameters& parameters,
               bool withholding) {
  const documents::ARTC* node = document.lines.first();
  // Without lines the Rows element is not opened at all.
  if (node == nullptr) return;
  const core::SystemDataState& s = core::SystemData();
  const int priceFormat = documents::PriceFormatCodeOf(document.ref.kind);
  b.open("Rows");
  for (; node != nullptr; node = node->Pasucc) {
    const documents::Rec_DettFatt2v& r = node->REC;
    b.open("Row");
    b.element("Code", r.CODART);
    b.element("Description", r.DSCR);
    b.element("Qty", XmlNumber(s.QuantityFormat, r.QTA1));
    b.element("Um", r.UM3);
    b.element("Price", XmlNumber(priceFormat, r.PRZ));
    b.element("Discounts", documents::FormatDiscountText(r.SC1, r.SC2, r.SC_3));
    b.element("VatCode", documents::FormatVatCodeLabel(r.IVA3));
    // The line total is recomputed from discounts, quantity and price, and is rounded only by the
    // formatting. A total of zero gives empty text and so no element.
    b.element("Total",
              XmlNumber(s.TotalsFormat, documents::ComputeDiscountFactor(r.SC_3, r.SC2, r.SC1) * r.QTA1 * r.PRZ));
    // Written only when true, unlike Stock below. It needs both a document with withholding and a
    // VAT code that the kind's parameters make subject to it.
    if (withholding && documents::IsVatCodeSubjectToWithholdingOf(r.IVA3, parameters)) b.flag("WithholdingTax", true);
    // A line counts as stock when it has an article code; a code of blanks only does not count.
    b.flag("Stock", !r.CODART.trimmed().isEmpty());
    QStringList notes;
    // The additional columns are read from index 1. Trimming the joined text makes it empty when
    // the six are blank, which drops the element.
    for (int c = 1; c <= 6; ++c) notes << r.ColAgg[c];
    b.element("Notes", notes.join(QLatin1Char(' ')).trimmed());
    b.close();
  }
  b.close();
}

QString DocumentBlock(const documents::Document& document, const documents::DocumentParameters& parameters,
                      storage::PArchivio partyArchive) {
  const documents::Rec_TestFatt2v& h = document.head();
  const core::SystemDataState& s = core::SystemData();
  const AccountingParty party(partyArchive, h.NOMECLIFATT);
  // Rate and amount must both be set; either one at zero suppresses the withholding elements here
  // and the flag on the rows.
  const bool withholding = h.PercRitAcc != 0 && h.TotaleRitAcc != 0;
  const bool contributions = h.PercContrb3 != 0 && h.TotaleContrb != 0;
  const XmlDeliveryPlace place = ParseDeliveryCity(h.DestMercCit);
  XmlBlock b;
  b.open("Document");
  // The writer streams elements in the order of these calls, so moving a call moves its element in
  // the file.
  b.element("DocumentType", XmlDocumentTypeLetterOf(document.ref.kind, h));
  b.element("CustomerCode", party.field(party.exportCode));
  b.element("CustomerName", documents::DocumentPartyNameOf(h));
  b.element("CustomerAddress", h.DestFattInd);
  b.element("CustomerPostcode", h.Cap);
  b.element("CustomerCity", h.DestFattCit);
  b.element("CustomerProvince", h.Prov);
  b.element("CustomerFiscalCode", h.CodiceFisc);
  b.element("CustomerVatCode", h.PartitaIva);
  b.element("DeliveryName", h.DestMercNom);
  b.element("DeliveryAddress", h.DestMercInd);
  b.element("DeliveryPostcode", place.postcode);
  b.element("DeliveryCity", place.city);
  b.element("DeliveryProvince", place.province);
  b.element("Date", IsoDate(h.DGG, h.DMM, h.DAA));
  b.element("Number", QString::number(h.NUM_FATT));
  b.element("Numbering", NumberingText(h, parameters.DocAlphanumericNumber));
  // At most one cost is written: SPEVARIE comes first, and transport is considered only when
  // SPEVARIE is zero.
  if (h.SPEVARIE != 0) {
    b.element("CostDescription", QStringLiteral("Spese Varie"));
    b.element("CostVatCode", documents::FormatVatCodeLabel(h.IVAVARIE));
    b.element("CostAmount", XmlNumber(s.TotalsFormat, h.SPEVARIE));
  } else if (h.TotTrasportoDoc != 0) {
    b.element("CostDescription", QStringLiteral("Spese di Trasporto"));
    b.element("CostVatCode", documents::FormatVatCodeLabel(h.IVATRASP));
    b.element("CostAmount", XmlNumber(s.TotalsFormat, h.TotTrasportoDoc));
  }
  b.element("TotalWithoutTax", XmlNumber(s.TotalsFormat, h.TOT_IMPONIBILE));
  b.element("VatAmount", XmlNumber(s.TotalsFormat, h.TOT_IMPOSTA));
  b.element("Total", XmlNumber(s.TotalsFormat, documents::DocumentTotalAmountOf(h, parameters)));
  // Price and Total carry the lines' prices, which include VAT when the document's side does.
  b.flag("PricesIncludeVat", documents::ArePricesVatInclusiveOf(document.ref.kind));
  if (withholding) {
    b.element("WithholdingTaxPerc", core::FormatNumber(s.PercentPlusFormat, true, h.PercRitAcc).trimmed());
    b.element("WithholdingTaxAmount", XmlNumber(s.TotalsFormat, h.TotaleRitAcc));
  }
  if (contributions) {
    // The rate may be stored negative, which still passes the non-zero test above; only its size
    // is written.
    b.element("ContribPerc", core::FormatNumber(s.PercentPlusFormat, true, std::abs(h.PercContrb3)).trimmed());
    b.element("ContribAmount", XmlNumber(s.TotalsFormat, h.TotaleContrb));
    b.element("ContribVatCode", QString::number(qint64(h.IvaContrb3)));
  }
  QString priceList;
  // Price lists 1 to 5 are named by number, as in "Listino 3", and 7 has a name of its own. Other
  // values leave the text empty, so no element appears.
  if (h.Listino >= 1 && h.Listino <= 5)
    priceList = QStringLiteral("Listino ") + QString::number(h.Listino);
  else if (h.Listino == 7)
    priceList = QStringLiteral("Listino Acquisto");
  b.element("PriceList", priceList);
  b.element("PaymentName", h.RISPOSTE3[1]);
  b.element("PaymentBank", h.RISPOSTE3[2]);
  WritePayments(b, document);
  b.element("FootNotes", h.RISPOSTE3[3]);
  b.element("SalesAgent", h.RISPOSTE3[4]);
  b.flag("DelayedVat", h.SplitPaymentOk);
  WriteRows(b, document, parameters, withholding);
  b.close();
  return b.lines(4);
}

}  // namespace

QString MakeXmlSafeText(const QString& text) {
  QString t = core::ToPlainAsciiText(text);
  // The replacements are one character for one, so "Rossi & C." becomes "Rossi E C." and the
  // length does not change before the final cut.
  t.replace(QLatin1Char('&'), QLatin1Char('E'));
  t.replace(QLatin1Char('<'), QLatin1Char(' '));
  t.replace(QLatin1Char('>'), QLatin1Char(' '));
  return t.left(kMaxValueLength);
}

QString XmlNumber(int formatCode, double value) {
  QString t = core::FormatNumber(formatCode, true, value);
  // Thousands points must go before the comma becomes the decimal point: "1.234,50" turns into
  // "1234,50" and then "1234.50". In the reverse order the decimal point would be removed too,
  // giving "123450".
  t.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
  return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString XmlDocumentTypeLetterOf(int kind, const documents::Rec_TestFatt2v& h) {
  // For kinds 1 and 5 the first match wins: the credit note flag beats the document's name, and
  // the name beats TipoDocForn2. Other kinds map directly, and an unlisted kind gives empty text,
  // so DocumentType is left out.
  switch (kind) {
    case 1:
    case 5:
      if (h.NotaCreditoOk) return QStringLiteral("N");
      if (NameHolds(h.NomeDoc, "Parcella")) return QStringLiteral("P");
      if (NameHolds(h.NomeDoc, "Ricevuta fiscale")) return QStringLiteral("R");
      if (NameHolds(h.NomeDoc, "Autofattura")) return QStringLiteral("M");
      if (NameHolds(h.NomeDoc, "addebito")) return QStringLiteral("O");
      if (h.TipoDocForn2 == 2 || h.TipoDocForn2 == 10) return QStringLiteral("I");
      return QStringLiteral("F");
    case 2: return QStringLiteral("D");
    case 3: return QStringLiteral("C");
    case 4: return QStringLiteral("Q");
    case 6: return QStringLiteral("H");
    case 7: return QStringLiteral("E");
    case 30: return QStringLiteral("B");
    default: return {};
  }
}

XmlDeliveryPlace ParseDeliveryCity(const QString& text) {
  XmlDeliveryPlace place;
  // Splits by position: the first word is the postcode, the last the province, and what lies
  // between is the city. "20100 Reggio Emilia RE" gives "20100", "Reggio Emilia" and "RE".
  // Trimming first ensures that a blank found is never at the start.
  const QString t = text.trimmed();
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  // A single word, or an empty text, goes entirely to the city.
  if (blank < 0) {
    place.city = t;
    return place;
  }
  place.postcode = t.left(blank).trimmed();
  const QString rest = t.mid(blank + 1).trimmed();
  const qsizetype last = rest.lastIndexOf(QLatin1Char(' '));
  // With only one word after the postcode no blank is found, so "20100 Milano" gives a city and no
  // province.
  if (last > 0) {
    place.province = rest.mid(last + 1).trimmed();
    place.city = rest.left(last).trimmed();
  } else {
    place.city = rest;
  }
  return place;
}

QString BuildDocumentXmlText(const documents::Document& document, const documents::DocumentParameters& parameters,
                             storage::PArchivio partyArchive, XmlExportPart part) {
  QString text;
  // The opening tags are left unclosed by StartFile; the file is well formed only once CloseFile
  // has added the ending.
  if (part == XmlExportPart::WholeFile || part == XmlExportPart::StartFile) {
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    text += QStringLiteral("<EasyfattDocuments xmlns:xsi=\"%1\" xsi:noNamespaceSchemaLocation=\"%2\">\r\n")
                .arg(QLatin1String(kSchemaNamespace), QLatin1String(kSchemaLocation));
    text += CompanyBlock() + QStringLiteral("  <Documents>\r\n");
  }
  // CloseFile adds no document, so the document passed with it does not affect the text.
  if (part != XmlExportPart::CloseFile) text += DocumentBlock(document, parameters, partyArchive);
  if (part == XmlExportPart::WholeFile || part == XmlExportPart::CloseFile)
    text += QStringLiteral("  </Documents>\r\n</EasyfattDocuments>\r\n");
  return text;
}

bool ExportDocumentXml(const documents::Document& document, const documents::DocumentParameters& parameters,
                       storage::PArchivio partyArchive, const QString& path, XmlExportPart part) {
  // WholeFile and StartFile begin the file; the other two parts continue what an earlier call
  // wrote.
  const bool append = part == XmlExportPart::AppendDocument || part == XmlExportPart::CloseFile;
  // The values are already plain ASCII, for which Latin-1 and UTF-8 bytes are the same, so the
  // bytes agree with the declared encoding.
  if (!WriteExportFile(path, BuildDocumentXmlText(document, parameters, partyArchive, part).toLatin1(), append))
    return false;
  // The number is noted only after a successful write, and not for CloseFile, which exports no
  // document.
  if (part != XmlExportPart::CloseFile) NoteExportedDocumentNumber(document.ref.number, false);
  return true;
}

}  // namespace exchange
