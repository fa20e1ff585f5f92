#pragma once
// Pictures, article photos, shapes, shaded bands and separator lines of a printed document,
// sized in layout units and drawn through the device layer of the print run.
#include <QImage>
#include <QList>
#include <QSize>

#include "printing/pdp_layout.h"

namespace documents {
struct ARTC;
}

namespace printing {

struct LayoutBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const LayoutBox&) const = default;
};

// The box of a picture for a bitmap of the given size; a picture with neither X2 nor Y2 gets
// Y2 = Y1 + 15, stored into the picture.
LayoutBox PictureBox(LayoutImage& image, QSize bitmap);
// The picture inside its box: the box itself when neither centring flag is set, else the
// bitmap's proportion kept and centred along the flagged directions.
LayoutBox FitPicture(const LayoutBox& box, QSize bitmap, bool centreX, bool centreY);
// The photo box of a detail line at y (its own Y - 3), before being moved.
LayoutBox PhotoBox(double y, QSize bitmap);
// The shaded bands of the detail band: (top, bottom) pairs.
QList<LayoutBox> BandBoxes();
// A shape's corners ordered so the first is the top-left one.
LayoutBox OrderedShapeBox(const LayoutShape& shape);

// Picture n (1..4) moved by (dx, dy); picture 4 only with allowFinalPicture. A missing file is
// reported by name and nothing is drawn.
void DrawLayoutImage(double dx, double dy, int n, bool allowFinalPicture);
// The photo of the line's article at y, moved by (dx, dy); true when one was drawn.
bool DrawLinePhoto(const documents::ARTC& line, double dx, double dy, double y);
void DrawShape(const LayoutShape& shape, double dx, double dy);
// The bands (when enabled) and every drawable shape, with the second form of a two-up layout.
void DrawShapes();
void DrawBands();
void DrawSeparatorLine(double x1, double x2, double y);

}  // namespace printing
