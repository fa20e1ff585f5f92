// The maker's web pages as the installation has them.
#include "core/web_pages.h"

namespace core {

WebPagesState& WebPages() { return StateOf<WebPagesState>(); }

QString WebPageAddress(const QString& name) {
  const WebPagesState& w = WebPages();
  if (name == QStringLiteral("aggiornamenti")) return w.UpdatesDownload.trimmed();
  if (name == QStringLiteral("videocorsi")) return w.VideoCourses.trimmed();
  if (name == QStringLiteral("teleassistenza")) return w.RemoteAssistanceDownload.trimmed();
  if (name == QStringLiteral("sito")) return w.MakerSite.trimmed();
  return {};
}

}  // namespace core
