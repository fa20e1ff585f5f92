#pragma once
// Where every window was: one small file per form in the Sys folder ("<form>.pos", or
// "<form>-2s.pos" with the second set of files), five lines width, height, top, left and an
// extra value, and the rules that put a window back on screen by the "Apertura delle finestre"
// setting (0 in the main screen, 1 in the main window, 2 free, 3 first and/or second screen,
// 4 docked to the main window). The rules work on the real screen geometry (QScreen).
#include <QRect>
#include <QSize>
#include <QString>

#include "core/state.h"

namespace core {

struct WindowPositionsState {
  bool PlacingMainWindow = false;  // true while the main window reads its own file
  QRect MainWindowBounds;          // the main window's present bounds, kept by the main window
  // From the program's first argument (read by the main window's creation):
  bool PositionsSetTwoFlag = false;  // "2": the second set of window-position files
  bool PlacementClampFlag = false;   // "0": every window clamped to the work area
};
WindowPositionsState& WindowPositions();

// The five values of a position file; a missing or unreadable value reads as 0.
struct WindowPositionRecord {
  int width = 0;
  int height = 0;
  int top = 0;
  int left = 0;
  int extra = 0;  // the side panel of the record entry form; 0 for every other form
};

// What the placing rules look at.
struct PlacementScreen {
  QRect workArea;        // the primary screen's work area
  QSize screenSize;      // the primary screen's whole size
  QRect virtualDesktop;  // every screen together
  QRect mainWindow;      // the main window's present bounds
};

enum class PlacedWindowKind { Form, MainWindow };

struct PlacedWindow {
  int width = 0;
  int height = 0;
  int top = 0;
  int left = 0;
  bool result = false;  // the position file was read (or the window takes the main window's place)
};

QString PositionFilePath(const QString& formName);
bool ReadPositionFile(const QString& formName, WindowPositionRecord& record);
bool WritePositionFile(const QString& formName, const WindowPositionRecord& record);

// 99 % of the work area's width, at most 1024, by 87 % of its height, at most 768 (rounded).
QSize DefaultWindowSize(QSize workArea);

// "Apertura delle finestre" (the system data's WindowOpeningMode); the number is the stored one.
enum class WindowOpeningMode {
  MainScreen = 0,           // "nello schermo principale"
  InsideMainWindow = 1,     // "nella finestra principale"
  Free = 2,                 // "libera"
  FirstOrSecondScreen = 3,  // "nel 1° e/o 2° schermo"
  DockedToMain = 4,         // "agganciate alla principale"
};
// The mode of the stored number; a number outside 0..4 reads as MainScreen.
WindowOpeningMode WindowOpeningModeFromNumber(int number);

// The placing rules on a read record, an opening mode and a screen.
PlacedWindow PlaceWindow(const WindowPositionRecord& read, bool fileRead, WindowOpeningMode mode, PlacedWindowKind kind,
                         const PlacementScreen& screen);
// The primary screen and the main window's kept bounds (the work area when none is kept yet).
PlacementScreen CurrentPlacementScreen();

// Reads the form's file and places it on the present screen; true when the file was read.
bool LoadWindowPosition(const QString& formName, int& width, int& height, int& top, int& left);
bool LoadWindowPositionEx(const QString& formName, int& width, int& height, int& top, int& left, int& extra);
// Writes the present bounds when the window was loaded at a real size (at least 300 x 150) and
// something changed since; otherwise leaves the file as it is.
void SaveWindowPosition(const QString& formName, int width, int height, int top, int left, int loadedWidth,
                        int loadedHeight, int loadedTop, int loadedLeft);
void SaveWindowPositionEx(const QString& formName, const WindowPositionRecord& present,
                          const WindowPositionRecord& loaded);

}  // namespace core
