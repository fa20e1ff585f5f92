// The card's rows moved to another month's card while the disk refuses a write: the target's
// postings and totals and the card's own file are written together or not at all, at whichever
// write the disk fails. The row stays on the card, and the files read as before: never the row on
// both cards (saving the card again would post it twice), nor on neither.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_posting.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_chooser_forms.h"
#include "accounts/forms/cash_book_forms.h"
#include "core/program_log.h"
#include "march_cash_card.h"
#include "support/cut_write.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

namespace {

using testing_support::On;

class CardMoveWholeTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    accounts::InstallCashBookForms();
    ASSERT_NO_FATAL_FAILURE(accounts_testing::PostCashIncomes(3, 2026, {{5, 123.0}, {6, 45.0}}));
    port.clear();
  }
  // The data folder but the note each error box leaves.
  testing_support::FolderBytes files() const {
    testing_support::FolderBytes all = testing_support::ReadTreeBytes(dataFolder());
    all.remove(QDir(dataFolder()).relativeFilePath(core::GetErrorLogFile()));
    return all;
  }
  // `command` (given the write to cut, 0 for none, and where to count its writes) run whole and
  // `whole` checked, the folder put back; then the command cut at each of those writes in turn:
  // each time an error is told, `cut` holds, and no file has changed.
  void cutAtEachWrite(const std::function<void(int, int*)>& command, const std::function<void()>& whole,
                      const std::function<void()>& cut) {
    const testing_support::FolderBytes start = testing_support::ReadTreeBytes(dataFolder());
    int writes = 0;
    command(0, &writes);
    whole();
    ASSERT_GE(writes, 3);
    port.clear();
    ASSERT_TRUE(testing_support::PutBackTreeBytes(dataFolder(), start));
    for (int nth = 1; nth <= writes; ++nth) {
      SCOPED_TRACE(nth);
      const testing_support::FolderBytes before = files();
      command(nth, nullptr);
      EXPECT_TRUE(!port.boxes().isEmpty() && port.boxes().first().text.startsWith(QStringLiteral("Errore")))
          << port.messageTexts().join(u'|').toStdString();
      cut();
      port.clear();
      EXPECT_EQ(testing_support::ChangedPaths(before, files()).join(u',').toStdString(), "");
    }
  }
  // March's "Cassa" card opened, its first row clicked, "Sposta su …" clicked and April chosen
  // in the chooser; `cutAt` (0: none) is the write into the data folder the disk cuts part-way.
  // Gives the description the card's first row shows after the move.
  QString moveFirstRowToApril(int cutAt, int* writes = nullptr) {
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    accounts::ActiveCard().ActiveCardMonth = 3;
    accounts::ActiveCard().ActiveCardYear = 2026;
    QString shown;
    testing_support::ModalScript script({On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
      QApplication::setActiveWindow(&card);
      QTableView* grid = card.JvSg;
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
      testing_support::ModalScript chooser({On<accounts::TFormpScSche>([](accounts::TFormpScSche& w) {
        QTest::mouseClick(w.Months[3], Qt::LeftButton);  // April
        QTest::mouseClick(w.Button_OK, Qt::LeftButton);
      })});
      chooser.start();
      {
        testing_support::CutWrite cut(dataFolder(), cutAt, 7, testing_support::CutWritesOf::AnyChange,
                                      testing_support::AfterCut::NextWriteFails);
        QTest::mouseClick(card.Button_Sposta, Qt::LeftButton);
        EXPECT_EQ(chooser.done(), 1u);
        if (cutAt > 0) EXPECT_TRUE(cut.met());
        if (writes != nullptr) *writes = cut.writes();
      }
      shown = grid->model()->index(0, 2).data().toString();
      port.answerUnscripted(2);  // left without saving
      card.close();
    })});
    script.start();
    accounts::RunCashBookCard();
    EXPECT_EQ(script.done(), 1u);
    return shown;
  }
};

TEST_F(CardMoveWholeTest, AMoveTheDiskCutsLeavesBothCardsAsTheyWere) {
  QString shown;
  cutAtEachWrite([&](int cutAt, int* writes) { shown = moveFirstRowToApril(cutAt, writes); },
                 [&] { EXPECT_EQ(shown, QString()) << "the row leaves the card"; },
                 [&] { EXPECT_EQ(shown, QStringLiteral("Incasso 5")) << "the row stays on the card"; });
}

// The balance carried into the next January while the disk refuses a write: the posting, the
// number it takes and January's totals are written together or not at all, and "riportato" is
// said only of a carry-over written whole.
TEST_F(CardMoveWholeTest, ACarryOverTheDiskCutsLeavesJanuaryAsItWas) {
  // The total carried: March's incomes and this one.
  ASSERT_NO_FATAL_FAILURE(accounts_testing::PostCashIncomes(12, 2026, {{5, 150.0}}));
  const auto carry = [this](int cutAt, int* writes = nullptr) {
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    accounts::ActiveCard().ActiveCardMonth = 12;
    accounts::ActiveCard().ActiveCardYear = 2026;
    testing_support::ModalScript script({On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
      {
        testing_support::CutWrite cut(dataFolder(), cutAt, 7, testing_support::CutWritesOf::AnyChange,
                                      testing_support::AfterCut::NextWriteFails);
        QTest::mouseClick(card.Button_Saldo, Qt::LeftButton);
        if (cutAt > 0) EXPECT_TRUE(cut.met());
        if (writes != nullptr) *writes = cut.writes();
      }
      card.close();
    })});
    script.start();
    accounts::RunCashBookCard();
    EXPECT_EQ(script.done(), 1u);
  };
  const QString carried = QStringLiteral("Saldo (318,00) riportato nella scheda di Gennaio 2027");
  cutAtEachWrite(
      carry, [&] { EXPECT_EQ(port.messageTexts(), QStringList{carried}); },
      [&] { EXPECT_FALSE(port.messageTexts().contains(carried)) << port.messageTexts().join(u'|').toStdString(); });
}

}  // namespace
