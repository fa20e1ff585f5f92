// "Merce da Ordinare" of a ten-year shop's year: 1,500 client orders of 20 lines over the shop's
// 30,000 articles, each article ordered once (30,000 lines and their 30,000 total rows). The
// summary made (the orders read, the lines sorted by article and grouped) and shown in the real
// window (the grid filled, its columns sized, the first paint) against the summary made alone, in
// the same process, alternating (goal: at most 1.5 times); a resize step and a cursor move (goal:
// at most a tenth of the showing); the peak memory of a showing, each side in a fresh process with
// the window made first, in bytes a row (goal: at most 2 KB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>
#include <optional>

#include "documents/document_index.h"
#include "summaries/articles_summary.h"
#include "summaries/forms/articles_summary_form.h"
#include "summaries/summary_scope.h"
#include "support/document_generator.h"
#include "support/generated_company.h"
#include "support/list_window_figures.h"
#include "support/reference_pair.h"

namespace {

using namespace documents;

constexpr int kOrderKind = 3;
constexpr int kOrders = 1500;
constexpr int kLinesPerOrder = 20;
constexpr int kArticles = kOrders * kLinesPerOrder;
bool MakeOrders() {
  return bench_support::SaveYearOfDocuments(
      {.kind = kOrderKind, .count = kOrders, .lines = kLinesPerOrder, .line = [](ARTC& line, int i) {
         // each article ordered once
         line.REC.CODART = QStringLiteral("ART-%1").arg(i, 5, 10, QLatin1Char('0'));
         line.REC.UM3 = QStringLiteral("PZ");
       }});
}

struct Shop {
  bench_support::GeneratedCompany company{400};
  bool made = MakeOrders();
  DocumentIndexNode* list = nullptr;
  Shop() {
    DocumentIndexFilter filter;
    filter.kind = kOrderKind;
    filter.yearFrom = filter.yearTo = 2026;
    BuildDocumentIndexList(list, filter);
  }
};
Shop& TheShop() {
  static Shop shop;  // every benchmark of the process reads the same orders
  return shop;
}

summaries::SummaryScope Scope() {
  summaries::SummaryScope scope;
  scope.kind = kOrderKind;
  scope.year = 2026;
  return scope;
}

// The options the window opens with, as a fresh installation keeps them (the window starts on
// "Ordini").
summaries::ArticlesSummaryOptions Options() {
  summaries::ArticlesSummaryOptions kept = summaries::KeptArticlesSummaryOptions();
  kept.createOrders = true;
  return summaries::ApplyArticlesSummaryRules(kept, summaries::ArticlesSummaryOfferOf(kOrderKind));
}

struct ShownSummary {
  summaries::TFormRpOrdn form;
  explicit ShownSummary(const DocumentIndexNode* list) {
    form.prepare(Scope(), list, {});
    form.show();
    QCoreApplication::processEvents();
  }
};

void BM_ArticlesSummaryWindow(benchmark::State& state) {
  Shop& shop = TheShop();
  if (!bench_support::DataMade(state, shop.made, "orders not saved")) return;
  // Each side's result is let go untimed, so that both allocate on a heap that holds neither.
  std::unique_ptr<ShownSummary> shown;
  std::optional<summaries::ArticlesSummaryTable> table;
  int rows = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      shown = std::make_unique<ShownSummary>(shop.list);
                                                      return shown->form.table().lastRow() == 2 * kArticles;
                                                    },
                                                .reference =
                                                    [&] {
                                                      table.emplace();
                                                      table->kind = kOrderKind;
                                                      summaries::FillArticlesSummary(*table, Options(), shop.list);
                                                      rows = table->lastRow();
                                                      return rows == 2 * kArticles;
                                                    },
                                                .between = [&] { shown.reset(); },
                                                .afterReference = [&] { table.reset(); }});
  if (state.error_occurred()) return;
  shown = std::make_unique<ShownSummary>(shop.list);
  state.counters["rows"] = rows;
  state.counters["plain_view_ms"] = bench_support::PlainViewShowMs(shown->form.table().rows);
  bench_support::CountResizeAndCursor(state, shown->form, *shown->form.JvSg);
}
BENCHMARK(BM_ArticlesSummaryWindow)->Arg(kArticles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArticlesSummaryPeakMemory(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheShop().made, "orders not saved")) return;
  bench_support::CountPeakPerRow(state, {QStringLiteral("--peak")}, 2 * kArticles, "summary");
}
BENCHMARK(BM_ArticlesSummaryPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the orders listed before the count starts, a window of no orders made and shown
// first.
int PeakOfOneShowing(bool window) {
  Shop& shop = TheShop();
  if (!shop.made) return 1;
  ShownSummary empty(nullptr);
  return bench_support::PrintPeakOf([&](qint64& rows) {
    if (window) {
      empty.form.prepare(Scope(), shop.list, {});
      QCoreApplication::processEvents();
      rows = empty.form.table().lastRow();
    } else {
      summaries::ArticlesSummaryTable table;
      table.kind = kOrderKind;
      summaries::FillArticlesSummary(table, Options(), shop.list);
      rows = table.lastRow();
    }
    return rows == 2 * kArticles;
  });
}

}  // namespace

int main(int argc, char** argv) { return bench_support::RunListWindowBenchmarks(argc, argv, PeakOfOneShowing); }
