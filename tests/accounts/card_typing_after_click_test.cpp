// The monthly card typed into as a quick typist does: a click on the cell the cursor is already on
// and the keys at once, before the double-click time has passed; the card as the program opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "accounts/cash_book_card.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_forms.h"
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

}  // namespace
