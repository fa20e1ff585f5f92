// Start-up to the idle main window on 100,000 articles and 20,000 clients, against a bare
// window's start plus the load of those two archives (goal: at most 1.5 times). Each run is a
// fresh process, as a real start is, timed from main() to the idle window; offscreen.
#include "shell/program_start.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "shell/forms/main_window.h"
#include "core/single_instance.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "storage/archive_load.h"
#include "storage/archive_paths.h"
#include "storage/element_list.h"
#include "support/archive_generator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kArticles = 100000;
constexpr int kClients = 20000;
const QString kProgramPath = QStringLiteral("/opt/brisoval/brisoval");
Clock::time_point g_started;

// Returns once every event queued so far has been handled.
void WaitUntilIdle() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

void UseInstallation(const QString& base, const QString& lock) {
  core::ProgramStart().BaseFolder = base;
  core::ProgramStart().SingleInstanceLockFolder = lock;
}

void PrintElapsed() {
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - g_started).count());
}

// Child: the program's start, as app/main.cpp does it, to the idle window.
int StartChild(const QString& base, const QString& lock) {
  UseInstallation(base, lock);
  TForm1 window(QStringList{kProgramPath});
  window.show();
  WaitUntilIdle();
  const bool started = !window.isHidden() && storage::ElementCount(storage::ArticlesArchive()) == kArticles &&
                       storage::ElementCount(storage::ClientsArchive()) == kClients;
  if (started) PrintElapsed();
  window.close();
  return started ? 0 : 1;
}

// Child: a bare window to idle, then the two archives' load.
int ReferenceChild(const QString& archives) {
  QMainWindow bare;
  bare.setCentralWidget(new QLabel(QStringLiteral("Brisoval")));
  bare.show();
  WaitUntilIdle();
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.SysFolder = wf.TempFolder = archives;
  wf.ArchivesFolder = wf.ServerFolder = wf.SysFolder;
  storage::RecArchivio articles;
  articles.TipoArc7 = storage::AArticoli78;
  storage::RecArchivio clients;
  clients.TipoArc7 = storage::AClienti7;
  const bool loaded = storage::LoadArchive(&articles, QStringLiteral("ARTICOLI"), false, false) &&
                      storage::LoadArchive(&clients, QStringLiteral("CLIENTI"), false, false) &&
                      storage::ElementCount(&articles) == kArticles &&
                      storage::ElementCount(&clients) == kClients;
  if (loaded) PrintElapsed();
  return loaded ? 0 : 1;
}

struct Installation {
  QTemporaryDir base;
  QTemporaryDir lock;
  QString archivesPath;
  // A first start makes the company; then its articles and clients become large archives.
  Installation() {
    UseInstallation(base.path() + QLatin1Char('/'), lock.path());
    {
      TForm1 first(QStringList{kProgramPath});
      first.show();
      WaitUntilIdle();
      archivesPath = storage::ArchivesFolderPath();
      first.close();
    }
    core::ReleaseSingleInstance();
    bench_support::GenerateArticlesArchive(archivesPath, QStringLiteral("ARTICOLI"), kArticles);
    bench_support::GenerateArticlesArchive(archivesPath, QStringLiteral("CLIENTI"), kClients);
    core::ResetAllState();
  }
};

// Milliseconds printed by a child run of this program; negative when it failed.
double RunChild(const QStringList& arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), arguments);
  bool ok = false;
  double ms = -1;
  if (child.waitForFinished(-1) && child.exitCode() == 0)
    ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok ? ms : -1;
}

void BM_StartToIdleMainWindow(benchmark::State& state) {
  static Installation installation;
  double startTotal = 0;
  double referenceTotal = 0;
  for (auto _ : state) {
    const double reference = RunChild({QStringLiteral("--reference"), installation.archivesPath});
    const double start = RunChild(
        {QStringLiteral("--start"), installation.base.path() + QLatin1Char('/'), installation.lock.path()});
    if (reference < 0 || start < 0) {
      state.SkipWithError(reference < 0 ? "reference run failed"
                                        : "the main window did not start on the archives");
      break;
    }
    referenceTotal += reference;
    startTotal += start;
    state.SetIterationTime(start / 1000);
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["start_ms"] = startTotal / n;
  state.counters["bare_and_load_ms"] = referenceTotal / n;
  state.counters["ratio"] = referenceTotal > 0 ? startTotal / referenceTotal : 0;
}
BENCHMARK(BM_StartToIdleMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_started = Clock::now();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--start") == 0)
    return StartChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc == 3 && std::strcmp(argv[1], "--reference") == 0)
    return ReferenceChild(QString::fromLocal8Bit(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
