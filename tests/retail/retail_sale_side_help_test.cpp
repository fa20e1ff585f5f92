// The retail sale screen's "Parametri" page: every box carries a number whose help page is
// shipped, and the mouse over a box shows that page beside the boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include "core/custom_parameters_state.h"
#include "core/working_folders.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_screen.h"
#include "support/data_folder_test.h"
#include "support/side_help_census.h"

namespace retail_sale_side_help_test {

using testing_support::ShippedSideHelpText;

const QString kPrefix = QStringLiteral("TFormVenDet");

class RetailSaleSideHelpTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The folder is set after the base SetUp and before a test constructs its form.
    core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(dataFolder());  // the operators' work files
  }
  void TearDown() override {
    // The forms are locals of the test bodies, already destroyed here, so a window left installed
    // would be a dangling pointer for the next test.
    retail::InstallRetailSaleWindow(nullptr);
    FormsTest::TearDown();
  }
};

TEST_F(RetailSaleSideHelpTest, EveryBoxOfParametriHasItsShippedPage) {
  retail::TFormVenDet form;
  const QList<testing_support::HelpCarrier> boxes = testing_support::HelpCarriers(form, "helpNumber");
  // The exact count keeps the census below from passing on a list that is empty or has lost a box.
  EXPECT_EQ(boxes.size(), 15);
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, boxes), "");
}

TEST_F(RetailSaleSideHelpTest, TheMouseOverABoxShowsItsPage) {
  retail::TFormVenDet form;
  form.showSale();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The page is found by its title, so its position may change; if no title matches, the isVisible
  // check below fails, as boxes on a page not in front are not visible.
  for (int i = 0; i < form.Pages->count(); ++i)
    if (form.Pages->tabText(i) == QStringLiteral("Parametri")) form.Pages->setCurrentIndex(i);
  struct Case {
    const char* box;
    int page;
  };
  // Each box has a different page number, so the panel has to follow every move, from page 1 to 7,
  // 9 and 13.
  for (const Case& c : {Case{"CheckBox_RicParz", 1}, Case{"CheckBox_StMod", 7}, Case{"CheckBox_RipBar", 9},
                        Case{"CheckBox_ModImpSc2", 13}}) {
    SCOPED_TRACE(c.box);
    auto* box = form.findChild<QCheckBox*>(QLatin1String(c.box));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QTest::mouseMove(box);
    // Without this check a missing page and an empty panel would compare equal.
    ASSERT_FALSE(ShippedSideHelpText(kPrefix, c.page).isEmpty());
    EXPECT_EQ(form.HelpPanel->toPlainText(), ShippedSideHelpText(kPrefix, c.page));
  }
  form.reject();  // an empty sale closes without asking
}

}  // namespace retail_sale_side_help_test
