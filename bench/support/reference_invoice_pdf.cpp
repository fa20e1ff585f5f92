/*
 * Draws the invoice into a PDF held in memory and hands the finished bytes to one file write, so a
 * drawing failure leaves the target untouched. Layout units become device pixels through one
 * scale. A running line counter breaks the pages at ReferenceLinesPerPage, the frame being drawn
 * anew on each page, and the totals follow the last line. PdfPageCount stands apart: it reads a
 * written file back.
 */
#include "support/reference_invoice_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>

#include "core/text_file.h"

namespace bench_support {

namespace {

QString Amount(double value) { return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

int ReferenceLinesPerPage(const printing::PdpLayoutState& l) {
  const double first = l.DetailStartY + 3;
  // With the band from 97 to 250 and a pitch of 5, the first line is at 100 and 145.5 / 5 floors
  // to 29, so 30 lines fit.
  return int(std::floor((l.DetailEndY - 0.9 * l.DetailPitch - first) / l.DetailPitch)) + 1;
}

int WriteReferenceInvoicePdf(const printing::PdpLayoutState& l, const documents::Rec_TestFatt2v& h,
                             std::span<const documents::Rec_DettFatt2v> lines, const QString& file) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(96);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p;
  if (!p.begin(&writer)) return 0;
  // Taken after the resolution, page size and zero margins are set, since each affects width();
  // 794 pixels over a 210-unit sheet give about 3.78.
  const double scale = writer.width() / double(l.SheetWidth);
  // A text at its placement: left-aligned at x1, or ending at x1 + width when right-aligned,
  // on the line's baseline (the cheapest drawing call, the text measured only where needed).
  const auto draw = [&](const printing::RecParDoc2& f, double y, const QString& text, bool right) {
    double x = f.x1 * scale;
    if (right) x += f.Lung1 * scale - p.fontMetrics().horizontalAdvance(text);
    p.drawText(QPointF(x, (y + 1.2) * scale), text);
  };
  QFont plain(QStringLiteral("Arial"), 9), bold(QStringLiteral("Arial"), 9);
  bold.setBold(true);
  // The header's texts, one at each header field the layout places.
  const QString headerTexts[] = {h.DestFattNom1,
                                 h.DestFattInd,
                                 h.DestFattCit,
                                 h.PartitaIva,
                                 QString::number(h.NUM_FATT),
                                 QStringLiteral("%1/%2/%3").arg(h.DGG).arg(h.DMM).arg(h.DAA),
                                 h.sScadDoc};
  const auto frame = [&] {
    for (const printing::LayoutShape& s : l.Shapes)
      if (s.Kind == 1)
        p.drawRect(QRectF(QPointF(s.X1, s.Y1) * scale, QPointF(s.X2, s.Y2) * scale));
      else if (s.Kind == 2)
        p.drawLine(QPointF(s.X1, s.Y1) * scale, QPointF(s.X2, s.Y2) * scale);
    p.setFont(bold);
    for (int n = 1; n <= printing::kWideSectionCount; ++n)
      if (l.ConstantFields[n].isActive()) draw(l.ConstantFields[n], l.ConstantFields[n].y1, l.ConstantTexts[n], false);
    p.setFont(plain);
    // The seven texts repeat by n % 7: field 1 takes DestFattInd and field 7 takes DestFattNom1.
    for (int n = 1; n <= printing::kHeaderFieldCount; ++n)
      if (l.HeaderFields[n].isActive())
        draw(l.HeaderFields[n], l.HeaderFields[n].y1, headerTexts[n % std::size(headerTexts)], false);
  };
  const int perPage = ReferenceLinesPerPage(l);
  int onPage = 0, pages = 1;
  double y = l.DetailStartY + 3;
  // Drawn before the loop, so an invoice without lines still gives one page.
  frame();
  const int columns[] = {1, 2, 3, 5, 19, 6, 9};
  for (const documents::Rec_DettFatt2v& r : lines) {
    // Tested before drawing, so a line count that just fills a page adds no blank one.
    if (onPage == perPage) {
      if (!writer.newPage()) return 0;
      ++pages;
      frame();
      onPage = 0;
      y = l.DetailStartY + 3;
    }
    const double net = r.PRZ * (1 - r.SC1 / 100);
    const QString texts[] = {r.CODART,
                             r.DSCR,
                             QString::number(r.QTA1),
                             Amount(r.PRZ),
                             r.SC1 != 0 ? QString::number(r.SC1) : QString(),
                             QString::number(r.IVA3),
                             Amount(net * r.QTA1)};
    // Text c goes to detail field columns[c], so both arrays keep the same order; the first two
    // texts are left-aligned.
    for (int c = 0; c < 7; ++c)
      if (l.DetailFields[columns[c]].isActive()) draw(l.DetailFields[columns[c]], y, texts[c], c >= 2);
    y += l.DetailPitch;
    ++onPage;
  }
  for (int n = 1; n <= 15; ++n)
    if (l.TotalFields[n].isActive()) draw(l.TotalFields[n], l.TotalFields[n].y1, Amount(h.TOT_FATTURA), true);
  // Ending the painter completes the PDF in the buffer, so it comes before the write.
  if (!p.end()) return 0;
  buffer.close();
  return core::WriteFileBytes(file, buffer.data()) ? pages : 0;
}

int PdfPageCount(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // The lookahead keeps the /Pages tree nodes out of the count.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
  return int(QString::fromLatin1(f.readAll()).count(page));
}

}  // namespace bench_support
