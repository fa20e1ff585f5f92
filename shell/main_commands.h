#pragma once
// The commands of the main window: every menu item, toolbar button and pop-up item with its
// caption, shortcut, the command routine it calls with its fixed arguments (archive letter
// C, S, A or P, document kind, operation code; "-" for none) and what follows the call.
// The forms build QMenu, QToolBar and QAction from this table; the state of each item
// (caption, shown, enabled, ticked) lives in MainMenus() and is set by the refresh routines
// of shell/main_commands_rules.h, so a test checks commands and rules with no display.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/command_routines.h"
#include "core/state.h"

namespace core {

class MainWindowView;

enum class MainItemKind { Menu, Item, Separator, Button, Check };

// What a handler does after its routine, in this order.
enum MainAfterStep : unsigned {
  AfterNothing = 0,
  OnlyWhenTrue = 1u << 0,          // the steps below only when the routine returned true
  ThenRefreshMainState = 1u << 1,  // RefreshMainState(false)
  ThenTablesMenu = 1u << 2,        // RefreshTablesMenu
  ThenRefreshMenus = 1u << 3,      // RefreshMenus
  ThenNetworkMenus = 1u << 4,      // RefreshNetworkMenus
  ThenModeLabels = 1u << 5,        // RefreshModeLabels
  ThenRetailMenu = 1u << 6,        // RefreshRetailUserMenu()
  ThenApplyLanguage = 1u << 7,     // ApplyMainWindowLanguage
  ThenPauseItem = 1u << 8,         // "Metti in Pausa" shown when AccessControlOn
  ThenToolbarChoices = 1u << 9,    // the item toggles its tick, then ApplyToolbarChoices
  ThenMasterLog = 1u << 10,        // LogMasterCommand(MasterCommandLogging, text, code)
  ThenOptionsLog = 1u << 11,       // AddOptionsLog(text, code)
  CloseWhenTrue = 1u << 12,        // the main window closes when the routine returned true
  ThenActivatePage = 1u << 13,     // "&Anagrafica" and "&Vendite" also show their page
};

struct MainCommand {
  QString name;    // component name
  QString parent;  // the menu, toolbar or pop-up holding it (see the container names below)
  MainItemKind kind = MainItemKind::Item;
  QString caption;   // design caption
  QString shortcut;  // key sequence text ("Shift+F2"), empty for none
  QString routine;   // command routine; empty for none
  QStringList args;  // its fixed arguments
  unsigned after = AfterNothing;
  int logCode = 0;
  QString logText;
  bool initiallyVisible = true;
  QString sameAs;  // a toolbar button: the menu item whose command it runs
  QString hint;
};

// Containers.
inline const QString kMainMenuBar = QStringLiteral("MainMenu1");
inline const QString kRegistryToolBar = QStringLiteral("ToolBarAnagrafica");
inline const QString kSalesToolBar = QStringLiteral("ToolBarVendite");
inline const QString kSalesPopup = QStringLiteral("PopupMenuVendite");
inline const QString kEInvoicePopup = QStringLiteral("PopupMenuFE");

// The whole table, in the order the items appear in their containers.
const std::vector<MainCommand>& MainCommandTable();
const MainCommand* FindMainCommand(const QString& name);
// An item found by its path of design captions, '/' between levels, beginning with the
// container's first level ("&Anagrafica/&Clienti/Nuovo", "ToolBarVendite/Riepilogo#2").
// A "#n" suffix picks the n-th item of the same caption under the same parent (from 1).
const MainCommand* FindMainCommandByPath(const QString& path);
QStringList MainCommandPath(const MainCommand& command);

// Names of items made per archive ('C', 'S', 'A', 'P') and per document kind (1 to 4).
QString RegistryItemName(QChar archive, const QString& key);    // "Anagrafica" menu
QString StructureItemName(QChar archive, const QString& key);   // "Archivi" menu
QString TablesItemName(QChar archive, const QString& key);      // "Tabelle" menu
QString RegistryButtonName(QChar archive, const QString& key);  // master-files toolbar
// The master-files toolbar's separator after an archive's group ("C", "S", "A", "P") or " Apri ".
QString RegistryToolbarSeparatorName(const QString& group);
QString SalesItemName(int kind, const QString& key);       // "Vendite" menu
QString SalesButtonName(int kind, const QString& key);     // sales toolbar
QString EInvoiceItemName(bool popup, const QString& key);  // "Xml" sub-menu or pop-up

// The state of one item as the window shows it.
struct MainItemState {
  QString caption;
  QString shortcut;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
};

struct MainMenusState {
  QHash<QString, MainItemState> Items;  // by name; filled from the table on first use
  // Toolbar choice strings: one letter per item, "N" off, anything else on.
  QString SalesToolbarChoices;
  QString MenuChoices;
  QString TransferChoices;
  // Header sections of the two pages (index 1 to 4; 0 is the narrow first section).
  QString RegistryHeader[5];
  QString SalesHeader[5];
  bool MasterCommandLogging = true;         // master-file commands write their options-log lines
  int SeenCategoryLoadCount = -1;           // category captions were taken at this reload count
  bool AdministratorPasswordGiven = false;  // asked once in the run before the program logs
  int RetailOperatorChosen = 0;             // the operator of the last "Scegli Utente"
  // Called after every change of the items, so the window shows them; set by the forms.
  std::function<void()> Changed;
};
MainMenusState& MainMenus();
MainItemState& MenuItem(const QString& name);
// Tells the window the items changed; inside a MenuChangesBatch, once at the batch's end.
void NotifyMenusChanged();

// Changes of the items made together reach the window once, when the outermost batch ends
// (each sync lays out the menus and toolbars again). A batch must end before any box the
// user sees, so that no dialog stands over menus out of date.
class MenuChangesBatch {
 public:
  MenuChangesBatch();
  ~MenuChangesBatch();
  MenuChangesBatch(const MenuChangesBatch&) = delete;
  MenuChangesBatch& operator=(const MenuChangesBatch&) = delete;
};

// The handler of an item: its routine with the fixed arguments, then its steps. The view
// serves the steps that only the window can do (close, pages, the state refresh).
void RunMainCommand(const QString& name, MainWindowView& view);

// The command routines, by name, in core/command_routines.h: each subsystem binds its own.
// What the window's own routines keep between calls is here.
using MainRoutine = CommandRoutine;
struct MainRoutinesState {
  MainWindowView* View = nullptr;  // the window of the command running now
  QString ChosenFileName;          // the file chosen by the last configuration chooser
  int ProgramNumber = 5;           // this program's number; another one while importing
  // Screen figures for "Posizione Finestra", set by the forms: screen, work area, desktop and
  // the main window (width, height, top, left each).
  std::function<QString()> WindowPositionText;
};
MainRoutinesState& MainRoutines();
// The window's own routines and the core's dialogs, bound by shell/shell_commands.cpp.
void RegisterMainWindowRoutines(CommandRoutineTable& table);
inline bool CallMainRoutine(const QString& name, const QStringList& args = {}) {
  return CallCommandRoutine(name, args);
}

}  // namespace core
