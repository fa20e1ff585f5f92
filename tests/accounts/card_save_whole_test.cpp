// The card saved while the disk refuses one of its writes: the month's postings and the year's
// totals are written together or not at all. A save that fails leaves both files as they were
// and the card open with the user's rows; one that goes through has both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_forms.h"
#include "core/clock.h"
#include "core/working_folders.h"
#include "march_cash_card.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"
#include "support/full_disk.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using CardSaveWholeTest = testing_support::FreshInstallationTest;

// March's income on the balance file and the amounts of March's postings, as on disk.
std::string MarchOnDisk() {
  accounts::SelectAccountByName(QStringLiteral("Cassa"));
  accounts::LoadBalances(accounts::ActiveAccountCode(), 2026);
  QString text = QString::number(accounts::CashBookStore().MonthIncome[3]) + QStringLiteral(" |");
  accounts::LoadPostings(accounts::GetPostingFileName(3, 2026), true);
  for (const accounts::PostingEntry& e : accounts::CashBookStore().PostingList)
    text += QLatin1Char(' ') + QString::number(e.amount);
  accounts::ClearPostings();
  return text.toStdString();
}

TEST_F(CardSaveWholeTest, ASaveTheDiskRefusesLeavesPostingsAndTotalsAsTheyWere) {
  accounts::InstallCashBookForms();
  ASSERT_NO_FATAL_FAILURE(accounts_testing::PostCashIncomes(3, 2026, {{5, 123.0}}));
  const std::string before = MarchOnDisk();
  ASSERT_EQ(before, "123 | 123");
  std::vector<std::pair<QString, QByteArray>> files;
  for (const QString& path :
       {accounts::GetPostingFileName(3, 2026), accounts::GetBalanceFileName(accounts::ActiveAccountCode(), 2026)}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    files.emplace_back(path, f.readAll());
  }
  // The month's postings are a little over 100 bytes, the year's totals near 600, the undo
  // journal's notes between: as the room a file may take grows, the disk refuses the journal,
  // then the totals after the postings were written, then nothing.
  int totalsRefused = 0;
  for (const rlim_t room : {150, 200, 250, 300, 350, 400, 500, 600, 800, 4096}) {
    SCOPED_TRACE(room);
    port.clear();
    core::AdvanceClock(10000);  // the user's ten seconds: the same error is shown again
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    accounts::ActiveCard().ActiveCardMonth = 3;
    accounts::ActiveCard().ActiveCardYear = 2026;
    bool keptOpen = false;
    QStringList boxes;
    testing_support::ModalScript script({testing_support::On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
      QApplication::setActiveWindow(&card);
      testing_support::ClickGridCell(*card.JvSg, 1, accounts::kCardDay);
      for (const char* text : {"8", "E0001", "Versamento", "50"}) {
        testing_support::TypeWhereTheFocusIs(QString::fromLatin1(text));
        testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      }
      {
        testing_support::FullDisk full(room);
        QTest::mouseClick(card.Button_OK, Qt::LeftButton);
      }
      keptOpen = card.isVisible();
      for (const core::BoxRequest& b : port.boxes()) boxes << b.text;
      if (!keptOpen) return;
      EXPECT_EQ(card.cellText(1, accounts::kCardIncome), QStringLiteral("50,00"));
      port.answerUnscripted(2);  // left without saving
      card.close();
    })});
    script.start();
    accounts::RunCashBookCard();
    ASSERT_EQ(script.done(), 1u);
    if (keptOpen) {
      ASSERT_FALSE(boxes.isEmpty());
      EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("Errore"))) << boxes.first().toStdString();
      if (boxes.first().startsWith(QStringLiteral("Errore: Nel salvataggio saldi"))) ++totalsRefused;
      EXPECT_EQ(MarchOnDisk(), before);
      continue;
    }
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(MarchOnDisk(), "173 | 123 50");
    // The month as it was, for the next room.
    for (const auto& [path, bytes] : files) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
  }
  EXPECT_GT(totalsRefused, 0) << "no room let the postings through and refused the totals";
}

}  // namespace
