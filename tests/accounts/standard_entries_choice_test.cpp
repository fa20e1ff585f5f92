// The standard entries table chosen from by the user's keys and mouse: a double click on a row of
// the locked table, or Invio or Tab in the search box, chooses the row and closes the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/cash_book_accounts.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/standard_entries_form.h"
#include "accounts/standard_entries.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace standard_entries_choice_test {

using testing_support::ModalScript;
using testing_support::On;

// Checks that picking a row of the standard entries table, by double click or from the search box,
// returns that entry and closes the window. SetUp stores a table of two entries for the account
// "Cassa"; each test passes its user actions to choose(), which opens the table, runs them inside
// it and hands back the chosen entry as text. The window is modal, so the actions are scripted
// before it opens.
class StandardEntriesChoiceTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    accounts::InstallCashBookForms();
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    // Asked after the account is selected, since the call takes no argument and can only go by the
    // current state.
    name = accounts::GetStandardEntriesFileName();
    // Row 0 is "Affitto" and row 1 "Telefono", the row both tests choose. If saving fails, the
    // ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(
        accounts::SaveStandardEntries(accounts::StandardEntriesPath(name),
                                      {{QStringLiteral("Affitto"), QStringLiteral("5"), QStringLiteral("U0010"),
                                        QString(), QStringLiteral("500,00"), QStringLiteral("mese")},
                                       {QStringLiteral("Telefono"), QStringLiteral("12"), QStringLiteral("U0020"),
                                        QString(), QStringLiteral("40,00"), QString()}}));
  }
  // The table opened as the card's "Tab." opens it, `act` done in it; the entry chosen, and
  // whether the window was closed by what `act` did.
  QString choose(const std::function<void(accounts::TFormTabSch&)>& act, bool& closed) {
    closed = false;
    // The script must be started before ChooseStandardEntry, which does not return until the
    // window is closed.
    ModalScript script({On<accounts::TFormTabSch>([&](accounts::TFormTabSch& table) {
      table.activateWindow();
      (void)QTest::qWaitForWindowActive(&table);
      act(table);
      // Read before the reject() below, so it is true only when `act` itself closed the window.
      // The reject() keeps a failed choice from leaving the test stuck in the open window.
      closed = !table.isVisible();
      if (!closed) table.reject();
    })});
    script.start();
    const QString chosen = accounts::ChooseStandardEntry(QStringLiteral("Tabella"), name, QString());
    EXPECT_EQ(script.done(), 1u) << "the table did not open";
    return chosen;
  }
  // File name of the table, set in SetUp and passed on by choose().
  QString name;
};

TEST_F(StandardEntriesChoiceTest, ADoubleClickOnARowOfTheLockedTableChoosesIt) {
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "after a filter" : "the whole table");
    bool closed = false;
    const QString chosen = choose(
        [&](accounts::TFormTabSch& table) {
          if (filtered) {
            QTest::mouseClick(table.Edit_Cerca, Qt::LeftButton);
            testing_support::TypeWhereTheFocusIs(QStringLiteral("tel"));
          }
          QTableWidget& grid = *table.StringGrid1;
          // Filtering by "tel" leaves "Telefono" alone on row 0; in the whole table it is on row
          // 1.
          const int row = filtered ? 0 : 1;
          // A double click's first press is a click.
          testing_support::ClickGridCell(grid, row, 2);
          // visualRect is in viewport coordinates, hence the double click is sent to the viewport
          // and not to the grid.
          const QRect cell = grid.visualRect(grid.model()->index(row, 2));
          QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        },
        closed);
    EXPECT_TRUE(closed);
    // The six fields joined by "|": the fourth is empty, giving "||", and so is the sixth, giving
    // the final "|".
    EXPECT_EQ(chosen.toStdString(), "Telefono|12|U0020||40,00|");
  }
}

TEST_F(StandardEntriesChoiceTest, InvioOrTabInTheSearchBoxChoosesTheRowFound) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Invio" : "Tab");
    bool closed = false;
    QString typed;
    const QString chosen = choose(
        [&](accounts::TFormTabSch& table) {
          QTest::mouseClick(table.Button_Modifica, Qt::LeftButton);
          QTest::mouseClick(table.ComboBox_Ric, Qt::LeftButton);
          testing_support::TypeWhereTheFocusIs(QStringLiteral("TELEF"));
          // Taken before the key is pressed, because that key is expected to close the window.
          typed = table.ComboBox_Ric->currentText();
          testing_support::PressWhereTheFocusIs(key);
        },
        closed);
    EXPECT_EQ(typed.toStdString(), "TELEF") << "every letter in the box, none in the cell found";
    EXPECT_TRUE(closed);
    EXPECT_EQ(chosen.toStdString(), "Telefono|12|U0020||40,00|");
  }
}

}  // namespace standard_entries_choice_test
