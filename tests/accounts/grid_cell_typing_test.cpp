// The cash book's, deadlines', statements' and bank receipts' grids typed into as the user types:
// a cell written and left with Invio in its editor, a box its rules show closed with Invio or with
// a click; the window stays at work, Enter goes where the grid's own Enter goes, and Qt never
// writes the cell twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_store.h"
#include "accounts/cash_book_windows.h"
#include "accounts/collection_kinds.h"
#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/collection_kinds_form.h"
#include "accounts/forms/deadline_list_form.h"
#include "accounts/forms/movement_code_forms.h"
#include "accounts/forms/riba_window.h"
#include "accounts/forms/standard_entries_form.h"
#include "accounts/forms/statement_form.h"
#include "accounts/journal_counters.h"
#include "accounts/riba_rows.h"
#include "accounts/standard_entries.h"
#include "accounts/statement_table.h"
#include "march_cash_card.h"
#include "support/data_folder_test.h"
#include "support/search_box_keys.h"
#include "support/typed_grid_cells.h"

using testing_support::TypedCellWindow;

namespace {

class AccountsTypedCellsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts_testing::WriteMarchCashCard();
    // A deadline of a client.
    accounts::LoadDeadlineCodes();
    accounts::SetCurrentLedger(1, QStringLiteral("Clienti"));
    accounts::AppendDeadline(1, 30, 11, 2026, QStringLiteral("Bianchi S.p.A. F 9 del 31/10/2026"),
                             QStringLiteral("R.1"), 1500, false, 0);
    ASSERT_TRUE(accounts::LoadDeadlineList());
  }
};

// The cash accounts' standard entries with one entry, unlocked with "Modifica" or not.
TypedCellWindow StandardEntriesTable(bool unlocked) {
  const QString path = accounts::StandardEntriesPath(accounts::GetStandardEntriesFileName());
  EXPECT_TRUE(accounts::SaveStandardEntries(
      path, {{QStringLiteral("AFFITTO NEGOZIO"), QStringLiteral("5"), QStringLiteral("U0010"), QString(),
              QStringLiteral("1200,00"), QStringLiteral("Canone mensile")}}));
  auto form = std::make_shared<accounts::TFormTabSch>(
      accounts::StandardEntriesRequest{QStringLiteral("Tabella Registrazioni Standard"), path, QString()});
  if (unlocked) form->Button_Modifica->click();
  return TypedCellWindow{form, form->StringGrid1};
}

TEST_F(AccountsTypedCellsTest, ACellTypedAndLeftWithInvioIsWrittenOnceAndItsBoxesCloseByKeyAndMouse) {
  const auto card = [] {
    auto form = std::make_shared<accounts::TFormpScheda>();
    return TypedCellWindow{form, form->JvSg};
  };
  const auto kinds = [] {
    auto form = std::make_shared<accounts::TFormTabInP>(
        accounts::CollectionKindsRequest{QStringLiteral("Tipi di Incassi"), QString(), false, true},
        accounts::KindRows{{QStringLiteral("Contanti"), QStringLiteral("Cassa"), QStringLiteral("E0001"), QString(),
                            QString(), QString()}});
    form->unlock();  // "Modifica"
    return TypedCellWindow{form, form->StringGrid1};
  };
  const auto deadlines = [] {
    auto form = std::make_shared<accounts::TFormScaden>(QStringLiteral("scadenze\\in_scadenza.html"));
    return TypedCellWindow{form, form->JvSg};
  };
  const auto codes = [] {
    auto form = std::make_shared<accounts::TFormCodMov>();
    return TypedCellWindow{form, form->Grids.income_};
  };
  // The bank receipts' file with one receipt.
  const auto receipts = [] {
    accounts::PrepareRibaWindow(1, QString());
    QStringList& receipt = accounts::RibaWindow().detail[0];
    receipt[1] = QStringLiteral("28/01/2027");
    receipt[2] = QStringLiteral("12250");
    receipt[3] = QStringLiteral("Fattura N.41 del 12/12/2026");
    receipt[5] = QStringLiteral("Rossi Forniture S.r.l.");
    accounts::RecalculateRibaTotals();
    auto form = std::make_shared<accounts::TFormRiBa>();
    form->Open();
    form->PageControl1->setCurrentWidget(form->FilePage);
    return TypedCellWindow{form, form->GridDetail};
  };
  const auto standardEntries = [] { return StandardEntriesTable(true); };
  const auto statement = [] {
    auto form = std::make_shared<accounts::TFormEstCon>(nullptr, nullptr, true);
    return TypedCellWindow{form, form->JvSg};
  };
  using accounts::kCardDay;
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"card, a day past the month's last", card, 4, kCardDay, QStringLiteral("45"),
           QStringLiteral("Giorno errato"), 4, accounts::kCardCode, QStringLiteral("45")},
          {"card, an amount that is no number", card, 1, accounts::kCardExpense, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)\nImporto errato"), 2, kCardDay, QStringLiteral("tre")},
          {"collection kinds, \"+\" copies the cell above, Enter goes on to the first account", kinds, 1,
           accounts::kKindDescription, QStringLiteral("+"), QString(), 1, accounts::kKindAccount1,
           QStringLiteral("Contanti")},
          {"deadlines, an amount that is no number, Enter goes on to the next row's date, told once", deadlines, 0,
           accounts::kDeadlineAmount, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)\nDati numerici errati -> Scadenze [tre]"), 1,
           accounts::kDeadlineDate, QStringLiteral("tre")},
          {"deadlines, a date that is no date, Enter goes on to the description", deadlines, 0, accounts::kDeadlineDate,
           QStringLiteral("31/11/2026"), testing_support::BadDateMessage(QStringLiteral("31/11/2026")), 0,
           accounts::kDeadlineDescription, QStringLiteral("30/11/2026"), testing_support::GridCellEntry::Typing, true},
          {"movement codes, a code already there, Enter goes on to its description", codes, 1, 0,
           QStringLiteral("E0001"), QStringLiteral("Codice \"E0001\" duplicato"), 1, 1, QStringLiteral("E0001")},
          {"bank receipts, an amount that is no number", receipts, 0, 2, QStringLiteral("tre"),
           QStringLiteral("Numero \"tre\" errato"), 0, 2, QStringLiteral("tre")},
          {"standard entries, \"+\" copies the code above, Enter goes on to the note", standardEntries, 1, 1,
           QStringLiteral("+"), QString(), 1, 2, QStringLiteral("U0010")},
          {"statement, an amount that is no number", statement, 0, accounts::kStDebit, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 0, accounts::kStCredit, QStringLiteral("tre")},
          {"statement, Enter after \"Avere\" goes to the next row's date", statement, 0, accounts::kStCredit,
           QStringLiteral("12"), QString(), 1, accounts::kStDate, QStringLiteral("12,00")},
      },
      port);
}

// The tables a row is chosen from, not unlocked with "Modifica": Invio pressed where the focus is
// after a click on a cell, and again, never chooses (a choice is "OK", a double click or Invio in
// the search box). The kinds' table goes on across the row, the standard entries stay on the cell.
TEST_F(AccountsTypedCellsTest, InvioOnATableNotUnlockedStaysInTheGrid) {
  struct Case {
    const char* name;
    std::function<TypedCellWindow()> open;
    std::function<bool(QWidget&)> chosen;
    const char* after;  // "row,column" after the first and the second Invio
  };
  const Case cases[] = {
      {"collection kinds",
       [] {
         auto form = std::make_shared<accounts::TFormTabInP>(
             accounts::CollectionKindsRequest{QStringLiteral("Tipi di Incassi"), QString(), true, true},
             accounts::KindRows{{QStringLiteral("Contanti"), QStringLiteral("Cassa"), QStringLiteral("E0001"),
                                 QString(), QString(), QString()}});
         return TypedCellWindow{form, form->StringGrid1};
       },
       [](QWidget& w) { return static_cast<accounts::TFormTabInP&>(w).answer().chosen; }, "0,1 0,2"},
      {"standard entries", [] { return StandardEntriesTable(false); },
       [](QWidget& w) { return static_cast<QDialog&>(w).result() == QDialog::Accepted; }, "0,0 0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypedCellWindow shown = c.open();
    QWidget& window = *shown.window;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    QTableView& grid = *shown.grid;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
    QStringList after;
    for (int press = 0; press < 2; ++press) {
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_TRUE(window.isVisible());
      EXPECT_FALSE(c.chosen(window));
      after << QStringLiteral("%1,%2").arg(grid.currentIndex().row()).arg(grid.currentIndex().column());
    }
    EXPECT_EQ(after.join(u' ').toStdString(), c.after);
    window.close();
  }
}

// The card opens with the cursor on the first empty row's day. The user clicks that cell (and
// types, or presses F2 and types), or clicks a note, leaves its editor with Escape and clicks the
// note again, and types at once, without waiting: every key typed is in the cell, and Invio moves
// on as after any typed cell.
TEST_F(AccountsTypedCellsTest, KeysTypedAtOnceAfterAClickOnTheCursorsCellAreAllTyped) {
  struct Case {
    const char* name;
    int row, column;
    bool clickTwice;  // clicked, Escape, clicked again: the second click on the cursor's cell
    bool f2;          // F2 pressed after the click, before the keys
    const char* keys;
    const char* written;
    int nextColumn;
  };
  const Case cases[] = {
      {"the day the card opens on", 3, accounts::kCardDay, false, false, "10", "10", accounts::kCardCode},
      {"the same day, F2 first", 3, accounts::kCardDay, false, true, "12", "12", accounts::kCardCode},
      {"a note of a loaded row", 1, accounts::kCardNote, true, false, "Affitto aprile", "Affitto aprile",
       accounts::kCardExpense},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    accounts::TFormpScheda card;
    card.show();
    card.activateWindow();
    QApplication::setActiveWindow(&card);
    QApplication::processEvents();
    QTableView& grid = *card.JvSg;
    ASSERT_EQ(grid.currentIndex(), grid.model()->index(3, accounts::kCardDay)) << "the cursor at opening";
    testing_support::ClickGridCell(grid, c.row, c.column);
    if (c.clickTwice) {
      testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
      ASSERT_TRUE(card.isVisible());
      testing_support::ClickGridCell(grid, c.row, c.column);
    }
    if (c.f2) testing_support::PressWhereTheFocusIs(Qt::Key_F2);
    testing_support::TypeWhereTheFocusIs(QString::fromUtf8(c.keys));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    EXPECT_EQ(card.cellText(c.row, c.column), QString::fromUtf8(c.written));
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(c.row, c.nextColumn));
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(port.messageTexts(), QStringList{});
    card.hide();
  }
}

}  // namespace
