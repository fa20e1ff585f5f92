// Whole-archive load of articles of 1025 bytes (10,000 to 1,000,000 records) against the least
// work of a load: in the same process, alternating with the load, warm, one read() of the whole
// file into a buffer kept from run to run (goal: the load at most 2 times the reference). Both
// run under the allocator settings the program starts with (core::ConfigureAllocator). The peak
// memory of a load, measured in a fresh process, whole and without the pages of the program's
// code (goal: at most 1.25 times the file). Field
// access by code and append on archives of growing size (goal: flat).
#include "storage/archive_load.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/allocator_settings.h"
#include "core/working_folders.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/archive_generator.h"
#include "support/process_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Folder {
  QTemporaryDir dir;
  QString path() const { return dir.path() + QLatin1Char('/'); }
};

Folder& TheFolder() {
  static Folder f;
  return f;
}

void UseFolder(const QString& folder) {
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.SysFolder = wf.TempFolder = folder;
  wf.ArchivesFolder = wf.ServerFolder = wf.SysFolder;
}

// ARTxxxxxx archives: generated once per size.
QString ArchiveOf(int records) {
  UseFolder(TheFolder().path());
  const QString name = QStringLiteral("ART%1").arg(records);
  if (!QFile::exists(TheFolder().path() + name + QStringLiteral(".A1R")))
    bench_support::GenerateArticlesArchive(TheFolder().path(), name, records);
  return name;
}

// The reference: one read() of the whole file into a buffer kept from run to run. False when
// the file was not read whole.
struct Reference {
  std::vector<char> bytes;

  bool run(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    if (bytes.size() < std::size_t(size)) bytes.resize(std::size_t(size));
    off_t done = 0;
    while (done < size) {  // one read; Linux hands over at most 2 GB a call
      const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(size - done));
      if (n <= 0) break;
      done += n;
    }
    ::close(fd);
    benchmark::DoNotOptimize(bytes.data());
    return done == size;
  }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Each iteration: the reference, then a load of the same file into an emptied descriptor.
// The time reported is the load's; the counters give both and their ratio.
void BM_LoadAgainstReference(benchmark::State& state) {
  const int records = int(state.range(0));
  const QString name = ArchiveOf(records);
  const QString path = TheFolder().path() + name + QStringLiteral(".A1R");
  static Reference reference;
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  // Warm: the file in the page cache, the reference's buffers allocated.
  if (!reference.run(path) || !storage::LoadArchive(&a, name, false, false)) state.SkipWithError("warm-up failed");
  storage::FreeElementList(&a);
  double referenceTotal = 0;
  double loadTotal = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const bool read = reference.run(path);
    const auto t1 = Clock::now();
    const bool loaded = storage::LoadArchive(&a, name, false, false);
    const auto t2 = Clock::now();
    if (!read || !loaded || storage::ElementCount(&a) != records) {
      state.SkipWithError(!read ? "reference read failed" : "load failed");
      break;
    }
    referenceTotal += Seconds(t1 - t0);
    loadTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t2 - t1));
    state.PauseTiming();
    storage::FreeElementList(&a);  // each load starts empty, as at the program's start
    state.ResumeTiming();
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["reference_ms"] = referenceTotal / n * 1000;
  state.counters["load_ms"] = loadTotal / n * 1000;
  state.counters["ratio"] = referenceTotal > 0 ? loadTotal / referenceTotal : 0;
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_LoadAgainstReference)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinTime(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Reloading an archive that is in memory (another station changed it): every element is
// taken back by its code.
void BM_ReloadInPlace(benchmark::State& state) {
  const QString name = ArchiveOf(100000);
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  if (!storage::LoadArchive(&a, name, false, false)) state.SkipWithError("load failed");
  for (auto _ : state) {
    if (!storage::LoadArchive(&a, name, false, false)) {
      state.SkipWithError("reload failed");
      break;
    }
  }
}
BENCHMARK(BM_ReloadInPlace)->Unit(benchmark::kMillisecond);

// In the child process: the growth of the peak resident memory over one load, then the same
// without the pages mapped from files (the program's code that this first load runs for the
// first time in the process: shared, and in the program resident since its start's loads).
// The second is a bound from above: the anonymous memory at the end plus whatever the peak
// was above the end. The storage state (the master archives' descriptors) exists before, as it
// does from the program's start.
int PeakOfOneLoad(const QString& folder, const QString& name) {
  UseFolder(folder);
  storage::S();
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  const qint64 before = bench_support::ProcessStatusBytes("VmRSS:");
  const qint64 anonymousBefore = bench_support::ProcessStatusBytes("RssAnon:");
  if (!storage::LoadArchive(&a, name, false, false)) return 1;
  const qint64 peak = bench_support::ProcessStatusBytes("VmHWM:");
  const qint64 anonymousPeak =
      bench_support::ProcessStatusBytes("RssAnon:") + (peak - bench_support::ProcessStatusBytes("VmRSS:"));
  std::printf("%lld %lld\n", static_cast<long long>(peak - before),
              static_cast<long long>(anonymousPeak - anonymousBefore));
  return 0;
}

void BM_LoadPeakMemory(benchmark::State& state) {
  const int records = int(state.range(0));
  const QString name = ArchiveOf(records);
  const qint64 fileSize = QFile(TheFolder().path() + name + QStringLiteral(".A1R")).size();
  qint64 peak = 0, anonymousPeak = 0;
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                {QStringLiteral("--peak-load"), TheFolder().path(), name});
    bool ok = false;
    if (child.waitForFinished(-1) && child.exitCode() == 0) {
      const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
      peak = figures.value(0).toLongLong(&ok);
      anonymousPeak = ok ? figures.value(1).toLongLong(&ok) : 0;
    }
    if (!ok) {
      state.SkipWithError("peak run failed");
      break;
    }
  }
  state.counters["peak_MB"] = double(peak) / (1 << 20);
  state.counters["peak_per_file"] = double(peak) / double(fileSize);
  state.counters["anon_peak_MB"] = double(anonymousPeak) / (1 << 20);
  state.counters["anon_peak_per_file"] = double(anonymousPeak) / double(fileSize);  // goal <= 1.25
}
BENCHMARK(BM_LoadPeakMemory)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Lookup by code, with (second argument 1) or without the read of a predefined field, on
// archives of 1,000 to 1,000,000 elements.
void BM_FieldAccessByCode(benchmark::State& state) {
  const int records = int(state.range(0));
  const bool readField = state.range(1) != 0;
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  if (!storage::LoadArchive(&a, ArchiveOf(records), false, false)) state.SkipWithError("load failed");
  int code = 1;
  for (auto _ : state) {
    const storage::PuntElem e = storage::FindElementByCode(a.PE, code);
    if (e == nullptr) {
      state.SkipWithError("code not found");
      break;
    }
    if (readField) {
      QString v = storage::GetElementPredefinedField(&a, e, 3);
      benchmark::DoNotOptimize(v.data());
    } else {
      benchmark::DoNotOptimize(e->NUM_REC);
    }
    code = code % records + 1;
  }
}
BENCHMARK(BM_FieldAccessByCode)->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1}});

// A new record saved and its element added, on archives of 1,000 to 100,000 elements.
void BM_AppendElement(benchmark::State& state) {
  const int records = int(state.range(0));
  const QString name = QStringLiteral("APP%1").arg(records);
  UseFolder(TheFolder().path());
  bench_support::GenerateArticlesArchive(TheFolder().path(), name, records);
  storage::RecArchivio a;
  a.TipoArc7 = storage::AArticoli78;
  if (!storage::LoadArchive(&a, name, false, false)) state.SkipWithError("load failed");
  QString text;
  storage::InitRecordText(text, true);
  storage::SetPredefinedField(&a, text, QStringLiteral("NUOVO"), 1);
  for (auto _ : state) {
    int code = storage::NextElementCode(&a);
    const int position = storage::SaveNewArchiveRecord(&a, text, code);
    if (position == storage::kNoPosition) {
      state.SkipWithError("append failed");
      break;
    }
    storage::NewElementAtEnd(&a, code, position, text);
  }
}
BENCHMARK(BM_AppendElement)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
  // As the program starts; BRISOVAL_BENCH_DEFAULT_ALLOCATOR=1 keeps the allocator's defaults to
  // show what the settings are worth.
  if (!qEnvironmentVariableIsSet("BRISOVAL_BENCH_DEFAULT_ALLOCATOR")) core::ConfigureAllocator();
  if (argc == 4 && std::strcmp(argv[1], "--peak-load") == 0)
    return PeakOfOneLoad(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
