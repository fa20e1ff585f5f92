// Data-exchange services called by the main window; placeholders until the exchange exists.
#include "exchange/exchange_services.h"

#include "core/placeholder.h"

namespace exchange {

bool ImportOffLineData(bool showAlways) {
  core::NotYetAvailable(QStringLiteral("ImportOffLineData"), showAlways);
  return false;
}

bool ConvertOldBillsOfMaterials() {
  core::NotYetAvailable(QStringLiteral("ConvertOldBillsOfMaterials"), false);
  return false;
}

}  // namespace exchange
