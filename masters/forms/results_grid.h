#pragma once
// DrawGrid1, the results grid of the search: a view over the search's text store (row 0 the
// header) that paints the cells in their colours and turns clicks and keys into the marks.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace masters {

// The text store's rows below the header as a table model.
class ResultsGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void reload();
  void refreshCells();
};

class TResultsGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TResultsGrid(QWidget* parent = nullptr);
  ResultsGridModel* gridModel() const { return model_; }
  // The state's rows, widths and current cell shown again.
  void reload();
  void applyWidths();
  // Text-store row and column of the current cell.
  int currentGridRow() const;
  int currentGridColumn() const;
  void setCurrentGridCell(int row, int column);

 Q_SIGNALS:
  void markToggled();
  void cellClicked();
  void headerFieldChosen(int column);
  void typedCharacter(const QString& text);
  void rightButtonOnCell(bool withShiftOrCtrl);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool answers() const;
  ResultsGridModel* model_;
  bool rangeStarted_ = false;
};

}  // namespace masters
