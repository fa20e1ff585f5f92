#pragma once
// A form keeps its size and place through its position file: RestoreWindowPosition when it is
// shown (fitted to the screen it opens on), KeepWindowPosition when it closes, with what the first
// one loaded.
#include <QString>

#include "core/window_positions.h"

class QWidget;

namespace core {

struct LoadedWindowPosition {
  WindowPositionRecord loaded;
  bool fileRead = false;
};

LoadedWindowPosition RestoreWindowPosition(QWidget& window, const QString& formName);
void KeepWindowPosition(const QWidget& window, const QString& formName, const LoadedWindowPosition& loaded);

}  // namespace core
