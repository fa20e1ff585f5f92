// The rows' purchase costs written back into the articles archive.
#include "entry/article_last_costs.h"

#include <cmath>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/line_pricing.h"
#include "entry/header_editor.h"
#include "entry/line_costs.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/row_info_display.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace entry {

namespace article_last_costs {

// Writes the costs of the document rows into the article records they name. UpdateArticleLastCosts
// takes the figures from the grid, brings them to the article's unit and passes them to
// ApplyRowLastCost, which changes only the record text in memory. The archive changes when that
// text is stored again, so reading, applying and updating must keep this order for every row. The
// numbers below are predefined field codes, which the storage calls turn into the fields of the
// archive.
constexpr int kArtLastSupplyDate = 24;
constexpr int kArtSecondCostDate = 25;
constexpr int kArtThirdCostDate = 26;
constexpr int kArtLastCost = 28;
constexpr int kArtSecondCost = 29;
constexpr int kArtThirdCost = 30;
constexpr int kArtCostWithoutDiscount = 60;
constexpr int kArtConversionFactor = 69;
constexpr int kArtCommercialCost = 84;

// Copies the stored text raw, without a round trip through a number. The source keeps its value
// until something else is written there.
void MoveField(storage::PArchivio a, QString& text, int from, int to) {
  storage::SetPredefinedField(a, text, storage::GetRawPredefinedField(a, text, from), to);
}

void SetNumber(storage::PArchivio a, QString& text, int predefined, double value) {
  const int code = storage::GetArticlePredefinedFieldFormatCode(predefined, core::SystemData().PurchaseCostFormat);
  storage::SetPredefinedField(a, text, core::FormatNumber(code, false, value), predefined);
}

}  // namespace article_last_costs

using namespace article_last_costs;

bool ApplyRowLastCost(storage::PArchivio a, QString& text, const RowLastCost& costs) {
  const double stored = storage::GetNumericPredefinedFieldValue(a, text, kArtLastCost);
  // Differences up to 0.0000009 count as the same cost: against a stored 1.25, a net of 1.2500005
  // leaves the history alone and 1.250001 moves it.
  const bool shift = std::fabs(costs.net - stored) > 0.0000009;
  if (shift) {
    // The oldest place is filled first. With 10, 9, 8 stored and 11 coming in, the result is 11,
    // 10, 9; in the opposite order 10 would land in both older places.
    MoveField(a, text, kArtSecondCost, kArtThirdCost);
    MoveField(a, text, kArtLastCost, kArtSecondCost);
    MoveField(a, text, kArtSecondCostDate, kArtThirdCostDate);
    MoveField(a, text, kArtLastSupplyDate, kArtSecondCostDate);
  }
  // Written even when the history stayed, because the undiscounted price, the commercial cost or
  // the date may differ under the same net cost.
  SetNumber(a, text, kArtLastCost, costs.net);
  SetNumber(a, text, kArtCostWithoutDiscount, costs.price);
  SetNumber(a, text, kArtCommercialCost, costs.cost);
  // The date is set after the history has moved, otherwise the new date would be copied into the
  // second place. An archive without this field gives no positive number and keeps its costs
  // undated.
  const int dateField = storage::GetPredefinedFieldNumber(a, kArtLastSupplyDate);
  if (dateField > 0)
    storage::SetField(a, text, storage::FormatDateForField(a, costs.day, costs.month, costs.year, dateField),
                      dateField);
  return shift;
}

int UpdateArticleLastCosts() {
  const storage::PArchivio a = storage::ArticlesArchive();
  if (!documents::ArticlesHaveField(kArtLastCost)) {
    core::ShowTranslatedWarningParts(QStringLiteral("Campo "), QStringLiteral("\"Costo Ultimo\""),
                                     QStringLiteral(" non definito"));
    return 0;
  }
  // Called ahead of the loop, which reads the cost cells as this call leaves them.
  DistributeCommercialCost();
  LineEditorGrid& grid = EditorLines();
  const int last = grid.lastFilledRow();
  if (last < 1) {
    core::ShowTranslatedMessage(QStringLiteral("Nessun prodotto aggiornato"));
    return 0;
  }
  int count = 0;
  {
    // The inner block ends the life of this open before any closing message is shown.
    storage::ArchiveFileOpen open(a, storage::ArchiveAccess::Write);
    if (!open) return 0;
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    const int priceFormat = documents::GetPriceFormatCode();
    const int costFormat = core::SystemData().PurchaseCostFormat;
    for (int r = 1; r <= last; ++r) {
      const QString code = grid.field(kFieldCode, r).trimmed();
      const storage::PuntElem e = code.isEmpty() ? nullptr : documents::FindArticle(code, 6);
      if (e == nullptr) continue;
      bool error = false;
      RowLastCost costs;
      costs.price = core::TextToFloatFlag(grid.field(kFieldPrice, r), priceFormat, error);
      costs.cost = core::TextToFloatFlag(CostCellText(grid.field(kFieldCost, r), EditorColumns().MayShowCosts),
                                         costFormat, error);
      // A price of 100 with a factor of 0.9 gives a net cost of 90.
      costs.net = documents::GetDiscountTextFactor(QString(), grid.field(kFieldDiscount, r)) * costs.price;
      costs.day = h.DGG;
      costs.month = h.DMM;
      costs.year = h.DAA;
      QString text;
      // Read afresh for each row, so a second row with the same article starts from what the first
      // one stored.
      if (!storage::ReadElementInOpenArchive(a, e, text)) continue;
      const double factor = storage::GetNumericPredefinedFieldValue(a, text, kArtConversionFactor);
      // A price of 24 with a factor of 12 is stored as 2. A factor of zero leaves the three costs
      // as the row gives them.
      if (factor != 0) {
        costs.net /= factor;
        costs.price /= factor;
        costs.cost /= factor;
      }
      ApplyRowLastCost(a, text, costs);
      // Counts successful record writes, so two rows of one article count twice.
      if (storage::UpdateElementInOpenArchive(a, e, text)) ++count;
    }
  }
  if (count == 0) {
    core::ShowTranslatedMessage(QStringLiteral("Nessun prodotto aggiornato"));
    return 0;
  }
  core::ShowTranslatedMessageParts(QStringLiteral("Aggiornato il Costo Ultimo nell'anagrafica di "),
                                   QString::number(count), QStringLiteral(" prodotti "));
  MarkHeaderModified();
  ShowCurrentRowInfo(RowInfoRequest::kTotalsWhenNeeded);
  return count;
}

}  // namespace entry
