// The company folder in use: a station in single-user mode holds it alone, the stations of a
// multi-user installation together, and a holder that ends (or crashes) lets it go.
#include "core/server_folder_lock.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/child_process.h"
#include "support/data_folder_test.h"

namespace server_folder_lock_test {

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
    return [folder = folder(), use] { return core::HoldServerFolder(folder, use); };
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
    EXPECT_EQ(core::HoldServerFolder(folder(), c.starter), c.starts);
    core::ReleaseServerFolder();
    // Once the other station has closed, the folder is this one's in any way.
    other.letGo();
    EXPECT_TRUE(core::HoldServerFolder(folder(), c.starter));
    core::ReleaseServerFolder();
  }
}

TEST_F(ServerFolderLockTest, AStationThatCrashedLeavesTheFolderFree) {
  LingeringChild crashing(otherStation(FolderUse::Alone));
  ASSERT_TRUE(crashing.answered());
  EXPECT_FALSE(core::HoldServerFolder(folder(), FolderUse::Alone));
  crashing.kill();
  EXPECT_TRUE(core::HoldServerFolder(folder(), FolderUse::Alone));
  // Held here, the folder is refused to the next station.
  LingeringChild next(otherStation(FolderUse::Alone));
  EXPECT_FALSE(next.answered());
}

}  // namespace server_folder_lock_test
