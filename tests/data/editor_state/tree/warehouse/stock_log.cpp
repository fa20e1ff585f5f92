// Editor state check fixture: a writer given its document that still logs through a helper
// reading the session's, and a member call of the same name that is not that helper.
#include "warehouse/stock_log.h"

void Failed(const Document& document) {
  LogEventOf(document, QStringLiteral("non eseguito"));
  LogSessionWarning(QStringLiteral("non eseguito"));
  journal.LogSessionEvent(QStringLiteral("member"));
}
