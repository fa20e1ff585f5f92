// Journey: a sale at the counter. Two articles rung up on the sale screen, paid in cash, the
// receipt sent to a serial fiscal register (kind 10) through a pseudo-terminal pair whose far end
// reads the bytes; the stock goes down and the day's takings go up by the sale.
#include <gtest/gtest.h>

#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "retail/daily_takings.h"
#include "retail/fiscal_receipt.h"
#include "retail/paying_receipt_form.h"
#include "retail/register_protocols.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_posting.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_services.h"
#include "retail/sale_line_pricing.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"

namespace retail_sale_journey {

using retail::RetailSale;

// The sale screen as the cashier uses it: each code typed with its quantity, "Scontrino".
class RingingUpScreen : public retail::RetailSaleWindow {
 public:
  void run() override {
    int row = 0;
    for (const auto& [code, quantity] : items) {
      RetailSale().grid.rows << retail::SaleRow{};
      ++row;
      if (!retail::EnterSaleCode(row, code)) ADD_FAILURE() << "no article " << code.toStdString();
      RetailSale().grid.row(row)[retail::kSaleQuantity] = quantity;
      retail::RecalcSaleRow(RetailSale().grid.row(row));
    }
    RetailSale().paymentFlag = true;  // "Pagamento": the customer pays now
    printed = retail::PrintRetailReceipt(false);
  }
  QList<std::pair<QString, QString>> items;
  bool printed = false;
};

class RetailSaleJourney : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    retail::InstallRetailSaleWindow(nullptr);
    retail::InstallReceiptWindows(nullptr);
    JourneyTest::TearDown();
  }
  static std::string stock() {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    QStringList quantities;
    for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc)
      quantities << storage::GetElementPredefinedField(articles, e, 22).trimmed();
    return quantities.join(QStringLiteral(", ")).toStdString();
  }
};

TEST_F(RetailSaleJourney, TwoArticlesPaidInCashReachTheRegisterTheStockAndTheTakings) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("LAMP-9W")}, {3, QStringLiteral("Lampadina LED 9W")},
                                                     {5, QStringLiteral("22")}, {6, QStringLiteral("4,50")},
                                                     {22, QStringLiteral("40")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("NAST-25")}, {3, QStringLiteral("Nastro isolante 25 m")},
                                                     {5, QStringLiteral("22")}, {6, QStringLiteral("2,00")},
                                                     {22, QStringLiteral("15")}});
  // The shop's register: a serial one of kind 10 on the pair's far end; the receipt unloads the stock.
  core::SystemData().RegisterKind = 10;
  core::SystemData().RegisterShowCashForm = false;
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  core::Customisation().ReceiptUnloadStock = true;
  // The sale screen's "Prima Nota" page: the takings go to the cash book by payment kind, the
  // taxable, tax and total lines are left out (a line ticked without an account is asked about).
  core::Customisation().RetailSaleCashBook = QStringLiteral("N|||N|||N|||N|||");
  retail_testing::PayingReceiptForm receiptForm;  // 50,00 in cash
  retail::InstallReceiptWindows(&receiptForm);
  RingingUpScreen screen;
  screen.items = {{QStringLiteral("LAMP-9W"), QStringLiteral("3")}, {QStringLiteral("NAST-25"), QStringLiteral("2")}};
  retail::InstallRetailSaleWindow(&screen);

  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_TRUE(screen.printed) << port.messageTexts().join(u'\n').toStdString();

  // What the register received: each line at its price with VAT (4,50 and 2,00 + 22 %) in
  // department 1, then the cash handed over with the register's code of cash, 1.
  EXPECT_EQ(pty.read(4096, 500).toStdString(),
            "\"Lampadina LED 9W\"3*549H1R\r\n\"Nastro isolante 25 m\"2*244H1R\r\n5000H1T\r\n");
  // The stock, and the day's takings: 3 x 5,49 + 2 x 2,44 = 21,35.
  EXPECT_EQ(stock(), "37, 13");
  const retail::DailyTakings takings = retail::ReadDailyTakings(12, 12, 2026, retail::RetailParams());
  EXPECT_NEAR(takings.total, 21.35, 0.001);
  EXPECT_NEAR(takings.payments[0], 21.35, 0.001) << "in cash";
}

}  // namespace retail_sale_journey
