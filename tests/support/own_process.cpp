/*
 * Splits one test over two processes: the first call starts the same binary again, filtered to the
 * current test, and waits for it. An environment variable tells the copy that it is the one to do
 * the work.
 */
#include "support/own_process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace testing_support {

namespace {
// Set in the new process: the test runs there.
constexpr char kOwnProcessVariable[] = "BRISOVAL_TEST_IN_OWN_PROCESS";
}  // namespace

bool InOwnProcess() {
  // The child inherits the variable and stops here; without this check each copy would start
  // another.
  if (qEnvironmentVariableIsSet(kOwnProcessVariable)) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kOwnProcessVariable), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2")
                   .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
  // -1 waits without a time limit, so a child that hangs holds up this process too.
  EXPECT_TRUE(child.waitForStarted(-1)) << "the test's own process did not start";
  EXPECT_TRUE(child.waitForFinished(-1));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << "the test failed in its own process: its messages are above";
  return false;
}

}  // namespace testing_support
