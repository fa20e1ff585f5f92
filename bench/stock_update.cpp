// The stock update of a document of 10 / 100 / 1,000 lines over an articles archive of 1,000 /
// 10,000 / 100,000 articles, against the same update whose lines were given their articles from
// one code index built by the benchmark in one scan of the list (the index's time included), in
// the same run (goal: at most 2 times the reference, flat in the number of articles). Each line
// moves the stock of a different article and appends its stock-quantity movement; the lines'
// article cache is emptied and the program's index dropped before every update, so each one
// finds its articles as the first update after a load does.
#include "warehouse/stock_update.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "../tests/warehouse/session_stock_update.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup_index.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/archive_generator.h"

namespace {

constexpr int kMaxLines = 1000;

// One company of `articles` articles, loaded as the articles archive while in use.
struct Fixture {
  QTemporaryDir dir;
  int articles = 0;
  explicit Fixture(int count) : articles(count) {
    use();
    bench_support::GenerateArticlesArchive(folder(), QStringLiteral("ARTICOLI"), articles);
    load();
    // The articles the lines name get a stock that reads as a number.
    storage::PArchivio a = storage::ArticlesArchive();
    storage::ArchiveFileOpen open(a, storage::ArchiveAccess::Write);
    if (!open) std::abort();
    for (int i = 1; i <= kMaxLines; ++i) {
      storage::PuntElem e = storage::FindElementByCode(a->PE, article(i));
      QString text;
      if (e == nullptr || !storage::ReadElementInOpenArchive(a, e, text)) std::abort();
      storage::SetPredefinedField(a, text, QStringLiteral("1000"), warehouse::kFieldStock);
      if (!storage::UpdateElementInOpenArchive(a, e, text)) std::abort();
    }
  }
  QString folder() const { return dir.path() + QLatin1Char('/'); }
  void use() const {
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.SysFolder = wf.TempFolder = folder();
    wf.ArchivesFolder = wf.ServerFolder = wf.DocumentsFolder = wf.WarehouseJournalFolder =
        core::WorkingFolder(folder());
  }
  void load() const {
    if (!storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, false)) std::abort();
  }
  // Spread over the whole archive whatever the number of lines.
  int article(int line) const { return 1 + int((qint64(line) * 48271) % articles); }
};

Fixture& FixtureOf(int articles) {
  static std::unique_ptr<Fixture> current;
  if (!current || current->articles != articles) {
    current.reset();
    current = std::make_unique<Fixture>(articles);
  }
  return *current;
}

void MakeLines(const Fixture& f, int lines) {
  storage::PArchivio a = storage::ArticlesArchive();
  documents::FreeDocumentLines();
  for (int i = 1; i <= lines; ++i) {
    documents::ARTC* line = documents::NewDocumentLine();
    storage::PuntElem e = storage::FindElementByCode(a->PE, f.article(i));
    line->REC.CODART = storage::GetElementPredefinedField(a, e, 1);
    line->REC.DSCR = QStringLiteral("Riga %1").arg(i);
    line->REC.QTA1 = 1 + i % 5;
    line->REC.PRZ = 10;
    documents::AppendDocumentLine(line);
  }
}

void ForgetLineArticles() {
  for (documents::ARTC* line = documents::Doc().CurrentDocLines; line; line = line->Pasucc) line->PArtc3 = nullptr;
}

// The reference's index: every article's code in one scan, then each line's article from it.
void GiveLinesTheirArticles() {
  storage::PArchivio a = storage::ArticlesArchive();
  QHash<QString, storage::PuntElem> byCode;
  byCode.reserve(a->NUM_EL_ARCH);
  for (storage::PuntElem e = a->PE; e; e = e->Psucc)
    byCode.insert(storage::GetElementPredefinedField(a, e, 1).trimmed(), e);
  for (documents::ARTC* line = documents::Doc().CurrentDocLines; line; line = line->Pasucc)
    line->PArtc3 = byCode.value(line->REC.CODART.trimmed());
}

enum class Side { Program, Reference };

void RunUpdates(benchmark::State& state, Side side) {
  const int articles = int(state.range(0));
  const int lines = int(state.range(1));
  const Fixture& f = FixtureOf(articles);
  f.use();
  MakeLines(f, lines);
  const warehouse::StockUpdateRequest r{.partyText = QStringLiteral("Cliente"),
                                        .numberText = QStringLiteral("1"),
                                        .movementKind = 3,
                                        .day = 12,
                                        .month = 12,
                                        .year = 2026,
                                        .moveStock = true};
  int writes = 0, calls = 0;
  for (auto _ : state) {
    ForgetLineArticles();
    if (side == Side::Program)
      documents::ArticleCodeIndex().invalidate();
    else
      GiveLinesTheirArticles();
    warehouse::StockUpdate().articleWrites = 0;
    if (!UpdateSessionStock(r)) std::abort();
    writes += warehouse::StockUpdate().articleWrites;
    ++calls;
  }
  if (writes != lines * calls) std::abort();  // one article record written per line
  state.counters["us_per_line"] =
      benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StockUpdate(benchmark::State& state) { RunUpdates(state, Side::Program); }
void BM_StockUpdateIndexedReference(benchmark::State& state) { RunUpdates(state, Side::Reference); }

}  // namespace

// Article counts outermost, so each company is made once; the two sides alternate at each size.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int articles : {1000, 10000, 100000})
    for (int lines : {10, 100, 1000}) {
      benchmark::RegisterBenchmark("BM_StockUpdate", BM_StockUpdate)
          ->Args({articles, lines})
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_StockUpdateIndexedReference", BM_StockUpdateIndexedReference)
          ->Args({articles, lines})
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
