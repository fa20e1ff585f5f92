// The candidates' rows seen by the transfer list's grid.
#include "documents/forms/transfer_rows_model.h"

#include "core/library_routines.h"
#include "core/system_data.h"

namespace documents {

namespace transfer_rows_model {

// Lets the transfer list's grid read and edit the window's rows without copying them. Grid column
// 0 is the selection mark; a column c above 0 shows the id at order_[c - 1], whose cell and
// heading both sit at index id - 1. Text and titles follow the shared order at each call, but the
// look holds a snapshot of it, so refreshLook() has to run after the order changes.
const QString kSelectedMark = QStringLiteral("###");
constexpr int kTotalId = 12;

bool RightAligned(int id) { return IsRightAlignedTransferColumn(id) || id == kTransferPrintedNumberColumn; }

}  // namespace transfer_rows_model

using namespace transfer_rows_model;

TransferRowsModel::TransferRowsModel(std::vector<TransferListRow>& rows, const QList<int>& order,
                                     const QStringList& headings, bool invoices, QObject* parent)
    : core::RowsModel(parent), rows_(rows), order_(order), headings_(headings), invoices_(invoices) {
  refreshLook();
  rowsToldNow();
}

void TransferRowsModel::refreshLook() {
  core::RowsLook look;
  // The leading 0 stands for the selection column, so ids can be indexed by grid column directly.
  const QList<int> ids = QList<int>{0} + order_;
  for (int id : ids)
    look.alignments.push_back(RightAligned(id)              ? Qt::AlignRight
                              : IsCentredTransferColumn(id) ? Qt::AlignHCenter
                                                            : Qt::AlignLeft);
  // Kinds: 0 an odd row, 1 an even one, 2 and 3 the same drawn in red.
  look.kinds = 4;
  const int sales = core::SystemData().SalesGridColor;
  look.colours = [ids, sales](int kind, int column) {
    constexpr int kRed = 0x0000FF, kMaroon = 0x000080;
    const int id = ids.value(column);
    core::GridCellColours c;
    c.background = kind % 2 == 0 ? 0xFFFFFF : sales;
    if (id == kTotalId) c.background = int(core::AdjustColorBrightness(quint32(c.background), -6));
    // Red is tested first: the total of a red row is red, not maroon, though its background is
    // still darkened.
    c.text = kind >= 2 ? kRed : id == kTotalId ? kMaroon : 0;
    return c;
  };
  look.kindOf = [this](int row) {
    const TransferListRow& r = rows_[std::size_t(row)];
    // value(6) is the cell of id 7 and reads as empty when the row is shorter; a row with no cells
    // is not red. A red row 3 gives 2 + 1 = kind 3.
    const bool red = invoices_ && !r.cells.isEmpty() && r.cells.value(6).isEmpty();
    return (red ? 2 : 0) + row % 2;
  };
  setLook(look);
}

int TransferRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QString TransferRowsModel::text(int row, int column) const {
  const TransferListRow& r = rows_[std::size_t(row)];
  if (column == 0) return r.selected ? kSelectedMark : QString();
  return r.cells.value(order_.value(column - 1) - 1);
}

QString TransferRowsModel::title(int column) const {
  return column == 0 ? QStringLiteral("Selez.") : headings_.value(order_.value(column - 1) - 1);
}

void TransferRowsModel::write(int row, int column, const QString& text) {
  TransferListRow& r = rows_[std::size_t(row)];
  if (column == 0) {
    r.selected = text == kSelectedMark;
    return;
  }
  // A short row is padded before the write, since indexing past the end is not allowed: id 5 on a
  // row of 2 cells gives at = 4 and adds three.
  const int at = order_.value(column - 1) - 1;
  while (r.cells.size() <= at) r.cells.append(QString());
  r.cells[at] = text;
}

}  // namespace documents
