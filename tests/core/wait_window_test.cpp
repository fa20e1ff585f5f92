/*
 * Checks the wait window logic through the test port, which reports whether the window is shown,
 * where its bar stands and which texts it received. Progress and bar updates on a hidden window
 * only open it, with the bar at 0. Once it is open, they move the bar to the position as a
 * percentage of the total.
 */
#include "core/wait_window.h"

#include "core/clock.h"
#include "support/data_folder_test.h"

using namespace core;

class WaitWindowTest : public testing_support::DataFolderTest {};

TEST_F(WaitWindowTest, ProgressOnAHiddenWindowOpensItWithoutMovingTheBar) {
  UpdateWaitProgress(QStringLiteral("Copia"), 50, 100);
  EXPECT_TRUE(port.waitShown());
  EXPECT_TRUE(WaitWindowGlobals().WaitWindowShown);
  EXPECT_EQ(port.waitBar(), 0);
  EXPECT_EQ(port.waitTexts(), QStringList{QStringLiteral("Copia")});

  UpdateWaitProgress(QStringLiteral("Copia 50"), 50, 100);
  EXPECT_EQ(port.waitBar(), 50);
  // 501 of 1000 is 50.1%, still step 50, so the new text is dropped along with the bar move.
  UpdateWaitProgress(QStringLiteral("Copia ancora 50"), 501, 1000);  // same step: nothing changes
  EXPECT_EQ(port.waitTexts().last(), QStringLiteral("Copia 50"));
  UpdateWaitProgress(QStringLiteral("oltre"), 300, 100);
  EXPECT_EQ(port.waitBar(), 100);
  UpdateWaitMessage(QStringLiteral("solo testo"));
  EXPECT_EQ(port.waitTexts().last(), QStringLiteral("solo testo"));
  EXPECT_EQ(port.waitBar(), 100);
}

TEST_F(WaitWindowTest, BarNeverMovesBack) {
  ShowWaitMessageWithBar(QStringLiteral("Ordinamento "), QStringLiteral("Articoli"));
  EXPECT_EQ(port.waitTexts().last(), QStringLiteral("Ordinamento Articoli"));
  struct Step {
    int position, total, bar;
  };
  // The steps share one window, so their order matters: 30 after 50 leaves the bar at 50, as do a
  // zero total and a negative position. 7 of 10 gives 70, and 11 of 10 would be 110 but stops at
  // 100.
  const Step steps[] = {{50, 100, 50}, {30, 100, 50}, {0, 0, 50}, {-5, 100, 50}, {7, 10, 70}, {11, 10, 100}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.position << "/" << s.total);
    UpdateWaitBar(s.position, s.total);
    EXPECT_EQ(port.waitBar(), s.bar);
  }
}

TEST_F(WaitWindowTest, BarOnAHiddenWindowOpensItEmpty) {
  UpdateWaitBar(40, 100);
  EXPECT_TRUE(port.waitShown());
  EXPECT_EQ(port.waitBar(), 0);
  EXPECT_EQ(port.waitTexts(), QStringList{QString()});
}

TEST_F(WaitWindowTest, HideAndReopen) {
  ShowWaitMessageWith(QStringLiteral("Caricamento "), QStringLiteral("Clienti"));
  HideWaitMessage();
  EXPECT_FALSE(port.waitShown());
  EXPECT_FALSE(WaitWindowGlobals().WaitWindowShown);
  UpdateWaitMessageWith(QStringLiteral("Di nuovo "), QStringLiteral("qui"));
  EXPECT_TRUE(port.waitShown());
  EXPECT_EQ(port.waitTexts().last(), QStringLiteral("Di nuovo qui"));
  FreeWaitWindow();
  EXPECT_FALSE(port.waitShown());
}

TEST_F(WaitWindowTest, ClockLineShowsTimeOfDayAndTimeSinceOpening) {
  // These 5 seconds pass before the opening, so they count in the time of day (10:00:00 + 70 s)
  // but not in the elapsed 65 s.
  AdvanceClock(5000);
  ShowWaitMessage(QStringLiteral("Attendere"));
  AdvanceClock(65000);
  EXPECT_EQ(WaitClockLine(), QStringLiteral("Attendere ... 10:01:10 - 00:01:05"));
}
