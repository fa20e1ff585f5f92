// Text reports are one run of lines: no page length, pages are made when the text is printed.
#include "printing/text_report.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <cmath>

namespace printing {

// Lays a grid out as fixed-width text lines that fit the sheet. WriteGridToText clamps a copy of
// the parameters, turns sheet and font size into a character capacity, measures the columns chosen
// by the mask, and then narrows them or continues rows on further lines when they are too wide.
// FitCell pads each cell to its column, and TakePiece feeds a long cell piece by piece to the
// extra lines. Clamping must come before the capacity is computed; values out of range mostly go
// back to defaults, while extra lines are held between 0 and 10.
void ClampPrintParameters(TextReportParameters& p) {
  if (p.ListPrintFontSize < 4) p.ListPrintFontSize = 9;
  if (p.PrintSheetWidthPortrait <= 30) p.PrintSheetWidthPortrait = 210;
  if (p.PrintSheetWidthLandscape <= 30) p.PrintSheetWidthLandscape = 297;
  if (p.PrintLineSpacing > 300) p.PrintLineSpacing = 1;
  if (p.PrintExtraLines > 10) p.PrintExtraLines = 10;
  if (p.PrintExtraLines < 0) p.PrintExtraLines = 0;
}

int TextLineCapacity(const TextReportParameters& p) {
  const double width = p.PrintLandscape ? p.PrintSheetWidthLandscape : p.PrintSheetWidthPortrait;
  const double divisor = p.ListPrintFontSize * 0.21;
  // With size 9 on a 210 sheet: 191.1 / 1.89 is about 101.1, rounded to 101, less one gives 100.
  // On 297 sideways the result is 142. A zero font size gives -1 instead of a division by zero.
  const double chars = divisor == 0 ? 0 : width * 0.91 / divisor;
  return int(std::nearbyint(chars)) - 1;
}

QString TextWidthLabel(int used, int available) {
  const auto text = [](int n) {
    const QString s = QLocale(QLocale::Italian).toString(n);
    // One-digit counts get a leading zero, so 7 shows as "07".
    return n < 10 && n >= 0 ? QStringLiteral("0") + s : s;
  };
  return QStringLiteral("Larghezza stampa car. ") + text(used) + QStringLiteral(" / ") + text(available);
}

namespace {

// Line breaks and tabs would break the fixed columns. They are removed, not replaced by blanks, so
// words on either side of one join up.
QString Clean(QString text) {
  text.remove(QChar(u'\r')).remove(QChar(u'\n')).remove(QChar(u'\t'));
  return text.trimmed();
}

QString FitCell(const QString& raw, int width, CellAlignment alignment, const QString& separator) {
  QString text = Clean(raw).left(std::max(0, width));
  const int missing = width - int(text.size());
  if (alignment == CellAlignment::Right)
    text = QString(missing, u' ') + text;
  else if (alignment == CellAlignment::Centre)
    text = QString(missing / 2, u' ') + text + QString(missing - missing / 2, u' ');
  else
    text += QString(missing, u' ');
  return text + separator;
}

// The next piece of a long cell: cut at the width, or after its last blank within it.
QString TakePiece(QString& rest, int width, bool cutWords) {
  // Each call shortens rest, so repeated calls walk through the cell. "alpha beta gamma" at width
  // 8 gives "alpha", "beta", "gamma"; with cutWords it starts with "alpha be". A word longer than
  // the width is cut at the width.
  rest = rest.trimmed();
  if (rest.size() <= width || cutWords) {
    const QString piece = rest.left(width);
    rest = rest.mid(width);
    return piece;
  }
  const int blank = int(rest.left(width).lastIndexOf(u' '));
  const int take = blank < 0 ? width : blank + 1;
  const QString piece = rest.left(take).trimmed();
  rest = rest.mid(take);
  return piece;
}

}  // namespace

TextReport WriteGridToText(const QAbstractItemModel& grid, int lastRow, int bodyEndRow,
                           const ColumnAlignments& alignments, QString& mask, const TextReportParameters& params) {
  TextReport report;
  TextReportParameters p = params;
  ClampPrintParameters(p);
  // Written into the caller's mask, so the caller sees the default too.
  if (mask.trimmed().isEmpty()) mask = QStringLiteral("SSSSSSSSS");
  if (!mask.contains(u'S', Qt::CaseInsensitive)) return report;
  // Columns beyond the end of the mask are not printed, so the default of nine letters prints at
  // most the first nine.
  const auto selected = [&](int c) { return c < mask.size() && mask[c].toUpper() == u'S'; };
  const QString separator = p.PrintVerticalRule ? QStringLiteral("|") : QStringLiteral(" ");
  const int available = TextLineCapacity(p);
  int lastCol = grid.columnCount() - 1;
  while (lastCol > 0 && !selected(lastCol)) --lastCol;
  int firstCol = 0;
  while (firstCol <= lastCol && !selected(firstCol)) ++firstCol;
  if (lastCol < firstCol) firstCol = grid.columnCount() - 1;
  if (lastRow < 0) lastRow = grid.rowCount() - 1;
  // Columns after index 100 are left out.
  const int maxCol = std::min(lastCol, 100);
  QList<int> width(maxCol + 1, 1);
  int total = 0, count = 0;
  // Starts from scratch at each call so that it can run twice. Widths are those of the cleaned
  // text, at least 1, and only selected columns count in the total.
  const auto measure = [&](int fromRow) {
    total = count = 0;
    for (int c = 0; c <= maxCol; ++c) width[c] = 1;
    for (int r = fromRow; r <= lastRow; ++r)
      for (int c = firstCol; c <= maxCol; ++c)
        width[c] = std::max(width[c], int(Clean(grid.index(r, c).data().toString()).size()));
    for (int c = firstCol; c <= maxCol; ++c)
      if (selected(c)) {
        total += width[c];
        ++count;
      }
  };
  measure(0);
  // When too wide, the columns are measured again without the heading row, so a long heading over
  // short data is cut or wrapped instead of taking room from other columns.
  if (total > available && !p.PrintRowsOnSeveralLines) measure(1);
  // Each selected column needs one character for its separator: 100 available and 4 columns leave
  // 96 for data.
  int lineWidth = available - count;
  report.widthLabel = TextWidthLabel(count + total, available);
  report.tooWide = total > lineWidth;
  // Rows continued on further lines keep their widths; otherwise the columns are narrowed, the
  // widest first, at most half of it at a time, then scaled when still too wide.
  const bool severalLines = p.PrintRowsOnSeveralLines && report.tooWide;
  QList<bool> adjustable(maxCol + 1, true);
  for (int pass = 0; !severalLines && pass < 100 && total > lineWidth; ++pass) {
    int widest = -1;
    for (int c = firstCol; c <= maxCol; ++c)
      if (selected(c) && adjustable[c] && (widest < 0 || width[c] > width[widest])) widest = c;
    // Every selected column has been cut once, so all become eligible again. This uses up a pass,
    // and the limit of 100 ends the loop when halving no longer gains anything.
    if (widest < 0 || width[widest] <= 0) {
      adjustable.fill(true);
      continue;
    }
    // Widths 60 and 50 with room for 58: the first loses 30, the second the remaining 22, leaving
    // 30 and 28.
    const int cut = std::min(total - lineWidth, width[widest] / 2);
    width[widest] -= cut;
    adjustable[widest] = false;
    total -= cut;
  }
  if (!severalLines && total > lineWidth && total > 0) {
    // No column falls below one character, so the sum can still exceed the room.
    for (int c = firstCol; c <= maxCol; ++c)
      width[c] = std::max(1, int(std::nearbyint(double(width[c]) * lineWidth / total)));
  }
  // Continuing rows on several lines takes precedence over wrapping inside the cells, even when
  // the report fits.
  const bool wrap = total > 0 && p.PrintExtraLines > 0 && !p.PrintRowsOnSeveralLines;
  if (!severalLines) {
    // From here lineWidth is the length of the rules, no longer the room for data.
    lineWidth = 1;
    for (int c = firstCol; c <= maxCol; ++c)
      if (selected(c)) lineWidth += width[c] + 1;
  }
  const QString underscores(lineWidth, u'_');
  const QString dashes(lineWidth, u'-');
  // A bodyEndRow of -3 leaves out the rule under the heading. Both 0 and -3 then mean that the
  // body runs to the last row; other negative values give no closing rule.
  const bool headingRule = bodyEndRow != -3;
  if (bodyEndRow == 0 || bodyEndRow == -3) bodyEndRow = lastRow;
  QString columnSeparator = separator;
  for (int r = 0; r <= lastRow; ++r) {
    if (r == 0 || (r == 1 && headingRule))
      report.lines.append(underscores);
    else if (r > 1) {
      // Spacing 3 puts two blank lines between rows, spacing 1 none. The row after the heading
      // gets neither blanks nor dashes.
      for (int i = 1; i < p.PrintLineSpacing; ++i) report.lines.append(QString());
      if (p.PrintHorizontalRule && (r <= bodyEndRow || bodyEndRow < 0)) report.lines.append(dashes);
    }
    QString line = QStringLiteral(" ") + columnSeparator;  // every table line gets its left border
    if (severalLines) {
      // Each cell five wider; a row too long for the line goes on under itself.
      int used = 0;
      for (int c = firstCol; c <= maxCol; ++c) {
        if (!selected(c)) continue;
        // The 6 is the five of padding plus the separator. With 96 characters and widths 60, 20
        // and 30, the first two use 92 and the third starts a new line. A cell that is too wide by
        // itself still gets a line, because used is then 0.
        if (used > 0 && width[c] + used + 6 > lineWidth) {
          report.lines.append(line);
          line = QStringLiteral(" ") + columnSeparator;
          used = 0;
        }
        const CellAlignment alignment = c > 255 ? CellAlignment::Left : ColumnAlignment(c, alignments);
        line += FitCell(grid.index(r, c).data().toString(), width[c] + 5, alignment, columnSeparator);
        used += width[c] + 6;
      }
      report.lines.append(line);
    } else {
      // Each extra line starts with the same left border as the row.
      QStringList more(p.PrintExtraLines, line);
      for (int c = firstCol; c <= maxCol; ++c) {
        if (!selected(c)) continue;
        const CellAlignment alignment = c > 255 ? CellAlignment::Left : ColumnAlignment(c, alignments);
        QString rest = Clean(grid.index(r, c).data().toString());
        // TakePiece consumes rest, so the main line must take its piece before the extra lines.
        // Text left after the last extra line is not printed.
        line += FitCell(wrap ? TakePiece(rest, width[c], p.PrintCutWords) : rest, width[c], alignment, columnSeparator);
        for (QString& extra : more)
          extra += FitCell(wrap ? TakePiece(rest, width[c], p.PrintCutWords) : QString(), width[c], alignment,
                           columnSeparator);
      }
      report.lines.append(line);
      if (wrap)
        for (const QString& extra : more) {
          // Cells fill from the top, so once a line has only borders and blanks the following ones
          // are empty too.
          if (QString(extra).remove(u'|').trimmed().isEmpty()) break;
          report.lines.append(extra);
        }
    }
    if (r == bodyEndRow) {
      report.lines.append(underscores);
      // Rows after the body lose the vertical rule but keep their alignment, since both separators
      // are one character wide.
      columnSeparator = QStringLiteral(" ");
    }
  }
  return report;
}

}  // namespace printing
