// The rows of a movement list seen by its grid, sort and print.
#include "warehouse/forms/movement_rows_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "core/library_routines.h"
#include "core/system_data.h"

namespace warehouse {

namespace movement_rows_model {

// The text colour of a column: the fixed colours of some columns, else red on load rows and green
// on the others.
QColor ColumnColour(MovementList list, int c, bool load) {
  // QColor takes red, green and blue in that order, so 0x80 in the third place gives navy and in
  // the first gives maroon.
  const QColor navy(0, 0, 0x80), blue(0, 0, 0xFF), maroon(0x80, 0, 0);
  if (list == MovementList::StockQuantity) {
    if (c == 4 || c == 9) return navy;
    if (c == 5 || c == 12) return blue;
    if (c == 11) return maroon;
  } else {
    if (c == 7) return navy;
    if (c == 8) return maroon;
    if (c == 9) return blue;
  }
  return load ? QColor(0xFF, 0, 0) : QColor(0, 0x80, 0);
}

// White on load rows, the sales colour on the others, some columns darker.
QColor RowBackground(MovementList list, int c, bool load) {
  // Both colours are held here with red in the low byte, the Windows order, and are split into
  // channels only after the darkening. 0xD2FFFF therefore ends as red 0xFF, green 0xFF, blue 0xD2.
  const quint32 bgr = load ? 0xFFFFFFu : quint32(core::SystemData().SalesGridColor);
  int darker = 0;
  if (c == 0 || c == 4)
    darker = 12;
  else if ((list == MovementList::StockQuantity && (c == 7 || c == 8)) ||
           (list == MovementList::Journal && (c == 10 || c == 11)))
    darker = 6;
  // The step is negated because a negative amount darkens; columns with no shade of their own pass
  // 0.
  const quint32 v = core::AdjustColorBrightness(bgr, -darker);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

}  // namespace movement_rows_model

using namespace movement_rows_model;

printing::ColumnAlignments MovementColumnAlignments(MovementList list) {
  printing::ColumnAlignments a;
  // The sets hold column numbers counted from 0, and a column in neither set is left-aligned by
  // the model. The two lists have different columns, so each has its own pair of sets.
  a.right = list == MovementList::Journal ? QSet<int>{5, 7, 8, 25, 26, 27, 28, 29} : QSet<int>{5, 9, 10, 11, 12};
  a.centred = list == MovementList::Journal ? QSet<int>{0, 1, 4, 6, 9, 10, 20, 21, 23, 24} : QSet<int>{0, 1, 4, 6, 7};
  return a;
}

MovementRowsModel::MovementRowsModel(MovementList list, QList<QStringList>& rows, Titles titles, int lastRow,
                                     QObject* parent)
    : QAbstractTableModel(parent),
      list_(list),
      rows_(rows),
      titles_(titles),
      lastRow_(lastRow),
      columns_(list == MovementList::Journal ? kJournalListColumns : kStockListColumns) {
  const printing::ColumnAlignments alignments = MovementColumnAlignments(list);
  for (int c = 0; c < columns_; ++c) {
    const Qt::Alignment horizontal = alignments.right.contains(c)     ? Qt::AlignRight
                                     : alignments.centred.contains(c) ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
    alignment_.emplace_back(int(horizontal | Qt::AlignVCenter));
    loadText_.emplace_back(QBrush(ColumnColour(list, c, true)));
    otherText_.emplace_back(QBrush(ColumnColour(list, c, false)));
    loadBackground_.emplace_back(QBrush(RowBackground(list, c, true)));
    otherBackground_.emplace_back(QBrush(RowBackground(list, c, false)));
  }
}

// Counts the model's rows from the caller's list at the moment of the call. With Header titles,
// lastRow 5 and 4 texts in the list, min(6, 4) - 1 gives 3 rows; an empty list gives -1, raised to
// 0.
int MovementRowsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const int rows = lastRow_ >= 0 ? std::min(lastRow_ + 1, int(rows_.size())) : int(rows_.size());
  return std::max(rows - firstRow(), 0);
}

int MovementRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant MovementRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_) return {};
  // The model's row 0 is the list's row 1 when the titles are the header; the check against
  // rowCount() above keeps this index inside the list.
  const QStringList& row = rows_[index.row() + firstRow()];
  const int c = index.column();
  // value() gives an empty text for a row shorter than the grid, where operator[] would be out of
  // range.
  if (role == Qt::DisplayRole || role == Qt::EditRole) return row.value(c);
  if (titles_ == Titles::FirstRow) return {};
  // A lambda, so that the row's first cell is examined for the two colour roles and not for
  // alignment or the unhandled roles.
  const auto load = [&row] { return row.value(0).endsWith(u'^'); };
  switch (role) {
    case Qt::TextAlignmentRole: return alignment_[size_t(c)];
    case Qt::ForegroundRole: return load() ? loadText_[size_t(c)] : otherText_[size_t(c)];
    case Qt::BackgroundRole: return load() ? loadBackground_[size_t(c)] : otherBackground_[size_t(c)];
    default: return {};
  }
}

QVariant MovementRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || titles_ != Titles::Header)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole || role == Qt::EditRole) return rows_.value(0).value(section);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignHCenter | Qt::AlignVCenter);
  return {};
}

bool MovementRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columns_) return false;
  // The caller's own row is written, and it is padded with empty texts first when it is too short
  // to reach the column.
  QStringList& row = rows_[index.row() + firstRow()];
  while (row.size() <= index.column()) row.append(QString());
  row[index.column()] = value.toString();
  Q_EMIT dataChanged(index, index);
  return true;
}

// Must be paired with endReplace(), with the change to the caller's rows made between the two.
void MovementRowsModel::beginReplace() { beginResetModel(); }

void MovementRowsModel::endReplace() {
  // The sales colour may have changed since the last search.
  for (int c = 0; c < columns_; ++c) otherBackground_[size_t(c)] = QBrush(RowBackground(list_, c, false));
  endResetModel();
}

// Takes a row number of the caller's list. With Header titles row 1 becomes model row 0, while the
// titles row becomes -1 and is ignored, as is a row beyond lastRow_.
void MovementRowsModel::rowChanged(int row) {
  const int r = row - firstRow();
  if (r >= 0 && r < rowCount()) Q_EMIT dataChanged(index(r, 0), index(r, columns_ - 1));
}

void MovementRowsModel::allRowsChanged() {
  // Without rows there is no valid last index to signal, so nothing is emitted.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
}

}  // namespace warehouse
