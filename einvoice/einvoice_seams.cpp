// The hooks of the engine layers that the e-invoices implement: the current document's
// e-invoice data reset, and its e-invoice files and PDF copies deleted; the mail form to an
// archive's record; the e-invoice steps of the document editing cycle.
#include "documents/document_value.h"
#include "documents/einvoice_file_hooks.h"
#include "einvoice/data_page_refresh.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/signing_wizard.h"
#include "entry/editor_einvoice_hooks.h"
#include "printing/higher_service_hooks.h"
#include "storage/archive_tool_hooks.h"

namespace einvoice {

void RegisterSeams() {
  documents::EInvoiceFileHooks& hooks = documents::InstalledEInvoiceFileHooks();
  hooks.resetEInvoiceData = ResetDocumentEInvoiceData;
  hooks.deleteEInvoiceFiles = [](const documents::Document& document, const documents::DocumentParameters& params) {
    DeleteEInvoiceFilesOf(document.ref, document.head(), params.DocAlphanumericNumber);
  };
  hooks.deletePdfCopies = DeleteDocumentPdfCopiesOf;
  entry::EditorEInvoiceHooks& editor = entry::InstalledEditorEInvoiceHooks();
  editor.editorStep = [](int& step, const QString& courtesyPdf) {
    const EditorEInvoiceOutcome asked = RunEditorEInvoiceStep(step, courtesyPdf);
    return entry::EditorEInvoiceOutcome{
        .saveWithoutAsking = asked.saveWithoutAsking, .sendViaPec = asked.sendViaPec, .nextStep = asked.nextStep};
  };
  editor.resetSendCounter = ResetEInvoiceSendCounter;
  editor.fieldAnswerItems = EInvoiceFieldAnswerItems;
  editor.checkXmlTotal = CheckXmlTotalAgainstDocumentOf;
  editor.sendToExchange = SendEInvoiceToExchange;
  storage::InstalledArchiveToolHooks().recordEmail = [](storage::PArchivio archive, storage::PuntElem element,
                                                        const QString& to) {
    ComposeEmail(to, {}, {}, {}, {}, {}, {}, false, false, 0, element, archive);
  };
  InstallDataPageRefreshHooks({[] { RefreshXmlFileFieldsOfPage(); }, ShowTextLineOfPage});
  printing::InstallEInvoicePrintHooks(
      {EInvoicePrintDataLoaded, LoadDocumentEInvoicePrintData, EInvoicePrintText, ComposeEmail});
}

}  // namespace einvoice
