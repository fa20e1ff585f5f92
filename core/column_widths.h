#pragma once
// The column widths of the search list, remembered per archive in "LarCol" + archive number +
// ".DAT" in the Sys folder: 91 integer lines, line k the width of column k + 1 of the search
// grid (0 = not set), then one real line, the check value taken when the widths were saved
// (the sum over all columns i from 0 of (i + 1) x width(i)).
#include <QString>
#include <array>

namespace core {

constexpr int kSearchColumnWidthCount = 91;

// The width table kept for the search form.
struct SearchColumnWidthsState {
  std::array<int, kSearchColumnWidthCount> ColumnWidths{};  // [k - 1] = line k = column k + 1
  double ColumnWidthsCheck = 0;                             // the real line
};
SearchColumnWidthsState& SearchColumnWidths();

// The file of an archive: "LarCol" + number (empty for 0) + ".DAT" in the Sys folder.
QString SearchColumnWidthsFilePath(int archiveNumber);

// Clears the table, then reads the file into it; false when the file cannot be read or holds a
// value that is not a number ("Dati numerici errati -> " + file name is shown then).
bool LoadSearchColumnWidths(int archiveNumber);
// Writes the 91 widths and the check value; a failed write is logged by the write check.
bool SaveSearchColumnWidths(int archiveNumber);

// The check value as the file keeps it: a blank (or "-"), 15 significant digits with a decimal
// point, "E", a sign and four exponent digits (" 1.23400000000000E+0003").
QString FormatCheckValue(double value);

}  // namespace core
