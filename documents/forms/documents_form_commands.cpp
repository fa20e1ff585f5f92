// The command routines of the documents' windows, bound by name for the main window.
#include "core/command_routines.h"
#include "documents/forms/documents_maintenance_form.h"
#include "documents/forms/invoice_cancellation_form.h"
#include "documents/forms/partial_fulfilment_form.h"
#include "documents/forms/series_choice_form.h"
#include "documents/forms/transfer_dialog_form.h"
#include "documents/forms/transfer_list_form.h"
#include "documents/forms/transport_cancellation_form.h"
#include "documents/maintenance_windows.h"

namespace documents {

// Connects the windows to the code that opens them: it fills the shared table of window functions,
// installs the transfer dialog and list, and binds one command by name. It has to run before
// anything opens a window through these hooks.
void RegisterFormCommandRoutines(core::CommandRoutineTable& t) {
  // Held by reference: the assignments below must reach the shared table, not a copy.
  DocumentWindows& w = InstalledDocumentWindows();
  w.maintenance = ShowDocumentsMaintenanceForm;
  w.invoice = ShowDeleteInvoiceForm;
  w.transport = ShowDeleteTransportDocumentForm;
  w.partialFulfilment = ShowPartialFulfilmentForm;
  InstallTransferDialog(ShowTransferDialog);
  InstallTransferListOpener(ShowTransferListForm);
  t.put("ChooseDocumentSeries", [](const QStringList& a) {
    // Argument 0 is read as a number, 1 to 3 as flags in this order.
    return ChooseDocumentSeries(core::CommandInt(a, 0), {.forceDialog = core::CommandFlag(a, 1),
                                                         .allowListChange = core::CommandFlag(a, 2),
                                                         .showSuccessionOption = core::CommandFlag(a, 3)});
  });
}

}  // namespace documents
