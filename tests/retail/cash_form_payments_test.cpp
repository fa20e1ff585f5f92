// The touch cash window of a new installation on a serial register: the cashier takes banknotes,
// ticks "Pagamento aut." and taps "Carta" without typing its amount, then F12. The register gets a
// whole receipt: the card closes it with the rest when the banknotes fell short, and nothing more
// is sent once the banknotes paid it all. "Aggiorna" then books what the customer paid, each
// payment kind on its own: the card without amount holds the rest of the receipt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <type_traits>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "core/clock.h"
#include "core/forms/user_action_watch.h"
#include "core/system_data.h"
#include "retail/counter_shop.h"
#include "retail/forms/cash_form.h"
#include "retail/forms/receipt_form.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/register_protocols.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "support/modal_script.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"
#include "support/selecting_controls.h"
#include "utilities/text_viewers.h"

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
  // The payments booked on the sale's day: amount and movement code, in the order posted. A new
  // installation books each payment kind on account 9 with its own code (cash EV101, card EV102,
  // "Bancomat" EV103).
  static QStringList bookedPayments() {
    const QDate today = core::CurrentDate();
    accounts::ActivateAccountNumber(9, true);
    EXPECT_GE(accounts::LoadPostings(accounts::GetPostingFileName(today.month(), today.year()), true), 0);
    QStringList entries;
    for (const accounts::PostingEntry& e : accounts::CashBookStore().PostingList)
      if (e.code.startsWith(QLatin1String("EV10"))) entries << QString::number(e.amount, 'f', 2) + u' ' + e.code;
    return entries;
  }
  // Three lamps, 16,47 (3 x 4,50 + 22 %), typed on the sale screen opened from the menu; "Scontrino"
  // opens the cash window (or the receipt form, as the setting says), where `atTill` is done and
  // F12 pressed where the focus is; then `afterwards` on the screen, which it leaves. Whether F12
  // closed the window.
  template <class Till = retail::TFormCassa>
  bool sellLamps(const std::type_identity_t<std::function<void(Till&)>>& atTill,
                 const std::function<void(retail::TFormVenDet&)>& afterwards) {
    bool closed = false;
    ModalScript screen({On<retail::TFormVenDet>([&](retail::TFormVenDet& s) {
      retail_testing::TypeIntoSaleScreen(s, QStringLiteral("8001234567890"));
      retail_testing::TypeIntoSaleCell(s, 1, retail::kSaleQuantity, QStringLiteral("3"));
      ModalScript till({On<Till>([&](Till& f) {
        f.activateWindow();
        atTill(f);
        testing_support::PressWhereTheFocusIs(Qt::Key_F12);
        closed = !f.isVisible();
      })});
      till.start();
      EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Scontrino")));
      EXPECT_EQ(till.done(), 1u) << "the cash window did not open";
      afterwards(s);
    })});
    screen.start();
    retail::ShowRetailSale(1, 0, 0, 0);
    EXPECT_EQ(screen.done(), 1u);
    return closed;
  }
  // "Pagamento aut." ticked with a click on its box, unless remembered ticked from the sale before.
  static void tickAutoPayment(retail::TFormCassa& f) {
    if (!f.CheckAutoPayment->isChecked())
      QTest::mouseClick(f.CheckAutoPayment, Qt::LeftButton, {}, QPoint(6, f.CheckAutoPayment->height() / 2));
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
    const bool closed = sellLamps(
        [&](retail::TFormCassa& f) {
          for (int i = 0; i < c.tens; ++i) QTest::mouseClick(key(f, QStringLiteral("10 €")), Qt::LeftButton);
          tickAutoPayment(f);
          QTest::mouseClick(f.PaymentKeys[1], Qt::LeftButton);
          shown = f.Boxes.payments[0]->text() + QStringLiteral(" + ") +
                  (f.Boxes.payments[1]->isVisible() ? f.Boxes.kinds[1]->currentText() : QStringLiteral("nothing")) +
                  f.Boxes.payments[1]->text() + QStringLiteral(", Resto ") + f.Boxes.change->text();
        },
        [&](retail::TFormVenDet& s) {
          port.answerNext(1);  // "Confermi uscita senza aggiornare"
          EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
        });
    EXPECT_EQ(shown, QLatin1String(c.shown));
    EXPECT_TRUE(closed);
    EXPECT_EQ(pty.read(4096, 500).toStdString(), c.sent);
    port.clear();
  }
}

// Three lamps, 16,47, paid with "20 €"; a write-off typed key by key into its box: the total and
// the change follow each key, before the box is left, and the box keeps what is being typed.
TEST_F(CashFormPaymentsTest, TheTotalFollowsEachKeyOfTheWriteOff) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  QStringList seen;
  sellLamps(
      [&](retail::TFormCassa& f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(key(f, QStringLiteral("20 €")), Qt::LeftButton);
        QTest::mouseClick(f.Boxes.writeOff, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), f.Boxes.writeOff);
        for (const QString& typed :
             {QStringLiteral("0"), QStringLiteral(","), QStringLiteral("4"), QStringLiteral("7")}) {
          testing_support::TypeWhereTheFocusIs(typed);
          seen << f.Boxes.writeOff->text() + u' ' + f.Boxes.total->text() + u' ' + f.Boxes.change->text();
        }
        // A key typed back inside the figure goes where the cursor is.
        testing_support::PressWhereTheFocusIs(Qt::Key_Left);
        testing_support::PressWhereTheFocusIs(Qt::Key_Left);
        testing_support::TypeWhereTheFocusIs(QStringLiteral("1"));
        seen << f.Boxes.writeOff->text() + u' ' + f.Boxes.total->text() + u' ' + f.Boxes.change->text();
      },
      [&](retail::TFormVenDet& s) {
        port.answerNext(1);  // "Confermi uscita senza aggiornare"
        EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
      });
  EXPECT_EQ(seen.join(u'|'),
            QStringLiteral("0 16,47 3,53|0, 16,47 3,53|0,4 16,07 3,93|0,47 16,00 4,00|0,147 16,32 3,68"));
  port.clear();
}

// The menu's keys do the menu's commands while the cashier types in a box: Ctrl+A ("Azzera tutti
// i dati") pressed where the focus is, in a payment box or in the write-off box after a click on
// it, empties the payments, the write-off and the change (as it does from a key of the till);
// Ctrl+D ("Cancella il dato nella cella attiva") empties the payment. The box's own Ctrl+A (select
// all) would leave the command dead exactly where the figures are typed.
TEST_F(CashFormPaymentsTest, TheMenuKeysPressedInABoxDoTheMenusCommands) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  const struct {
    const char* name;
    bool inWriteOff;  // else payment 1
    Qt::Key key;
    const char* after;  // payment 1, write-off, total, change
  } cases[] = {
      {"Ctrl+A in payment 1", false, Qt::Key_A, "| |16,47|"},
      {"Ctrl+A in the write-off", true, Qt::Key_A, "| |16,47|"},
      {"Ctrl+D in payment 1", false, Qt::Key_D, "| |16,47|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString before, after;
    bool open = false;
    sellLamps(
        [&](retail::TFormCassa& f) {
          ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
          QTest::mouseClick(key(f, QStringLiteral("20 €")), Qt::LeftButton);
          QLineEdit* box = c.inWriteOff ? f.Boxes.writeOff : f.Boxes.payments[0];
          QTest::mouseClick(box, Qt::LeftButton);
          ASSERT_EQ(QApplication::focusWidget(), box);
          if (c.inWriteOff) testing_support::TypeWhereTheFocusIs(QStringLiteral("0,5"));
          const auto shown = [&f] {
            return f.Boxes.payments[0]->text() + u'|' + f.Boxes.writeOff->text().trimmed() + u' ' + u'|' +
                   f.Boxes.total->text() + u'|' + f.Boxes.change->text();
          };
          before = shown();
          testing_support::PressWhereTheFocusIs(c.key, Qt::ControlModifier);
          after = shown();
          open = f.isVisible();
          // Paid again, so that the receipt F12 closes is a whole one.
          QTest::mouseClick(key(f, QStringLiteral("20 €")), Qt::LeftButton);
        },
        [&](retail::TFormVenDet& s) {
          port.answerNext(1);  // "Confermi uscita senza aggiornare"
          EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
        });
    EXPECT_NE(before, after);
    EXPECT_EQ(after, QLatin1String(c.after)) << "before: " << before.toStdString();
    EXPECT_TRUE(open);
    pty.read(4096, 500);
    port.clear();
  }
}

// 16,47 of lamps paid in the cash window and posted by "Aggiorna": banknotes short of the total,
// the payment kinds tapped with "Pagamento aut." on, amounts typed on the keypad for some, none for
// the last. The register closes the receipt with the rest on the payment without amount, and the
// cash book holds the same: the payments add up to the receipt, each under its own kind.
TEST_F(CashFormPaymentsTest, APaymentWithoutAmountIsBookedWithTheRestOfTheReceipt) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  const struct {
    const char* name;
    QStringList taps;  // keys of the cash window, in order, after "Pagamento aut." is ticked
    const char* sent;
    QStringList booked;
  } cases[] = {
      {"short cash, the card without amount",
       {QStringLiteral("10 €"), QStringLiteral("Carta")},
       "\"Lampadina LED 9W\"3*549H1R\r\n1000H1T\r\n3T\r\n",
       {QStringLiteral("10.00 EV101"), QStringLiteral("6.47 EV102")}},
      {"cash over the total, the card without amount",
       {QStringLiteral("10 €"), QStringLiteral("10 €"), QStringLiteral("Carta")},
       "\"Lampadina LED 9W\"3*549H1R\r\n2000H1T\r\n",
       {QStringLiteral("16.47 EV101")}},
      {"cash, 5 on \"Bancomat\", the card without amount",
       {QStringLiteral("10 €"), QStringLiteral("Bancomat"), QStringLiteral("5"), QStringLiteral("Carta")},
       "\"Lampadina LED 9W\"3*549H1R\r\n1000H1T\r\n500H3T\r\n3T\r\n",
       {QStringLiteral("10.00 EV101"), QStringLiteral("5.00 EV103"), QStringLiteral("1.47 EV102")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList before = bookedPayments();
    const bool closed = sellLamps(
        [&](retail::TFormCassa& f) {
          tickAutoPayment(f);
          for (const QString& tap : c.taps) {
            QPushButton* k = key(f, tap);
            ASSERT_NE(k, nullptr) << tap.toStdString();
            QTest::mouseClick(k, Qt::LeftButton);
          }
        },
        [](retail::TFormVenDet& s) {
          EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Aggiorna")));
          EXPECT_EQ(retail::UsedSaleRows(retail::RetailSale().grid), 0) << "the sale was not posted";
          EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(pty.read(4096, 500).toStdString(), c.sent);
    EXPECT_EQ(bookedPayments().mid(before.size()), c.booked);
    EXPECT_EQ(port.messageTexts(), QStringList{});
    port.clear();
  }
}

// 16,47 of lamps; the customer hands over a card for 10,00 only. In the cash window ("Pagamento
// aut." off, as a new installation has it) F3 makes payment 1 "Carta" and 10,00 is typed; on the
// receipt form "Carta" is chosen in payment 1's list and 10,00 typed. "Stampa" (a click on the
// cash window's key, or F12 where the focus is) sends nothing and says what is missing; the window
// stays open with what was typed and the cash book holds nothing. The second payment, 6,47 in
// cash, completes it: F12 sends the whole receipt and "Aggiorna" books both payments.
// With "Saldo automat." ticked, F12 settles first and the whole goes on the card.
TEST_F(CashFormPaymentsTest, AReceiptPaidShortIsNotSentAndSaysWhatIsMissing) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  const QString missing = QStringLiteral(
      "Errore: Il pagamento è inferiore al totale dello scontrino: mancano 6,47 €. Completare il pagamento (anche come "
      "\"Non riscosso\") o ");
  const QByteArray lines = "\"Lampadina LED 9W\"3*549H1R\r\n";
  // The keys and clicks counted as the program counts them: the same box after them is said again.
  core::UserActionWatch actions;
  enum class Road { ClickOnStampa, F12 };
  const struct {
    const char* name;
    Road road;
    bool autoSettle;  // "Saldo automat." ticked: what the test is about in its row
    const char* sent;
    QStringList booked;
  } cases[] = {
      {"a click on \"Stampa\"",
       Road::ClickOnStampa,
       false,
       "1000H3T\r\n647H1T\r\n",
       {QStringLiteral("10.00 EV102"), QStringLiteral("6.47 EV101")}},
      {"F12", Road::F12, false, "1000H3T\r\n647H1T\r\n", {QStringLiteral("10.00 EV102"), QStringLiteral("6.47 EV101")}},
      {"\"Saldo automat.\" settles first", Road::F12, true, "1647H3T\r\n", {QStringLiteral("16.47 EV102")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList before = bookedPayments();
    QString said, typed;
    bool open = false;
    QByteArray sentWhenRefused;
    QStringList bookedWhenRefused;
    const bool closed = sellLamps(
        [&](retail::TFormCassa& f) {
          ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
          ASSERT_FALSE(f.CheckAutoPayment->isChecked());
          if (f.CheckAutoSettle->isChecked() != c.autoSettle)
            QTest::mouseClick(f.CheckAutoSettle, Qt::LeftButton, {}, QPoint(6, f.CheckAutoSettle->height() / 2));
          QTest::mouseClick(f.Boxes.payments[0], Qt::LeftButton);
          testing_support::PressWhereTheFocusIs(Qt::Key_F3);  // "Carta"
          testing_support::TypeWhereTheFocusIs(QStringLiteral("10,00"));
          if (c.autoSettle) return;  // F12, pressed next, settles first
          port.clear();
          if (c.road == Road::ClickOnStampa)
            QTest::mouseClick(key(f, QStringLiteral("Stampa")), Qt::LeftButton);
          else
            testing_support::PressWhereTheFocusIs(Qt::Key_F12);
          said = port.messageTexts().join(u'|');
          open = f.isVisible();
          typed = f.Boxes.kinds[0]->currentText() + u' ' + f.Boxes.payments[0]->text();
          sentWhenRefused = pty.read(4096, 300);
          bookedWhenRefused = bookedPayments().mid(before.size());
          // The rest in cash as the second payment: "2 p", a tap on its box, F2 ("Contanti"), 6,47.
          QTest::mouseClick(f.CountKeys[1], Qt::LeftButton);
          QTest::mouseClick(f.Boxes.payments[1], Qt::LeftButton);
          testing_support::PressWhereTheFocusIs(Qt::Key_F2);
          testing_support::TypeWhereTheFocusIs(QStringLiteral("6,47"));
        },
        [](retail::TFormVenDet& s) {
          EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Aggiorna")));
          EXPECT_EQ(retail::UsedSaleRows(retail::RetailSale().grid), 0) << "the sale was not posted";
          EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
        });
    if (!c.autoSettle) {
      EXPECT_EQ(said, missing + QStringLiteral("usare \"Abbuona\"."));
      EXPECT_TRUE(open) << "the cash window closed on a short payment";
      EXPECT_EQ(typed, QStringLiteral("Carta 10,00"));
      EXPECT_EQ(sentWhenRefused.toStdString(), "") << "sent to the register";
      EXPECT_EQ(bookedWhenRefused, QStringList{});
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(pty.read(4096, 500).toStdString(), (lines + c.sent).toStdString());
    EXPECT_EQ(bookedPayments().mid(before.size()), c.booked);
    port.clear();
  }
}

// The receipt form (the setting that shows it instead of the cash window is what this test is
// about): the same short card refused by its F12, then completed in a second payment.
TEST_F(CashFormPaymentsTest, TheReceiptFormSendsNoReceiptPaidShort) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  core::SystemData().RegisterShowCashForm = false;
  QString said, typed;
  bool open = false;
  QByteArray sentWhenRefused;
  QStringList bookedWhenRefused;
  const bool closed = sellLamps<retail::TFormRegCas>(
      [&](retail::TFormRegCas& f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_TRUE(testing_support::ChooseComboItemByMouse(f.Boxes.kinds[0], 1));  // "Carta"
        QTest::mouseClick(f.Boxes.payments[0], Qt::LeftButton);
        testing_support::TypeWhereTheFocusIs(QStringLiteral("10,00"));
        port.clear();
        testing_support::PressWhereTheFocusIs(Qt::Key_F12);
        said = port.messageTexts().join(u'|');
        open = f.isVisible();
        typed = f.Boxes.kinds[0]->currentText() + u' ' + f.Boxes.payments[0]->text();
        sentWhenRefused = pty.read(4096, 300);
        bookedWhenRefused = bookedPayments();
        // The rest in cash as the second payment: "2 p", then 6,47 in its box.
        QTest::mouseClick(f.ButtonCount[1], Qt::LeftButton);
        QTest::mouseClick(f.Boxes.payments[1], Qt::LeftButton);
        testing_support::TypeWhereTheFocusIs(QStringLiteral("6,47"));
      },
      [](retail::TFormVenDet& s) {
        EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Aggiorna")));
        EXPECT_EQ(retail::UsedSaleRows(retail::RetailSale().grid), 0) << "the sale was not posted";
        EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
      });
  EXPECT_EQ(said,
            QStringLiteral("Errore: Il pagamento è inferiore al totale dello scontrino: mancano 6,47 €. Completare il "
                           "pagamento (anche come \"Non riscosso\") o scrivere il resto in \"Abbuono\"."));
  EXPECT_TRUE(open) << "the receipt form closed on a short payment";
  EXPECT_EQ(typed, QStringLiteral("Carta 10,00"));
  EXPECT_EQ(sentWhenRefused.toStdString(), "") << "sent to the register";
  EXPECT_EQ(bookedWhenRefused, QStringList{});
  EXPECT_TRUE(closed);
  EXPECT_EQ(pty.read(4096, 500).toStdString(), "\"Lampadina LED 9W\"3*549H1R\r\n1000H3T\r\n647H1T\r\n");
  EXPECT_EQ(bookedPayments(), QStringList({QStringLiteral("10.00 EV102"), QStringLiteral("6.47 EV101")}));
}

// The preview printed on the shop's printer closes the cash window as the receipt ("Chiudere la
// cassa dopo la stampa dell'anteprima", the setting this test is about): printed with a card of
// 10,00 on 16,47 it does not close the sale short; the window stays open, says what is missing and
// keeps no payment; completed, the next preview closes it and "Aggiorna" books the whole.
TEST_F(CashFormPaymentsTest, APreviewPrintedForAShortPaymentDoesNotCloseTheTill) {
  struct PrintingPreview : utilities::TextViewerWindows {
    utilities::TextWindowResult runTextWindow(const utilities::TextWindowRequest& request) override {
      ++prints;
      return {.saved = false, .printed = true, .lines = request.lines};
    }
    bool runRichTextViewer(const utilities::RichTextViewerRequest&) override { return false; }
    int prints = 0;
  } preview;
  utilities::InstallTextViewerWindows(&preview);
  QString said;
  bool open = false;
  QStringList bookedWhenRefused;
  const bool closed = sellLamps(
      [&](retail::TFormCassa& f) {
        retail::RetailParams().RetailCloseCashAfterPreview = true;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Boxes.payments[0], Qt::LeftButton);
        testing_support::PressWhereTheFocusIs(Qt::Key_F3);  // "Carta"
        testing_support::TypeWhereTheFocusIs(QStringLiteral("10,00"));
        port.clear();
        QTest::mouseClick(key(f, QStringLiteral("Anteprima")), Qt::LeftButton);
        said = port.messageTexts().join(u'|');
        open = f.isVisible();
        bookedWhenRefused = bookedPayments();
        if (!open) return;
        QTest::mouseClick(f.CountKeys[1], Qt::LeftButton);
        QTest::mouseClick(f.Boxes.payments[1], Qt::LeftButton);
        testing_support::PressWhereTheFocusIs(Qt::Key_F2);  // "Contanti"
        testing_support::TypeWhereTheFocusIs(QStringLiteral("6,47"));
        QTest::mouseClick(key(f, QStringLiteral("Anteprima")), Qt::LeftButton);
      },
      [](retail::TFormVenDet& s) {
        EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Aggiorna")));
        EXPECT_EQ(retail::UsedSaleRows(retail::RetailSale().grid), 0) << "the sale was not posted";
        EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
      });
  utilities::InstallTextViewerWindows(nullptr);
  EXPECT_EQ(said,
            QStringLiteral("Errore: Il pagamento è inferiore al totale dello scontrino: mancano 6,47 €. Completare il "
                           "pagamento (anche come \"Non riscosso\") o usare \"Abbuona\"."));
  EXPECT_TRUE(open) << "the printed preview closed the till on a short payment";
  EXPECT_EQ(bookedWhenRefused, QStringList{});
  EXPECT_EQ(preview.prints, 2);
  EXPECT_TRUE(closed);
  EXPECT_EQ(bookedPayments(), QStringList({QStringLiteral("10.00 EV102"), QStringLiteral("6.47 EV101")}));
}

// The short card refused, the cashier leaves the cash window with "Esci" and closes the sale with
// "Aggiorna": no receipt took the 10,00, so none is booked as paid; the sale's whole 16,47 goes on
// the screen's payment (cash), as a sale closed without a receipt.
TEST_F(CashFormPaymentsTest, PaymentsOfAReceiptNotSentAreNotBooked) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  bool refused = false;
  ModalScript screen({On<retail::TFormVenDet>([&](retail::TFormVenDet& s) {
    retail_testing::TypeIntoSaleScreen(s, QStringLiteral("8001234567890"));
    retail_testing::TypeIntoSaleCell(s, 1, retail::kSaleQuantity, QStringLiteral("3"));
    ModalScript till({On<retail::TFormCassa>([&](retail::TFormCassa& f) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      QTest::mouseClick(f.Boxes.payments[0], Qt::LeftButton);
      testing_support::PressWhereTheFocusIs(Qt::Key_F3);  // "Carta"
      testing_support::TypeWhereTheFocusIs(QStringLiteral("10,00"));
      testing_support::PressWhereTheFocusIs(Qt::Key_F12);
      refused = f.isVisible();
      QTest::mouseClick(key(f, QStringLiteral("Esci")), Qt::LeftButton);
    })});
    till.start();
    EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Scontrino")));
    EXPECT_EQ(till.done(), 1u) << "the cash window did not open";
    EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Aggiorna")));
    EXPECT_EQ(retail::UsedSaleRows(retail::RetailSale().grid), 0) << "the sale was not posted";
    EXPECT_TRUE(retail_testing::ClickSaleButton(s, QStringLiteral("Esci")));
  })});
  screen.start();
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_EQ(screen.done(), 1u);
  EXPECT_TRUE(refused);
  EXPECT_EQ(pty.read(4096, 300).toStdString(), "") << "sent to the register";
  EXPECT_EQ(bookedPayments(), QStringList{QStringLiteral("16.47 EV101")});
}

}  // namespace
