// The Euritmo export window's "Help" page: each message has its shipped help page, and the page
// shows the one of the message being exported.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "documents/document_value.h"
#include "euritmo_fixture.h"
#include "exchange/forms/edi_export_form.h"
#include "support/side_help_census.h"

namespace edi_export_side_help_test {

using namespace euritmo_testing;
using testing_support::ShippedSideHelpText;

const QString kPrefix = QStringLiteral("FormExpEDI");

class EdiExportSideHelpTest : public EuritmoTest {
 protected:
  void TearDown() override {
    exchange::InstallEdiExportWindow({});
    EuritmoTest::TearDown();
  }
};

TEST_F(EdiExportSideHelpTest, EveryMessageHasItsShippedPage) {
  exchange::TFormExpEDI form;
  QList<testing_support::HelpCarrier> messages;
  for (int m = 0; m < exchange::kEdiMessageCount; ++m) messages.append({100 + m, form.Mapping[m].page->objectName()});
  EXPECT_EQ(messages.size(), 3);
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, messages), "");
}

// The export of an invoice, a transport document and an order, each with its "Help" page clicked.
TEST_F(EdiExportSideHelpTest, TheHelpPageShowsTheExportedMessagesPage) {
  SaveSender();
  for (const int message : {exchange::kEdiInvoic, exchange::kEdiDesadv, exchange::kEdiOrders}) {
    SCOPED_TRACE(message);
    QString shown;
    exchange::InstallEdiExportWindow([&shown] {
      exchange::TFormExpEDI form;
      form.show();
      QTabBar* tabs = form.PageControl1->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {},
                        tabs->tabRect(form.PageControl1->indexOf(form.TabSheet_Help)).center());
      shown = form.RichEdit_Help->toPlainText();
      form.reject();
    });
    exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false, message);
    ASSERT_FALSE(ShippedSideHelpText(kPrefix, 100 + message).isEmpty());
    EXPECT_EQ(shown, ShippedSideHelpText(kPrefix, 100 + message));
  }
}

}  // namespace edi_export_side_help_test
