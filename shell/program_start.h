#pragma once
// The start of the program: the start of the core (folders, default settings, the four master
// archives) and the steps of the main window's creation, first showing, activation, state
// refresh and resize, in their fixed order. The main window calls these from its events with
// itself as the view; tests call them with a recording view and no display.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "shell/main_window_state.h"

namespace core {

struct ProgramStartState {
  QString BaseFolder;                // the installation's data folder; empty: the default one
  QString SingleInstanceLockFolder;  // where the one-copy lock lies; empty: the temporary folder
  bool PresenceClaim = true;         // the first presence test of the run claims the record
};
ProgramStartState& ProgramStart();

// The start of the core; sets ProgramClosing when the run must not go on.
void StartProgram();

// FormCreate: the arguments (item 0 the program path), the one-copy rule, the installation
// state, the colours, "Avvio programma" and the start of the core, the timers and the page.
void MainWindowCreate(MainWindowView& view, const QStringList& arguments);
// FormShow: folder check, menus and layout, company or login, and the start-up tasks.
void MainWindowShow(MainWindowView& view);
// FormActivate: the one-time steps of the first activation.
void MainWindowActivate(MainWindowView& view);
// FormResize.
void MainWindowResize(MainWindowView& view);
// A page was shown.
void MainWindowPageShown(MainWindowView& view);

// The state refresh; true when the window has been asked to close.
bool RefreshMainState(MainWindowView& view, bool atStart);
// Network mode: a workstation code used by another connected station is reported and may be
// corrected; true when the window has been asked to close.
bool CheckDuplicateUserCode(MainWindowView& view);

}  // namespace core
