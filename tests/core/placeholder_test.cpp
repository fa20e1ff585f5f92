/*
 * Reaches one placeholder through the quiet call and one through an operation that shows its
 * message, then checks that both names were recorded in the order they were reached.
 */
#include "core/placeholder.h"

#include "storage/archive_maintenance_services.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"

namespace {

class PlaceholderTest : public testing_support::DataFolderTest {};

TEST_F(PlaceholderTest, AskedForShowsTheMessageAndStartStepsOnlyLog) {
  // A step of the start that is not built yet only logs.
  core::NotYetAvailableQuietly(QStringLiteral("ReadLotNumbers"));
  // Checked before the second placeholder is reached, because that one does open a box.
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_TRUE(core::PlaceholderReached(QStringLiteral("ReadLotNumbers")));
  storage::OpenQuickModification(storage::ArticlesArchive(), false);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Funzione non ancora disponibile")});
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders,
            (QStringList{QStringLiteral("ReadLotNumbers"), QStringLiteral("OpenQuickModification")}));
}

}  // namespace
