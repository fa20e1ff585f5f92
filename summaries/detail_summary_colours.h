#pragma once
// The colours of the detail summary's cells (Windows values 0x00BBGGRR): codes and descriptions
// navy, prices maroon; rows alternate white and the sales tables' colour, a document's sum row
// in the colour of total rows, the document and name columns a little darker.
#include <QStringList>

#include "core/grid_utilities.h"

namespace summaries {

inline constexpr int kTotalRowColour = 0x9FFBB7;  // red 183, green 251, blue 159
inline constexpr int kActiveCellColour = 0x00F200;
inline constexpr int kActiveRowColour = 0xA6FFA6;

// The cell of a data row (row from 1) with its row's texts; salesColour is the sales tables' colour.
core::GridCellColours DetailCellColours(const QStringList& rowTexts, int row, int column, int salesColour);

}  // namespace summaries
