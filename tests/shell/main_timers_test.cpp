/*
 * Drives the main window's timer handlers by hand, so no real time passes: a test sets the
 * options, arms a timer, fixes the clock, calls the tick and reads the shared MainWindowGlobals
 * state. Backup ticks are judged by the blocking messages that reach the port, schedule ticks by
 * the window they leave behind. The clock must be set before a tick, since the tick compares its
 * times with it.
 */
#include "shell/main_timers.h"

#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "shell/main_window_state.h"
#include "support/data_folder_test.h"

namespace {

using core::MainWindowGlobals;
using core::TimeOfDay;

class MainTimersTest : public testing_support::DataFolderTest {
 protected:
  // Each automatic backup run meets the blocking file and says so: the runs are counted
  // without copying anything.
  void SetUp() override {
    DataFolderTest::SetUp();
    writeFile(QStringLiteral("NoSalvataggioPeriodico.txt"), {});
  }
  void at(int hour, int minute, int second = 0) {
    core::SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(hour, minute, second)));
  }
  int backups() const {
    return int(port.messageTexts().count(
        QStringLiteral("Salvataggi bloccati dalla presenza del file: \"NoSalvataggioPeriodico.txt\"")));
  }
  // Takes hour and minute pairs, at most four, and zeroes the rest of the eight slots so that no
  // earlier time stays; a 0:00 pair counts as no time.
  void dailyTimes(std::initializer_list<int> pairs) {
    core::CustomisationState& c = core::Customisation();
    c.ScheduleDailyTimes = true;
    int i = 0;
    for (int v : pairs) c.ScheduleTimes[i++] = v;
    for (; i < 8; ++i) c.ScheduleTimes[i] = 0;
  }
};

// A station left running makes the backup at its time once a day: the start's day only when the
// time is still ahead, and every following day.
TEST_F(MainTimersTest, BackupAtSetTimeRunsOnceADay) {
  struct Case {
    QTime start;
    bool armed;
    int firstDay, twoDays;
  };
  const Case cases[] = {
      {QTime(10, 29), true, 1, 2},
      {QTime(10, 30), true, 1, 2},  // equal counts as not yet past
      {QTime(10, 31), false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.toString().toStdString());
    // The folders are copied before the reset and put back after it, so that the ticks still meet
    // the blocking file in this test's folder.
    const core::WorkingFoldersState folders = core::WorkingFolders();
    core::ResetAllState();
    core::WorkingFolders() = folders;
    port.clear();
    core::SystemDataState& s = core::SystemData();
    s.TimedBackupEnabled = true;
    s.TimedBackupHour = 10;
    s.TimedBackupMinute = 30;
    at(c.start.hour(), c.start.minute());
    core::ArmTimedBackup(core::TimedBackupStillAhead());
    EXPECT_EQ(MainWindowGlobals().TimedBackupArmed, c.armed);
    EXPECT_TRUE(MainWindowGlobals().Timer1Enabled);
    // A tick every 5 minutes, the clock moving on while the program runs, for two days.
    const QDateTime start(QDate(2026, 12, 12), c.start);
    int firstDay = -1;
    // 288 ticks of 300 seconds make a day. From 10:29 the runs come at the 10:34 ticks of the
    // first two days; the last tick falls at 10:24 on the third, before another is due.
    for (int k = 0; k < 2 * 288; ++k) {
      core::SetFixedClock(start.addSecs(k * 300));
      // Read before the tick at the first time past midnight, so the new day's run cannot enter
      // the first day's count; -1 means not read yet.
      if (firstDay < 0 && core::CurrentDate() > start.date()) firstDay = backups();
      core::Timer1Timer();
    }
    EXPECT_EQ(firstDay, c.firstDay) << "the first day";
    EXPECT_EQ(backups(), c.twoDays);
    EXPECT_TRUE(MainWindowGlobals().Timer1Enabled) << "ticking for the next day";
  }
}

TEST_F(MainTimersTest, BackupWaitsUntilItsMinute) {
  core::SystemDataState& s = core::SystemData();
  s.TimedBackupEnabled = true;
  s.TimedBackupHour = 10;
  s.TimedBackupMinute = 30;
  at(10, 29);
  core::ArmTimedBackup(core::TimedBackupStillAhead());
  at(10, 29, 59);
  core::Timer1Timer();
  EXPECT_EQ(backups(), 0);
  at(10, 30);
  core::Timer1Timer();
  EXPECT_EQ(backups(), 1);
  // A daily backup switched off is never run by the tick.
  core::ArmTimedBackup(true);
  s.TimedBackupEnabled = false;
  core::Timer1Timer();
  EXPECT_EQ(backups(), 1);
}

TEST_F(MainTimersTest, ScheduleWindows) {
  struct Case {
    int hour, minute;
    double base;
    double start, end;
  };
  // A window lasts nine minutes from the base plus hour and minute: 10:55 ends at 11:04, and 0:30
  // on a base of 12:00 gives 12:30 to 12:39. A negative part, or 0:00, gives -1 at both ends: no
  // window.
  const Case cases[] = {
      {0, 0, 0, -1, -1},
      {-1, 5, 0, -1, -1},
      {3, -1, 0, -1, -1},
      {10, 55, 0, TimeOfDay(10, 55), TimeOfDay(11, 4)},
      {0, 30, TimeOfDay(12, 0), TimeOfDay(12, 30), TimeOfDay(12, 39)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour * 100 + c.minute);
    core::SetScheduleWindow(c.hour, c.minute, c.base);
    EXPECT_NEAR(MainWindowGlobals().ScheduleWindowStart, c.start, 1e-9);
    EXPECT_NEAR(MainWindowGlobals().ScheduleWindowEnd, c.end, 1e-9);
  }
}

TEST_F(MainTimersTest, DailyScheduleSkipsPastWindowsAndEndsAfterTheLast) {
  dailyTimes({9, 0, 14, 0});
  core::ArmSchedule(true);
  EXPECT_TRUE(MainWindowGlobals().TimerEcomEnabled);
  at(12, 0);
  core::Timer_EcomTimer();
  EXPECT_NEAR(MainWindowGlobals().ScheduleWindowStart, TimeOfDay(14, 0), 1e-9);
  EXPECT_NEAR(MainWindowGlobals().ScheduleWindowEnd, TimeOfDay(14, 9), 1e-9);
  // This tick falls inside the 14:00 to 14:09 window and moves on to the next one; the remaining
  // slots are zero, so the start becomes -1.
  at(14, 5);
  core::Timer_EcomTimer();
  EXPECT_EQ(MainWindowGlobals().ScheduleWindowStart, -1);  // no window left
  at(23, 0);
  core::Timer_EcomTimer();
  EXPECT_EQ(MainWindowGlobals().ScheduleWindowStart, -1);
}

TEST_F(MainTimersTest, FourthDailyWindowDisarmsTheSchedule) {
  dailyTimes({8, 0, 9, 0, 10, 0, 11, 0});
  core::ArmSchedule(true);
  // The 7:01 tick only picks the 8:00 window. Each later one lands a minute inside its window and
  // moves on, until 11:01 uses up the fourth.
  const int ticks[] = {7, 8, 9, 10, 11};
  for (int hour : ticks) {
    at(hour, 1);
    core::Timer_EcomTimer();
  }
  EXPECT_FALSE(MainWindowGlobals().ScheduleArmed);
  EXPECT_FALSE(MainWindowGlobals().TimerEcomEnabled);
  EXPECT_EQ(MainWindowGlobals().ScheduleWindowStart, -1);
}

TEST_F(MainTimersTest, IntervalScheduleMovesWithNow) {
  core::CustomisationState& c = core::Customisation();
  c.ScheduleInterval = true;
  c.ScheduleIntervalHours = 0;
  c.ScheduleIntervalMinutes = 30;
  core::ArmSchedule(true);
  at(12, 0);
  core::Timer_EcomTimer();
  EXPECT_NEAR(MainWindowGlobals().ScheduleWindowStart, TimeOfDay(12, 30), 1e-9);
  // The next window counts from the tick, not from the old start: 12:31 plus 30 minutes is 13:01,
  // where the old start would give 13:00.
  at(12, 31);
  core::Timer_EcomTimer();
  EXPECT_NEAR(MainWindowGlobals().ScheduleWindowStart, TimeOfDay(13, 1), 1e-9);
  EXPECT_TRUE(MainWindowGlobals().ScheduleArmed);
}

// Neither kind of schedule is switched on here, so arming is recorded but there is nothing for the
// timer to wait for.
TEST_F(MainTimersTest, ScheduleWithoutTimesOrIntervalLeavesItsTimerStopped) {
  core::ArmSchedule(true);
  EXPECT_TRUE(MainWindowGlobals().ScheduleArmed);
  EXPECT_FALSE(MainWindowGlobals().TimerEcomEnabled);
}

}  // namespace
