// The INVOIC message of a document: seller, invoicee, deadlines, one group of records
// per article line (with its point of sale and delivery note), charges, VAT summary, totals.
#include <cmath>

#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/edi_settings.h"
#include "exchange/euritmo_messages.h"
#include "storage/field_access.h"

namespace exchange {

namespace euritmo_invoic_writer {

// Turns one document into the ordered text records of an INVOIC message, each built as an
// EdiRecord whose line is appended to a string list. BuildInvoicRecords drives the work: head
// records and deadlines first, then one pass over the document lines, then the optional note,
// charges, VAT summary and totals. During the pass, delivery-note and reference lines write
// nothing themselves; they leave their data in InvoicLoop for the articles that follow, so the
// order of the lines decides which article gets which data. Warnings and field overflows are
// gathered in the EdiExportRun passed through all the steps.
constexpr int kArticleBarcode = 2, kArticleSupplierCode = 14, kArticlePiecesPerPack = 42;
constexpr int kPlainNumberCode = 30;
constexpr int kLongAccount = 24, kAccountTail = 12, kPosMax = 60;

// What the loop over the lines carries from line to line.
struct InvoicLoop {
  // Seeded from the header answer, then possibly replaced by a delivery-note line; while it is not
  // empty, an article line tries to write a NAD record.
  QString pointOfSale;
  bool headerPointOfSale = false;
  QString deliveryNumber, deliveryDate;
  int lineCounter = 0;
  // Filled by a reference line and held until the next article; a second reference line before
  // that article replaces the first.
  QString referenceType, referenceNumber, referenceDate;
  bool referencePending = false;
};

QString Item(const documents::Document& d, int item) { return MappedAnswerOf(d.head(), kEdiInvoic, item); }

// The VAT kind and description of TAX and IVA: "S" taxed, "X" exempt, "G" negative code.
QString VatKind(double code) {
  return code > 0 ? QStringLiteral("S") : core::IsZero(code) ? QStringLiteral("X") : QStringLiteral("G");
}
// A zero code gets its fixed text without a lookup, so it can't cause the missing-description
// warning.
QString VatText(double code) {
  return core::IsZero(code) ? QStringLiteral("Esente") : documents::GetVatDescription(code);
}

void Warn(EdiExportRun& run, const QString& text) {
  // The same text is kept once, so a VAT code without a description used on twenty lines gives a
  // single warning.
  if (!run.warnings.contains(text)) run.warnings.append(text);
}

// The description of TAX and IVA, which the guide requires: a VAT value without one is warned.
QString VatTextOrWarn(double code, EdiExportRun& run) {
  const QString text = VatText(code);
  // The warning doesn't stop the export: the blank text is still returned and its record is
  // written.
  if (text.trimmed().isEmpty())
    Warn(run, QStringLiteral("Manca la descrizione dell'aliquota IVA ") + documents::FormatVatCodeLabel(code) +
                  QStringLiteral(" (IVA 7-41): compilarla nella Tabella IVA"));
  return text;
}

QString DocumentDate(const documents::Rec_TestFatt2v& h) { return core::CompactDateText(h.DGG, h.DMM, h.DAA); }

// Writes BGM, NAS, NAI and FTX in that order, ahead of all other records. A missing recipient code
// only adds a warning, and BGM then goes out with that field blank.
void AddHead(QStringList& out, const documents::Document& d, EdiExportRun& run) {
  const documents::Rec_TestFatt2v& h = d.head();
  const QStringList& s = run.sender.texts;
  const EdiCodeAndType recipient = SplitCodeAndType(Item(d, 9), QString());
  if (recipient.code.isEmpty())
    Warn(run,
         QStringLiteral("Manca l'identificativo EDI del destinatario (BGM 57-91): compilare il dato aggiuntivo \"") +
             GetInvoicItemTitle(9) + QStringLiteral("\" del documento"));
  out << EdiRecord(QStringLiteral("BGM"), &run.overflows)
             .text(35, s[kSenderIdentifier])
             .text(4, SenderIdentifierTypeCode(run.sender.identifierType))
             .blank(14)
             .text(35, recipient.code)
             .text(4, recipient.type)
             .blank(14)
             .text(6, h.NotaCreditoOk ? QStringLiteral("NOTACC") : QStringLiteral("INVOIC"))
             .text(35, documents::DocumentNumberTextOf(h, run.parameters.alphanumericNumbers))
             .text(8, DocumentDate(h))
             .blank(10)
             .line();
  const EdiCodeAndType supplier = SplitCodeAndType(run.supplierCode, QStringLiteral("92"));
  const EdiPointOfSale seller{supplier.code,  supplier.type,      s[kSenderName],     s[kSenderAddress],
                              s[kSenderCity], s[kSenderProvince], s[kSenderPostCode], s[kSenderNation]};
  // WritePartyFields fills the party part of the record, and the chain goes on from its result
  // with the fields that only NAS has; NAI below is built the same way.
  EdiRecord nas(QStringLiteral("NAS"), &run.overflows);
  out << WritePartyFields(nas, 17, seller)
             .text(35, s[kSenderNationalVat])
             .text(35, s[kSenderCourt])
             .text(35, s[kSenderLicence])
             .text(35, s[kSenderRea])
             .text(35, s[kSenderCapital])
             .text(35, s[kSenderFiscalCode])
             .text(35, s[kSenderInternationalVat])
             .text(25, s[kSenderPhone])
             .text(25, s[kSenderFax])
             .text(25, s[kSenderTelex])
             .text(70, s[kSenderEmail])
             .blank(67)
             .line();
  // The VAT number serves as the party code, marked "VA", and is written again in its own field of
  // NAI.
  const EdiPointOfSale invoicee{h.PartitaIva,  QStringLiteral("VA"), documents::DocumentPartyNameOf(h),
                                h.DestFattInd, h.DestFattCit,        h.Prov,
                                h.Cap,         QStringLiteral("IT")};
  EdiRecord nai(QStringLiteral("NAI"), &run.overflows);
  out << WritePartyFields(nai, 17, invoicee).text(35, h.PartitaIva).blank(35).text(35, h.CodiceFisc).line();
  out << EdiRecord(QStringLiteral("FTX"), &run.overflows).text(3, QStringLiteral("EUR")).text(350, Item(d, 3)).line();
}

// Writes one PAT per deadline held in sScadDoc, a text made of a count followed by date and amount
// pairs. With "2|d1|a1|d2|a2" the first turn reads parts 1 and 2, the second parts 3 and 4.
void AddDeadlines(QStringList& out, const documents::Document& d, EdiExportRun& run) {
  const QStringList parts = d.head().sScadDoc.split(QLatin1Char('|'));
  const int count = parts.isEmpty() ? 0 : core::TextToIntDef0(parts[0]);
  QString account = Item(d, 6);
  // Spaces go before the length test, so an account typed in groups is measured by its real
  // characters.
  account.remove(QLatin1Char(' '));
  // An Italian IBAN has 27 characters, more than the 24 allowed here, so only its last 12, the
  // account number, are kept; shorter texts stay whole.
  if (account.size() > kLongAccount) account = account.right(kAccountTail);
  // Trimmed because it is compared with "10" below, where that value changes the code written just
  // before it.
  const QString means = Item(d, 7).trimmed();
  // The second condition stops the loop when the count promises more pairs than the text holds:
  // "3|d1|a1" has three parts and gives one record.
  for (int i = 0; i < count && 2 + 2 * i < parts.size(); ++i) {
    // The amount is read with the system's amount format, so the stored text has to follow that
    // same format.
    const double amount = core::TextToFloatDef0(parts[2 + 2 * i], core::SystemData().AmountFormat);
    out << EdiRecord(QStringLiteral("PAT"), &run.overflows)
               .text(3, QStringLiteral("10E"))
               .zeros(8, core::DateTextToCompact(parts[1 + 2 * i]))
               .text(3, QStringLiteral("5"))
               .blank(3)
               .text(3, QStringLiteral("D"))
               .blank(3)
               .amount(amount, QStringLiteral("importo scadenza"))
               .text(3, QStringLiteral("EUR"))
               .blank(7)
               .text(35, Item(d, 1))
               .compact(5, Item(d, 4))
               .raw(QStringLiteral("-"))
               .compact(5, Item(d, 5))
               .raw(QStringLiteral("-"))
               .compact(23, account)
               .text(35, Item(d, 2))
               .blank(35)
               .text(3, means == QLatin1String("10") ? QStringLiteral("35") : QStringLiteral("1"))
               .text(3, means)
               .line();
  }
}

// Takes the number, the date and an optional point of sale out of a delivery-note line. Number and
// date replace the earlier ones even when empty, while the point of sale stays as it was if the
// text has no "PV".
void NoteDeliveryNote(const documents::ARTC* node, InvoicLoop& loop) {
  QString number, datePart;
  core::ParseDeliveryNoteReference(node->REC.DSCR, true, true, number, datePart);
  loop.deliveryNumber = number;
  // The search ignores case. From "12/03/24 PV 0045" the mark is found at position 9, leaving
  // "0045" as the point of sale and "12/03/24" as the date.
  const qsizetype pv = datePart.toUpper().indexOf(QStringLiteral("PV"));
  if (pv >= 0) {
    // A point of sale given in the header wins over the one in the line, unless the delivery point
    // variant is on.
    if (!loop.headerPointOfSale || EuritmoVariants().DeliveryPointVariant)
      loop.pointOfSale = datePart.mid(pv + 2).trimmed().left(kPosMax);
    // The tail is cut off even when the point of sale was not taken, since the conversion below
    // must see the date alone.
    datePart = datePart.left(pv);
  }
  loop.deliveryDate = core::DateTextToCompact(datePart.trimmed());
}

void AddLinePointOfSale(QStringList& out, const documents::Document& d, InvoicLoop& loop, EdiExportRun& run) {
  // Must stay the same condition as the one that clears the point of sale at the end of
  // AddArticleLine: both separate the destination case from the clients case.
  const bool fromDestination = loop.headerPointOfSale || EuritmoVariants().DeliveryPointVariant;
  EdiPointOfSale pos = fromDestination ? PointOfSaleFromDestination(loop.pointOfSale, d.head())
                                       : PointOfSaleFromClients(loop.pointOfSale, run);
  // Without a code after the lookup no NAD is written, although the loop held a point of sale.
  if (pos.code.isEmpty()) return;
  if (pos.type.isEmpty()) pos.type = QStringLiteral("92");
  // The order reference belongs to the whole document, so each NAD repeats it. Its first field
  // must be ON or VN for the second and third to be written; otherwise both order fields stay
  // blank.
  const QString order = NormaliseOrderReference(Item(d, 10));
  const QString kind = DollarField(order, 1).toUpper();
  const bool isOrder = kind == QLatin1String("ON") || kind == QLatin1String("VN");
  EdiRecord nad(QStringLiteral("NAD"), &run.overflows);
  out << WritePartyFields(nad, 17, pos)
             .text(35, loop.deliveryNumber)
             .text(8, loop.deliveryDate)
             .text(35, isOrder ? DollarField(order, 2) : QString())
             .text(8, isOrder ? DollarField(order, 3) : QString())
             .line();
}

// Writes the group of one article: DET and DES, RFN if a reference is waiting, TAX, ALD if the
// line has a discount or surcharge, and NAD if a point of sale is known.
void AddArticleLine(QStringList& out, const documents::Document& d, const documents::ARTC* node, InvoicLoop& loop,
                    EdiExportRun& run) {
  const documents::Rec_DettFatt2v& r = node->REC;
  ++loop.lineCounter;
  storage::PArchivio articles = storage::ArticlesArchive();
  storage::PuntElem article = documents::GetLineArticle(node);
  // A line may have no article in the archive; its article fields then come out as empty text.
  auto articleField = [&](int p) {
    return article != nullptr ? storage::GetElementPredefinedField(articles, article, p) : QString();
  };
  // The price with the three decimals its field holds, so the line amounts read back add up.
  const double net =
      core::RoundHalfUp(core::RemoveVatIf(documents::ArePricesVatInclusiveOf(d.ref.kind), r.PRZ, r.IVA3) * 1000) / 1000;
  // Uses the rounded price and no discount: 12.3456 without VAT becomes 12.346, and ten pieces
  // give 123.46 rather than 123.456. TAX and ALD apply the discount themselves.
  const double gross = net * r.QTA1;
  // What is left of the price after the line's three discounts, as a multiplier: 1 means no
  // change, 0.9 means 10% off.
  const double factor = documents::ComputeDiscountFactor(r.SC_3, r.SC2, r.SC1);
  const QString unit = EdiUnitCode(r.UM3);
  // The gift test comes first, so a gift line in a credit note gets L03, not L02.
  const QString lineType = documents::IsGiftLine(r.DSCR, d.head().DAA) ? QStringLiteral("L03")
                           : d.head().NotaCreditoOk                    ? QStringLiteral("L02")
                                                                       : QStringLiteral("L01");
  // The line holds a single quantity, QTA1, which is written as both the invoiced and the
  // delivered one.
  out << EdiRecord(QStringLiteral("DET"), &run.overflows)
             .lineNumber(loop.lineCounter, QStringLiteral("numero riga"))
             .blank(9)
             .text(35, articleField(kArticleBarcode))
             .text(3, QStringLiteral("EN"))
             .blank(35)
             .text(35, r.CODART)
             .text(35, articleField(kArticleSupplierCode))
             .text(3, lineType)
             .amount(r.QTA1, QStringLiteral("quantità fatturata"))
             .text(3, unit)
             .amount(r.QTA1, QStringLiteral("quantità consegnata"))
             .text(3, unit)
             .amount(core::TextToFloatDef0(articleField(kArticlePiecesPerPack), kPlainNumberCode),
                     QStringLiteral("pezzi per confezione"))
             .text(3, unit)
             .amount(net, QStringLiteral("prezzo unitario"))
             .text(3, QStringLiteral("AAA"))
             .text(3, unit)
             .blank(22)
             .amount(gross, QStringLiteral("importo riga"))
             .text(3, QStringLiteral("EUR"))
             .blank(28)
             .line();
  out << EdiRecord(QStringLiteral("DES"), &run.overflows).text(175, r.DSCR).line();
  if (loop.referencePending) {
    out << EdiRecord(QStringLiteral("RFN"), &run.overflows)
               .text(3, loop.referenceType)
               .text(35, loop.referenceNumber)
               .zeros(8, loop.referenceDate)
               .line();
    // Cleared once written, or every later article would repeat the same reference.
    loop.referencePending = false;
  }
  // The tax is worked out on the discounted amount: gross 200, factor 0.9 and a rate of 22 give
  // 39.60.
  out << EdiRecord(QStringLiteral("TAX"), &run.overflows)
             .text(3, QStringLiteral("VAT"))
             .text(35, VatTextOrWarn(r.IVA3, run))
             .text(3, VatKind(r.IVA3))
             .percent(r.IVA3, QStringLiteral("aliquota riga"))
             .amount(factor * gross * core::GetVatRateOfCode(r.IVA3) / 100, QStringLiteral("imposta riga"))
             .line();
  // The small tolerance keeps floating-point residue from producing an ALD record. A factor of 0.9
  // on a gross of 200 writes an "A" of 20 at 10%; a factor of 1.05 writes a "C" of 10 at 5%.
  if (std::fabs(factor - 1) > 0.0000009) {
    const double rate = std::fabs(1 - factor);
    out << EdiRecord(QStringLiteral("ALD"), &run.overflows)
               .text(3, factor >= 1 ? QStringLiteral("C") : QStringLiteral("A"))
               .blank(38)
               .text(6, QStringLiteral("TD"))
               .amount(gross * rate, QStringLiteral("importo sconto riga"))
               .percent(rate * 100, QStringLiteral("percentuale sconto riga"))
               .blank(3)
               .line();
  }
  if (!loop.pointOfSale.isEmpty()) AddLinePointOfSale(out, d, loop, run);
  // In the destination case the NAD is written for one article and then waits for a new value; a
  // header point of sale without the variant therefore appears once per document. In the clients
  // case the value stays, so the following articles repeat it until another delivery note changes
  // it.
  if (loop.headerPointOfSale || EuritmoVariants().DeliveryPointVariant) loop.pointOfSale.clear();
}

// The description doubles as the name under which the amount and the percentage are passed to the
// record.
void AddCharge(QStringList& out, EdiExportRun& run, const QString& kind, const QString& text, const QString& code,
               double amount, double percent) {
  out << EdiRecord(QStringLiteral("ALT"), &run.overflows)
             .text(3, kind)
             .text(35, text)
             .raw(QStringLiteral("000"))
             .text(6, code)
             .amount(amount, text)
             .percent(percent, text + QStringLiteral(" (percentuale)"))
             .line();
}

void AddCharges(QStringList& out, const documents::Document& d, EdiExportRun& run) {
  const documents::Rec_TestFatt2v& h = d.head();
  const bool client = documents::IsClientDocumentKind(d.ref.kind);
  const auto label = [&](int k) { return GetExtraAmountLabel(k, client, run); };
  const QString c = QStringLiteral("C"), a = QStringLiteral("A");
  if (core::IsNonZero(h.TotTrasportoDoc)) AddCharge(out, run, c, label(1), QStringLiteral("FG"), h.TotTrasportoDoc, 0);
  if (core::IsNonZero(h.SPEVARIE))
    AddCharge(out, run, c, label(2), run.parameters.conaiOnWeight ? QStringLiteral("VEJ") : QStringLiteral("SER"),
              h.SPEVARIE, 0);
  if (core::IsNonZero(h.SPEBOLLI)) AddCharge(out, run, c, label(3), QStringLiteral("FI"), h.SPEBOLLI, 0);
  // Withholding and contribution need both an amount and a percentage; with either at zero no
  // record is written.
  if (core::IsNonZero(h.TotaleRitAcc) && core::IsNonZero(h.PercRitAcc))
    AddCharge(out, run, c, label(4), QStringLiteral("X13"), h.TotaleRitAcc, h.PercRitAcc);
  if (core::IsNonZero(h.TotaleContrb) && core::IsNonZero(h.PercContrb3))
    AddCharge(out, run, c, label(5), QString(), h.TotaleContrb, std::fabs(h.PercContrb3));
  // The two discounts from here on carry only a percentage, with the amount left at 0.
  if (core::IsNonZero(h.ScontoPercAgg))
    AddCharge(out, run, a, QStringLiteral("Sconto Aggiuntivo"), QStringLiteral("TD"), 0, h.ScontoPercAgg);
  if (core::SystemData().AddHeaderDiscountsToLines && core::IsNonZero(h.SCONTO2PERC + h.ScontoPerc1 + h.SCONTO3PERC)) {
    // The three header discounts become one percentage: a combined factor of 0.855 is written as
    // 14.5.
    const double percent = (1 - documents::ComputeDiscountFactor(h.SCONTO3PERC, h.SCONTO2PERC, h.ScontoPerc1)) * 100;
    if (core::IsNonZero(percent))
      AddCharge(out, run, a, QStringLiteral("Sconto incondizionato"), QStringLiteral("DI"), 0, percent);
  }
}

void AddVatSummary(QStringList& out, const documents::Rec_TestFatt2v& h, EdiExportRun& run) {
  bool written = false;
  for (int i = 1; i <= 4; ++i) {
    const double code = h.ALQ_IVA[i], taxable = h.TOTALI_IMP[i];
    // An empty bucket is skipped, except the fourth when nothing has been written yet, so the
    // message has at least one IVA record. A zero code with a taxable amount is still written, as
    // exempt.
    if (!core::IsNonZero(code) && !core::IsNonZero(taxable) && (i < 4 || written)) continue;
    double tax = core::GetVatRateOfCode(code) * taxable / 100;
    // Only under this setting is the tax rounded to the totals format before it reaches the
    // record.
    if (core::NumberFormatGlobals().TruncateHiddenDecimals)
      tax = core::RoundByFormat(core::SystemData().TotalsFormat, false, tax);
    out << EdiRecord(QStringLiteral("IVA"), &run.overflows)
               .text(3, QStringLiteral("VAT"))
               .text(35, VatTextOrWarn(code, run))
               .text(3, VatKind(code))
               .percent(code, QStringLiteral("aliquota IVA"))
               .amount(taxable, QStringLiteral("imponibile IVA"))
               .amount(tax, QStringLiteral("imposta IVA"))
               .line();
    written = true;
  }
}

}  // namespace euritmo_invoic_writer

using namespace euritmo_invoic_writer;

QStringList BuildInvoicRecords(const documents::Document& d, EdiExportRun& run) {
  QStringList out;
  AddHead(out, d, run);
  AddDeadlines(out, d, run);
  InvoicLoop loop;
  loop.pointOfSale = d.head().RISPOSTE3[6];
  loop.headerPointOfSale = core::IsFilled(loop.pointOfSale);
  int lineNumber = 0;
  for (const documents::ARTC* node = d.lines.first(); node != nullptr; node = node->Pasucc) {
    // Set for every line, whatever its kind, so an overflow is tied to the position in the
    // document.
    run.overflows.atLine(++lineNumber);
    switch (GetEdiLineKind(node)) {
      case EdiLineKind::kPointOfSaleFromClients:
      case EdiLineKind::kPointOfSaleInLine: break;
      case EdiLineKind::kReference: {
        // Expects type, number and date separated by bars; value() gives empty text for a missing
        // part, so "ON|4711" leaves just the date empty.
        const QStringList f = node->REC.DSCR.split(QLatin1Char('|'));
        loop.referenceType = f.value(0).trimmed();
        loop.referenceNumber = f.value(1).trimmed();
        loop.referenceDate = f.value(2).trimmed();
        loop.referencePending = true;
        break;
      }
      case EdiLineKind::kDeliveryNote: NoteDeliveryNote(node, loop); break;
      case EdiLineKind::kArticle: AddArticleLine(out, d, node, loop, run); break;
    }
  }
  // The records from here on belong to no line, and without this their overflows would be tied to
  // the last one.
  run.overflows.line.clear();
  const QString conaiNote = Item(d, 8);
  if (core::IsFilled(conaiNote)) {
    QString plain;
    // Only letters and digits are compared, in upper case, so "C.O.N.A.I." is recognised too; the
    // record still carries the note as typed.
    for (QChar ch : conaiNote)
      if (ch.isLetterOrNumber()) plain += ch.toUpper();
    out << EdiRecord(QStringLiteral("FTT"), &run.overflows)
               .text(3, plain.contains(QStringLiteral("CONAI")) ? QStringLiteral("AAI") : QStringLiteral("ZZZ"))
               .text(350, conaiNote)
               .line();
  }
  AddCharges(out, d, run);
  AddVatSummary(out, d.head(), run);
  const documents::Rec_TestFatt2v& h = d.head();
  // TOT_FATTURA is already net of the deposits, so they are added back for the document total:
  // 1000 to pay with 200 of deposits gives 1200.
  out << EdiRecord(QStringLiteral("TMA"), &run.overflows)
             .amount(h.TOT_FATTURA + h.TotaleAcconti, QStringLiteral("totale documento"))
             .amount(h.TOT_IMPOSTA, QStringLiteral("totale imposta"))
             .amount(h.TOT_IMPONIBILE, QStringLiteral("totale imponibile"))
             .amount(h.TotaleMerce, QStringLiteral("totale merce"))
             .amount(h.TotaleAcconti, QStringLiteral("acconti"))
             .amount(h.TOT_FATTURA, QStringLiteral("totale da pagare"))
             .text(3, QStringLiteral("EUR"))
             .blank(115)
             .amount(h.TotaleRitAcc, QStringLiteral("ritenuta"))
             .line();
  return out;
}

}  // namespace exchange
