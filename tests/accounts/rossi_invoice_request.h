#pragma once
// What a row of the summary hands the collection window for invoice 1 of "Rossi Srl", 100,00.
#include <QString>

#include "accounts/accounts_services.h"

namespace accounts_testing {

inline accounts::DocumentCollectionRequest RossiInvoiceOneRequest() {
  return {.documentNumbers = QStringLiteral("1"),
          .invoiceNumbers = QStringLiteral("1"),
          .documentDate = QStringLiteral("05/04/2026"),
          .partyName = QStringLiteral("Rossi Srl"),
          .documentAmount = QStringLiteral("100,00")};
}

}  // namespace accounts_testing
