// Typed dates in grid cells: the columns kept on the grid, the typed text taken on commit.
#include "core/forms/typed_date_cells.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVariantMap>
#include <typeinfo>

#include "core/nearest_date.h"

namespace core {

namespace typed_date_cells {

const char* const kTypedDateColumns = "brisovalTypedDateColumns";
constexpr int kMayStayEmpty = 1;
constexpr int kPlusCopies = 2;
constexpr int kMarked = 4;  // so that a mark is never 0
constexpr int kRefersBack = 8;
constexpr int kNearest = 16;

// The grid's date that its dates referring back are read from.
class ReferBackAnchor : public QObject {
 public:
  ReferBackAnchor(QObject* grid, std::function<QDate()> date) : QObject(grid), date_(std::move(date)) {}
  QDate date() const { return date_(); }

 private:
  std::function<QDate()> date_;
};

QDate ReferBackDateOf(const QObject& grid) {
  for (const QObject* child : grid.children())
    if (const auto* anchor = dynamic_cast<const ReferBackAnchor*>(child)) return anchor->date();
  return {};
}

// The cells of a grid with the plain painter: drawn as it draws them, typed dates taken.
class TypedDateCell : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (!SetTypedDateCellData(parent(), editor, model, index)) QStyledItemDelegate::setModelData(editor, model, index);
  }
};

}  // namespace typed_date_cells

using namespace typed_date_cells;

int TypedDateCellMark(EmptyTypedDate empty, bool plusCopies) {
  return kMarked | (empty == EmptyTypedDate::StaysEmpty ? kMayStayEmpty : 0) | (plusCopies ? kPlusCopies : 0);
}

void SetTypedDateColumns(QAbstractItemView& grid, const TypedDateColumns& dates) {
  QVariantMap all = grid.property(kTypedDateColumns).toMap();
  const int flags = TypedDateCellMark(dates.empty, dates.plusCopies) | (dates.refersBackFrom ? kRefersBack : 0) |
                    (dates.refersBackFrom && dates.nearest ? kNearest : 0);
  if (dates.refersBackFrom) new ReferBackAnchor(&grid, dates.refersBackFrom);
  for (const int column : dates.columns) all.insert(QString::number(column), flags);
  grid.setProperty(kTypedDateColumns, all);
  // A painter of the program's takes the dates itself (GridCellPainter, or one that calls
  // SetTypedDateCellData); the plain one is given a hand for those columns.
  QAbstractItemDelegate* painter = grid.itemDelegate();
  if (painter != nullptr && typeid(*painter) != typeid(QStyledItemDelegate)) return;
  auto* cell = new TypedDateCell(&grid);
  for (const int column : dates.columns) grid.setItemDelegateForColumn(column, cell);
}

bool SetTypedDateCellData(const QObject* grid, QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) {
  const auto* line = qobject_cast<QLineEdit*>(editor);
  if (grid == nullptr || line == nullptr) return false;
  QVariant entry = index.data(kTypedDateCellRole);
  if (!entry.isValid()) entry = grid->property(kTypedDateColumns).toMap().value(QString::number(index.column()));
  if (!entry.isValid()) return false;
  const int flags = entry.toInt();
  const QString typed = line->text();
  QString kept = typed;
  if (!((flags & kPlusCopies) && typed.contains(QLatin1Char('+')))) {
    // A cell emptied that may not stay empty keeps its date: a blank is not read as today there.
    const EmptyTypedDate empty = (flags & kMayStayEmpty) ? EmptyTypedDate::StaysEmpty : EmptyTypedDate::Refused;
    const QDate anchor = (flags & kRefersBack) ? ReferBackDateOf(*grid) : QDate();
    const QString previous = index.data(Qt::EditRole).toString();
    kept = (flags & kNearest) ? TakeTypedDateTextNearest(typed, previous, empty, anchor)
                              : TakeTypedDateText(typed, previous, empty, anchor);
  }
  if (kept != index.data(Qt::EditRole).toString()) model->setData(index, kept, Qt::EditRole);
  return true;
}

}  // namespace core
