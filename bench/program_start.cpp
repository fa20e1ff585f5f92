// Start-up to the idle main window on 100,000 articles and 20,000 clients, against a bare
// window's start plus the load of those two archives, alternating in one process (goal: at
// most 1.5 times). Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <memory>

#include "core/forms/main_window.h"
#include "core/program_start.h"
#include "core/single_instance.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "support/archive_generator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kArticles = 100000;
constexpr int kClients = 20000;
const QString kProgramPath = QStringLiteral("/opt/brisoval/brisoval");

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Returns once every event queued so far has been handled.
void WaitUntilIdle() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Installation {
  QTemporaryDir base;
  QTemporaryDir lock;
  QString archivesFolder;

  void newRun() {
    core::ReleaseSingleInstance();
    core::ResetAllState();
    core::ProgramStart().BaseFolder = base.path() + QLatin1Char('/');
    core::ProgramStart().SingleInstanceLockFolder = lock.path();
  }
  // A first start makes the company; then its articles and clients become large archives.
  Installation() {
    newRun();
    {
      TForm1 first(QStringList{kProgramPath});
      first.show();
      WaitUntilIdle();
      archivesFolder = core::WorkingFolders().ArchivesFolder;
      first.close();
    }
    bench_support::GenerateArticlesArchive(archivesFolder, QStringLiteral("ARTICOLI"), kArticles);
    bench_support::GenerateArticlesArchive(archivesFolder, QStringLiteral("CLIENTI"), kClients);
    newRun();
  }
};

void BM_StartToIdleMainWindow(benchmark::State& state) {
  static Installation installation;
  double startTotal = 0;
  double bareTotal = 0;
  double loadTotal = 0;
  for (auto _ : state) {
    // A bare window's start.
    const auto b0 = Clock::now();
    {
      QMainWindow bare;
      bare.setCentralWidget(new QLabel(QStringLiteral("Brisoval")));
      bare.show();
      WaitUntilIdle();
    }
    // The two archives' load into fresh descriptors.
    const auto l0 = Clock::now();
    storage::RecArchivio articles;
    articles.TipoArc7 = storage::AArticoli78;
    storage::RecArchivio clients;
    clients.TipoArc7 = storage::AClienti7;
    core::WorkingFolders().ArchivesFolder = installation.archivesFolder;
    const bool loaded = storage::LoadArchive(&articles, QStringLiteral("ARTICOLI"), false, false) &&
                        storage::LoadArchive(&clients, QStringLiteral("CLIENTI"), false, false);
    const auto l1 = Clock::now();
    // The program's start, as app/main.cpp does it.
    installation.newRun();
    const auto s0 = Clock::now();
    auto window = std::make_unique<TForm1>(QStringList{kProgramPath});
    window->show();
    WaitUntilIdle();
    const auto s1 = Clock::now();
    const bool started = !window->isHidden() && storage::ElementCount(storage::ArticlesArchive()) == kArticles &&
                         storage::ElementCount(storage::ClientsArchive()) == kClients;
    state.PauseTiming();
    window->close();
    window.reset();
    state.ResumeTiming();
    if (!loaded || !started) {
      state.SkipWithError(!loaded ? "load failed" : "the main window did not start on the archives");
      break;
    }
    bareTotal += Seconds(l0 - b0);
    loadTotal += Seconds(l1 - l0);
    startTotal += Seconds(s1 - s0);
    state.SetIterationTime(Seconds(s1 - s0));
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["start_ms"] = startTotal / n * 1000;
  state.counters["bare_ms"] = bareTotal / n * 1000;
  state.counters["load_ms"] = loadTotal / n * 1000;
  state.counters["ratio"] = bareTotal + loadTotal > 0 ? startTotal / (bareTotal + loadTotal) : 0;
}
BENCHMARK(BM_StartToIdleMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
