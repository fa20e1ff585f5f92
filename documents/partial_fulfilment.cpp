// The partial fulfilment of orders: the delivery document's lines taken into the order, merged
// or recorded as delivered, the order's state and committed quantities brought up to date.
#include "documents/partial_fulfilment.h"

#include <cmath>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_choice.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/documents_services.h"
#include "documents/line_routines.h"

namespace documents {

namespace partial_fulfilment {

// Takes the current lines out of the current document.
ARTC* DetachLines() {
  DocumentState& d = Doc();
  ARTC* head = d.CurrentDocLines;
  d.CurrentDocLines = d.CurrentDocLinesTail = nullptr;
  return head;
}

// Appends a list of lines to the current document's lines.
void AppendLines(ARTC* head) {
  while (head) {
    ARTC* next = head->Pasucc;
    head->Pasucc = head->Paprec = nullptr;
    AppendDocumentLine(head);
    head = next;
  }
}

// The delivered lines as the order takes them: negated, or moved into the delivered column.
void PrepareDeliveredLines(ARTC* head, bool trackDelivered) {
  for (ARTC* p = head; p; p = p->Pasucc) {
    if (trackDelivered) {
      p->REC.Ncolli = p->REC.QTA1;
      p->REC.QTA1 = 0;
    } else {
      p->REC.QTA1 = -p->REC.QTA1;
      p->REC.Ncolli = -p->REC.Ncolli;
    }
  }
}

// Merge of the lines of the same article, then the coded lines left with no quantity go.
void MergeOrderLines(MergePrices prices) {
  MergeEqualLines(prices, GroupArticlesMode::ArticlesOnly, 0);
  DeleteEmptyLines(EmptyLineRule::CodedZeroQuantity, false);
}

}  // namespace partial_fulfilment

using namespace partial_fulfilment;

PartialFulfilmentState& PartialFulfilmentMemory() { return core::StateOf<PartialFulfilmentState>(); }

int DeliveryKindFor(int orderKind, bool byInvoice) {
  if (orderKind == kSupplierOrder) return byInvoice ? kPurchaseInvoice : kPurchaseDdt;
  return byInvoice ? kSalesInvoice : kSalesDdt;
}

FulfilmentParty ReadFulfilmentParty(int kind, int series, int year, int number) {
  FulfilmentParty party;
  if (number < 1) return party;
  MakeDocumentCurrent(kind, series, year, number);
  ReadCurrentDocumentHeader();
  const Rec_TestFatt2v& h = DocHeader();
  if (!IsLiveState(Doc().CurrentDocKey.STATO1) || !CheckDocumentAccessSilently()) return party;
  party.partyCode = h.NOMECLIFATT;
  party.name1 = h.DestFattNom1;
  party.name2 = h.DestFattNom2;
  return party;
}

FulfilmentResult UpdateOrderFromDelivery(const PartialFulfilmentChoice& c) {
  FulfilmentResult result;
  const int deliveryKind = DeliveryKindFor(c.orderKind, c.byInvoice);
  const FulfilmentParty order = ReadFulfilmentParty(c.orderKind, c.orderSeries, c.year, c.orderNumber);
  const FulfilmentParty delivery = ReadFulfilmentParty(deliveryKind, c.deliverySeries, c.year, c.deliveryNumber);
  if (order.partyCode < 0) {
    core::ShowWarning(QStringLiteral("Ordine inesistente"));
    return result;
  }
  if (delivery.partyCode < 0) {
    core::ShowWarning(QStringLiteral("Fattura inesistente"));
    return result;
  }
  if (order.partyCode != delivery.partyCode && !core::AskYesNo(QStringLiteral("Clienti sono differenti, Confermi")))
    return result;
  DocumentState& d = Doc();
  const bool trackDelivered = ManageDeliveredQuantity();

  MakeDocumentCurrent(deliveryKind, c.deliverySeries, c.year, c.deliveryNumber);
  if (!ReadCurrentDocument() || !CheckDocumentAccessWithMessage()) return result;
  const Rec_TestFatt2v& dh = DocHeader();
  const QString note = QStringLiteral("Consegnati il ") + core::PackedDateText(core::PackDate(dh.DGG, dh.DMM, dh.DAA)) +
                       QStringLiteral(" con ") + dh.NomeDoc + QStringLiteral(" N. ") +
                       QString::number(c.deliveryNumber);
  const double deliveredPieces = std::round(SumLineQuantities());
  DeleteEmptyLines(EmptyLineRule::UncodedZeroQuantity, false);
  ARTC* delivered = DetachLines();

  MakeDocumentCurrent(c.orderKind, c.orderSeries, c.year, c.orderNumber);
  if (!ReadCurrentDocument()) {
    FreeLineList(delivered);
    return result;
  }
  Rec_TestFatt2v& h = DocHeader();
  const bool tookBack = !h.TrasfIncass && h.ScaricatoMag == 0 && IsCommittedQuantityOrder();
  if (tookBack) RemoveOrderQuantitiesFromArticles();
  const double orderPieces = std::round(SumLineQuantitiesLessDelivered(trackDelivered));

  if (d.CurrentDocLines && delivered) {
    PrepareDeliveredLines(delivered, trackDelivered);
    if (c.action == 1) AppendDescriptionLine(note);
    AppendLines(delivered);
  } else {
    FreeLineList(delivered);
    core::ShowWarning(QStringLiteral("Il documento di consegna non contiene articoli"));
  }
  if (c.action == 0 || trackDelivered)
    MergeOrderLines(c.samePricesOnly && !trackDelivered ? MergePrices::SameOnly : MergePrices::Any);

  result.remaining = orderPieces - deliveredPieces;
  const bool open = d.CurrentDocLines && result.remaining > 0;
  h.TrasfIncass = !open;
  h.ScaricatoMag = open ? 0 : (c.byInvoice ? 4 : 2);
  RecalculateDocumentTotals();
  if (!SaveCurrentDocument(false)) {
    // The order on disk is as it was: so are its committed quantities.
    if (tookBack && ReadCurrentDocument()) AddOrderQuantitiesToArticles();
    result.outcome = FulfilmentOutcome::Failed;
    return result;
  }
  result.outcome = FulfilmentOutcome::Saved;
  if (open && IsCommittedQuantityOrder()) {
    MergeOrderLines(MergePrices::Any);
    AddOrderQuantitiesToArticles();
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
    ShowPartialFulfilment(orderKind);
    return;
  }
  RecParamDocAus context;
  SaveDocumentContext(context);
  MakeDocumentCurrent(orderKind, orderSeries, year, orderNumber);
  LoadCurrentDocumentParameters();
  UpdateOrderFromDelivery({.orderKind = orderKind,
                           .byInvoice = byInvoice,
                           .orderSeries = orderSeries,
                           .deliverySeries = deliverySeries,
                           .year = year,
                           .orderNumber = orderNumber,
                           .deliveryNumber = deliveryNumber,
                           .action = PartialFulfilmentMemory().OrderAction});
  FreeDocumentLines();
  RestoreDocumentContext(context);
}

}  // namespace documents
