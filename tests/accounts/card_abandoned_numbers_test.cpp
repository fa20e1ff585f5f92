// The monthly card on a new installation: a row typed takes its registration number at once, and a
// card left without saving gives back the numbers nothing recorded, so the next posting takes them
// again and the data folder is as it was; a number saved with the card, or given to a row copied to
// another card, stays taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_chooser_forms.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/journal_counters.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/workstation.h"
#include "march_cash_card.h"
#include "support/data_folder_test.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::ModalScript;
using testing_support::On;
using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

constexpr int kNo = 2;  // "Salvare le modifiche": Sì 1, No 2, Annulla 0

class CardAbandonedNumbersTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    accounts_testing::WriteMarchCashCard();
    accounts::InstallCashBookForms();
  }
  // The card of March 2021 as its command opens it; `user` works on it and closes it.
  void onTheCard(const std::function<void(accounts::TFormpScheda&)>& user) {
    ModalScript script({On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
      card.activateWindow();
      user(card);
    })});
    script.start();
    accounts::ShowCashBookCard();
    ASSERT_EQ(script.done(), 1u) << "the card did not open";
  }
  // A collection of 50,00 on the 15th typed into the row (from 0) clicked, Invio after each cell.
  static void typeRow(accounts::TFormpScheda& card, int row) {
    testing_support::ClickGridCell(*card.JvSg, row, accounts::kCardDay);
    for (const char* text : {"15", "E0001", "Incasso banco", "50"}) {
      TypeWhereTheFocusIs(QLatin1String(text));
      PressWhereTheFocusIs(Qt::Key_Return);
    }
  }
  static int nextNumber() { return core::Tables().NextCashBookEntryNumber; }
  // The cash book's counter as "NumPrgPN.dat" keeps it ("" when the file is not there).
  static QString numberOnFile() {
    QStringList lines;
    core::ReadTextLines(accounts::JournalCountersPath(), lines);
    return lines.value(0);
  }
};

// The row typed took 1000; the card is left by "Annulla" or Escape, "No" to saving: the next number
// is 1000 again and no file of the data folder changed.
TEST_F(CardAbandonedNumbersTest, ACardLeftWithoutSavingGivesItsNumbersBack) {
  const struct {
    const char* road;
    std::function<void(accounts::TFormpScheda&)> leave;
  } cases[] = {
      {"Annulla", [](accounts::TFormpScheda& card) { QTest::mouseClick(card.Button_Ann, Qt::LeftButton); }},
      {"Escape twice",  // the first closes the editor of the next row's day, where Invio left the cursor
       [](accounts::TFormpScheda& card) {
         PressWhereTheFocusIs(Qt::Key_Escape);
         EXPECT_TRUE(card.isVisible());
         PressWhereTheFocusIs(Qt::Key_Escape);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
    const int first = nextNumber();
    QString taken;
    bool closed = false;
    onTheCard([&](accounts::TFormpScheda& card) {
      typeRow(card, 3);
      taken = card.cellText(3, accounts::kCardNumber);
      port.answerNext(kNo);
      c.leave(card);
      closed = !card.isVisible();
      if (!closed) card.close();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(port.boxes().size(), 1u) << "the one question, whether to save";
    EXPECT_EQ(taken.toStdString(), std::to_string(first)) << "the row took its number as it was typed";
    EXPECT_EQ(nextNumber(), first);
    EXPECT_EQ(
        testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder())).join(u' ').toStdString(),
        "");
    port.clear();
  }
}

// Numbers something recorded stay taken when the card is then left without saving: a row saved
// with "Salva" before another row was typed, or a row copied to April's card ("Copia su …").
TEST_F(CardAbandonedNumbersTest, NumbersSavedOrCopiedStayTaken) {
  const struct {
    const char* road;
    std::function<void(accounts::TFormpScheda&)> record;
    int taken;  // numbers taken for good, from 1000 on
    const char* aprilNumber;
  } cases[] = {
      {"Salva, then a second row",
       [](accounts::TFormpScheda& card) {
         QTest::mouseClick(card.Button_Salva, Qt::LeftButton);
         typeRow(card, 4);
       },
       1, ""},
      {"Copia su April",
       [](accounts::TFormpScheda& card) {
         ModalScript chooser({On<accounts::TFormpScSche>([](accounts::TFormpScSche& f) {
           QTest::mouseClick(f.Months[3], Qt::LeftButton);
           QTest::mouseClick(f.Button_OK, Qt::LeftButton);
         })});
         chooser.start();
         testing_support::ClickGridCell(*card.JvSg, 3, accounts::kCardNote);
         QTest::mouseClick(card.Button_CopiaSu, Qt::LeftButton);
         EXPECT_EQ(chooser.done(), 1u) << "the card chooser did not open";
       },
       2, "1001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    onTheCard([&](accounts::TFormpScheda& card) {
      typeRow(card, 3);
      c.record(card);
      port.answerNext(kNo);
      QTest::mouseClick(card.Button_Ann, Qt::LeftButton);
      EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(nextNumber(), 1000 + c.taken);
    EXPECT_EQ(numberOnFile().toStdString(), std::to_string(1000 + c.taken));
    QString inApril;
    if (accounts::LoadPostings(accounts::GetPostingFileName(4, 2021), true) == 1)
      inApril = QString::number(accounts::CashBookStore().PostingList.first().progressive);
    EXPECT_EQ(inApril.toStdString(), c.aprilNumber);
    // The next case starts from the fixture's card and counters again.
    QFile::remove(accounts::GetPostingFileName(4, 2021));
    accounts_testing::WriteMarchCashCard();
    accounts::SetJournalCounters(1000);
    port.clear();
  }
}

// Stations sharing the folder: each take reads, steps and writes "NumPrgPN.dat" under its lock. A
// card's numbers are given back only down to the last number another station took after them.
using SharedCountersTest = testing_support::DataFolderTest;

TEST_F(SharedCountersTest, NumbersGivenBackStopAtAnotherStationsNumber) {
  const struct {
    const char* takes;  // in order: 'c' the card, 'o' the other station
    int next;           // the counter once the card gave its numbers back
  } cases[] = {{"cc", 1000}, {"coc", 1002}, {"cco", 1003}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.takes);
    QFile::remove(accounts::JournalCountersPath());
    core::WS().MultiUserMode = true;
    accounts::LoadJournalCounters(true);
    QList<int> card;
    for (const char* t = c.takes; *t != '\0'; ++t) {
      if (*t == 'c')
        card << accounts::TakeUnsavedJournalProgressive(true);
      else
        accounts::NextJournalProgressive(true);
    }
    accounts::GiveBackJournalProgressives(card, true);
    core::WS().MultiUserMode = false;
    accounts::LoadJournalCounters(true);  // as the file holds them
    EXPECT_EQ(core::Tables().NextCashBookEntryNumber, c.next);
  }
}

}  // namespace
