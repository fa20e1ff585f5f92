// The backup at a set time and the minute schedule of the main window.
#include "shell/main_timers.h"

#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "exchange/backup_services.h"
#include "shell/main_window_state.h"

namespace core {

// Decides on each timer tick whether the daily backup is due and which schedule window is current.
// Both timers share MainWindowState: the arming functions set the flags that keep the timers
// running, and the ticks compare the clock with fractions of a day, 9:30 being 34200 / 86400 =
// 0.3958. The backup is armed again when the date moves on, while the schedule steps through its
// windows and disarms at the fourth daily one.
double TimeOfDayNow() { return Now().time().msecsSinceStartOfDay() / 86400000.0; }

double TimeOfDay(int hour, int minute, int second) { return ((hour * 60.0 + minute) * 60.0 + second) / 86400.0; }

void ArmTimedBackup(bool armed) {
  MainWindowState& w = MainWindowGlobals();
  w.TimedBackupArmed = armed;
  // Disarmed, today's backup is done (or its time was past at the start): the timer keeps
  // ticking, so that the next day arms it again.
  if (!armed) w.TimedBackupDay = CurrentDate();
  w.Timer1Enabled = SystemData().TimedBackupEnabled;
}

bool TimedBackupStillAhead() {
  const SystemDataState& s = SystemData();
  return s.TimedBackupEnabled && TimeOfDay(qint16(s.TimedBackupHour), qint16(s.TimedBackupMinute)) >= TimeOfDayNow();
}

void TimedBackupTick() {
  const SystemDataState& s = SystemData();
  MainWindowState& w = MainWindowGlobals();
  // With a backup at 22:00, the first tick after midnight arms it, and the next test then holds it
  // back until 22:00. An invalid day means none was recorded yet, so nothing is armed here.
  if (!w.TimedBackupArmed && w.TimedBackupDay.isValid() && CurrentDate() > w.TimedBackupDay) ArmTimedBackup(true);
  if (!w.TimedBackupArmed) return;
  if (TimeOfDayNow() < TimeOfDay(qint16(s.TimedBackupHour), qint16(s.TimedBackupMinute))) return;
  // Disarming first records the day on which the backup starts, so one that runs past midnight
  // still counts for that day.
  ArmTimedBackup(false);
  exchange::RunPeriodicBackup(false);
}

void Timer1Timer() {
  if (SystemData().TimedBackupEnabled) TimedBackupTick();
}

void ArmSchedule(bool on) {
  const CustomisationState& c = Customisation();
  MainWindowState& w = MainWindowGlobals();
  w.ScheduleArmed = on;
  w.TimerEcomEnabled = on && (c.ScheduleDailyTimes || c.ScheduleInterval);
}

void SetScheduleWindow(int hour, int minute, double base) {
  MainWindowState& w = MainWindowGlobals();
  if (hour < 0 || minute < 0 || (hour == 0 && minute == 0)) {
    // -1 differs from the 0 of a window not yet computed, so ScheduleTick does not start the
    // sequence over.
    w.ScheduleWindowStart = -1;
    w.ScheduleWindowEnd = -1;
    return;
  }
  // A window that would end at midnight or later simply lasts until the day ends.
  w.ScheduleWindowStart = base + TimeOfDay(hour, minute);
  w.ScheduleWindowEnd = base + TimeOfDay(hour, minute) + ScheduleWindowMinutes / 1440.0;
}

void NextScheduleWindow() {
  MainWindowState& w = MainWindowGlobals();
  // The count before the increment picks the pair: 1 reads times[2] and times[3], 3 reads times[6]
  // and times[7], 4 gives no window.
  const int taken = w.ScheduleWindowCount++;
  if (taken >= 1 && taken <= 3) {
    const int* times = Customisation().ScheduleTimes;
    SetScheduleWindow(times[2 * taken], times[2 * taken + 1], 0);
  } else {
    SetScheduleWindow(-1, -1, 0);
  }
}

void ScheduleTick() {
  const CustomisationState& c = Customisation();
  MainWindowState& w = MainWindowGlobals();
  const double now = TimeOfDayNow();
  if (w.ScheduleWindowStart == 0) {
    if (c.ScheduleDailyTimes) {
      SetScheduleWindow(c.ScheduleTimes[0], c.ScheduleTimes[1], 0);
      w.ScheduleWindowCount = 1;
      if (now >= w.ScheduleWindowEnd) {
        if (c.ScheduleInterval) {
          // One minute from now, because 0:00 would mean no window; a later tick inside it starts
          // the interval.
          SetScheduleWindow(0, 1, now);
        } else {
          while (now >= w.ScheduleWindowEnd && w.ScheduleWindowCount <= 4) NextScheduleWindow();
        }
      }
    } else if (c.ScheduleInterval) {
      SetScheduleWindow(c.ScheduleIntervalHours, c.ScheduleIntervalMinutes, now);
    }
  }
  if (now < w.ScheduleWindowStart || now > w.ScheduleWindowEnd) return;
  // A count of 4 means the window just reached is the fourth daily one. While the interval is on
  // the count stays below that, so the schedule goes on.
  if (w.ScheduleWindowCount >= 4) ArmSchedule(false);
  if (c.ScheduleDailyTimes && !c.ScheduleInterval) NextScheduleWindow();
  if (c.ScheduleInterval) SetScheduleWindow(c.ScheduleIntervalHours, c.ScheduleIntervalMinutes, now);
}

void Timer_EcomTimer() {
  if (MainWindowGlobals().ScheduleArmed) ScheduleTick();
}

}  // namespace core
