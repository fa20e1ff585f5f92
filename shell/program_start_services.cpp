// The start of the remote-assistance program of the Help folder.
#include "shell/program_start_services.h"

#include <QFileInfo>

#include "core/file_dialogs.h"
#include "core/help_files.h"
#include "core/messages.h"

namespace core {

void StartRemoteAssistance() {
  const QString program = GetRemoteAssistanceProgram();
  if (!QFileInfo::exists(program)) {
    ShowError(QStringLiteral("Programma di assistenza remota non trovato: ") + program);
    return;
  }
  ShellOpenFile(program);
}

}  // namespace core
