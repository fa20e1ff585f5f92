// Window position files and the rules that put a window back on screen.
#include "core/window_positions.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>

#include "core/folder_names.h"
#include "core/system_data_state.h"
#include "core/text_file.h"

namespace core {

namespace window_positions {

// Keeps each form's bounds in a small text file and works out where its window goes on the present
// screens. LoadWindowPositionEx reads the record, takes the mode from the clamp flag or the
// settings and passes both with the screen data to PlaceWindow, which calculates from its
// arguments alone. SaveWindowPositionEx writes only when the bounds differ from the loaded ones,
// so the caller has to keep the values that loading returned.
constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 150;

// The value kept within low and high; low whenever high is below low.
int KeepWithin(int value, int low, int high) {
  // Tested first so that the minimum wins on a small area: limits 300 and 200 give 300 for any
  // value.
  if (high < low) return low;
  if (value > high) return high;
  if (value < low) return low;
  return value;
}

int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace window_positions

using namespace window_positions;

WindowPositionsState& WindowPositions() { return StateOf<WindowPositionsState>(); }

QString PositionFilePath(const QString& formName) {
  const QString suffix = WindowPositions().PositionsSetTwoFlag ? QStringLiteral("-2s.pos") : QStringLiteral(".pos");
  return InSysFolder(formName + suffix);
}

bool ReadPositionFile(const QString& formName, WindowPositionRecord& record) {
  record = {};
  QStringList lines;
  const QString file = PositionFilePath(formName);
  if (!QFileInfo::exists(file) || !ReadTextLines(file, lines)) return false;
  // This order is the file's line order and has to match WritePositionFile. A short file leaves
  // the remaining fields at their defaults, and a line that is no number reads as 0.
  int* values[] = {&record.width, &record.height, &record.top, &record.left, &record.extra};
  for (int i = 0; i < 5 && i < lines.size(); ++i) *values[i] = lines[i].trimmed().toInt();
  return true;
}

bool WritePositionFile(const QString& formName, const WindowPositionRecord& record) {
  return WriteTextLines(PositionFilePath(formName),
                        {QString::number(record.width), QString::number(record.height), QString::number(record.top),
                         QString::number(record.left), QString::number(record.extra)});
}

// A work area of 1920 x 1040 gives the caps, 1024 x 768; one of 1000 x 700 gives 990 x 609.
QSize DefaultWindowSize(QSize workArea) {
  return {std::min(1024, RoundHalfAway(workArea.width() * 0.99)),
          std::min(768, RoundHalfAway(workArea.height() * 0.87))};
}

WindowOpeningMode WindowOpeningModeFromNumber(int number) {
  return number >= 0 && number <= 4 ? static_cast<WindowOpeningMode>(number) : WindowOpeningMode::MainScreen;
}

// Replaces an unusable size first, then applies the rules of the mode; the first one that returns
// decides. The returned flag tells whether a file was read, except where a branch below sets it.
PlacedWindow PlaceWindow(const WindowPositionRecord& read, bool fileRead, WindowOpeningMode mode, PlacedWindowKind kind,
                         const PlacementScreen& screen) {
  using enum WindowOpeningMode;
  const bool placingMain = kind == PlacedWindowKind::MainWindow;
  const QRect& work = screen.workArea;
  const QRect& main = screen.mainWindow;
  const QSize defaults = DefaultWindowSize(work.size());
  int w = read.width, h = read.height, t = read.top, l = read.left;
  PlacedWindow out;
  out.result = fileRead;
  const auto centreInWorkArea = [&] {
    t = work.top() + (work.height() - h) / 2;
    l = work.left() + (work.width() - w) / 2;
  };

  if (placingMain) {
    if (mode == InsideMainWindow) mode = Free;
    // Both sizes must be too small for this; a record with just one small size goes on to the mode
    // rules.
    if (w < kMinimumWidth && h < kMinimumHeight) {
      w = main.width();
      h = main.height();
      centreInWorkArea();
    }
  } else {
    // A main window of 1000 x 800 on a 1920 x 1080 screen counts as being on it while its left is
    // 0 to 1619 and its top 0 to 839, so about 30 % of it still shows each way.
    const bool mainOnFirstScreen = main.top() >= 0 && main.left() >= 0 &&
                                   main.top() < RoundHalfAway(screen.screenSize.height() - 0.3 * main.height()) &&
                                   main.left() < RoundHalfAway(screen.screenSize.width() - 0.3 * main.width());
    if (mode == FirstOrSecondScreen && mainOnFirstScreen) mode = MainScreen;
    if (w < kMinimumWidth && h < kMinimumHeight) {
      if (mode == InsideMainWindow) {
        w = main.width() - 30;
        h = main.height() - 30;
        t = main.top() + 8;
        l = main.left() + 8;
      } else {
        w = defaults.width();
        h = defaults.height();
        centreInWorkArea();
      }
    }
  }

  const auto placed = [&](int width, int height, int top, int left) {
    out.width = width;
    out.height = height;
    out.top = top;
    out.left = left;
    return out;
  };

  if (mode == MainScreen) {
    const int width = KeepWithin(w, kMinimumWidth, work.width());
    const int height = KeepWithin(h, kMinimumHeight, work.height());
    // Limits are relative to the work area: in one of 1920 x 1040 at 0, 0, an 800 x 600 window
    // read at top 700, left 1500 goes to top 410, left 1120. A window as high as the area makes
    // the upper limit negative, and KeepWithin then returns 1.
    return placed(width, height, work.top() + KeepWithin(t - work.top(), 1, work.height() - height - 30),
                  work.left() + KeepWithin(l - work.left(), 1, work.width() - width));
  }
  if (mode == InsideMainWindow && w <= main.width() && h <= main.height()) {
    const int width = KeepWithin(w, kMinimumWidth, main.width());
    const int height = KeepWithin(h, kMinimumHeight, main.height());
    // Each axis is judged alone: in a main window of 1000 x 800 at 0, 0, a 400 x 300 window at top
    // 100, left 700 keeps its top but is centred to left 300.
    const int top = (t < main.top() || t + h > main.top() + main.height()) ? main.top() + (main.height() - h) / 2 : t;
    const int left = (l < main.left() || l + w > main.left() + main.width()) ? main.left() + (main.width() - w) / 2 : l;
    return placed(width, height, top, left);
  }
  const bool smallMain = main.width() < 640 || main.height() < 480;
  if (mode == InsideMainWindow && !smallMain) {
    // This place counts as a success even when no file was read, since it comes from the main
    // window alone.
    out.result = true;
    return placed(main.width() - 30, main.height() - 30, main.top() + 24, main.left() + 24);
  }
  if (w < kMinimumWidth) {
    if (smallMain) return placed(defaults.width(), defaults.height(), main.top() + 8, main.left() + 8);
    if (fileRead || !placingMain)
      return placed(main.width() - 30, main.height() - 30, main.top() + 24, main.left() + 24);
    return placed(KeepWithin(main.width(), kMinimumWidth, work.width()),
                  KeepWithin(main.height(), kMinimumHeight, work.height()), 3, 3);
  }
  if (mode == Free) return placed(w, h, t, l);
  const int width = std::max(w, kMinimumWidth);
  const int height = std::max(h, kMinimumHeight);
  const QRect& desk = screen.virtualDesktop;
  if (mode == FirstOrSecondScreen) {
    // Only the top left corner is tested, each axis alone, so a window may still reach past the
    // desktop's edge.
    if (!placingMain && (t < desk.top() || t > desk.bottom())) t = main.top() + 8;
    if (!placingMain && (l < desk.left() || l > desk.right())) l = main.left() + 8;
  } else if (mode == DockedToMain) {
    if (!placingMain) {
      t = main.top() + 8;
      l = main.left() + 8;
    }
  } else {
    // InsideMainWindow ends here when its window does not fit a small main window, and takes the
    // same limits as MainScreen.
    t = work.top() + KeepWithin(t - work.top(), 1, work.height() - height - 30);
    l = work.left() + KeepWithin(l - work.left(), 1, work.width() - width);
  }
  return placed(width, height, t, l);
}

PlacementScreen CurrentPlacementScreen() {
  PlacementScreen s;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    s.workArea = screen->availableGeometry();
    s.screenSize = screen->size();
    s.virtualDesktop = screen->virtualGeometry();
  } else {
    s.workArea = QRect(0, 0, 1024, 768);
    s.screenSize = s.workArea.size();
    s.virtualDesktop = s.workArea;
  }
  // Until valid main window bounds are known the work area stands in, so PlaceWindow does not
  // measure against an empty rectangle.
  s.mainWindow = WindowPositions().MainWindowBounds.isValid() ? WindowPositions().MainWindowBounds : s.workArea;
  return s;
}

bool LoadWindowPositionEx(const QString& formName, int& width, int& height, int& top, int& left, int& extra) {
  WindowPositionRecord read;
  const bool fileRead = ReadPositionFile(formName, read);
  const WindowOpeningMode mode = WindowPositions().PlacementClampFlag
                                     ? WindowOpeningMode::MainScreen
                                     : WindowOpeningModeFromNumber(SystemData().WindowOpeningMode);
  const PlacedWindowKind kind =
      WindowPositions().PlacingMainWindow ? PlacedWindowKind::MainWindow : PlacedWindowKind::Form;
  const PlacedWindow placed = PlaceWindow(read, fileRead, mode, kind, CurrentPlacementScreen());
  width = placed.width;
  height = placed.height;
  top = placed.top;
  left = placed.left;
  // Extra passes through as read, since PlaceWindow does not handle it.
  extra = read.extra;
  return placed.result;
}

bool LoadWindowPosition(const QString& formName, int& width, int& height, int& top, int& left) {
  int extra = 0;
  return LoadWindowPositionEx(formName, width, height, top, left, extra);
}

void SaveWindowPositionEx(const QString& formName, const WindowPositionRecord& present,
                          const WindowPositionRecord& loaded) {
  // A loaded size below either minimum stops the save. An unmoved window writes nothing either,
  // even if it had no file.
  if (loaded.width < kMinimumWidth || loaded.height < kMinimumHeight) return;
  const bool changed = present.width != loaded.width || present.height != loaded.height || present.top != loaded.top ||
                       present.left != loaded.left || present.extra != loaded.extra;
  // A file that cannot be written is skipped: the window opens at its default place next time.
  if (changed) WritePositionFile(formName, present);
}

void SaveWindowPosition(const QString& formName, int width, int height, int top, int left, int loadedWidth,
                        int loadedHeight, int loadedTop, int loadedLeft) {
  // Extra is 0 on both sides, so it never counts as a change, but a changed window writes 0 for
  // it; forms that use extra need SaveWindowPositionEx.
  SaveWindowPositionEx(formName, {width, height, top, left, 0}, {loadedWidth, loadedHeight, loadedTop, loadedLeft, 0});
}

}  // namespace core
