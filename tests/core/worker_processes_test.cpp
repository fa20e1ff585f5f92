// The runner of worker processes that tests of several workstations use: a worker that never
// ends is stopped at the time limit and fails the test that started it.
#include "support/worker_processes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Blocks on its standard input, which the runner keeps open: it ends only when killed.
TEST(WorkerProcessesTest, DISABLED_NeverEnds) { std::getchar(); }

TEST(WorkerProcessesTest, AWorkerStillRunningAtTheLimitIsStoppedAndFailsTheTest) {
  // A limit of zero: the worker is still running when its time is checked, whatever the machine.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(testing_support::RunWorkerProcesses(
                              QStringLiteral("WorkerProcessesTest.DISABLED_NeverEnds"),
                              QList<testing_support::WorkerEnvironment>{testing_support::WorkerEnvironment()},
                              std::chrono::milliseconds(0))),
                          "and was stopped");
}

}  // namespace
