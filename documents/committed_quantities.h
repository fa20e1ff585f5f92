#pragma once
// The quantities that open orders promise: customer orders add their line quantities to the
// articles' committed quantity, supplier orders to their incoming quantity, and take them
// back when the order is rewritten, deleted, transferred or fulfilled. Also the checks made
// when the option is switched on, the warning before a deferred invoice is posted, and the
// numeric form of the articles' current quantity before stock is posted.
#include "storage/predefined_field_numbers.h"

namespace documents {

struct ARTC;

// Predefined fields of the articles archive.
using storage::kArtAvailableQuantity;
using storage::kArtCommittedQuantity;
using storage::kArtCurrentQuantity;
using storage::kArtIncomingQuantity;

// The option "La quantità impegnata/in arrivo" is on and the articles map field 47 (49).
bool ManagesCommittedQuantity();
bool ManagesIncomingQuantity();
// The current kind is a customer order that manages field 47 or a supplier order that manages 49.
bool IsCommittedQuantityOrder();
bool IsCommittedQuantityOrderOf(int kind);  // the same of the kind given

// Adds sign x quantity of every line of the current document (or of the chain from `lines`) to
// the predefined field of its article, one line at a time, inside one open of the articles'
// record file; lines without article, with quantity 0 or whose field is not a number are passed
// over. Returns how many lines were applied (0 when the record file cannot be opened).
int AdjustArticleQuantityField(int predefined, int sign);
int AdjustArticleQuantityField(int predefined, int sign, ARTC* lines);
// The current order's quantities into (out of) field 47 for kind 3 or 49 for kind 7; taken out
// of the chain from `lines` (the order's lines as stored) when given.
int AddOrderQuantitiesToArticles();
int RemoveOrderQuantitiesFromArticles();
int RemoveOrderQuantitiesFromArticles(ARTC* lines);
int RemoveOrderQuantitiesFromArticlesOf(int kind, ARTC* lines);  // an order of the kind given

// When the option is on and the articles lack the fields it needs, asks whether to go on
// managing it; no switches it off.
void CheckCommittedQuantityFields();
// The dismissable warning "Scarico la fattura differita N. ..." before a deferred invoice is posted.
void WarnDeferredInvoiceUnload();
// Field 22 of the articles becomes numeric with the quantity format (in memory).
void EnsureQuantityFieldFormat();

}  // namespace documents
