#pragma once
// Grid columns whose cells hold dates the user types. A cell painter takes what was typed into
// such a cell as the date field does: a text that reads as no date, or as another date than the
// one typed, is refused with "Data "…" errata" and the cell keeps the date it held. A cell
// emptied stays empty where it may, and is refused so where it may not.
#include <QDate>
#include <QList>
#include <functional>

#include "core/date_text_parse.h"

class QAbstractItemModel;
class QAbstractItemView;
class QModelIndex;
class QObject;
class QWidget;

namespace core {

struct TypedDateColumns {
  QList<int> columns;
  EmptyTypedDate empty = EmptyTypedDate::Refused;
  bool plusCopies = false;  // a text with "+" copies another cell ("+" the one above): left to the grid
  // Dates that refer back (a linked invoice's, a DdT's): the document's date, from which a date
  // typed without its year is read back (core::ReadDateExactly). One for the grid.
  std::function<QDate()> refersBackFrom;
  // Dates beside the document's instead (a payment terms' start): the parts left out are those of
  // the date nearest it, before or after (core::ReadDateNearest).
  bool nearest = false;
};
void SetTypedDateColumns(QAbstractItemView& grid, const TypedDateColumns& dates);

// A grid whose date cells are single cells (a record's date fields, one a row): the item data
// under this role marks such a cell, with the value TypedDateCellMark gives.
inline constexpr int kTypedDateCellRole = 0x0100 + 0x4454;  // Qt::UserRole + "DT"
int TypedDateCellMark(EmptyTypedDate empty, bool plusCopies);

// For a cell painter's setModelData: writes the date typed into a typed-date cell of the grid (a
// cell of its date columns or a marked cell), or keeps the cell, and answers true; false for any
// other cell, which the painter writes.
bool SetTypedDateCellData(const QObject* grid, QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);

}  // namespace core
