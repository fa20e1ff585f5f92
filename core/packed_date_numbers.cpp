// Packed dates and date keys, packed and unpacked.
#include "core/packed_date_numbers.h"

#include <cstdlib>

namespace core {

int PackDate(int day, int month, int year) { return day + 35 * month + 500 * year; }

int PackDateOrZero(int day, int month, int year) { return day == 0 || month == 0 ? 0 : PackDate(day, month, year); }

int PackDateKey(int day, int month, int year) { return day == 0 || month == 0 ? 0 : day + 31 * month + 372 * year; }

void UnpackDate(int packed, int& day, int& month, int& year) {
  year = packed / 500;
  month = (packed % 500) / 35;
  day = (packed % 500) % 35;
}

void UnpackDateWords(int packed, quint16& day, quint16& month, quint16& year) {
  int d = 0, m = 0, y = 0;
  UnpackDate(std::abs(packed), d, m, y);
  day = static_cast<quint16>(d);
  month = static_cast<quint16>(m);
  year = static_cast<quint16>(y);
}

// The key of day 1 of month 1 is 32 above 372 x year, so unpacking starts from key - 32;
// taken directly, 31sts and December dates would come back as the next month or year.
void UnpackDateKey(int key, int& day, int& month, int& year) {
  const int t = key - 32;
  year = t / 372;
  month = (t % 372) / 31 + 1;
  day = (t % 372) % 31 + 1;
}

}  // namespace core
