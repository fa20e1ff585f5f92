// The clock: the system's, or a fixed moment set by a test.
#include "core/clock.h"

#include <optional>

namespace core {
namespace {
std::optional<QDateTime>& Fixed() {
  static std::optional<QDateTime> fixed;  // the tests' seam, outside the reset: a restart in a test keeps its moment
  return fixed;
}
}  // namespace

QDateTime Now() {
  const std::optional<QDateTime>& fixed = Fixed();
  return fixed ? *fixed : QDateTime::currentDateTime();
}
QDate CurrentDate() { return Now().date(); }
void SetFixedClock(const QDateTime& moment) { Fixed() = moment; }
void AdvanceClock(qint64 ms) {
  std::optional<QDateTime>& fixed = Fixed();
  if (fixed) fixed = fixed->addMSecs(ms);
}
void UseSystemClock() { Fixed().reset(); }
bool IsClockFixed() { return Fixed().has_value(); }

}  // namespace core
