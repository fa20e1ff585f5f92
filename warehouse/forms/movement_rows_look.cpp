// The look of a movement list's rows.
#include "warehouse/forms/movement_rows_look.h"

#include <QColor>

#include "core/library_routines.h"
#include "core/system_data.h"

namespace warehouse {

namespace movement_rows_look {

// The text colour of a column (0x00BBGGRR): the fixed colours of some columns, else red on load
// rows and green on the others.
int ColumnColour(MovementList list, int c, bool load) {
  constexpr int navy = 0x800000, blue = 0xFF0000, maroon = 0x000080;
  if (list == MovementList::StockQuantity) {
    if (c == 4 || c == 9) return navy;
    if (c == 5 || c == 12) return blue;
    if (c == 11) return maroon;
  } else {
    if (c == 7) return navy;
    if (c == 8) return maroon;
    if (c == 9) return blue;
  }
  return load ? 0x0000FF : 0x008000;
}

// White on load rows, the sales colour on the others, some columns darker.
int RowBackground(MovementList list, int c, bool load) {
  const quint32 bgr = load ? 0xFFFFFFu : quint32(core::SystemData().SalesGridColor);
  int darker = 0;
  if (c == 0 || c == 4)
    darker = 12;
  else if ((list == MovementList::StockQuantity && (c == 7 || c == 8)) ||
           (list == MovementList::Journal && (c == 10 || c == 11)))
    darker = 6;
  return int(core::AdjustColorBrightness(bgr, -darker));
}

}  // namespace movement_rows_look

using namespace movement_rows_look;

printing::ColumnAlignments MovementColumnAlignments(MovementList list) {
  printing::ColumnAlignments a;
  a.right = list == MovementList::Journal ? QSet<int>{5, 7, 8, 25, 26, 27, 28, 29} : QSet<int>{5, 9, 10, 11, 12};
  a.centred = list == MovementList::Journal ? QSet<int>{0, 1, 4, 6, 9, 10, 20, 21, 23, 24} : QSet<int>{0, 1, 4, 6, 7};
  return a;
}

core::RowsLook MovementRowsLook(MovementList list, const QList<QStringList>& rows) {
  const printing::ColumnAlignments alignments = MovementColumnAlignments(list);
  const int columns = list == MovementList::Journal ? kJournalListColumns : kStockListColumns;
  core::RowsLook look;
  for (int c = 0; c < columns; ++c)
    look.alignments.push_back(alignments.right.contains(c)     ? Qt::AlignRight
                              : alignments.centred.contains(c) ? Qt::AlignHCenter
                                                               : Qt::AlignLeft);
  look.kinds = 2;
  look.colours = [list](int kind, int c) {
    const bool load = kind == 0;
    return core::GridCellColours{ColumnColour(list, c, load), RowBackground(list, c, load)};
  };
  look.kindOf = [&rows](int row) { return rows.value(row + 1).value(0).endsWith(u'^') ? 0 : 1; };
  return look;
}

}  // namespace warehouse
