// The look of the sale grid's cells.
#include "retail/sale_cell_look.h"

#include "core/library_routines.h"
#include "core/system_data.h"
#include "entry/line_editor_columns.h"
#include "retail/sale_grid.h"

namespace retail {

namespace {
// Chooses the colours and alignment of one sale grid cell from its row, field and warning flag.
// SaleCellLookOf settles the background first, the flag winning over the stripe, then the text
// colour and the alignment by field. Colours keep blue in the high byte, so 0x0000FF is red.
constexpr int kWhite = 0xFFFFFF;
constexpr int kNavy = 0x800000;
constexpr int kRed = 0x0000FF;
constexpr int kMaroon = 0x000080;
constexpr int kUnderMinimumRow = 0xFFFFCC;  // red 204, green 255, blue 255
constexpr int kMissingArticleRow = 0xDDFFDD;
}  // namespace

SaleCellLook SaleCellLookOf(int row, int field, const QString& flag, bool mayShowCosts) {
  SaleCellLook look;
  if (flag == QLatin1String("1"))
    look.background = kUnderMinimumRow;
  else if (flag == QLatin1String("2"))
    look.background = entry::EditorColumns().MarkedRowColor;
  else if (flag == QLatin1String("3"))
    look.background = kMissingArticleRow;
  else
    look.background = row % 2 == 1 ? kWhite : core::SystemData().SalesGridColor;
  // Comes after the background is chosen, so the two columns are darkened on flagged and striped
  // rows alike and a warned row keeps its own tint there.
  if (field == kSaleQuantity || field == kSaleAmount)
    look.background = int(core::AdjustColorBrightness(quint32(look.background), -6));
  switch (field) {
    case kSaleCode:
    case kSaleDescription: look.text = kNavy; break;
    case kSaleDiscount: look.text = kRed; break;
    case kSalePrice: look.text = kMaroon; break;
    case kSaleCost: look.text = mayShowCosts ? 0 : kWhite; break;
    case kSaleFlag:
    case kSaleBom: look.text = kWhite; break;
    default: break;
  }
  look.rightAligned = field == kSaleQuantity || field == kSaleDiscount || field == kSalePrice || field == kSaleAmount ||
                      field == kSaleVat || field == kSaleCost;
  return look;
}

}  // namespace retail
