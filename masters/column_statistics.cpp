// The texts of the column statistics window and its opening.
#include "masters/column_statistics.h"

#include "core/number_format.h"

namespace masters {

namespace column_statistics_detail {
// Turns a column's figures into display texts and hands them to the installed dialog. The
// formatting keeps no state of its own; showing the window does nothing while no dialog is
// installed.
ColumnStatisticsDialog* g_columnStatisticsDialog = nullptr;

QString Shown(int code, double value) { return core::FormatNumber(code, false, value) + u' '; }
}  // namespace column_statistics_detail

using namespace column_statistics_detail;

ColumnStatisticsTexts ColumnStatisticsTextsOf(const ColumnStatistics& s) {
  ColumnStatisticsTexts t;
  t.caption = s.caption;
  // The count has its own format code, as the column's code applies to its values.
  t.count = Shown(1, s.count);
  t.secondLabel = s.numeric ? QStringLiteral("Minimo") : QStringLiteral("Lung. max");
  t.second = Shown(s.formatCode, s.minimumOrMaxLength);
  t.numericShown = s.numeric;
  if (s.numeric) {
    t.maximum = Shown(s.formatCode, s.maximum);
    // An empty column gives a mean of 0 instead of a division by zero.
    t.mean = Shown(s.formatCode, s.count != 0 ? s.sum / s.count : 0);
    t.sum = Shown(s.formatCode, s.sum);
  }
  return t;
}

void InstallColumnStatisticsDialog(ColumnStatisticsDialog* dialog) { g_columnStatisticsDialog = dialog; }

void ShowColumnStatistics(const ColumnStatistics& statistics) {
  if (g_columnStatisticsDialog) g_columnStatisticsDialog->run(ColumnStatisticsTextsOf(statistics));
}

}  // namespace masters
