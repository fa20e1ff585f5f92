// The codes of the company's e-invoice data, read from its settings, that the FatturaPA writer
// and the layouts write.
#include "core/globals.h"
#include "core/reference_date.h"
#include "utilities/utilities_services.h"

namespace utilities {

QString GetTransmissionFormatCode(bool publicAdministration) {
  switch (core::ReferenceDateGlobals().EInvoiceRulesLevel) {
    case 0: return QStringLiteral("SDI10");
    case 1: return QStringLiteral("SDI11");
    default: return publicAdministration ? QStringLiteral("FPA12") : QStringLiteral("FPR12");
  }
}

QString GetTaxRegimeCode() {
  const int index = core::G().SellerTaxRegimeIndex;
  return QStringLiteral("RF%1").arg(index >= 1 && index <= 18 ? index + 1 : 1, 2, 10, QLatin1Char('0'));
}

QString GetShareholderCode() {
  switch (core::G().SellerShareholderSetting) {
    case 1: return QStringLiteral("SM");
    case 2: return QString();
    default: return QStringLiteral("SU");
  }
}

QString GetLiquidationStateCode() {
  return core::G().SellerInLiquidation ? QStringLiteral("LS") : QStringLiteral("LN");
}

}  // namespace utilities
