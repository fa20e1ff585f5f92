#pragma once
// A print on a paged device (a printer or a PDF writer), shared by the prints of the master
// files: the painter held from the first page to the last, the margins every such print keeps
// and the count of the pages begun.
#include <QPainter>

class QPagedPaintDevice;

namespace masters {

// The printable area of a page: 5% of the width on each side, 4% of the height above and below.
struct PrintArea {
  int left = 0, top = 0, width = 0, height = 0;
  int bottom() const { return top + height; }
};
PrintArea PrintAreaOf(int pageWidth, int pageHeight);

class PagedPrint {
 public:
  explicit PagedPrint(QPagedPaintDevice& device);  // begins the painter on the first page
  ~PagedPrint();                                   // ends it
  PagedPrint(const PagedPrint&) = delete;
  PagedPrint& operator=(const PagedPrint&) = delete;

  bool started() const { return started_; }  // false when the device could not be opened
  QPainter& painter() { return painter_; }
  const PrintArea& area() const { return area_; }
  void newPage();
  int pages() const { return pages_; }
  // Ends the painter; false when the device reported a failure (a PDF that could not be written).
  bool finish();

 private:
  QPagedPaintDevice& device_;
  QPainter painter_;
  PrintArea area_;
  bool started_ = false;
  int pages_ = 0;
};

}  // namespace masters
