#include "core/single_instance.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QProcess>

#include "program_start_fixture.h"

namespace {

using testing_support::RecordingMainWindowView;

class SingleInstanceTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {};

TEST_F(SingleInstanceTest, OneCopyPerProgramPath) {
  EXPECT_TRUE(core::AcquireSingleInstance(programPath(), lockDir.path()));
  EXPECT_FALSE(core::AcquireSingleInstance(programPath(), lockDir.path()));
  EXPECT_TRUE(core::AcquireSingleInstance(QStringLiteral("/altrove/brisoval"), lockDir.path()));
}

TEST_F(SingleInstanceTest, LockLeftByACopyThatDiedIsTakenOver) {
  QProcess gone;
  gone.start(QStringLiteral("true"), {});
  ASSERT_TRUE(gone.waitForStarted());
  const qint64 pid = gone.processId();
  ASSERT_TRUE(gone.waitForFinished());
  const QString lock = core::SingleInstanceLockPath(programPath(), lockDir.path());
  QFile f(lock);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::number(pid) + "\nbrisoval\n" + QHostInfo::localHostName().toUtf8() + "\n");
  f.close();
  EXPECT_TRUE(core::AcquireSingleInstance(programPath(), lockDir.path()));
}

TEST_F(SingleInstanceTest, SecondStartShowsTheMessageAndWritesNothing) {
  ASSERT_TRUE(core::AcquireSingleInstance(programPath(), lockDir.path()));  // the running copy
  RecordingMainWindowView view;
  EXPECT_FALSE(startRun(view));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Esiste già una copia in esecuzione")});
  EXPECT_TRUE(core::G().ProgramClosing);
  EXPECT_EQ(view.closeRequests, 1);
  stopRun(view);
  EXPECT_TRUE(QDir(dataFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(SingleInstanceTest, ExternalStartSkipsTheOneCopyRule) {
  ASSERT_TRUE(core::AcquireSingleInstance(programPath(), lockDir.path()));
  RecordingMainWindowView view;
  EXPECT_TRUE(startRun(view, {QStringLiteral("Ecom")}));
  EXPECT_TRUE(port.messageTexts().isEmpty());
  EXPECT_FALSE(core::G().ProgramClosing);
}

}  // namespace
