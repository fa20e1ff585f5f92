#pragma once
// Lire and euro, and the small number helpers shared by every subsystem: amounts read by code,
// the warning on huge values, the amount tolerance and the 0/1 toggle. The plain number texts
// of files (FormatPlainNumber, IntToStrOrEmpty, ParseFloatWithExponent) are in settings_file.h.
#include <QString>

namespace core {

inline constexpr double kLirePerEuro = 1936.27;

double ConvertEuroToLire(double x);
double ConvertLireToEuro(double x);
QString GetLireName();  // "Lire"
QString GetEuroName();  // "Euro"

double ParseAmountCode12(const QString& text);  // TextToFloatDef0 with code 12
// The warning "Controllare i calcoli, valori numerici molto grandi" when |a| or |b| > 9,999,999.
void WarnIfHugeValues(double a, double b);
// |a - b| above AmountTolerance (0.1 when it is 0).
bool DiffersBeyondTolerance(double a, double b);
void ToggleFlag(int& n);  // 1 when n is 0, else 0

}  // namespace core
