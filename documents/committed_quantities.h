#pragma once
// The quantities that open orders promise: customer orders add their line quantities to the
// articles' committed quantity, supplier orders to their incoming quantity, and take them
// back when the order is rewritten, deleted, transferred or fulfilled. Also the checks made
// when the option is switched on, the warning before a deferred invoice is posted, and the
// numeric form of the articles' current quantity before stock is posted.
#include "storage/predefined_field_numbers.h"

namespace documents {

struct ARTC;
struct Document;
struct Rec_TestFatt2v;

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
bool IsCommittedQuantityOrderOf(int kind);  // the same of a kind given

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
// The same of an order held as a value: its kind and its lines.
int AddOrderQuantitiesToArticlesOf(int kind, ARTC* lines);
int RemoveOrderQuantitiesFromArticlesOf(int kind, ARTC* lines);

// An order counts in its articles while it is open: neither transferred nor fulfilled.
bool IsOpenOrder(const Rec_TestFatt2v& h);
// An order whose lines stay as stored and whose marks were saved: when they closed it (fulfilled,
// transferred) its lines' quantities leave the articles, when they opened it again they come
// back, as the editor's save of the order with those marks moves them, and the documents' log
// says so. The lines applied (0 when the order stayed open or closed, or its kind moves none).
int FollowOrderMarksInArticles(Document& order, bool wasOpen);

// When the option is on and the articles lack the fields it needs, asks whether to go on
// managing it; no switches it off.
void CheckCommittedQuantityFields();
// The dismissable warning "Scarico la fattura differita N. ..." before a deferred invoice is posted.
void WarnDeferredInvoiceUnload();
void WarnDeferredInvoiceUnloadOf(int kind, const Rec_TestFatt2v& h);  // the same of a document given
// Field 22 of the articles becomes numeric with the quantity format (in memory).
void EnsureQuantityFieldFormat();

}  // namespace documents
