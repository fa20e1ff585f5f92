// The codes of the company's e-invoice data that the FatturaPA writer asks of the setup.
#include "core/reference_date.h"
#include "setup/setup_services.h"

namespace setup {

QString GetTransmissionFormatCode(bool publicAdministration) {
  switch (core::ReferenceDateGlobals().EInvoiceRulesLevel) {
    case 0: return QStringLiteral("SDI10");
    case 1: return QStringLiteral("SDI11");
    default: return publicAdministration ? QStringLiteral("FPA12") : QStringLiteral("FPR12");
  }
}

}  // namespace setup
