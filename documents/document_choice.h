#pragma once
// A document chosen in a dialog by kind, series, year and internal number made the current one,
// so the store's routines read and write its files.
namespace documents {

void MakeDocumentCurrent(int kind, int series, int year, int number);

}  // namespace documents
