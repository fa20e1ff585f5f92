// The certified-mailbox reader's "Help" page: its shipped page is there, so the page shows, and
// clicking its tab shows the page's text.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include "core/working_folders.h"
#include "einvoice/forms/pec_reader_form.h"
#include "support/data_folder_test.h"
#include "support/side_help_census.h"

namespace pec_reader_side_help_test {

using testing_support::ShippedSideHelpText;

// The census and the text lookup both use this prefix with page number 1, so both tests speak of
// the same shipped page.
const QString kPrefix = QStringLiteral("TFormDtPecSdi");

class PecReaderSideHelpTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // Set before either test builds its window, so the form already finds the test's folder when
    // it is constructed.
    core::WorkingFolders().SysFolder = dataFolder();
  }
};

TEST_F(PecReaderSideHelpTest, TheHelpPageHasItsShippedPage) {
  einvoice::TFormDtPecSdi form;
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, {{1, form.TabSheet_Help->objectName()}}), "");
}

TEST_F(PecReaderSideHelpTest, TheHelpTabShowsThePage) {
  einvoice::TFormDtPecSdi form;
  form.show();
  // The click below is a real mouse event on the tab bar, so the window must be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const int index = form.PageControl1->indexOf(form.TabSheet_Help);
  ASSERT_TRUE(form.PageControl1->isTabVisible(index));
  QTabBar* tabs = form.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  // Without this check an unreadable page would pass, as an empty box equals an empty text.
  ASSERT_FALSE(ShippedSideHelpText(kPrefix, 1).isEmpty());
  EXPECT_EQ(form.RichEdit_Help->toPlainText(), ShippedSideHelpText(kPrefix, 1));
  form.reject();
}

}  // namespace pec_reader_side_help_test
