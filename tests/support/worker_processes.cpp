#include "support/worker_processes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <climits>
#include <memory>
#include <vector>

#include "core/multi_user.h"
#include "core/workstation.h"

namespace testing_support {

QList<WorkerEnvironment> StationEnvironments(const char* folderVariable, const QString& folder,
                                             const char* stationVariable, int count) {
  QList<WorkerEnvironment> stations;
  for (int i = 1; i <= count; ++i)
    stations.append(
        {{QString::fromLatin1(folderVariable), folder}, {QString::fromLatin1(stationVariable), QString::number(i)}});
  return stations;
}

bool RunWorkerProcesses(const QString& workerTest, const QList<WorkerEnvironment>& environments,
                        std::chrono::milliseconds limit) {
  const QDeadlineTimer deadline(limit);
  std::vector<std::unique_ptr<QProcess>> workers;
  for (const WorkerEnvironment& extra : environments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) env.insert(it.key(), it.value());
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setWorkingDirectory(QDir::tempPath());  // the caller's may have gone with an earlier test's folder
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + workerTest});
    workers.push_back(std::move(p));
  }
  bool allOk = true;
  for (auto& p : workers) {
    if (!p->waitForFinished(int(deadline.remainingTime()))) {
      const bool started = p->state() != QProcess::NotRunning;
      p->kill();
      p->waitForFinished(10000);
      ADD_FAILURE() << "worker " << workerTest.toStdString()
                    << (started ? " did not end within " : " could not be started within ")
                    << std::chrono::duration_cast<std::chrono::seconds>(limit).count()
                    << " s and was stopped; its output:\n"
                    << p->readAll().constData();
      allOk = false;
      continue;
    }
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    EXPECT_TRUE(ok) << "worker " << workerTest.toStdString() << " failed:\n" << p->readAll().constData();
    allOk = allOk && ok;
  }
  return allOk;
}

void JoinSharedStations(int station, int stationCount) {
  core::WS().MultiUserMode = true;
  core::WS().StationCount = stationCount;
  core::WS().WorkstationUserCode = station;
  core::WS().LockRetryCount = INT_MAX;
  core::MU().LockRetryWait = [](double) { QThread::yieldCurrentThread(); };
}

}  // namespace testing_support
