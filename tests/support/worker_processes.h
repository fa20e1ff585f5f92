#pragma once
// Tests that need several workstations run copies of their own test binary side by side: each
// copy runs one hidden (DISABLED_) worker test with its own environment variables.
#include <QHash>
#include <QList>
#include <QString>

namespace testing_support {

using WorkerEnvironment = QHash<QString, QString>;

// Starts one copy of this binary per environment, all running `workerTest` ("Suite.DISABLED_Name"),
// waits for every one and fails the calling test when one did not end cleanly (its output is
// shown). Returns true when all ended with exit code 0.
bool RunWorkerProcesses(const QString& workerTest, const QList<WorkerEnvironment>& environments);

}  // namespace testing_support
