#pragma once
// Packed dates and date keys (core/packed_date_numbers.h) read from date texts and written as
// texts and date-time values.
#include <QString>

#include "core/packed_date_numbers.h"  // the packing itself goes with the packed dates' texts

namespace core {

int PackDateText(const QString& text);                       // 0 when blank or unreadable (no validity check)
int PackDateFromDateTime(double dateTime);                   // 0 for a zero date-time
double PackedDateToDateTime(int packed);                     // EncodeDateOrDefault of its parts
QString PackedDateText(int packed);                          // DateText; empty when packed <= 0
QString PackedKeyDateText(int key);                          // DateText; empty when key <= 0
QString PackedDateNumberText(int day, int month, int year);  // PackDate as plain digits

}  // namespace core
