// The e-invoice services called by the main window; placeholders until they exist.
#include "einvoice/einvoice_services.h"

#include "core/placeholder.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/life_cycle_window.h"

namespace einvoice {

void OpenEInvoiceLink() { core::NotYetAvailable(QStringLiteral("OpenEInvoiceLink")); }

void ShowLifeCycleRecord() { ShowLifeCycleRecordWindow(); }

void RefreshXmlFileFields() { RefreshXmlFileFieldsOfPage(); }
void ShowTextLine() { ShowTextLineOfPage(); }

}  // namespace einvoice
