// The DESADV (dispatch advice) and ORDERS (order) messages of a document, and the
// point-of-sale location record both share.
#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/euritmo_messages.h"
#include "storage/field_access.h"

namespace exchange {

namespace euritmo_desadv_orders {

// Builds the record lists of the DESADV and ORDERS messages from a document's header and lines;
// nothing is written to disk here. Both builders put the header records first, walk the lines
// once, and close with a CNT total. MessageLoop numbers the articles during the walk, while the
// caller's EdiExportRun gathers the first unit, the overflowing numbers and the missing points of
// sale. CNT has to follow the walk, because its unit is the first one LineUnit met. The
// EuritmoVariants switches change only the DESADV side.
constexpr int kArticleBarcode = 2, kArticleSupplierCode = 14, kArticlePiecesPerPack = 42;
// Article fields read for lot and expiry when LotVariant is on; otherwise the line's own columns
// below are used.
constexpr int kArticleExpiry = 56, kArticleLot = 63;
// Positions in the line's ColAgg columns, not predefined article fields.
constexpr int kLineLot = 4, kLineSscc = 5, kLineExpiry = 6;
constexpr int kPlainNumberCode = 30;

// What the loop over the lines carries from line to line.
struct MessageLoop {
  // Counts articles only, so locations and references leave no gaps in the LIN numbers; it is
  // raised before the article's records are built.
  int lineCounter = 0;
  QString pointOfSale;
};

QString DocumentDate(const documents::Rec_TestFatt2v& h) { return core::CompactDateText(h.DGG, h.DMM, h.DAA); }

// The unit of a line; the first one met is the unit of the CNT record.
QString LineUnit(const documents::Rec_DettFatt2v& r, EdiExportRun& run) {
  const QString unit = EdiUnitCodeOrPieces(r.UM3, r.QTA1);
  // A blank unit leaves firstUnit empty, so the next line that has a unit still sets it. Once set,
  // it stays for the run.
  if (run.firstUnit.isEmpty()) run.firstUnit = unit;
  return unit;
}

// A line not linked to an article gives an empty text, which leaves the field blank instead of
// stopping the export.
QString ArticleField(const documents::ARTC* node, int predefined) {
  storage::PuntElem article = documents::GetLineArticle(node);
  return article != nullptr ? storage::GetElementPredefinedField(storage::ArticlesArchive(), article, predefined)
                            : QString();
}

// BGM up to place 162: sender, recipient, message name, number, date.
EdiRecord MessageHeader(const documents::Rec_TestFatt2v& h, const EdiExportRun& run, const EdiCodeAndType& recipient,
                        const QString& name) {
  // The tag and the fields make 3+35+4+14+35+4+14+6+35+8+4 = 162 characters. DESADV ends the
  // record here, while ORDERS goes on with three more fields, so a change of width here moves both
  // messages.
  EdiRecord r(QStringLiteral("BGM"));
  r.text(35, run.sender.texts[kSenderIdentifier])
      .text(4, SenderIdentifierTypeCode(run.sender.identifierType))
      .blank(14)
      .text(35, recipient.code)
      .text(4, recipient.type)
      .blank(14)
      .text(6, name)
      .text(35, documents::DocumentNumberTextOf(h, run.parameters.alphanumericNumbers))
      .zeros(8, DocumentDate(h))
      .blank(4);
  return r;
}

// The point of sale of a "PV.C." or "PV.D." line.
EdiPointOfSale LinePointOfSale(const documents::ARTC* node, EdiLineKind kind, EdiExportRun& run) {
  // The description holds the fields, separated by '|'. A line of the clients kind needs only the
  // first, as the rest comes from the client's record; value() gives an empty text for fields left
  // out.
  const QStringList f = node->REC.DSCR.split(QLatin1Char('|'));
  if (kind == EdiLineKind::kPointOfSaleFromClients) return PointOfSaleFromClients(f.value(0).trimmed(), run);
  EdiPointOfSale p;
  // Index of the name: 1 when code and type share the first field ("8001$VA|Shop|..."), 2 when the
  // type has a field of its own ("8001|VA|Shop|..."). Only the '$' form has a default type.
  int next = 1;
  if (f.value(0).contains(QLatin1Char('$'))) {
    const EdiCodeAndType ct = SplitCodeAndType(f.value(0), QStringLiteral("VA"));
    p.code = ct.code;
    p.type = ct.type;
  } else {
    p.code = f.value(0).trimmed();
    p.type = f.value(1).trimmed();
    next = 2;
  }
  p.name = f.value(next).trimmed();
  p.address = f.value(next + 1).trimmed();
  p.city = f.value(next + 2).trimmed();
  p.province = f.value(next + 3).trimmed();
  p.postCode = f.value(next + 4).trimmed();
  p.nation = f.value(next + 5).trimmed();
  return p;
}

void AddLocation(QStringList& out, const documents::ARTC* node, const EdiPointOfSale& p, MessageLoop& loop,
                 EdiExportRun& run) {
  // Leaving before LineUnit also keeps the unit of a skipped location from becoming the unit of
  // the CNT record.
  if (p.code.isEmpty()) return;
  const QString unit = LineUnit(node->REC, run);
  EdiRecord loc(QStringLiteral("LOC"), &run.overflows);
  out << WritePartyFields(loc, 17, p).quantity(node->REC.QTA1, QStringLiteral("quantità")).text(3, unit).line();
  loop.pointOfSale = p.code;
}

// The gift test comes first, so a gift line on a credit note is L03 and not L02.
QString LineType(const documents::Rec_TestFatt2v& h, const documents::Rec_DettFatt2v& r) {
  return documents::IsGiftLine(r.DSCR, h.DAA) ? QStringLiteral("L03")
         : h.NotaCreditoOk                    ? QStringLiteral("L02")
                                              : QStringLiteral("L01");
}

// The article part both LIN records begin with.
EdiRecord ArticleLine(const documents::ARTC* node, const MessageLoop& loop, EdiExportRun& run) {
  // Expects loop.lineCounter to be raised already for this article. The caller continues the
  // record, since the two messages differ after the description.
  EdiRecord r(QStringLiteral("LIN"), &run.overflows);
  r.lineNumber(loop.lineCounter)
      .text(35, ArticleField(node, kArticleBarcode))
      .text(3, QStringLiteral("EN"))
      .blank(35)
      .text(35, node->REC.CODART)
      .text(35, ArticleField(node, kArticleSupplierCode))
      .text(35, node->REC.DSCR);
  return r;
}

double PiecesPerPack(const documents::ARTC* node) {
  return core::TextToFloatDef0(ArticleField(node, kArticlePiecesPerPack), kPlainNumberCode);
}

// Writes the article's LIN and then, where they apply, its price (MOA), lot (IMB) and expiry
// (CCI). IMB and CCI repeat the line number of the LIN, which ties them to it.
void AddDesadvArticle(QStringList& out, const documents::Rec_TestFatt2v& h, const documents::ARTC* node,
                      MessageLoop& loop, EdiExportRun& run) {
  const documents::Rec_DettFatt2v& r = node->REC;
  const bool lotVariant = EuritmoVariants().LotVariant;
  ++loop.lineCounter;
  const QString unit = LineUnit(r, run);
  out << ArticleLine(node, loop, run)
             .quantity(r.QTA1, QStringLiteral("quantità spedita"))
             .text(3, unit)
             .quantity(PiecesPerPack(node), QStringLiteral("pezzi per confezione"))
             .text(3, unit)
             .text(3, LineType(h, r))
             .blank(3)
             .raw(QStringLiteral("000000"))
             .line();
  // The price goes out as it stands on the line, with no discount applied and no VAT removed,
  // unlike the net price of ORDERS.
  if (lotVariant && core::IsNonZero(r.PRZ))
    out << EdiRecord(QStringLiteral("MOA"), &run.overflows)
               .text(3, QStringLiteral("146"))
               .number(false, 15, 3, r.PRZ, QStringLiteral("prezzo unitario"))
               .text(3, QStringLiteral("EUR"))
               .line();
  // With the variant on, lot and expiry belong to the article and are the same on all its lines;
  // otherwise they are typed line by line.
  const QString lot = lotVariant ? ArticleField(node, kArticleLot) : r.ColAgg[kLineLot].trimmed();
  const QString expiry = lotVariant ? ArticleField(node, kArticleExpiry) : r.ColAgg[kLineExpiry].trimmed();
  // A line holds one lot, so the lot takes the line's full quantity.
  if (!lot.isEmpty())
    out << EdiRecord(QStringLiteral("IMB"), &run.overflows)
               .lineNumber(loop.lineCounter)
               .text(35, ArticleField(node, kArticleBarcode))
               .text(3, QStringLiteral("EN"))
               .text(35, lot)
               .quantity(r.QTA1, QStringLiteral("quantità del lotto"))
               .text(3, unit)
               .blank(15)
               .line();
  // Does not depend on the lot: a line may have an expiry alone. The text is written as typed,
  // with no date conversion.
  if (!expiry.isEmpty())
    out << EdiRecord(QStringLiteral("CCI"), &run.overflows)
               .lineNumber(loop.lineCounter)
               .text(10, QStringLiteral("17"))
               .text(35, expiry)
               .blank(9)
               .line();
}

// The code is 35 wide here, against 17 in LOC and in the party records of ORDERS. The record takes
// 3+3+35+199+86 = 326 characters.
void AddDesadvParty(QStringList& out, const QString& qualifier, const EdiPointOfSale& p) {
  EdiRecord r(QStringLiteral("NAD"));
  r.text(3, qualifier);
  out << WritePartyFields(r, 35, p).blank(86).line();
}

// The BY and IV parties both take name and address from here, so they differ only in the code and
// type passed in.
EdiPointOfSale DocumentParty(const documents::Rec_TestFatt2v& h, const EdiCodeAndType& ct) {
  return {ct.code,
          ct.type,
          documents::DocumentPartyNameOf(h),
          h.DestFattInd,
          h.DestFattCit,
          h.Prov,
          h.Cap,
          QStringLiteral("IT")};
}

}  // namespace euritmo_desadv_orders

using namespace euritmo_desadv_orders;

// The run should be fresh for each document: a firstUnit left from an earlier one would end up in
// this CNT record. Numbers that do not fit are gathered in run.overflows and do not stop the
// building, so the caller has to look there afterwards.
QStringList BuildDesadvRecords(const documents::Document& d, EdiExportRun& run) {
  QStringList out;
  const documents::Rec_TestFatt2v& h = d.head();
  const bool deliveryPoint = EuritmoVariants().DeliveryPointVariant;
  // The header's answers for this message: 1 is the recipient, 2 the buyer's code, 3 the delivery
  // place and 4 the order reference.
  auto item = [&h](int n) { return MappedAnswerOf(h, kEdiDesadv, n); };
  MessageLoop loop;
  loop.pointOfSale = h.RISPOSTE3[6];
  const bool headerPointOfSale = core::IsFilled(loop.pointOfSale);
  out << MessageHeader(h, run, SplitCodeAndType(item(1), QStringLiteral("ZZ")),
                       deliveryPoint ? QStringLiteral("DESPRE") : QStringLiteral("DESADV"))
             .line();
  // Both dates are the document's own; only the qualifier differs. Format 102 is a date as
  // yyyymmdd.
  for (const char* qualifier : {"2", "95"})
    out << EdiRecord(QStringLiteral("DTM"))
               .text(3, QString::fromLatin1(qualifier))
               .text(35, DocumentDate(h))
               .text(3, QStringLiteral("102"))
               .line();
  auto reference = [&out](const QString& type, const QString& number, const QString& date, const QString& time) {
    out << EdiRecord(QStringLiteral("RFF")).text(3, type).text(35, number).text(8, date).text(4, time).line();
  };
  if (EuritmoVariants().LotVariant)
    reference(QStringLiteral("AAS"), documents::DocumentNumberTextOf(h, run.parameters.alphanumericNumbers),
              DocumentDate(h), QString());
  // An item typed as "123 05/03/2024" becomes "ON$123$20240305$", so the RFF record gets type ON,
  // number 123, that date and a blank time.
  const QString order = NormaliseOrderReference(item(4));
  if (!DollarField(order, 1).isEmpty() || !DollarField(order, 2).isEmpty())
    reference(DollarField(order, 1), DollarField(order, 2), DollarField(order, 3), DollarField(order, 4));
  const QStringList& s = run.sender.texts;
  const EdiPointOfSale sender{s[kSenderPartyCode], SenderPartyCodeTypeCode(run.sender.partyCodeType),
                              s[kSenderName],      s[kSenderAddress],
                              s[kSenderCity],      s[kSenderProvince],
                              s[kSenderPostCode],  s[kSenderNation]};
  // The sender's party is left out when its code and type are both blank; BY and IV are written in
  // any case.
  if (core::IsFilled(sender.code) || core::IsFilled(sender.type)) AddDesadvParty(out, QStringLiteral("SU"), sender);
  AddDesadvParty(out, QStringLiteral("BY"), DocumentParty(h, SplitCodeAndType(item(2), QStringLiteral("VA"))));
  AddDesadvParty(out, QStringLiteral("IV"), DocumentParty(h, SplitCodeAndType(run.supplierCode, QStringLiteral("92"))));
  if (core::IsFilled(loop.pointOfSale)) {
    const EdiPointOfSale uc = headerPointOfSale ? PointOfSaleFromDestination(loop.pointOfSale, h)
                                                : PointOfSaleFromClients(loop.pointOfSale, run);
    if (!uc.code.isEmpty()) AddDesadvParty(out, QStringLiteral("UC"), uc);
  }
  // Item 3 packs a whole party in eight '$' fields, in the order of EdiPointOfSale:
  // "D1$92$Deposito$Via Po 1$Torino$TO$10100$IT". Fields left out stay blank, the nation included.
  const QString place = item(3);
  const EdiPointOfSale dp{DollarField(place, 1), DollarField(place, 2), DollarField(place, 3), DollarField(place, 4),
                          DollarField(place, 5), DollarField(place, 6), DollarField(place, 7), DollarField(place, 8)};
  if (!dp.code.isEmpty() || !dp.type.isEmpty()) AddDesadvParty(out, QStringLiteral("DP"), dp);
  int lineNumber = 0;
  for (const documents::ARTC* node = d.lines.first(); node != nullptr; node = node->Pasucc) {
    // This number counts all lines, references included, so an overflow points to the line the
    // user sees. It is not the LIN number, which counts articles.
    run.overflows.atLine(++lineNumber);
    const EdiLineKind kind = GetEdiLineKind(node);
    switch (kind) {
      case EdiLineKind::kPointOfSaleFromClients:
        AddLocation(out, node, LinePointOfSale(node, kind, run), loop, run);
        break;
      case EdiLineKind::kPointOfSaleInLine:
        if (deliveryPoint) {
          // The CCI record comes before the location and carries the number of the last article
          // above it, 0 when there is none. A blank SSCC is written as 18 zeros, the length of a
          // real one.
          const QString sscc = node->REC.ColAgg[kLineSscc].trimmed();
          out << EdiRecord(QStringLiteral("CCI"), &run.overflows)
                     .lineNumber(loop.lineCounter)
                     .text(10, QStringLiteral("00"))
                     .text(35, sscc.isEmpty() ? QString(18, QLatin1Char('0')) : sscc)
                     .blank(9)
                     .line();
        }
        AddLocation(out, node, LinePointOfSale(node, kind, run), loop, run);
        break;
      case EdiLineKind::kReference:
      case EdiLineKind::kDeliveryNote: break;
      case EdiLineKind::kArticle: AddDesadvArticle(out, h, node, loop, run); break;
    }
  }
  // Without this, an overflow in the total below would be reported against the last line of the
  // document.
  run.overflows.line.clear();
  // Counts parcels, not quantities, and the record is left out when there are none.
  const double parcels = documents::SumLineParcels(d.lines.first());
  if (core::IsNonZero(parcels))
    out << EdiRecord(QStringLiteral("CNT"), &run.overflows)
               .text(3, QStringLiteral("11"))
               .quantity(parcels, QStringLiteral("totale colli"))
               .text(3, run.firstUnit)
               .line();
  return out;
}

// The records go out in the order BGM, NAS (seller), NAB (buyer), NAD (header's point of sale),
// DTM, then the lines and CNT.
QStringList BuildOrdersRecords(const documents::Document& d, EdiExportRun& run) {
  QStringList out;
  const documents::Rec_TestFatt2v& h = d.head();
  auto item = [&h](int n) { return MappedAnswerOf(h, kEdiOrders, n); };
  const QString recipient = item(1);
  QString name = item(2).trimmed();
  if (name.isEmpty()) name = QStringLiteral("ORDERS");
  // No default type here: a recipient typed without one leaves the BGM type blank, while the NAB
  // record below gives the same text the type "VA".
  EdiRecord bgm = MessageHeader(h, run, SplitCodeAndType(recipient, QString()), name);
  // "A$$" stands for an "A" followed by two empty fields, as the loop below reads them.
  const QString confirmation = core::IsBlank(item(3)) ? QStringLiteral("A$$") : item(3);
  const bool answer = name == QLatin1String("ORDRSP");
  // The three fields are written for an ORDERS too, but blank, so the record keeps its length: 162
  // + 3 x 3 = 171 characters.
  for (int i = 1; i <= 3; ++i) bgm.text(3, answer ? DollarField(confirmation, i) : QString());
  out << bgm.line();
  const QStringList& s = run.sender.texts;
  const EdiCodeAndType supplier = SplitCodeAndType(run.supplierCode, QStringLiteral("VA"));
  EdiRecord nas(QStringLiteral("NAS"));
  const EdiPointOfSale seller{supplier.code,  supplier.type,      s[kSenderName],     s[kSenderAddress],
                              s[kSenderCity], s[kSenderProvince], s[kSenderPostCode], s[kSenderNation]};
  out << WritePartyFields(nas, 17, seller).blank(345).line();
  const EdiCodeAndType buyer = SplitCodeAndType(recipient, QStringLiteral("VA"));
  // The buyer has only code and type. The 282 blanks make the record as long as the NAD below:
  // 3+17+3+282 and 3+17+199+86 are both 305.
  out << EdiRecord(QStringLiteral("NAB")).text(17, buyer.code).text(3, buyer.type).blank(282).line();
  const QString headerPoint = h.RISPOSTE3[6];
  if (core::IsFilled(headerPoint)) {
    const EdiPointOfSale p = PointOfSaleFromDestination(headerPoint, h);
    EdiRecord nad(QStringLiteral("NAD"));
    // The code can be empty even though the header field is filled, as with "$92"; no record is
    // written then.
    if (!p.code.isEmpty()) out << WritePartyFields(nad, 17, p).blank(86).line();
  }
  // Item 4 is the delivery's date$time$type, and the date field always holds a date: one typed
  // as dd/mm/yyyy is written yyyymmdd, and without one the order's own date stands. A blank item
  // asks for the type "069" (delivery on that date).
  const QString delivery = item(4);
  QString deliveryDate = DollarField(delivery, 1).trimmed();
  // Only a text with a '/' is converted: "05/03/2024" becomes "20240305", while one already typed
  // as yyyymmdd stays. If the conversion gives nothing, the typed text is kept.
  if (const QString compact = core::DateTextToCompact(deliveryDate);
      deliveryDate.contains(QLatin1Char('/')) && !compact.isEmpty())
    deliveryDate = compact;
  if (deliveryDate.isEmpty()) deliveryDate = DocumentDate(h);
  // The type "069" is for a wholly blank item; an item with a date but no third field leaves the
  // type blank.
  out << EdiRecord(QStringLiteral("DTM"))
             .text(8, deliveryDate)
             .text(4, DollarField(delivery, 2))
             .text(3, core::IsBlank(delivery) ? QStringLiteral("069") : DollarField(delivery, 3))
             .blank(20)
             .line();
  MessageLoop loop;
  int lineNumber = 0;
  for (const documents::ARTC* node = d.lines.first(); node != nullptr; node = node->Pasucc) {
    run.overflows.atLine(++lineNumber);
    const EdiLineKind kind = GetEdiLineKind(node);
    if (kind == EdiLineKind::kReference) continue;
    if (kind == EdiLineKind::kPointOfSaleFromClients || kind == EdiLineKind::kPointOfSaleInLine) {
      AddLocation(out, node, LinePointOfSale(node, kind, run), loop, run);
      continue;
    }
    const documents::Rec_DettFatt2v& r = node->REC;
    ++loop.lineCounter;
    const QString unit = LineUnit(r, run);
    // VAT is taken off first, where prices of this document kind include it, and then the three
    // discounts are applied as one factor. A price of 122 with 22% VAT included becomes 100, and a
    // single 10% discount makes it 90.
    const double net = core::RemoveVatIf(documents::ArePricesVatInclusiveOf(d.ref.kind), r.PRZ, r.IVA3) *
                       documents::ComputeDiscountFactor(r.SC_3, r.SC2, r.SC1);
    // The shared article part is followed by the ordered quantity and the net price, both with the
    // line's unit, which reads as a price per that unit.
    out << ArticleLine(node, loop, run)
               .blank(3)
               .quantity(r.QTA1, QStringLiteral("quantità ordinata"))
               .text(3, unit)
               .quantity(net, QStringLiteral("prezzo netto"))
               .text(3, QStringLiteral("AAA"))
               .text(3, unit)
               .quantity(PiecesPerPack(node), QStringLiteral("pezzi per confezione"))
               .blank(51)
               .line();
  }
  run.overflows.line.clear();
  // Totals the quantities and is written even when the sum is zero, unlike the parcel count of
  // DESADV. The unit is blank when none of the lines gave one.
  out << EdiRecord(QStringLiteral("CNT"), &run.overflows)
             .quantity(documents::SumLineQuantitiesFrom(d.lines.first()), QStringLiteral("totale quantità"))
             .text(3, run.firstUnit)
             .blank(15)
             .line();
  return out;
}

}  // namespace exchange
