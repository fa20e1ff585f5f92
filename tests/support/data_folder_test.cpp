#include "support/data_folder_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/clock.h"
#include "core/state.h"
#include "core/ui_port.h"
#include "core/working_folders.h"

namespace testing_support {

QDateTime DataFolderTest::startMoment() { return QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)); }

namespace {

// The folders of a new installation on `data`: flat layout, the working folders as the
// settings store them (relative to the data folder) and made as the first start makes them.
void UseNewInstallationFolders(const QString& data) {
  core::WorkingFoldersState& f = core::WorkingFolders();
  f.BaseFolder = f.DataFolder = f.SysFolder = f.OthersFolder = data;
  f.TempFolder = data + QStringLiteral("Tmp/");
  core::SetWorkingFoldersUnder(QStringLiteral(".Archivi"));
  QDir().mkpath(f.TempFolder);
  for (const core::WorkingFolder* folder : {&f.ServerFolder, &f.PdfFolder, &f.ExchangeFolder, &f.EInvoiceFolder})
    QDir().mkpath(folder->path());
}

}  // namespace

void DataFolderTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  ASSERT_TRUE(elsewhere_.isValid());
  folder_ = dir_.path() + QLatin1Char('/');
  workingFolder_ = QDir::currentPath();
  QDir::setCurrent(elsewhere_.path());
  core::ResetAllState();
  UseNewInstallationFolders(folder_);
  core::SetFixedClock(startMoment());
  core::InstallUiPort(&port);
}

void DataFolderTest::TearDown() {
  core::InstallUiPort(nullptr);
  core::UseSystemClock();
  // Opening a file with its program enters the data folder, which goes with the test.
  QDir::setCurrent(workingFolder_);
  const QStringList stray = QDir(elsewhere_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  EXPECT_TRUE(stray.isEmpty()) << "written outside the data folder, in the working directory: "
                               << stray.join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(port.pendingAnswers(), 0) << "answers queued for questions that were never asked";
}

QString DataFolderTest::emptyDataFolder() const {
  for (const char* made : {"Archivi", "Tmp"}) QDir(pathOf(QString::fromLatin1(made))).removeRecursively();
  return folder_;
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

QString TestDataPath(const QString& relative) { return QStringLiteral(BRISOVAL_TEST_DATA "/") + relative; }

}  // namespace testing_support
