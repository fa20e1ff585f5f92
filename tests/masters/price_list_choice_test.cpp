// The price list choice: what each page's confirmation returns, cancelling, and the table of
// the parties' price lists.
#include "masters/price_list_choice.h"

#include <gtest/gtest.h>

#include "core/custom_parameters.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

using namespace masters;

// Stands in for the window: it keeps the request it was given, for the test to inspect, and
// returns the answer set beforehand.
class ScriptedChoiceDialog : public PriceListChoiceDialog {
 public:
  PriceListChoiceAnswer answer;
  PriceListChoiceRequest seen;
  PriceListChoiceAnswer run(const PriceListChoiceRequest& request) override {
    seen = request;
    return answer;
  }
};

// The dialog is installed by pointer and belongs to the fixture, so TearDown takes it out before
// the object dies; otherwise the next caller would reach a destroyed dialog.
class PriceListChoiceTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    InstallPriceListChoiceDialog(&dialog);
  }
  void TearDown() override {
    InstallPriceListChoiceDialog(nullptr);
    DataFolderTest::TearDown();
  }
  ScriptedChoiceDialog dialog;
};

TEST_F(PriceListChoiceTest, ConfirmationsOfEitherPage) {
  // "in" is the price list before the call and "out" the one after it. Buttons count from 0, so
  // button 4 gives list 5; button 10 stands for the party's discount, -1. On the table page the
  // row's text is the list number, and an empty text, a 0 or no row keeps the list passed in. With
  // no button checked the result is 1, not the old choice.
  struct Case {
    const char* name;
    bool tablePage;
    int row;
    QString rowText;
    int button;
    int in, out;
  };
  const Case cases[] = {
      {"table row", true, 2, "12", -1, 3, 12},       {"empty table row", true, 4, "", -1, 3, 3},
      {"no table row", true, -1, "", -1, 3, 3},      {"table row 0", true, 1, "0", -1, 3, 3},
      {"button 5", false, -1, "", 4, 3, 5},          {"hidden button 9", false, -1, "", 8, 9, 9},
      {"party discount", false, -1, "", 10, -1, -1}, {"button 1", false, -1, "", 0, 3, 1},
      {"no button", false, -1, "", -1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.answer = {.confirmed = true,
                     .tablePage = c.tablePage,
                     .tableRowNumber = c.row,
                     .tableRowText = c.rowText,
                     .checkedButton = c.button,
                     .names = QStringList(10)};
    bool reprice = false;
    int choice = c.in;
    EXPECT_TRUE(ChoosePriceList(reprice, choice, false, true));
    EXPECT_EQ(choice, c.out);
    // Confirming stores the page used, even where the choice itself stays as it was.
    EXPECT_EQ(core::Customisation().PriceListChoiceByTable, c.tablePage);
  }
  // The reverse mapping, from a price list to the button to check: 9 is button 8 and -1 is button
  // 10.
  EXPECT_EQ(PriceListChoiceButton(9), 8);
  EXPECT_EQ(PriceListChoiceButton(-1), 10);
}

TEST_F(PriceListChoiceTest, RepriceNamesAndCancel) {
  QStringList names = {"Dettaglio", "Ingrosso", "Rivenditori", "", "", "", "", "", "", "Fascia 10"};
  dialog.answer = {.confirmed = true, .tablePage = false, .checkedButton = 1, .names = names, .reprice = true};
  bool reprice = true;
  int choice = 1;
  // reprice goes in true and the dialog sees the offer; what comes out is the dialog's own answer.
  // Button 1 turns choice 1 into 2.
  ASSERT_TRUE(ChoosePriceList(reprice, choice, false, true));
  EXPECT_TRUE(dialog.seen.offerReprice);
  EXPECT_TRUE(reprice);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(core::Customisation().PriceListChoice[9], QStringLiteral("Fascia 10"));
  // Not offered: never true.
  reprice = false;
  // The scripted answer still says reprice, so the false result comes from the function and not
  // from the dialog.
  ASSERT_TRUE(ChoosePriceList(reprice, choice, true, true));
  EXPECT_FALSE(reprice);
  // Cancelling leaves the choice, the names and the page.
  dialog.answer = {.confirmed = false, .tablePage = true, .names = QStringList(10)};
  reprice = true;
  choice = 4;
  EXPECT_FALSE(ChoosePriceList(reprice, choice, false, true));
  EXPECT_EQ(choice, 4);
  // Cancelling clears reprice although it went in true, so a caller can't reprice after a
  // cancelled window.
  EXPECT_FALSE(reprice);
  EXPECT_FALSE(core::Customisation().PriceListChoiceByTable);
  EXPECT_EQ(core::Customisation().PriceListChoice[0], QStringLiteral("Dettaglio"));
  // The page and the names are customisation parameters: the next run opens where this one left.
  ASSERT_TRUE(core::SaveCustomisationParameters());
  // Going back to the defaults first sets the table page, so the false found after loading can
  // only come from the saved parameters.
  core::SetCustomisationDefaults();
  ASSERT_TRUE(core::Customisation().PriceListChoiceByTable);
  ASSERT_TRUE(core::LoadCustomisationParameters());
  EXPECT_FALSE(core::Customisation().PriceListChoiceByTable);
  EXPECT_EQ(core::Customisation().PriceListChoice[9], QStringLiteral("Fascia 10"));
}

// A text that isn't a number differs from an empty one: it's reported, with the text in brackets.
// The call still counts as confirmed, and the choice stays 2.
TEST_F(PriceListChoiceTest, ANonNumberInTheTableIsReportedAndKeepsTheChoice) {
  dialog.answer = {
      .confirmed = true, .tablePage = true, .tableRowNumber = 0, .tableRowText = "A1", .names = QStringList(10)};
  bool reprice = false;
  int choice = 2;
  EXPECT_TRUE(ChoosePriceList(reprice, choice, false, true));
  EXPECT_EQ(choice, 2);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("Valore numerico errato (A1)")));
}

}  // namespace
