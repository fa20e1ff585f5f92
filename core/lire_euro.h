#pragma once
// Lire and euro: the fixed rate between them, the conversions and the names of the two
// currencies. Kept apart from the number helpers of core/tables_currency.h, which read the
// settings, so that the reading of number texts (the euro symbol) can use the rate.
#include <QString>

namespace core {

inline constexpr double kLirePerEuro = 1936.27;

double ConvertEuroToLire(double x);
double ConvertLireToEuro(double x);
QString GetLireName();  // "Lire"
QString GetEuroName();  // "Euro"

}  // namespace core
