// The credit position, the totals' lock state, lots in descriptions and the production list.
#include "entry/row_information.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "entry/article_lots.h"
#include "line_editor_fixture.h"

namespace {

using entry_testing::LineEditorTest;

TEST(CreditPositionTest, LimitBalanceAndTheDocument) {
  entry::CreditPositionInput in;
  in.creditLimit = 800;
  in.balance = -300;
  in.documentTotal = 122;
  in.invoiceKind = true;
  entry::CreditPosition p = entry::ComputeCreditPosition(in);
  EXPECT_EQ(p.text, QStringLiteral("Fido: 800,00 -300,00 -122,00 = 378,00"));
  EXPECT_FALSE(p.negative);
  in.creditLimit = 0;  // no limit: the balance less the document
  p = entry::ComputeCreditPosition(in);
  EXPECT_EQ(p.text, QStringLiteral("Saldo: -300,00 -122,00 = -422,00"));
  EXPECT_TRUE(p.negative);
  in.warehousePosted = true;  // a posted invoice is in the balance already
  p = entry::ComputeCreditPosition(in);
  EXPECT_EQ(p.text, QStringLiteral("Saldo: -300,00"));
}

TEST(TotalsLockStateTest, CaptionsByLockAndPosting) {
  entry::ControlStates c = entry::ShowTotalsLockState({.locked = true, .fullTotals = true});
  EXPECT_EQ(c[QStringLiteral("GroupBox_Blocco")].caption, std::optional(QStringLiteral(" Totali BLOCCATI ")));
  EXPECT_EQ(c[QStringLiteral("Button_AssTot")].visible, std::optional(false));
  c = entry::ShowTotalsLockState(
      {.editable = false, .posted = true, .amountsOnlyWhenPosted = true, .fullTotals = true});
  EXPECT_EQ(c[QStringLiteral("Label_Blocco")].caption, std::optional(QStringLiteral("<<<Doc. Protetto>>>")));
  EXPECT_EQ(c[QStringLiteral("GroupBox_Blocco")].caption, std::optional(QStringLiteral(" Importi ")));
  EXPECT_EQ(c[QStringLiteral("Button_AssTot")].visible, std::optional(true));
  EXPECT_TRUE(entry::LockedTotalsInconsistent(100, 22, 122.02));
  EXPECT_FALSE(entry::LockedTotalsInconsistent(100, 22, 122.01));
}

TEST(LotDescriptionTest, LotAfterTheDescriptionWithinTheMaximum) {
  const QString description(30, QLatin1Char('d'));
  EXPECT_EQ(entry::DescriptionWithLot(description, QStringLiteral("Lotto"), QStringLiteral("L5"),
                                      {.maxDescriptionLength = 20}),
            description.left(12) + QStringLiteral(" LottoL5"));
  EXPECT_EQ(entry::DescriptionWithLot(QStringLiteral("Farina"), QStringLiteral("Lotto"), QStringLiteral("L5"),
                                      {.blankAfterPrefix = true}),
            QStringLiteral("Farina Lotto L5"));
  EXPECT_EQ(entry::DescriptionWithLot(QStringLiteral("Farina"), QStringLiteral("Lotto"), QStringLiteral("L5"),
                                      {.place = entry::kLotInCode}),
            QStringLiteral("Farina"));
}

class ProductionListTest : public LineEditorTest {};

TEST_F(ProductionListTest, SixteenLinesARowWithPurchaseQuantitiesNegated) {
  core::WorkingFolders().TempFolder = dataFolder();
  use(5, 2026);
  documents::Doc().CurrentDocNumber = 125;
  putRow(1, {{entry::kFieldCode, QStringLiteral("FAR-00")},
             {entry::kFieldDescription, QStringLiteral("Farina tipo 00")},
             {entry::kFieldQuantity, QStringLiteral("25")},
             {entry::kFieldUnit, QStringLiteral("kg")}});
  putRow(2, {{entry::kFieldCode, QStringLiteral("RES")},
             {entry::kFieldDescription, QStringLiteral("Reso")},
             {entry::kFieldQuantity, QStringLiteral("-2")}});
  ASSERT_TRUE(entry::StartProductionFromLines(false));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(dataFolder() + QStringLiteral("NfDisLav.tmp"), lines));
  ASSERT_EQ(lines.size(), 32);
  EXPECT_EQ(lines.mid(0, 5), QStringList({QStringLiteral("FAR-00"), QStringLiteral("Farina tipo 00"),
                                          QStringLiteral("-25"), QStringLiteral("kg"), QStringLiteral("125/2026")}));
  EXPECT_EQ(lines[18], QStringLiteral("2"));
}

}  // namespace
