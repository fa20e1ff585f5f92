#pragma once
// What a caller asks of a list's print: its report number, the columns and rows, their
// alignments, the caller's column mask, the title and whether heading and end notes were written.
#include <QSet>
#include <QString>
#include <functional>

namespace printing {

struct ColumnAlignments {
  QSet<int> left, right, centred;
  bool leftByDefault = true;
};

struct GridReportRequest {
  int reportNumber = 0;
  int firstCol = 0;
  int lastCol = -1;  // negative: the grid's last column
  int firstMeasuredRow = 0;
  int lastRow = -1;  // negative: the grid's last row
  int bodyEndRow = 0;
  ColumnAlignments alignments;
  QString* columnMask = nullptr;  // the caller's mask; blank = "SSSSSSSSS"
  QString title;
  QString settingsKey;  // the table print's own settings name; empty: the report number's
  bool hasHeaderNotes = false;
  bool hasEndNotes = false;
  bool lastChosenMode = false;  // the mode of the last report, not the one kept for the number
  // Called before each run with the mode it prints in (true: the graphic table), so that notes
  // sized for one mode follow a switch made in the preview.
  std::function<void(bool tabular)> prepareMode;
};

}  // namespace printing
