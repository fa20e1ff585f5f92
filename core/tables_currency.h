#pragma once
// The small number helpers shared by every subsystem: amounts read by code, the warning on huge
// values, the amount tolerance and the 0/1 toggle, with the lire and euro of core/lire_euro.h.
// The plain number texts of files (FormatPlainNumber, IntToStrOrEmpty, ParseFloatWithExponent)
// are in settings_file.h.
#include <QString>

#include "core/lire_euro.h"  // the rate and the conversions go with the currency helpers

namespace core {

double ParseAmountCode12(const QString& text);  // TextToFloatDef0 with code 12
// The warning "Controllare i calcoli, valori numerici molto grandi" when |a| or |b| > 9,999,999;
// once for an action of the user that computes the same rows several times
// (ShowTranslatedWarningOnce).
void WarnIfHugeValues(double a, double b);
// |a - b| above AmountTolerance (0.1 when it is 0).
bool DiffersBeyondTolerance(double a, double b);
void ToggleFlag(int& n);  // 1 when n is 0, else 0

}  // namespace core
