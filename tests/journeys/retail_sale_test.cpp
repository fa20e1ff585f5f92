// Journey: a sale at the counter of a new installation. Two articles typed into the sale screen,
// paid in cash, the receipt sent to the serial fiscal register (kind 10) through a
// pseudo-terminal pair whose far end reads the bytes, the sale posted; the stock goes down and
// the day's takings go up by the sale.
#include "retail/retail_sale.h"

#include <gtest/gtest.h>

#include "accounts/cash_book_store.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "retail/daily_takings.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/paying_receipt_form.h"
#include "retail/register_protocols.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale_posting.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_services.h"
#include "retail/sale_line_pricing.h"
#include "retail/sale_screen_typing.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"

namespace retail_sale_journey {

using retail::RetailSale;

// The sale screen as the cashier uses it: each code typed into the grid (or scanned) with its
// quantity, "Scontrino" (the receipt form takes 50,00 in cash), then "Aggiorna": the receipt
// alone moves no stock as a new installation has it ("Scarica magazzino" unticked).
class RingingUpScreen : public retail::RetailSaleWindow {
 public:
  void run() override {
    retail::TFormVenDet form;
    form.showSale();
    form.show();
    int row = 0;
    for (const auto& [code, quantity] : items) {
      ++row;
      retail_testing::TypeIntoSaleCell(form, row, retail::kSaleCode, code);
      retail_testing::TypeIntoSaleCell(form, row, retail::kSaleQuantity, quantity);
    }
    total = form.LabelTotale->text();
    EXPECT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Scontrino")));
    printed = retail::ReceiptState().ReceiptPrinted;
    rowsAfterReceipt = retail::UsedSaleRows(RetailSale().grid);
    EXPECT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Aggiorna")));
    posted = RetailSale().posted;
  }
  QList<std::pair<QString, QString>> items;
  QString total;
  bool printed = false;
  bool posted = false;
  int rowsAfterReceipt = 0;
};

// The sale screen left open over midnight: each sale's code typed with quantity 1 at its moment,
// "Scontrino" (the receipt form takes the cash), then "Aggiorna".
class SalesOverMidnightScreen : public retail::RetailSaleWindow {
 public:
  void run() override {
    retail::TFormVenDet form;
    form.showSale();
    form.show();
    for (const auto& [moment, code] : sales) {
      core::SetFixedClock(moment);
      retail_testing::TypeIntoSaleCell(form, 1, retail::kSaleCode, code);
      retail_testing::TypeIntoSaleCell(form, 1, retail::kSaleQuantity, QStringLiteral("1"));
      EXPECT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Scontrino")));
      EXPECT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Aggiorna")));
      posted << RetailSale().posted;
    }
  }
  QList<std::pair<QDateTime, QString>> sales;
  QList<bool> posted;
};

class RetailSaleJourney : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    retail::InstallRetailSaleWindow(nullptr);
    retail::InstallReceiptWindows(nullptr);
    JourneyTest::TearDown();
  }
  // A new installation's shop: the company set up at the first start, two articles typed in,
  // the shop's register (the serial one, kind 10, a new installation has) on the pair's far end.
  void openShop(const testing_support::PtyPair& pty) {
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("LAMP-9W")},
                                                       {3, QStringLiteral("Lampadina LED 9W")},
                                                       {5, QStringLiteral("22")},
                                                       {6, QStringLiteral("4,50")},
                                                       {22, QStringLiteral("40")}});
    journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("NAST-25")},
                                                       {3, QStringLiteral("Nastro isolante 25 m")},
                                                       {5, QStringLiteral("22")},
                                                       {6, QStringLiteral("2,00")},
                                                       {22, QStringLiteral("15")}});
    retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
    core::SystemData().RegisterShowCashForm =
        false;  // this cashier pays on the receipt form (the touch cash form has its own tests)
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
  ASSERT_NO_FATAL_FAILURE(openShop(pty));
  retail_testing::PayingReceiptForm receiptForm;  // 50,00 in cash
  retail::InstallReceiptWindows(&receiptForm);
  RingingUpScreen screen;
  screen.items = {{QStringLiteral("LAMP-9W"), QStringLiteral("3")}, {QStringLiteral("NAST-25"), QStringLiteral("2")}};
  retail::InstallRetailSaleWindow(&screen);

  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_TRUE(screen.printed) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_EQ(screen.total, QStringLiteral("21,35"));  // 3 x 4,50 + 2 x 2,00, with 22 % VAT
  EXPECT_EQ(screen.rowsAfterReceipt, 2);             // the receipt alone posts nothing
  EXPECT_TRUE(screen.posted);

  // What the register received: each line at its price with VAT (4,50 and 2,00 + 22 %) in
  // department 1, then the cash handed over with the register's code of cash, 1.
  EXPECT_EQ(pty.read(4096, 500).toStdString(),
            "\"Lampadina LED 9W\"3*549H1R\r\n\"Nastro isolante 25 m\"2*244H1R\r\n5000H1T\r\n");
  // The stock, and the day's takings: 3 x 5,49 + 2 x 2,44 = 21,35, the change given back.
  EXPECT_EQ(stock(), "37, 13");
  retail::LoadRetailParametersSet();
  const retail::DailyTakings takings = retail::ReadDailyTakings(12, 12, 2026, retail::RetailParams());
  EXPECT_NEAR(takings.total, 21.35, 0.001);
  EXPECT_NEAR(takings.payments[0], 21.35, 0.001) << "in cash";
  EXPECT_EQ(port.messageTexts(), QStringList{}) << "no box on the counter's road";
}

// The customer pays by card on the receipt form while the sale screen's payment stays "Contanti":
// the register is told card, and "Aggiorna" posts the sale as the receipt was paid, on the
// card's account and code, so the day's takings count it as card and not as cash in the till.
TEST_F(RetailSaleJourney, ACardPaymentChosenOnTheReceiptFormIsPostedAndCountedAsCard) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  ASSERT_NO_FATAL_FAILURE(openShop(pty));
  retail_testing::PayingReceiptForm receiptForm;
  receiptForm.kind = 1;  // "Carta"
  receiptForm.amount = QStringLiteral("16,47");
  retail::InstallReceiptWindows(&receiptForm);
  RingingUpScreen screen;
  screen.items = {{QStringLiteral("LAMP-9W"), QStringLiteral("3")}};
  retail::InstallRetailSaleWindow(&screen);

  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_EQ(screen.total, QStringLiteral("16,47"));  // 3 x 4,50 with 22 % VAT
  EXPECT_TRUE(screen.printed) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(screen.posted);
  // The register's code of a card payment is 3.
  EXPECT_EQ(pty.read(4096, 500).toStdString(), "\"Lampadina LED 9W\"3*549H1R\r\n1647H3T\r\n");
  EXPECT_EQ(stock(), "37, 15");
  retail::LoadRetailParametersSet();
  const retail::RetailParameters& p = retail::RetailParams();
  EXPECT_NEAR(accounts::SumPostingsOfDay(12, 12, 2026, p.RetailPaymentAccounts[1], p.RetailPaymentMovementCodes[1]),
              16.47, 0.001)
      << "on the card's account and code";
  const retail::DailyTakings takings = retail::ReadDailyTakings(12, 12, 2026, p);
  EXPECT_NEAR(takings.total, 16.47, 0.001);
  EXPECT_NEAR(takings.payments[1], 16.47, 0.001) << "by card";
  EXPECT_NEAR(takings.payments[0], 0, 0.001) << "nothing in cash";
  EXPECT_NEAR(takings.income, 0, 0.001) << "\"Incasso odierno\" counts the cash in the till only";
  EXPECT_EQ(port.messageTexts(), QStringList{}) << "no box on the counter's road";
}

// A shop open on New Year's Eve with the screen left open: the sale rung up at 23:59 is of
// 31/12/2026, the one at 00:01 of 01/01/2027, each in its own year's cash book and its own day's
// takings.
TEST_F(RetailSaleJourney, EachSaleOverMidnightIsBookedOnItsOwnDay) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  core::SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 50)));
  ASSERT_NO_FATAL_FAILURE(openShop(pty));
  retail_testing::PayingReceiptForm receiptForm;  // 50,00 in cash
  retail::InstallReceiptWindows(&receiptForm);
  SalesOverMidnightScreen screen;
  screen.sales = {{QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QStringLiteral("LAMP-9W")},
                  {QDateTime(QDate(2027, 1, 1), QTime(0, 1)), QStringLiteral("NAST-25")}};
  retail::InstallRetailSaleWindow(&screen);
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_EQ(screen.posted, QList<bool>({true, true}));
  retail::LoadRetailParametersSet();
  // 4,50 and 2,00 with 22 % VAT.
  EXPECT_NEAR(retail::ReadDailyTakings(31, 12, 2026, retail::RetailParams()).total, 5.49, 0.001);
  EXPECT_NEAR(retail::ReadDailyTakings(1, 1, 2027, retail::RetailParams()).total, 2.44, 0.001);
  EXPECT_EQ(port.messageTexts(), QStringList{}) << "no box on the counter's road";
}

}  // namespace retail_sale_journey
