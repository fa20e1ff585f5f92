// The layout editor's help panels beside "Costanti " and "   Nomi   ": each has its shipped page,
// shown when a cell of its grid is clicked.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include "documents/current_document.h"
#include "layout_editor_fixture.h"
#include "printing/default_layouts.h"
#include "printing/forms/form_mod_pdp.h"
#include "printing/layout_editor_slots.h"
#include "printing/pdp_layout_file.h"
#include "support/data_folder_test.h"
#include "support/side_help_census.h"

namespace layout_editor_side_help_test {

using namespace printing;
using testing_support::ShippedSideHelpText;

// Checks the two help panels on a real TFormModPdP opened for the "Fattura" layout: first that the
// panels' object names match pages 1 and 2 of the shipped help, then that a mouse click in a grid
// brings up the text of its page. SetUp puts the default layout into the shared layout and editor
// state and fills the grids before a test creates the form.
const QString kPrefix = QStringLiteral("FormModPdP");

class LayoutEditorSideHelpTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    layout_editor_fixture::WriteShopArchives();
    documents::Doc().CurrentDocKind = 1;
    // FillEditorGrids below reads PdpLayout(), so the default layout has to be in place before it
    // runs.
    PdpLayout() = DefaultLayout();
    LayoutEditorState& e = LayoutEditor();
    e.file = LayoutFilePath(QStringLiteral("Fattura"));
    e.clientParty = true;
    FillEditorGrids(PdpLayout(), e);
  }
};

TEST_F(LayoutEditorSideHelpTest, BothPanelsHaveTheirShippedPage) {
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  ASSERT_NE(form.HelpCostanti, nullptr);
  ASSERT_NE(form.HelpNomi, nullptr);
  EXPECT_EQ(testing_support::SideHelpCensus(
                kPrefix, {{1, form.HelpCostanti->objectName()}, {2, form.HelpNomi->objectName()}}),
            "");
}

// The user opens "Costanti " and clicks a row, then "   Nomi   ": each panel shows its page.
TEST_F(LayoutEditorSideHelpTest, AClickInTheGridShowsItsPanelsPage) {
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  form.show();
  // The click is aimed at a cell's rectangle, which is only dependable once the window is on
  // screen and laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  struct Case {
    EditorTab tab;
    QTextBrowser* panel;
    int page;
  };
  for (const Case& c : {Case{EditorTab::Constants, form.HelpCostanti, 1}, Case{EditorTab::Names, form.HelpNomi, 2}}) {
    SCOPED_TRACE(c.page);
    // The tab comes to the front first, as a grid on a hidden page has no visible cell to click.
    form.PageControl1->setCurrentWidget(form.GridPages[std::size_t(c.tab)]);
    QTableWidget* grid = form.Grids[std::size_t(c.tab)];
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 1)).center());
    // An empty shipped page would equal an empty panel, so the text must exist before the two are
    // compared.
    ASSERT_FALSE(ShippedSideHelpText(kPrefix, c.page).isEmpty());
    EXPECT_EQ(c.panel->toPlainText(), ShippedSideHelpText(kPrefix, c.page));
  }
  form.reject();
}

}  // namespace layout_editor_side_help_test
