// The graphic table print: geometry in millimetres turned into device units while drawing, so
// the same code counts pages, draws the preview and prints on the printer or into a PDF.
#include "printing/table_print.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "printing/print_device.h"

namespace printing {

// Turns a grid of texts into a ruled table on millimetre-measured pages, with an optional heading
// above and notes below. A render sizes the columns once from titles and cells, then lays the rows
// and after them the notes in blocks, each as long as the rest of the page allows, with one cursor
// running through them. Counting takes the same path with drawing suppressed, so the cursor moves
// must stay outside the target checks. ComputeTotalsRow changes the rows themselves, so it has to
// run before a render measures them. Margins, orientation and spacing come from the shared
// settings, copied when a render starts.
TablePrintSettingsState& TablePrintSettings() { return core::StateOf<TablePrintSettingsState>(); }

// Sums rows firstRow to lastRow, both included. Characters other than digits, blanks, signs,
// commas and points are dropped before parsing, so "EUR 12,50" is read as "12,50". Rows too short
// to have the column are skipped.
double SumTotalsColumn(const QList<QStringList>& rows, int column, int firstRow, int lastRow) {
  static const QRegularExpression kept(QStringLiteral("[^ +,\\-.0-9]"));
  double sum = 0;
  for (int r = firstRow; r <= lastRow && r < rows.size(); ++r) {
    if (column >= rows[r].size()) continue;
    QString cell = rows[r][column];
    cell.remove(kept);
    sum += core::TextToFloatDef0(cell.trimmed(), 17);
  }
  return sum;
}

// Can be called again on the same grid: a last row marked "#" in its first cell is taken as the
// earlier totals and given back as a blank row before new sums are made. With lastRow 5 on such a
// row, row 5 is blanked and numbered "5", lastRow drops to 4, and the new totals land in row 5
// again.
void ComputeTotalsRow(QList<QStringList>& rows, int& lastRow, const TotalsRequest& totals) {
  if (lastRow >= 1 && lastRow < rows.size() && !rows[lastRow].isEmpty() && rows[lastRow][0].contains(u'#')) {
    QStringList& row = rows[lastRow];
    for (QString& cell : row) cell.clear();
    row[0] = QString::number(lastRow);
    --lastRow;
  }
  // A single body row gets no totals row. This test comes after the old totals are removed, so
  // turning totals off also clears them.
  if (!totals.print || lastRow <= 1) return;
  const int width = rows.isEmpty() ? 0 : int(rows[0].size());
  const int target = lastRow + 1;
  while (rows.size() <= target) rows.append(QStringList(width, QString()));
  // Taken only after the appends above, which may move the list's storage and leave an earlier
  // reference dangling.
  QStringList& row = rows[target];
  while (row.size() < width) row.append(QString());
  for (QString& cell : row) cell.clear();
  if (width > 0) row[0] = QStringLiteral("#");
  // Column 0 is refused because it holds the "#" by which the next call recognises this row. The
  // sums are written afterwards, so a summed column that is also the caption's ends up showing the
  // sum.
  if (totals.captionColumn > 0 && totals.captionColumn < width) row[totals.captionColumn] = totals.caption;
  for (int i = 0; i < totals.columns.size(); ++i) {
    const int column = totals.columns[i];
    if (column < 0 || column >= width) continue;
    // A column without a rounding code of its own is formatted with code 0.
    const int code = i < totals.roundingCodes.size() ? totals.roundingCodes[i] : 0;
    row[column] = core::FormatNumber(code, true, SumTotalsColumn(rows, column, 1, lastRow));
  }
  // lastRow moves only now, because the sums above had to stop at the last body row.
  lastRow = target;
}

// Spacing doubles the length, so 60 characters give 120 and are kept spaced, while 61 would give
// 122 and the plain title is returned.
QString SpacedTitle(const QString& title) {
  QString spaced;
  for (const QChar c : title) spaced += QString(c) + u' ';
  return spaced.size() > 120 ? title : spaced;
}

// The total is shown from 2 upwards: page 2 of 5 gives "Pag. 2/5", while a total of 0 or 1 leaves
// just the page number.
QString PageNumberText(int page, int total) {
  QString text = QStringLiteral("   Pag. ") + QString::number(page);
  if (total >= 2) text += u'/' + QString::number(total);
  return text;
}

namespace {

// Raises the columns below their least width to it, the others sharing what is left in proportion
// to their widths; every width together still makes avail.
void KeepLeastWidths(QList<double>& widths, const QList<double>& least, double avail) {
  const int n = int(widths.size());
  // Without a least width for each column there is nothing to keep, and the widths stay as they
  // came.
  if (least.size() < n) return;
  double leastSum = 0;
  for (int i = 0; i < n; ++i) leastSum += least[i];
  // Titles that pass the page together cannot all be kept: the contents' shares stand.
  if (leastSum <= 0 || leastSum >= avail) return;
  QList<bool> held(n, false);
  // Holding a column at its least width leaves less for the others, which may push another below
  // its own, hence the repeated passes. Widths 10, 90, 100 with least 30, 20, 95 and avail 200:
  // the first pass holds column 0 at 30, the second scales 100 to about 89.5 and holds it at 95,
  // the third gives the middle one the remaining 75. A pass that holds nothing new ends the loop,
  // so it runs at most once per column and once more.
  for (;;) {
    double heldSum = 0, freeSum = 0;
    for (int i = 0; i < n; ++i) {
      if (held[i])
        heldSum += least[i];
      else
        freeSum += widths[i];
    }
    // Only columns with no width of their own are left: the titles share the room.
    if (freeSum <= 0) {
      for (int i = 0; i < n; ++i) widths[i] = least[i] * avail / leastSum;
      return;
    }
    const double share = (avail - heldSum) / freeSum;
    bool raised = false;
    for (int i = 0; i < n; ++i)
      if (!held[i] && widths[i] * share < least[i]) held[i] = raised = true;
    if (!raised) {
      for (int i = 0; i < n; ++i) widths[i] = held[i] ? least[i] : widths[i] * share;
      return;
    }
  }
}

}  // namespace

// Returns one edge more than there are columns, in millimetres from the left margin; maxWidths and
// sumWidths are in device units, and scaleX converts them. The outer edges are fixed first, at 1
// and usableWidth - 0.3, so the widths have to share the 1.3 mm less that lies between them.
QList<double> ComputeColumnEdges(const QList<double>& maxWidths, const QList<double>& sumWidths,
                                 const QList<bool>& numeric, int lastRow, double usableWidth, double scaleX,
                                 bool averageColumns, const QList<double>& leastWidths) {
  const int n = int(maxWidths.size());
  QList<double> x(n + 1, 0.0);
  if (n == 0) return x;
  x[0] = 1;
  x[n] = usableWidth - 0.3;
  const double avail = usableWidth - 1.3;
  double total = 0;
  for (double m : maxWidths) total += m;
  QList<double> widths(n, 0.0);
  // When the widest cells fit, or averaging is off, the columns share the room in proportion to
  // their widest cell: 100 and 300 units over 180 mm give 45 and 135.
  if (total / scaleX <= avail || !averageColumns) {
    for (int i = 0; i < n; ++i) widths[i] = maxWidths[i] * avail / total;
  } else {
    QList<double> avg(n, 0.0);
    const QList<double>& max = maxWidths;
    double numericSum = 0, otherMax = 0, otherAvg = 0, avgSum = 0;
    for (int i = 0; i < n; ++i) {
      // The average counts on sumWidths covering lastRow rows; the lower bound of 1 avoids
      // dividing by zero on an empty table.
      avg[i] = std::floor(sumWidths[i] / std::max(1, lastRow));
      if (numeric[i])
        numericSum += max[i];
      else {
        otherMax += max[i];
        otherAvg += avg[i];
      }
    }
    // Numbers keep their full width and the text columns share the rest, weighted by widest plus
    // average cell, so one long text does not take it all. With avail 188 and scaleX 10, a number
    // of 500 units gets 50 mm; texts of 1500 (average 300) and 600 (average 600) split the
    // remaining 137.9 as 1800 to 1200, about 82.7 and 55.2.
    if (numericSum / scaleX <= avail) {
      const double rest = avail - (numericSum + 1) / scaleX;
      for (int i = 0; i < n; ++i)
        widths[i] = numeric[i] ? max[i] / scaleX : (max[i] + avg[i]) * rest / std::max(1.0, otherMax + otherAvg);
    } else {
      for (int i = 0; i < n; ++i) {
        // The numbers alone are too wide here, so they must shrink too, but less: their average is
        // set to their maximum, which doubles their weight. A number of 100 weighs 200, a text of
        // 100 with average 20 weighs 120.
        if (numeric[i]) avg[i] = max[i];
        avgSum += avg[i];
      }
      for (int i = 0; i < n; ++i) widths[i] = (max[i] + avg[i]) * avail / (total + avgSum);
    }
  }
  KeepLeastWidths(widths, leastWidths, avail);
  // Only inner edges are set; the last stays at its fixed place and absorbs any rounding.
  for (int i = 1; i < n; ++i) x[i] = x[i - 1] + widths[i - 1];
  return x;
}

namespace {

// One render: the device, its scales and the cursor in mm below the top margin.
class TableRenderer {
 public:
  // The device and the job are held by reference and must outlive the render. The sheet is A4 in
  // millimetres, turned sideways when Orientation is 1.
  TableRenderer(PrintDevice& device, TableTarget target, const TablePrintJob& job, int pageTotal)
      : device_(device), target_(target), job_(job), settings_(TablePrintSettings()), pageTotal_(pageTotal) {
    sheetW_ = settings_.Orientation == 1 ? 297 : 210;
    sheetH_ = settings_.Orientation == 1 ? 210 : 297;
    // The PDF page comes in points and its canvas draws at 96 dots an inch: the scale factor
    // turns one into the other, so the table lies on the sheet as on the printer's.
    const QSizeF size = device.pageSize() * (target == TableTarget::Pdf ? PdfScaleFactorInForce() : 1.0);
    // The scales rest on pageSize() being the whole sheet, margins included, because devX and devY
    // add the margins themselves.
    scaleX_ = size.width() / sheetW_;
    scaleY_ = size.height() / sheetH_;
    usableW_ = sheetW_ - settings_.LeftMargin - settings_.RightMargin - 1;
    // With top and bottom margins of 10 a portrait page leaves 297 - 20 - 10 = 267 mm for content;
    // y_ is compared with this limit.
    usableH_ = sheetH_ - settings_.TopMargin - settings_.BottomMargin - 10;
  }

  // Returns the number of the last page reached. Table blocks start at row 1 because row 0 holds
  // the titles, which each block draws again, and the columns must be laid out before the first
  // block uses edges_.
  int run() {
    QPainter& p = device_.painter();
    p.setPen(lineColour());
    p.setBrush(Qt::NoBrush);
    drawOutline();
    drawHeading();
    if (job_.anyColumn && job_.lastRow > 0 && !job_.rows.isEmpty()) {
      layoutColumns();
      runBlocks([this](int& start, bool& fresh) { return tableBlock(start, fresh); }, 1, job_.lastRow + 1);
    }
    if (job_.printNotes && !job_.noteLines.isEmpty())
      runBlocks([this](int& start, bool& fresh) { return notesBlock(start, fresh); }, 0, int(job_.noteLines.size()));
    return page_;
  }

 private:
  QColor lineColour() const {
    // The colour is stored with red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue.
    const unsigned c = settings_.LineColour;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  }
  int devX(double x) const { return int(std::nearbyint((settings_.LeftMargin + x) * scaleX_)); }
  // offset_ is zero except on the preview, where the pages lie one below the other on a single
  // canvas.
  int devY(double y) const { return int(std::nearbyint((settings_.TopMargin + y + offset_) * scaleY_)); }
  int sizeOf(int size) const {
    return size + (target_ == TableTarget::Printer || target_ == TableTarget::Pdf ? settings_.FontIncrease : 0);
  }
  void setFont(const QString& name, int size, bool bold) {
    QFont font(name);
    // Qt rejects a point size of zero or less, which a small data font could reach once the
    // headings take 2 off.
    font.setPointSize(std::max(1, sizeOf(size)));
    font.setBold(bold);
    device_.painter().setFont(font);
  }
  double textHeight() const { return QFontMetricsF(device_.painter().font()).height() / scaleY_; }
  // A screen pixel (1/96 inch) in device units: the cells' small margins are counted in it, so
  // they keep their size on a printer's finer dots.
  double pixel() const { return scaleX_ * 25.4 / 96; }

  // x is the left end of the cell and y the middle of the text line, both in millimetres inside
  // the margins. Style tags in the text change the font or colour for this text alone, since save
  // and restore bracket the changes. Text too wide is first made smaller, unless truncate is set,
  // and then clipped to the cell.
  void drawText(QString text, CellAlignment alignment, double width, double y, double x) {
    if (target_ == TableTarget::Count || text.trimmed().isEmpty() || width < 0.1 || y < 0.1) return;
    QPainter& p = device_.painter();
    p.save();
    QFont font = p.font();
    QColor colour = Qt::black;
    if (text.contains(QStringLiteral("<Bold>"))) font.setBold(true);
    text.remove(QStringLiteral("<Bold>"));
    if (text.contains(QStringLiteral("<Size3>"))) font.setPointSize(font.pointSize() + 3);
    if (text.contains(QStringLiteral("<Size6>"))) font.setPointSize(font.pointSize() + 6);
    text.remove(QStringLiteral("<Size3>")).remove(QStringLiteral("<Size6>"));
    if (text.contains(QStringLiteral("<ColRed>"))) {
      colour = Qt::red;
      text.remove(QStringLiteral("<ColRed>"));
    } else if (text.contains(QStringLiteral("<ColBlue>"))) {
      colour = Qt::blue;
      text.remove(QStringLiteral("<ColBlue>"));
    }
    if (text.contains(QStringLiteral("<CarArial>"))) font.setFamily(QStringLiteral("Arial"));
    text.remove(QStringLiteral("<CarArial>"));
    const double w = std::nearbyint(width * scaleX_);
    const int start = font.pointSize();
    // Shrinking stops at half the starting size but not below 3, and never above the start: 10
    // goes down to 5 at the least, 5 to 3, and 2 stays 2.
    const int floor = std::min(start, std::max(3, int(std::nearbyint(start / 2.0))));
    p.setFont(font);
    if (!job_.truncate)
      while (QFontMetricsF(p.font()).horizontalAdvance(text) > w && font.pointSize() > floor) {
        font.setPointSize(font.pointSize() - 1);
        p.setFont(font);
      }
    // Measured again after the loop, because metrics keep the font they were built with.
    const QFontMetricsF metrics(p.font());
    const double h = metrics.height();
    const double top = devY(y) - h / 2;
    const double left = devX(x);
    const double textW = metrics.horizontalAdvance(text);
    const double free = w - textW;
    // With no room to spare the text starts at the left edge whatever its alignment, so the clip
    // cuts its end. Otherwise the margin of 2 pixels, or 3 on the right, gives way when less room
    // than that is left.
    double tx = free <= 0 ? left : left + std::min(2 * pixel(), free);
    if (free > 0 && alignment == CellAlignment::Right)
      tx = left + w - textW - std::min(3 * pixel(), free);
    else if (free > 0 && alignment == CellAlignment::Centre)
      tx = left + free / 2;
    p.setPen(colour);
    p.setClipRect(QRectF(left, top, w, h));
    p.drawText(QRectF(tx, top, std::max(textW, 1.0) + 2 * pixel(), h), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
  }
  void rule(double x1, double y1, double x2, double y2) {
    if (target_ == TableTarget::Count) return;
    device_.painter().drawLine(devX(x1), devY(y1), devX(x2), devY(y2));
  }
  void box(double x1, double y1, double x2, double y2) {
    if (target_ == TableTarget::Count) return;
    const int grow = target_ == TableTarget::Pdf ? 2 : 0;
    device_.painter().drawRect(QRect(devX(x1), devY(y1), devX(x2) - devX(x1) + grow, devY(y2) - devY(y1) + grow));
  }

  // The sheet's edge on the preview, grey with a black shadow on its right and bottom sides.
  void drawOutline() {
    if (target_ != TableTarget::Preview) return;
    QPainter& p = device_.painter();
    // Subtracting the margins cancels what devX and devY add, so the frame follows the paper and
    // not the print area. Its bottom lies 9 mm above the next sheet's start (on a 297 mm sheet at
    // 288), which leaves a gap between the stacked pages for the shadow.
    const QRect sheet(QPoint(devX(1 - settings_.LeftMargin), devY(1 - settings_.TopMargin)),
                      QPoint(devX(usableW_ + settings_.RightMargin + 1), devY(usableH_ + settings_.BottomMargin + 1)));
    p.fillRect(QRect(sheet.right() + 1, sheet.top() + 6, 6, sheet.height()), Qt::black);
    p.fillRect(QRect(sheet.left() + 6, sheet.bottom() + 1, sheet.width(), 6), Qt::black);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(sheet);
    // The rules and boxes that follow rely on the table's line colour being the current pen.
    p.setPen(lineColour());
  }

  // Draws the heading at the cursor and moves the cursor below it. A Count render runs it as well,
  // since the room it takes decides how many rows fit.
  void drawHeading() {
    if (!job_.printHeading || job_.headingLines.isEmpty()) return;
    setFont(job_.headingFont, job_.headingSize, false);
    const double step = textHeight() * settings_.LineSpacing;
    // Three lines with a step of 5 mm make a band of 16.5 mm, with the lines centred at 3.5, 8.5
    // and 13.5.
    const double bottom = y_ + (job_.headingLines.size() + 0.3) * step;
    if (job_.headingBorder) box(1, y_, usableW_, bottom);
    for (int k = 0; k < job_.headingLines.size(); ++k)
      drawText(job_.headingLines[k], CellAlignment::Left, usableW_ - 3, y_ + 0.7 * step + k * step, 2);
    y_ = bottom + settings_.BlockSpace;
  }

  // Unforced, it only moves the cursor to y as long as that lies within the page. Otherwise it
  // opens a new page with the cursor at the top, or below the heading when that is repeated.
  void breakPage(double y, bool force) {
    if (!force && y <= usableH_) {
      y_ = y;
      return;
    }
    ++page_;
    y_ = 0;
    if (target_ == TableTarget::Preview) {
      // The preview has no pages to eject, so the drawing origin moves down by one sheet.
      offset_ += sheetH_;
      drawOutline();
    } else if (target_ != TableTarget::Count && !device_.newPage(settings_.Orientation == 1))
      failed_ = true;
    device_.painter().setPen(lineColour());
    if (job_.headingEveryPage) drawHeading();
  }

  // Fits rows start..end on the rest of the page; returns the last row that fits.
  // The last row is found from the room left, not by taking rows off one at a time: a long table
  // would otherwise cost its remaining rows on every page.
  int fitRows(int start, int end, double lh, double extra, bool border) {
    const double step = lh * settings_.LineSpacing;
    // extra is the room, in line steps, that the block needs beyond end - start. The table passes
    // its last row, which is included, and the notes pass one past their last line, so their
    // extras differ.
    auto fits = [&](int last) { return y_ + (last - start + extra) * step <= usableH_; };
    if (!fits(end)) {
      // With usableH_ 267, the cursor at 0, a step of 5, extra 3.5 and start 1, the floor of 53.4
      // - 3.5 + 1 is 50, so row 50 is the last: it ends at 262.5, while row 51 would end at 267.5.
      // The two loops after the clamp only correct floating-point rounding. A result of start - 1
      // means that no row fits.
      int last = step > 0 ? start - 1 + int(std::floor((usableH_ - y_) / step - extra + 1)) : start - 1;
      last = std::clamp(last, start - 1, end);
      while (last >= start && !fits(last)) --last;
      while (last < end && fits(last + 1)) ++last;
      end = last;
    }
    if (end >= start && border) box(1, y_, usableW_, y_ + (end - start + extra) * step);
    return end;
  }

  // Repeats the blocks while rows remain; a block that cannot hold one row on a fresh page
  // prints no more (it would otherwise loop for ever) and says so once.
  template <typename Block>
  void runBlocks(Block block, int start, int count) {
    // A heading already on the page makes it not fresh, so a block that finds no room below it
    // gets one more try on a new page.
    bool fresh = y_ <= 0.001;
    while (start < count && !failed_) {
      // The block receives start by reference and advances it past what it printed; an unchanged
      // value means that nothing fitted.
      const int before = start;
      block(start, fresh);
      if (start >= count) {
        breakPage(y_ + settings_.BlockSpace, false);
        return;
      }
      if (start == before && fresh) {
        core::ShowWarning(QStringLiteral("La pagina non ha spazio per le righe della tabella: stampa interrotta"));
        return;
      }
      breakPage(y_, true);
      fresh = true;
    }
  }

  // The heading rule and the smaller heading font follow "Stampa griglia" only when asked.
  bool gridFlag() const { return job_.bodyEndRow == -3 ? job_.gridLines : true; }
  // A heading as drawn: cut with "Taglia", without its style tags.
  QString shownHeading(const QString& heading) const {
    // Cut first and stripped of tags afterwards, the order in which drawRow and drawText treat the
    // heading, so the measured text is the one drawn.
    static const QRegularExpression tags(QStringLiteral("<(Bold|Size3|Size6|ColRed|ColBlue|CarArial)>"));
    return cutText(heading).remove(tags);
  }
  // With a limit of 10 a longer text keeps 7 characters and the three dots; a limit of 3 or less
  // leaves only the dots.
  QString cutText(const QString& text) const {
    if (job_.cutHeadings && text.size() > job_.maxColumnChars)
      return text.left(std::max(0, job_.maxColumnChars - 3)) + QStringLiteral("...");
    return text;
  }

  void layoutColumns() {
    // Each column at least as wide as its title in the headings' font, with the cell's margins:
    // a column still empty (a payment not yet made) would otherwise shrink to a sliver.
    setFont(job_.dataFont, job_.dataSize - (gridFlag() ? 2 : 0), true);
    const QFontMetricsF headingMetrics(device_.painter().font());
    const double px = pixel();
    QList<double> least;
    // The 0.9 mm added is what drawRow takes off the cell again, so the title has its full width
    // left. The cap of 101 columns must match n below, or the least widths would not line up with
    // the columns.
    for (const QString& heading : job_.rows[0].mid(0, 101))
      least.append((headingMetrics.horizontalAdvance(shownHeading(heading)) + 4 * px) / scaleX_ + 0.9);
    setFont(job_.dataFont, job_.dataSize, false);
    const QFontMetricsF metrics(device_.painter().font());
    const int n = int(std::min<qsizetype>(job_.rows[0].size(), 101));
    // The starting width of 6 pixels keeps an empty column from having no width at all.
    QList<double> max(n, 6 * px), sum(n, 0.0);
    QList<bool> numeric(n, false);
    const int maxChars = job_.maxColumnChars < 1 ? 75 : job_.maxColumnChars;
    // Screen widths replace measuring and are scaled to about 1000 units together: 99 and 199
    // count as 100 and 200 and become 330 and 663.
    if (!job_.screenWidths.isEmpty()) {
      double all = 0;
      for (double w : job_.screenWidths) all += w + 1;
      for (int i = 0; i < n && i < job_.screenWidths.size(); ++i)
        max[i] = sum[i] = std::nearbyint(1000 * job_.screenWidths[i] / all);
    } else {
      for (int r = 1; r <= job_.lastRow && r < job_.rows.size(); ++r)
        for (int i = 0; i < n && i < job_.rows[r].size(); ++i) {
          const double w = metrics.horizontalAdvance(job_.rows[r][i].left(maxChars));
          // Narrow and empty cells count as 6 pixels in the sum, so they still weigh on the
          // column's average.
          if (w > 5 * px) {
            sum[i] += w + 3 * px;
            max[i] = std::max(max[i], w + 3 * px);
          } else {
            sum[i] += 6 * px;
          }
        }
    }
    // Slashes are allowed, so a column of dates such as 12/05/2024 also counts as numeric and
    // keeps its full width. The test reads from row 2 on, and a column found empty there is not
    // numeric.
    static const QRegularExpression numberCell(QStringLiteral("^[ ,\\-./0-9]*$"));
    for (int i = 0; i < n; ++i) {
      bool filled = false, allNumbers = true;
      for (int r = 2; r < job_.rows.size(); ++r) {
        const QString cell = i < job_.rows[r].size() ? job_.rows[r][i].trimmed() : QString();
        if (cell.isEmpty()) continue;
        filled = true;
        if (!numberCell.match(cell).hasMatch()) allNumbers = false;
      }
      numeric[i] = filled && allNumbers;
    }
    edges_ = ComputeColumnEdges(max, sum, numeric, job_.lastRow, usableW_, scaleX_, job_.averageColumns, least);
  }

  CellAlignment alignmentOf(int column) const {
    return column < job_.alignments.size() ? job_.alignments[column] : CellAlignment::Left;
  }
  // Takes its columns from edges_, so cells beyond the laid-out ones are not drawn and missing
  // ones stay blank. The text area begins 0.5 mm after the left edge and ends 0.4 mm before the
  // right one.
  void drawRow(const QStringList& row, double y) {
    const int n = int(edges_.size()) - 1;
    for (int i = 0; i < n && i < row.size(); ++i)
      drawText(cutText(row[i]), alignmentOf(i), edges_[i + 1] - edges_[i] - 0.9, y, edges_[i] + 0.5);
  }

  void tableBlock(int& start, bool) {
    setFont(job_.dataFont, job_.dataSize, false);
    const double lh = textHeight();
    // The 3.5 stands for the last row itself plus 2.5 steps for the title and column headings,
    // which each page's block repeats. The fit is measured in the data font, so lh must be taken
    // before the title font is set.
    const int end = fitRows(start, job_.lastRow, lh, 3.5, true);
    if (end < start) return;
    const double s = lh * settings_.LineSpacing * 1.05;
    // Has to be worked out before y_ moves below the title. Ten rows at a step of 5 mm give (9 +
    // 3.5) * 5 = 62.5 mm, the same height as the box drawn by fitRows.
    const double blockBottom = y_ + (end - start + 3.5) * lh * settings_.LineSpacing;
    const bool grid = gridFlag();
    rule(1, y_ + 1.2 * s, usableW_, y_ + 1.2 * s);
    if (grid) rule(1, y_ + 2.2 * s, usableW_, y_ + 2.2 * s);
    setFont(job_.dataFont, job_.dataSize + 1, true);
    drawText(SpacedTitle(job_.title) + PageNumberText(page_, pageTotal_), CellAlignment::Centre, usableW_ - 2.5,
             y_ + 0.5 * s, 2);
    y_ += 1.2 * s;
    // Only the inner edges need a line, since the box already closes the sides; they begin below
    // the title, which spans the full width.
    for (int i = 1; i + 1 < edges_.size(); ++i) rule(edges_[i], y_, edges_[i], blockBottom);
    // Must stay the font in which layoutColumns measured the titles, or their least widths no
    // longer hold them.
    setFont(job_.dataFont, job_.dataSize - (grid ? 2 : 0), true);
    drawRow(job_.rows[0], y_ + 0.5 * s);
    setFont(job_.dataFont, job_.dataSize, false);
    const double step = lh * settings_.LineSpacing;
    double y = y_ + 0.5 * s;
    for (int r = start; r <= end; ++r) {
      y += step;
      if (r < job_.rows.size()) drawRow(job_.rows[r], y);
      // The line after bodyEndRow is drawn with or without the grid. Grid lines are left out under
      // the block's last row, where the box closes it.
      if (r == job_.bodyEndRow || (job_.gridLines && r < end))
        rule(edges_.first(), y + step / 2, edges_.last(), y + step / 2);
    }
    y_ = blockBottom;
    // After the final row this equals lastRow + 1, the count at which runBlocks stops.
    start = end + 1;
  }

  void notesBlock(int& start, bool) {
    setFont(job_.notesFont, job_.notesSize, false);
    const double lh = textHeight();
    const int count = int(job_.noteLines.size());
    // end is one past the last line that fits, unlike in tableBlock. Blank lines draw nothing but
    // still take a step.
    const int end = fitRows(start, count, lh, 1.1, job_.notesBorder);
    if (end <= start) return;
    const double step = lh * settings_.LineSpacing;
    double y = y_ + 0.75 * lh;
    for (int k = start; k < end; ++k, y += step) drawText(job_.noteLines[k], CellAlignment::Left, usableW_ - 2.5, y, 2);
    y_ += (end - start + 1.1) * step;
    start = end;
  }

  PrintDevice& device_;
  TableTarget target_;
  const TablePrintJob& job_;
  // A copy, so a change of the shared settings during a render cannot mix two geometries in one
  // print.
  const TablePrintSettingsState settings_;
  int pageTotal_ = 1;
  double sheetW_ = 210, sheetH_ = 297, scaleX_ = 1, scaleY_ = 1, usableW_ = 0, usableH_ = 0;
  // y_ is in millimetres below the top margin of the current page; offset_ adds the preview's
  // earlier sheets.
  double y_ = 0, offset_ = 0;
  int page_ = 1;
  // Set when the device refuses a new page; it ends the block loops, and the page count reached is
  // then not to be used.
  bool failed_ = false;
  QList<double> edges_;

 public:
  bool failed() const { return failed_; }
};

}  // namespace

// Returns the page count, or -1 when a page could not be opened. A Count render made first can
// supply pageTotal, which the table titles need to show the total from page 1 on.
int RenderTablePrint(PrintDevice& device, TableTarget target, const TablePrintJob& job, int pageTotal) {
  TableRenderer renderer(device, target, job, pageTotal);
  const int pages = renderer.run();
  return renderer.failed() ? -1 : pages;
}

bool MakeTablePdf(const TablePrintJob& job, const QString& fileName) {
  // Drawn at a printer's resolution: at 96 dots an inch the fonts would round to whole dots and
  // print some 4 % smaller than on the printer.
  std::unique_ptr<PrintDevice> device = MakePdfDevice(fileName, 1200);
  // The same test is made for each later page in breakPage; the two must agree, or the pages would
  // differ in orientation.
  const bool sideways = TablePrintSettings().Orientation == 1;
  if (!device->begin(sideways)) {
    ShowPrintFailure(device.get());
    return false;
  }
  if (RenderTablePrint(*device, TableTarget::Pdf, job) < 0) {
    // A failed render is aborted and not ended, since end() is what writes the file.
    device->abort();
    ShowPrintFailure(device.get());
    return false;
  }
  // The file is written only here: a name the disk refuses fails now, and is told as any failure.
  if (!device->end()) {
    ShowPrintFailure(device.get());
    return false;
  }
  return true;
}

}  // namespace printing
