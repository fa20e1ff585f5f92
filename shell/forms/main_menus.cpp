// The main window's menus, toolbars and pop-up menus, built from the command table.
#include "shell/forms/main_menus.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "shell/forms/main_status.h"
#include "shell/forms/main_vertical_menu.h"
#include "shell/forms/main_window.h"
#include "shell/forms/page_styles.h"
#include "shell/forms/users_form.h"
#include "shell/main_commands.h"
#include "shell/main_title.h"

namespace core {

namespace main_menus_form {

// The actions and menus of one window, kept as a child of it.
class MainMenusHolder : public QObject {
 public:
  explicit MainMenusHolder(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("MainMenusHolder")); }
  QHash<QString, QAction*> actions;
  QHash<QString, QMenu*> menus;
  QHash<const QAction*, QString> shortcuts;  // the text each action's shortcut was made from
  // A menu's items are put in when it first shows (table rows by the menu's name): the start
  // makes only the menu bar's titles and the actions, whose shortcuts work from the start.
  QHash<QString, QList<int>> pending;
  QHash<QString, int> unmade;  // commands of those menus with no action yet: their table rows
};

// A page's toolbar gets its buttons when it first shows: the start builds and lays out only
// the buttons on screen (the actions, their states and shortcuts exist from the start).
class ButtonsOnFirstShow : public QObject {
 public:
  ButtonsOnFirstShow(TForm1& form, QToolBar* bar, QObject* holder) : QObject(holder), form_(form), bar_(bar) {}
  QList<QAction*> buttons;
  void putWhenShown() {
    if (bar_->isVisible())
      put();
    else
      bar_->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == bar_) put();
    return false;
  }

 private:
  void put() {
    bar_->removeEventFilter(this);
    bar_->addActions(buttons);
    for (QAction* a : std::as_const(buttons)) {
      QWidget* w = bar_->widgetForAction(a);
      if (!w) continue;
      w->setStyle(&main_window_form::PageToolbarStyle::shared());             // the bar's look
      if (auto* button = qobject_cast<QToolButton*>(w); button && a->menu())  // the "Xml" drop-down button
        button->setPopupMode(QToolButton::InstantPopup);
    }
    buttons.clear();
    LayoutToolbarHeadersOf(form_);  // the new buttons take their widths
  }
  TForm1& form_;
  QToolBar* bar_;
};

// The menu bar lays all its titles out again for each of its items that changes: during a sync it
// does so once, at the end, for all of them (it keeps nothing of the item that changed).
class MenuBarLaidOutOnce : public QObject {
 public:
  explicit MenuBarLaidOutOnce(QWidget* bar) : bar_(bar) { bar_->installEventFilter(this); }
  ~MenuBarLaidOutOnce() override {
    bar_->removeEventFilter(this);
    if (!changed_) return;
    QActionEvent event(QEvent::ActionChanged, changed_);
    QCoreApplication::sendEvent(bar_, &event);
  }
  MenuBarLaidOutOnce(const MenuBarLaidOutOnce&) = delete;
  MenuBarLaidOutOnce& operator=(const MenuBarLaidOutOnce&) = delete;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != bar_ || event->type() != QEvent::ActionChanged) return false;
    changed_ = static_cast<QActionEvent*>(event)->action();
    return true;
  }

 private:
  QWidget* bar_;
  QPointer<QAction> changed_;
};

MainMenusHolder* HolderOf(TForm1& form) { return form.findChild<MainMenusHolder*>(QStringLiteral("MainMenusHolder")); }

QString Geometry(const QRect& r) {
  return QStringLiteral("%1x%2 Top=%3 Left=%4").arg(r.width()).arg(r.height()).arg(r.top()).arg(r.left());
}

// The four lines of "Posizione Finestra".
QString WindowPositionText(TForm1& form) {
  const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
  const QRect full = screen ? screen->geometry() : QRect();
  const QRect work = screen ? screen->availableGeometry() : QRect();
  const QRect desktop = screen ? screen->virtualGeometry() : QRect();
  return QStringLiteral("Schermo = %1x%2\nWorkArea = ").arg(full.width()).arg(full.height()) + Geometry(work) +
         QStringLiteral("\nDesktop = ") + Geometry(desktop) + QStringLiteral("\nForm = ") + Geometry(form.geometry());
}

void FillMenu(TForm1& form, MainMenusHolder& h, const QString& name);

// The menu's items go in just before it first shows.
void FillOnFirstShow(TForm1& form, MainMenusHolder& h, QMenu* menu) {
  const QString name = menu->objectName();
  QObject::connect(menu, &QMenu::aboutToShow, &form, [&form, &h, name] { FillMenu(form, h, name); });
}

QWidget* ContainerWidget(TForm1& form, MainMenusHolder& h, const QString& parent) {
  if (parent == kMainMenuBar) return form.menuBar();
  if (parent == kRegistryToolBar) return form.ToolBarAnagrafica;
  if (parent == kSalesToolBar) return form.ToolBarVendite;
  if (!h.menus.contains(parent)) {
    auto* popup = new QMenu(&form);
    popup->setObjectName(parent);
    h.menus.insert(parent, popup);
    FillOnFirstShow(form, h, popup);
  }
  return h.menus.value(parent);
}

// An item inside a menu or a pop-up (not on the menu bar or a toolbar).
bool IsMenuItem(const MainCommand& c) {
  return c.parent != kMainMenuBar && c.parent != kRegistryToolBar && c.parent != kSalesToolBar;
}

QAction* NewCommandAction(TForm1& form, const MainCommand& c, QObject* parent) {
  auto* action = new QAction(c.caption, parent);
  action->setObjectName(c.name);
  if (c.kind == MainItemKind::Check) action->setCheckable(true);
  if (!c.hint.isEmpty()) action->setToolTip(c.hint);
  const QString name = c.name;
  QObject::connect(action, &QAction::triggered, &form, [&form, name] { RunMainCommand(name, form); });
  return action;
}

QMenu* NewMenu(TForm1& form, MainMenusHolder& h, const MainCommand& c, QWidget* parent) {
  auto* menu = new QMenu(c.caption, parent);
  menu->setObjectName(c.name);
  h.menus.insert(c.name, menu);
  FillOnFirstShow(form, h, menu);
  return menu;
}

// Puts the menu's items in, in the table's order, and shows their state.
void FillMenu(TForm1& form, MainMenusHolder& h, const QString& name) {
  QMenu* menu = h.menus.value(name);
  if (menu == nullptr) return;
  const QList<int> rows = h.pending.take(name);
  if (rows.isEmpty()) return;
  const std::vector<MainCommand>& table = MainCommandTable();
  for (int row : rows) {
    const MainCommand& c = table[std::size_t(row)];
    QAction* action = nullptr;
    if (c.kind == MainItemKind::Separator) {
      action = menu->addSeparator();
      action->setObjectName(c.name);
    } else if (c.kind == MainItemKind::Menu) {
      action = menu->addMenu(NewMenu(form, h, c, menu));
      action->setObjectName(c.name);
    } else {
      action = h.actions.contains(c.name) ? h.actions.value(c.name) : NewCommandAction(form, c, &h);
      h.unmade.remove(c.name);
      menu->addAction(action);
    }
    h.actions.insert(c.name, action);
  }
  SyncMainMenus(form);
}

// Every menu filled, for a look-up of an item not placed yet: each round fills the menus made
// so far, which makes their sub-menus for the next.
void FillAllMenus(TForm1& form, MainMenusHolder& h) {
  bool filled = true;
  while (filled) {
    filled = false;
    for (const QString& name : h.pending.keys())
      if (h.menus.contains(name)) {
        FillMenu(form, h, name);
        filled = true;
      }
  }
}

void Build(TForm1& form, MainMenusHolder& h) {
  auto* registryButtons = new ButtonsOnFirstShow(form, form.ToolBarAnagrafica, &h);
  auto* salesButtons = new ButtonsOnFirstShow(form, form.ToolBarVendite, &h);
  for (const QString& popup : {kSalesPopup, kEInvoicePopup}) ContainerWidget(form, h, popup);
  const std::vector<MainCommand>& table = MainCommandTable();
  for (int row = 0; row < int(table.size()); ++row) {
    const MainCommand& c = table[std::size_t(row)];
    if (IsMenuItem(c)) {
      // Made now only when it is a command, for its shortcut; placed when its menu shows.
      h.pending[c.parent].append(row);
      if (c.kind != MainItemKind::Separator && c.kind != MainItemKind::Menu) h.unmade.insert(c.name, row);
      continue;
    }
    QWidget* container = ContainerWidget(form, h, c.parent);
    QAction* action = nullptr;
    ButtonsOnFirstShow* deferred = c.parent == kRegistryToolBar ? registryButtons
                                   : c.parent == kSalesToolBar  ? salesButtons
                                                                : nullptr;
    if (deferred && c.kind == MainItemKind::Separator) {
      action = new QAction(container);
      action->setSeparator(true);
      deferred->buttons << action;
    } else if (c.kind == MainItemKind::Separator) {
      if (auto* bar = qobject_cast<QToolBar*>(container))
        action = bar->addSeparator();
      else
        action = static_cast<QMenu*>(container)->addSeparator();
    } else if (c.kind == MainItemKind::Menu && c.parent != kSalesToolBar) {
      action = static_cast<QMenuBar*>(container)->addMenu(NewMenu(form, h, c, container));
    } else {
      action = NewCommandAction(form, c, container);
      if (deferred)
        deferred->buttons << action;
      else
        container->addAction(action);
      if (c.kind == MainItemKind::Menu)  // the "Xml" drop-down button
        action->setMenu(h.menus.value(kEInvoicePopup) ? h.menus.value(kEInvoicePopup)
                                                      : static_cast<QMenu*>(ContainerWidget(form, h, kEInvoicePopup)));
    }
    action->setObjectName(c.name);
    h.actions.insert(c.name, action);
  }
  registryButtons->putWhenShown();
  salesButtons->putWhenShown();
  // "&Anagrafica" and "&Vendite" clicked on the bar show their pages.
  for (const QString& name : {QStringLiteral("Anagrafica_1"), QStringLiteral("Vendite_2")})
    QObject::connect(h.menus.value(name), &QMenu::aboutToShow, &form, [&form, name] { RunMainCommand(name, form); });
  // The sales page's pop-up.
  QMenu* popup = h.menus.value(kSalesPopup);
  form.TabSheet2->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(form.TabSheet2, &QWidget::customContextMenuRequested, &form,
                   [&form, popup](const QPoint& p) { popup->exec(form.TabSheet2->mapToGlobal(p)); });
  form.ToolBarVendite->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(form.ToolBarVendite, &QWidget::customContextMenuRequested, &form,
                   [&form, popup](const QPoint& p) { popup->exec(form.ToolBarVendite->mapToGlobal(p)); });
}

// The routines that are windows: every subsystem's forms bind theirs; the users form is
// bound here, with the main window as its parent.
void BindWindowRoutines(TForm1& form) {
  QHash<QString, MainRoutine> windows;
  CommandRoutineTable table(windows);
  RegisterAllFormCommandRoutines(table);
  QHash<QString, MainRoutine>& r = CommandRoutines().Routines;
  r.insert(windows);
  r.insert(QStringLiteral("ShowUserAccessForm"), [&form](const QStringList&) {
    ShowUserAccessForm(&form);
    return false;
  });
  MainRoutines().WindowPositionText = [&form] { return WindowPositionText(form); };
}

// Every item's state on its action; the menu bar laid out once for all its changes.
void ShowItemStates(TForm1& form, MainMenusHolder& h, const MainMenusState& m) {
  const MenuBarLaidOutOnce barOnce(form.menuBar());
  // A command of a menu not shown yet gets its action when it has a key: the key works from the start.
  for (auto it = h.unmade.begin(); it != h.unmade.end();) {
    const auto state = m.Items.constFind(it.key());
    if (state == m.Items.constEnd() || state->shortcut.isEmpty()) {
      ++it;
      continue;
    }
    const MainCommand& c = MainCommandTable()[std::size_t(it.value())];
    h.actions.insert(c.name, NewCommandAction(form, c, &h));
    it = h.unmade.erase(it);
  }
  for (auto it = h.actions.constBegin(); it != h.actions.constEnd(); ++it) {
    const auto state = m.Items.constFind(it.key());
    if (state == m.Items.constEnd()) continue;
    QAction* a = it.value();
    if (!a->isSeparator()) a->setText(state->caption);
    a->setVisible(state->visible);
    a->setEnabled(state->enabled);
    if (a->isCheckable()) a->setChecked(state->checked);
    // Reading a key sequence from its text is the costly step of a sync: only for a changed text.
    const auto made = h.shortcuts.constFind(a);
    if (made == h.shortcuts.constEnd() || *made != state->shortcut) {
      a->setShortcut(QKeySequence(state->shortcut));
      h.shortcuts.insert(a, state->shortcut);
      // An item whose menu has not shown yet answers its shortcut through the window.
      if (!state->shortcut.isEmpty() && a->associatedObjects().isEmpty()) form.addAction(a);
    }
  }
}

}  // namespace main_menus_form

void InstallMainMenus(TForm1& form) {
  using namespace main_menus_form;
  if (HolderOf(form)) return;
  auto* holder = new MainMenusHolder(&form);
  Build(form, *holder);
  BindWindowRoutines(form);
  MainMenus().Changed = [&form] { SyncMainMenus(form); };
  MainTitle().Changed = [&form] { ShowMainFurniture(form); };
  SyncMainMenus(form);
}

void SyncMainMenus(TForm1& form) {
  main_menus_form::MainMenusHolder* h = main_menus_form::HolderOf(form);
  if (!h) return;
  main_menus_form::ShowItemStates(form, *h, MainMenus());
  LayoutToolbarHeadersOf(form);
  form.PanelMenuVert->sync();
}

QAction* MainMenuAction(TForm1& form, const QString& name) {
  main_menus_form::MainMenusHolder* h = main_menus_form::HolderOf(form);
  if (h == nullptr) return nullptr;
  if (!h->actions.contains(name)) main_menus_form::FillAllMenus(form, *h);
  return h->actions.value(name);
}

}  // namespace core
