/*
 * Checks the lock that lets one copy of the program run on a data folder, both by taking it
 * directly and through whole program starts. The lock file's path is derived from the data folder
 * and a lock folder, for which the tests pass lockDir. Several tests take the lock themselves to
 * play the running copy and then try a second take or start.
 */
#include "core/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "program_start_fixture.h"

namespace {

using testing_support::RecordingMainWindowView;

class SingleInstanceTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {};

TEST_F(SingleInstanceTest, OneCopyPerDataFolderHoweverItsPathIsSpelt) {
  ASSERT_TRUE(QDir().mkpath(dataFolder() + "Sotto"));
  ASSERT_TRUE(core::AcquireSingleInstance(dataFolder(), lockDir.path()));
  // The same folder with its final slash, by way of a subfolder, and without the slash: each must
  // lead to the lock already held, which is refused even to the process that holds it.
  for (const QString& same : {dataFolder(), dataFolder() + "Sotto/..", QDir(dataFolder()).absolutePath()})
    EXPECT_FALSE(core::AcquireSingleInstance(same, lockDir.path())) << same.toStdString();
  QTemporaryDir otherUser;
  EXPECT_TRUE(core::AcquireSingleInstance(otherUser.path(), lockDir.path()));
}

// Two users of one machine run the same program, each on a data folder of their own.
TEST_F(SingleInstanceTest, ASecondUserWithAnotherDataFolderStarts) {
  RecordingMainWindowView first;
  ASSERT_TRUE(startRun(first));
  QTemporaryDir otherUser;
  // The first run is not stopped. The reset stands for a second process, so its two folders are
  // set afterwards.
  core::ResetAllState();
  core::ProgramStart().BaseFolder = otherUser.path();
  core::ProgramStart().SingleInstanceLockFolder = lockDir.path();
  RecordingMainWindowView second;
  EXPECT_TRUE(startRun(second));
  EXPECT_FALSE(port.messageTexts().contains(QStringLiteral("Esiste già una copia in esecuzione")));
}

TEST_F(SingleInstanceTest, ACopyRunningElsewhereRefusesUntilItDies) {
  // Another process holds the lock, as a running copy does; killed, as in a crash, it leaves
  // the file behind but no lock.
  const QString lock = core::SingleInstanceLockPath(dataFolder(), lockDir.path());
  QProcess other;
  // With --no-fork, flock becomes the sleep command itself, so killing this one process drops the
  // lock. A forked sleep would inherit the lock and keep it.
  other.start(QStringLiteral("flock"),
              {QStringLiteral("--no-fork"), lock, QStringLiteral("sleep"), QStringLiteral("60")});
  ASSERT_TRUE(other.waitForStarted());
  // A started process may not have locked the file yet. The loop ends at the first refusal, or
  // after 200 waits of 10 ms, about two seconds.
  for (int i = 0; i < 200 && core::AcquireSingleInstance(dataFolder(), lockDir.path()); ++i) {
    core::ReleaseSingleInstance();  // taken before the other process got it: let go and wait
    QThread::msleep(10);
  }
  EXPECT_FALSE(core::AcquireSingleInstance(dataFolder(), lockDir.path()));
  other.kill();
  ASSERT_TRUE(other.waitForFinished());
  EXPECT_TRUE(QFile::exists(lock));
  EXPECT_TRUE(core::AcquireSingleInstance(dataFolder(), lockDir.path()));
}

TEST_F(SingleInstanceTest, TakingTheLockWritesNothing) {
  ASSERT_TRUE(core::AcquireSingleInstance(dataFolder(), lockDir.path()));
  EXPECT_EQ(QFileInfo(core::SingleInstanceLockPath(dataFolder(), lockDir.path())).size(), 0);
}

TEST_F(SingleInstanceTest, SecondStartShowsTheMessageAndWritesNothing) {
  ASSERT_TRUE(core::AcquireSingleInstance(dataFolder(), lockDir.path()));  // the running copy
  RecordingMainWindowView view;
  EXPECT_FALSE(startRun(view));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Esiste già una copia in esecuzione")});
  EXPECT_TRUE(core::G().ProgramClosing);
  EXPECT_EQ(view.closeRequests, 1);
  stopRun(view);
  // The Hidden filter makes dot files count as written too.
  EXPECT_TRUE(QDir(dataFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(SingleInstanceTest, ExternalStartSkipsTheOneCopyRule) {
  ASSERT_TRUE(core::AcquireSingleInstance(dataFolder(), lockDir.path()));
  RecordingMainWindowView view;
  EXPECT_TRUE(startRun(view, {QStringLiteral("Ecom")}));
  EXPECT_TRUE(port.messageTexts().isEmpty());
  EXPECT_FALSE(core::G().ProgramClosing);
}

}  // namespace
