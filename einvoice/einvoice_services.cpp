// The e-invoice services called by the main window and the other subsystems.
#include "einvoice/einvoice_services.h"

#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice/purchase_archiving_record.h"
#include "einvoice/utility_windows.h"

namespace einvoice {

// Shows the form on the shared form state and reads the answers back from it. Both answers are
// cleared first because that state outlives a showing, so an earlier "Crea XML" would otherwise
// still count here. The form changes step itself through the reference, and the outcome is copied
// out only after the call returns.
EditorEInvoiceOutcome RunEditorEInvoiceStep(int& step, const QString& courtesyPdf) {
  FatturaPaFormState& f = FatturaPaForm();
  f.saveWithoutAsking = false;
  f.nextEditStep = 0;
  f.CourtesyPdfName = courtesyPdf;
  ShowFatturaPaFormFromEditor(step);
  return {.saveWithoutAsking = f.saveWithoutAsking, .sendViaPec = f.SendViaPec, .nextStep = f.nextEditStep};
}

void ShowLifeCycleRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  ShowLifeCycleRecordWindowOf(ref, h);
}

bool ImportSdiPortalDataFromSummary(int kind, const QList<QStringList>& summaryRows) {
  SummaryGrid grid;
  grid.rows = summaryRows;
  grid.kind = kind;
  return RunPortalDataImport(grid);
}

bool ExportEInvoicesFromSummary(bool accountantMode, bool sales, int kind, const QString& folderName,
                                const QStringList& barLists, QString& folder) {
  // The stored settings fill the options first; kind and name are then overwritten with what the
  // summary asked for, so these assignments must stay after this call.
  AccountantExportOptions options = ExportOptionsFromSettings(accountantMode, sales);
  options.kind = kind;
  options.name = folderName;
  // QStringList::value gives an empty string for an index past the end, so a shorter barLists
  // yields empty lists instead of an out-of-range access.
  const QList<ExportDocument> documents = ExportDocumentsOfLists(
      barLists.value(0), barLists.value(1), barLists.value(2), barLists.value(3), barLists.value(4), barLists.value(5));
  AccountantExportResult result;
  const bool exported = RunAccountantExport(options, documents, result);
  // The folder is handed back even when the export returns false, so callers decide by the result
  // and not by a filled folder.
  folder = result.baseFolder;
  return exported;
}

// Counting starts at 1, not 0: the print's datum 59 stays blank unless the counter is above 0.
void ResetEInvoiceSendCounter() { EInvoicePage().SpinEdit_Inv = 1; }

// A reference into the page's own state: a change made through it is seen at once by the print
// texts and the attachments table.
documents::EInvoiceData& CurrentEInvoiceData() { return EInvoicePage().Data; }
int& CurrentEInvoiceSendCounter() { return EInvoicePage().SpinEdit_Inv; }

QString SalesEInvoiceLifeCycleOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                 bool alphanumericNumbers) {
  return LifeCycleSummaryOf(ref, h, alphanumericNumbers);
}
QString PurchaseEInvoiceLifeCycleOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                    bool alphanumericNumbers) {
  return PurchaseArchivingSummaryOf(ref, h, alphanumericNumbers);
}

}  // namespace einvoice
