// The line editor's "Parametri" page: every option box carries a number whose help page is
// shipped, and the mouse over a box shows that page beside the boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "core/form_page_help_hook.h"
#include "entry/forms/line_editor_form.h"
#include "support/data_folder_test.h"
#include "support/side_help_census.h"

namespace line_editor_side_help_test {

using testing_support::ShippedSideHelpText;

// Both tests look pages up under this prefix, so the census and the mouse test read the same set
// of shipped pages.
const QString kPrefix = QStringLiteral("FormMfat3");

class LineEditorSideHelpTest : public testing_support::FormsTest {};

TEST_F(LineEditorSideHelpTest, EveryOptionBoxHasItsShippedPage) {
  entry::TFormMfat3& form = entry::LineEditorForm();
  const QList<testing_support::HelpCarrier> carriers = testing_support::HelpCarriers(form, "editorHelpNumber");
  EXPECT_EQ(carriers.size(), 15);
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, carriers), "");
}

TEST_F(LineEditorSideHelpTest, TheMouseOverABoxShowsItsPage) {
  entry::TFormMfat3& form = entry::LineEditorForm();
  // The tab is found by its caption, so the test does not depend on page order. Boxes on a tab
  // page that is not current are not visible, and the check on isVisible below would stop the
  // test.
  for (int i = 0; i < form.PageControl1->count(); ++i)
    if (form.PageControl1->tabText(i) == QStringLiteral("Parametri")) form.PageControl1->setCurrentIndex(i);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  struct Case {
    const char* box;
    int page;
  };
  // Each number is the page the box must load; the six boxes are a sample of the fifteen counted
  // above.
  for (const Case& c : {Case{"CheckBox_RicDesc", 2}, Case{"CheckBox_Sostit", 4}, Case{"CheckBox_InsNvo", 8},
                        Case{"CheckBox_RipBar", 9}, Case{"CheckBox_Maiusc", 10}, Case{"CheckBox_ModImp", 13}}) {
    SCOPED_TRACE(c.box);
    auto* box = form.findChild<QCheckBox*>(QLatin1String(c.box));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QTest::mouseMove(box);
    EXPECT_EQ(core::HelpPanel().LoadedHelpPage, c.page);
    // Without this check a missing page would compare empty with empty and the next line would
    // pass.
    ASSERT_FALSE(ShippedSideHelpText(kPrefix, c.page).isEmpty());
    EXPECT_EQ(form.RichEdit1p->toPlainText(), ShippedSideHelpText(kPrefix, c.page));
  }
  form.hide();
}

}  // namespace line_editor_side_help_test
