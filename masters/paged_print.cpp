// The painter, margins and page count of a print of the master files.
#include "masters/paged_print.h"

#include <QPagedPaintDevice>
#include <cmath>

namespace masters {

// Keeps a print inside symmetric margins and runs one painter from construction to finish,
// counting the pages as they begin. When the painter cannot start, the count stays 0 and newPage
// does nothing.
PrintArea PrintAreaOf(int pageWidth, int pageHeight) {
  PrintArea a;
  a.top = int(std::nearbyint(pageHeight * 0.04));
  a.left = int(std::nearbyint(pageWidth * 0.05));
  // The rounded margin comes off twice: a 1000 by 1400 page keeps 900 by 1288.
  a.height = pageHeight - 2 * a.top;
  a.width = pageWidth - 2 * a.left;
  return a;
}

PagedPrint::PagedPrint(QPagedPaintDevice& device) : device_(device) {
  started_ = painter_.begin(&device_);
  pages_ = started_ ? 1 : 0;
  area_ = PrintAreaOf(device_.width(), device_.height());
}

PagedPrint::~PagedPrint() {
  if (painter_.isActive()) painter_.end();
}

void PagedPrint::newPage() {
  if (!started_) return;
  device_.newPage();
  ++pages_;
}

bool PagedPrint::finish() {
  if (!painter_.isActive()) return started_;
  return painter_.end() && started_;
}

}  // namespace masters
