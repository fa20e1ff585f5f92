// The retail parameters' side help: each page has its shipped help page, shown in the panel
// when the page is chosen in the tree.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "retail/forms/retail_parameters_form.h"
#include "retail/retail_parameters_editing.h"
#include "support/data_folder_test.h"
#include "support/side_help_census.h"

namespace retail_parameters_side_help_test {

using testing_support::ShippedSideHelpText;

const QString kPrefix = QStringLiteral("FormSysDet");
constexpr int kPages[] = {10, 20, 21, 22, 30};

class RetailParametersSideHelpTest : public testing_support::FormsTest {};

TEST_F(RetailParametersSideHelpTest, EveryPageHasItsShippedPage) {
  retail::TFormSysDet form;
  QList<testing_support::HelpCarrier> pages;
  for (const int page : kPages) {
    const QString name = QStringLiteral("TabSheet_%1").arg(page);
    EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << page;
    pages.append({page, name});
  }
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, pages), "");
}

// The window as the user opens it: each node of the tree clicked shows its page's help.
TEST_F(RetailParametersSideHelpTest, ThePageChosenInTheTreeShowsItsHelp) {
  retail::TFormSysDet form;
  form.fill(retail::DefaultRetailParametersDraft());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* panel = form.findChild<QTextBrowser*>(QStringLiteral("RichEdit1"));
  ASSERT_NE(panel, nullptr);
  int shown = 0;
  for (QTreeWidgetItemIterator it(form.Tree); *it; ++it) {
    form.Tree->scrollToItem(*it);
    QTest::mouseClick(form.Tree->viewport(), Qt::LeftButton, {}, form.Tree->visualItemRect(*it).center());
    const int page = form.currentPage();
    SCOPED_TRACE(page);
    ASSERT_FALSE(ShippedSideHelpText(kPrefix, page).isEmpty());
    EXPECT_EQ(panel->toPlainText(), ShippedSideHelpText(kPrefix, page));
    ++shown;
  }
  EXPECT_EQ(shown, int(std::size(kPages)));
  form.reject();
}

}  // namespace retail_parameters_side_help_test
