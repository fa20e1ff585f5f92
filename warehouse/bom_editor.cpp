// The bill-of-materials editor's logic.
#include "warehouse/bom_editor.h"

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/document_lookup.h"
#include "storage/case_rules.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/bom_store.h"
#include "warehouse/production_explosion.h"

namespace warehouse {

namespace bom_editor {

// Turns a bill-of-materials chain into grid rows of text, works on those rows, and turns them back
// into a chain. Opening loads the components into the shared list of BomStore, copies them into
// rows and empties the list; saving fills the same list from the rows, hands it to
// SaveLineBomChain and empties it again. In between, cell commits, article changes and the cost
// roll-up work on the rows alone. Numbers live in the cells as text, so each column's format
// serves both to write a cell and to read it back.
inline constexpr int kBomColumns = 11;

// A numeric column added to the grid needs its case here; without one its cells would be read and
// normalised with format 0, like the print reference.
int FormatOf(int column) {
  const core::SystemDataState& f = core::SystemData();
  switch (column) {
    case kBomQuantity: return f.QuantityFormat;
    case kBomWaste: return f.PercentPlusFormat;
    case kBomUnitCost:
    case kBomRowCost: return f.PurchaseCostFormat;
    // Weights in the articles' own format of "Peso Unitario", as the line editor shows them.
    case kBomWeight: return ArticleWeightFormat();
    default: return 0;
  }
}

}  // namespace bom_editor

int BomColumnFormat(int column) { return bom_editor::FormatOf(column); }

namespace bom_editor {

// The article's unit cost as " Utilizzare Costo " chooses it: last, current average, historical average.
QString ArticleCost(storage::PuntElem article, int costKind) {
  // Indexed by costKind, clamped first so that an unexpected kind stays inside the array: -1 reads
  // field 28 and 7 reads field 31.
  static constexpr int kCostFields[] = {28, 52, 31};
  return core::ReformatNumberText(storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), article,
                                                                          kCostFields[std::clamp(costKind, 0, 2)]),
                                  core::SystemData().PurchaseCostFormat, true);
}

// A row too short for the column reads as an empty text through value(), so callers need not pad
// the row first.
double Cell(const BomRow& row, int column, bool& error) {
  return core::TextToFloatFlag(row.value(column).trimmed(), FormatOf(column), error);
}

// compoundCodes: the description shows the compound article the chain was saved for, in brackets.
BomRow RowOf(const ArtcDbase& node, int n, bool compoundCodes) {
  // The cells exist from the start as empty texts. A component whose article is not found keeps a
  // blank description and weight, and the row cost stays blank until RecomputeBomCosts fills it.
  BomRow row(kBomColumns);
  const core::SystemDataState& f = core::SystemData();
  row[0] = QString::number(n);
  row[kBomCode] = node.Rec.CodArt;
  if (storage::PuntElem article = documents::FindArticle(node.Rec.CodArt, 1)) {
    row[kBomDescription] =
        (compoundCodes ? u'[' + QString::number(node.CodComp) + QStringLiteral("] ") : QString()) +
        storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), article, storage::kArtDescription);
    row[kBomWeight] =
        storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), article, storage::kArtUnitWeight).trimmed();
  }
  // Quantity, waste, formula, unit and unit cost come from the chain record, not from the article,
  // so a reopened bill shows what was saved. The record holds no weight, which is why that cell is
  // read from the article above.
  row[kBomQuantity] = core::FormatNumber(f.QuantityFormat, true, node.Rec.Qta);
  row[kBomWaste] = core::FormatNumber(f.PercentPlusFormat, true, node.Rec.Sfrido);
  row[kBomFormula] = node.Rec.Formula3;
  row[kBomUnit] = node.Rec.UM3;
  row[kBomUnitCost] = core::FormatNumber(f.PurchaseCostFormat, true, node.Rec.Costo);
  row[kBomReference] = core::FormatIntegerPlainBlankZero(node.Rec.TipoPdp);
  return row;
}

}  // namespace bom_editor

using namespace bom_editor;

// A number of -57 opens chain 57 with copied set, and the save then writes a new chain instead of
// chain 57.
BomEditorState OpenLineBomEditor(int chainNumber, int finishedArticleCode) {
  BomEditorState s;
  s.copied = chainNumber < 0;
  s.chain = qAbs(chainNumber);
  // The list is shared, and the load below is skipped when the number names no chain; components
  // left there by another caller would otherwise pass for this line's.
  FreeBomList();
  if (s.chain != 0 && s.chain < kNoBomRecord) LoadLineBomChain(s.chain);
  // Also reached when a chain number was given but nothing could be read from it. The master's
  // rows are shown under kNoBomRecord, so saving them starts a chain of the line's own.
  if (BomStore().BomList.isEmpty()) {
    LoadArticleBom(finishedArticleCode, BomWarning::Warn);
    s.copied = false;
    s.chain = kNoBomRecord;
  }
  int n = 0;
  const bool compoundCodes = core::CompanyNaming().ReservedCommandsEnabled;
  for (const ArtcDbase& node : BomStore().BomList) s.rows << RowOf(node, ++n, compoundCodes);
  FreeBomList();
  return s;
}

// With unit cost 10, quantity 3, waste 5 and unit weight 2, the row costs 10 x 3 x 1.05 = 31.5 and
// weighs 3 x 2 = 6.
BomCosts RecomputeBomCosts(QList<BomRow>& rows, bool refresh, int costKind, int finishedArticleCode) {
  const core::SystemDataState& f = core::SystemData();
  BomCosts c;
  // Rows after the last one with a code are left untouched; a row without a code between two
  // others is still computed.
  int last = int(rows.size()) - 1;
  while (last >= 0 && core::IsBlank(rows[last].value(kBomCode))) --last;
  for (int r = 0; r <= last; ++r) {
    BomRow& row = rows[r];
    while (row.size() < kBomColumns) row << QString();
    // A code that finds no article keeps the cells the row had, and the row still counts in the
    // totals.
    if (refresh)
      if (storage::PuntElem article = documents::FindArticle(row[kBomCode], 1)) {
        storage::PArchivio a = storage::ArticlesArchive();
        row[kBomUnitCost] = ArticleCost(article, costKind);
        if (core::IsBlank(row[kBomUnit]))
          row[kBomUnit] = storage::GetElementPredefinedFieldValue(a, article, storage::kArtUnit).trimmed();
        row[kBomWeight] = storage::GetElementPredefinedFieldValue(a, article, storage::kArtUnitWeight).trimmed();
        // The flag in the result also limits the message to one per call, however many rows hold
        // the finished article. Without refresh this test is not made.
        if (article->CodiceInt == finishedArticleCode && !c.selfComposed) {
          c.selfComposed = true;
          core::ShowError(QStringLiteral("Articolo Composto da se stesso"));
        }
      }
    const double quantity = Cell(row, kBomQuantity, c.numericError);
    const double cost =
        Cell(row, kBomUnitCost, c.numericError) * quantity * (1 + Cell(row, kBomWaste, c.numericError) / 100);
    row[kBomRowCost] = core::FormatNumber(f.PurchaseCostFormat, true, cost);
    // The total adds the computed value, not the text just put in the cell, so rounding in the
    // display does not build up in it.
    c.total += cost;
    c.weight += quantity * Cell(row, kBomWeight, c.numericError);
  }
  // Called once after the loop, so the errors of the whole grid lead to one report and not one per
  // cell.
  core::ReportNumericErrors(c.numericError, QString());
  return c;
}

// Stores the text and answers which look-up is due, but does not perform it: the caller finds the
// article and passes it to FillBomRowFromArticle. The column must be within 0 to 10, as the cell
// is indexed directly.
TypedArticleLookUp CommitBomCell(QList<BomRow>& rows, int row, int column, const QString& text,
                                 bool searchOnDescription) {
  if (row < 0 || row >= rows.size()) return TypedArticleLookUp::kNone;
  while (rows[row].size() < kBomColumns) rows[row] << QString();
  // A value copied from above still goes through the switch, so "+" in the code column asks for a
  // look-up too. On the first row "+" is ordinary text.
  QString value =
      row > 0 && text == QStringLiteral("+") ? rows[row - 1].value(column) : core::RemoveControlsThenTrim(text);
  TypedArticleLookUp lookUp = TypedArticleLookUp::kNone;
  switch (column) {
    case kBomCode:
      if (!value.isEmpty()) lookUp = TypedArticleLookUp::kCode;
      break;
    case kBomDescription:
      if (!value.isEmpty() && (searchOnDescription || core::IsBlank(rows[row][kBomCode])))
        lookUp = TypedArticleLookUp::kDescription;
      break;
    case kBomUnit: value = storage::ApplyUnitCaseRule(value); break;
    case kBomQuantity:
    case kBomUnitCost:
    case kBomWeight: value = core::NormalizeNumberText(value, FormatOf(column)); break;
    case kBomReference: value = core::NormalizeNumberText(value, 0); break;
    case kBomFormula:
      value = value.toUpper().trimmed();
      // An emptied formula leaves the quantity as it was; any other replaces it.
      if (!value.isEmpty())
        rows[row][kBomQuantity] = core::NormalizeNumberText(value, core::SystemData().QuantityFormat);
      break;
    default: break;
  }
  rows[row][column] = value;
  return lookUp;
}

// Waste, formula, print reference and row cost are not touched, so the row cost is out of date
// until the next RecomputeBomCosts.
void FillBomRowFromArticle(BomRow& row, storage::PuntElem article, int costKind) {
  if (article == nullptr) return;
  while (row.size() < kBomColumns) row << QString();
  const storage::PArchivio a = storage::ArticlesArchive();
  row[kBomCode] = storage::GetElementPredefinedFieldValue(a, article, storage::kArtCode).trimmed();
  row[kBomDescription] = storage::GetElementPredefinedFieldValue(a, article, storage::kArtDescription);
  row[kBomUnitCost] = ArticleCost(article, costKind);
  row[kBomUnit] = storage::GetElementPredefinedFieldValue(a, article, storage::kArtUnit).trimmed();
  row[kBomWeight] = storage::GetElementPredefinedFieldValue(a, article, storage::kArtUnitWeight).trimmed();
  // A quantity already present is kept, so ChangeBomArticle swaps the article without losing the
  // amounts of the bill.
  if (core::IsBlank(row[kBomQuantity])) row[kBomQuantity] = QStringLiteral("1");
}

// With codes A, B, a, A and a change on the first row, allFollowing changes rows 1, 3 and 4 and
// returns 3; without it only row 1 changes and the result is 1.
int ChangeBomArticle(QList<BomRow>& rows, int row, storage::PuntElem article, int costKind, bool allFollowing) {
  if (article == nullptr || row < 0 || row >= rows.size()) return 0;
  // Copied before the loop because the first pass overwrites this row's code, and the later rows
  // must be compared with the old one.
  const QString oldCode = rows[row].value(kBomCode).trimmed().toUpper();
  if (oldCode.isEmpty()) return 0;
  int changed = 0;
  for (int r = row; r < rows.size() && (r == row || allFollowing); ++r) {
    if (r > row && rows[r].value(kBomCode).trimmed().toUpper() != oldCode) continue;
    FillBomRowFromArticle(rows[r], article, costKind);
    ++changed;
  }
  return changed;
}

// The old chain number comes back both after a failure and after a rewrite in place, so written is
// the way to tell them apart.
int SaveLineBomEditor(const BomEditorState& state, int finishedArticleCode, bool* written) {
  if (written != nullptr) *written = false;
  // Code, unit and formula share one text of the chain record: a formula that does not fit is
  // refused before anything is written, never stored cut.
  for (int r = 0; r < state.rows.size(); ++r) {
    const BomRow& row = state.rows[r];
    if (core::IsBlank(row.value(kBomCode))) continue;
    const QString code = row.value(kBomCode).trimmed().toUpper();
    const QString unit = row.value(kBomUnit);
    if (PackBomComponentText(code, unit, row.value(kBomFormula)).size() <= kBomTextCapacity) continue;
    // Measured by packing the same code and unit with an empty formula, so whatever the packing
    // itself adds is already taken off the room shown.
    const qsizetype room = kBomTextCapacity - PackBomComponentText(code, unit, QString()).size();
    core::ShowError(QStringLiteral("Riga %1: la formula è troppo lunga per la distinta base (al massimo %2 caratteri "
                                   "con questo codice e questa unità di misura)")
                        .arg(r + 1)
                        .arg(room));
    return state.chain;
  }
  FreeBomList();
  const bool decodeByDescription = core::SystemData().DecodeArticlesByDescription;
  for (const BomRow& row : state.rows) {
    if (core::IsBlank(row.value(kBomCode))) continue;
    bool error = false;
    ArtcDbase node;
    node.Rec.CodArt = row.value(kBomCode).trimmed().toUpper();
    node.Rec.Qta = Cell(row, kBomQuantity, error);
    node.Rec.Sfrido = Cell(row, kBomWaste, error);
    node.Rec.Formula3 = row.value(kBomFormula);
    node.Rec.UM3 = row.value(kBomUnit);
    node.Rec.Costo = Cell(row, kBomUnitCost, error);
    // The record keeps this in one byte: 300 is stored as 250, where a bare cast would make it 44.
    node.Rec.TipoPdp = quint8(std::clamp(core::TextToIntDef0(row.value(kBomReference).trimmed()), 0, 250));
    // The description is tried only when the code finds nothing and the setting allows it. The
    // typed code is stored either way; the article found only supplies ArticleCode.
    storage::PuntElem article = documents::FindArticle(node.Rec.CodArt, 1);
    if (article == nullptr && decodeByDescription && core::IsFilled(row.value(kBomDescription)))
      article = documents::FindArticle(row.value(kBomDescription).trimmed(), 4);
    if (article != nullptr) node.ArticleCode = article->CodiceInt;
    BomStore().BomList << node;
  }
  // A copied line's source and an article's master are never written over: a new chain.
  int chain = state.copied ? kNoBomRecord : state.chain;
  bool done = false;
  // Changes chain when a new chain is started or an empty list frees the old one. Its own result
  // only says whether the number changed, hence the separate done.
  SaveLineBomChain(chain, finishedArticleCode, &done);
  FreeBomList();
  if (written != nullptr) *written = done;
  return done ? chain : state.chain;
}

std::function<bool(BillOfMaterialsEdit&)>& InstalledBomEditor() {
  static std::function<bool(BillOfMaterialsEdit&)> editor;  // installed once for the run
  return editor;
}

// With no editor installed the answer is false; calling the empty std::function would throw.
bool ShowBillOfMaterialsForm(BillOfMaterialsEdit& edit) {
  if (!core::CheckModuleAccess(18, true, true)) return false;
  return InstalledBomEditor() && InstalledBomEditor()(edit);
}

}  // namespace warehouse
