// The unsent-invoice check called by the main window; a placeholder until it exists.
#include "einvoice/einvoice_services.h"

#include "core/placeholder.h"

namespace einvoice {

void RunUnsentInvoicesCheck(bool atStart) {
  core::NotYetAvailable(QStringLiteral("RunUnsentInvoicesCheck"), !atStart);
}

}  // namespace einvoice
