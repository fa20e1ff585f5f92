#pragma once
// Dates kept as one integer in records and files: the packed date day + 35 x month + 500 x year
// and the ordering key day + 31 x month + 372 x year, packed and unpacked.
#include <QtGlobal>

namespace core {

int PackDate(int day, int month, int year);        // packs whatever it is given
int PackDateOrZero(int day, int month, int year);  // 0 when day or month is 0
int PackDateKey(int day, int month, int year);     // 0 when day or month is 0
void UnpackDate(int packed, int& day, int& month, int& year);
void UnpackDateWords(int packed, quint16& day, quint16& month, quint16& year);  // of |packed|
void UnpackDateKey(int key, int& day, int& month, int& year);

}  // namespace core
