// "Aggiornare in modo automatico il conto di prima nota "Incassi/Pagamenti"" as the user sets
// it: ticked (a new installation) a collection posted on the bank is mirrored on the
// collections account; unticked in "Dati di Sistema" (after "Modifica"), it is not, and the
// collection still names the account it went to.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTableWidget>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_posting.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/journal_counters.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "masters/forms/table_form_widgets.h"
#include "support/data_folder_test.h"
#include "support/system_data_clicks.h"

namespace collections_account_setting_test {

class CollectionsAccountSettingTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts::LoadJournalCounters(true);
    ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(),
                                     {QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("B02"),
                                      QStringLiteral("Banca"), QStringLiteral("B03"), QStringLiteral("Posta")}));
    // The collections account is the cash (the dialog reads the settings from their file).
    core::SystemData().CollectionsAccountNumber = 1;
    ASSERT_TRUE(core::SaveSystemData());
  }
  // The collection of an invoice on the bank, as the collections window posts it.
  static QString collect(int day) {
    accounts::CashBookEntry e;
    e.day = day;
    e.month = 6;
    e.year = 2026;
    e.account = 2;
    e.code = QStringLiteral("EIF01");
    e.amount = 122;
    e.description = QStringLiteral("Incasso Fattura 7");
    e.twin = true;
    e.incoming = true;
    QString failed;
    const QString twinText = accounts::PostCashBookEntry(e, failed);
    EXPECT_TRUE(failed.isEmpty());
    return twinText;
  }
  // The notes of the June card of the cash, the collections account, as its window shows them.
  static QStringList cashCardNotes() {
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    accounts::ActiveCard().ActiveCardMonth = 6;
    accounts::ActiveCard().ActiveCardYear = 2026;
    accounts::TFormpScheda form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Scheda di Giugno 2026 - Cassa"));
    QStringList notes;
    for (const accounts::CardRow& row : form.rows())
      if (!row[accounts::kCardNote].isEmpty()) notes << row[accounts::kCardNote];
    return notes;
  }
  static QStringList account(int number) {
    QStringList lines;
    core::ReadTextLines(
        core::WorkingFolders().CashBookFolder.file(QStringLiteral("M06%1.26").arg(number, 5, 10, QLatin1Char('0'))),
        lines);
    return lines;
  }
};

TEST_F(CollectionsAccountSettingTest, UntickedTheCollectionIsNotMirrored) {
  EXPECT_EQ(collect(10), QStringLiteral(" su Banca"));
  EXPECT_EQ(account(2).size(), 4);  // date, amount, description, code: the collection
  EXPECT_EQ(account(1).value(2), QStringLiteral("Incasso Fattura 7 su Banca"));  // and its mirror
  EXPECT_EQ(cashCardNotes(), QStringList{QStringLiteral("Incasso Fattura 7 su Banca")});

  ASSERT_TRUE(testing_support::ChangeSystemData([](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, QStringLiteral("Prima Nota Contabile"),
                                         QStringLiteral("Incassi/Pagamenti..."));
    auto* box = f.findChild<QCheckBox*>(QStringLiteral("CheckBox22"));
    ASSERT_TRUE(box && box->isChecked());
    EXPECT_FALSE(box->isEnabled());  // locked until "Modifica"
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox22"));
    EXPECT_FALSE(box->isChecked());
  }));
  EXPECT_FALSE(core::SystemData().AutoCollectionPaymentAccount);
  EXPECT_EQ(core::SystemData().CollectionsAccountNumber, 1);
  EXPECT_EQ(collect(11), QStringLiteral(" su Banca"));
  EXPECT_EQ(account(2).size(), 8);  // the second collection
  EXPECT_EQ(account(1).size(), 4);  // no second mirror
  EXPECT_EQ(cashCardNotes(), QStringList{QStringLiteral("Incasso Fattura 7 su Banca")});
  EXPECT_TRUE(port.boxes().isEmpty());
}

}  // namespace collections_account_setting_test
