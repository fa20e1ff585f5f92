// The fiscal printer's page of "Dati di Sistema" as the counter's owner sets it (opened as the
// receipt window's "Parametri" opens it: that page alone): "Gestire la stampa dello scontrino su
// stampante fiscale" unticked takes every receipt command off the sale screen; "Impostare COM"
// names the serial port the receipt goes to and "Inizializzare la COM del pc" when the line is
// set up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <thread>

#include "core/system_data.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/register_protocols.h"
#include "setup/forms/system_data_form.h"
#include "setup/setup_services.h"
#include "support/data_folder_test.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"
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

// The register on the computer's third serial port: with a new installation's COM1 the receipt
// finds no register and the program asks to try again; "Impostare COM" 3 sends it to the third
// port, and "ad ogni scontrino" sets the line up (9600 baud, XON/XOFF) before every receipt,
// though another program changed it in between.
TEST_F(FiscalPrinterSettingsTest, TheReceiptReachesTheRegisterOnTheChosenPort) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  // The computer's serial devices, in a folder of the test: ttyS2 (COM3) is the register's.
  ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("dev"))));
  ASSERT_TRUE(QFile::link(pty.registerEnd(), pathOf(QStringLiteral("dev/ttyS2"))));
  retail::RegisterLink().SerialDeviceFolder = pathOf(QStringLiteral("dev/"));
  const int line = ::open(pty.registerEnd().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  ASSERT_GE(line, 0);
  retail::Receipt sale;
  sale.lines << retail::ReceiptLine{QStringLiteral("Pantaloni"), 1, 12.5, 22};
  sale.total = sale.paidTotal = 12.5;
  sale.payments[0] = {0, 12.5};
  const QByteArray expected = "\"Pantaloni\"1250H1R\r\n1250H1T\r\n";
  auto send = [&](int waitMs) {
    QStringList memo;
    bool sent = false;
    std::thread writer([&] { sent = retail::SendReceiptToRegister(sale, memo); });
    const QByteArray received = pty.read(int(expected.size()), waitMs);
    writer.join();
    return sent ? received : QByteArray("not sent");
  };
  port.answerNext(2);  // "No": not again
  EXPECT_EQ(send(100), QByteArray("not sent"));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes().first().text, QStringLiteral("Registratore fiscale non collegato. Riprovo?"));
  port.clear();

  setFiscalPrinter([](setup::TFormDatSys& f) {
    testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_COM"), QStringLiteral("3"));
    for (QRadioButton* r : f.findChildren<QRadioButton*>())
      if (r->text() == QLatin1String("ad ogni scontrino"))
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
  });
  for (int receipt = 1; receipt <= 2; ++receipt) {
    SCOPED_TRACE(receipt);
    testing_support::SetLineAsAnotherProgram(line);
    EXPECT_EQ(send(5000), expected);
    EXPECT_TRUE(testing_support::LineSetUpForTheRegister(line));
  }
  ::close(line);
  EXPECT_TRUE(port.boxes().isEmpty());
}

}  // namespace fiscal_printer_settings_test
