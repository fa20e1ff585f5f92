// Lots in descriptions and the hand-over of the rows to the production form.
#include "entry/article_lots.h"

#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/number_format.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_texts.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/stock_hooks.h"

namespace entry {

QString DescriptionWithLot(const QString& description, const QString& prefix, const QString& lot,
                           const LotDescriptionSettings& s) {
  if (lot.isEmpty() || s.place == kLotInCode) return description;
  const QString suffix = QLatin1Char(' ') + prefix + (s.blankAfterPrefix ? QStringLiteral(" ") : QString()) + lot;
  QString text = description.trimmed();
  if (s.maxDescriptionLength > 0) text = text.left(std::max(0, s.maxDescriptionLength - int(suffix.size())));
  return text + suffix;
}

QStringList ProductionListLines(const LineEditorGrid& grid, bool purchase, const QString& numberText, bool upperCase) {
  QStringList lines;
  const int last = grid.lastFilledRow();
  auto clean = [](const QString& t) { return core::RemoveControlChars(t).trimmed(); };
  for (int r = 1; r <= last; ++r) {
    QString code = grid.field(kFieldCode, r);
    QString description = grid.field(kFieldDescription, r);
    if (upperCase) {
      code = code.toUpper();
      description = description.toUpper();
    }
    QString quantity = clean(grid.field(kFieldQuantity, r));
    // A purchase takes the goods in: the production sees them going the other way.
    if (purchase) quantity = quantity.startsWith(QLatin1Char('-')) ? quantity.mid(1) : QLatin1Char('-') + quantity;
    lines << clean(code) << clean(description) << quantity << clean(grid.field(kFieldUnit, r)) << numberText;
    for (int f = kFieldExtra1; f <= kFieldExtra6; ++f) lines << clean(grid.field(f, r));
    for (int f : {kFieldCategory6, kFieldCategory3, kFieldCategory4, kFieldCategory5}) lines << clean(grid.field(f, r));
    lines << clean(grid.cell(kBillColumn, r));
  }
  return lines;
}

bool StartProductionFromLines(bool launch) {
  const QString numberText = core::FormatIntegerBlankZero(documents::Doc().CurrentDocNumber) + QLatin1Char('/') +
                             core::FormatYear(documents::Doc().CurrentDocYear);
  const QString file = core::WorkingFolders().TempFolder + QStringLiteral("NfDisLav.tmp");
  core::Ui().setBusyCursor(true);
  const bool written = core::WriteTextLines(
      file, ProductionListLines(EditorLines(), !documents::IsSalesSideKind(), numberText, UpperCaseTypedTicked()));
  core::Ui().setBusyCursor(false);
  if (!written) return false;
  OpenProductionForm(file, launch);
  return true;
}

}  // namespace entry
