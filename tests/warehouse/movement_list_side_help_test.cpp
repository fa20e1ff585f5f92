// The warehouse journal search's side help: every column of its grid has its shipped page, and a
// click in a column shows that column's page beside the grid.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include "core/form_page_help_hook.h"
#include "support/data_folder_test.h"
#include "support/side_help_census.h"
#include "warehouse/forms/movement_list_form.h"
#include "warehouse/journal_store.h"

namespace movement_list_side_help_test {

using namespace warehouse;
using testing_support::ShippedSideHelpText;

const QString kPrefix = QStringLiteral("FormPnMric");

class MovementListSideHelpTest : public testing_support::FormsTest {};

TEST_F(MovementListSideHelpTest, EveryColumnHasItsShippedPage) {
  TFormPnMric form(QString(), QString(), false);
  QList<testing_support::HelpCarrier> columns;
  for (int c = 0; c < form.Grid->columnCount(); ++c) columns.append({c, form.Grid->objectName()});
  EXPECT_EQ(columns.size(), 30);
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, columns), "");
}

// A sale posted in March: a click on its quantity, then on its profit, shows each column's page.
TEST_F(MovementListSideHelpTest, AClickInAColumnShowsItsPage) {
  REC_PNOT2v p;
  p.TpMovPN = 5;
  p.PNG = 12;
  p.PNM = 3;
  p.PNA = 2026;
  p.CodArt3 = QStringLiteral("COLLA-PU");
  p.Descr3 = QStringLiteral("Colla poliuretanica 750 ml");
  p.QTA = 2;
  p.PnImporto = 12.9;
  p.PnCosto = 7.5;
  ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
  TFormPnMric form(QString(), QString(), false);
  form.DateTimePicker1->setDate(QDate(2026, 3, 1));
  form.DateTimePicker2->setDate(QDate(2026, 3, 31));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.RicercaClick();
  ASSERT_GE(form.Grid->rowCount(), 1);
  for (const int column : {5, 27}) {
    SCOPED_TRACE(column);
    form.Grid->scrollToItem(form.Grid->item(0, column));
    const QRect cell = form.Grid->visualItemRect(form.Grid->item(0, column));
    QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form.Grid->currentColumn(), column);
    ASSERT_FALSE(ShippedSideHelpText(kPrefix, column).isEmpty());
    EXPECT_EQ(form.HelpPanel->toPlainText(), ShippedSideHelpText(kPrefix, column));
  }
  form.reject();
}

}  // namespace movement_list_side_help_test
