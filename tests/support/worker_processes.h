#pragma once
// Tests that need several workstations run copies of their own test binary side by side: each
// copy runs one hidden (DISABLED_) worker test with its own environment variables.
#include <QHash>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>

namespace testing_support {

using WorkerEnvironment = QHash<QString, QString>;

// Workers that have all been silent this long are taken for hung: a worker that runs long prints a
// line for each step it finishes (ReportWorkerProgress), so a slow or loaded machine, which only
// spaces the lines out, never stops a worker that is still getting on. A step takes well under a
// second alone; under AddressSanitizer the code runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::chrono::seconds kWorkerTimeLimit{480};
#else
inline constexpr std::chrono::seconds kWorkerTimeLimit{120};
#endif

// In a worker: one step of its work done (a line on its output, which the runner takes as a sign
// of life).
void ReportWorkerProgress(const char* step, int number);

// Starts one copy of this binary per environment, all running `workerTest` ("Suite.DISABLED_Name"),
// waits for every one and fails the calling test when one did not end cleanly (its output is
// shown). When no running worker has written anything for `silence`, those still running are
// killed and the test fails saying so. Returns true when all ended with exit code 0.
// One environment per station 1..count: the shared folder and the station number.
QList<WorkerEnvironment> StationEnvironments(const char* folderVariable, const QString& folder,
                                             const char* stationVariable, int count);

// In a station worker: one of `stationCount` stations sharing the data folder, this one
// `station`, waiting for every lock another station holds (yielding, never sleeping).
void JoinSharedStations(int station, int stationCount = 2);

// Another station beside the test's, at work while the test waits: `body` run in a forked copy
// of this process as station `station` of two (the test's own process being station 1, joined
// with JoinSharedStations(1) and the control file made). Its windows are shown and driven but
// never drawn: the painting threads of this process are not in the copy. True when it ended
// with no new failure.
bool WorkOnAnotherStation(const std::function<void()>& body, int station = 2);

// Another station that stops half-way through its work while the test meets it: `body` runs in a
// forked copy as WorkOnAnotherStation's does, and calls the `pause` it is given where it holds
// what the test is to meet (a record's window open, a lock taken); it waits there until the test
// lets it go on. The constructor returns once the station has paused, or ended.
class StationHoldingOn {
 public:
  explicit StationHoldingOn(const std::function<void(const std::function<void()>& pause)>& body, int station = 2);
  ~StationHoldingOn();
  StationHoldingOn(const StationHoldingOn&) = delete;
  StationHoldingOn& operator=(const StationHoldingOn&) = delete;
  // Whether the station reached its pause.
  bool paused() const { return paused_; }
  // Lets the station go on to its next pause (a body may pause more than once); true when it
  // paused again, false when it ended first.
  bool goOnToNextPause();
  // Lets the station go on and waits for its end; true when it ended with no new failure. Its
  // pauses from then on no longer wait.
  bool finish();

 private:
  int pid_ = -1;
  int resume_ = -1;
  int pausedMarks_ = -1;
  bool paused_ = false;
  bool ended_ = false;
};

bool RunWorkerProcesses(const QString& workerTest, const QList<WorkerEnvironment>& environments,
                        std::chrono::milliseconds silence = kWorkerTimeLimit);

}  // namespace testing_support
