// Enter and Tab in a grid cell being typed: taken on the application before the cell's delegate sees it.
#include "core/forms/grid_cell_commit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/forms/typing_after_click.h"

namespace core {

namespace grid_cell_commit {

const QString kCommitName = QStringLiteral("brisovalCellCommit");

bool IsCellEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }
bool IsCellTab(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
         !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The text of a cell's editor written to its cell and the editor closed; false, the editor left
// open, when its validator cannot make the text acceptable, as Qt's own Enter does.
bool WriteAndClose(QAbstractItemView& view, QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->hasAcceptableInput()) {
    if (const QValidator* validator = line->validator()) {
      QString text = line->text();
      validator->fixup(text);
      line->setText(text);
    }
    if (!line->hasAcceptableInput()) return false;
  }
  QAbstractItemDelegate* delegate = view.itemDelegateForIndex(view.currentIndex());
  if (delegate == nullptr) delegate = view.itemDelegate();
  const QPointer<QWidget> alive(editor);
  Q_EMIT delegate->commitData(editor);
  if (alive) Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

// The grid's own handling of the key on a cell, as for one not typed into.
void SendAgain(QAbstractItemView& view, const QKeyEvent& key) {
  QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
  QCoreApplication::sendEvent(&view, &again);
}

// What a grid given to InstallCellCommit keeps: its Enter, and the rules held while Enter writes
// a cell.
class CellCommit : public QObject {
 public:
  CellCommit(QAbstractItemView& view, std::function<bool(const QKeyEvent&)> enter)
      : QObject(&view), view_(view), enter_(std::move(enter)) {
    setObjectName(kCommitName);
  }

  bool writing() const { return writing_; }
  bool endingTyping() const { return endingTyping_; }
  void hold(const std::function<void()>& rules) { held_.push_back(rules); }

  // Enter or Tab in the cell editor: the text written once, the editor closed, the held rules run,
  // then the grid's Enter, or the key on the grid as on a cell not typed into (Tab goes on to the
  // next cell or to the next control, as the grid gives it).
  void keyInEditor(QWidget* editor, const QKeyEvent& key) {
    writing_ = true;
    const bool written = WriteAndClose(view_, editor);
    writing_ = false;
    if (!written) return;
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (const auto& rules : held) rules();
    if (enter_ && IsCellEnter(key)) {
      endingTyping_ = true;
      enter_(key);
      endingTyping_ = false;
      return;
    }
    SendAgain(view_, key);
  }

  bool enterOnGrid(const QKeyEvent& key) { return enter_ && enter_(key); }

 private:
  QAbstractItemView& view_;
  std::function<bool(const QKeyEvent&)> enter_;
  bool writing_ = false;
  bool endingTyping_ = false;
  std::vector<std::function<void()>> held_;
};

CellCommit* CommitOf(const QAbstractItemView& view) {
  return static_cast<CellCommit*>(view.findChild<QObject*>(kCommitName, Qt::FindDirectChildrenOnly));
}

// The cell editor that holds `widget` (itself or a part of it): on a grid given to
// InstallCellCommit, the widget on the grid's viewport that the key went to (the program puts no
// other widget there that takes keys); on another grid, the editor of its current cell only.
std::pair<QAbstractItemView*, QWidget*> EditorHolding(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    QWidget* viewport = w->parentWidget();
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (view == nullptr || view->viewport() != viewport) continue;
    const bool editing = view->indexWidget(view->currentIndex()) == w;
    return CommitOf(*view) || editing ? std::pair{view, w} : std::pair<QAbstractItemView*, QWidget*>{};
  }
  return {};
}

class EnterTaker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !target->isWidgetType()) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!IsCellEnter(key) && !IsCellTab(key)) return false;
    auto* widget = static_cast<QWidget*>(target);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
      CellCommit* commit = CommitOf(*view);
      return IsCellEnter(key) && commit && commit->enterOnGrid(key);
    }
    // A text editor in a cell keeps its Enter for a new line and its Tab.
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) return false;
    const auto [view, editor] = EditorHolding(widget);
    if (view == nullptr) return false;
    if (CellCommit* commit = CommitOf(*view)) {
      commit->keyInEditor(editor, key);
      return true;
    }
    // Tab in a cell being typed of a grid whose Tab goes to the next control: the cell written,
    // then on to the next control, not into the next cell's editor.
    if (!IsCellTab(key) || view->tabKeyNavigation()) return false;
    if (WriteAndClose(*view, editor)) SendAgain(*view, key);
    return true;
  }
};

}  // namespace grid_cell_commit

using namespace grid_cell_commit;

void TakeKeysOfCellEditors() {
  // Filtered on the application, whose filters see a key before any object's: the delegate's
  // own filter on the editor is installed after the editor is made, so it would come first.
  static QPointer<QObject> taker;  // installed once for the run
  if (!taker && QCoreApplication::instance()) {
    taker = new EnterTaker(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(taker);
  }
}

void InstallCellCommit(QAbstractItemView& view, std::function<bool(const QKeyEvent&)> enter) {
  TakeKeysOfCellEditors();
  delete CommitOf(view);
  new CellCommit(view, std::move(enter));
  TypeAtOnceAfterAClick(view);
}

bool EnterStaysOnCell(const QKeyEvent&) { return true; }

void MoveToNextCell(QAbstractItemView& view, int columns) {
  QAbstractItemModel* model = view.model();
  if (!model) return;
  const QModelIndex current = view.currentIndex();
  const int row = std::max(0, current.row()), column = current.column();
  if (column + 1 < columns)
    view.setCurrentIndex(model->index(row, column + 1));
  else if (row + 1 < model->rowCount())
    view.setCurrentIndex(model->index(row + 1, 0));
}

bool EnterEndsTyping(const QAbstractItemView& view) {
  const CellCommit* commit = CommitOf(view);
  return commit && commit->endingTyping();
}

void RunAfterCellCommit(QAbstractItemView& view, const std::function<void()>& rules) {
  CellCommit* commit = CommitOf(view);
  if (commit && commit->writing())
    commit->hold(rules);
  else
    rules();
}

}  // namespace core
