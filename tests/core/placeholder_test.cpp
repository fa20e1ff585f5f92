#include "core/placeholder.h"

#include "exchange/exchange_services.h"
#include "warehouse/warehouse_services.h"
#include "support/data_folder_test.h"

namespace {

class PlaceholderTest : public testing_support::DataFolderTest {};

TEST_F(PlaceholderTest, AskedForShowsTheMessageAndStartStepsOnlyLog) {
  exchange::ConvertOldBillsOfMaterials();
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_TRUE(core::PlaceholderReached(QStringLiteral("ConvertOldBillsOfMaterials")));
  warehouse::ShowLotSettings();
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Funzione non ancora disponibile")});
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders,
            (QStringList{QStringLiteral("ConvertOldBillsOfMaterials"), QStringLiteral("ShowLotSettings")}));
}

}  // namespace
