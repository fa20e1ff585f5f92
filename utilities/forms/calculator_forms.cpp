// The calculators' windows behind the logic's UtilityWindows.
#include "utilities/forms/calculator_forms.h"

#include "utilities/forms/date_calculator_form.h"
#include "utilities/forms/interest_calculator_form.h"
#include "utilities/utilities_windows.h"

namespace utilities {

namespace calculator_forms {

// Gives the logic its date and interest calculators: each call builds a new form, runs it modally
// and copies out its result only when the form was accepted. Otherwise the call returns false and
// the caller's text stays untouched.
class Windows final : public UtilityWindows {
 public:
  bool dateCalculator(const DateCalculatorRequest& request, QString& result) override {
    TFormCalcDate form(request);
    if (form.exec() != QDialog::Accepted) return false;
    result = form.Result();
    return true;
  }
  bool interestCalculator(const QString& capitalText, QString& result) override {
    TFormCalcIn form(capitalText);
    if (form.exec() != QDialog::Accepted) return false;
    result = form.Result();
    return true;
  }
};

}  // namespace calculator_forms

void InstallCalculatorForms() {
  // Static, because SetUtilityWindows receives just the address.
  static calculator_forms::Windows windows;  // the windows, installed once for the run
  SetUtilityWindows(&windows);
}

}  // namespace utilities
