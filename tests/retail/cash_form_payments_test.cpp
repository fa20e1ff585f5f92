// The touch cash window of a new installation on a serial register: the cashier takes banknotes,
// ticks "Pagamento aut." and taps "Carta" without typing its amount, then F12. The register gets a
// whole receipt: the card closes it with the rest when the banknotes fell short, and nothing more
// is sent once the banknotes paid it all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/system_data.h"
#include "retail/counter_shop.h"
#include "retail/forms/cash_form.h"
#include "retail/forms/receipt_form.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/register_protocols.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "support/modal_script.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::ModalScript;
using testing_support::On;

class CashFormPaymentsTest : public retail_testing::CounterShopTest {
 protected:
  void SetUp() override {
    CounterShopTest::SetUp();
    retail::InstallRetailSaleForm();
    retail::InstallReceiptForms();
  }
  void TearDown() override {
    retail::InstallReceiptWindows(nullptr);
    CounterShopTest::TearDown();
  }
  static QPushButton* key(QWidget& form, const QString& caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == caption && b->isVisible()) return b;
    return nullptr;
  }
};

// Three lamps, 16,47 (3 x 4,50 + 22 %): "10 €" tapped once or twice, "Pagamento aut." ticked (it
// stays ticked for the next sale), "Carta" tapped, F12 where the focus is.
TEST_F(CashFormPaymentsTest, AnEmptyCardPaymentClosesWithTheRestOrIsNotSent) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  ASSERT_TRUE(core::SystemData().RegisterShowCashForm) << "a new installation opens the cash window";
  const struct {
    int tens;  // "10 €" taps
    const char* shown;
    const char* sent;
  } cases[] = {
      {1, "10,00 + Carta, Resto -6,47", "\"Lampadina LED 9W\"3*549H1R\r\n1000H1T\r\n3T\r\n"},
      {2, "20,00 + Carta, Resto 3,53", "\"Lampadina LED 9W\"3*549H1R\r\n2000H1T\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tens);
    QString shown;
    bool closed = false;
    ModalScript screen({On<retail::TFormVenDet>([&](retail::TFormVenDet& s) {
      retail_testing::TypeIntoSaleScreen(s, QStringLiteral("8001234567890"));
      retail_testing::TypeIntoSaleCell(s, 1, retail::kSaleQuantity, QStringLiteral("3"));
      ModalScript till({On<retail::TFormCassa>([&](retail::TFormCassa& f) {
        f.activateWindow();
        for (int i = 0; i < c.tens; ++i) QTest::mouseClick(key(f, QStringLiteral("10 €")), Qt::LeftButton);
        if (!f.CheckAutoPayment->isChecked())  // remembered from the sale before
          QTest::mouseClick(f.CheckAutoPayment, Qt::LeftButton, {}, QPoint(6, f.CheckAutoPayment->height() / 2));
        QTest::mouseClick(f.PaymentKeys[1], Qt::LeftButton);
        shown = f.Boxes.payments[0]->text() + QStringLiteral(" + ") +
                (f.Boxes.payments[1]->isVisible() ? f.Boxes.kinds[1]->currentText() : QStringLiteral("nothing")) +
                f.Boxes.payments[1]->text() + QStringLiteral(", Resto ") + f.Boxes.change->text();
        testing_support::PressWhereTheFocusIs(Qt::Key_F12);
        closed = !f.isVisible();
      })});
      till.start();
      EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Scontrino")));
      EXPECT_EQ(till.done(), 1u) << "the cash window did not open";
      port.answerNext(1);  // "Confermi uscita senza aggiornare"
      EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
    })});
    screen.start();
    retail::ShowRetailSale(1, 0, 0, 0);
    ASSERT_EQ(screen.done(), 1u);
    EXPECT_EQ(shown, QLatin1String(c.shown));
    EXPECT_TRUE(closed);
    EXPECT_EQ(pty.read(4096, 500).toStdString(), c.sent);
    port.clear();
  }
}

}  // namespace
