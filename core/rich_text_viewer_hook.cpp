// The installed rich-text viewer, or the placeholder.
#include "core/rich_text_viewer_hook.h"

#include <QFileInfo>

#include "core/placeholder.h"
#include "core/shipped_files.h"

namespace core {

namespace {

// Keeps one replaceable viewer function that the opening calls look up, falling back to the
// placeholder while it is empty. Being a local static, it is built on first use, so installing
// works at any point of start-up.
RichTextViewer& InstalledRichTextViewer() {
  static RichTextViewer viewer;  // the window, installed once for the run
  return viewer;
}

}  // namespace

void InstallRichTextViewer(RichTextViewer viewer) { InstalledRichTextViewer() = std::move(viewer); }
bool RichTextViewerInstalled() { return bool(InstalledRichTextViewer()); }

void OpenRichTextViewer(const QString& title, const QString& fileName, RichTextViewerOptions options) {
  // An empty function tests false here; calling it would throw std::bad_function_call.
  if (const RichTextViewer& viewer = InstalledRichTextViewer()) {
    viewer(title, fileName, options);
    return;
  }
  NotYetAvailable(QStringLiteral("ShowRichTextFile"));
}

QString OpenHelpFolderPage(const QString& title, const QString& fileName) {
  // Only the last path part counts: "a/b.rtf" asks for "b.rtf".
  const QString own = UserHelpFolderFile(QStringLiteral("Help"), QFileInfo(fileName).fileName());
  // An empty saveFileName means saving over the shown file, so editing must be off whenever own is
  // empty.
  OpenRichTextViewer(title, fileName, {.showPrint = true, .editable = !own.isEmpty(), .saveFileName = own});
  return own;
}

}  // namespace core
