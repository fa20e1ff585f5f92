// The FILCONAD layout editor's cell backgrounds.
#include "exchange/filconad_grid_look.h"

#include "core/library_routines.h"
#include "exchange/filconad_layout.h"

namespace exchange {

// Takes a base colour from the row, testing row 0 first because it would otherwise count as even,
// then darkens it by column; later columns keep the base.
int FilconadCellBackground(int row, int column, int alternateColour, int titleColour) {
  const quint32 base = row == 0 ? quint32(titleColour) : row % 2 == 1 ? 0xFFFFFF : quint32(alternateColour);
  if (column < 3) return int(core::AdjustColorBrightness(base, -12));
  if (column == kColType || column == kColFill) return int(core::AdjustColorBrightness(base, -6));
  return int(base);
}

}  // namespace exchange
