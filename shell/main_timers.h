#pragma once
// The main window's two timers as logic: the backup at a set time (checked every 5 minutes,
// runs once a day: a station left running makes it again each day) and the minute schedule, which only keeps a sequence
// of 9-minute windows (daily times or a repeating interval). Times of day are fractions of a day read from the program
// clock, so tests drive the ticks by setting the clock. The window's QTimers run while Timer1Enabled and
// TimerEcomEnabled (shell/main_window_state.h) say so, and only call the ticks.
namespace core {

inline constexpr int Timer1IntervalMs = 300000;     // 5 minutes
inline constexpr int TimerEcomIntervalMs = 60000;   // 1 minute
inline constexpr double ScheduleWindowMinutes = 9;  // length of one window

// The current time of day as a fraction of a day.
double TimeOfDayNow();
// A time of day as a fraction of a day.
double TimeOfDay(int hour, int minute, int second = 0);

// Backup at a set time. Disarmed, it waits for the next day, which arms it again.
void ArmTimedBackup(bool armed);
// At start: armed when the daily backup is on and its time is not yet past (equal counts as
// not yet past).
bool TimedBackupStillAhead();
void TimedBackupTick();  // runs the backup once a day, when armed and its time has come
void Timer1Timer();      // the 5-minute tick

// Minute schedule.
void ArmSchedule(bool on);
// The window hour:minute to hour:minute + 9 after base (0: a time of day; the current time: a
// window relative to now); a negative value, or both 0, gives no window (-1, -1).
void SetScheduleWindow(int hour, int minute, double base);
void NextScheduleWindow();  // the next of the four daily times, or no window
void ScheduleTick();
void Timer_EcomTimer();  // the 1-minute tick

}  // namespace core
