// The e-invoice utilities' windows behind the logic's services.
#include "einvoice/forms/utility_forms.h"

#include "core/messages.h"
#include "core/working_folders.h"
#include "einvoice/forms/invoice_export_form.h"
#include "einvoice/forms/portal_import_form.h"
#include "einvoice/forms/preservation_form.h"
#include "einvoice/forms/unsent_check_form.h"
#include "einvoice/utility_windows.h"

namespace einvoice {

namespace utility_forms {

// Opens the utility windows for logic that knows only the UtilityWindows interface. Each call runs
// a modal dialog that lives on the stack, so whatever the caller needs is read from it before the
// method returns.
class Windows final : public UtilityWindows {
 public:
  void preservation(int kind) override {
    TFormShaXml form(kind);
    form.exec();
  }
  void unsentCheck(const UnsentCheckRequest& request, const UnsentCheckResult& result) override {
    TFormContr_FE form(request, result);
    form.exec();
    // Done however the window was closed, so changed settings are kept even without a new check.
    form.TakeSettings();
  }
  bool portalImport(const SummaryGrid& summary) override {
    TFormDati_Sdi form(summary);
    form.exec();
    return form.imported();
  }
  bool invoiceExport(const AccountantExportOptions& options, const QList<ExportDocument>& documents,
                     AccountantExportResult& result) override {
    TFormExpComm form(options, documents);
    const bool pressed = form.exec() == QDialog::Accepted;
    // The export runs only after the dialog was accepted; otherwise the caller's result stays
    // untouched.
    if (pressed) result = RunGroupedExport(form.Options(), form.Documents(), YearFolderOfExport());
    form.SaveSettings();
    // Silent when nothing was ticked, or when the export was both mailed and complete; otherwise
    // the user is told what was written and what is left to do.
    if (pressed && result.count > 0 && (!result.mailSent || !result.complete()))
      core::ShowMessageText(ExportClosingMessage(form.Options(), result));
    return pressed;
  }

 private:
  static QString YearFolderOfExport() { return core::WorkingFolders().EInvoiceYearFolder.path(); }
};

}  // namespace utility_forms

void InstallUtilityForms() {
  static utility_forms::Windows windows;  // the window, installed once for the run
  SetUtilityWindows(&windows);
}

}  // namespace einvoice
