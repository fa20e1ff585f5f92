// Lots in descriptions and the hand-over of the rows to the production form.
#include "entry/article_lots.h"

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/number_format.h"
#include "core/tables_document.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/line_routines.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/stock_hooks.h"
#include "masters/article_stock_hooks.h"
#include "masters/production_lot_context.h"

namespace entry {

// Puts a production lot into a line's texts and hands the rows to the production form through a
// text file. AskLineLot opens the lot dialog and builds the description here; WriteLineLot puts
// the same lot into the code and the extra column. StartProductionFromLines writes what
// ProductionListLines returns, then opens the form on it. When the length is limited the
// description gives way and the lot stays whole: with a limit of 20, prefix "L" and lot "A12", the
// suffix takes 5 characters and 15 remain. A limit of 0 cuts nothing.
QString DescriptionWithLot(const QString& description, const QString& prefix, const QString& lot,
                           const LotDescriptionSettings& s) {
  if (lot.isEmpty() || s.place == kLotInCode) return description;
  const QString suffix = QLatin1Char(' ') + prefix + (s.blankAfterPrefix ? QStringLiteral(" ") : QString()) + lot;
  QString text = description.trimmed();
  if (s.maxDescriptionLength > 0) text = text.left(std::max(0, s.maxDescriptionLength - int(suffix.size())));
  return text + suffix;
}

// Needs both the parameter of the document kind and production being enabled.
bool LineLotsAsked() { return documents::DocParams().DocAskProductionLot && core::IsProductionEnabled(); }

LineLot AskLineLot(const QString& code, const QString& description) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const core::CustomisationState& c = core::Customisation();
  masters::LotChoice choice;
  // The description is set beforehand, so a dialog closed without a choice returns the line's own
  // text and an empty lot.
  LineLot result{.description = description};
  {
    // Carries the document's date and lives just as long as the dialog; the braces around it set
    // that span.
    const masters::ProductionLotContext dated(QDate(h.DAA, h.DMM, h.DGG), QString());
    result.ok = masters::OpenLotDialog(QString(), QStringLiteral("Lotto \"") + description + QLatin1Char('"'), code,
                                       masters::LotDialogMode::ForLine, choice);
  }
  if (!result.ok) return result;
  // A confirmed but blank lot still returns ok, with the description unchanged.
  result.lot = choice.lot.trimmed();
  result.description = DescriptionWithLot(description, choice.prefix.trimmed(), result.lot,
                                          {.place = c.LotInsertInto,
                                           .blankAfterPrefix = c.LotBlankAfterPrefix,
                                           .maxDescriptionLength = c.LotDescriptionMaxLength});
  return result;
}

void WriteLineLot(LineEditorGrid& grid, int row, const QString& code, const QString& lot) {
  const int place = core::Customisation().LotInsertInto;
  // Code "ABC" and lot "L7" give "ABC+L7". The code comes from the caller and not from the cell,
  // so a lot already in the cell is replaced if the caller passes the bare code.
  if (!lot.isEmpty() && (place == kLotInCode || place == kLotInBoth))
    grid.setField(kFieldCode, row, code + QLatin1Char('+') + lot);
  const int column = documents::DocParams().DocLotColumn;
  // Column 3 means the third extra field. An empty lot is written too and clears the cell, while a
  // number outside 1 to 6 writes to no column.
  if (column >= 1 && column <= 6) grid.setField(kFieldExtra1 + column - 1, row, lot);
}

// Each row up to the last filled one gives 16 texts in a fixed order, empty ones included. A value
// is known only by its position, so adding, dropping or moving one shifts all that follow.
QStringList ProductionListLines(const LineEditorGrid& grid, bool purchase, const QString& numberText, bool upperCase) {
  QStringList lines;
  const int last = grid.lastFilledRow();
  // Each text becomes one line of the file, so a control character such as a line break inside a
  // cell must not get through.
  auto clean = [](const QString& t) { return core::RemoveControlChars(t).trimmed(); };
  for (int r = 1; r <= last; ++r) {
    QString code = grid.field(kFieldCode, r);
    QString description = grid.field(kFieldDescription, r);
    if (upperCase) {
      code = code.toUpper();
      description = description.toUpper();
    }
    // Cleaned before the sign is looked at, since a leading blank would hide the minus. For a
    // purchase "5" becomes "-5" and "-5" becomes "5".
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
  // Reset before the result is tested, so a failed write does not leave the busy cursor on.
  core::Ui().setBusyCursor(false);
  if (!written) return false;
  // An order used for production orders, once launched, is "In Prod.": its production is not
  // launched twice.
  if (OpenProductionForm(file, launch) && documents::IsProductionOrderDocument()) {
    // The document, the editor's copy of the value and the command change together. If the form
    // reports no launch, none of them is touched.
    documents::DocHeader().StampatoDoc3 = 1;
    HeaderEditor().HeaderPrintedValue = 1;
    MarkHeaderModified();
    LineEditorSetup().Controls[QStringLiteral("Produzione1")].enabled = false;
  }
  // True means the list was written; the form's own answer does not change it.
  return true;
}

}  // namespace entry
