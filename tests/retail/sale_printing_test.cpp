// The sale printed on the shop's layout from the screen's "Stampa" page: the print dialog comes
// first, and a print cancelled there neither prints nor, with "Aggiorna il Magazzino durante la
// stampa" ticked, posts the sale.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "printing/default_layouts.h"
#include "printing/print_device.h"
#include "retail/counter_shop.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/retail_sale.h"
#include "retail/sale_screen_typing.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/print_fixture.h"

namespace sale_printing_test {

class SalePrintingTest : public retail_testing::CounterShopTest {
 protected:
  void SetUp() override {
    CounterShopTest::SetUp();
    retail::InstallRetailSaleForm();
    // The shop's layout "Buono1", as its "Modifica" leaves it: the subject of these tests.
    print_fixture::WriteLayout(QStringLiteral("Buono1.Pdp"), printing::DefaultLayout());
    const QString folder = dataFolder();
    printing::InstallPrinterDeviceFactory(
        [folder](int copy) { return printing::MakePdfDevice(folder + QStringLiteral("job%1.pdf").arg(copy)); });
    printing::InstallPrintDialogHook([this] {
      ++dialogs;
      return printChosen;
    });
  }
  void TearDown() override {
    printing::InstallPrintDialogHook(nullptr);
    printing::InstallPrinterDeviceFactory(nullptr);
    CounterShopTest::TearDown();
  }
  static QString stock(const QString& code) {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    return storage::GetElementPredefinedField(articles, storage::FindElementByMainName(articles, code), 22).trimmed();
  }
  int dialogs = 0;
  bool printChosen = false;
};

// A lamp scanned, the page "Stampa" clicked, "Aggiorna il Magazzino durante la stampa" ticked and
// the page's "Stampa" clicked: "Annulla" in the print dialog leaves the sale on the screen, nothing
// printed or posted; "Stampa" there prints it and posts it.
TEST_F(SalePrintingTest, ThePrintDialogCancelledPrintsAndPostsNothing) {
  struct Seen {
    int rows = -1;
    bool printed = false;
    QString stock;
  };
  Seen cancelled, printed;
  testing_support::ModalScript script({testing_support::On<retail::TFormVenDet>([&](retail::TFormVenDet& screen) {
    retail_testing::TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    for (int i = 0; i < screen.Pages->count(); ++i)
      if (screen.Pages->tabText(i) == QLatin1String("Stampa"))
        QTest::mouseClick(screen.Pages->tabBar(), Qt::LeftButton, {}, screen.Pages->tabBar()->tabRect(i).center());
    QPushButton* print = nullptr;
    for (QPushButton* b : screen.Pages->currentWidget()->findChildren<QPushButton*>())
      if (b->text() == QLatin1String("Stampa")) print = b;
    for (QCheckBox* b : screen.Pages->currentWidget()->findChildren<QCheckBox*>())
      if (b->text() == QLatin1String("Aggiorna il Magazzino durante la stampa"))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    cancelled = {retail::UsedSaleRows(retail::RetailSale().grid), QFileInfo::exists(dataFolder() + "job1.pdf"),
                 stock(QStringLiteral("LAMP-9W"))};
    printChosen = true;
    QTest::mouseClick(print, Qt::LeftButton);
    printed = {retail::UsedSaleRows(retail::RetailSale().grid), QFileInfo::exists(dataFolder() + "job1.pdf"),
               stock(QStringLiteral("LAMP-9W"))};
    retail_testing::ClickSaleButton(screen, QStringLiteral("Esci"));
  })});
  script.start();
  retail::ShowRetailSale(1, 0, 0, 0);
  ASSERT_EQ(script.done(), 1u);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(cancelled.rows, 1);
  EXPECT_FALSE(cancelled.printed);
  EXPECT_EQ(cancelled.stock, QStringLiteral("40"));
  EXPECT_EQ(printed.rows, 0);
  EXPECT_TRUE(printed.printed);
  EXPECT_EQ(printed.stock, QStringLiteral("39"));
  EXPECT_EQ(port.boxes().size(), 0) << port.boxes().value(0).text.toStdString();
}

}  // namespace sale_printing_test
