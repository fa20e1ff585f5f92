// The combo boxes of the category lists and of the warehouses.
#include "masters/forms/category_controls.h"

#include <QComboBox>

#include "masters/analysis_categories.h"
#include "masters/warehouse_names.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"

namespace {

class CategoryControlsTest : public testing_support::FormsTest {};

TEST_F(CategoryControlsTest, CategoryComboShowsTheFilledEntries) {
  auto& list = masters::Categories().CategoryTableItems[2];
  list[1] = QStringLiteral("Ferramenta");
  list[3] = QStringLiteral("*Fuori catalogo");
  list[5] = QStringLiteral("Vernici");
  QComboBox combo;
  EXPECT_TRUE(masters::FillCategoryCombo(combo, 2, 1, false, true));
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0), masters::FormatCategoryItem(2, 1, 1));
  EXPECT_EQ(combo.itemText(1), masters::FormatCategoryItem(2, 5, 1));
  EXPECT_TRUE(masters::FillCategoryCombo(combo, 2, 1, true, false));
  EXPECT_EQ(combo.count(), 3);
  // A list whose caption starts with "*" is hidden, and so is an empty one.
  masters::Categories().CategoryListCaptions[2] = QStringLiteral("*Riservata");
  EXPECT_FALSE(masters::FillCategoryCombo(combo, 2, 1, false, true));
  masters::Categories().CategoryListCaptions[2].clear();
  EXPECT_FALSE(masters::FillCategoryCombo(combo, 4, 1, false, true));
}

TEST_F(CategoryControlsTest, WarehousesAreNamedByTheListOrByTheirStockFields) {
  storage::PArchivio articles = storage::ArticlesArchive();
  articles->Arita = 6;
  articles->DatiCampi[4].NomeCampo = QStringLiteral("Cat. A");
  articles->DatiCampi[6].NomeCampo = QStringLiteral("Giacenza Negozio");
  articles->DAT.CorrCampiDef3[22] = 4;
  articles->DAT.NumMagazzini = 2;
  masters::Categories().CategoryTableItems[5][1] = QStringLiteral("Centrale");
  QComboBox combo;
  masters::FillWarehouseCombo(combo);
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0), masters::FormatCategoryItem(5, 1, 1));
  EXPECT_EQ(combo.itemText(1), QStringLiteral("2"));  // the numbered style always names it
  // A style without numbers falls back to the stock field's name for an empty entry.
  EXPECT_EQ(masters::GetWarehouseName(1, 2), QStringLiteral("Centrale"));
  EXPECT_EQ(masters::GetWarehouseName(2, 2), QStringLiteral("Giacenza Negozio"));
}

}  // namespace
