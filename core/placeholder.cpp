// The placeholder of services not built yet: message, log line and the list of those reached.
#include "core/placeholder.h"

#include "core/messages.h"
#include "core/program_log.h"
#include "core/working_folders.h"

namespace core {

namespace placeholder {

const QString& Text() {
  static const QString text = QStringLiteral("Funzione non ancora disponibile");
  return text;
}

void Record(const QString& routineName) {
  Placeholders().ReachedPlaceholders.append(routineName);
  // The diagnostic log of the Sys folder; nothing is written while the folders are not set.
  const QString sys = WorkingFolders().SysFolder;
  if (!sys.isEmpty())
    AppendLogLine(Text() + QStringLiteral(": ") + routineName, sys + QStringLiteral("DebugMess.dat"), true);
}

}  // namespace placeholder

PlaceholderState& Placeholders() { return StateOf<PlaceholderState>(); }

void NotYetAvailable(const QString& routineName, bool userAsked) {
  placeholder::Record(routineName);
  if (!userAsked) return;
  const QString asked = Placeholders().AskedFunction;
  ShowTranslatedMessage(asked.isEmpty() ? placeholder::Text() : placeholder::Text() + QStringLiteral(": ") + asked);
}

bool PlaceholderReached(const QString& routineName) { return Placeholders().ReachedPlaceholders.contains(routineName); }

}  // namespace core
