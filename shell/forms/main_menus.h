#pragma once
// The menus, toolbars and pop-up menus of the main window built from the command table
// (shell/main_commands.h): every action runs its item's command with the window as the view,
// and shows the state the refresh routines keep in MainMenus(). Also the routines that are
// windows of other parts, bound into the command routines.
#include <QString>

class QAction;
class TForm1;

namespace core {

// Builds the menu bar, the two page toolbars with their header controls and the two pop-up
// menus, and keeps them showing MainMenus(), the title and the status line.
void InstallMainMenus(TForm1& form);
// Shows the state of every item on its action (captions, shown, enabled, ticks, shortcuts).
void SyncMainMenus(TForm1& form);
// The action of an item, or nullptr.
QAction* MainMenuAction(TForm1& form, const QString& name);

}  // namespace core
