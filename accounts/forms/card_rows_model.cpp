// The monthly card's rows seen by its grid.
#include "accounts/forms/card_rows_model.h"

namespace accounts {

CardRowsModel::CardRowsModel(CardRows& rows, const QStringList& titles, QObject* parent)
    : QAbstractTableModel(parent), rows_(&rows), titles_(titles) {}

int CardRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_->size()); }

int CardRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCardColumns; }

QVariant CardRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_->size() || index.column() >= kCardColumns) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return (*rows_)[index.row()][std::size_t(index.column())];
  if (role == Qt::TextAlignmentRole)
    return int((IsCardAmountColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return {};
}

QVariant CardRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole)) return titles_.value(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CardRowsModel::flags(const QModelIndex& index) const {
  // Which rows may be typed into is the grid's (its protection), not the row's.
  return editable_ ? QAbstractTableModel::flags(index) | Qt::ItemIsEditable : QAbstractTableModel::flags(index);
}

bool CardRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !editable_ || !index.isValid() || index.row() >= rows_->size() ||
      index.column() >= kCardColumns)
    return false;
  QString& cell = (*rows_)[index.row()][std::size_t(index.column())];
  const QString text = value.toString();
  if (cell == text) return true;
  cell = text;
  Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

bool CardRowsModel::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || !editable_ || row < 0 || row > rows_->size() || count <= 0) return false;
  beginInsertRows(parent, row, row + count - 1);
  rows_->insert(row, count, CardRow{});
  endInsertRows();
  return true;
}

void CardRowsModel::beginReplace() { beginResetModel(); }

void CardRowsModel::endReplace() { endResetModel(); }

void CardRowsModel::forgetRows() {
  beginResetModel();
  rows_ = &none_;
  editable_ = false;
  endResetModel();
}

void CardRowsModel::rowChanged(int row) {
  if (row >= 0 && row < rows_->size()) Q_EMIT dataChanged(index(row, 0), index(row, kCardColumns - 1));
}

}  // namespace accounts
