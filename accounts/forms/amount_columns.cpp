// Right-aligned amount columns.
#include "accounts/forms/amount_columns.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace accounts {

namespace amount_columns {

// Shifts the text of chosen grid columns to the right edge through one delegate shared by those
// columns; only the display alignment changes, not the model's data.
class RightAlignedCell : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  }
};

}  // namespace amount_columns

void AlignAmountColumns(QAbstractItemView& grid, std::initializer_list<int> columns) {
  // The grid is the delegate's parent and so deletes it, as a view takes no ownership of a column
  // delegate.
  auto* delegate = new amount_columns::RightAlignedCell(&grid);
  for (const int column : columns) grid.setItemDelegateForColumn(column, delegate);
}

}  // namespace accounts
