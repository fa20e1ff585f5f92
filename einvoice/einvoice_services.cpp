// The e-invoice services called by the main window and the other subsystems.
#include "einvoice/einvoice_services.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/purchase_archiving_record.h"

#include "einvoice/einvoice_data_page.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/life_cycle_window.h"

namespace einvoice {

EditorEInvoiceOutcome RunEditorEInvoiceStep(int& step) {
  FatturaPaFormState& f = FatturaPaForm();
  f.saveWithoutAsking = false;
  f.nextEditStep = 0;
  ShowFatturaPaFormFromEditor(step);
  return {.saveWithoutAsking = f.saveWithoutAsking, .sendViaPec = f.SendViaPec, .nextStep = f.nextEditStep};
}

void ShowLifeCycleRecord() { ShowLifeCycleRecordWindow(); }

void ResetEInvoiceSendCounter() { EInvoicePage().SpinEdit_Inv = 1; }

void RefreshXmlFileFields() { RefreshXmlFileFieldsOfPage(); }
void ShowTextLine() { ShowTextLineOfPage(); }

QString GetSalesEInvoiceLifeCycle() { return GetLifeCycleSummary(); }
QString GetPurchaseEInvoiceLifeCycle() { return GetPurchaseArchivingSummary(); }
void PrepareEInvoiceYearFolder() { EnsureEInvoiceYearFolder(); }

}  // namespace einvoice
