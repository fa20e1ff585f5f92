// Message boxes held for a piece of work: kept and not drawn while it runs (their errors in the
// error log all the same), questions asked at once; then drawn in order, or dropped when the work
// says what happened in its own box.
#include "core/held_message_boxes.h"

#include "core/ansi_codec.h"
#include "core/messages.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace held_message_boxes_test {

using namespace core;

class HeldMessageBoxesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().SysFolder = dataFolder();
  }
  QString errorLog() const { return DecodeAnsi(readFile(QStringLiteral("ErrorNumGlobal.tmp"))); }
};

TEST_F(HeldMessageBoxesTest, DroppedBoxesAreNotDrawnButTheirErrorsAreLogged) {
  {
    HeldMessageBoxes held;
    ShowError(QStringLiteral("Impossibile scrivere il file A"));
    ShowError(QStringLiteral("Impossibile scrivere il file B"));
    EXPECT_TRUE(port.boxes().isEmpty());
    held.drop();
    ShowError(QStringLiteral("Vendita da aggiornare"));  // the work's own box, after the hold
  }
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Vendita da aggiornare")});
  EXPECT_EQ(port.beeps(), 1);
  EXPECT_TRUE(errorLog().contains(QStringLiteral("Impossibile scrivere il file A")));
  EXPECT_TRUE(errorLog().contains(QStringLiteral("Impossibile scrivere il file B")));
}

TEST_F(HeldMessageBoxesTest, ReleasedBoxesAreDrawnInOrderAndQuestionsAskAtOnce) {
  bool answered = false;
  {
    HeldMessageBoxes held;
    ShowWarning(QStringLiteral("prima"));
    port.answerNext(1);
    answered = AskYesNo(QStringLiteral("Continuo"));
    EXPECT_EQ(port.boxes().size(), 1) << "the question only";
    ShowMessageText(QStringLiteral("seconda"));
  }  // released as it ends
  EXPECT_TRUE(answered);
  ASSERT_EQ(port.boxes().size(), 3);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Continuo"));
  EXPECT_EQ(port.messageTexts(), (QStringList{QStringLiteral("Attenzione: prima"), QStringLiteral("seconda")}));
  EXPECT_EQ(port.beeps(), 1);
  ShowMessageText(QStringLiteral("dopo"));  // the port is the test's again
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("dopo"));
}

}  // namespace held_message_boxes_test
