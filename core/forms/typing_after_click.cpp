// The click on the current cell of a grid and the keys typed before its editor opens.
#include "core/forms/typing_after_click.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QTimer>

namespace core {

namespace typing_after_click {

const QString kName = QStringLiteral("brisovalClickThenType");

class ClickThenType : public QObject {
 public:
  explicit ClickThenType(QAbstractItemView& view) : QObject(&view), view_(view) {
    setObjectName(kName);
    wait_.setSingleShot(true);
    connect(&wait_, &QTimer::timeout, this, [this] { openEditor(); });
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const QModelIndex cell = view_.indexAt(mouse.position().toPoint());
        pressed_ = target == view_.viewport() && mouse.button() == Qt::LeftButton && cell.isValid() &&
                           cell == view_.currentIndex() && !editing()
                       ? QPersistentModelIndex(cell)
                       : QPersistentModelIndex();
        wait_.stop();
        break;
      }
      case QEvent::MouseButtonRelease: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (target == view_.viewport() && pressed_.isValid() &&
            view_.indexAt(mouse.position().toPoint()) == QModelIndex(pressed_))
          wait_.start(QApplication::doubleClickInterval());
        break;
      }
      case QEvent::MouseButtonDblClick:
        wait_.stop();  // the grid's own double click
        break;
      case QEvent::KeyPress:
        // The key opens the editor itself (Qt's "any key" trigger) and goes into it.
        if (target == &view_) wait_.stop();
        break;
      default: break;
    }
    return false;
  }

 private:
  bool editing() const { return view_.indexWidget(view_.currentIndex()) != nullptr; }
  void openEditor() {
    // Qt's edit() of a cell forces the editor open: a grid locked meanwhile stays closed.
    if (pressed_.isValid() && QModelIndex(pressed_) == view_.currentIndex() && !editing() &&
        view_.editTriggers() != QAbstractItemView::NoEditTriggers)
      view_.edit(view_.currentIndex());
  }

  QAbstractItemView& view_;
  QPersistentModelIndex pressed_;
  QTimer wait_;
};

}  // namespace typing_after_click

void OpenEditorOnClickOfCurrentCell(QAbstractItemView& view) {
  if (view.findChild<QObject*>(typing_after_click::kName, Qt::FindDirectChildrenOnly) == nullptr)
    new typing_after_click::ClickThenType(view);
}

void OpenToTyping(QAbstractItemView& view) {
  view.setEditTriggers(TypingEditTriggers());
  OpenEditorOnClickOfCurrentCell(view);
}

}  // namespace core
