#pragma once
// The document's lines handed to the party's personal price list ("Aggiorna Listino Personale")
// and to the retail sale screen ("Passa a Vendita al Dettaglio"). Routines a menu item calls.
#include <QString>

namespace entry {

// After the question, the party's personal price list updated from the lines (selected rows
// only when any) with today's date, every party's list being updated for the time of it.
// True when updated.
bool UpdatePartyPriceListFromDocument();

// The retail sale's line file in the temporary folder.
QString RetailSaleLineFileName();
// The lines (selected rows, or all) into the retail sale's line file and the sale screen on it;
// a completed sale marks an order or quote as transferred into a retail sale. True when sold.
bool PassToRetailSale();

}  // namespace entry
