/*
 * Runs other stations beside a test in two ways: fresh copies of the test binary started with
 * their own environment, or a fork of the running process. For fresh copies the runner gathers
 * output in rounds, and output from one worker restarts the silence limit for them all. For a
 * fork, the body runs through RunAsStation, whose exit value tells whether the test's results
 * grew. A StationHoldingOn adds two pipes: the station writes a mark when it pauses and blocks
 * until the test writes back or closes its end.
 */
#include "support/worker_processes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/multi_user.h"
#include "core/workstation.h"
#include "support/child_process.h"

namespace testing_support {

QList<WorkerEnvironment> StationEnvironments(const char* folderVariable, const QString& folder,
                                             const char* stationVariable, int count) {
  QList<WorkerEnvironment> stations;
  // Stations count from 1, so a count of 3 gives the numbers "1", "2" and "3", and a count of 0 an
  // empty list.
  for (int i = 1; i <= count; ++i)
    stations.append(
        {{QString::fromLatin1(folderVariable), folder}, {QString::fromLatin1(stationVariable), QString::number(i)}});
  return stations;
}

void ReportWorkerProgress(const char* step, int number) {
  std::printf("[ PROGRESS ] %s %d\n", step, number);
  // In a worker stdout is a pipe, which is buffered in blocks; without the flush the line could
  // stay in the worker and the runner would take it for silent.
  std::fflush(stdout);
}

namespace {

// The output is kept for the whole run, as it is shown when the worker fails.
struct Worker {
  std::unique_ptr<QProcess> process;
  QByteArray output;
  bool ended = false;
};

// Takes what the workers wrote since the last call; true when any wrote something.
bool TakeWorkerOutput(std::vector<Worker>& workers) {
  bool heard = false;
  for (Worker& w : workers) {
    const QByteArray more = w.process->readAll();
    heard = heard || !more.isEmpty();
    w.output += more;
  }
  return heard;
}

}  // namespace

bool RunWorkerProcesses(const QString& workerTest, const QList<WorkerEnvironment>& environments,
                        std::chrono::milliseconds silence) {
  std::vector<Worker> workers;
  for (const WorkerEnvironment& extra : environments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) env.insert(it.key(), it.value());
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    // With both channels merged, readAll() also gets what a worker writes to stderr, such as
    // sanitizer reports.
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setWorkingDirectory(QDir::tempPath());  // the caller's may have gone with an earlier test's folder
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + workerTest});
    workers.push_back({std::move(p), {}, false});
  }
  QDeadlineTimer quiet(silence);
  for (;;) {
    bool running = false;
    for (Worker& w : workers) {
      if (w.ended) continue;
      // A short wait, so the others' output is read while this one runs.
      if (w.process->waitForFinished(100) || w.process->state() == QProcess::NotRunning)
        w.ended = true;
      else
        running = true;
    }
    // Read after the round of waits, so the last words of a worker that has just ended are kept
    // too.
    if (TakeWorkerOutput(workers)) quiet.setRemainingTime(silence);
    if (!running || quiet.hasExpired()) break;
  }
  bool allOk = true;
  for (Worker& w : workers) {
    // Still not ended here means the silence ran out, since the loop otherwise stops when none is
    // running.
    if (!w.ended) {
      w.process->kill();
      w.process->waitForFinished(10000);
      w.output += w.process->readAll();
      ADD_FAILURE() << "worker " << workerTest.toStdString() << " wrote nothing for "
                    << std::chrono::duration_cast<std::chrono::seconds>(silence).count()
                    << " s and was stopped; its output:\n"
                    << w.output.constData();
      allOk = false;
      continue;
    }
    // A process that could not start is not running either, so it counts as ended above; its exit
    // code says nothing, hence the check of the error first.
    const bool ok = w.process->error() != QProcess::FailedToStart && w.process->exitStatus() == QProcess::NormalExit &&
                    w.process->exitCode() == 0;
    EXPECT_TRUE(ok) << "worker " << workerTest.toStdString() << " failed:\n" << w.output.constData();
    allOk = allOk && ok;
  }
  return allOk;
}

namespace {

// Drops every exposure and painting of the copy's windows.
class NothingDrawn : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Expose:
      case QEvent::Paint:
      case QEvent::UpdateRequest:
      case QEvent::UpdateLater: return true;
      default: return false;
    }
  }
};

}  // namespace

namespace {

// The body of another station in the forked copy: its windows never drawn, the station joined;
// 1 when the body added a failure.
int RunAsStation(const std::function<void()>& body, int station) {
  NothingDrawn nothingDrawn;
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(&nothingDrawn);
  // The count is at least the station's own number: station 2 makes two stations, station 3 makes
  // three.
  JoinSharedStations(station, std::max(station, 2));
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The fork inherits the results the test had already recorded, so what counts is their growth
  // while the body runs.
  const int before = test != nullptr ? test->result()->total_part_count() : 0;
  body();
  return test != nullptr && test->result()->total_part_count() > before ? 1 : 0;
}

}  // namespace

bool WorkOnAnotherStation(const std::function<void()>& body, int station) {
  return InChildProcess([&body, station] { return RunAsStation(body, station); }) == 0;
}

StationHoldingOn::StationHoldingOn(const std::function<void(const std::function<void()>& pause)>& body, int station) {
  int paused[2], resume[2];
  // Without pipes no station is started: pid_ stays -1, paused() is false and finish() returns
  // false.
  if (::pipe(paused) != 0 || ::pipe(resume) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(paused[0]);
    ::close(resume[1]);
    const auto pause = [&paused, &resume] {
      // SIGPIPE is ignored in the station, so once finish() has closed the reading end this write
      // fails instead of killing the process.
      const char mark = 'p';
      // Once the test has let the station finish, its pauses no longer wait.
      if (::write(paused[1], &mark, 1) != 1) return;
      char any;
      // A byte from the test ends the wait, and so does end of file (0) when finish() closes its
      // end; an interrupted read gives -1 and is tried again.
      while (::read(resume[0], &any, 1) < 0) {
      }
    };
    ::signal(SIGPIPE, SIG_IGN);
    ::_exit(RunAsStation([&body, &pause] { body(pause); }, station));
  }
  ::close(paused[1]);
  ::close(resume[0]);
  resume_ = resume[1];
  pausedMarks_ = paused[0];
  char mark = 0;
  // Blocks until the station pauses; if it ends first, its writing end closes with it and the read
  // gives 0, which leaves paused_ false.
  paused_ = ::read(pausedMarks_, &mark, 1) == 1 && mark == 'p';
}

StationHoldingOn::~StationHoldingOn() { finish(); }

bool StationHoldingOn::goOnToNextPause() {
  if (pid_ <= 0) return false;
  const char go = 'g';
  if (::write(resume_, &go, 1) != 1) return false;
  char mark = 0;
  paused_ = ::read(pausedMarks_, &mark, 1) == 1 && mark == 'p';
  return paused_;
}

// May be called again, as the destructor does: the first call sets pid_ to -1, later ones return
// the remembered outcome. The pipes are closed before the wait, because a station still blocked in
// a pause would otherwise never end.
bool StationHoldingOn::finish() {
  if (pid_ <= 0) return ended_;
  ::close(pausedMarks_);
  ::close(resume_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  // A station killed by a signal did not exit by itself, so it counts as failed.
  ended_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ended_;
}

void JoinSharedStations(int station, int stationCount) {
  core::WS().MultiUserMode = true;
  core::WS().StationCount = stationCount;
  core::WS().WorkstationUserCode = station;
  // A lock held by another station is retried practically without end, so a slow station makes
  // this one wait rather than give up.
  core::WS().LockRetryCount = INT_MAX;
  core::MU().LockRetryWait = [](double) { QThread::yieldCurrentThread(); };
}

}  // namespace testing_support
