#pragma once
// How a cell of the sale grid is drawn: its background by the row's warning flag or the row's
// stripe, the colour of its text by the field it holds, and its alignment.
#include <QString>

namespace retail {

struct SaleCellLook {
  int background = 0xFFFFFF;  // a stored 0x00BBGGRR colour
  int text = 0;
  bool rightAligned = false;
};
// Row from 1, field 1..22 (0 the row number). The flag "1" (below minimum stock), "2" (above
// availability), "3" (not in the archive) colours the whole row; otherwise even rows take the
// sales grid colour. The quantity and amount are a shade darker; the cost's text is white for a
// user who may not see costs, and so are the flag and the bill of materials (the copy mark the
// cashier types stays readable, so the marked rows can be checked).
SaleCellLook SaleCellLookOf(int row, int field, const QString& flag, bool mayShowCosts);

}  // namespace retail
