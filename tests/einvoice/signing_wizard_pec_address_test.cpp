// The exchange system's PEC address typed in the sending settings and left with "Chiudi" is the
// one the wizard shows and sends to from then on: opening another step and closing it does not
// bring back the address of the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "einvoice/forms/signing_wizard_form.h"
#include "einvoice/signing_wizard.h"
#include "einvoice_fixture.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace signing_wizard_pec_address_test {

using einvoice::TFormF23Xml;

class SigningWizardPecAddressTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    EInvoiceTest::SetUp();
    einvoice::InstallSigningWizardForm();
  }
  void TearDown() override {
    einvoice::SetSendWizardOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // The settings step `step` opened as its button opens it; `act` on the window.
  static std::size_t open(int step, const std::function<void(TFormF23Xml&)>& act) {
    testing_support::ModalScript script({testing_support::On<TFormF23Xml>([&](TFormF23Xml& w) {
      w.activateWindow();
      QApplication::processEvents();
      act(w);
    })});
    script.start();
    einvoice::RunEInvoiceSendWizard(step);
    return script.done();
  }
  static void clickChiudi(TFormF23Xml& w) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Chiudi")) QTest::mouseClick(b, Qt::LeftButton);
  }
};

TEST_F(SigningWizardPecAddressTest, AnAddressLeftWithChiudiHoldsForTheNextOpenings) {
  const QString typed = QStringLiteral("sdi99@pec.fatturapa.it");
  ASSERT_EQ(open(7,
                 [&](TFormF23Xml& w) {
                   ASSERT_TRUE(w.Edit_IndirizzoSdi->isEnabled());
                   QTest::mouseClick(w.Edit_IndirizzoSdi, Qt::LeftButton);
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                   testing_support::TypeWhereTheFocusIs(typed);
                   clickChiudi(w);
                   EXPECT_FALSE(w.isVisible());
                 }),
            1u);
  EXPECT_EQ(core::SharedCustomisation().ExchangePecAddress, typed);
  // Each settings step opened and closed with nothing typed keeps the address and shows it.
  for (int step : {6, 7}) {
    SCOPED_TRACE(step);
    QString shown;
    ASSERT_EQ(open(step,
                   [&](TFormF23Xml& w) {
                     shown = w.Edit_IndirizzoSdi->text();
                     clickChiudi(w);
                   }),
              1u);
    EXPECT_EQ(shown, typed);
    EXPECT_EQ(core::SharedCustomisation().ExchangePecAddress, typed);
    ASSERT_TRUE(core::LoadSharedCustomisationParameters());
    EXPECT_EQ(core::SharedCustomisation().ExchangePecAddress, typed) << "as saved";
  }
}

}  // namespace signing_wizard_pec_address_test
