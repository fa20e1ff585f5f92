// The small number helpers shared by every subsystem.
#include "core/tables_currency.h"

#include <cmath>

#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/number_format_parse.h"

namespace core {

double ParseAmountCode12(const QString& text) { return TextToFloatDef0(text, 12); }

void WarnIfHugeValues(double a, double b) {
  constexpr double kHuge = 9999999;
  // The comparison is strict: exactly 9,999,999 does not warn, and one large value is enough.
  if (std::fabs(a) > kHuge || std::fabs(b) > kHuge)
    ShowTranslatedWarningOnce(QStringLiteral("Controllare i calcoli, valori numerici molto grandi"));
}

bool DiffersBeyondTolerance(double a, double b) {
  // Taken by reference, so the 0.1 default is written back to the shared customisation state and
  // stays there after this call.
  double& tolerance = Customisation().AmountTolerance;
  if (tolerance == 0) tolerance = 0.1;
  return std::fabs(a - b) > tolerance;
}

void ToggleFlag(int& n) { n = n == 0 ? 1 : 0; }

}  // namespace core
