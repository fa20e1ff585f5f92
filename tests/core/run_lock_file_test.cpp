// The lock files that name their run: what a run finds at the lock's name decides whether it
// takes the lock, leaves it to the run that holds it, or says that none can be made there.
#include "core/run_lock_file.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/clock.h"
#include "core/text_file.h"
#include "support/child_process.h"
#include "support/data_folder_test.h"

namespace run_lock_file_test {

using testing_support::DataFolderTest;
using testing_support::LingeringChild;

class RunLockFileTest : public DataFolderTest {
 protected:
  // The name that most cases contend for, inside the test's own data folder.
  QString lockPath() const { return pathOf(QStringLiteral("Prova.lck")); }
  // A lock file as a run of `host` writes it.
  QByteArray namedBy(const QString& host) const { return "4242\nbrisoval\n" + host.toUtf8() + "\nRipristino\n"; }
  // Lies apart from the data folder. The link case points at a Prova.lck in here that nothing
  // creates, so the link has no target.
  QTemporaryDir elsewhere;
};

TEST_F(RunLockFileTest, WhatLiesAtTheLocksNameDecidesWhoHoldsIt) {
  const QString here = QSysInfo::machineHostName();
  // Declared outside the cases so that the child started by an arrange step is still alive when
  // the lock is tried; it is reset at the end of each round.
  std::unique_ptr<LingeringChild> other;
  // HeldRunning and Held both come back from take as HeldByRun and differ only in running();
  // HeldNotAFile is HeldByRun with notAFile() set.
  enum class Expect { Taken, HeldRunning, Held, HeldNotAFile, NoLock };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Expect expect;
    QString path;  // the lock's name; empty: lockPath()
  };
  const Case cases[] = {
      {"nothing", [] {}, Expect::Taken, {}},
      {"a run of this station going on",
       [&] {
         other = std::make_unique<LingeringChild>([this] {
           // Static, so the lock outlives the return of this lambda and stays held while the child
           // lingers.
           static core::RunLockFile lock;  // held until the child ends
           return lock.take(lockPath(), QStringLiteral("Ripristino")) == core::RunLockTake::Taken;
         });
         ASSERT_TRUE(other->answered());
       },
       Expect::HeldRunning,
       {}},
      {"a run of this station that is over",
       [&] {
         // A local of the arrange step, so this child is gone before the lock is tried, leaving
         // behind a file that names a process of this station no longer running.
         LingeringChild ended([this] {
           static core::RunLockFile lock;  // never let go: the process ends with it
           return lock.take(lockPath(), QStringLiteral("Ripristino")) == core::RunLockTake::Taken;
         });
         ASSERT_TRUE(ended.answered());
       },
       Expect::Taken,
       {}},
      {"a file naming another station",
       [&] { ASSERT_TRUE(core::WriteFileBytes(lockPath(), namedBy("altra"))); },
       Expect::Held,
       {}},
      {"a file naming no run, just made", [&] { ASSERT_TRUE(core::WriteFileBytes(lockPath(), "")); }, Expect::Held, {}},
      {"a file naming no run, a minute old",
       [&] {
         ASSERT_TRUE(core::WriteFileBytes(lockPath(), ""));
         // The clock is moved rather than the file aged: 61 seconds past its last change makes the
         // empty file just over a minute old, and a lock naming no run may then be taken over.
         core::SetFixedClock(QFileInfo(lockPath()).lastModified().addSecs(61));
       },
       Expect::Taken,
       {}},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(lockPath())); }, Expect::HeldNotAFile, {}},
      {"a link to a file of the data folder",
       [&] {
         // The target is a well-formed lock file naming this station, so the outcome depends on
         // the name being a link and not on what the link leads to.
         ASSERT_TRUE(core::WriteFileBytes(pathOf(QStringLiteral("Altro.lck")), namedBy(here)));
         ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("Altro.lck")), lockPath()));
       },
       Expect::HeldNotAFile,
       {}},
      {"a link to outside",
       [&] { ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("Prova.lck")), lockPath())); },
       Expect::HeldNotAFile,
       {}},
      {"a folder that is not there", [] {}, Expect::NoLock, QStringLiteral("manca/Prova.lck")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = c.path.isEmpty() ? lockPath() : pathOf(c.path);
    // Clears whatever the last case left at the name: the first call removes a file or the link
    // itself, the second a folder.
    QFile::remove(lockPath());
    QDir(lockPath()).removeRecursively();
    // An ASSERT inside a lambda leaves only that lambda; this wrapper makes its failure end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(c.arrange());
    const QFileInfo before(path);
    port.clear();
    core::RunLockFile lock;
    const core::RunLockTake take = lock.take(path, QStringLiteral("Ripristino"));
    // The outcome is told through the return value and the lock's state alone; take itself must
    // show the user no message.
    EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
    switch (c.expect) {
      case Expect::Taken: {
        ASSERT_EQ(take, core::RunLockTake::Taken);
        EXPECT_TRUE(lock.held());
        QByteArray text;
        ASSERT_TRUE(core::ReadFileBytes(path, text));
        // Four lines: process number, program name, station name, and the purpose handed to take.
        // The other cases depend on this same layout through namedBy.
        EXPECT_EQ(text, QByteArray::number(qint64(::getpid())) + "\nbrisoval\n" + here.toUtf8() + "\nRipristino\n");
        lock.release();
        EXPECT_FALSE(QFileInfo::exists(path)) << "let go, it goes";
        break;
      }
      case Expect::HeldRunning:
      case Expect::Held:
        ASSERT_EQ(take, core::RunLockTake::HeldByRun);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.notAFile());
        EXPECT_EQ(lock.running(), c.expect == Expect::HeldRunning);
        EXPECT_TRUE(QFileInfo(path).isFile()) << "left to its run";
        break;
      case Expect::HeldNotAFile:
        ASSERT_EQ(take, core::RunLockTake::HeldByRun) << "never taken as no lock at all";
        EXPECT_TRUE(lock.notAFile());
        EXPECT_FALSE(lock.running());
        EXPECT_EQ(QFileInfo(path).isSymLink(), before.isSymLink()) << "left as it was found";
        EXPECT_EQ(QFileInfo(path).isDir(), before.isDir());
        break;
      // The folder "manca" does not exist, so no file can be made there; this must be
      // distinguishable from a lock held by another run.
      case Expect::NoLock: EXPECT_EQ(take, core::RunLockTake::NoLock); break;
    }
    // Lets the child go before the next round clears the name, and puts back the clock that the
    // minute-old case moved.
    other.reset();
    core::SetFixedClock(startMoment());
  }
}

// A lock let go after its file was replaced (another run took it over meanwhile) leaves that
// run's file in place.
TEST_F(RunLockFileTest, ALockLetGoRemovesOnlyItsOwnFile) {
  core::RunLockFile lock;
  ASSERT_EQ(lock.take(lockPath(), QStringLiteral("Ripristino")), core::RunLockTake::Taken);
  // The lock object still believes it holds the name, but the file there now names another
  // station.
  ASSERT_TRUE(core::WriteFileBytes(lockPath(), namedBy(QStringLiteral("altra"))));
  lock.release();
  QByteArray text;
  // Fails if release deleted by name alone, since there would be no file left to read.
  ASSERT_TRUE(core::ReadFileBytes(lockPath(), text));
  EXPECT_EQ(text, namedBy(QStringLiteral("altra")));
}

}  // namespace run_lock_file_test
