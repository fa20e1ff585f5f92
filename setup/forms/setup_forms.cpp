// The setup services' windows behind the logic's SetupWindows.
#include "setup/forms/setup_forms.h"

#include <QCheckBox>

#include "core/clock.h"
#include "setup/about_box.h"
#include "setup/company_setup.h"
#include "setup/forms/about_box_form.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/example_data_form.h"
#include "setup/forms/info_window_form.h"
#include "setup/forms/reference_date_form.h"
#include "setup/setup_windows.h"

namespace setup {

namespace setup_forms {

// Gives the setup logic its dialogs through the SetupWindows interface, so the logic can ask a
// question without knowing the widgets. Each method builds its form on the stack, runs it modally
// and hands back the outcome.
class Windows final : public SetupWindows {
 public:
  void aboutBox() override {
    TAboutBox form;
    form.exec();
    // Saved whichever way the box is closed, as the result of exec is not looked at.
    SaveShowAboutAtStart(form.CheckBox1->isChecked());
  }
  void infoWindow(const InfoWindowRequest& request) override {
    TFormVisMes form(request);
    form.exec();
  }
  // On cancel the result is false and chosen keeps the caller's value; referenceDateChoice follows
  // the same rule.
  bool exampleDataChoice(int preselected, int& chosen) override {
    TFormEsempi form(preselected);
    if (form.exec() != QDialog::Accepted) return false;
    chosen = form.ChosenSet();
    return true;
  }
  bool referenceDateChoice(ReferenceDateChoice& choice) override {
    TFormDataOggi form(choice, core::Now().date());
    if (form.exec() != QDialog::Accepted) return false;
    choice = form.Choice();
    return true;
  }
  bool companySetup(CompanySetupOptions options) override {
    TFormSysAzi form(options, CompanySetupPagesFor(options).activityPage);
    return form.exec() == QDialog::Accepted;
  }
};

}  // namespace setup_forms

// SetSetupWindows receives an address, so the object is static and outlives this call.
void InstallSetupForms() {
  static setup_forms::Windows windows;  // the window, installed once for the run
  SetSetupWindows(&windows);
}

}  // namespace setup
