// The payment conditions table, in edit mode, opens the payment-terms code builder on the current
// row's "Codice Scadenze": the code composed there and brought back with "Riporta" becomes the
// row's code, and "Fine" leaves the row as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "accounts/forms/deadline_code_builder_form.h"
#include "masters/forms/goods_table_form.h"
#include "masters/goods_tables.h"
#include "shell/forms/program_forms.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"

namespace payment_terms_code_test {

using testing_support::ModalScript;
using testing_support::On;

class PaymentTermsCodeTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    shell::InstallProgramForms();
  }
  static void click(QWidget* w) {
    w->window()->activateWindow();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  // The payments table as the client card's "Pagamento" opens it: "Modifica", the first row's
  // "Codice Scadenze" clicked, "Scadenze"; in the builder 3 instalments of 60 days from the end
  // of the month composed with "Calcola" and the window left by `leave`; the row's code shown
  // after it, then "OK".
  QString composeFromTheTable(const std::function<QPushButton*(accounts::TFormCreaCodScad&)>& leave) {
    QString shown = QStringLiteral("<not read>");
    ModalScript script({On<masters::TFormTab_D_M>([](masters::TFormTab_D_M& t) {
                          click(t.Button1);
                          testing_support::ClickGridCell(*t.StringGrid1, 0, 1);
                          testing_support::TypeWhereTheFocusIs(QStringLiteral("330"));
                          testing_support::PressWhereTheFocusIs(Qt::Key_Tab);
                          testing_support::ClickGridCell(*t.StringGrid1, 0, 1);
                          // The builder is modal: it is answered by the next step, from its own event loop.
                          QTimer::singleShot(0, t.Button_Scad, [&t] { click(t.Button_Scad); });
                        }),
                        On<accounts::TFormCreaCodScad>([leave](accounts::TFormCreaCodScad& b) {
                          click(b.Spin_Rate);  // one instalment at opening: two steps up
                          testing_support::PressWhereTheFocusIs(Qt::Key_Up);
                          testing_support::PressWhereTheFocusIs(Qt::Key_Up);
                          click(b.Radio_Base[1]);
                          click(b.Combo_Giorni);  // the list opened by the click closed again, the box keeps the focus
                          testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
                          testing_support::PressWhereTheFocusIs(Qt::Key_Down);
                          testing_support::PressWhereTheFocusIs(Qt::Key_Down);
                          click(b.Button_Calcola);
                          EXPECT_EQ(b.Edit_Cod->text(), QStringLiteral("2103"));
                          click(leave(b));
                        }),
                        On<masters::TFormTab_D_M>([&shown](masters::TFormTab_D_M& t) {
                          shown = t.StringGrid1->item(0, 1) ? t.StringGrid1->item(0, 1)->text() : QString();
                          click(t.BitBtn1);
                        })});
    script.start();
    QString result;
    masters::ShowPaymentTable(QString(), result);
    EXPECT_EQ(script.done(), 3u);
    return shown;
  }
};

TEST_F(PaymentTermsCodeTest, RiportaPutsTheComposedCodeInTheRowAndFineLeavesIt) {
  const struct {
    const char* leftBy;
    std::function<QPushButton*(accounts::TFormCreaCodScad&)> leave;
    QString code;
  } cases[] = {
      {"Riporta",
       [](accounts::TFormCreaCodScad& b) {
         EXPECT_TRUE(b.Button_Riporta->isVisible());
         return b.Button_Riporta;
       },
       QStringLiteral("2103")},
      {"Fine", [](accounts::TFormCreaCodScad& b) { return b.Button_Fine; }, QStringLiteral("330")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftBy);
    EXPECT_EQ(composeFromTheTable(c.leave), c.code);
  }
}

}  // namespace payment_terms_code_test
