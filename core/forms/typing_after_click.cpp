// A key typed on a grid cell just after a click on it.
#include "core/forms/typing_after_click.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace core {

namespace {

// The view's own edit with its trigger, reached as a double click reaches it: that trigger drops
// the editing the click left pending and opens the editor now.
struct EditAccess : QAbstractItemView {
  static bool openNow(QAbstractItemView& view, const QModelIndex& index) {
    const auto edit =
        static_cast<bool (QAbstractItemView::*)(const QModelIndex&, EditTrigger, QEvent*)>(&EditAccess::edit);
    return (view.*edit)(index, DoubleClicked, nullptr);
  }
  static bool idle(const QAbstractItemView& view) { return (view.*(&EditAccess::state))() == NoState; }
};

bool PrintableKey(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

bool ModifierOnly(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return true;
    default: return false;
  }
}

class TypeAtOnce : public QObject {
 public:
  static constexpr const char* kName = "TypeAtOnceAfterAClick";
  explicit TypeAtOnce(QAbstractItemView& view) : QObject(&view), view_(view) {
    setObjectName(QLatin1String(kName));
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_.viewport() && event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      clicked_ = view_.indexAt(mouse->position().toPoint());
      return false;
    }
    if (watched != &view_ || event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Shift held for a capital is not a key of its own.
    if (ModifierOnly(key)) return false;
    const QModelIndex current = view_.currentIndex();
    // Only the first key after the click: the editor it opens takes the keys that follow. Once
    // the editing the click left pending has opened the editor, the keys go to it, not here.
    const bool pending = clicked_.isValid() && clicked_ == current;
    clicked_ = QPersistentModelIndex();
    if (!pending || !EditAccess::idle(view_)) return false;
    // F2, the key that opens a cell for editing, opens it now too.
    if (key.key() == Qt::Key_F2 && key.modifiers() == Qt::NoModifier)
      return (view_.editTriggers() & QAbstractItemView::EditKeyPressed) && EditAccess::openNow(view_, current);
    if (!PrintableKey(key) || !(view_.editTriggers() & QAbstractItemView::AnyKeyPressed)) return false;
    if (!EditAccess::openNow(view_, current)) return false;
    QWidget* editor = view_.indexWidget(current);
    if (editor == nullptr) return false;
    QWidget* target = editor->focusProxy() ? editor->focusProxy() : editor;
    QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QApplication::sendEvent(target, &typed);
    return true;
  }

 private:
  QAbstractItemView& view_;
  QPersistentModelIndex clicked_;  // the cell of the last click, until the next key
};

}  // namespace

void TypeAtOnceAfterAClick(QAbstractItemView& view) {
  // Found by its name: the filter declares no meta-object of its own to be found by its class.
  if (view.findChild<QObject*>(QLatin1String(TypeAtOnce::kName), Qt::FindDirectChildrenOnly) == nullptr)
    new TypeAtOnce(view);
}

}  // namespace core
