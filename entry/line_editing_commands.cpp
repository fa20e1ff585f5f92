// The line editor's commands on the grid and on the active cell.
#include "entry/line_editing_commands.h"

#include "core/char_filters.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_texts_keys.h"
#include "documents/line_pricing.h"
#include "entry/document_recipient.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_editing.h"
#include "entry/long_description_lines.h"
#include "masters/production_lot_context.h"
#include "storage/archive_names.h"
#include "storage/template_variables.h"

namespace entry {

namespace {

int QuantityFormat() { return core::SystemData().QuantityFormat; }

// The text fields that may hold document keys: the description and the six additional columns.
std::vector<int> KeyFields() {
  std::vector<int> fields{kFieldDescription};
  for (int f = kFieldExtra1; f <= kFieldExtra6; ++f) fields.push_back(f);
  return fields;
}

// Formats what GridTotals() held after its last computation; it recomputes nothing. A bulk change
// therefore calls it before touching the grid, and FinishBulkChange calls it again after
// ComputeGridTotals().
QString ShownDocumentTotalText() {
  const GridTotalsState& t = GridTotals();
  return core::FormatNumber(core::SystemData().TotalsFormat, false, t.GridTaxable + t.GridVat + t.GridExempt);
}

// After a bulk change: modified, totals, the count in words, and the warning when the total moved.
void FinishBulkChange(const QString& totalBefore, const QString& message, bool checkTotal) {
  SetEditorTitle(true);
  ComputeGridTotals();
  core::ShowMessageText(message);
  const QString after = ShownDocumentTotalText();
  // The comparison is between formatted texts, so a difference smaller than the decimals of
  // TotalsFormat gives no warning.
  if (checkTotal && after != totalBefore)
    core::ShowWarning(QStringLiteral("Il totale documento precedente \u00e8 diverso da quello attuale: ") +
                      totalBefore + QStringLiteral(" <> ") + after);
}

// `one` is a complete sentence used as it stands, while `many` is appended to the number and so
// must begin with a space: 3 with " sconti azzerati" gives "3 sconti azzerati".
QString CountText(int count, const char* one, const char* many) {
  return count == 1 ? QString::fromUtf8(one) : QString::number(count) + QString::fromUtf8(many);
}

}  // namespace

void UppercaseRowTexts(LineEditorGrid& grid, int row) {
  if (!UpperCaseTypedTicked()) return;
  for (int field : {int(kFieldCode), int(kFieldDescription)})
    grid.setField(field, row, core::UpperText(core::TrimThenRemoveControls(grid.field(field, row))));
}

bool TakeDescriptionFromTable(LineEditorGrid& grid, int row, const QString& chosen) {
  if (row < 1 || chosen.isEmpty() || chosen == grid.field(kFieldDescription, row)) return false;
  // The order matters: filling in the party's fields and upper-casing can both change the text, so
  // the width is checked last, on what the row finally holds.
  grid.setField(kFieldDescription, row, ExpandArticleDescriptionForParty(chosen));
  UppercaseRowTexts(grid, row);
  // Too long for the kind's width: the long-description window takes it over the rows below.
  if (NeedsDescriptionWrap(grid, row, CurrentLongDescriptionWidth()))
    EditRowLongDescription(grid, row, false, false, QString());
  return true;
}

// The pairs are keyed by menu item name. Two names share the "Inserimento Multiplo" caption and
// two the "Modifica dati colonna" one, so a changed wording reaches both items of a pair.
std::vector<std::pair<QString, QString>> ColumnMenuCaptions(const QString& heading) {
  const QString h = QLatin1Char('"') + heading + QLatin1Char('"');
  const QString multiple = QStringLiteral("Inserimento Multiplo ") + h;
  const QString modify = QStringLiteral("Modifica dati colonna ") + h;
  return {{QStringLiteral("Inserisci2"), multiple},
          {QStringLiteral("Inserisci21"), multiple},
          {QStringLiteral("Digitafinoa1"), QStringLiteral("Digita fino a ") + h},
          {QStringLiteral("Modificadaticolonna1"), modify},
          {QStringLiteral("Modificadaticolonna2"), modify}};
}

void AppendToActiveCell(LineEditorGrid& grid, int column, int row, const QString& text) {
  if (row < 1) return;
  LineGridEditState& s = LineGridEdit();
  // With ReplaceOnNextKey set, the first key overwrites the cell and later ones append: a cell
  // holding "12" becomes "5" after key 5, then "53" after key 3. Clearing the flag below is what
  // makes the second key append.
  grid.setCell(column, row, s.ReplaceOnNextKey ? text : grid.cell(column, row) + text);
  s.ReplaceOnNextKey = false;
}

void BackspaceActiveCell(LineEditorGrid& grid, int column, int row) {
  // An empty cell chops 0 characters and stays empty; otherwise the last character goes.
  if (row >= 1) grid.setCell(column, row, grid.cell(column, row).chopped(grid.cell(column, row).isEmpty() ? 0 : 1));
}

void ClearActiveCell(LineEditorGrid& grid, int column, int row) {
  if (row >= 1) grid.setCell(column, row, QString());
}

void CheckDuplicateArticles(LineEditorGrid& grid) {
  const int n = RefreshRowCommands();
  const QString a = storage::GetArticleNameSingular();
  // Each code is compared with the rows below it, and the check stops at the first match. The
  // upper row decides which is reported: with codes A, B, B, A the warning names A, because row 1
  // meets row 4 before row 2 is tried.
  for (int r = 1; r <= n; ++r) {
    const QString code = grid.field(kFieldCode, r);
    // Trimming serves just to skip blank codes. The comparison below is exact, so codes differing
    // in case or in trailing spaces do not count as duplicates.
    if (code.trimmed().isEmpty()) continue;
    for (int below = r + 1; below <= n; ++below) {
      if (grid.field(kFieldCode, below) == code) {
        core::ShowWarning(a + QStringLiteral(" (") + code + QStringLiteral(") ") + QStringLiteral("duplicato"));
        return;
      }
    }
  }
  core::ShowMessageText(QStringLiteral("Nessun ") + a + QStringLiteral(" Duplicato"));
}

void ExpandRowKeys(LineEditorGrid& grid, int row) {
  for (int field : KeyFields()) grid.setField(field, row, documents::ExpandDocumentKeys(grid.field(field, row)));
}

void ExpandAllRowKeys(LineEditorGrid& grid) {
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) ExpandRowKeys(grid, r);
}

void ExpandRowKeysAndLot(LineEditorGrid& grid, int row) {
  ExpandRowKeys(grid, row);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  // Not read by name afterwards: it is a local so that the context built from the header's date
  // lasts while the lot code is made and the texts are filled. As an unnamed temporary it would
  // end on this line.
  const masters::ProductionLotContext documentDate(QDate(h.DAA, h.DMM, h.DGG), QString());
  // The code is not one of KeyFields(), so the expansion above has not altered it. Since that
  // expansion has already run, the lot text put in below is not itself searched for document keys.
  const QString lot = documents::DocParams().DocLotPrefix + core::BuildLotCode(grid.field(kFieldCode, row));
  for (int field : KeyFields())
    grid.setField(field, row, storage::ReplaceTemplateVariable(grid.field(field, row), QStringLiteral("LOTTO"), lot));
}

void ExpandAllRowKeysAndLot(LineEditorGrid& grid) {
  // With production off the whole command does nothing, not even the plain key expansion;
  // ExpandAllRowKeys() does that without this condition.
  if (!core::IsProductionEnabled()) return;
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) ExpandRowKeysAndLot(grid, r);
}

void InvertQuantities(LineEditorGrid& grid) {
  bool error = false;
  int changed = 0;
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) {
    double q = core::TextToFloatFlag(grid.field(kFieldQuantity, r), QuantityFormat(), error);
    // A quantity that reads as 0 is left as typed: the row is neither rewritten, recalculated nor
    // counted.
    if (q == 0) continue;
    q = -q;
    grid.setField(kFieldQuantity, r, core::RoundAndFormatNumber(q, QuantityFormat(), true));
    // Recalculated after the cell has its new sign, so that the row's formulas work from the
    // inverted quantity.
    RecalcRowFormulas(grid, r);
    ++changed;
  }
  core::ReportNumericErrors(error, QStringLiteral("Quantit\u00e0"));
  if (changed == 0) {
    core::ShowError(QStringLiteral("Non vi sono quantit\u00e0 da invertire"));
    return;
  }
  // The total is expected to move when quantities change sign, so the check is off and the empty
  // text passed as the previous total is never compared.
  FinishBulkChange(QString(), CountText(changed, "Una quantit\u00e0 invertita", " quantit\u00e0 invertite"), false);
}

void ConvertDiscountsToPrices(LineEditorGrid& grid) {
  const QString before = ShownDocumentTotalText();
  bool error = false;
  int changed = 0;
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) {
    if (grid.field(kFieldQuantity, r).trimmed().isEmpty() || grid.field(kFieldDiscount, r).trimmed().isEmpty())
      continue;
    const double q = core::TextToFloatFlag(grid.field(kFieldQuantity, r), QuantityFormat(), error);
    // The amount is read before the discount is cleared, because it already includes that
    // discount. Quantity 4 at 10.00 less 10 % has amount 36.00, so the new price is 36.00 / 4 =
    // 9.00 with no discount.
    const double amount = core::TextToFloatFlag(grid.field(kFieldAmount, r), documents::GetAmountFormatCode(), error);
    grid.setField(kFieldDiscount, r, QString());
    const int priceFormat = documents::GetPriceFormatCode();
    // A quantity that is not blank may still be 0, hence SafeDivide instead of a plain division.
    grid.setRowPriceText(r, core::FormatNumber(priceFormat, true, core::SafeDivide(amount, q)), priceFormat);
    ++changed;
  }
  core::ReportNumericErrors(error, QStringLiteral("Quantit\u00e0"));
  if (changed == 0) {
    core::ShowError(QStringLiteral("Non vi sono sconti"));
    return;
  }
  FinishBulkChange(before, CountText(changed, "Un solo sconto azzerato", " sconti azzerati"), true);
}

void ClearDescriptiveRows(LineEditorGrid& grid) {
  const QString before = ShownDocumentTotalText();
  int described = 0;
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) {
    // A row is descriptive when its amount cell is blank. An amount written as zero is still text,
    // so that row is left alone.
    if (!grid.field(kFieldAmount, r).trimmed().isEmpty()) continue;
    for (int field : {kFieldQuantity, kFieldPrice, kFieldDiscount, kFieldVat, kFieldPackages, kFieldUnit})
      grid.setField(field, r, QString());
    // Rows without a description are cleared too but not counted, so the number in the message is
    // that of the rows with text.
    if (!grid.field(kFieldDescription, r).isEmpty()) ++described;
  }
  if (described == 0) return;
  FinishBulkChange(before, CountText(described, "Una sola riga descrittiva", " righe descrittive"), true);
}

void SetExtraColumnCell(LineEditorGrid& grid, int i, int row, const QString& text) {
  // Relies on the additional columns' fields being consecutive: i = 1 gives kFieldExtra1 and i = 6
  // gives kFieldExtra6. Without the range check i = 0 would write the cost field.
  if (i >= 1 && i <= 6) grid.setField(kFieldExtra1 + i - 1, row, text);
}

}  // namespace entry
