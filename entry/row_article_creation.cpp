// Articles created from rows, associated with rows, checked for ambiguous codes, and the row's
// bill of materials and production lot.
#include "entry/row_article_creation.h"

#include <QDate>

#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/line_pricing.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_articles.h"
#include "entry/new_article_rows.h"
#include "entry/row_info_display.h"
#include "entry/stock_hooks.h"
#include "masters/line_article_price.h"
#include "masters/master_edit_walk.h"
#include "masters/master_records.h"
#include "masters/production_lot_context.h"
#include "masters/search.h"
#include "storage/archive_names.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace row_article_creation {

// Turns rows of the line editor into articles and ties rows to articles already held. Creation
// from a row queues its texts as presets and then inserts a master record that applies them; the
// queue is shared, so it is emptied before a row fills it. Association and lot creation set the
// archive's current element and the current article before PlaceArticleInRow runs. The other
// routines read rows to check codes, edit a bill reference or mark articles as selected. Rows
// count from 1, and the routines given a row number by the menu refuse a smaller one.
constexpr int kNoBillReference = 99999999;
constexpr int kBillMarkup = 15;
constexpr int kSupplierLotPrefix = 37;

QString Field(const LineEditorGrid& grid, int field, int row) { return grid.field(field, row).trimmed(); }

// The row's single code cell may feed up to three article fields, one for each kind of code the
// settings let the document lines search by. With none of the three settings on, the code is not
// preset at all.
void QueueRowPresets(const LineEditorGrid& grid, int row) {
  const QString code = Field(grid, kFieldCode, row);
  const core::CustomisationState& o = core::Customisation();
  if (o.DocLinesSearchArticle) masters::AddMasterPresetValueIfFilled(code, documents::kArtCode);
  masters::AddMasterPresetValueIfFilled(Field(grid, kFieldDescription, row), documents::kArtDescription);
  if (o.DocLinesSearchBarcode) masters::AddMasterPresetValueIfFilled(code, documents::kArtBarcode);
  if (o.DocLinesSearchSupplier) masters::AddMasterPresetValueIfFilled(code, documents::kArtSupplierCode);
  // The descriptions of the code-less rows below become the article's further description lines.
  const int lines = storage::ArticlesArchive()->DAT.NumDescrDoc;
  // Offset starts at 1 because the row's own description has already taken the first position.
  // With NumDescrDoc at 3, at most two rows below are used, and the first row with a code or
  // without a description ends the run.
  for (int r = row + 1, offset = 1;
       offset < lines && r < grid.programRowCount() && Field(grid, kFieldCode, r).isEmpty() &&
       !Field(grid, kFieldDescription, r).isEmpty();
       ++r, ++offset)
    masters::AddMasterPresetValueAt(Field(grid, kFieldDescription, r), documents::kArtDescription, offset);
  masters::AddMasterPresetValueIfFilled(Field(grid, kFieldDiscount, row), documents::IsSalesSideKind() ? 11 : 61);
  masters::AddMasterPresetValueIfFilled(
      Field(grid, kFieldPrice, row),
      PriceFieldOfList(documents::DocHeader().Listino, documents::DocParams().DocLineDiscountMode));
  masters::AddMasterPresetValueIfFilled(Field(grid, kFieldVat, row), documents::kArtVat);
  masters::AddMasterPresetValueIfFilled(Field(grid, kFieldUnit, row), storage::kArtUnit);
  // The order of this array decides the target field: category 6 goes to field 16, then 3, 4 and 5
  // to fields 17, 18 and 19. Reordering it would preset the wrong category.
  const int categories[] = {kFieldCategory6, kFieldCategory3, kFieldCategory4, kFieldCategory5};
  for (int i = 0; i < 4; ++i)
    masters::AddMasterPresetValueIfFilled(LeadingNumber(grid.field(categories[i], row)), 16 + i);
  masters::AddMasterPresetValueIfFilled(CostCellText(Field(grid, kFieldCost, row), EditorColumns().MayShowCosts),
                                        storage::kArtLastCost);
  for (int i = 0; i < 6; ++i) masters::AddMasterPresetValueIfFilled(Field(grid, kFieldExtra1 + i, row), 73 + i);
}

// Walks the list from its first element, so the cost grows with the archive. The answer is null
// for an empty list.
storage::PuntElem LastArticle() {
  storage::PuntElem e = storage::ArticlesArchive()->PE;
  while (e != nullptr && e->Psucc != nullptr) e = e->Psucc;
  return e;
}

// The last element of the articles list, when new, becomes current and is placed in the row.
bool PlaceNewLastArticle(LineEditorGrid& grid, int row, storage::PuntElem before) {
  // A new article is recognised by a changed tail of the list, so the caller must take "before"
  // ahead of opening the form. An unchanged tail, as after a cancelled form, leaves the row
  // untouched.
  const storage::PuntElem after = LastArticle();
  if (after == nullptr || after == before) return false;
  storage::ArticlesArchive()->PElemtr = after;
  after->ValidoSel = true;
  masters::SetCurrentArticle(after);
  PlacingRun run;
  PlaceArticleInRow(grid, row, CurrentLineEntryOptions(), run);
  return true;
}

}  // namespace row_article_creation

using namespace row_article_creation;

// The price field of the applied list: 7..10 for lists 2..5, the last cost for list 7.
int PriceFieldOfList(int list, int lineDiscountMode) {
  // Mode 3 is tested first and overrides the list. Otherwise list 3 gives 3 + 5 = 8, list 7 gives
  // 28, and lists 1 and 6 fall through to 6.
  if (lineDiscountMode == 3) return 6;
  if (list >= 2 && list <= 5) return list + 5;
  if (list == 7) return 28;
  return 6;
}

// Stops at the first character that is no digit: "12 Viti" gives "12", while "A12" gives an empty
// text.
QString LeadingNumber(const QString& text) {
  QString digits;
  for (QChar c : text.trimmed()) {
    if (!c.isDigit()) break;
    digits += c;
  }
  return digits;
}

bool CreateArticleFromRow(LineEditorGrid& grid, int row, bool insertInSuccession) {
  if (row < 1) return false;
  // Cleared before the question, so values queued for an earlier row cannot reach this article,
  // even if that earlier insertion was abandoned.
  masters::ClearMasterPresetValues();
  const QString code = Field(grid, kFieldCode, row);
  if (!code.isEmpty() && documents::ArticleCodeExists(code) &&
      !core::AskTranslatedYesNoParts(QStringLiteral("Codice "), QLatin1Char('"') + code + QLatin1Char('"'),
                                     QStringLiteral(" esistente. Confermi creazione.")))
    return false;
  QueueRowPresets(grid, row);
  masters::MasterRecords().InsertInSuccession = insertInSuccession;
  return masters::InsertMasterRecord(storage::ArticlesArchive(),
                                     {.applyPresets = true, .offerInSuccession = insertInSuccession});
}

int CreateAllNewArticleRows(LineEditorGrid& grid, bool insertInSuccession) {
  // The rows are marked before the question is asked, because the question quotes their count. A
  // refusal therefore leaves the marks in place.
  const int count = MarkNewArticleRows(grid, QString());
  int created = 0;
  if (count > 0 && core::AskTranslatedYesNoParts(QStringLiteral("Confermi la creazione di "), QString::number(count),
                                                 QStringLiteral(" art."))) {
    for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) {
      if (grid.cell(kRowNumberColumn, r) != kNewRowMark) continue;
      // The row number replaces the mark before the form opens, so a row whose creation is
      // declined also loses its mark. The loop goes on to the next marked row in that case.
      grid.setCell(kRowNumberColumn, r, QString::number(r));
      if (CreateArticleFromRow(grid, r, insertInSuccession)) ++created;
    }
  }
  ShowCurrentRowInfo(RowInfoRequest::kWithoutTotals);
  return created;
}

bool AssociateRowArticle(LineEditorGrid& grid, int row) {
  if (row < 1) return false;
  const storage::PArchivio articles = storage::ArticlesArchive();
  const QString caption =
      QStringLiteral("Articolo da associare a \"") + Field(grid, kFieldDescription, row) + QLatin1Char('"');
  // Read before the article is placed, since placing may replace the code cell and this text is
  // still needed afterwards.
  const QString former = Field(grid, kFieldCode, row);
  if (!masters::SearchArchive(articles, caption, {})) return false;
  if (articles->PElemtr == nullptr) return false;
  masters::SetCurrentArticle(articles->PElemtr);
  PlacingRun run;
  run.keepRowData = true;
  PlaceArticleInRow(grid, row, CurrentLineEntryOptions(), run);
  // The call is given no article, so it depends on the current article set above. A row that had
  // no code records nothing.
  if (!former.isEmpty()) documents::RecordArticleSupplierCode(GetSupplierCodePrefix() + former);
  return true;
}

int CheckDuplicateArticleCodes(const LineEditorGrid& grid) {
  const QString prefix = GetSupplierCodePrefix();
  int found = 0;
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) {
    const QString code = Field(grid, kFieldCode, r);
    if (code.isEmpty()) continue;
    QStringList keys{code};
    // With prefix "AB", code "10" is tested both as "10" and as "AB10", so one row can add two to
    // the count. A code repeated in two rows is tested twice.
    if (!prefix.isEmpty()) keys << prefix + code;
    for (const QString& key : keys) {
      QString report;
      bool ambiguous = false;
      documents::CheckAmbiguousArticleCode(key, report, ambiguous);
      if (!ambiguous) continue;
      ++found;
      if (!core::AskTranslatedYesNoParts(QStringLiteral("Il Codice \""), key,
                                         QStringLiteral("\" risulta duplicato, continuo?\n") + report))
        return found;
    }
  }
  if (found == 0) core::ShowTranslatedMessage(QStringLiteral("Nessun codice articolo duplicato"));
  return found;
}

// An empty cell becomes 0 and so 99999999; a text that fails the check gives the same number but
// also sets bad, which lets the caller tell the two apart.
int BillReferenceOfCell(const QString& text, bool& bad) {
  bad = false;
  const int reference = text.trimmed().isEmpty() ? 0 : storage::ParseCheckedRecordNumber(text.trimmed(), bad);
  if (bad) return kNoBillReference;
  return reference == 0 ? kNoBillReference : reference;
}

bool EditRowBillOfMaterials(LineEditorGrid& grid, int row) {
  if (row < 1) return false;
  const storage::PuntElem article = documents::FindArticle(Field(grid, kFieldCode, row), 1);
  if (article == nullptr) return false;
  bool bad = false;
  masters::BillOfMaterialsEdit edit;
  edit.articleCode = article->CodiceInt;
  edit.reference = BillReferenceOfCell(grid.cell(kBillColumn, row), bad);
  // The error is reported without stopping: the form still opens, with the "no reference" number
  // in place of the unreadable text.
  if (bad) core::ShowTranslatedError(QStringLiteral("Valore numerico errato"));
  if (!OpenBillOfMaterialsForm(edit)) return false;
  // Both 0 and 99999999 mean that no bill is tied to the row, and the other branch then empties
  // the cell. A cancelled form has returned earlier, leaving the cell as it was.
  if (edit.reference != 0 && edit.reference < kNoBillReference) {
    grid.setCell(kBillColumn, row, storage::FormatCheckedRecordNumber(edit.reference));
    if (edit.setFinishedCost)
      grid.setField(kFieldCost, row,
                    CostCellText(core::FormatNumber(core::SystemData().PurchaseCostFormat, true, edit.cost),
                                 EditorColumns().MayShowCosts));
    const double markup = documents::GetArticleNumericField(article, kBillMarkup);
    // The price is rewritten when the form asks for it and both figures are non-zero: cost 8 with
    // markup 25 gives 8 * 1.25 = 10. The row's formulas must then follow the new price.
    if (edit.setFinishedPrice && edit.cost != 0 && markup != 0) {
      const int priceFormat = documents::GetPriceFormatCode();
      grid.setRowPriceText(row, core::FormatNumber(priceFormat, true, edit.cost * (1 + markup / 100)), priceFormat);
      RecalcRowFormulas(grid, row);
    }
  } else {
    grid.setCell(kBillColumn, row, QString());
  }
  return true;
}

int SelectRowArticles(const LineEditorGrid& grid) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = e->ValidoSel = false;
  int marked = 0;
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) {
    const QString code = Field(grid, kFieldCode, r);
    const storage::PuntElem e = code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
    // ValidoSel doubles as the "already counted" sign, which is why the whole list is cleared
    // first. An article standing in two rows adds one to the result.
    if (e == nullptr || e->ValidoSel) continue;
    e->ValidoGrd = e->ValidoSel = true;
    ++marked;
  }
  articles->PElemtr = articles->PE;
  return marked;
}

bool CreateProductionLotArticle(LineEditorGrid& grid, int row) {
  if (!core::IsProductionEnabled() || row < 1) return false;
  const storage::PuntElem before = LastArticle();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QString supplierPrefix;
  const storage::PArchivio suppliers = storage::SuppliersArchive();
  if (!documents::IsSalesSideKind() && h.NOMECLIFATT > 0 && storage::HasPredefinedField(suppliers, kSupplierLotPrefix))
    supplierPrefix = storage::GetFieldOfCode(suppliers, h.NOMECLIFATT,
                                             storage::GetPredefinedFieldNumber(suppliers, kSupplierLotPrefix))
                         .trimmed();
  {
    // The lot context lives just for this block: it exists while the form is open and is destroyed
    // before the new article is placed in the row.
    const masters::ProductionLotContext lot(QDate(h.DAA, h.DMM, h.DGG), supplierPrefix);
    masters::EditMasterRecords(storage::ArticlesArchive(), masters::MasterEditMode::NewProductionBatch);
  }
  return PlaceNewLastArticle(grid, row, before);
}

}  // namespace entry
