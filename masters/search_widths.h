#pragma once
// Column widths of the results grid: defaults from the field lengths, the widths remembered per
// archive, and the widths fitted to the texts.
#include <functional>

#include <QString>

namespace masters {

// Measures a text in the grid's font (pixels); the dialog installs its own.
using TextWidthMeasure = std::function<int(const QString&)>;

int DefaultColumnWidthOfLength(int fieldLength);
void DefaultColumnWidths();
void LoadArchiveColumnWidths();
// The check value of the grid's widths.
double ColumnWidthsCheckValue();
void SaveArchiveColumnWidths();
void OptimiseColumnWidths(const TextWidthMeasure& measure, int clientWidth);

}  // namespace masters
