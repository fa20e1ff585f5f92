// The production explosion of 1 / 10 / 100 products over bills of materials three levels deep
// with ten components a level (goal: the time grows linearly with the components met, the ratio
// flat), reported as the time per component met, against the least work of the same explosion
// in the same run, alternating: a walk of the same bills held in memory by compound code, each
// component's quantity multiplied down and the raw materials' totals summed in a hash.
#include "warehouse/production_explosion.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/binary_record.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "storage/archive_load.h"
#include "support/archive_generator.h"
#include "support/reference_pair.h"
#include "warehouse/bom_store.h"

namespace {

constexpr int kProducts = 100;
constexpr int kWidth = 10;
// Articles 1..100 the products; 101..110 their components, 111..120 the components of those,
// 121..130 the raw materials.
constexpr int kLevelStart[] = {101, 111, 121};
constexpr int kArticles = 130;

QString Code(int i) { return QStringLiteral("ART%1").arg(i, 8, 10, QLatin1Char('0')); }

// The master bill of `compound`: the ten articles from `first`.
int SaveBill(int compound, int first) {
  warehouse::FreeBomList();
  for (int k = 0; k < kWidth; ++k) {
    warehouse::ArtcDbase node;
    node.Rec.CodArt = Code(first + k);
    node.Rec.Qta = 1;
    node.ArticleCode = first + k;
    warehouse::BomStore().BomList << node;
  }
  int chain = warehouse::kNoBomRecord;
  warehouse::SaveBomChain(chain, warehouse::BomMasterChainFile(), compound);
  warehouse::FreeBomList();
  return chain;
}

// The bills as the reference holds them: a compound's code, its components' codes.
using Bills = QHash<QString, QStringList>;

void Explode(const Bills& bills, const QString& code, double quantity, QHash<QString, double>& materials) {
  const auto bill = bills.constFind(code);
  if (bill == bills.cend()) {
    materials[code] += quantity;
    return;
  }
  for (const QString& component : *bill) Explode(bills, component, quantity, materials);
}

struct Fixture {
  QTemporaryDir dir;
  Bills bills;
  void remember(int compound, int first) {
    QStringList& components = bills[Code(compound)];
    for (int k = 0; k < kWidth; ++k) components << Code(first + k);
  }
  Fixture() {
    const QString folder = dir.path() + QLatin1Char('/');
    core::WorkingFolders().ArchivesFolder = folder;
    core::WorkingFolders().DocumentsFolder = core::WorkingFolder(folder);
    core::WorkingFolders().SysFolder = folder;
    core::WorkingFolders().TempFolder = folder;
    core::WorkingFolders().ServerFolder = folder;
    bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTICOLI"), kArticles);
    if (!storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, false)) std::abort();
    core::BinaryRecord keys((kArticles + 1) * 4);
    for (int i = 0; i <= kArticles; ++i) keys.setI32(4 * i, warehouse::kNoBomRecord);
    for (int p = 1; p <= kProducts; ++p) {
      keys.setI32(4 * p, SaveBill(p, kLevelStart[0]));
      remember(p, kLevelStart[0]);
    }
    for (int level = 0; level < 2; ++level)
      for (int k = 0; k < kWidth; ++k) {
        const int compound = kLevelStart[level] + k;
        keys.setI32(4 * compound, SaveBill(compound, kLevelStart[level + 1]));
        remember(compound, kLevelStart[level + 1]);
      }
    if (!core::WriteFileBytes(warehouse::BomKeyFile(), keys.bytes())) std::abort();
  }
};

void BM_ExplodeProducts(benchmark::State& state) {
  static Fixture fixture;
  QList<warehouse::ProductionLine> lines;
  for (int p = 1; p <= state.range(0); ++p)
    lines << warehouse::ProductionLine{Code(p), QString(), QStringLiteral("PZ"), 2};
  const double met = double(state.range(0)) * (kWidth + kWidth * kWidth + kWidth * kWidth * kWidth);
  QHash<QString, double> materials;
  const auto reference = [&] {
    materials.clear();
    for (const warehouse::ProductionLine& line : lines) Explode(fixture.bills, line.code, line.quantity, materials);
    return materials.size() == kWidth;
  };
  bench_support::AlternateWithReference(
      state, {.measured = [&] { return !warehouse::ExplodeProduction(lines, 12, false, true).details.isEmpty(); },
              .reference = reference});
  state.SetComplexityN(qint64(met));
  state.counters["components_met"] = met;
  state.counters["ns_per_component"] = state.counters["ms"] * 1e6 / met;
}
BENCHMARK(BM_ExplodeProducts)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
