// The information topics are rich-text files shipped in "Help_p"; a missing one is reported
// and no window opens.
#include "setup/info_topics.h"

#include <QFileInfo>

#include "core/help_files.h"
#include "core/messages.h"
#include "setup/setup_windows.h"

namespace setup {

QString ProductFilePrefix() { return QStringLiteral("BR"); }

QString InfoTopicFile(int topic) {
  switch (topic) {
    case 3: return core::GetHelpPFolderFile(QStringLiteral("Info") + ProductFilePrefix() + QStringLiteral("Asst.rtf"));
    case 7: return core::GetHelpPFolderFile(QStringLiteral("InfoDisinstallaSoftware.rtf"));
    case 8:
      return core::GetHelpPFolderFile(QStringLiteral("Info") + ProductFilePrefix() + QStringLiteral("Portable.rtf"));
    // The licence terms ship beside the other topics, under the name the others follow.
    case 9:
      return core::GetHelpPFolderFile(QStringLiteral("Info") + ProductFilePrefix() + QStringLiteral("Licenza.rtf"));
    default: return {};
  }
}

bool ShowInfoWindow(const InfoWindowRequest& request) {
  if (request.fileName.isEmpty() || !QFileInfo(request.fileName).isFile()) {
    if (!request.errorText.isEmpty())
      core::ShowTranslatedError(request.errorText);
    else
      core::ShowErrorWithTranslatedTail(QFileInfo(request.fileName).fileName(), QStringLiteral(" non trovato"));
    return false;
  }
  if (SetupWindows* windows = InstalledSetupWindows()) windows->infoWindow(request);
  return true;
}

int ZoomOutStep(int zoom) { return zoom > 40 ? zoom - 20 : zoom; }

int ZoomInStep(int zoom) { return zoom + 20; }

}  // namespace setup
