// The stock update of a document of 125 to 1,000 lines over an articles archive of 100,000
// articles (goal: linear in the lines, one article record written per line). Each line moves
// the stock of a different article and appends its stock-quantity movement.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "core/number_format.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/archive_generator.h"
#include "warehouse/stock_update.h"

namespace {

constexpr int kArticles = 100000;
constexpr int kMaxLines = 1000;

struct Fixture {
  QTemporaryDir dir;
  Fixture() {
    const QString folder = dir.path() + QLatin1Char('/');
    core::WorkingFolders().ArchivesFolder = folder;
    core::WorkingFolders().SysFolder = folder;
    core::WorkingFolders().TempFolder = folder;
    core::WorkingFolders().ServerFolder = folder;
    core::WorkingFolders().WarehouseJournalFolder = core::WorkingFolder(folder);
    bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTICOLI"), kArticles);
    storage::PArchivio a = storage::ArticlesArchive();
    if (!storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, false)) std::abort();
    // The articles the lines name get a stock that reads as a number.
    storage::ArchiveFileOpen open(a, storage::ArchiveAccess::Write);
    if (!open) std::abort();
    for (int i = 1; i <= kMaxLines; ++i) {
      storage::PuntElem e = storage::FindElementByCode(a->PE, Article(i));
      QString text;
      if (e == nullptr || !storage::ReadElementInOpenArchive(a, e, text)) std::abort();
      storage::SetPredefinedField(a, text, QStringLiteral("1000"), warehouse::kFieldStock);
      if (!storage::UpdateElementInOpenArchive(a, e, text)) std::abort();
    }
  }
  // Spread over the whole archive whatever the number of lines.
  static int Article(int line) { return 1 + int((qint64(line) * 48271) % kArticles); }
};

Fixture& TheFixture() {
  static Fixture f;
  return f;
}

void BM_StockUpdate(benchmark::State& state) {
  TheFixture();
  const int lines = int(state.range(0));
  storage::PArchivio a = storage::ArticlesArchive();
  documents::FreeDocumentLines();
  for (int i = 1; i <= lines; ++i) {
    documents::ARTC* line = documents::NewDocumentLine();
    storage::PuntElem e = storage::FindElementByCode(a->PE, Fixture::Article(i));
    line->REC.CODART = storage::GetElementPredefinedField(a, e, 1);
    line->REC.DSCR = QStringLiteral("Riga %1").arg(i);
    line->REC.QTA1 = 1 + i % 5;
    line->REC.PRZ = 10;
    documents::AppendDocumentLine(line);
  }
  warehouse::StockUpdateRequest r{.partyText = QStringLiteral("Cliente"), .numberText = QStringLiteral("1"),
                                  .movementKind = 3, .day = 12, .month = 12, .year = 2026, .moveStock = true};
  int writes = 0, calls = 0;
  for (auto _ : state) {
    warehouse::StockUpdate().articleWrites = 0;
    if (!warehouse::UpdateStockFromLines(r)) std::abort();
    writes += warehouse::StockUpdate().articleWrites;
    ++calls;
  }
  if (writes != lines * calls) std::abort();  // one article record written per line
  state.counters["writes_per_line"] = double(writes) / double(lines * calls);
  state.counters["us_per_line"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
  state.SetComplexityN(lines);
}
BENCHMARK(BM_StockUpdate)->RangeMultiplier(2)->Range(125, kMaxLines)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
