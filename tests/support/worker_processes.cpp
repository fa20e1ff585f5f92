#include "support/worker_processes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <vector>

namespace testing_support {

bool RunWorkerProcesses(const QString& workerTest, const QList<WorkerEnvironment>& environments) {
  std::vector<std::unique_ptr<QProcess>> workers;
  for (const WorkerEnvironment& extra : environments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) env.insert(it.key(), it.value());
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + workerTest});
    workers.push_back(std::move(p));
  }
  bool allOk = true;
  for (auto& p : workers) {
    const bool finished = p->waitForFinished(-1);
    const bool ok = finished && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    EXPECT_TRUE(ok) << "worker " << workerTest.toStdString() << " failed:\n" << p->readAll().constData();
    allOk = allOk && ok;
  }
  return allOk;
}

}  // namespace testing_support
