#pragma once
// The fixed-pitch text report of a grid: characters per line from the sheet and the font size,
// columns measured and narrowed to the line, cells fitted and separated, rows with their rules.
#include <QString>
#include <QStringList>

#include "printing/table_print_run.h"

class QAbstractItemModel;

namespace printing {

// The text print parameters, clamped as a report starts.
struct TextReportParameters {
  int ListPrintFontSize = 9;
  int PrintSheetWidthPortrait = 210;
  int PrintSheetWidthLandscape = 297;
  bool PrintLandscape = false;
  int PrintLineSpacing = 1;
  int PrintExtraLines = 1;
  bool PrintHorizontalRule = false;
  bool PrintCutWords = false;
  bool PrintVerticalRule = false;
  bool PrintRowsOnSeveralLines = false;
};
// Below 4 the size reads 9, 30 mm or less the widths read 210 / 297, over 300 the spacing 1,
// above 10 the extra lines 10.
void ClampPrintParameters(TextReportParameters& p);

// (width × 0.91 / (size × 0.21)) rounded half to even, less 1: 210 mm at size 9 gives 100.
int TextLineCapacity(const TextReportParameters& p);

// "Larghezza stampa car. " + used + " / " + available.
QString TextWidthLabel(int used, int available);

struct TextReport {
  QStringList lines;
  QString widthLabel;
  bool tooWide = false;  // the measured columns were wider than the line
};
// The grid's rows 0..lastRow as text lines; a blank mask becomes "SSSSSSSSS" in the caller's
// mask, and a mask without "S" writes nothing.
TextReport WriteGridToText(const QAbstractItemModel& grid, int lastRow, int bodyEndRow,
                           const ColumnAlignments& alignments, QString& mask, const TextReportParameters& p);

}  // namespace printing
