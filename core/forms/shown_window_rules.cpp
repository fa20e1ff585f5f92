// The rules every window keeps as it shows: within its screen, its text boxes at their start.
#include "core/forms/shown_window_rules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/tab_page_keys.h"
#include "core/forms/text_box_tabs.h"

namespace core {

namespace shown_window_rules {

// A text box shown once already: its cursor is the user's from then on.
constexpr char kTextBoxShown[] = "textBoxShownOnce";

// A window the user moves and sizes: not a menu, a tool tip or a window they maximised.
bool IsPlacedWindow(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) &&
         (w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

// Before the box's first showing, which brings its cursor into view.
void OpenAtStart(QTextEdit& box) {
  if (box.property(kTextBoxShown).toBool()) return;
  box.setProperty(kTextBoxShown, true);
  QTextCursor cursor = box.textCursor();
  if (cursor.hasSelection() || cursor.position() == 0) return;
  cursor.movePosition(QTextCursor::Start);
  box.setTextCursor(cursor);
}

// A dialog's button its window made the default, seen before the dialog first shows: only then
// does Qt make the first button after the focus of its own accord, whatever it does.
constexpr char kDialogSeen[] = "dialogShownOnce";
constexpr char kMadeDefault[] = "madeDefaultByItsWindow";

void NoteMadeDefaults(QDialog& dialog) {
  if (dialog.property(kDialogSeen).toBool()) return;
  dialog.setProperty(kDialogSeen, true);
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->isDefault()) b->setProperty(kMadeDefault, true);
}

bool IsInvio(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return && key.modifiers() == Qt::NoModifier) ||
         (key.key() == Qt::Key_Enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

// Invio that a field lets through to a dialog that said nothing of it presses the dialog's default
// button only when its window made it the default, or it is its "OK": never the button Qt picked
// for being the first after the focus, which may delete, launch, import or put defaults back.
bool InvioPressesNoButton(const QDialog& dialog) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (!b->isDefault() || !b->isVisible()) continue;
    QString caption = b->text();
    caption.remove(QLatin1Char('&'));
    return !b->property(kMadeDefault).toBool() &&
           caption.trimmed().compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0;
  }
  return false;
}

// Whether the focus is in a grid, list or tree of the window (a cell editor among it).
bool FocusInItemView() {
  for (QWidget* w = QApplication::focusWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (qobject_cast<QAbstractItemView*>(w)) return true;
  return false;
}

// Invio let through to `dialog`: true when the rule took it (what the window said was pressed, or
// nothing), false when Qt's own handling goes on. Let through by a grid, list or tree it presses
// nothing: a cell not typed, a row or a page chosen is work in the grid, not a confirmation (a
// grid whose Enter chooses takes the key itself, or its window says so).
bool TakeInvio(QDialog& dialog) {
  const InvioChoice choice = InvioChoiceOf(dialog);
  if (FocusInItemView() && !choice.fromLists) return true;
  if (!choice.said) return InvioPressesNoButton(dialog);
  if (choice.button != nullptr && choice.button->isVisible() && choice.button->isEnabled()) choice.button->click();
  return true;
}

class ShownWindowRules : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (TypeTabOnCtrlTab(*watched, key) || ChangeTabPageByKey(*watched, key)) return true;
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog == nullptr || !IsInvio(key) || !TakeInvio(*dialog)) return false;
      event->accept();
      return true;
    }
    if (type == QEvent::Show) {
      if (auto* dialog = qobject_cast<QDialog*>(watched)) NoteMadeDefaults(*dialog);
    }
    if ((type != QEvent::Show && type != QEvent::Resize) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (type == QEvent::Show) {
      if (auto* box = qobject_cast<QTextEdit*>(w)) OpenAtStart(*box);
      LetTabMoveOn(*w);
    }
    // Shown, or grown (or shrunk) while shown: back within the screen. Fitting resizes the window
    // no further once it fits.
    if (w->isVisible() && IsPlacedWindow(*w) && !fitting_) {
      fitting_ = true;
      FitWindowToScreen(*w);
      fitting_ = false;
    }
    return false;
  }

 private:
  bool fitting_ = false;
};

}  // namespace shown_window_rules

// The rules installed on the application, owned by it; one for the run.
QPointer<shown_window_rules::ShownWindowRules>& InstalledRules() {
  static QPointer<shown_window_rules::ShownWindowRules> rules;
  return rules;
}

void InstallShownWindowRules() {
  if (InstalledRules() != nullptr || QCoreApplication::instance() == nullptr) return;
  InstalledRules() = new shown_window_rules::ShownWindowRules(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(InstalledRules());
}

bool ShownWindowRulesInstalled() { return InstalledRules() != nullptr; }

void RemoveShownWindowRules() { delete InstalledRules().data(); }

}  // namespace core
