// The "Prima Nota" page of the print-and-post dialog: the settings shown, their older order, the
// run's lines following the page, and the check before a run.
#include "posting/forms/posting_settings_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_windows.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "posting/print_post_dialog_run.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class PostingSettingsPageTest : public testing_support::FormsTest {};

TEST_F(PostingSettingsPageTest, SettingsShownCheckedAndCleared) {
  QStringList accountLines;
  const QStringList names = {QStringLiteral("Cassa"),          QStringLiteral("Banca Popolare"),
                             QStringLiteral("Cassa negozio"),  QStringLiteral("Clienti Italia"),
                             QStringLiteral("IVA su vendite"), QStringLiteral("Ricavi")};
  for (int i = 0; i < names.size(); ++i) accountLines << QStringLiteral("C0%1").arg(i + 1) << names[i];
  ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(), accountLines));
  core::SystemData().InvoicePostingAccounts = QStringLiteral("S|EIF01|01|S|EIV01|01|N|EIF02|02|");  // the older order
  posting::TPagePrimaNota page;
  EXPECT_EQ(page.ComboBoxes[0]->currentText(), QStringLiteral("01  Cassa"));
  EXPECT_EQ(page.Edits[1]->text(), QStringLiteral("EIV01"));
  EXPECT_FALSE(page.CheckBoxes[2]->isChecked());
  EXPECT_EQ(page.BuildPostingSettingsText(), QStringLiteral("S|01|EIF01|S|01|EIV01|N|02|EIF02|"));
  EXPECT_EQ(posting::PrintPost().choices.cashBookLines[1].code, QStringLiteral("EIV01"));
  EXPECT_FALSE(page.Edits[0]->isEnabled());  // "Consenti Modifica" unticked
  EXPECT_FALSE(page.Button2->isVisibleTo(&page));
  page.CheckBox12->setChecked(true);
  page.resize(760, 330);
  ASSERT_TRUE(SaveFormShot(page, QStringLiteral("TPagePrimaNota")));
  EXPECT_EQ(CutTexts(page), "");

  // A code is upper case as it is typed, and a short one padded when its edit is left.
  page.Edits[0]->clear();
  QTest::keyClicks(page.Edits[0], QStringLiteral("eif01"));
  EXPECT_EQ(page.Edits[0]->text(), QStringLiteral("EIF01"));
  page.Edits[2]->setText(QStringLiteral("-3"));
  page.Edits[2]->editingFinished();
  EXPECT_EQ(page.Edits[2]->text(), QStringLiteral("U0003"));

  // A double click on a code picks it from its line's account's codes, as "..." does; a line
  // without an account offers none.
  int chooserShown = 0;
  accounts::InstalledCashBookWindows().codeChooser = [&](const accounts::CodeChooserRequest&) {
    ++chooserShown;
    return QStringLiteral("EIV02");
  };
  QTest::mouseDClick(page.Edits[1], Qt::LeftButton);
  EXPECT_EQ(page.Edits[1]->text(), QStringLiteral("EIV02"));
  EXPECT_EQ(posting::PrintPost().choices.cashBookLines[1].code, QStringLiteral("EIV02"));
  page.ComboBoxes[0]->setCurrentIndex(-1);
  QTest::mouseDClick(page.Edits[0], Qt::LeftButton);
  EXPECT_EQ(page.Edits[0]->text(), QStringLiteral("EIF01"));
  EXPECT_EQ(chooserShown, 1);
  accounts::InstalledCashBookWindows().codeChooser = {};
  page.ComboBoxes[0]->setCurrentIndex(0);

  EXPECT_TRUE(page.CheckCashBookAccounts(true));
  port.answerNext(1);
  page.clearLines();
  EXPECT_EQ(page.BuildPostingSettingsText(), QStringLiteral("S|||S|||S|||"));
  port.answerNext(2);
  EXPECT_FALSE(page.CheckCashBookAccounts(true));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Conti Prima Nota non definiti. Continuo"));
  EXPECT_TRUE(page.CheckCashBookAccounts(false));
  // "Salva in default" is what changes the shared setting.
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("S|EIF01|01|S|EIV01|01|N|EIF02|02|"));
  page.initialise();
  EXPECT_EQ(page.BuildPostingSettingsText(), accounts::BuildDefaultSalesPostingSettings());
}

}  // namespace
