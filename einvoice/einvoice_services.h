#pragma once
// The check of invoices not yet sent to the exchange system, as the main window runs it.

namespace einvoice {

// "Controllo Invio Fatture entro i termini"; at start the window opens only when something
// was found.
void RunUnsentInvoicesCheck(bool atStart);

}  // namespace einvoice
