// The detail summary's cell colours.
#include "summaries/detail_summary_colours.h"

#include "core/library_routines.h"

namespace summaries {

namespace detail_summary_colours {

// Colours one grid cell without keeping state: the column decides the text colour, the row decides
// the background, and two columns are then darkened.
constexpr int kNavy = 0x800000;
constexpr int kMaroon = 0x000080;
constexpr int kDescriptionColumn = 5;
const QString kSumRowMark = QStringLiteral("Sommano (doc ");

}  // namespace detail_summary_colours

core::GridCellColours DetailCellColours(const QStringList& rowTexts, int row, int column, int salesColour) {
  using namespace detail_summary_colours;
  core::GridCellColours c;
  if (column == 4 || column == 5)
    c.text = kNavy;
  else if (column == 8)
    c.text = kMaroon;
  if (rowTexts.value(kDescriptionColumn).contains(kSumRowMark))
    c.background = kTotalRowColour;
  else
    c.background = row % 2 == 1 ? 0xFFFFFF : salesColour;
  // Comes last so that it darkens whichever background was picked, sum rows included; row 1 is odd
  // and starts on white.
  if (column == 2 || column == 7) c.background = int(core::AdjustColorBrightness(quint32(c.background), -6));
  return c;
}

}  // namespace summaries
