// The lists the mailbox reader leaves for the import of received invoices.
#include "documents/received_invoice_imports.h"

#include "core/state.h"

namespace documents {

ReceivedInvoiceImportLists& ReceivedInvoiceImports() { return core::StateOf<ReceivedInvoiceImportLists>(); }

}  // namespace documents
