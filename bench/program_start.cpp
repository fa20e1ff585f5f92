// The program's start as app/main.cpp makes it (the allocator settings, the windows installed
// behind the logic, the main window, which starts the core), timed from main() to the idle
// main window; each run a fresh process, offscreen, alternating with its reference:
// - an empty company against a bare Qt main window to idle (goal: at most 2 times);
// - 100,000 articles and 20,000 clients against a bare window plus the load of those two
//   archives (goal: at most 1.5 times);
// - the empty company with 1,000 more files in its archives folder against the same company
//   with its own files only (goal: at most 1.1 times: the start does not grow with the files).
#include "shell/program_start.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/allocator_settings.h"
#include "core/forms/qt_ui_port.h"
#include "shell/forms/main_window.h"
#include "shell/forms/program_forms.h"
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

double Elapsed() { return std::chrono::duration<double, std::milli>(Clock::now() - g_started).count(); }

void PrintElapsed() { std::printf("%.3f\n", Elapsed()); }

// Child: the program's start, as app/main.cpp does it, to the idle window; `articles` and
// `clients` are the counts the archives must show.
int StartChild(const QString& base, const QString& lock, int articles, int clients) {
  UseInstallation(base, lock);
  QApplication::setApplicationName(QStringLiteral("Brisoval"));
  core::QtUiPort port;
  core::InstallUiPort(&port);
  const double atInstall = Elapsed();
  shell::InstallProgramForms();
  const double installed = Elapsed();
  TForm1 window(QStringList{kProgramPath});
  port.setMainWindow(&window);
  const double built = Elapsed();
  window.show();
  WaitUntilIdle();
  // BRISOVAL_START_PHASES=1: where the start's time goes, on the error channel.
  if (qEnvironmentVariableIsSet("BRISOVAL_START_PHASES"))
    std::fprintf(stderr, "start: to install %.1f, installs %.1f, main window %.1f, shown and idle %.1f ms\n", atInstall,
                 installed - atInstall, built - installed, Elapsed() - built);
  const bool started = !window.isHidden() && storage::ElementCount(storage::ArticlesArchive()) == articles &&
                       storage::ElementCount(storage::ClientsArchive()) == clients;
  if (started) PrintElapsed();
  window.close();
  core::InstallUiPort(nullptr);
  return started ? 0 : 1;
}

// Child: a bare window to idle, then (with a folder) the two large archives' load.
int ReferenceChild(const QString& archives) {
  QMainWindow bare;
  bare.setCentralWidget(new QLabel(QStringLiteral("Brisoval")));
  bare.show();
  WaitUntilIdle();
  if (archives.isEmpty()) {
    PrintElapsed();
    return 0;
  }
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

// A company made by a first start; `articles` and `clients` > 0 make those archives large,
// `extraFiles` adds that many unrelated files to the archives folder. The folder is then dated
// an hour back, as a folder in use is.
struct Installation {
  QTemporaryDir base;
  QTemporaryDir lock;
  QString archivesPath;
  int articles = 0;
  int clients = 0;
  Installation(int largeArticles, int largeClients, int extraFiles) {
    UseInstallation(base.path() + QLatin1Char('/'), lock.path());
    {
      TForm1 first(QStringList{kProgramPath});
      first.show();
      WaitUntilIdle();
      archivesPath = storage::ArchivesFolderPath();
      articles = storage::ElementCount(storage::ArticlesArchive());
      clients = storage::ElementCount(storage::ClientsArchive());
      first.close();
    }
    core::ReleaseSingleInstance();
    if (largeArticles > 0) {
      bench_support::GenerateArticlesArchive(archivesPath, QStringLiteral("ARTICOLI"), articles = largeArticles);
      bench_support::GenerateArticlesArchive(archivesPath, QStringLiteral("CLIENTI"), clients = largeClients);
    }
    for (int i = 0; i < extraFiles; ++i) {
      QFile f(archivesPath + QStringLiteral("Altro%1.txt").arg(i, 4, 10, QLatin1Char('0')));
      if (f.open(QIODevice::WriteOnly)) f.write("x");
    }
    const QByteArray folder = QFile::encodeName(archivesPath);
    const struct timespec past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, folder.constData(), past, 0);
    core::ResetAllState();
  }
  QStringList startArguments() const {
    return {QStringLiteral("--start"), base.path() + QLatin1Char('/'), lock.path(), QString::number(articles),
            QString::number(clients)};
  }
  int fileCount() const { return int(QDir(archivesPath).entryList(QDir::Files).size()); }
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

// Alternating runs of the start and of its reference; the time reported is the start's.
void CompareStarts(benchmark::State& state, const QStringList& start, const QStringList& reference) {
  double startTotal = 0;
  double referenceTotal = 0;
  for (auto _ : state) {
    const double r = RunChild(reference);
    const double s = RunChild(start);
    if (r < 0 || s < 0) {
      state.SkipWithError(r < 0 ? "reference run failed" : "the main window did not start on the company");
      break;
    }
    referenceTotal += r;
    startTotal += s;
    state.SetIterationTime(s / 1000);
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["start_ms"] = startTotal / n;
  state.counters["reference_ms"] = referenceTotal / n;
  state.counters["ratio"] = referenceTotal > 0 ? startTotal / referenceTotal : 0;
}

void BM_EmptyCompanyAgainstBareWindow(benchmark::State& state) {
  static Installation installation(0, 0, 0);
  CompareStarts(state, installation.startArguments(), {QStringLiteral("--reference"), QString()});
}
BENCHMARK(BM_EmptyCompanyAgainstBareWindow)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_LargeCompanyAgainstBareWindowAndLoads(benchmark::State& state) {
  static Installation installation(kArticles, kClients, 0);
  CompareStarts(state, installation.startArguments(), {QStringLiteral("--reference"), installation.archivesPath});
}
BENCHMARK(BM_LargeCompanyAgainstBareWindowAndLoads)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ThousandMoreFilesAgainstEmptyCompany(benchmark::State& state) {
  static Installation plain(0, 0, 0);
  static Installation crowded(0, 0, 1000);
  CompareStarts(state, crowded.startArguments(), plain.startArguments());
  state.counters["files"] = crowded.fileCount();
  state.counters["reference_files"] = plain.fileCount();
}
BENCHMARK(BM_ThousandMoreFilesAgainstEmptyCompany)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_started = Clock::now();
  core::ConfigureAllocator();  // as the program starts
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 6 && std::strcmp(argv[1], "--start") == 0)
    return StartChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]));
  if (argc == 3 && std::strcmp(argv[1], "--reference") == 0)
    return ReferenceChild(QString::fromLocal8Bit(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
