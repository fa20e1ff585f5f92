#pragma once
// The small table button at the right edge of a grid's current row. It is placed again whenever
// the current row changes; it hides as soon as the grid scrolls or a key is pressed in it, since
// it would no longer sit beside the row it was placed for.
#include <QToolButton>

class QTableWidget;

namespace masters {

class RowTableButton : public QToolButton {
 public:
  explicit RowTableButton(QTableWidget* grid);

  // Shows the button beside `row` when the row has a table and lies wholly inside the visible
  // part of the grid; hides it otherwise.
  void place(int row, bool hasTable, const QString& hint);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeAgain();
  QTableWidget* grid_;
  // The last placing, kept for when the grid changes size.
  int row_ = -1;
  bool hasTable_ = false;
};

}  // namespace masters
