// The reload of the master archives after the company setup replaced them: the archives on disk
// are loaded again into the program's descriptors.
#include <gtest/gtest.h>

#include "masters/search_fixture.h"
#include "shell/main_commands.h"
#include "storage/element_list.h"

namespace {

class MasterArchivesReloadTest : public masters_testing::SearchTest {};

TEST_F(MasterArchivesReloadTest, TheClientsOnDiskAreLoadedAgain) {
  storage::PArchivio clients = writeClients({{"ROSSI", "C1", "", "", ""}, {"VERDI", "C2", "", "", ""}});
  storage::FreeElementList(clients);
  ASSERT_EQ(storage::CountElements(clients->PE), 0);
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  EXPECT_EQ(storage::CountElements(clients->PE), 2);
}

}  // namespace
