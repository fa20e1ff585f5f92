#pragma once
// Tests that need several workstations run copies of their own test binary side by side: each
// copy runs one hidden (DISABLED_) worker test with its own environment variables.
#include <QHash>
#include <QList>
#include <QString>
#include <chrono>

namespace testing_support {

using WorkerEnvironment = QHash<QString, QString>;

// A worker that has not ended by then is taken for hung; the workers of a test usually end in
// well under a second. Under AddressSanitizer the code runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::chrono::seconds kWorkerTimeLimit{480};
#else
inline constexpr std::chrono::seconds kWorkerTimeLimit{120};
#endif

// Starts one copy of this binary per environment, all running `workerTest` ("Suite.DISABLED_Name"),
// waits for every one and fails the calling test when one did not end cleanly (its output is
// shown). A worker still running when `limit` has passed since the start is killed, and the
// test fails saying so. Returns true when all ended with exit code 0.
// One environment per station 1..count: the shared folder and the station number.
QList<WorkerEnvironment> StationEnvironments(const char* folderVariable, const QString& folder,
                                             const char* stationVariable, int count);

// In a station worker: one of `stationCount` stations sharing the data folder, this one
// `station`, waiting for every lock another station holds (yielding, never sleeping).
void JoinSharedStations(int station, int stationCount = 2);

bool RunWorkerProcesses(const QString& workerTest, const QList<WorkerEnvironment>& environments,
                        std::chrono::milliseconds limit = kWorkerTimeLimit);

}  // namespace testing_support
