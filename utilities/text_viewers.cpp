// The viewers' rules: reading and writing the text window's file, the log title, the zoom.
#include "utilities/text_viewers.h"

#include "core/messages.h"
#include "core/text_file.h"

namespace utilities {

namespace text_viewers {

TextViewerWindows*& InstalledWindows() {
  static TextViewerWindows* windows = nullptr;  // the window, installed once for the run
  return windows;
}

}  // namespace text_viewers

TextViewersState& TextViewers() { return core::StateOf<TextViewersState>(); }

void InstallTextViewerWindows(TextViewerWindows* windows) { text_viewers::InstalledWindows() = windows; }

TextViewerWindows* InstalledTextViewerWindows() { return text_viewers::InstalledWindows(); }

QStringList LoadTextFileIntoWindow(const QString& path, const QString& caption) {
  QStringList lines;
  if (path.isEmpty() || !core::ReadTextLines(path, lines)) return {QStringLiteral("<Vuoto> ") + caption};
  return lines;
}

bool SaveTextWindowToFile(const QString& path, const QStringList& lines) {
  if (core::WriteTextLines(path, lines)) return true;
  core::ShowErrorWithTranslatedTail(path, QStringLiteral(" non salvato"));
  return false;
}

QString LogWindowTitle(const QString& caption) {
  QString plain = caption;
  plain.remove(QLatin1Char('&'));
  return QStringLiteral("Storico \"") + plain + QLatin1Char('"');
}

int ZoomedOut(int zoom) { return zoom > 40 ? zoom - 20 : zoom; }

int ZoomedIn(int zoom) { return zoom + 20; }

}  // namespace utilities
