#pragma once
// The articles' ordered quantities kept in step with the orders: the committed quantity
// ("Quantità Impegnata") rebuilt from the open client orders of a period, the incoming
// quantity ("Quantità in Arrivo") from the open supplier orders, or only emptied.
#include <QString>
#include <functional>

#include "documents/document_index.h"

namespace summaries {

// The field and the words of a kind: 47 "ordinata dai Clienti" for client orders, 49 "ordinata
// ai Fornitori" otherwise.
struct OrderedQuantityField {
  int predefined = 0;
  QString words;
};
OrderedQuantityField OrderedQuantityFieldOf(int kind);

// The orders of the kind in the list that are active, neither transferred nor fulfilled, have
// lines and are visible to the user add their line quantities to the field of the selected
// articles; returns how many orders were analysed.
int AddOpenOrdersToSelectedArticles(int kind, const documents::DocumentIndexNode* orders, int predefined);

// The chosen articles' field emptied (unless updateOnly), then the orders added and negative
// results emptied; the orders analysed, -1 when the articles have no such field.
int RecalculateChosenArticles(int kind, int predefined, bool updateOnly, const documents::DocumentIndexNode* orders);

// Chooses the orders of a kind with the summary filter in the quantity mode; false when cancelled.
using OrdersChooser = std::function<bool(documents::DocumentIndexNode*& orders)>;

// The whole command: server and access checks, the articles chosen in the search, the orders
// chosen by `choose`, the field emptied (unless updateOnly), the orders added, the message.
void RecalculateOrderedQuantitiesWith(int kind, bool updateOnly, const OrdersChooser& choose);
// The articles chosen, then after the question their field emptied.
void ClearOrderedQuantitiesOf(int kind);

}  // namespace summaries
