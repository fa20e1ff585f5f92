// Lire and euro conversion and the currencies' names.
#include "core/lire_euro.h"

namespace core {

double ConvertEuroToLire(double x) { return x * kLirePerEuro; }
double ConvertLireToEuro(double x) { return x / kLirePerEuro; }
QString GetLireName() { return QStringLiteral("Lire"); }
QString GetEuroName() { return QStringLiteral("Euro"); }

}  // namespace core
