// The main window's menus, toolbars and pop-up menus, built from the command table.
#include "shell/forms/main_menus.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "shell/forms/main_status.h"
#include "shell/forms/main_window.h"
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
      w->ensurePolished();  // sized by their style sheet's metrics, as the buttons shown so far
      if (auto* button = qobject_cast<QToolButton*>(w); button && a->menu())  // the "Xml" drop-down button
        button->setPopupMode(QToolButton::InstantPopup);
    }
    buttons.clear();
    LayoutToolbarHeadersOf(form_);  // the new buttons take their widths
  }
  TForm1& form_;
  QToolBar* bar_;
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

QWidget* ContainerWidget(TForm1& form, MainMenusHolder& h, const QString& parent) {
  if (parent == kMainMenuBar) return form.menuBar();
  if (parent == kRegistryToolBar) return form.ToolBarAnagrafica;
  if (parent == kSalesToolBar) return form.ToolBarVendite;
  if (!h.menus.contains(parent)) {
    auto* popup = new QMenu(&form);
    popup->setObjectName(parent);
    h.menus.insert(parent, popup);
  }
  return h.menus.value(parent);
}

void Build(TForm1& form, MainMenusHolder& h) {
  auto* registryButtons = new ButtonsOnFirstShow(form, form.ToolBarAnagrafica, &h);
  auto* salesButtons = new ButtonsOnFirstShow(form, form.ToolBarVendite, &h);
  for (const MainCommand& c : MainCommandTable()) {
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
      auto* menu = new QMenu(c.caption, container);
      menu->setObjectName(c.name);
      h.menus.insert(c.name, menu);
      if (auto* bar = qobject_cast<QMenuBar*>(container))
        action = bar->addMenu(menu);
      else
        action = static_cast<QMenu*>(container)->addMenu(menu);
    } else {
      action = new QAction(c.caption, container);
      if (deferred)
        deferred->buttons << action;
      else
        container->addAction(action);
      if (c.kind == MainItemKind::Check) action->setCheckable(true);
      if (!c.hint.isEmpty()) action->setToolTip(c.hint);
      if (c.kind == MainItemKind::Menu)  // the "Xml" drop-down button
        action->setMenu(h.menus.value(kEInvoicePopup) ? h.menus.value(kEInvoicePopup)
                                                      : static_cast<QMenu*>(ContainerWidget(form, h, kEInvoicePopup)));
      const QString name = c.name;
      QObject::connect(action, &QAction::triggered, &form, [&form, name] { RunMainCommand(name, form); });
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
  const MainMenusState& m = MainMenus();
  for (auto it = h->actions.constBegin(); it != h->actions.constEnd(); ++it) {
    const auto state = m.Items.constFind(it.key());
    if (state == m.Items.constEnd()) continue;
    QAction* a = it.value();
    if (!a->isSeparator()) a->setText(state->caption);
    a->setVisible(state->visible);
    a->setEnabled(state->enabled);
    if (a->isCheckable()) a->setChecked(state->checked);
    // Reading a key sequence from its text is the costly step of a sync: only for a changed text.
    const auto made = h->shortcuts.constFind(a);
    if (made == h->shortcuts.constEnd() || *made != state->shortcut) {
      a->setShortcut(QKeySequence(state->shortcut));
      h->shortcuts.insert(a, state->shortcut);
    }
  }
  LayoutToolbarHeadersOf(form);
}

QAction* MainMenuAction(TForm1& form, const QString& name) {
  main_menus_form::MainMenusHolder* h = main_menus_form::HolderOf(form);
  return h ? h->actions.value(name) : nullptr;
}

}  // namespace core
