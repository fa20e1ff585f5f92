// The monthly card and the accounts' tables typed into as a quick typist does: a click on the cell the cursor is
// already on and the keys at once, before the double-click time has passed; the card as the program opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "accounts/cash_book_card.h"
#include "accounts/collection_kinds.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/collection_kinds_form.h"
#include "accounts/forms/standard_entries_form.h"
#include "accounts/standard_entries.h"
#include "march_cash_card.h"
#include "support/data_folder_test.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::ModalScript;
using testing_support::On;

class CardTypingAfterClickTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts_testing::WriteMarchCashCard();
    accounts::InstallCashBookForms();
  }
};

// The card opens with the cursor on the day of its first empty row (row 4): that cell clicked,
// "10" typed at once and Invio.
TEST_F(CardTypingAfterClickTest, KeysTypedRightAfterAClickOnTheCurrentCellAreKept) {
  const struct {
    const char* name;
    bool waitForTheEditor;  // the user waits until the cell's editor shows
    bool locked;            // "Blocca modifica accidentale della P. Nota" ticked
    const char* written;
    int columnAfterInvio;
  } cases[] = {
      {"typed at once", false, false, "10", accounts::kCardCode},
      {"typed once the editor shows", true, false, "10", accounts::kCardCode},
      {"a locked card", true, true, "", accounts::kCardCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.locked) port.answerNext(2);  // "Annulla": "Salvare le modifiche" answered No
    QString written;
    QString editorShown;
    int row = -1, column = -1;
    bool stayedOpen = false;
    ModalScript script({On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
      if (c.locked) card.CheckBox4->setChecked(true);
      ASSERT_EQ(card.JvSg->currentIndex().row(), 3);
      testing_support::ClickGridCell(*card.JvSg, 3, accounts::kCardDay);
      if (c.waitForTheEditor)
        QTest::qWait(QApplication::doubleClickInterval() * 2);  // longer than Qt's wait for a second click
      editorShown = qobject_cast<QLineEdit*>(QApplication::focusWidget()) ? "editor" : "no editor";
      testing_support::TypeWhereTheFocusIs(QStringLiteral("10"));
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      written = card.cellText(3, accounts::kCardDay);
      row = card.JvSg->currentIndex().row();
      column = card.JvSg->currentIndex().column();
      stayedOpen = card.isVisible();
      QTest::mouseClick(card.Button_Ann, Qt::LeftButton);
    })});
    script.start();
    accounts::RunCashBookCard();
    ASSERT_EQ(script.done(), 1u);
    EXPECT_EQ(editorShown.toStdString(), c.waitForTheEditor && !c.locked ? "editor" : "no editor");
    EXPECT_EQ(written.toStdString(), c.written);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, c.columnAfterInvio);
    EXPECT_TRUE(stayedOpen);
    port.clear();
  }
}

// The tables of collection kinds and of standard entries, unlocked with "Modifica": a cell typed,
// left with Escape, clicked again and typed over at once.
TEST_F(CardTypingAfterClickTest, TheTablesTakeKeysTypedRightAfterAClickOnTheCurrentCell) {
  const QString entries = accounts::StandardEntriesPath(accounts::GetStandardEntriesFileName());
  const struct {
    const char* name;
    std::function<std::shared_ptr<QDialog>(QTableWidget*&)> open;
  } cases[] = {
      {"collection kinds",
       [](QTableWidget*& grid) {
         auto form = std::make_shared<accounts::TFormTabInP>(
             accounts::CollectionKindsRequest{QStringLiteral("Tipi di Incassi"), QString(), false, true},
             accounts::KindRows{});
         form->unlock();  // "Modifica"
         grid = form->StringGrid1;
         return form;
       }},
      {"standard entries",
       [&entries](QTableWidget*& grid) {
         auto form = std::make_shared<accounts::TFormTabSch>(
             accounts::StandardEntriesRequest{QStringLiteral("Tabella Registrazioni Standard"), entries, QString()});
         form->Button_Modifica->click();
         grid = form->StringGrid1;
         return form;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTableWidget* grid = nullptr;
    const std::shared_ptr<QDialog> form = c.open(grid);
    testing_support::ClickGridCell(*grid, 1, 2);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Bonifico"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
    ASSERT_TRUE(form->isVisible()) << "Escape left the cell only";
    testing_support::ClickGridCell(*grid, 1, 2);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Assegno"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    EXPECT_EQ(grid->item(1, 2) ? grid->item(1, 2)->text().toStdString() : std::string(), "Assegno");
    EXPECT_TRUE(form->isVisible());
  }
}

}  // namespace
