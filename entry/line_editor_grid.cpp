// The line editor's grid model.
#include "entry/line_editor_grid.h"

#include <algorithm>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "documents/line_pricing.h"

namespace entry {

// Holds the editor's lines as rows of texts behind a Qt table model. Rows are addressed in two
// ways: the Qt methods count lines from 0, while cell, setCell and the field helpers take row 0 as
// the headings and row 1 as the first line. Writes through setCell end in setData or
// setHeaderData, so attached views are told of them. A row can also keep its price as a number
// beside the text it belongs to; RowLinePrice takes that number while the cell still shows the
// text and parses the cell otherwise.
LineEditorGrid::LineEditorGrid(int columns) : columns_(columns), headings_(columns) {}

int LineEditorGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int LineEditorGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant LineEditorGrid::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return rows_[size_t(index.row())].cells[index.column()];
}

bool LineEditorGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  rows_[size_t(index.row())].cells[index.column()] = value.toString();
  Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

QVariant LineEditorGrid::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (role != Qt::DisplayRole || section < 0 || section >= columns_) return {};
  return headings_[section];
}

bool LineEditorGrid::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_ || role != Qt::EditRole) return false;
  headings_[section] = value.toString();
  Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
  return true;
}

Qt::ItemFlags LineEditorGrid::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Column 0 carries the row number, so it stays closed to typing even in an editable grid.
  if (editable && index.column() > 0) f |= Qt::ItemIsEditable;
  return f;
}

bool LineEditorGrid::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || count <= 0 || row < 0 || row > rowCount()) return false;
  beginInsertRows(parent, row, row + count - 1);
  // Every new row gets a full set of empty cells, because data and setData index the cells without
  // checking their number.
  rows_.insert(rows_.begin() + row, size_t(count), Row{QStringList(columns_), std::nullopt});
  endInsertRows();
  return true;
}

bool LineEditorGrid::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || count <= 0 || row < 0 || row + count > rowCount()) return false;
  beginRemoveRows(parent, row, row + count - 1);
  rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
  endRemoveRows();
  return true;
}

void LineEditorGrid::setProgramRowCount(int rows) {
  // The program's count includes the headings and at least one line is kept: 0, 1 or 2 leave one
  // model row, 102 leaves 101. Rows come and go at the end, so the remaining lines keep their
  // texts and prices.
  const int wanted = std::max(rows, 2) - 1;
  if (wanted > rowCount()) insertRows(rowCount(), wanted - rowCount());
  if (wanted < rowCount()) removeRows(wanted, rowCount() - wanted);
}

void LineEditorGrid::setColumnCount(int columns) {
  // An unchanged count returns early and keeps the contents; a real change empties headings, cells
  // and kept prices, leaving just the number of rows.
  if (columns == columns_) return;
  beginResetModel();
  columns_ = columns;
  headings_ = QStringList(columns);
  for (Row& r : rows_) r = {QStringList(columns), std::nullopt};
  endResetModel();
}

QString LineEditorGrid::cell(int column, int row) const {
  if (column < 0 || column >= columns_) return {};
  if (row == 0) return headings_[column];
  if (row < 1 || row > rowCount()) return {};
  return rows_[size_t(row - 1)].cells[column];
}

void LineEditorGrid::setCell(int column, int row, const QString& text) {
  if (column < 0 || column >= columns_ || row < 0) return;
  if (row == 0) {
    setHeaderData(column, Qt::Horizontal, text, Qt::EditRole);
    return;
  }
  // Writing below the last line makes the grid grow: row 8 in a grid of 5 lines asks for 9 program
  // rows, which is 8 lines.
  if (row > rowCount()) setProgramRowCount(row + 1);
  setData(index(row - 1, column), text, Qt::EditRole);
}

void LineEditorGrid::setHeadings(const QStringList& headings) {
  for (int c = 0; c < columns_ && c < headings.size(); ++c) headings_[c] = headings[c];
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

namespace {
// The price text read as the line would read it (ReadLinePriceText), without noting a bad text
// twice: none when it cannot be read.
std::optional<double> PriceOfText(const QString& text, int priceFormat) {
  double price = 0;
  if (!core::ParseNumber(text, price, priceFormat)) return std::nullopt;
  return price;
}
}  // namespace

void LineEditorGrid::writeRowPrice(int row, const QString& text, std::optional<double> price) {
  // The text goes in first, since setField may add the row that keepRowPrice then looks for.
  setField(kFieldPrice, row, text);
  keepRowPrice(row, text, price);
}

void LineEditorGrid::keepRowPrice(int row, const QString& text, std::optional<double> price) {
  if (row < 1 || row > rowCount()) return;
  std::optional<KeptPrice>& kept = rows_[size_t(row - 1)].price;
  if (price)
    kept = KeptPrice{*price, text};
  else
    kept.reset();
}

void LineEditorGrid::setRowPriceValue(int row, double price, int priceFormat) {
  // The number is kept as given, not read back from its formatted text.
  writeRowPrice(row, documents::LinePriceText(price, priceFormat), price);
}

std::optional<double> LineEditorGrid::rowPrice(int row) const {
  if (row < 1 || row > rowCount()) return std::nullopt;
  const std::optional<KeptPrice>& kept = rows_[size_t(row - 1)].price;
  // Comparing texts replaces any clearing in setData. A number kept for "12" is withheld once the
  // cell reads "15", and counts again if "12" is written back.
  if (!kept || kept->text != field(kFieldPrice, row)) return std::nullopt;
  return kept->value;
}

void LineEditorGrid::setRowPriceText(int row, const QString& text, int priceFormat) {
  writeRowPrice(row, text, PriceOfText(text, priceFormat));
}

void LineEditorGrid::keepRowPriceOfText(int row, int priceFormat) {
  const QString text = field(kFieldPrice, row);
  keepRowPrice(row, text, PriceOfText(text, priceFormat));
}

double RowLinePrice(const LineEditorGrid& grid, int row, int priceFormat, bool& error) {
  // With a kept number the cell is not parsed and error stays as the caller left it.
  if (const std::optional<double> kept = grid.rowPrice(row)) return *kept;
  return documents::ReadLinePriceText(grid.field(kFieldPrice, row), priceFormat, error);
}

void KeepPastedRowPrices(LineEditorGrid& grid, int firstRow, int priceFormat) {
  for (int r = std::max(firstRow, 1); r <= grid.rowCount(); ++r) grid.keepRowPriceOfText(r, priceFormat);
}

int LineEditorGrid::lastFilledRow() const {
  // Searching from the bottom lets empty rows in between count: a code in row 3 and a description
  // in row 7 give 7. A row with nothing but a price or quantity is passed over.
  for (int r = rowCount(); r >= 1; --r) {
    if (!field(kFieldCode, r).trimmed().isEmpty() || !field(kFieldDescription, r).trimmed().isEmpty()) return r;
  }
  return 0;
}

void ClearEditorRows(LineEditorGrid& grid) {
  for (int r = 1; r < grid.programRowCount(); ++r) {
    for (int c = 1; c < grid.columnCount(); ++c) grid.setCell(c, r, QString());
  }
}

void NumberEditorRows(LineEditorGrid& grid, bool all) {
  for (int r = 1; r < grid.programRowCount(); ++r) {
    if (all || grid.cell(kRowNumberColumn, r) != QLatin1String("New"))
      grid.setCell(kRowNumberColumn, r, core::FormatIntegerBlankZero(r));
  }
}

bool EnsureEditorRows(LineEditorGrid& grid, int lines, bool moreRows) {
  // The count includes the headings: 20 lines without moreRows ask for 121, which is 120 line
  // rows, 100 of them free. The maximum keeps a larger grid from shrinking.
  grid.setProgramRowCount(std::max(grid.programRowCount(), lines + (moreRows ? 601 : 101)));
  NumberEditorRows(grid, true);
  return lines <= 100;
}

LineEditorGridsState& LineEditorGrids() { return core::StateOf<LineEditorGridsState>(); }

}  // namespace entry
