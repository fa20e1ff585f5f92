#pragma once
// Column widths of the results grid: defaults from the field lengths, the widths remembered per
// archive, and the widths fitted to the texts.
#include <QString>
#include <functional>

namespace masters {

class SearchDialog;

// Measures a text in the grid's font (pixels); the dialog installs its own.
using TextWidthMeasure = std::function<int(const QString&)>;

int DefaultColumnWidthOfLength(int fieldLength);
void DefaultColumnWidths();
void LoadArchiveColumnWidths();
// The check value of the grid's widths.
double ColumnWidthsCheckValue();
void SaveArchiveColumnWidths();
// Fits the widths to the texts of rows 0 (the titles, measured by `title`) to 600 (by `cell`).
void OptimiseColumnWidths(const TextWidthMeasure& title, const TextWidthMeasure& cell, int clientWidth);
// The same with the installed dialog's measures and room (7 pixels a character and 800 without one).
void OptimiseColumnWidthsInDialog(const SearchDialog* dialog);

}  // namespace masters
