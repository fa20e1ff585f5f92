// A month file of the cash book that is there but cannot be read (an amount line damaged): the
// card command says so and ends, and the postings of the file stay as they are; a card shown
// empty over it would write the empty month over them at its "OK".
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_posting.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_forms.h"
#include "march_cash_card.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

namespace {

using CardDamagedMonthTest = testing_support::FreshInstallationTest;

TEST_F(CardDamagedMonthTest, TheCardIsNotShownOverAMonthFileItCannotRead) {
  accounts::InstallCashBookForms();
  ASSERT_NO_FATAL_FAILURE(accounts_testing::PostCashIncomes(3, 2026, {{5, 123.0}, {6, 45.0}}));
  accounts::SelectAccountByName(QStringLiteral("Cassa"));
  const QString path = accounts::GetPostingFileName(3, 2026);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  ASSERT_TRUE(bytes.contains("1.23000"));
  bytes.replace("1.23000", "1.2x000");
  file.resize(0);
  file.write(bytes);
  file.close();
  accounts::ActiveCard().ActiveCardMonth = 3;
  accounts::ActiveCard().ActiveCardYear = 2026;
  port.clear();

  testing_support::ModalScript script({testing_support::On<accounts::TFormpScheda>(
      [](accounts::TFormpScheda& card) { QTest::mouseClick(card.Button_OK, Qt::LeftButton); })});
  script.start();
  EXPECT_FALSE(accounts::RunCashBookCard());
  EXPECT_EQ(script.done(), 0u);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Archivio di Prima Nota danneggiato")))
      << port.boxes()[0].text.toStdString();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

}  // namespace
