#pragma once
// The line editor's cell painting: the colours and alignment of each cell of the lines grid and
// of the deadlines grid, over the system's cell painter.
#include <QStyledItemDelegate>
#include <array>
#include <functional>

class QTableView;

namespace core {
class GridCellPainter;
}

namespace entry {

// How a cell is drawn: its background and text colours (Windows colour values) and alignment.
struct EditorCellLook {
  int background = 0;
  int text = 0;
  bool right = false;
  bool centre = false;
};

class EditorCellPainter : public QStyledItemDelegate {
 public:
  EditorCellPainter(QTableView* view, bool deadlines);
  // The look of the cell as the grid stands now (its row markers, the cursor row, the stripes).
  EditorCellLook look(const QModelIndex& index) const;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  // A cell's editor tells each text typed into it (the grid column and the text so far).
  using TypingWatcher = std::function<void(int column, const QString& text)>;
  void setTypingWatcher(TypingWatcher watcher) { typing_ = std::move(watcher); }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  core::GridCellPainter& painterOf(const EditorCellLook& l) const;
  QTableView* view_;
  bool deadlines_;
  std::array<core::GridCellPainter*, 4> painters_{};
  TypingWatcher typing_;
};

}  // namespace entry
