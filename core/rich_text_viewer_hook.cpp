// The installed rich-text viewer, or the placeholder.
#include "core/rich_text_viewer_hook.h"

#include "core/placeholder.h"

namespace core {

namespace {

RichTextViewer& InstalledRichTextViewer() {
  static RichTextViewer viewer;  // the window, installed once for the run
  return viewer;
}

}  // namespace

void InstallRichTextViewer(RichTextViewer viewer) { InstalledRichTextViewer() = std::move(viewer); }
bool RichTextViewerInstalled() { return bool(InstalledRichTextViewer()); }

void OpenRichTextViewer(const QString& title, const QString& fileName, RichTextViewerOptions options) {
  if (const RichTextViewer& viewer = InstalledRichTextViewer()) {
    viewer(title, fileName, options);
    return;
  }
  NotYetAvailable(QStringLiteral("ShowRichTextFile"));
}

}  // namespace core
