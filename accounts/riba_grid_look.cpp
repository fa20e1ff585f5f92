// The RiBa grids' colours and alignments.
#include "accounts/riba_grid_look.h"

#include <algorithm>
#include <array>

#include "core/library_routines.h"

namespace accounts {

namespace riba_grid_look {

// Chooses the colours and the alignment of a RiBa cell from its line and column alone; the two
// grids differ only in the columns they centre.
constexpr int kRed = 0x0000FF;
constexpr int kNavy = 0x800000;
constexpr int kAmountColumn = 2;
constexpr int kDebtorColumn = 4;
constexpr int kDarkerColumn = 10;
constexpr std::array kDetailCentred = {0, 1, 4, 8, 11, 12, 13, 14};
constexpr std::array kSummaryCentred = {0, 1, 6, 11, 12, 13, 14, 15};

}  // namespace riba_grid_look

core::GridCellColours RibaCellColours(int line, int column, int alternateColour) {
  using namespace riba_grid_look;
  core::GridCellColours c;
  c.text = column == kAmountColumn ? kRed : column == kDebtorColumn ? kNavy : 0;
  // Lines count from 1, so the first is white.
  c.background = line % 2 == 1 ? 0xFFFFFF : alternateColour;
  // Applied after the line's colour is chosen, so the column stands out on white and coloured
  // lines alike.
  if (column == kDarkerColumn) c.background = int(core::AdjustColorBrightness(quint32(c.background), -6));
  return c;
}

int RibaColumnAlignment(RibaGrid grid, int column) {
  using namespace riba_grid_look;
  // Tested before the centred lists, because both grids keep the amount in this column.
  if (column == kAmountColumn) return 2;
  const auto& centred = grid == RibaGrid::Detail ? kDetailCentred : kSummaryCentred;
  return std::find(centred.begin(), centred.end(), column) != centred.end() ? 1 : 0;
}

}  // namespace accounts
