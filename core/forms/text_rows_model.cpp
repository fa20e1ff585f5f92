// The rows of a list seen by its grid, sort, search and print.
#include "core/forms/text_rows_model.h"

#include <QBrush>
#include <algorithm>

namespace core {

// The brushes are rebuilt before dataChanged, since views may ask for the new colours as soon as
// they hear of it.
void RowsModel::setLook(RowsLook look) {
  look_ = std::move(look);
  makeBrushes();
  if (rowCount() > 0 && listedColumns() > 0)
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, listedColumns() - 1));
}

// Works out alignments and colours once for each kind and column, so painting a cell only looks
// them up. The tables are flat, kind by kind: with 4 columns, kind 2 and column 1 are at 2 * 4 + 1
// = 9. They fit the column count of this moment and must be rebuilt when it changes.
void RowsModel::makeBrushes() {
  const int columns = listedColumns();
  alignment_.assign(std::size_t(columns), QVariant());
  for (int c = 0; c < columns; ++c) {
    const Qt::Alignment horizontal =
        std::size_t(c) < look_.alignments.size() ? look_.alignments[std::size_t(c)] : Qt::AlignLeft;
    alignment_[std::size_t(c)] = int(horizontal | Qt::AlignVCenter);
  }
  const std::size_t cells = std::size_t(std::max(look_.kinds, 0)) * std::size_t(columns);
  text_.assign(cells, QVariant());
  background_.assign(cells, QVariant());
  // With no colour function the entries stay invalid variants, and the view paints with its own
  // colours.
  if (!look_.colours) return;
  for (int k = 0; k < look_.kinds; ++k)
    for (int c = 0; c < columns; ++c) {
      const GridCellColours colours = look_.colours(k, c);
      text_[std::size_t(k * columns + c)] = QBrush(ColourFromWindows(colours.text));
      background_[std::size_t(k * columns + c)] = QBrush(ColourFromWindows(colours.background));
    }
}

int RowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : listedColumns(); }

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= listedColumns()) return {};
  const int c = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(index.row(), c);
    case Qt::TextAlignmentRole: return std::size_t(c) < alignment_.size() ? alignment_[std::size_t(c)] : QVariant();
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
      if (look_.kinds <= 0 || text_.empty()) return {};
      // A kind out of range takes the nearest one: with 3 kinds, 5 counts as 2 and -1 as 0.
      // Without kindOf every row is of kind 0.
      const int kind = look_.kindOf ? std::clamp(look_.kindOf(index.row()), 0, look_.kinds - 1) : 0;
      const std::size_t at = std::size_t(kind * listedColumns() + c);
      // The column count can have grown since makeBrushes last ran, so the place is checked
      // against the table's real size.
      if (at >= text_.size()) return {};
      return role == Qt::ForegroundRole ? text_[at] : background_[at];
    }
    default: return {};
  }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole || role == Qt::EditRole) return title(section);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignHCenter | Qt::AlignVCenter);
  return {};
}

// The text is written first, then the views are told, and written is called last, so it finds the
// new text in place. Only flags consults editable_: a direct call here writes a cell the user
// could not edit.
bool RowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= listedColumns())
    return false;
  write(index.row(), index.column(), value.toString());
  Q_EMIT dataChanged(index, index);
  if (written) written(index.row(), index.column());
  return true;
}

Qt::ItemFlags RowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && editable_ && editable_(index.row(), index.column())) f |= Qt::ItemIsEditable;
  return f;
}

// Closes a reset already begun. The brushes come before endResetModel, on which the views read
// everything again, and toldRows_ notes the row count they now know.
void RowsModel::endReplace() {
  makeBrushes();
  endResetModel();
  toldRows_ = rowCount();
}

// For rows already changed behind the model's back. With the count the views know, only the cells
// are announced, which keeps selection and scrolling; with another count, say 12 rows where 10
// were told, the model is reset.
void RowsModel::rowsRewritten() {
  if (toldRows_ == rowCount()) {
    allRowsChanged();
    return;
  }
  beginResetModel();
  endReplace();
}

void RowsModel::rowChanged(int row) {
  if (row >= 0 && row < rowCount() && listedColumns() > 0)
    Q_EMIT dataChanged(index(row, 0), index(row, listedColumns() - 1));
}

void RowsModel::allRowsChanged() {
  if (rowCount() > 0 && listedColumns() > 0)
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, listedColumns() - 1));
}

// The callback must remove exactly this one row, as the views have been promised that between the
// begin and end calls.
void RowsModel::takeRow(int row, const std::function<void()>& take) {
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  take();
  endRemoveRows();
  toldRows_ = rowCount();
}

// A row equal to rowCount() appends. The callback must add exactly count rows: 2 rows at row 3 are
// announced as 3 to 4.
void RowsModel::putRows(int row, int count, const std::function<void()>& put) {
  if (row < 0 || row > rowCount() || count < 1) return;
  beginInsertRows({}, row, row + count - 1);
  put();
  endInsertRows();
  toldRows_ = rowCount();
}

// Qt wants the destination as counted before the row leaves: moving row 1 to 3 passes 4, moving
// row 3 to 1 passes 1. The row count stays the same, so toldRows_ needs no update.
void RowsModel::moveRow(int from, int to, const std::function<void()>& move) {
  if (from == to || from < 0 || to < 0 || from >= rowCount() || to >= rowCount()) return;
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  move();
  endMoveRows();
}

TextRowsModel::TextRowsModel(QList<QStringList>& rows, int columns, int lastRow, QObject* parent)
    : RowsModel(parent), rows_(rows), columns_(columns), lastRow_(lastRow) {
  makeBrushes();
  rowsToldNow();
}

// columns_ is counted from titles_, because the parameter has been moved from; this needs titles_
// declared before columns_ in the class.
TextRowsModel::TextRowsModel(QList<QStringList>& rows, QStringList titles, QObject* parent)
    : RowsModel(parent), rows_(rows), titles_(std::move(titles)), titlesApart_(true), columns_(int(titles_.size())) {
  makeBrushes();
  rowsToldNow();
}

// Changes the column count without telling the views or rebuilding the brushes; endReplace does
// both when it closes a reset.
void TextRowsModel::setTitles(QStringList titles) {
  titles_ = std::move(titles);
  columns_ = int(titles_.size());
}

// lastRow_ is an index in the list, included, and negative for no limit: with lastRow_ 5, first()
// 1 and 20 list rows, 5 rows are shown. The max covers a list shorter than first().
int TextRowsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const int rows = lastRow_ >= 0 ? std::min(lastRow_ + 1, int(rows_.size())) : int(rows_.size());
  return std::max(rows - first(), 0);
}

// A row with too few cells reads as empty text, but the row itself must exist.
QString TextRowsModel::text(int row, int column) const { return rows_[row + first()].value(column); }

QString TextRowsModel::title(int column) const {
  return titlesApart_ ? titles_.value(column) : rows_.value(0).value(column);
}

void TextRowsModel::write(int row, int column, const QString& text) {
  // Short rows are filled up on writing: column 4 in a row of 2 cells appends 3 empty ones first.
  QStringList& cells = rows_[row + first()];
  while (cells.size() <= column) cells.append(QString());
  cells[column] = text;
}

// Reorders the rows in the list itself; firstRow counts from 1. False means nothing was moved and
// the caller must sort another way.
bool TextRowsModel::putRowsInOrder(int firstRow, const std::vector<int>& order, int firstMovedColumn) {
  // A window told of each cell written learns of a sort's cells one by one.
  if (written) return false;
  const int base = firstRow - 1 + first();  // the list's index of the program row firstRow
  const int count = int(order.size());
  if (count == 0) return true;
  // The whole range must lie in the shown rows: firstRow 3 with 4 rows in the order needs at least
  // 6.
  if (base < first() || firstRow - 1 + count > rowCount()) return false;
  // The columns before the first moved one keep the place's own cells (row numbers).
  MoveRowsIntoOrder(rows_, base, order, firstMovedColumn,
                    [firstMovedColumn](QStringList& row, const QStringList& place) {
                      while (row.size() < firstMovedColumn && row.size() < place.size()) row.append(QString());
                      for (int c = 0; c < firstMovedColumn && c < row.size(); ++c) row[c] = place.value(c);
                    });
  // Announced as changed cells, not moved rows, so a selection stays on its position and not with
  // its text.
  if (listedColumns() > 0)
    Q_EMIT dataChanged(index(firstRow - 1, 0), index(firstRow - 1 + count - 1, listedColumns() - 1));
  return true;
}

// One row more than the source, for the titles at row 0; a lastRow_ of 0 leaves the titles alone.
int TitledRowsView::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const int rows = source_.rowCount() + 1;
  return lastRow_ >= 0 ? std::min(lastRow_ + 1, rows) : rows;
}

int TitledRowsView::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : source_.columnCount();
}

// Row 5 here is row 4 of the source. Only text is passed on; colours and alignment get an empty
// answer.
QVariant TitledRowsView::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  if (index.row() == 0) return source_.headerData(index.column(), Qt::Horizontal, Qt::DisplayRole);
  return source_.index(index.row() - 1, index.column()).data(role);
}

}  // namespace core
