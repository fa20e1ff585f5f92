// Editor state check fixture: a log line naming the session's document, one naming it through
// the first, and one given its own document (which reads nothing of the session).
#include "documents/session_log.h"

void LogSessionEvent(const QString& text) { Write(text + Describe(DocHeader())); }
void LogSessionWarning(const QString& text) { LogSessionEvent(QStringLiteral("! ") + text); }
void LogEventOf(const Document& document, const QString& text) { Write(text + Describe(document.header)); }
