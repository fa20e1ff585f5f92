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

// Without a position file a window takes the program's default size and place, or, for a small
// dialog, keeps the size it was made with, centred where the default would be.
enum class WithoutPositionFile { DefaultPlace, KeepMadeSize };

LoadedWindowPosition RestoreWindowPosition(QWidget& window, const QString& formName,
                                           WithoutPositionFile without = WithoutPositionFile::DefaultPlace);
void KeepWindowPosition(const QWidget& window, const QString& formName, const LoadedWindowPosition& loaded);

}  // namespace core
