#pragma once
// The state of the main window's life cycle (program arguments, closing and exit flags, the
// two timers' arming and the minute schedule's window) and the view through which the start
// and stop logic asks the window for what only the window can do (close, show a page, refresh
// its menus and furniture). The window implements the view; tests use a recording one.
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace core {

struct MainWindowState {
  // The first program argument.
  bool ExternalStartFlag = false;  // "ECOM": no single-instance test, no exit steps

  bool ExitByButton = false;       // left with "F i n e": no exit confirmation
  bool FirstActivation = true;     // until the first FormActivate ran its one-time steps
  bool TimedBackupArmed = false;   // the backup at the set time still has to run today
  QDate TimedBackupDay;            // the day whose timed backup ran, or whose time had passed at the start
  bool ScheduleArmed = false;      // the minute schedule is active
  double ScheduleWindowStart = 0;  // fractions of a day; 0 not yet computed, -1 no window
  double ScheduleWindowEnd = 0;
  int ScheduleWindowCount = 0;          // daily windows taken
  int DuplicateCodeWarnings = 0;        // duplicate workstation codes reported in this run
  bool SwitchLoginSkipAllowed = false;  // a login took place while access control was on

  // Whether the window's two timers run (the form starts and stops its QTimers by them).
  bool Timer1Enabled = false;     // backup at the set time, every 5 minutes
  bool TimerEcomEnabled = false;  // minute schedule, every minute

  // Milliseconds since midnight before which the duplicate-code test is not put again;
  // -1: test at once.
  int NextDuplicateCodeTest = -1;
  bool SharedCustomisationRead = false;               // wiuMulti.dat was read in this run
  QString TaskBarTitle = QStringLiteral("Brisoval");  // the application title of this run
};
MainWindowState& MainWindowGlobals();

// Reads the first program argument (after the program path) into the three argument flags:
// "2" and "0" exactly, "ECOM" in any case; anything else changes nothing.
void ReadProgramArguments(const QStringList& arguments);

// Page tags of the main window.
inline constexpr int RegistryPageTag = 1;  // "Anagrafica"
inline constexpr int SalesPageTag = 2;     // "Vendite"

// What the start and stop ask of the main window. Menus, labels and layout that other parts
// of the program fill in later default to nothing.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;

  virtual void closeWindow() = 0;          // ask the window to close (it closes later)
  virtual void activatePage(int tag) = 0;  // RegistryPageTag or SalesPageTag
  virtual int activePageTag() const = 0;
  virtual int pageControlHeight() const = 0;
  virtual void setPagesVisible(bool registry, bool sales) = 0;
  // The horizontal menu (the pages with their toolbars) and the vertical menu (the side pane).
  virtual void setMenuLayout(bool /*horizontal*/, bool /*vertical*/) {}

  // Menus, toolbars and the window's furniture.
  virtual void RefreshCategoryCaptions() { RefreshWindowTitle(); }
  virtual void RefreshWindowTitle() {}
  virtual void RefreshMenus() {}
  virtual void RefreshModeLabels() {}
  virtual void RefreshStatusBar() {}
  virtual void RefreshMainPicture() {}
  virtual void ApplyMainWindowColours() {}
  virtual void ApplyMainWindowLanguage() {}
  virtual void LayoutMainWindow() {}
  virtual void LayoutPicturePanel() {}
  virtual void LayoutToolbarHeaders() {}
  virtual void LoadMainWindowBounds() {}
  virtual void SaveMainWindowBounds() {}
  virtual void EnableMainMenus(bool) {}
  virtual void ApplyArchiveMaintenanceRight() {}
  virtual void RefreshRetailUserMenu() {}
  virtual void ShowStandardHelpMenus() {}
  virtual void StoreToolbarChoices() {}
  virtual void setMenuItemVisible(const QString& /*name*/, bool /*visible*/) {}
  virtual void rememberTableFontSize() {}
  virtual void setApplicationTitle(const QString& /*title*/) {}  // the task-bar text
  // The update command "Aggiornamenti online" (asks before closing the window).
  virtual void runOnlineUpdate() {}
};

}  // namespace core
