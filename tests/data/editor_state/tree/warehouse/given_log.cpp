// Editor state check fixture: a writer that logs only with the document it was given.
#include "warehouse/given_log.h"

void Failed(const Document& document) { LogEventOf(document, QStringLiteral("non eseguito")); }
