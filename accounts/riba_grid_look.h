#pragma once
// How the RiBa window's detail and summary grids show their cells: amounts in red, debtors in
// navy, lines alternating white and the alternate-line colour with column 10 a shade darker, and
// the alignments the printed lists use.
#include "core/grid_utilities.h"

namespace accounts {

enum class RibaGrid { Detail, Summary };

// A cell of line `line` (from 1) in Windows colour values (0x00BBGGRR).
core::GridCellColours RibaCellColours(int line, int column, int alternateColour);
// Qt-free alignment: 0 left, 1 centred, 2 right.
int RibaColumnAlignment(RibaGrid grid, int column);

}  // namespace accounts
