// Applying a form's kept size and place, and keeping them when it closes.
#include "core/forms/window_position_keeper.h"

#include <QWidget>

#include "core/forms/screen_fit.h"

namespace core {

LoadedWindowPosition RestoreWindowPosition(QWidget& window, const QString& formName, WithoutPositionFile without) {
  LoadedWindowPosition kept;
  WindowPositionRecord& r = kept.loaded;
  const QSize made = window.size();
  kept.fileRead = LoadWindowPositionEx(formName, r.width, r.height, r.top, r.left, r.extra);
  QRect place(r.left, r.top, r.width, r.height);
  if (!kept.fileRead && without == WithoutPositionFile::KeepMadeSize)
    place = QRect({}, made).translated(place.center() - QRect({}, made).center());
  window.setGeometry(place);
  // A size kept on a larger screen, or a place on a screen no longer there, is brought back
  // within the screen the window opens on.
  FitWindowToScreen(window);
  return kept;
}

void KeepWindowPosition(const QWidget& window, const QString& formName, const LoadedWindowPosition& loaded) {
  const QRect g = window.geometry();
  SaveWindowPositionEx(formName, {g.width(), g.height(), g.top(), g.left(), loaded.loaded.extra}, loaded.loaded);
}

}  // namespace core
