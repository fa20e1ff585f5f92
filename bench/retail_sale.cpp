// The counter's two costs: a barcode scanned into a new sale row on an articles archive of
// 1,000 and of 100,000 articles (goal: the same time), and the posting of a sale of 25 to 200
// rows to the stock (goal: linear in the rows).
#include "retail/retail_sale.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale_posting.h"
#include "retail/sale_article_index.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/archive_generator.h"
#include "warehouse/stock_update.h"

namespace {

constexpr int kMaxRows = 200;

struct Fixture {
  QTemporaryDir dir;
  int loaded = 0;
  Fixture() {
    const QString folder = dir.path() + QLatin1Char('/');
    core::WorkingFolders().ArchivesFolder = folder;
    core::WorkingFolders().SysFolder = folder;
    core::WorkingFolders().TempFolder = folder;
    core::WorkingFolders().ServerFolder = folder;
    core::WorkingFolders().WarehouseJournalFolder = core::WorkingFolder(folder);
    core::WorkingFolders().DocumentsFolder = core::WorkingFolder(folder);  // the posting run's undo record
    bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTMILLE"), 1000);
    bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTICOLI"), 100000);
  }
  void use(int articles) {
    if (loaded == articles) return;
    const QString name = articles == 1000 ? QStringLiteral("ARTMILLE") : QStringLiteral("ARTICOLI");
    if (!storage::LoadArchive(storage::ArticlesArchive(), name, false, false)) std::abort();
    loaded = articles;
    retail::SaleArticles().clear();
    if (articles == 100000) CleanSoldArticles();
  }
  // The articles a posted sale names get stock and sale statistics that read as numbers.
  static void CleanSoldArticles() {
    storage::PArchivio a = storage::ArticlesArchive();
    storage::ArchiveFileOpen open(a, storage::ArchiveAccess::Write);
    if (!open) std::abort();
    for (int r = 1; r <= kMaxRows; ++r) {
      storage::PuntElem e = storage::FindElementByCode(a->PE, SoldArticle(r));
      QString text;
      if (e == nullptr || !storage::ReadElementInOpenArchive(a, e, text)) std::abort();
      for (int field :
           {warehouse::kFieldStock, warehouse::kFieldSoldQuantity, warehouse::kFieldSoldValue,
            warehouse::kFieldAverageSalePrice, warehouse::kFieldAverageDailySale, warehouse::kFieldLastCost})
        storage::SetPredefinedField(a, text, QStringLiteral("1000"), field);
      for (int field : {warehouse::kFieldFirstSaleDate, warehouse::kFieldLastSaleDate})
        storage::SetPredefinedField(a, text, QStringLiteral("01/01/2026"), field);
      if (!storage::UpdateElementInOpenArchive(a, e, text)) std::abort();
    }
  }
  // Spread over the whole archive whatever the number of rows.
  static int SoldArticle(int row) { return 1 + int((qint64(row) * 48271) % 100000); }
  static QString Barcode(int article) { return QStringLiteral("80%1").arg(article, 11, 10, QLatin1Char('0')); }
};

Fixture& TheFixture() {
  static Fixture f;
  return f;
}

void BM_BarcodeIntoNewRow(benchmark::State& state) {
  const int articles = int(state.range(0));
  TheFixture().use(articles);
  retail::RetailSale() = retail::RetailSaleState{};
  if (!retail::EnterSaleCode(1, Fixture::Barcode(1))) std::abort();  // the index built once, at the first scan
  int article = 0;
  for (auto _ : state) {
    retail::RetailSale().grid.rows.clear();
    article = article % articles + 1;
    if (!retail::EnterSaleCode(1, Fixture::Barcode(article))) std::abort();
    benchmark::DoNotOptimize(retail::RetailSale().grid.rows.data());
  }
  state.counters["articles"] = articles;
}
BENCHMARK(BM_BarcodeIntoNewRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PostSale(benchmark::State& state) {
  TheFixture().use(100000);
  const int rows = int(state.range(0));
  retail::RetailParams() = retail::RetailParameters{};
  double stockMs = 0;
  const auto realStock = retail::SalePosting().updateStock;
  retail::SalePosting().updateStock = [&](const documents::Document& sale, const documents::StockUpdateRequest& r) {
    QElapsedTimer t;
    t.start();
    const bool ok = realStock(sale, r);
    stockMs += t.nsecsElapsed() / 1e6;
    return ok;
  };
  for (auto _ : state) {
    state.PauseTiming();
    // Each sale starts on empty journals, so that a sale's cost does not grow with the ones before.
    for (const QString& journal : QDir(TheFixture().dir.path()).entryList({QStringLiteral("PnotaMag_*")}, QDir::Files))
      QFile::remove(TheFixture().dir.path() + QLatin1Char('/') + journal);
    retail::RetailSale() = retail::RetailSaleState{};
    retail::RetailSaleState& s = retail::RetailSale();
    s.reference = QStringLiteral("Vendita al Dettaglio");
    s.importingOffLine = true;  // no last-sale copy and no journal notice: the posting alone
    for (int r = 1; r <= rows; ++r)
      if (!retail::EnterSaleCode(r, Fixture::Barcode(Fixture::SoldArticle(r)))) std::abort();
    state.ResumeTiming();
    if (!retail::PostRetailSale()) std::abort();
  }
  state.counters["us_per_row"] =
      benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  retail::SalePosting().updateStock = realStock;
  state.counters["stock_ms"] = stockMs / double(state.iterations());
  state.SetComplexityN(rows);
}
BENCHMARK(BM_PostSale)
    ->RangeMultiplier(2)
    ->Range(25, kMaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
