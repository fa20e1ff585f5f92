// Whole-archive load of 100,000 articles of 1025 bytes, against the floor of reading the same
// file and decoding its bytes from Windows-1252 in one pass (goal: at most 3 times the floor);
// field access and append on archives of growing size (goal: flat).
#include "storage/archive_load.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/ansi_codec.h"
#include "core/working_folders.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/archive_generator.h"

namespace {

constexpr int kLargeArchive = 100000;

struct Folder {
  QTemporaryDir dir;
  QString path() const { return dir.path() + QLatin1Char('/'); }
};

Folder& TheFolder() {
  static Folder f;
  return f;
}

void UseFolder() {
  core::WorkingFolders().ArchivesFolder = TheFolder().path();
  core::WorkingFolders().SysFolder = TheFolder().path();
  core::WorkingFolders().TempFolder = TheFolder().path();
  core::WorkingFolders().ServerFolder = TheFolder().path();
}

// ARTxxxxxx archives: generated once per size.
QString ArchiveOf(int records) {
  UseFolder();
  const QString name = QStringLiteral("ART%1").arg(records);
  if (!QFile::exists(TheFolder().path() + name + QStringLiteral(".A1R")))
    bench_support::GenerateArticlesArchive(TheFolder().path(), name, records);
  return name;
}

void BM_ReadAndDecodeFloor(benchmark::State& state) {
  const QString path = TheFolder().path() + ArchiveOf(kLargeArchive) + QStringLiteral(".A1R");
  for (auto _ : state) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QString text = core::DecodeAnsi(bytes);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ReadAndDecodeFloor)->Unit(benchmark::kMillisecond);

void BM_LoadArticlesArchive(benchmark::State& state) {
  const QString name = ArchiveOf(kLargeArchive);
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  for (auto _ : state) {
    if (!storage::LoadArchive(&a, name, false, false)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(a.PE);
  }
  state.counters["elements"] = storage::ElementCount(&a);
  state.SetBytesProcessed(state.iterations() * qint64(kLargeArchive) * 1025);
}
BENCHMARK(BM_LoadArticlesArchive)->Unit(benchmark::kMillisecond);

// Lookup by code and a predefined field read, on archives of 1,000 to 100,000 elements.
void BM_FieldAccessByCode(benchmark::State& state) {
  const int records = int(state.range(0));
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  storage::LoadArchive(&a, ArchiveOf(records), false, false);
  int code = 1;
  for (auto _ : state) {
    const storage::PuntElem e = storage::FindElementByCode(a.PE, code);
    QString v = storage::GetElementPredefinedField(&a, e, 3);
    benchmark::DoNotOptimize(v.data());
    code = code % records + 1;
  }
}
BENCHMARK(BM_FieldAccessByCode)->Arg(1000)->Arg(10000)->Arg(100000);

// A new record saved and its element added, on archives of 1,000 to 100,000 elements.
void BM_AppendElement(benchmark::State& state) {
  const int records = int(state.range(0));
  const QString name = QStringLiteral("APP%1").arg(records);
  UseFolder();
  bench_support::GenerateArticlesArchive(TheFolder().path(), name, records);
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  storage::LoadArchive(&a, name, false, false);
  QString text;
  storage::InitRecordText(text, true);
  storage::SetPredefinedField(&a, text, QStringLiteral("NUOVO"), 1);
  for (auto _ : state) {
    int code = storage::NextElementCode(&a);
    const int position = storage::SaveNewArchiveRecord(&a, text, code);
    if (position == storage::kNoPosition) state.SkipWithError("append failed");
    storage::NewElementAtEnd(&a, code, position, text);
  }
}
BENCHMARK(BM_AppendElement)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
