// Restructuring an archive of 100,000 articles of 1025 bytes (a field moved: every record
// rewritten, checked, the schema saved and the archive reloaded), against a whole-archive load
// plus save of the same archive (goal: at most 3 times).
#include "storage/archive_structure.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/working_folders.h"
#include "storage/archive_compaction.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "support/archive_generator.h"

namespace {

constexpr int kLargeArchive = 100000;

// One temporary directory serves the whole process, and `generated` records that the 100,000
// articles are already on disk, so the costly generation runs once however many benchmarks ask for
// it.
struct Folder {
  QTemporaryDir dir;
  QString path() const { return dir.path() + QLatin1Char('/'); }
  bool generated = false;
};

// The static is built on first call and destroyed at process exit, when QTemporaryDir removes its
// contents.
Folder& TheFolder() {
  static Folder f;
  return f;
}

// The working folders must point at the temporary directory before anything is generated or loaded
// by name. Later calls set them again but reuse the file as the previous benchmark left it.
QString Archive() {
  Folder& f = TheFolder();
  core::WorkingFolders().ArchivesFolder = f.path();
  core::WorkingFolders().SysFolder = f.path();
  core::WorkingFolders().TempFolder = f.path();
  core::WorkingFolders().ServerFolder = f.path();
  if (!f.generated) bench_support::GenerateArticlesArchive(f.path(), QStringLiteral("ARTICOLI"), kLargeArchive);
  f.generated = true;
  return QStringLiteral("ARTICOLI");
}

void BM_LoadPlusSave(benchmark::State& state) {
  const QString name = Archive();
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  a.NOME_ARCH7 = name;
  for (auto _ : state) {
    // Load and save are timed together; if the load fails, `||` skips the save.
    if (!storage::LoadArchive(&a, name, false, false) || !storage::RewriteArchiveFile(&a))
      state.SkipWithError("load or save failed");
  }
  state.counters["elements"] = storage::ElementCount(&a);
}
BENCHMARK(BM_LoadPlusSave)->Unit(benchmark::kMillisecond);

void BM_MoveAField(benchmark::State& state) {
  const QString name = Archive();
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  a.NOME_ARCH7 = name;
  // Loading before the loop keeps this first read out of the measured time.
  storage::LoadArchive(&a, name, false, false);
  bool forth = true;
  for (auto _ : state) {
    // Passes alternate field 2 with value 5, then field 5 with value 2, so each has a real move to
    // make.
    const storage::StructureChange move{
        .operation = storage::StructureOperation::Move, .field = forth ? 2 : 5, .value = forth ? 5 : 2};
    if (!storage::ApplyStructureChange(&a, move)) state.SkipWithError("change failed");
    forth = !forth;
  }
  state.counters["elements"] = storage::ElementCount(&a);
}
BENCHMARK(BM_MoveAField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
