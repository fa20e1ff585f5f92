// The state of the main window's items and the handler that runs an item's command.
#include "shell/main_commands.h"

#include "core/placeholder.h"
#include "core/program_log.h"
#include "documents/working_year.h"
#include "shell/main_commands_rules.h"
#include "shell/main_window_state.h"
#include "shell/master_archives.h"
#include "shell/program_start.h"

namespace core {

namespace main_commands {

// Runs the main window's commands from a read-only table and keeps the changing state of their
// items. Captions, visibility and ticks start as copies of the table in MainMenus().Items, and
// MenuItem gives access to them. RunMainCommand finds an entry by name, checks that state, calls
// the routine, then lets RunSteps do the refreshes or the closing that the entry's flags ask for.
// Item changes reach the window through NotifyMenusChanged, which holds them back while a batch is
// open.
void FillItems(MainMenusState& m) {
  for (const MainCommand& c : MainCommandTable()) {
    MainItemState s;
    s.caption = c.caption;
    s.shortcut = c.shortcut;
    s.visible = c.initiallyVisible;
    m.Items.insert(c.name, s);
  }
}

// The handler's steps after the routine, in their fixed order.
void RunSteps(const MainCommand& c, bool result, MainWindowView& view) {
  // A false result under this flag skips everything below, the log lines included.
  if ((c.after & OnlyWhenTrue) && !result) return;
  if (c.after & ThenRefreshMainState) RefreshMainState(view, false);
  if (c.after & ThenTablesMenu) RefreshTablesMenu();
  if (c.after & ThenRefreshMenus) RefreshMenus();
  if (c.after & ThenNetworkMenus) RefreshNetworkMenus();
  if (c.after & ThenModeLabels) view.RefreshModeLabels();
  if (c.after & ThenRetailMenu) RefreshRetailUserMenu();
  if (c.after & ThenApplyLanguage) view.ApplyMainWindowLanguage();
  if (c.after & ThenPauseItem) ApplyPauseItemRule();
  if (c.after & ThenMasterLog) LogMasterCommand(MainMenus().MasterCommandLogging, c.logText, c.logCode);
  if (c.after & ThenOptionsLog) AddOptionsLog(c.logText, c.logCode);
  // Tests the result itself, because without OnlyWhenTrue the steps also run after a false one.
  if ((c.after & CloseWhenTrue) && result) view.closeWindow();
}

// The captions of the item and of its menus, as the user reads them.
QString AskedFunctionText(const MainCommand& c) {
  QStringList captions;
  // Climbs until a parent is not in the table, that is, a container. With unchanged captions,
  // Nuovo under &Clienti under &Anagrafica gives "Anagrafica > Clienti > Nuovo".
  for (const MainCommand* item = &c; item; item = FindMainCommand(item->parent)) {
    QString caption = MenuItem(item->name).caption;  // a copy: the menus keep their Alt letters
    captions.prepend(caption.remove(QChar('&')).trimmed());
  }
  return captions.join(QStringLiteral(" > "));
}

}  // namespace main_commands

MainMenusState& MainMenus() {
  MainMenusState& m = StateOf<MainMenusState>();
  if (m.Items.isEmpty()) main_commands::FillItems(m);
  return m;
}

MainItemState& MenuItem(const QString& name) {
  MainMenusState& m = MainMenus();
  auto it = m.Items.find(name);
  Q_ASSERT_X(it != m.Items.end(), "MenuItem", qPrintable(name));
  // Where asserts are compiled out, an unknown name gets a default entry, so the returned
  // reference is still valid. Do not hold such a reference across an insert: QHash may move its
  // entries.
  if (it == m.Items.end()) it = m.Items.insert(name, MainItemState{});
  return *it;
}

namespace main_commands {

struct MenuBatchState {
  int depth = 0;         // batches open
  bool pending = false;  // a change told inside them
};
MenuBatchState& MenuBatch() { return StateOf<MenuBatchState>(); }

}  // namespace main_commands

void NotifyMenusChanged() {
  main_commands::MenuBatchState& b = main_commands::MenuBatch();
  if (b.depth > 0) {
    b.pending = true;
    return;
  }
  if (MainMenus().Changed) MainMenus().Changed();
}

MenuChangesBatch::MenuChangesBatch() { ++main_commands::MenuBatch().depth; }

MenuChangesBatch::~MenuChangesBatch() {
  main_commands::MenuBatchState& b = main_commands::MenuBatch();
  // With two nested batches the inner end takes depth from 2 to 1 and leaves pending set; the
  // outer one reaches 0 and notifies once.
  if (--b.depth > 0 || !b.pending) return;
  b.pending = false;
  NotifyMenusChanged();
}

const MainCommand* FindMainCommand(const QString& name) {
  // Built on the first call and kept, so the table must not change afterwards.
  static const QHash<QString, int> index = [] {
    QHash<QString, int> h;
    const auto& table = MainCommandTable();
    for (int i = 0; i < int(table.size()); ++i) h.insert(table[i].name, i);
    return h;
  }();
  const int i = index.value(name, -1);
  return i < 0 ? nullptr : &MainCommandTable()[size_t(i)];
}

QStringList MainCommandPath(const MainCommand& command) {
  QStringList path;
  const MainCommand* c = &command;
  while (c) {
    path.prepend(c->caption);
    const MainCommand* parent = FindMainCommand(c->parent);
    // Toolbar and pop-up paths begin with the container's name; main menu paths begin with the
    // first caption.
    if (!parent && c->parent != kMainMenuBar) path.prepend(c->parent);
    c = parent;
  }
  return path;
}

const MainCommand* FindMainCommandByPath(const QString& path) {
  QString wanted = path;
  int occurrence = 1;
  const int hash = wanted.lastIndexOf(QChar('#'));
  if (hash > 0) {
    occurrence = wanted.mid(hash + 1).toInt();
    wanted.truncate(hash);
  }
  for (const MainCommand& c : MainCommandTable()) {
    // The count drops only on a matching path, so "#2" returns the second match. A suffix that is
    // zero or not a number finds nothing.
    if (MainCommandPath(c).join(QChar('/')) == wanted && --occurrence == 0) return &c;
  }
  return nullptr;
}

void RunMainCommand(const QString& name, MainWindowView& view) {
  const MainCommand* c = FindMainCommand(name);
  if (!c) return;
  if (!c->sameAs.isEmpty()) {
    // A toolbar button runs its menu item's command, when the button itself may be used.
    const MainItemState& button = MenuItem(c->name);
    // The menu item's own state is checked again in the nested call, so both must be visible and
    // enabled.
    if (button.visible && button.enabled) RunMainCommand(c->sameAs, view);
    return;
  }
  const MainItemState& state = MenuItem(c->name);
  if (!state.visible || !state.enabled) return;  // as the window: a hidden item runs nothing
  if (c->after & ThenActivatePage) {
    view.activatePage(c->name == QStringLiteral("Vendite_2") ? SalesPageTag : RegistryPageTag);
    return;
  }
  if (c->after & ThenToolbarChoices) {
    MenuItem(c->name).checked = !state.checked;
    ApplyToolbarChoices();
    StoreToolbarChoices();
    return;
  }
  // An item with no routine also skips its after steps.
  if (c->routine.isEmpty()) return;
  documents::FollowWorkingYear();  // a command started in a new year works in it
  MainRoutinesState& r = MainRoutines();
  // The previous view and asked text are put back at the end, so a command run inside another
  // leaves the outer one's values intact. They must stay set through RunSteps.
  MainWindowView* previous = r.View;
  r.View = &view;
  PlaceholderState& p = Placeholders();
  const QString previousAsked = p.AskedFunction;
  p.AskedFunction = main_commands::AskedFunctionText(*c);
  const bool result = CallMainRoutine(c->routine, c->args);
  main_commands::RunSteps(*c, result, view);
  p.AskedFunction = previousAsked;
  r.View = previous;
}

}  // namespace core
