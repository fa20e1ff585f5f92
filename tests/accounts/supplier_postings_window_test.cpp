// A supplier's cash-book postings edited in their window on a fresh installation: the string
// saved holds each account as its two digits ("01"), as the built-in strings and the stored
// suppliers have it, and a code typed as "+7" becomes E0007 when the user leaves the field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accounts/accounts_services.h"
#include "accounts/forms/cash_book_chooser_forms.h"
#include "accounts/forms/cash_book_forms.h"
#include "entry/forms/cash_book_posting_frame.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using SupplierPostingsWindowTest = testing_support::FreshInstallationTest;

TEST_F(SupplierPostingsWindowTest, TheSavedStringKeepsTwoDigitAccounts) {
  accounts::InstallCashBookForms();
  const struct {
    const char* start;
    const char* saved;
  } cases[] = {{"N|01|EIF01|", "N|01|EIF01|S||E0007|S|||N|||"},
               {"S|01|UPF01|S|01||S|||N|01||", "S|01|UPF01|S|01|E0007|S|||N|01||"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    QString postings = QString::fromLatin1(c.start);
    testing_support::ModalScript script({testing_support::On<accounts::TFormRegPnot>([](accounts::TFormRegPnot& w) {
      QApplication::setActiveWindow(&w);
      QCheckBox* modify = w.FrameDatPnco1->CheckBox1;
      if (!modify->isChecked()) QTest::mouseClick(modify, Qt::LeftButton, {}, QPoint(6, modify->height() / 2));
      QTest::mouseClick(w.FrameDatPnco1->Edits[1], Qt::LeftButton);
      testing_support::TypeWhereTheFocusIs(QStringLiteral("+7"));
      testing_support::PressWhereTheFocusIs(Qt::Key_Tab);
      EXPECT_EQ(w.FrameDatPnco1->Edits[1]->text(), QStringLiteral("E0007"));
      QTest::mouseClick(w.Button_Salva, Qt::LeftButton);
    })});
    script.start();
    EXPECT_TRUE(accounts::EditSupplierCashBookPostings(0, postings, QStringLiteral("Ferramenta Rossi")));
    ASSERT_EQ(script.done(), 1u);
    EXPECT_EQ(postings, QString::fromLatin1(c.saved));
  }
}

}  // namespace
