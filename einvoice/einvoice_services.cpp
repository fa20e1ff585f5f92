// The e-invoice services called by the main window; placeholders until they exist.
#include "einvoice/einvoice_services.h"

#include "core/placeholder.h"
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

// No copy of the public administrations' index is kept by the program yet.
bool SearchPaOfficeCodes(const QString&, QString&) {
  core::NotYetAvailable(QStringLiteral("SearchPaOfficeCodes"));
  return false;
}

void RefreshXmlFileFields() { RefreshXmlFileFieldsOfPage(); }
void ShowTextLine() { ShowTextLineOfPage(); }

}  // namespace einvoice
