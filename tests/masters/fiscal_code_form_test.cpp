/*
 * Drives the fiscal code form by calling its click handlers directly. Prepare fills in the person,
 * the calculation shows the code, and taking it back sets the result the caller reads. A place
 * that is not found leaves a code ending in an asterisk, which cannot be taken back.
 */
#include "masters/forms/fiscal_code_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/state.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using namespace masters;

class FiscalCodeFormTest : public testing_support::FormsTest {};

TEST_F(FiscalCodeFormTest, ComputesShowsAndTakesBackOnlyAKnownPlace) {
  core::ResetAllState();
  TFormCodFis form;
  form.Prepare({QStringLiteral("Verdi"), QStringLiteral("Anna"), QStringLiteral("Roma"), true});
  // The month stays as the form starts it, January, the A in the code. Day 5 becomes 45 for a
  // woman.
  form.SpinEdit1->setValue(5);
  form.SpinEdit3->setValue(2005);
  form.RadioFemminile->setChecked(true);
  form.Button_CalcolaClick();
  EXPECT_EQ(form.StaticText1->text(), QStringLiteral("VRDNNA05A45H501H"));
  // isHidden reads the button's own state, while isVisible would also depend on the form being on
  // screen.
  EXPECT_FALSE(form.Button_Riporta->isHidden());
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCodFis")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.Button_RiportaClick();
  EXPECT_TRUE(form.Returned());
  EXPECT_EQ(form.Code(), QStringLiteral("VRDNNA05A45H501H"));

  TFormCodFis unknown;
  unknown.Prepare({QStringLiteral("Verdi"), QStringLiteral("Anna"), QStringLiteral("Nessun Paese Qui"), true});
  unknown.Button_CalcolaClick();
  EXPECT_TRUE(unknown.Button_Riporta->isHidden());
  EXPECT_TRUE(unknown.StaticText1->text().endsWith(QLatin1Char('*')));
}

TEST_F(FiscalCodeFormTest, TheEntryKeepsTheDefaultWithoutAWindow) {
  InstallFiscalCodeDialog(nullptr);
  QString result;
  ShowFiscalCodeCalculator(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), QStringLiteral("ROMA"),
                           QStringLiteral("OLD"), true, result);
  EXPECT_EQ(result, QStringLiteral("OLD"));
}

}  // namespace
