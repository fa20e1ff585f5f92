// The master list printed as a table or as a text report on a paged device.
#include "masters/master_list_print.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/tables_dates.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "masters/master_list.h"
#include "masters/paged_print.h"
#include "storage/archive_names.h"

namespace masters {

namespace master_list_print_detail {

// Draws the list on a paged device, as a ruled table or as lines of fixed-pitch text.
// PrintMasterList takes the print data once and picks the way from the settings. The table
// measures its texts in device pixels, while the report first pads them to character widths and
// then looks for a font size that fits the page. Both printing functions move a y position down
// the area, start a page when the next row would pass the bottom, and return the page count.
constexpr int kMaxColumnCharacters = 45;
constexpr int kSmallestTextFont = 4;

QFont PrintFont(const QString& family, int points, bool bold = false) {
  QFont f(family);
  // Qt refuses a point size of zero or less, hence the floor of 1.
  f.setPointSize(std::max(points, 1));
  f.setBold(bold);
  return f;
}

const QString& CellText(const MasterListPrintData& data, int row, int column) {
  // Static because a reference is returned: a row shorter than the column asked for reads as empty
  // text. The row itself must exist.
  static const QString empty;
  const QStringList& cells = data.rows[row];
  return column < cells.size() ? cells[column] : empty;
}

bool IsTextColumn(const MasterListPrintData& data, int column) {
  // A column beyond the end of the flags counts as not text and is aligned right.
  return column < int(data.textColumns.size()) && data.textColumns[size_t(column)];
}

// The table's column widths in device pixels: the widest text (titles in bold) up to 45
// characters, plus the padding; all shrunk together when they pass the page.
std::vector<int> TableWidths(const MasterListPrintData& data, const QFontMetrics& body, const QFontMetrics& bold,
                             int padding, int room) {
  std::vector<int> widths;
  // The cap applies to the text alone and padding is added after: with an average character of 10
  // pixels and a padding of 5, a column takes at most 450 + 10 = 460.
  const int cap = body.averageCharWidth() * kMaxColumnCharacters;
  long total = 0;
  for (int c : data.columns) {
    int w = bold.horizontalAdvance(CellText(data, 0, c));
    for (int r = 1; r < data.rows.size(); ++r) w = std::max(w, body.horizontalAdvance(CellText(data, r, c)));
    widths.push_back(std::min(w, cap) + 2 * padding);
    total += widths.back();
  }
  // Widths of 300 and 500 in a room of 600 become 225 and 375. The cast rounds down, so the sum
  // can't pass the room; a table that already fits isn't stretched.
  if (total > room)
    for (int& w : widths) w = int(double(w) * room / double(total));
  return widths;
}

}  // namespace master_list_print_detail

using namespace master_list_print_detail;

int PrintMasterListTable(QPagedPaintDevice& device, const MasterListPrintData& data, const QStringList& heading,
                         const QString& title) {
  PagedPrint print(device);
  if (!print.started()) return 0;
  QPainter& p = print.painter();
  const PrintArea& area = print.area();
  const QFont body = PrintFont(QStringLiteral("Arial"), 8), bold = PrintFont(QStringLiteral("Arial"), 8, true),
              headFont = PrintFont(QStringLiteral("Arial"), 9),
              titleFont = PrintFont(QStringLiteral("Arial"), 11, true);
  // Measured against the device, as the widths must match its resolution and not the screen's.
  const QFontMetrics fm(body, &device), fmBold(bold, &device), fmHead(headFont, &device), fmTitle(titleFont, &device);
  const int padding = std::max(1, fm.averageCharWidth() / 2);
  const std::vector<int> widths = TableWidths(data, fm, fmBold, padding, area.width);
  const int rowHeight = int(std::lround(fm.height() * 1.4));
  QPen pen(Qt::black);
  // One 300th of an inch: 4 pixels at 1200 dpi, and never under 1 pixel.
  pen.setWidthF(std::max(1.0, device.logicalDpiX() / 300.0));

  int y = area.top;
  p.setFont(headFont);
  for (const QString& line : heading) {
    // drawText places the baseline, so the ascent is added to bring the top of the line to y.
    p.drawText(area.left, y + fmHead.ascent(), line);
    y += fmHead.height();
  }
  y += fmHead.height() / 2;
  p.setFont(titleFont);
  p.drawText(area.left, y + fmTitle.ascent(), title);
  y += fmTitle.height() * 3 / 2;

  // Draws at the shared y and moves it on by one row; the room on the page is checked by the loop
  // below, not here.
  auto drawRow = [&](int row) {
    const bool titles = row == 0;
    p.setFont(titles ? bold : body);
    const QFontMetrics& metrics = titles ? fmBold : fm;
    int x = area.left;
    for (size_t i = 0; i < data.columns.size(); ++i) {
      const int c = data.columns[i];
      const QRect cell(x, y, widths[i], rowHeight);
      // The fill comes before the frame and the text, which it would otherwise cover.
      if (titles) p.fillRect(cell, QColor(0xE6, 0xE6, 0xE6));
      p.setPen(pen);
      p.drawRect(cell);
      // Half the padding is slack for the rounding of measured and drawn widths.
      const QString text = metrics.elidedText(CellText(data, row, c), Qt::ElideRight, widths[i] - padding);
      const Qt::Alignment across = titles || IsTextColumn(data, c) ? Qt::AlignLeft : Qt::AlignRight;
      // With a padding of 6 the rectangle loses 3 pixels a side, just the 6 held back when the
      // text was elided.
      p.drawText(cell.adjusted(padding / 2, 0, -padding / 2, 0), int(across | Qt::AlignVCenter), text);
      x += widths[i];
    }
    y += rowHeight;
  };
  drawRow(0);
  for (int r = 1; r < data.rows.size(); ++r) {
    // Checked before the row is drawn, so that a row isn't split; the titles are then repeated at
    // the new top.
    if (y + rowHeight > area.bottom()) {
      print.newPage();
      y = area.top;
      drawRow(0);
    }
    drawRow(r);
  }
  return print.finish() ? print.pages() : 0;
}

QStringList MasterListTextLines(const MasterListPrintData& data, const QString& title, int firstRow) {
  std::vector<int> widths;
  for (int c : data.columns) {
    // Starting from 1 keeps a place for a column whose texts are all empty.
    int w = 1;
    // With firstRow 1 the titles don't count: over values of at most 4 characters, "Descrizione"
    // is cut to "Desc".
    for (int r = std::max(0, firstRow); r < data.rows.size(); ++r)
      w = std::max(w, int(core::CharacterCount(CellText(data, r, c))));
    widths.push_back(w);
  }
  auto rowLine = [&](int row) {
    QStringList cells;
    for (size_t i = 0; i < data.columns.size(); ++i) {
      const int c = data.columns[i];
      const QString text = core::LeftCharacters(CellText(data, row, c).trimmed(), widths[i]);
      // Titles stay left even over right-aligned columns; "12" in a width of 6 gets four blanks
      // before it.
      cells << (row > 0 && !IsTextColumn(data, c) ? text.rightJustified(widths[i]) : text.leftJustified(widths[i]));
    }
    return cells.join(u' ');
  };
  // One blank goes between columns: widths 5, 8 and 3 make 2 + 16 = 18. The floor of 0 covers a
  // list with no column.
  int lineWidth = std::max(0, int(widths.size()) - 1);
  for (int w : widths) lineWidth += w;
  QStringList lines = {title, QString(), QString()};
  // Must precede rowLine(0), which reads the titles' row; what is returned is the title and its
  // two empty lines.
  if (data.columns.empty() || data.rows.isEmpty()) return lines;
  lines << QString(lineWidth, u'_') << rowLine(0) << QString(lineWidth, u'-');
  for (int r = 1; r < data.rows.size(); ++r) lines << rowLine(r);
  lines << QString(lineWidth, u'_');
  return lines;
}

int PrintMasterListText(QPagedPaintDevice& device, const QStringList& lines, const TextReportStyle& style) {
  PagedPrint print(device);
  if (!print.started()) return 0;
  QPainter& p = print.painter();
  const PrintArea& area = print.area();
  // The fixed-pitch font at the chosen size, smaller while the longest line passes the page.
  int size = std::max(style.fontSize, kSmallestTextFont);
  qsizetype longest = 0;
  for (const QString& line : lines) longest = std::max(longest, line.size());
  QFont font = PrintFont(QStringLiteral("Courier New"), size);
  // In a fixed pitch a run of M as long as the longest line gives its width. The size drops a
  // point at a time, 10, 9, 8, until it fits or reaches 4, where a longer line is left to pass the
  // edge.
  while (size > kSmallestTextFont && QFontMetrics(font, &device).horizontalAdvance(QString(longest, u'M')) > area.width)
    font = PrintFont(QStringLiteral("Courier New"), --size);
  const QFontMetrics fm(font, &device);
  const int step = fm.lineSpacing() * std::max(style.lineSpacing, 1);
  p.setFont(font);
  int y = area.top;
  for (const QString& line : lines) {
    // Tests the height of the text and not the whole step, so the last line of a page needs no
    // room for the spacing after it.
    if (y + fm.height() > area.bottom()) {
      print.newPage();
      y = area.top;
    }
    p.drawText(area.left, y + fm.ascent(), line);
    y += step;
  }
  return print.finish() ? print.pages() : 0;
}

namespace {

// The letterhead travels through the heading-notes file, as every print's heading does.
QStringList HeadingFromNotesFile() {
  const QString file = core::GetPrintNotesTempFile(u'1');
  QStringList lines = core::LetterheadHeadingLines();
  // If the file can't be written, the lines built in memory are used as they are.
  if (core::WriteTextLines(file, lines)) {
    core::ReadTextLines(file, lines);
    QFile::remove(file);
  }
  return lines;
}

}  // namespace

int PrintMasterList(const MasterList& list, QPagedPaintDevice& device) {
  const MasterListPrintData data = MasterListPrintDataOf(list);
  const QString tag = core::FormatPrintDateTag();
  if (list.settings.tablePrint)
    return PrintMasterListTable(device, data, HeadingFromNotesFile(),
                                tag + QStringLiteral("Anagrafica ") + storage::GetArchiveDisplayName(list.archive));
  // Only the text report looks at this choice: whole titles make row 0 count in the column widths.
  const int firstRow = list.settings.wholeTitles ? 0 : 1;
  return PrintMasterListText(device, MasterListTextLines(data, tag + list.caption, firstRow),
                             {.fontSize = list.fontSize, .lineSpacing = list.lineSpacing});
}

}  // namespace masters
