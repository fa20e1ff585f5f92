// The program's start as app/main.cpp makes it (the allocator settings, the application object,
// shell::PrepareProgram, the main window, which starts the core, shown), timed from main() to
// the idle main window, its first paint done; each run a fresh process, offscreen, alternating with its reference:
// - an empty company against a bare Qt main window of the same size to idle (goal: at most 2
//   times);
// - 1,000 / 10,000 / 100,000 articles and 200 / 2,000 / 20,000 clients against a bare window
//   plus the load of those two archives (goal: at most 1.5 times at every size);
// - the empty company with 1,000 more files in its archives folder against the same company
//   with its own files only (goal: at most 1.1 times: the start does not grow with the files).
#include "shell/program_start.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "core/allocator_settings.h"
#include "core/forms/qt_ui_port.h"
#include "core/single_instance.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "shell/forms/main_window.h"
#include "shell/forms/program_forms.h"
#include "shell/status_line.h"
#include "storage/archive_load.h"
#include "storage/archive_paths.h"
#include "storage/element_list.h"
#include "support/archive_generator.h"

namespace {

using Clock = std::chrono::steady_clock;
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

// The milliseconds since main() and the size of the window shown, as a child reports them.
void PrintElapsed(QSize shown) { std::printf("%.3f %d %d\n", Elapsed(), shown.width(), shown.height()); }

// The time, CPU time and page faults of the process so far, for the phases.
struct PhaseMark {
  double ms = 0;
  double cpuMs = 0;
  long faults = 0;
};

PhaseMark MarkPhase() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto msOf = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
  return {Elapsed(), msOf(usage.ru_utime) + msOf(usage.ru_stime), usage.ru_minflt + usage.ru_majflt};
}

// BRISOVAL_START_PHASES=1: where the start's time goes, on the error channel.
void PrintPhases(const std::vector<std::pair<const char*, PhaseMark>>& marks) {
  if (!qEnvironmentVariableIsSet("BRISOVAL_START_PHASES")) return;
  PhaseMark last;
  std::fprintf(stderr, "start phases (wall / CPU ms, page faults):");
  for (const auto& [name, mark] : marks) {
    std::fprintf(stderr, " %s %.1f / %.1f, %ld;", name, mark.ms - last.ms, mark.cpuMs - last.cpuMs,
                 mark.faults - last.faults);
    last = mark;
  }
  std::fprintf(stderr, " total %.1f ms\n", last.ms);
}

// Child: the program's start, as app/main.cpp does it (the same steps, from the application
// object to the shown main window), to the idle window; `articles` and `clients` are the
// counts the archives must show.
int StartChild(const QString& base, const QString& lock, int articles, int clients) {
  UseInstallation(base, lock);
  const PhaseMark atPrepare = MarkPhase();
  core::QtUiPort port;
  shell::PrepareProgram(port);
  const PhaseMark prepared = MarkPhase();
  TForm1 window(QStringList{kProgramPath});
  port.setMainWindow(&window);
  const PhaseMark built = MarkPhase();
  window.show();
  WaitUntilIdle();
  PrintPhases({{"to the preparation", atPrepare},
               {"preparation", prepared},
               {"main window", built},
               {"shown and idle", MarkPhase()}});
  const bool started = !window.isHidden() && storage::ElementCount(storage::ArticlesArchive()) == articles &&
                       storage::ElementCount(storage::ClientsArchive()) == clients;
  if (started) PrintElapsed(window.size());
  window.close();
  core::InstallUiPort(nullptr);
  return started ? 0 : 1;
}

// Child: a bare window of `size` (the main window's as the program showed it; without one, the
// size the program asks for on this screen) to idle, then (with a folder) the two large
// archives' load, which must hold `articles` and `clients` elements.
int ReferenceChild(const QString& archives, int articleCount, int clientCount, QSize size) {
  QMainWindow bare;
  bare.setCentralWidget(new QLabel(QStringLiteral("Brisoval")));
  // Both paint as many pixels: the main window may come out taller than it asks for, to hold its
  // menus, pages and picture panel.
  const QScreen* screen = QGuiApplication::primaryScreen();
  bare.resize(size.isValid()
                  ? size
                  : core::DefaultMainWindowSize(screen ? screen->availableGeometry().size() : QSize(1024, 768)));
  bare.show();
  WaitUntilIdle();
  if (archives.isEmpty()) {
    PrintElapsed(bare.size());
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
                      storage::ElementCount(&articles) == articleCount &&
                      storage::ElementCount(&clients) == clientCount;
  if (loaded) PrintElapsed(bare.size());
  return loaded ? 0 : 1;
}

// A company made by a first start in `base` (the one-copy lock in `lock`); `articles` and
// `clients` > 0 make those archives large, `extraFiles` adds that many unrelated files to the
// archives folder. The folder is then dated an hour back, as a folder in use is.
struct MadeCompany {
  QString archivesPath;
  int articles = 0;
  int clients = 0;
  QStringList startArguments;  // a child's arguments that start on it
};

MadeCompany MakeCompany(const QString& base, const QString& lock, int largeArticles, int largeClients, int extraFiles) {
  MadeCompany made;
  UseInstallation(base, lock);
  {
    TForm1 first(QStringList{kProgramPath});
    first.show();
    WaitUntilIdle();
    made.archivesPath = storage::ArchivesFolderPath();
    made.articles = storage::ElementCount(storage::ArticlesArchive());
    made.clients = storage::ElementCount(storage::ClientsArchive());
    first.close();
  }
  core::ReleaseSingleInstance();
  if (largeArticles > 0) {
    bench_support::GenerateArticlesArchive(made.archivesPath, QStringLiteral("ARTICOLI"),
                                           made.articles = largeArticles);
    bench_support::GenerateClientsArchive(made.archivesPath, QStringLiteral("CLIENTI"), made.clients = largeClients);
  }
  for (int i = 0; i < extraFiles; ++i) {
    QFile f(made.archivesPath + QStringLiteral("Altro%1.txt").arg(i, 4, 10, QLatin1Char('0')));
    if (f.open(QIODevice::WriteOnly)) f.write("x");
  }
  const QByteArray folder = QFile::encodeName(made.archivesPath);
  const struct timespec past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, folder.constData(), past, 0);
  core::ResetAllState();
  made.startArguments = {QStringLiteral("--start"), base, lock, QString::number(made.articles),
                         QString::number(made.clients)};
  return made;
}

// A company in temporary folders, for one run of the benchmarks.
struct Installation {
  QTemporaryDir base;
  QTemporaryDir lock;
  MadeCompany made;
  Installation(int largeArticles, int largeClients, int extraFiles)
      : made(MakeCompany(base.path() + QLatin1Char('/'), lock.path(), largeArticles, largeClients, extraFiles)) {}
  const QStringList& startArguments() const { return made.startArguments; }
  int fileCount() const { return int(QDir(made.archivesPath).entryList(QDir::Files).size()); }
};

// What a child run of this program printed: its milliseconds (negative when it failed) and the
// size of the window it showed.
struct ChildRun {
  double ms = -1;
  QSize shown;
};
ChildRun RunChild(const QStringList& arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), arguments);
  if (!child.waitForFinished(-1) || child.exitCode() != 0) return {};
  const QList<QByteArray> printed = child.readAllStandardOutput().trimmed().split(' ');
  bool ok = printed.size() == 3;
  ChildRun run;
  run.ms = ok ? printed[0].toDouble(&ok) : -1;
  if (ok) run.shown = QSize(printed[1].toInt(), printed[2].toInt());
  return ok ? run : ChildRun{};
}

// Whether a reference is a bare window, sized as the program's window shows, or a start itself.
enum class ReferenceKind { BareWindow, Start };

// Alternating runs of the start and of its reference; the time reported is the start's. The
// machine's speed drifts between runs on a shared host; each start is compared with the
// reference run just before it, and `ratio` is the median of those pairs (`mean_ratio` the
// ratio of the sums).
void CompareStarts(benchmark::State& state, const QStringList& start, QStringList reference, ReferenceKind kind) {
  double startTotal = 0;
  double referenceTotal = 0;
  std::vector<double> pairs;
  // An untimed start first: it tells the size the window shows (the bare window takes it) and
  // warms both sides' files alike.
  const QSize shown = RunChild(start).shown;
  if (kind == ReferenceKind::BareWindow) reference << QString::number(shown.width()) << QString::number(shown.height());
  for (auto _ : state) {
    const double r = RunChild(reference).ms;
    const double s = RunChild(start).ms;
    if (r <= 0 || s < 0 || !shown.isValid()) {
      state.SkipWithError(r <= 0 ? "reference run failed" : "the main window did not start on the company");
      break;
    }
    referenceTotal += r;
    startTotal += s;
    pairs.push_back(s / r);
    state.SetIterationTime(s / 1000);
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["start_ms"] = startTotal / n;
  state.counters["reference_ms"] = referenceTotal / n;
  state.counters["mean_ratio"] = referenceTotal > 0 ? startTotal / referenceTotal : 0;
  std::sort(pairs.begin(), pairs.end());
  const size_t half = pairs.size() / 2;
  state.counters["ratio"] = pairs.empty()           ? 0
                            : pairs.size() % 2 == 1 ? pairs[half]
                                                    : (pairs[half - 1] + pairs[half]) / 2;
}

void BM_EmptyCompanyAgainstBareWindow(benchmark::State& state) {
  static Installation installation(0, 0, 0);
  CompareStarts(state, installation.startArguments(),
                {QStringLiteral("--reference"), QString(), QStringLiteral("0"), QStringLiteral("0")},
                ReferenceKind::BareWindow);
}
BENCHMARK(BM_EmptyCompanyAgainstBareWindow)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

// Arguments: the articles and the clients of the company.
void BM_LargeCompanyAgainstBareWindowAndLoads(benchmark::State& state) {
  const Installation installation(int(state.range(0)), int(state.range(1)), 0);
  CompareStarts(state, installation.startArguments(),
                {QStringLiteral("--reference"), installation.made.archivesPath,
                 QString::number(installation.made.articles), QString::number(installation.made.clients)},
                ReferenceKind::BareWindow);
  state.counters["articles"] = installation.made.articles;
  state.counters["clients"] = installation.made.clients;
}
BENCHMARK(BM_LargeCompanyAgainstBareWindowAndLoads)
    ->Args({1000, 200})
    ->Args({10000, 2000})
    ->Args({100000, 20000})
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

void BM_ThousandMoreFilesAgainstEmptyCompany(benchmark::State& state) {
  static Installation plain(0, 0, 0);
  static Installation crowded(0, 0, 1000);
  CompareStarts(state, crowded.startArguments(), plain.startArguments(), ReferenceKind::Start);
  state.counters["files"] = crowded.fileCount();
  state.counters["reference_files"] = plain.fileCount();
}
BENCHMARK(BM_ThousandMoreFilesAgainstEmptyCompany)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_started = Clock::now();
  core::ConfigureAllocator();  // as the program starts
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 6 && std::strcmp(argv[1], "--start") == 0)
    return StartChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]));
  // --reference FOLDER ARTICLES CLIENTS [WIDTH HEIGHT]: an empty FOLDER loads no archive.
  if ((argc == 5 || argc == 7) && std::strcmp(argv[1], "--reference") == 0)
    return ReferenceChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                          argc == 7 ? QSize(std::atoi(argv[5]), std::atoi(argv[6])) : QSize());
  // --make-company FOLDER [ARTICLES CLIENTS EXTRA_FILES]: a company kept in FOLDER, to profile
  // one start by hand (callgrind, perf); prints the arguments of a child that starts on it.
  if ((argc == 3 || argc == 6) && std::strcmp(argv[1], "--make-company") == 0) {
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder + QStringLiteral("/base")) || !QDir().mkpath(folder + QStringLiteral("/lock"))) return 1;
    const MadeCompany made = MakeCompany(folder + QStringLiteral("/base/"), folder + QStringLiteral("/lock"),
                                         argc == 6 ? std::atoi(argv[3]) : 0, argc == 6 ? std::atoi(argv[4]) : 0,
                                         argc == 6 ? std::atoi(argv[5]) : 0);
    std::printf("%s\n", qPrintable(made.startArguments.join(QLatin1Char(' '))));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
