#pragma once
// Bringing an order up to date with what a DdT or an invoice of the same side delivered: the
// delivered articles removed or subtracted from the order (or recorded as delivered), and the
// order marked fulfilled when nothing is left to deliver.
#include <QString>

namespace documents {

struct DocumentParameters;

// The window's remembered choices are the station's customisation values the summaries read too:
// "Nell'Ordine:" (OrderUpdateAfterTransferMode: 0 delete, 1 subtract the delivered articles, 2
// change nothing) and "Articoli consegnati con" (MergeDeliveredArticles: 0 DdT, 1 invoice).
int RememberedOrderAction();
bool RememberedDeliveryByInvoice();
void RememberFulfilmentChoices(int orderAction, bool byInvoice);

struct PartialFulfilmentChoice {
  int orderKind = 3;
  bool byInvoice = false;
  int orderSeries = 0;
  int deliverySeries = 0;
  int year = 0;
  int deliveryYear = 0;  // the delivery document's year; 0: the order's
  int orderNumber = 0;
  int deliveryNumber = 0;
  int action = 0;               // as RememberedOrderAction
  bool samePricesOnly = false;  // CheckBox2 "Tieni conto del differente prezzo di vendita"
};

// The delivery kind of an order kind: DdT 2 (6) or invoice 1 (5).
int DeliveryKindFor(int orderKind, bool byInvoice);

// The names and party codes of the two documents, read as values; the code is -1 when the
// document does not exist or may not be seen.
struct FulfilmentParty {
  int partyCode = -1;
  QString name1, name2;
};
FulfilmentParty ReadFulfilmentParty(int kind, int series, int year, int number);

// The outcome of an update.
enum class FulfilmentOutcome { Stopped, Saved, Failed };
struct FulfilmentResult {
  FulfilmentOutcome outcome = FulfilmentOutcome::Stopped;
  double remaining = 0;  // pieces left to deliver
};
// Runs the update on the order and the delivery document read as values, the order's totals by
// the parameters of its kind and series given, and tells the user the outcome; the editing
// session (document and parameters) is not touched.
FulfilmentResult UpdateOrderFromDelivery(const PartialFulfilmentChoice& choice, const DocumentParameters& orderParams);

// With silent the update runs at once with the remembered action, else the dialog opens
// (through ShowPartialFulfilment).
void RunPartialFulfilment(bool silent, int orderKind, bool byInvoice, int deliverySeries, int orderSeries,
                          int deliveryNumber, int year, int orderNumber);

}  // namespace documents
