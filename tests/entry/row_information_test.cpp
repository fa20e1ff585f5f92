// The credit position, the totals' lock state, lots in descriptions and the production list.
#include "entry/row_information.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "core/custom_parameters_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "entry/article_lots.h"
#include "entry/line_editor_setup.h"
#include "entry/stock_hooks.h"
#include "line_editor_fixture.h"

namespace {

using entry_testing::LineEditorTest;

TEST(CreditPositionTest, LimitBalanceAndTheDocument) {
  entry::CreditPositionInput in;
  // 800 - 300 - 122 = 378: the balance is added with its own sign, while the document's total is
  // taken off.
  in.creditLimit = 800;
  in.balance = -300;
  in.documentTotal = 122;
  in.invoiceKind = true;
  entry::CreditPosition p = entry::ComputeCreditPosition(in);
  EXPECT_EQ(p.text, QStringLiteral("Fido: 800,00 -300,00 -122,00 = 378,00"));
  EXPECT_FALSE(p.negative);
  in.creditLimit = 0;  // no limit: the balance less the document
  p = entry::ComputeCreditPosition(in);
  // Without a limit the caption changes from "Fido" to "Saldo" and the sum starts from the
  // balance: -300 - 122 = -422, hence the negative flag.
  EXPECT_EQ(p.text, QStringLiteral("Saldo: -300,00 -122,00 = -422,00"));
  EXPECT_TRUE(p.negative);
  in.warehousePosted = true;  // a posted invoice is in the balance already
  p = entry::ComputeCreditPosition(in);
  EXPECT_EQ(p.text, QStringLiteral("Saldo: -300,00"));
}

TEST(TotalsLockStateTest, CaptionsByLockAndPosting) {
  // The states hold optional values, so the comparison with an optional false also proves that the
  // visibility was really set and not just left out.
  entry::ControlStates c = entry::ShowTotalsLockState({.locked = true, .fullTotals = true});
  EXPECT_EQ(c[QStringLiteral("GroupBox_Blocco")].caption, std::optional(QStringLiteral(" Totali BLOCCATI ")));
  EXPECT_EQ(c[QStringLiteral("Button_AssTot")].visible, std::optional(false));
  // A protected document that is posted, with amounts only, changes the group's caption to "
  // Importi ", and the button hidden by the lock is visible here.
  c = entry::ShowTotalsLockState(
      {.editable = false, .posted = true, .amountsOnlyWhenPosted = true, .fullTotals = true});
  EXPECT_EQ(c[QStringLiteral("Label_Blocco")].caption, std::optional(QStringLiteral("<<<Doc. Protetto>>>")));
  EXPECT_EQ(c[QStringLiteral("GroupBox_Blocco")].caption, std::optional(QStringLiteral(" Importi ")));
  EXPECT_EQ(c[QStringLiteral("Button_AssTot")].visible, std::optional(true));
  // 100 + 22 = 122, and a cent of rounding is tolerated: 122.01 still agrees, 122.02 does not.
  EXPECT_TRUE(entry::LockedTotalsInconsistent(100, 22, 122.02));
  EXPECT_FALSE(entry::LockedTotalsInconsistent(100, 22, 122.01));
}

TEST(LotDescriptionTest, LotAfterTheDescriptionWithinTheMaximum) {
  const QString description(30, QLatin1Char('d'));
  // The description gives way, not the lot: " LottoL5" takes 8 of the 20 characters, which leaves
  // 12 for the description.
  EXPECT_EQ(entry::DescriptionWithLot(description, QStringLiteral("Lotto"), QStringLiteral("L5"),
                                      {.maxDescriptionLength = 20}),
            description.left(12) + QStringLiteral(" LottoL5"));
  EXPECT_EQ(entry::DescriptionWithLot(QStringLiteral("Farina"), QStringLiteral("Lotto"), QStringLiteral("L5"),
                                      {.blankAfterPrefix = true}),
            QStringLiteral("Farina Lotto L5"));
  // With the lot placed in the code, the description comes back unchanged.
  EXPECT_EQ(entry::DescriptionWithLot(QStringLiteral("Farina"), QStringLiteral("Lotto"), QStringLiteral("L5"),
                                      {.place = entry::kLotInCode}),
            QStringLiteral("Farina"));
}

class ProductionListTest : public LineEditorTest {};

TEST_F(ProductionListTest, SixteenLinesARowWithPurchaseQuantitiesNegated) {
  // The list is written to the temporary folder, so that is pointed at the test's own data folder,
  // where the file is read back below.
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
  // Two rows of 16 lines each.
  ASSERT_EQ(lines.size(), 32);
  EXPECT_EQ(lines.mid(0, 5), QStringList({QStringLiteral("FAR-00"), QStringLiteral("Farina tipo 00"),
                                          QStringLiteral("-25"), QStringLiteral("kg"), QStringLiteral("125/2026")}));
  EXPECT_EQ(lines[18], QStringLiteral("2"));
}

// An order used for production orders, once its production is launched from the lines, is "In
// Prod." and the production commands are off; nothing launched, or another kind, stays as it was.
TEST_F(ProductionListTest, ALaunchedProductionPutsTheOrderInProduction) {
  core::WorkingFolders().TempFolder = dataFolder();
  // The order is marked as in production under this setting, so it has to be on for the first
  // case.
  core::Customisation().WorkListPrintedMeansInProduction = true;
  struct Case {
    const char* name;
    int kind;
    bool launched;
    int inProduction;
  };
  const Case cases[] = {{"order launched", 3, true, 1}, {"order not launched", 3, false, 0}, {"invoice", 1, true, 0}};
  bool launched = false;
  entry::StockHooks& hooks = entry::InstalledStockHooks();
  // The production form is replaced by one that just answers whether production was launched. It
  // reads the local variable by reference, so one replacement serves all three cases, and the
  // former hook is kept to be put back at the end.
  const auto kept = std::exchange(hooks.productionForm, [&](const QString&, bool) { return launched; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.kind, 2026);
    // The mark and the command are put back before each case; otherwise the first, which sets the
    // mark and disables the command, would show through in the next ones.
    documents::DocHeader().StampatoDoc3 = 0;
    entry::LineEditorSetup().Controls[QStringLiteral("Produzione1")].enabled = true;
    launched = c.launched;
    putRow(1, {{entry::kFieldCode, QStringLiteral("PAN-1")}, {entry::kFieldQuantity, QStringLiteral("10")}});
    // The answer is true even when nothing was launched, so the outcome has to be read from the
    // header and the command.
    ASSERT_TRUE(entry::StartProductionFromLines(true));
    EXPECT_EQ(documents::DocHeader().StampatoDoc3, c.inProduction);
    // A command whose enabled state was never set counts as enabled.
    EXPECT_EQ(entry::LineEditorSetup().Controls.value(QStringLiteral("Produzione1")).enabled.value_or(true),
              c.inProduction == 0);
  }
  // Needed before the test ends, as the replacement refers to a variable that ceases to exist with
  // it.
  hooks.productionForm = kept;
}

}  // namespace
