#include "support/data_folder_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/clock.h"
#include "core/state.h"
#include "core/ui_port.h"

namespace testing_support {

QDateTime DataFolderTest::startMoment() { return QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)); }

void DataFolderTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  folder_ = dir_.path() + QLatin1Char('/');
  workingFolder_ = QDir::currentPath();
  core::ResetAllState();
  core::SetFixedClock(startMoment());
  core::InstallUiPort(&port);
}

void DataFolderTest::TearDown() {
  core::InstallUiPort(nullptr);
  core::UseSystemClock();
  // Opening a file with its program enters the data folder, which goes with the test.
  QDir::setCurrent(workingFolder_);
  EXPECT_EQ(port.pendingAnswers(), 0) << "answers queued for questions that were never asked";
}

QString DataFolderTest::writeFile(const QString& name, const QByteArray& bytes) const {
  const QString path = pathOf(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

QByteArray DataFolderTest::readFile(const QString& name) const {
  QFile f(pathOf(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QString TestDataPath(const QString& relative) {
  return QStringLiteral(BRISOVAL_TEST_DATA "/") + relative;
}

}  // namespace testing_support
