// The partial fulfilment of orders: the delivery document's lines taken into the order, merged
// or recorded as delivered, the order's state and committed quantities brought up to date.
#include "documents/partial_fulfilment.h"

#include <cmath>

#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "documents/committed_quantities.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/documents_services.h"
#include "documents/line_routines.h"

namespace documents {

namespace partial_fulfilment {

// The delivered lines as the order takes them: negated, or moved into the delivered column.
void PrepareDeliveredLines(ARTC* head, bool trackDelivered) {
  for (ARTC* p = head; p; p = p->Pasucc) {
    if (trackDelivered) {
      // The quantity must be copied before it is cleared. A delivered 4 becomes Ncolli 4 with QTA1
      // 0 here, and QTA1 -4 in the other branch, so that merging it with an ordered 10 leaves 6.
      p->REC.Ncolli = p->REC.QTA1;
      p->REC.QTA1 = 0;
    } else {
      p->REC.QTA1 = -p->REC.QTA1;
      p->REC.Ncolli = -p->REC.Ncolli;
    }
  }
}

// Merge of the lines of the same article of the order, then the coded lines left with no quantity go.
void MergeOrderLines(Document& order, MergePrices prices) {
  DocumentLines& lines = order.lines;
  MergeEqualLinesIn(lines.chain(), prices, GroupArticlesMode::ArticlesOnly, 0, order.head().DAA);
  // Comes after the merge, because a fully delivered article reaches zero only once its ordered
  // and delivered lines are one.
  DeleteEmptyLinesIn(lines.chain(), EmptyLineRule::CodedZeroQuantity);
}

// A document of the two, read as a value by the order's parameters; its failure shown as the
// session's read showed it.
DocumentReadResult ReadFulfilmentDocument(const DocumentRef& ref, const DocumentParameters& orderParams) {
  DocumentReadResult read = ReadDocument(ref, orderParams);
  // A missing document gives no error here; the caller sees it in the result.
  if (!read && !read.missing) core::ShowError(QStringLiteral("Nella lettura del documento N.%1").arg(ref.number));
  return read;
}

}  // namespace partial_fulfilment

using namespace partial_fulfilment;

// A stored value outside the three actions is brought to the nearest one: 5 is read as 2, and -1
// as 0.
int RememberedOrderAction() { return qBound(0, core::Customisation().OrderUpdateAfterTransferMode, 2); }

bool RememberedDeliveryByInvoice() { return core::Customisation().MergeDeliveredArticles == 1; }

void RememberFulfilmentChoices(int orderAction, bool byInvoice) {
  core::Customisation().OrderUpdateAfterTransferMode = orderAction;
  core::Customisation().MergeDeliveredArticles = byInvoice ? 1 : 0;
}

// Any kind other than a supplier order is treated as the sales side.
int DeliveryKindFor(int orderKind, bool byInvoice) {
  if (orderKind == kSupplierOrder) return byInvoice ? kPurchaseInvoice : kPurchaseDdt;
  return byInvoice ? kSalesInvoice : kSalesDdt;
}

// A number below 1, a failed read and a refused access all return the default party, whose code of
// -1 the update takes as a document that does not exist.
FulfilmentParty ReadFulfilmentParty(int kind, int series, int year, int number) {
  FulfilmentParty party;
  if (number < 1) return party;
  const DocumentReadResult read = ReadDocument({kind, year, series, number});
  if (!read || !MayAccessDocument(read.document->head())) return party;
  const Rec_TestFatt2v& h = read.document->head();
  party.partyCode = h.NOMECLIFATT;
  party.name1 = h.DestFattNom1;
  party.name2 = h.DestFattNom2;
  return party;
}

// Both parties are checked before anything changes. The order's committed quantities are then
// taken off the articles, the delivery is worked into the order, and the order is saved; if it
// stays open, what is left is committed again. The outcome remains Stopped on each return before
// the save.
FulfilmentResult UpdateOrderFromDelivery(const PartialFulfilmentChoice& c, const DocumentParameters& orderParams) {
  FulfilmentResult result;
  const int deliveryKind = DeliveryKindFor(c.orderKind, c.byInvoice);
  // A delivery year of 0 means the order's year, so an order of 2024 is matched with a delivery of
  // 2024.
  const int deliveryYear = c.deliveryYear > 0 ? c.deliveryYear : c.year;
  const FulfilmentParty order = ReadFulfilmentParty(c.orderKind, c.orderSeries, c.year, c.orderNumber);
  const FulfilmentParty delivery = ReadFulfilmentParty(deliveryKind, c.deliverySeries, deliveryYear, c.deliveryNumber);
  if (order.partyCode < 0) {
    core::ShowWarning(QStringLiteral("Ordine inesistente"));
    return result;
  }
  if (delivery.partyCode < 0) {
    core::ShowWarning(QStringLiteral("Fattura inesistente"));
    return result;
  }
  // Si rewrites the order with another client's delivery: proposed No.
  if (order.partyCode != delivery.partyCode &&
      !core::AskYesNo(QStringLiteral("Clienti sono differenti, Confermi"), core::DefaultButton::No))
    return result;
  const bool trackDelivered = ManageDeliveredQuantity();

  DocumentReadResult deliveryRead =
      ReadFulfilmentDocument({deliveryKind, deliveryYear, c.deliverySeries, c.deliveryNumber}, orderParams);
  if (!deliveryRead || !CheckDocumentAccessOf(deliveryRead.document->head(), true)) return result;
  const Rec_TestFatt2v& dh = deliveryRead.document->head();
  const QString note = QStringLiteral("Consegnati il ") + core::PackedDateText(core::PackDate(dh.DGG, dh.DMM, dh.DAA)) +
                       QStringLiteral(" con ") + dh.NomeDoc + QStringLiteral(" N. ") +
                       QString::number(c.deliveryNumber);
  DocumentLines& delivered = deliveryRead.document->lines;
  // Counted while the lines still hold their own quantities; after PrepareDeliveredLines the sum
  // would be negative, or zero when delivered quantities are tracked.
  const double deliveredPieces = std::round(SumLineQuantitiesFrom(delivered.first()));
  // Lines with neither code nor quantity are dropped so that they are not carried into the order.
  DeleteEmptyLinesIn(delivered.chain(), EmptyLineRule::UncodedZeroQuantity);

  DocumentReadResult orderRead =
      ReadFulfilmentDocument({c.orderKind, c.year, c.orderSeries, c.orderNumber}, orderParams);
  if (!orderRead) return result;
  Document& o = *orderRead.document;
  Rec_TestFatt2v& h = o.head();
  const bool committed = IsCommittedQuantityOrderOf(c.orderKind);
  // Only an order still open has quantities to take back; the same two fields are set at the end
  // of the update for the next run to test.
  const bool tookBack = !h.TrasfIncass && h.ScaricatoMag == 0 && committed;
  // Must use the lines as they were read, since the committed quantities belong to them and not to
  // the merged ones.
  if (tookBack) RemoveOrderQuantitiesFromArticlesOf(c.orderKind, o.lines.first());
  // Taken before the delivered lines join the order, or they would enter the count twice.
  const double orderPieces = std::round(SumLineQuantitiesLessDeliveredFrom(o.lines.first(), trackDelivered));

  if (!o.lines.empty() && !delivered.empty()) {
    PrepareDeliveredLines(delivered.first(), trackDelivered);
    // The note goes in before the delivered lines, so it stands above them in the order.
    if (c.action == 1) {
      ARTC* line = NewDocumentLine();
      line->REC.DSCR = note;
      AppendLineTo(o.lines.chain(), line);
    }
    for (const ARTC* p = delivered.first(); p; p = p->Pasucc) o.lines.append(*p);
  } else {
    core::ShowWarning(QStringLiteral("Il documento di consegna non contiene articoli"));
  }
  // Tracking needs the merge whatever the action, to bring the delivered column onto the ordered
  // line, and then ignores the price choice. With action 1 and no tracking, the negative lines
  // stay separate under the note.
  if (c.action == 0 || trackDelivered)
    MergeOrderLines(o, c.samePricesOnly && !trackDelivered ? MergePrices::SameOnly : MergePrices::Any);

  result.remaining = orderPieces - deliveredPieces;
  // An order of 10 pieces with 4 delivered stays open with 6. Delivering 12 gives -2, which closes
  // it just as zero does, and so does an order left without lines.
  const bool open = !o.lines.empty() && result.remaining > 0;
  h.TrasfIncass = !open;
  // A closed order is marked 4 when an invoice delivered it and 2 when a DdT did; an open one goes
  // back to 0.
  h.ScaricatoMag = open ? 0 : (c.byInvoice ? 4 : 2);
  RecalculateDocumentTotalsOf(o, orderParams);
  // The order in memory already holds the changed lines, so after a failed save the quantities are
  // put back from a fresh read of the stored one.
  if (!SaveReadDocument(orderRead)) {
    // The order on disk is as it was: so are its committed quantities.
    if (tookBack)
      if (DocumentReadResult stored = ReadFulfilmentDocument(o.ref, orderParams))
        AddOrderQuantitiesToArticlesOf(c.orderKind, stored.document->lines.first());
    result.outcome = FulfilmentOutcome::Failed;
    return result;
  }
  result.outcome = FulfilmentOutcome::Saved;
  if (open && committed) {
    // Runs after the save, so the file keeps its separate lines. In memory, 10 ordered and -4
    // delivered become a single 6 before the articles are updated.
    MergeOrderLines(o, MergePrices::Any);
    AddOrderQuantitiesToArticlesOf(c.orderKind, o.lines.first());
  }
  if (result.remaining <= 0)
    core::ShowMessageText(QStringLiteral("Consegna ultimata"));
  else
    core::ShowMessageText(QStringLiteral("Sono rimasti ancora articoli da consegnare (") +
                          core::FormatInteger(qint64(result.remaining)) + QStringLiteral(" Pz)"));
  return result;
}

void RunPartialFulfilment(bool silent, int orderKind, bool byInvoice, int deliverySeries, int orderSeries,
                          int deliveryNumber, int year, int orderNumber) {
  if (!silent) {
    // The window receives only the order kind; the other arguments serve the silent run alone.
    ShowPartialFulfilment(orderKind);
    return;
  }
  // The parameter file is left as the kind's load would leave it.
  UpdateOrderFromDelivery({.orderKind = orderKind,
                           .byInvoice = byInvoice,
                           .orderSeries = orderSeries,
                           .deliverySeries = deliverySeries,
                           .year = year,
                           .orderNumber = orderNumber,
                           .deliveryNumber = deliveryNumber,
                           .action = RememberedOrderAction()},
                          ReadDocumentParametersOf(orderKind, orderSeries, NewLayouts::WriteToFile));
}

}  // namespace documents
