#pragma once
// Every command of the line editor in one table: the main menu's items (with their keys), the
// pop-up menu, the toolbar, the button panel and the pages' buttons, each by its control name
// and caption with the routine it runs. The window builds its menus, toolbar and buttons from
// the table and sends every trigger through RunLineEditorCommand, so a test can walk it.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/state.h"

namespace entry {

class TFormMfat3;

using LineEditorAction = void (*)(TFormMfat3&);

// Where a command lives: "Panel1", "ToolBar1", "PopupMenu1", "page" (a button the pages
// build), or the path of captions of its menu ("&Modifica/Aggiorna ...").
struct LineEditorCommand {
  const char* place;
  const char* name;  // control name
  const char* caption;
  const char* key;          // "" none
  const char* routine;      // what it runs, as the log records it
  LineEditorAction action;  // nullptr: the routine is not bound yet
};
const std::vector<LineEditorCommand>& LineEditorCommands();
const LineEditorCommand* FindLineEditorCommand(const QString& name);
// The key that runs a command: its own, or that of the menu item running the same routine (the
// "Stampa" button is the menu's "Salva e Stampa", F4); "" when none.
QString LineEditorCommandKey(const LineEditorCommand& command);
// The hint of a button or tool: its caption and, when a key runs it, " - " and the key.
QString LineEditorCommandHint(const LineEditorCommand& command);
// The routines of the rows whose action is still missing.
QStringList CommandsAwaitingRoutines();
// The submenus by their path, with their control names.
struct LineEditorSubmenu {
  const char* path;
  const char* name;
};
const std::vector<LineEditorSubmenu>& LineEditorSubmenus();

struct LineEditorCommandsState {
  QStringList Log;       // the routines run, in order
  bool LogOnly = false;  // tests walking the table: record without running
};
LineEditorCommandsState& LineEditorCommandLog();

// The command of that control name: logged, then run (not while it is hidden or disabled).
void RunLineEditorCommand(TFormMfat3& form, const QString& name);

}  // namespace entry
