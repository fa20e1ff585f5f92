// The calculators of utilities_services.h, each answering as cancelled until its window is
// installed.
#include "utilities/expression_calculator.h"
#include "utilities/utilities_services.h"
#include "utilities/utilities_windows.h"

namespace utilities {

// Both outcomes rest on one pattern: the caller's own text goes into the result first, and the
// window answers into a separate local string. That local replaces the text only when the window
// confirms, so a cancelled or missing window leaves the caller's text in place.
void ShowCalculator(const QString& expression, bool wantResult, QString& result) {
  result = expression;
  CalculatorWindow* window = InstalledCalculatorWindow();
  QString brought;
  // The window runs even when no value is wanted; its answer is then dropped.
  if (window != nullptr && window->run(expression, wantResult, brought) && wantResult) result = brought;
}

void ShowDateCalculator(const QString& startText, bool wantResult, bool pickOnly, QString& result) {
  result = startText;
  UtilityWindows* windows = InstalledUtilityWindows();
  QString chosen;
  if (windows != nullptr && windows->dateCalculator({startText, wantResult, pickOnly}, chosen)) result = chosen;
}

void ShowInterestCalculator(bool& confirmed, const QString& capitalText, QString& result) {
  result = capitalText;
  UtilityWindows* windows = InstalledUtilityWindows();
  QString total;
  confirmed = windows != nullptr && windows->interestCalculator(capitalText, total);
  if (confirmed) result = total;
}

}  // namespace utilities
