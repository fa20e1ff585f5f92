#pragma once
// The date and interest calculators' windows, installed by the forms library. Until they are
// installed (a program without windows, a logic test) each answers as cancelled.
#include <QString>

namespace utilities {

struct DateCalculatorRequest {
  QString startText;
  bool wantResult = false;
  bool pickOnly = false;
};

class UtilityWindows {
 public:
  virtual ~UtilityWindows() = default;
  // true when confirmed, result then holds the date (empty after "Cancella data").
  virtual bool dateCalculator(const DateCalculatorRequest& request, QString& result) = 0;
  // true on "Riporta", result then holds "Capitale più interessi".
  virtual bool interestCalculator(const QString& capitalText, QString& result) = 0;
};

void SetUtilityWindows(UtilityWindows* windows);  // not owned
UtilityWindows* InstalledUtilityWindows();        // nullptr until installed

}  // namespace utilities
