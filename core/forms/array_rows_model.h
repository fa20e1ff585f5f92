#pragma once
// The rows of a window kept as a list of fixed-width rows of texts (a card's, a ledger's), as the
// window's grid shows and edits them: the window's own texts, not copied into items, so that a
// row shown costs what its texts cost. A typed cell is written into its row alone; a paste past
// the last row adds empty rows; the caller replaces or rewrites rows and says so.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <array>

namespace core {

template <std::size_t Columns>
class ArrayRowsModel : public QAbstractTableModel {
 public:
  using Row = std::array<QString, Columns>;
  using Rows = QList<Row>;

  // Over rows, which the caller keeps.
  ArrayRowsModel(Rows& rows, const QStringList& titles, QObject* parent = nullptr)
      : QAbstractTableModel(parent), rows_(&rows), titles_(titles) {}

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_->size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(Columns); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rows_->size() || index.column() >= int(Columns)) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return (*rows_)[index.row()][std::size_t(index.column())];
    if (role == Qt::TextAlignmentRole) return alignment(index.column());
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole))
      return titles_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Which rows may be typed into is the grid's (its protection), not the row's.
    return editable_ ? QAbstractTableModel::flags(index) | Qt::ItemIsEditable : QAbstractTableModel::flags(index);
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !editable_ || !index.isValid() || index.row() >= rows_->size() ||
        index.column() >= int(Columns))
      return false;
    QString& cell = (*rows_)[index.row()][std::size_t(index.column())];
    const QString text = value.toString();
    if (cell == text) return true;
    cell = text;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
  }
  // Empty rows added (a paste beyond the last row).
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override {
    if (parent.isValid() || !editable_ || row < 0 || row > rows_->size() || count <= 0) return false;
    beginInsertRows(parent, row, row + count - 1);
    rows_->insert(row, count, Row{});
    endInsertRows();
    return true;
  }

  // A window opened read-only, or closing, takes no text into its cells.
  void setEditable(bool editable) { editable_ = editable; }
  // The rows replaced by the caller (the grid forgets them between the two calls).
  void beginReplace() { beginResetModel(); }
  void endReplace() { endResetModel(); }
  // A row rewritten in place by the caller.
  void rowChanged(int row) {
    if (row >= 0 && row < rows_->size()) Q_EMIT dataChanged(index(row, 0), index(row, int(Columns) - 1));
  }
  // The caller's rows about to go (its window closing): the grid shows none and takes no text.
  void forgetRows() {
    beginResetModel();
    rows_ = &none_;
    editable_ = false;
    endResetModel();
  }

 protected:
  // A column's alignment (Qt::TextAlignmentRole); none: the grid's own.
  virtual QVariant alignment(int column) const {
    (void)column;
    return {};
  }
  Rows& rows() { return *rows_; }

 private:
  Rows* rows_;
  Rows none_;
  QStringList titles_;
  bool editable_ = true;
};

}  // namespace core
