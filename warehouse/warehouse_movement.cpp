// The warehouses of the document lines: the movement dialog's rows and checks, the move
// between warehouses through the stock update, and the active warehouse.
#include "warehouse/warehouse_movement.h"

#include <algorithm>
#include <vector>

#include "core/field_lists.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/program_log.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "masters/warehouse_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "warehouse/stock_update.h"
#include "warehouse/stock_update_journal.h"

namespace warehouse {

// Carries warehouse choices between the current document's lines, the movement dialog's rows and
// the stock update. The line warehouses are collected into a bar-separated list, the dialog is
// prepared from it with one row per line, and the rows are checked as they stand. The outcome is
// either a new list to apply to the lines or a load and an unload posted from copies of them.
// Rows, list fields and lines are matched by position alone, so the document's lines must not
// change in between.
WarehouseMovementState& WarehouseMovement() { return core::StateOf<WarehouseMovementState>(); }

MovementDialogs& InstalledMovementDialogs() {
  static MovementDialogs dialogs;  // installed once for the run
  return dialogs;
}

namespace {

int StockFieldNumber() { return storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), kFieldStock); }
int WarehouseCount() { return storage::ArticlesArchive()->DAT.NumMagazzini; }
bool IsWarehouse(int w) { return w >= 1 && w <= WarehouseCount(); }

// Warehouse w keeps its stock in the field at the stock field's number plus w. With the stock
// field at 10 and 3 warehouses, fields 11 to 13 are used and Arita must be at least 13.
bool WarehouseFieldsExist() {
  const int first = StockFieldNumber() + 1;
  return StockFieldNumber() >= 1 && WarehouseCount() >= 1 && first >= 2 &&
         first + WarehouseCount() - 1 <= storage::ArticlesArchive()->Arita;
}

}  // namespace

void CollectLineWarehouses() {
  QString list;
  for (const documents::ARTC* p = documents::Doc().CurrentDocLines; p != nullptr; p = p->Pasucc)
    list += core::MakeBarField(QString::number(p->REC.CodProd3));
  WarehouseMovement().LineWarehouseList = list;
}

// Takes one field per line from a working copy of the list, in the order CollectLineWarehouses
// writes them.
void ApplyLineWarehouses(const QString& list) {
  QString rest = list;
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p != nullptr; p = p->Pasucc)
    p->REC.CodProd3 = core::TakeBarFieldInt(rest);
}

QString GetWarehouseTitle(int w) {
  if (!IsWarehouse(w)) return {};
  QString name = storage::GetFieldName(storage::ArticlesArchive(), StockFieldNumber() + w);
  // The replacement is case-sensitive, hence the three spellings.
  for (const char* word : {"MAGAZZINO", "Magazzino", "magazzino"})
    name.replace(QLatin1String(word), QStringLiteral("Mag."));
  // The titles share 72 characters: 4 warehouses get 18 each. The range check above also rules out
  // a division by zero, since no number is valid when there are no warehouses.
  return core::ShortenWithEllipsis(QString::number(w) + QLatin1Char('-') + name, 72 / WarehouseCount());
}

// Reads the number before the first dash, so "2-Mag. Nord" gives 2 and a plain "2" does too. Text
// without a number gives 0, which is no warehouse; the range is left for the caller to check.
int WarehouseOfChoice(const QString& cell) {
  const QString number = cell.section(QLatin1Char('-'), 0, 0).trimmed();
  bool ok = false;
  const int w = number.toInt(&ok);
  return ok ? w : 0;
}

bool MovementDialogModel::anyBad() const {
  return std::any_of(rows.begin(), rows.end(), [](const MovementRow& r) { return r.bad; });
}

// Returns the message to show, or an empty string when the dialog is ready. The model is reset
// first, so a refusal leaves it without rows.
QString PrepareMovementDialog(MovementType type, MovementDialogModel& m) {
  m = MovementDialogModel{};
  m.type = type;
  m.mode = type == MovementType::UnloadFrom ? MovementMode::UnloadFrom
           : type == MovementType::LoadInto ? MovementMode::LoadInto
                                            : MovementMode::Move;
  if (!WarehouseFieldsExist()) return QStringLiteral("Magazzini dopo la \"Quantità Attuale\" non definiti");
  if (documents::Doc().CurrentDocLines == nullptr)
    return QStringLiteral("Selezionare prima gli articoli nel dettaglio");
  // The one-sided moves keep the Move mode, and with it the check of both warehouses; these flags
  // decide which sides are posted. Both stay false for UnloadFrom and LoadInto.
  m.unload = type == MovementType::Move || type == MovementType::MoveUnloadOnly;
  m.load = type == MovementType::Move || type == MovementType::MoveLoadOnly;
  m.warehouses = WarehouseCount();
  storage::PArchivio articles = storage::ArticlesArchive();
  const int quantityCode = core::SystemData().QuantityFormat;
  QString list = WarehouseMovement().LineWarehouseList;
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p != nullptr; p = p->Pasucc) {
    MovementRow row;
    row.code = p->REC.CODART;
    row.description = p->REC.DSCR;
    row.quantityText = core::FormatNumber(quantityCode, true, p->REC.QTA1);
    const storage::PuntElem article = documents::FindArticle(p->REC.CODART.trimmed(), 1);
    for (int w = 1; w <= m.warehouses; ++w)
      row.stocks << (article ? storage::GetElementRawField(articles, article, StockFieldNumber() + w).trimmed()
                             : QString());
    // Each pass must take one field, even for an article that was not found, or the following rows
    // would get the wrong warehouse.
    row.source = GetWarehouseTitle(core::TakeBarFieldInt(list));
    if (m.mode == MovementMode::Move && m.warehouses == 2) {
      const int source = WarehouseOfChoice(row.source);
      // With two warehouses the target can only be the other one: 3 - 1 = 2 and 3 - 2 = 1.
      if (IsWarehouse(source)) row.target = GetWarehouseTitle(3 - source);
    }
    m.rows << row;
  }
  for (int r = 0; r < m.rows.size(); ++r) ValidateMovementRow(m, r);
  return {};
}

// Marks the row bad or good again and rewrites accepted choices as full titles, so it can be
// repeated after every edit.
void ValidateMovementRow(MovementDialogModel& m, int index) {
  MovementRow& row = m.rows[index];
  row.bad = false;
  bool error = false;
  const double quantity = core::TextToFloatFlag(row.quantityText, core::SystemData().QuantityFormat, error);
  // The flag stays set in the model, so a wrong number is reported once and not again for each
  // row.
  if (error && !m.numberError) {
    m.numberError = true;
    core::ReportNumericErrors(true, QStringLiteral("Q.tà"));
  }
  // A row that moves no quantity is good whatever its warehouses are.
  if (core::IsZero(quantity)) return;
  const int source = WarehouseOfChoice(row.source);
  if (!IsWarehouse(source)) {
    row.bad = true;
    return;
  }
  row.source = GetWarehouseTitle(source);
  // For LoadInto the source cell names the warehouse that receives the goods, so its stock sets no
  // limit.
  if (m.mode != MovementMode::LoadInto) {
    // The stocks start at warehouse 1, hence the index less one. A quantity equal to the stock
    // passes: 5 out of 5 is good, 6 is bad.
    const double stock = core::TextToFloatDef0(row.stocks.value(source - 1), core::SystemData().QuantityFormat);
    if (quantity > stock) row.bad = true;
  }
  if (m.mode != MovementMode::Move || row.bad) return;
  const int target = WarehouseOfChoice(row.target);
  if (!IsWarehouse(target) || target == source) {
    row.bad = true;
    return;
  }
  row.target = GetWarehouseTitle(target);
}

QString ChosenWarehouseList(const MovementDialogModel& m) {
  QString list;
  for (const MovementRow& row : m.rows) list += core::MakeBarField(QString::number(WarehouseOfChoice(row.source)));
  return list;
}

namespace {

// Copies of the lines made ready for the move: priced at their cost, without discounts or
// bills; a row without a valid pair of different warehouses moves nothing. The document's own
// lines keep their prices.
std::vector<documents::ARTC> PrepareMoveLines(const MovementDialogModel& m) {
  std::vector<documents::ARTC> lines;
  int index = 0;
  for (const documents::ARTC* p = documents::Doc().CurrentDocLines; p != nullptr; p = p->Pasucc, ++index) {
    documents::ARTC copy = *p;
    // A line without a row gets an empty one, whose warehouses read as 0, and so moves nothing.
    const MovementRow row = m.rows.value(index);
    const int source = WarehouseOfChoice(row.source);
    const int target = WarehouseOfChoice(row.target);
    const bool ok = IsWarehouse(source) && IsWarehouse(target) && source != target;
    documents::Rec_DettFatt2v& r = copy.REC;
    // The price follows the VAT convention of the sale prices: a cost of 10 with a factor of 1.22
    // becomes 12.20 when they include VAT, and stays 10 otherwise.
    r.PRZ = core::SystemData().SalePricesIncludeVat ? r.CstUlt * core::GetVatFactorOfCode(r.IVA3) : r.CstUlt;
    r.SC1 = 0;
    r.SC2 = 0;
    r.SC_3 = 0;
    r.nRecDbase = 0;
    r.CodProd1 = 0;
    r.CodProd2 = 0;
    // The line is blanked and not dropped, because MoveOneSide finds each line's row by its index.
    if (!ok) {
      r.QTA1 = 0;
      r.Ncolli = 0;
      r.CODART.clear();
      r.DSCR.clear();
    }
    lines.push_back(copy);
  }
  // Linked after the last push_back, since a growing vector moves its elements and would leave
  // earlier pointers dangling. Until then the copies still point into the document's own list.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].Paprec = i > 0 ? &lines[i - 1] : nullptr;
    lines[i].Pasucc = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
  }
  return lines;
}

// Posts one side of the move, writing that side's warehouse into the shared copies; the two sides
// must therefore run one after the other.
bool MoveOneSide(const MovementDialogModel& m, std::vector<documents::ARTC>& lines, bool load,
                 const QString& documentNumber, int day, int month, int year, const QString& description) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const MovementRow row = m.rows.value(int(i));
    lines[i].REC.CodProd3 = WarehouseOfChoice(load ? row.target : row.source);
  }
  QString text = (load ? QStringLiteral("CM-") : QStringLiteral("SM-")) + documentNumber;
  // Document 15 loaded by workstation user 3 is numbered "3/CM-15", and its unload "3/SM-15".
  if (core::WS().MultiUserMode) text = core::FormatInteger(core::WS().WorkstationUserCode) + QLatin1Char('/') + text;
  StockUpdateRequest r;
  r.firstLine = lines.empty() ? nullptr : &lines.front();
  r.partyText = description;
  r.numberText = text;
  r.movementKind = load ? 12 : 13;
  // The move of the lines of the document on screen: its kind's warning and prices.
  r.warnNegativeStock = documents::DocParams().DocWarnNegativeStock;
  r.day = day;
  r.month = month;
  r.year = year;
  r.moveStock = true;
  r.postJournal = true;
  return lines.empty() || UpdateStockFromLines(documents::Doc().CurrentDocKind, r);
}

}  // namespace

void MoveGoodsBetweenWarehouses(const MovementDialogModel& m, const QString& documentNumber, int day, int month,
                                int year, const QString& givenDescription) {
  if (!m.load && !m.unload) return;  // neither part of the move kept: nothing to post, nothing to say
  const QString description =
      givenDescription.trimmed().isEmpty() ? QStringLiteral("Spostamento merce fra magazzini") : givenDescription;
  // Must live until both sides are posted: without it a composite article would be exploded into
  // its components instead of moving as itself.
  ExplosionSuspension suspended;
  std::vector<documents::ARTC> lines = PrepareMoveLines(m);
  // Both sides go together: a move stopped half-way is put back whole, named for the user.
  const QString name = WarehouseRunName(description, documentNumber.trimmed(), day, month, year);
  // Begun before the first write so that both updates fall under it. Inside a caller's run it
  // joins that journal, and finish() and undo() below then leave the outcome to the caller.
  WarehouseRunJournal journal(name);
  if (!journal.begun()) return;
  bool ok = true;
  if (m.load) ok = MoveOneSide(m, lines, true, documentNumber, day, month, year, description) && ok;
  // Skipped when the load failed, as everything is about to be put back.
  if (m.unload && ok) ok = MoveOneSide(m, lines, false, documentNumber, day, month, year, description);
  if (ok) ok = journal.finish();
  if (!ok) {
    // Also reached when finish() has failed and already undone the run; the saved article texts
    // are cleared by then, so they are not restored twice.
    journal.undo();
    core::AddModuleLog(2,
                       QStringLiteral("§§§ Errore nell'aggiornamento ") + QStringLiteral("del Magazzino") +
                           QStringLiteral(" [") + description + QLatin1Char(']'),
                       0);
    core::ShowError(WarehouseRunNotDoneText(name));
    return;
  }
  core::ShowMessageText(QStringLiteral("Spostamento merce effettuata"));
}

void SetActiveWarehouse(int code) {
  WarehouseMovementState& s = WarehouseMovement();
  const masters::ActiveWarehouseChoice c = masters::ActiveWarehouseOfCode(code, WarehouseCount());
  s.ActiveWarehouseIndex = c.index;
  s.ActiveWarehouseOn = c.active;
}

// A locked source warehouse wins over the user's choice. Otherwise the code carries the on/off
// state too: index 2 gives 2 when on and 1002 when off.
int GetActiveWarehouseCode() {
  const core::SystemDataState& sys = core::SystemData();
  if (sys.LockSourceWarehouse) return sys.LockedSourceWarehouse;
  const WarehouseMovementState& s = WarehouseMovement();
  return s.ActiveWarehouseOn ? s.ActiveWarehouseIndex : s.ActiveWarehouseIndex + 1000;
}

QString GetActiveWarehouseCaption() {
  const WarehouseMovementState& s = WarehouseMovement();
  return masters::ActiveWarehouseCaptionOf({.index = s.ActiveWarehouseIndex, .active = s.ActiveWarehouseOn});
}

}  // namespace warehouse
