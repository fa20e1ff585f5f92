#pragma once
// The statistics window of one column of a list ("Calcolo ...", TFormArSomm): the number of
// elements and, for a numeric column, the smallest, largest, mean and sum in the column's
// number format; for a text column the longest length.
#include <QString>

namespace masters {

struct ColumnStatistics {
  QString caption;
  int formatCode = 30;
  bool numeric = false;
  int count = 0;
  double minimumOrMaxLength = 0;  // a text column's longest length
  double maximum = 0, sum = 0;
};

// The texts of the window's five values, each followed by one blank; the last three only for a
// numeric column.
struct ColumnStatisticsTexts {
  QString caption;
  QString count;
  QString secondLabel;  // "Minimo" or "Lung. max"
  QString second;
  bool numericShown = false;
  QString maximum, mean, sum;
};
ColumnStatisticsTexts ColumnStatisticsTextsOf(const ColumnStatistics& statistics);

// The window; TFormArSomm installs itself.
class ColumnStatisticsDialog {
 public:
  virtual ~ColumnStatisticsDialog() = default;
  virtual void run(const ColumnStatisticsTexts& texts) = 0;
};
void InstallColumnStatisticsDialog(ColumnStatisticsDialog* dialog);  // not owned; nullptr for none
void ShowColumnStatistics(const ColumnStatistics& statistics);

}  // namespace masters
