// The sale screen of a new installation as the cashier meets it, its keys typed as a keyboard or
// a scanner types them, into whatever holds the keyboard: the screen opens, and comes back after
// every sale, with the code cell of a new line ready, so that the first code scanned makes a line
// and the scan after a sale presses no button; "Aggiorna" on an empty sale asks nothing and keeps
// the last sale; a receipt paid in cash is posted as cash whatever the screen's payment shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "core/system_data.h"
#include "retail/counter_shop.h"
#include "retail/daily_takings.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/paying_receipt_form.h"
#include "retail/register_protocols.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/form_shots.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"
#include "warehouse/journal_store.h"

namespace counter_screen_test {

using retail::RetailSale;
using retail_testing::ClickSaleButton;
using retail_testing::TypeIntoSaleCell;
using retail_testing::TypeIntoSaleScreen;

class CounterScreenTest : public retail_testing::CounterShopTest {
 protected:
  void SetUp() override {
    CounterShopTest::SetUp();
    retail::InstallRetailSaleForm();
  }
  void TearDown() override {
    retail::InstallReceiptWindows(nullptr);
    CounterShopTest::TearDown();
  }
  // "Vendita al Dettaglio" of the main menu; the cashier works on the screen while it is open,
  // then leaves it with "Esci".
  void atTheCounter(const std::function<void(retail::TFormVenDet&)>& cashier) {
    testing_support::ModalScript script({testing_support::On<retail::TFormVenDet>([&](retail::TFormVenDet& screen) {
      cashier(screen);
      EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Esci")));
    })});
    script.start();
    retail::ShowRetailSale(1, 0, 0, 0);
    EXPECT_EQ(script.done(), 1u) << "the sale screen did not open";
  }
  // The code and quantity of the sale's first row.
  static std::string firstRow() {
    const retail::SaleGrid& grid = RetailSale().grid;
    if (grid.count() == 0) return "none";
    return (grid.row(1)[retail::kSaleCode] + u' ' + grid.row(1)[retail::kSaleQuantity]).toStdString();
  }
  static QString stock(const QString& code) {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    return storage::GetElementPredefinedField(articles, storage::FindElementByMainName(articles, code), 22).trimmed();
  }
};

// Scanned as the screen opens, a bar code makes the first line; "Aggiorna" clicked posts the sale,
// and the next customer's code scanned at once makes the first line of the next sale, whose
// "Aggiorna" pressed again on the emptied screen asks nothing and leaves the last sale as it was.
TEST_F(CounterScreenTest, EachSaleStartsWithTheCodeCellReadyForTheScanner) {
  std::string opened, afterSale;
  atTheCounter([&](retail::TFormVenDet& screen) {
    EXPECT_TRUE(testing_support::SaveFormShot(screen, QStringLiteral("TFormVenDet_Apertura")));
    EXPECT_EQ(testing_support::CutTexts(screen), "");
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    opened = firstRow();
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
    EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 0) << "the first sale was not posted";
    TypeIntoSaleScreen(screen, QStringLiteral("8009876543210"));
    afterSale = firstRow();
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));  // once more, on the empty screen
  });
  EXPECT_EQ(opened, "LAMP-9W 1");
  EXPECT_EQ(afterSale, "NAST-25 1");
  EXPECT_EQ(port.boxes().size(), 0) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(stock(QStringLiteral("LAMP-9W")), QStringLiteral("39"));
  EXPECT_EQ(stock(QStringLiteral("NAST-25")), QStringLiteral("14"));
  QStringList sales;
  for (const warehouse::REC_PNOT2v& p : warehouse::ReadJournalPostings(2026, warehouse::JournalKind::Warehouse))
    sales << p.nBolFat.trimmed() + u' ' + p.CodArt3.trimmed();
  EXPECT_EQ(sales, (QStringList{QStringLiteral("V-01 LAMP-9W"), QStringLiteral("V-02 NAST-25")}));
  // "Carica ultima Vendita effettuata" still finds the last sale posted.
  RetailSale().grid.rows.clear();
  ASSERT_TRUE(retail::LoadLastSale());
  EXPECT_EQ(firstRow(), "NAST-25 1");
}

// The screen's payment says "Carta" while the customer pays 50,00 in cash on the receipt form: the
// register is told cash, and "Aggiorna" posts the sale as the receipt was paid, so the day's
// takings count it as cash in the till.
TEST_F(CounterScreenTest, AReceiptPaidInCashIsPostedAsCashWhileTheScreenSaysCard) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  core::SystemData().RegisterShowCashForm = false;  // this cashier pays on the receipt form
  retail_testing::PayingReceiptForm receiptForm;    // 50,00 in cash
  retail::InstallReceiptWindows(&receiptForm);
  QString payment;
  atTheCounter([&](retail::TFormVenDet& screen) {
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    TypeIntoSaleCell(screen, 1, retail::kSaleQuantity, QStringLiteral("3"));
    screen.ComboPagamento->setCurrentIndex(1);
    payment = screen.ComboPagamento->isVisible() ? screen.ComboPagamento->currentText() : QString();
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Scontrino")));
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
  });
  EXPECT_EQ(payment, QStringLiteral("Carta"));
  EXPECT_TRUE(receiptForm.accepted);
  // 3 x 4,50 + 22 % = 16,47; the register's code of cash is 1.
  EXPECT_EQ(pty.read(4096, 500).toStdString(), "\"Lampadina LED 9W\"3*549H1R\r\n5000H1T\r\n");
  EXPECT_EQ(stock(QStringLiteral("LAMP-9W")), QStringLiteral("37"));
  retail::LoadRetailParametersSet();
  const retail::DailyTakings takings = retail::ReadDailyTakings(12, 12, 2026, retail::RetailParams());
  EXPECT_NEAR(takings.total, 16.47, 0.001);
  EXPECT_NEAR(takings.payments[0], 16.47, 0.001) << "in cash";
  EXPECT_NEAR(takings.payments[1], 0, 0.001) << "nothing by card";
  EXPECT_EQ(port.messageTexts(), QStringList{}) << "no box on the counter's road";
}

}  // namespace counter_screen_test
