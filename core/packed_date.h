#pragma once
// Dates kept as one integer in records and files: the packed date day + 35 x month + 500 x year
// and the ordering key day + 31 x month + 372 x year, with their unpacking and their texts.
#include <QString>
#include <QtGlobal>

namespace core {

int PackDate(int day, int month, int year);        // packs whatever it is given
int PackDateOrZero(int day, int month, int year);  // 0 when day or month is 0
int PackDateKey(int day, int month, int year);     // 0 when day or month is 0
void UnpackDate(int packed, int& day, int& month, int& year);
void UnpackDateWords(int packed, quint16& day, quint16& month, quint16& year);  // of |packed|
void UnpackDateKey(int key, int& day, int& month, int& year);

int PackDateText(const QString& text);                       // 0 when blank or unreadable (no validity check)
int PackDateFromDateTime(double dateTime);                   // 0 for a zero date-time
double PackedDateToDateTime(int packed);                     // EncodeDateOrDefault of its parts
QString PackedDateText(int packed);                          // DateText; empty when packed <= 0
QString PackedKeyDateText(int key);                          // DateText; empty when key <= 0
QString PackedDateNumberText(int day, int month, int year);  // PackDate as plain digits

}  // namespace core
