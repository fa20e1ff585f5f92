#pragma once
// The one box of a print that failed, whatever printed it: "Durante la stampa", and the reason
// the print system gave (the printer named) with "Non è stato stampato nulla." when there is one.
#include <QString>

namespace core {

void ShowPrintFailure(const QString& why);

}  // namespace core
