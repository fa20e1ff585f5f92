// The company folder in use: a station in single-user mode holds it alone, the stations of a
// multi-user installation together, and a holder that ends (or crashes) lets it go.
#include "core/server_folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "support/child_process.h"
#include "support/data_folder_test.h"

namespace server_folder_lock_test {

using core::FolderTake;
using core::FolderUse;
using testing_support::LingeringChild;

class ServerFolderLockTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(folder()));
  }
  void TearDown() override {
    core::ReleaseServerFolder();
    DataFolderTest::TearDown();
  }
  QString folder() const { return pathOf(QStringLiteral("Azienda/")); }
  // Another station, holding the folder in its way until it is let go or killed.
  auto otherStation(FolderUse use) const {
    return [folder = folder(), use] { return core::HoldServerFolder(folder, use) == FolderTake::Held; };
  }
};

TEST_F(ServerFolderLockTest, OneStationAloneInSingleUserModeSeveralTogetherInMultiUserMode) {
  const struct Case {
    FolderUse holder, starter;
    bool starts;
  } cases[] = {{FolderUse::Alone, FolderUse::Alone, false},
               {FolderUse::Alone, FolderUse::Shared, false},
               {FolderUse::Shared, FolderUse::Alone, false},
               {FolderUse::Shared, FolderUse::Shared, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "holder " << int(c.holder) << ", starter " << int(c.starter));
    LingeringChild other(otherStation(c.holder));
    ASSERT_TRUE(other.answered());
    EXPECT_EQ(core::HoldServerFolder(folder(), c.starter), c.starts ? FolderTake::Held : FolderTake::HeldElsewhere);
    core::ReleaseServerFolder();
    // Once the other station has closed, the folder is this one's in any way.
    other.letGo();
    EXPECT_EQ(core::HoldServerFolder(folder(), c.starter), FolderTake::Held);
    core::ReleaseServerFolder();
  }
}

TEST_F(ServerFolderLockTest, AStationThatCrashedLeavesTheFolderFree) {
  LingeringChild crashing(otherStation(FolderUse::Alone));
  ASSERT_TRUE(crashing.answered());
  EXPECT_EQ(core::HoldServerFolder(folder(), FolderUse::Alone), FolderTake::HeldElsewhere);
  crashing.kill();
  EXPECT_EQ(core::HoldServerFolder(folder(), FolderUse::Alone), FolderTake::Held);
  // Held here, the folder is refused to the next station.
  LingeringChild next(otherStation(FolderUse::Alone));
  EXPECT_FALSE(next.answered());
}

// The lock file takes the folder's rights whatever the mask of the process: a station of another
// user that may write the folder may open the file and lock it. A file this station made before
// with fewer rights gets them at the next take.
TEST_F(ServerFolderLockTest, TheLockFileTakesTheFolderRights) {
  const QByteArray lockFile = QFile::encodeName(folder() + core::kServerFolderLockName);
  const mode_t mask = ::umask(022);
  const struct Case {
    mode_t folder, file;
    bool madeBefore;
  } cases[] = {{0777, 0666, false}, {0775, 0664, false}, {0770, 0660, false},
               {0755, 0644, false}, {0700, 0600, false}, {0777, 0666, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "folder " << c.folder << (c.madeBefore ? ", file made before" : ""));
    ::unlink(lockFile.constData());
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), c.folder), 0);
    if (c.madeBefore) {
      const int made = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0644);
      ASSERT_GE(made, 0);
      ::close(made);
    }
    EXPECT_EQ(core::HoldServerFolder(folder(), FolderUse::Alone), FolderTake::Held);
    struct stat st {};
    ASSERT_EQ(::stat(lockFile.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.file);
    core::ReleaseServerFolder();
  }
  ::umask(mask);
}

// A take that finds no lock to take is told apart from a folder another station holds: the lock
// file cannot be opened (here a folder in its place), or the company folder is not there yet.
TEST_F(ServerFolderLockTest, AFolderThatCannotBeLockedIsToldApart) {
  ASSERT_TRUE(QDir().mkpath(folder() + core::kServerFolderLockName));
  EXPECT_EQ(core::HoldServerFolder(folder(), FolderUse::Alone), FolderTake::NoLock);
  EXPECT_FALSE(core::ServerFolderRefused());
  EXPECT_FALSE(core::HoldsServerFolder(folder()));
  EXPECT_EQ(core::HoldServerFolder(pathOf(QStringLiteral("Nuova/")), FolderUse::Alone), FolderTake::NoFolder);
}

}  // namespace server_folder_lock_test
