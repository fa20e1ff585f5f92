#pragma once
// The program's clock. Everything that reads the time of day or the computer's date asks here,
// so tests can fix the clock and move it on without waiting.
#include <QDate>
#include <QDateTime>

namespace core {

QDateTime Now();
QDate CurrentDate();
// Whether the clock's date is still `date`: cheap enough to be asked on every read of today.
bool ClockDateIs(const QDate& date);

void SetFixedClock(const QDateTime& moment);  // the clock stands at `moment`
void AdvanceClock(qint64 milliseconds);       // a fixed clock moves on; the system clock ignores it
void UseSystemClock();
bool IsClockFixed();

}  // namespace core
