/*
 * Draws the pages with one painter and gives up when the painter or a new page fails.
 */
#include "support/minimal_pdf.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

namespace bench_support {

bool WriteMinimalPdf(const QString& path, int pages, const std::function<void(QPainter&, int)>& drawPage) {
  {
    // This block destroys painter and writer, closing the file, before its size is read.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    painter.setFont(QFont(QStringLiteral("Arial"), 9));
    for (int p = 0; p < pages; ++p) {
      if (p > 0 && !writer.newPage()) return false;
      drawPage(painter, p);
    }
    if (!painter.end()) return false;
  }
  return QFileInfo(path).size() > 0;
}

}  // namespace bench_support
