// The state accessor, the clock and the user port as every later unit relies on them.
#include "core/clock.h"
#include "core/globals.h"
#include "core/ui_port.h"
#include "support/data_folder_test.h"

using namespace core;

class FoundationsTest : public testing_support::DataFolderTest {};

// ProgramClosing is turned on first, so the false read after ResetAllState can come from the reset
// alone.
TEST_F(FoundationsTest, EachTestStartsFromFreshState) {
  EXPECT_FALSE(G().ProgramClosing);
  EXPECT_EQ(G().ApplicationTitle, QStringLiteral("Brisoval"));
  G().ProgramClosing = true;
  ResetAllState();
  EXPECT_FALSE(G().ProgramClosing);
}

TEST_F(FoundationsTest, ClockIsFixedAndMovesOnlyWhenTold) {
  EXPECT_EQ(Now(), startMoment());
  // The step is in milliseconds: 3000 moves Now() on by 3 seconds.
  AdvanceClock(3000);
  EXPECT_EQ(Now(), startMoment().addSecs(3));
  EXPECT_EQ(CurrentDate(), QDate(2026, 12, 12));
}

// The queued 2 goes to the question; the message after it finds the queue used up and gets 1.
// messageTexts keeps the message alone, while boxes counts both.
TEST_F(FoundationsTest, ScriptedPortAnswersFromItsQueueAndRecords) {
  port.answerNext(2);
  BoxRequest q;
  q.text = QStringLiteral("Salvare le modifiche");
  EXPECT_EQ(Ui().showBox(q).answer, 2);
  BoxRequest m;
  m.isMessage = true;
  m.text = QStringLiteral("Inserimento effettuato");
  EXPECT_EQ(Ui().showBox(m).answer, 1);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Inserimento effettuato")});
  EXPECT_EQ(port.boxes().size(), 2);
}

// With nullptr installed Ui() still returns a usable port: a box is answered 0 and a file choice
// gives an empty result.
TEST(UiPortDefault, SilentPortAnswersCancelWhenNoneInstalled) {
  InstallUiPort(nullptr);
  BoxRequest q;
  q.text = QStringLiteral("?");
  EXPECT_EQ(Ui().showBox(q).answer, 0);
  EXPECT_TRUE(Ui().chooseOpenFile({}).isEmpty());
}
