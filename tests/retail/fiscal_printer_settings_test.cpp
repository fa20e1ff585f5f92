// The fiscal printer's page of "Dati di Sistema" as the counter's owner sets it (opened as the
// receipt window's "Parametri" opens it: that page alone): "Gestire la stampa dello scontrino su
// stampante fiscale" unticked takes every receipt command off the sale screen; "Impostare COM"
// names the serial device and "Inizializzare la COM del pc" when the line is set up.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/system_data.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/register_protocols.h"
#include "setup/forms/system_data_form.h"
#include "setup/setup_services.h"
#include "support/data_folder_test.h"
#include "support/system_data_clicks.h"

namespace fiscal_printer_settings_test {

class FiscalPrinterSettingsTest : public testing_support::FormsTest {
 protected:
  // The page "Stampante Fiscale" alone, the steps done with the mouse and keys, "OK".
  static void setFiscalPrinter(const std::function<void(setup::TFormDatSys&)>& steps) {
    EXPECT_TRUE(testing_support::ChangeSystemData(
        [&](setup::TFormDatSys& f) {
          EXPECT_EQ(f.CurrentPage(), 20);
          steps(f);
        },
        [] { setup::ShowSystemDataDialog(false, false); }));
  }
  // The sale screen's commands that print a receipt, as shown: the button, the touch page's key
  // and the "Vendita" menu's item.
  static QStringList receiptCommands(retail::TFormVenDet& screen) {
    QStringList shown;
    for (const QPushButton* b : screen.findChildren<QPushButton*>())
      if (b->text() == QLatin1String("Scontrino") && !b->isHidden()) shown << QStringLiteral("button");
    for (const QMenu* m : screen.findChildren<QMenu*>())
      for (const QAction* a : m->actions())
        if (a->text() == QLatin1String("Stampa Scontrino") && a->isVisible()) shown << QStringLiteral("menu");
    return shown;
  }
};

TEST_F(FiscalPrinterSettingsTest, UntickedTheSaleScreenOffersNoReceipt) {
  {
    retail::TFormVenDet screen;
    EXPECT_EQ(receiptCommands(screen),
              QStringList({QStringLiteral("button"), QStringLiteral("button"), QStringLiteral("menu")}));
  }
  setFiscalPrinter([](setup::TFormDatSys& f) {
    auto* box = f.findChild<QCheckBox*>(QStringLiteral("CheckBox29"));
    ASSERT_TRUE(box && box->isVisible() && box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
  });
  EXPECT_FALSE(core::SystemData().FiscalPrinterEnabled);
  EXPECT_FALSE(retail::FiscalReceiptsManaged());
  retail::TFormVenDet screen;
  EXPECT_EQ(receiptCommands(screen), QStringList{});
  // Whatever still asks for a receipt sends nothing.
  int payment = 0;
  EXPECT_FALSE(retail::PrintFiscalReceipt(QStringLiteral("12,50"), {}, {}, payment, false));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(FiscalPrinterSettingsTest, ThePortAndWhenItsLineIsSetUp) {
  EXPECT_EQ(retail::RegisterSerialDevice(), QStringLiteral("/dev/ttyS0"));  // COM1
  setFiscalPrinter([](setup::TFormDatSys& f) {
    auto* com = f.findChild<QSpinBox*>(QStringLiteral("SpinEdit_COM"));
    ASSERT_TRUE(com && com->isVisible());
    com->setFocus();
    com->selectAll();
    QTest::keyClicks(com, QStringLiteral("3"));
    QRadioButton* each = nullptr;
    for (QRadioButton* r : f.findChildren<QRadioButton*>())
      if (r->text() == QLatin1String("ad ogni scontrino")) each = r;
    ASSERT_TRUE(each && each->isVisible());
    QTest::mouseClick(each, Qt::LeftButton, {}, QPoint(6, each->height() / 2));  // on its circle
    EXPECT_TRUE(each->isChecked());
  });
  EXPECT_EQ(core::SystemData().RegisterComPort, 3);
  EXPECT_EQ(retail::RegisterSerialDevice(), QStringLiteral("/dev/ttyS2"));  // COM3
  EXPECT_EQ(core::SystemData().RegisterComInitMode, 1);
}

}  // namespace fiscal_printer_settings_test
