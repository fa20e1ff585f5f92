// The stock update from document lines: the articles archive held open for writing for the whole
// call, each line read, changed and written back once, its movements appended to the journals.
#include "warehouse/stock_update.h"

#include <QDate>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/packed_date_calendar.h"
#include "core/program_log.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/posting_journal.h"
#include "documents/vat_routines.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_store.h"
#include "warehouse/stock_update_journal.h"

namespace warehouse {

StockUpdateState& StockUpdate() { return core::StateOf<StockUpdateState>(); }

namespace {

constexpr int kMaxDepth = 12;
constexpr int kMaxExpansions = 100;
constexpr int kNoWarehouse = 99;
constexpr int kQuantityCode = 10;
constexpr int kValueCode = 12;
constexpr int kListCostCode = 24;
constexpr int kDailySaleCode = 11;

// Whether a line's quantity still has to take the reverse switch (only the document's own line).
enum class Sign { AsGiven, Reversed };
// Whether a composite article may be exploded at this run (not again right after its own load).
enum class Explosion { Allowed, Off };

double RoundQuantity(double value) { return core::RoundByFormat(kQuantityCode, false, value); }

// One call's working state.
struct StockRun {
  const StockUpdateRequest& request;
  int documentKind;  // the kind of the document whose lines move
  storage::PArchivio archive;
  int priceCode;
  int expansions = 0;
  bool postJournal;
  documents::PostingJournal& journal;
  // The texts the elements had before the run's writes, given back when it is undone.
  std::vector<std::pair<storage::PuntElem, QString>> textsBefore{};
  bool salePricesIncludeVat = false;  // the sold value is the price without its VAT only then
  bool negativeConsumption = false;
  bool stopped = false;
  bool failed = false;  // a write failed: the run stops and is undone
};

// Stops the run at its first failed write.
void Fail(StockRun& run) {
  run.failed = true;
  run.stopped = true;
}

// Appends to a journal of the year, noted first so that the run can be undone.
bool AppendToJournal(StockRun& run, JournalKind kind, int year, const std::function<bool()>& append) {
  if (run.journal.NoteAppended(JournalFilePath(year, kind)) && append()) return true;
  Fail(run);
  return false;
}

// The article record one line changes: read once, written once.
struct ArticleText {
  storage::PArchivio archive;
  QString text;
  QString lineDescription;

  int field(int predefined) const { return storage::GetPredefinedFieldNumber(archive, predefined); }
  bool has(int predefined) const { return storage::HasPredefinedField(archive, predefined); }
  QString get(int predefined) const { return storage::GetPredefinedField(archive, text, predefined); }
  QString raw(int predefined) const { return storage::GetRawPredefinedField(archive, text, predefined); }
  void set(int predefined, const QString& value) { storage::SetPredefinedField(archive, text, value, predefined); }
  std::optional<double> number(int predefined, int defaultCode) const {
    if (!has(predefined)) return std::nullopt;
    double value = 0;
    if (!core::ParseNumber(get(predefined).trimmed(), value,
                           storage::GetFieldFormatCode(archive, field(predefined), defaultCode)))
      return std::nullopt;
    return value;
  }
  double numberOr0(int predefined, int defaultCode) const { return number(predefined, defaultCode).value_or(0); }
  void setNumber(int predefined, int defaultCode, double value) {
    if (!has(predefined)) return;
    set(predefined,
        core::FormatNumber(storage::GetFieldFormatCode(archive, field(predefined), defaultCode), false, value));
  }
};

QString DateOfRequest(const StockUpdateRequest& r) { return core::DateText(r.day, r.month, r.year); }

// A stored date; none for a blank field (the parser would read a blank as today).
QDate ReadDate(const QString& text) {
  quint16 d = 0, m = 0, y = 0;
  if (text.trimmed().isEmpty() || !core::ParseDateText(text.trimmed(), d, m, y)) return {};
  return QDate(y, m, d);
}

// The field changed by delta; the new value, or nothing when the stored text is not a number
// (the error names the line). The current stock's change goes to the stock-quantity journal.
std::optional<double> AddToArticleField(StockRun& run, ArticleText& a, const documents::Rec_DettFatt2v& line, int kind,
                                        int predefined, int defaultCode, bool warn, const QString& badText,
                                        const QString& negativeText, double delta) {
  if (!a.has(predefined)) return std::nullopt;
  const std::optional<double> old = a.number(predefined, defaultCode);
  if (!old) {
    core::ShowError(QLatin1Char('"') + line.DSCR.trimmed() + QStringLiteral("\" ") + badText);
    return std::nullopt;
  }
  const double now = *old + delta;
  if (!core::IsZero(delta)) a.setNumber(predefined, defaultCode, now);
  if (warn && now < 0)
    core::ShowWarning(QLatin1Char('"') + line.DSCR.trimmed() + QStringLiteral("\" ") + negativeText +
                      QStringLiteral(" (") + core::FormatNumber(defaultCode, false, now) + QLatin1Char(')'));
  if (predefined == kFieldStock && !core::IsZero(delta)) {
    const StockUpdateRequest& r = run.request;
    AppendToJournal(run, JournalKind::StockQuantity, r.year, [&] {
      return PostStockMovement({.kind = kind,
                                .day = r.day,
                                .month = r.month,
                                .year = r.year,
                                .quantity = delta,
                                .amount = *old,
                                .cost = now,
                                .articleCode = line.CODART,
                                .description = line.DSCR,
                                .unit = line.UM3,
                                .documentText = r.numberText,
                                .partyText = r.partyText,
                                .prodCode0 = line.CodProd0,
                                .prodCode1 = line.CodProd1,
                                .prodCode2 = line.CodProd2,
                                .prodCode3 = line.CodProd3});
    });
  }
  return now;
}

// The stock of the line's warehouse, when it names one of the archive's warehouses.
void AddToWarehouseStock(ArticleText& a, int warehouse, double delta) {
  if (warehouse < 1 || warehouse > a.archive->DAT.NumMagazzini || core::IsZero(delta)) return;
  const int field = a.field(kFieldStock) + warehouse;
  if (a.field(kFieldStock) < 1 || !storage::IsFieldNumberValid(field, a.archive->Arita)) return;
  double value = 0;
  if (!storage::GetNumericField(a.archive, a.text, field, value)) return;
  storage::SetField(
      a.archive, a.text,
      core::FormatNumber(storage::GetFieldFormatCode(a.archive, field, kQuantityCode), false, value + delta), field);
}

struct LinePrices {
  double net = 0, booking = 0, list = 0, cost = 0, discount = 1;
};

void PostLoadStatistics(StockRun& run, ArticleText& a, const documents::Rec_DettFatt2v& line, int kind, double quantity,
                        double oldStock, const LinePrices& p) {
  const StockUpdateRequest& r = run.request;
  const core::SystemDataState& sys = core::SystemData();
  const QString party = r.partyText.trimmed();
  if (r.moveStock && r.updateStatistics && !r.negateQuantities) {
    a.setNumber(kFieldLastLoadQuantity, kQuantityCode, quantity);
    if (kind <= 1 && !sys.LastCostsBySupplier) a.set(kFieldSuppliers, party);
  }
  const bool statistics = run.postJournal && r.updateStatistics;
  if (statistics && !r.negateQuantities && !core::IsZero(p.net)) {
    const bool bySupplier = sys.LastCostsBySupplier && a.has(kFieldSuppliers);
    QStringList s = a.get(kFieldSuppliers).split(QLatin1Char('/'));
    while (s.size() < 3) s << QString();
    const std::optional<double> lastCost = a.number(kFieldLastCost, run.priceCode);
    if (lastCost && !core::IsZero(*lastCost - p.net)) {
      a.set(kFieldThirdCost, a.raw(kFieldSecondCost));
      a.set(kFieldSecondCost, a.raw(kFieldLastCost));
      a.set(kFieldThirdCostDate, a.raw(kFieldSecondCostDate));
      a.set(kFieldSecondCostDate, a.raw(kFieldLastLoadDate));
      s[2] = s[1];
      s[1] = s[0];
    }
    if (bySupplier) a.set(kFieldSuppliers, party + QLatin1Char('/') + s[1] + QLatin1Char('/') + s[2]);
    a.setNumber(kFieldLastCost, run.priceCode, p.net);
    a.setNumber(kFieldListCost, kListCostCode, p.list);
    a.setNumber(kFieldCommercialCost, kListCostCode, p.cost);
    const int length = int(a.raw(kFieldLastLoadDate).size());
    QString date = DateOfRequest(r);
    if (length < 10) date = core::DateTextToShortSlashed(date);
    if (length > 12) date += QLatin1Char('-') + r.numberText;
    a.set(kFieldLastLoadDate, date);
  }
  const double value = p.booking * quantity;
  if (!statistics || core::IsZero(quantity)) return;
  if (a.has(kFieldLoadedQuantity) && a.has(kFieldLoadedValue)) {
    const auto loaded = AddToArticleField(run, a, line, kind, kFieldLoadedQuantity, kQuantityCode, false,
                                          QStringLiteral("ha il Carico Qta errato"), {}, quantity);
    const auto loadedValue = AddToArticleField(run, a, line, kind, kFieldLoadedValue, kValueCode, false,
                                               QStringLiteral("ha il Carico Valore errato"), {}, value);
    if (loaded && loadedValue)
      a.setNumber(kFieldHistoricAverageCost, run.priceCode, core::SafeDivide(*loadedValue, *loaded));
  }
  const double average = a.numberOr0(kFieldCurrentAverageCost, run.priceCode);
  a.setNumber(kFieldCurrentAverageCost, run.priceCode,
              core::SafeDivide(oldStock * average + value, oldStock + quantity));
}

void PostSaleStatistics(StockRun& run, ArticleText& a, const documents::Rec_DettFatt2v& line, int kind, double quantity,
                        const LinePrices& p) {
  const StockUpdateRequest& r = run.request;
  if (!(run.postJournal && r.updateStatistics) || core::IsZero(quantity)) return;
  const double value = p.booking * quantity;
  const auto sold = AddToArticleField(run, a, line, kind, kFieldSoldQuantity, kQuantityCode, false,
                                      QStringLiteral("ha il Venduto Qta errato"), {}, quantity);
  if (!core::IsZero(value)) {
    const auto soldValue = AddToArticleField(run, a, line, kind, kFieldSoldValue, kValueCode, false,
                                             QStringLiteral("ha il Venduto Valore errato"), {}, value);
    if (sold && soldValue)
      a.setNumber(kFieldAverageSalePrice, run.priceCode,
                  core::SafeDivide(*soldValue, *sold) * core::GetVatFactorOfCode(line.IVA3));
  }
  const QDate today(r.year, r.month, r.day);
  const QDate storedLast = ReadDate(a.get(kFieldLastSaleDate));
  if (!storedLast.isValid() || storedLast < today) a.set(kFieldLastSaleDate, DateOfRequest(r));
  if (a.has(kFieldFirstSaleDate) && a.get(kFieldFirstSaleDate).trimmed().isEmpty())
    a.set(kFieldFirstSaleDate, DateOfRequest(r));
  const QDate first = ReadDate(a.get(kFieldFirstSaleDate));
  const QDate last = ReadDate(a.get(kFieldLastSaleDate));
  if (first.isValid() && last.isValid() && last >= first) {
    const int days = core::DaysBetween(first.day(), first.month(), first.year(), last.day(), last.month(), last.year());
    a.setNumber(kFieldAverageDailySale, kDailySaleCode,
                core::SafeDivide(a.numberOr0(kFieldSoldQuantity, kQuantityCode), days));
  }
  a.set(kFieldLastClients, r.partyText.trimmed());
}

QString JournalDescription(const documents::Rec_DettFatt2v& line) {
  const QString pattern = core::SystemData().WarehouseDescriptionPattern;
  if (pattern.trimmed().isEmpty()) return line.DSCR;
  QString extra = pattern;
  bool filled = false;
  for (int i = 1; i <= 6; ++i) {
    const QString column = line.ColAgg[i].trimmed();
    filled = filled || !column.isEmpty();
    extra.replace(QLatin1Char('$') + QString::number(i), column);
  }
  return filled ? (line.DSCR + QLatin1Char(' ') + extra).trimmed() : line.DSCR;
}

void PostJournal(StockRun& run, const ArticleText& a, const documents::Rec_DettFatt2v& line, int kind, double quantity,
                 const LinePrices& p) {
  const StockUpdateRequest& r = run.request;
  REC_PNOT2v j;
  ClearJournalPosting(j);
  j.QTA = quantity;
  j.PnImporto = IsSaleKind(kind) ? p.booking : 0;
  if (!core::IsZero(p.cost))
    j.PnCosto = p.cost;
  else if (IsSaleKind(kind) || IsProductionKind(kind))
    j.PnCosto = a.numberOr0(kFieldLastCost, run.priceCode);
  else
    j.PnCosto = p.booking;
  j.CodArt3 = line.CODART;
  j.UM = line.UM3;
  j.Descr3 = JournalDescription(line);
  j.PnSconto = (1 - p.discount) * 100;
  int journalKind = kind;
  if (r.deferredInvoice && kind == 1) journalKind = 0;
  if (r.deferredInvoice && kind == 4) journalKind = 3;
  j.TpMovPN = quint16(journalKind);
  j.PnIva = float(line.IVA3);
  j.nBolFat = r.numberText;
  j.ForCli = r.partyText;
  j.PNG = quint16(r.day);
  j.PNM = quint16(r.month);
  j.PNA = quint16(r.year);
  j.PnCodCli1 = r.clientCode1;
  j.PnCodCli2 = r.clientCode2;
  j.PnCodCli3 = r.clientCode3;
  j.PnProv = r.province;
  j.PnCap = r.postcode;
  j.PnZona = r.zone;
  j.PnCitta = r.town;
  j.PnNuovoCli = r.newClient;
  j.PnCodProd0 = line.CodProd0;
  j.PnCodProd1 = line.CodProd1;
  j.PnCodProd2 = line.CodProd2;
  j.PnCodProd3 = line.CodProd3;
  AppendToJournal(run, JournalKind::Warehouse, r.year, [&] { return AppendJournalPosting(j, JournalKind::Warehouse); });
}

// The article's record written back, its old bytes noted first.
bool WriteArticle(StockRun& run, storage::PuntElem article, const QString& text) {
  const auto kept = std::find_if(run.textsBefore.begin(), run.textsBefore.end(),
                                 [&](const auto& before) { return before.first == article; });
  if (kept == run.textsBefore.end()) {
    QString before;
    storage::GetElementText(article, before);
    run.textsBefore.emplace_back(article, before);
  }
  // The record's old bytes are noted by the running journal on the way.
  if (storage::UpdateElementInOpenArchive(run.archive, article, text)) return true;
  Fail(run);
  return false;
}

// A simple article's line: stock, statistics, one record write and the journal posting.
void PostSimpleLine(StockRun& run, documents::ARTC& line, storage::PuntElem article, int kind) {
  const StockUpdateRequest& r = run.request;
  documents::Rec_DettFatt2v& rec = line.REC;
  LinePrices p;
  p.discount = documents::ComputeDiscountFactor(rec.SC1, rec.SC2, rec.SC_3);
  p.net = rec.PRZ * p.discount;
  p.list = rec.PRZ;
  p.cost = rec.CstUlt;
  p.booking = IsSaleKind(kind) && run.salePricesIncludeVat ? core::SafeDivide(p.net, core::GetVatFactorOfCode(rec.IVA3))
                                                           : p.net;
  ArticleText a{run.archive, {}, rec.DSCR};
  if (!storage::ReadElementInOpenArchive(run.archive, article, a.text)) return Fail(run);
  double quantity = rec.QTA1;
  if (IsLoadKind(kind)) {
    const std::optional<double> factor = a.number(kFieldConversionFactor, kQuantityCode);
    if (factor && !core::IsZero(*factor)) {
      quantity *= *factor;
      p.net /= *factor;
      p.booking /= *factor;
      p.list /= *factor;
      p.cost /= *factor;
    }
  }
  const double delta = IsStockDecreaseKind(kind) ? -quantity : quantity;
  double oldStock = 0;
  if (r.moveStock || IsProductionKind(kind)) {
    AddToWarehouseStock(a, rec.CodProd3, delta);
    const std::optional<double> now =
        AddToArticleField(run, a, rec, kind, kFieldStock, kQuantityCode, r.warnNegativeStock,
                          QStringLiteral("ha la quantità attuale errata"), QStringLiteral("ha la Giacenza < 0"), delta);
    if (now) oldStock = *now - delta;
  }
  if (IsLoadKind(kind)) PostLoadStatistics(run, a, rec, kind, quantity, oldStock, p);
  if (IsSaleKind(kind)) PostSaleStatistics(run, a, rec, kind, quantity, p);
  if (run.stopped) return;  // a journal append of this line failed
  if (!WriteArticle(run, article, a.text)) return;
  ++StockUpdate().articleWrites;
  if (run.postJournal) PostJournal(run, a, rec, kind, quantity, p);
}

void PostLineStock(StockRun& run, documents::ARTC line, int kind, int depth, Sign sign, Explosion explosion);

// Switch 17 forced on while a production part of a customer transport document is posted.
class [[nodiscard]] ForcedJournal {
 public:
  explicit ForcedJournal(StockRun& run) : run_(run), before_(run.postJournal) {
    if (run.documentKind == 2 && run.request.movementKind == 3) run.postJournal = true;
  }
  ~ForcedJournal() { run_.postJournal = before_; }
  ForcedJournal(const ForcedJournal&) = delete;
  ForcedJournal& operator=(const ForcedJournal&) = delete;

 private:
  StockRun& run_;
  bool before_;
};

// A composite article taking goods out: from its own stock as far as that goes (with the
// option), the rest produced from its components. False when it is to be posted as a simple one.
bool PostComposite(StockRun& run, documents::ARTC& line, storage::PuntElem article, int kind, int depth) {
  const double quantity = line.REC.QTA1;
  double stock = 0;
  if (core::SystemData().ProductionUsesStock) {
    QString text;
    if (storage::ReadElementInOpenArchive(run.archive, article, text))
      stock = RoundQuantity(storage::GetNumericPredefinedFieldValue(run.archive, text, kFieldStock));
  }
  const bool topUnload = depth == 1 && kind == 7;
  if (quantity <= stock && !topUnload && !run.negativeConsumption) return false;
  // Only a stock above zero is taken first: a negative one is no goods to sell from.
  if (stock > 0 && !topUnload && !run.negativeConsumption) {
    documents::ARTC part = line;
    part.REC.QTA1 = RoundQuantity(stock);
    PostLineStock(run, part, kind, depth, Sign::AsGiven, Explosion::Allowed);
    part.REC.QTA1 = RoundQuantity(quantity - stock);
    PostLineStock(run, part, kind, depth, Sign::AsGiven, Explosion::Allowed);
    return true;
  }
  LoadLineBom(line);
  line.REC.nRecDbase = 0;
  QList<ArtcDbase> components = BomStore().BomList;
  FreeBomList();
  if (components.isEmpty()) return false;
  if (kind != 7) {
    {
      ForcedJournal forced(run);
      PostLineStock(run, line, 6, depth, Sign::AsGiven, Explosion::Off);
    }
    PostLineStock(run, line, kind, depth, Sign::AsGiven, Explosion::Off);
  }
  double total = 0;
  for (ArtcDbase& c : components) {
    c.Importo = (1 + c.Rec.Sfrido / 100) * c.Rec.Costo * c.Rec.Qta;
    total += c.Importo;
  }
  const double net = line.REC.PRZ * documents::ComputeDiscountFactor(line.REC.SC1, line.REC.SC2, line.REC.SC_3);
  const double ratio = core::SafeDivide(net, total);
  for (const ArtcDbase& c : components) {
    if (run.stopped) break;
    documents::ARTC part = line;
    part.PArtc3 = storage::FindElementByCode(run.archive->PE, c.ArticleCode);
    part.REC.CODART = c.Rec.CodArt;
    part.REC.DSCR = part.PArtc3 ? storage::GetElementPredefinedField(run.archive, part.PArtc3, storage::kArtDescription)
                                : QString();
    part.REC.UM3 = c.Rec.UM3;
    const double perUnit = (1 + c.Rec.Sfrido / 100) * c.Rec.Qta;
    part.REC.QTA1 = RoundQuantity(quantity * perUnit);
    part.REC.PRZ = core::SafeDivide(c.Importo * ratio, perUnit);
    if (run.request.movementKind == 7) {
      PostLineStock(run, part, kind, depth + 1, Sign::AsGiven, Explosion::Allowed);
    } else {
      ForcedJournal forced(run);
      PostLineStock(run, part, 7, depth + 1, Sign::AsGiven, Explosion::Allowed);
    }
  }
  return true;
}

bool TakesGoodsOut(int kind, double quantity) { return IsStockDecreaseKind(kind) ? quantity >= 0 : quantity < 0; }

bool HasOwnBom(const documents::ARTC& line) { return line.REC.nRecDbase >= 1 && line.REC.nRecDbase < kNoBomRecord; }

void PostLineStock(StockRun& run, documents::ARTC line, int kind, int depth, Sign sign, Explosion explosion) {
  if (run.stopped) return;
  if (depth > kMaxDepth) {
    run.stopped = true;
    return;
  }
  storage::PuntElem article = documents::GetLineArticleOrNoStockArticle(&line);
  if (article == nullptr) return;
  if (++run.expansions > kMaxExpansions) {
    run.stopped = true;
    return;
  }
  if (sign == Sign::Reversed) line.REC.QTA1 = -line.REC.QTA1;
  if (line.REC.CodProd3 == 0) line.REC.CodProd3 = kNoWarehouse;
  if (explosion == Explosion::Allowed && !StockUpdate().explosionSuspended && run.request.moveStock &&
      TakesGoodsOut(kind, line.REC.QTA1) && (ArticleHasBom(article->CodiceInt) || HasOwnBom(line)) &&
      PostComposite(run, line, article, kind, depth))
    return;
  --run.expansions;
  PostSimpleLine(run, line, article, kind);
}

// The records of the lines' articles, noted in one synced append before the first is rewritten,
// instead of one synced note a line (a sale of 200 rows made 200). A record this does not foresee
// (a line given the default code, a composite's components) is noted by its own write.
void NoteLineArticleRecords(StockRun& run, documents::ARTC* first) {
  std::vector<documents::PostingJournal::Region> regions;
  for (documents::ARTC* line = first; line != nullptr; line = line->Pasucc) {
    if (line->REC.CODART.trimmed().isEmpty()) continue;
    storage::RecordRegion region;
    if (storage::ElementRecordRegion(run.archive, documents::GetLineArticle(line), region))
      regions.push_back({region.path, region.offset, region.length});
  }
  if (regions.size() >= 2 && !run.journal.NoteRegions(regions)) Fail(run);
}

// The movements a run of its own posts, as the next start names them when it was stopped.
QString StockRunName(const StockUpdateRequest& r) {
  QString name =
      WarehouseRunName(QStringLiteral("Movimenti di magazzino"), r.numberText.trimmed(), r.day, r.month, r.year);
  if (!r.partyText.trimmed().isEmpty()) name += QStringLiteral(" - ") + r.partyText.trimmed();
  return name;
}

// The update of the lines from `first` on, of a document of that kind: of the document given, of
// the editor's own (no document, no lines given) or of the lines of a movement or production.
bool RunStockUpdate(const StockUpdateRequest& request, int documentKind, documents::ARTC* first,
                    const documents::Document* document) {
  // A caller that marks the document in the same run holds the journal; else the update has its own.
  WarehouseRunJournal journal(StockRunName(request));
  if (!journal.begun()) return false;
  storage::PArchivio archive = storage::ArticlesArchive();
  storage::ArchiveFileOpen open(archive, storage::ArchiveAccess::Write);
  if (!open) {
    journal.finish();
    return false;
  }
  StockRun run{request, documentKind,        archive,          documents::PriceFormatCodeOf(documentKind),
               0,       request.postJournal, journal.journal()};
  run.salePricesIncludeVat = documents::ArePricesVatInclusiveForSide(true);
  // A current quantity that the archive keeps as text is read and written as a quantity.
  if (request.moveStock) documents::EnsureQuantityFieldFormat();
  const core::SystemDataState& sys = core::SystemData();
  const QString defaultCode = sys.DefaultWarehouseArticleCode.trimmed();
  NoteLineArticleRecords(run, first);
  for (documents::ARTC* line = first; line != nullptr && !run.stopped; line = line->Pasucc) {
    documents::Rec_DettFatt2v& rec = line->REC;
    if (sys.ZeroQuantityAsOne && core::IsZero(rec.QTA1)) rec.QTA1 = 1;
    const bool noCode = rec.CODART.trimmed().isEmpty();
    const bool priced = !core::IsZero(rec.PRZ) && !core::IsZero(rec.QTA1);
    if (!defaultCode.isEmpty() && noCode && priced) rec.CODART = defaultCode;
    if (rec.CODART.trimmed().isEmpty() && !priced) continue;
    documents::GetLineArticle(line);  // found once, kept in the line's article cache
    run.negativeConsumption = request.movementKind == 7 && rec.QTA1 < -0.00001;
    run.expansions = 0;
    PostLineStock(run, *line, request.movementKind, 1, request.negateQuantities ? Sign::Reversed : Sign::AsGiven,
                  Explosion::Allowed);
  }
  if (!open.close()) Fail(run);
  if (!run.failed) {
    // Within a caller's run of several updates, its undo gives the texts back.
    if (!journal.own() && StockUpdate().runTextsBefore != nullptr)
      StockUpdate().runTextsBefore->insert(StockUpdate().runTextsBefore->end(), run.textsBefore.begin(),
                                           run.textsBefore.end());
    // Its own journal not finished (a note it could not write) has put the files back: not made.
    if (journal.finish()) return true;
  } else {
    // Nothing of a failed run stays: the files go back (here, or with the caller's own run) and
    // so do the texts in memory.
    journal.undo();
  }
  for (const auto& [element, text] : run.textsBefore) storage::SetElementText(element, text);
  const QString failure = QStringLiteral(
      "Aggiornamento del magazzino non eseguito: una scrittura non è riuscita "
      "(disco pieno?). Nessun movimento è stato registrato.");
  // The log names what was updated, never the document the editing session happens to hold.
  if (document != nullptr)
    documents::LogDocumentEventOf(document->ref, document->head(), failure);
  else
    core::AddModuleLog(2, failure + QStringLiteral(" [") + StockRunName(request) + u']', 38);
  // A caller running its own journal tells the user, naming its document.
  if (journal.own()) core::ShowError(failure);
  return false;
}

}  // namespace

bool UpdateStockFromLines(int documentKind, const StockUpdateRequest& request) {
  return RunStockUpdate(request, documentKind, request.firstLine, nullptr);
}

bool UpdateStockOfDocument(const documents::Document& document, const StockUpdateRequest& request) {
  // The update fills in default codes and quantities of its own copy of the lines.
  documents::DocumentLines lines = document.lines;
  return RunStockUpdate(request, document.ref.kind, lines.first(), &document);
}

}  // namespace warehouse
