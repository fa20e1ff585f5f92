/*
 * Works out where pictures, article photos, shapes, bands and separator lines go, then draws them.
 * The box functions compute in layout units; the drawing functions add an offset, convert with
 * DevX and DevY and call the device layer. Layout and print run are shared state, so both must be
 * set up before drawing. Sizing a picture can write to the layout, and drawing a photo writes to
 * the run. Shapes, bands and separators are repeated for each form of a two-up layout, while
 * pictures and photos are drawn once, at the caller's offset.
 */
#include "printing/layout_pictures.h"

#include <QFileInfo>
#include <cmath>

#include "core/folder_names.h"
#include "core/grid_utilities.h"
#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/working_folders.h"
#include "documents/document_lookup.h"
#include "printing/page_preview.h"
#include "printing/print_run.h"
#include "storage/archive_names.h"

namespace printing {

namespace {

// Stretched on the preview, in PDF and on the printer with StretchImages; else through the
// bitmap print of the printer.
void DrawPictureIn(const QImage& picture, const LayoutBox& box, double dx, double dy) {
  const int left = DevX(dx + box.left);
  const int top = DevY(dy + box.top);
  const int right = DevX(dx + box.right);
  const int bottom = DevY(dy + box.bottom);
  const PrintRunState& run = PrintRun();
  // The two routes take the size differently: the bitmap print wants a width and height, taken
  // from the box without the offset, while the other wants a rectangle. A QRect made from two
  // points includes both corners, so it is right - left + 1 wide.
  if (run.Printer && !PdpLayout().StretchImages)
    PrintBitmap(run.Device->painter(), left, top, DevX(box.right) - DevX(box.left), DevY(box.bottom) - DevY(box.top),
                picture);
  else
    DrawDevicePicture(picture, QRect(QPoint(left, top), QPoint(right, bottom)));
}

// The form offsets of a two-up layout: the first form, then the second when there is one.
QList<QPointF> FormOffsets() {
  // The zero offset is put in unconditionally, so callers that loop over the list draw at least
  // once even when no two-up flag is set.
  const PdpLayoutState& layout = PdpLayout();
  QList<QPointF> offsets{QPointF(0, 0)};
  if (layout.TwoUpVertical) offsets.append(QPointF(0, PrintRun().HalfHeight));
  if (layout.TwoUpHorizontal) offsets.append(QPointF(PrintRun().HalfWidth, 0));
  return offsets;
}

}  // namespace

// An X2 or Y2 below 1 means that this side follows the bitmap's proportion. With X1 10, Y1 20, Y2
// 50, no X2 and a bitmap of 200 x 100, the right edge is 10 + 200 * 30 / 100 = 70.
LayoutBox PictureBox(LayoutImage& image, QSize bitmap) {
  if (image.X2 < 1 && image.Y2 < 1) image.Y2 = image.Y1 + 15;
  LayoutBox box{double(image.X1), double(image.Y1), double(image.X2), double(image.Y2)};
  if (image.X2 < 1)
    box.right =
        image.X1 + core::RoundToInt(core::SafeDivide(double(bitmap.width()) * (image.Y2 - image.Y1), bitmap.height()));
  if (image.Y2 < 1)
    box.bottom =
        image.Y1 + core::RoundToInt(core::SafeDivide(double(bitmap.height()) * (box.right - image.X1), bitmap.width()));
  return box;
}

// With a flag set, the smaller of the two scales wins, so the picture fits both ways. A 200 x 50
// bitmap in a 100 x 50 box has scales 0.5 and 1: it keeps width 100, gets height 25, and centreY
// moves it down by 12, the half of 25 truncated.
LayoutBox FitPicture(const LayoutBox& box, QSize bitmap, bool centreX, bool centreY) {
  if (!centreX && !centreY) return box;
  const double boxWidth = box.right - box.left;
  const double boxHeight = box.bottom - box.top;
  const double sx = core::SafeDivide(boxWidth, bitmap.width());
  const double sy = core::SafeDivide(boxHeight, bitmap.height());
  double width = boxWidth, height = boxHeight;
  if (sy >= sx)
    height = std::trunc(bitmap.height() * sx);
  else
    width = std::trunc(bitmap.width() * sy);
  LayoutBox fitted{box.left, box.top, box.left + width, box.top + height};
  // A direction without its flag is not centred: the picture then stays against the left or top
  // edge of the box.
  if (centreX) {
    const double move = std::trunc((boxWidth - width) / 2);
    fitted.left += move, fitted.right += move;
  }
  if (centreY) {
    const double move = std::trunc((boxHeight - height) / 2);
    fitted.top += move, fitted.bottom += move;
  }
  return fitted;
}

LayoutBox PhotoBox(double y, QSize bitmap) {
  const PdpLayoutState& layout = PdpLayout();
  // A PhotoHeight below 1 means one detail line's pitch. DrawLinePhoto applies the same rule to
  // the height it records, so the two must change together.
  const double h = layout.PhotoHeight < 1 ? layout.DetailPitch : layout.PhotoHeight;
  LayoutBox box;
  box.top = core::RoundToInt(y + layout.PhotoSpaceAbove);
  box.bottom = box.top + h;
  box.left = layout.PhotoX1;
  const int followHeight = core::RoundToInt(core::SafeDivide(bitmap.width() * h, bitmap.height()));
  // Without a right limit the width simply follows the height: height 20 and a 300 x 200 bitmap
  // give width 30.
  if (layout.PhotoX2 < 1) {
    box.right = box.left + followHeight;
    return box;
  }
  const double boxWidth = layout.PhotoX2 - layout.PhotoX1;
  // Here the height is the tighter limit, so the photo keeps it and is centred across. With X1 10,
  // X2 110, height 20 and a 300 x 200 bitmap, the width is 30 and the box moves by 35, to 45..75.
  if (core::SafeDivide(h, bitmap.height()) < core::SafeDivide(boxWidth, bitmap.width())) {
    box.right = box.left + followHeight;
    const int move = int(layout.PhotoX2 - box.right) / 2;
    if (move > 0) box.left += move, box.right += move;
  } else {
    // Here the width is the tighter limit: the photo fills it, and the height left over is shared
    // above and below.
    box.right = layout.PhotoX2;
    const int hh = core::RoundToInt(core::SafeDivide(bitmap.height() * boxWidth, bitmap.width()));
    box.bottom = box.top + hh;
    const int move = int(h - hh) / 2;
    if (move > 0) box.top += move, box.bottom += move;
  }
  return box;
}

QList<LayoutBox> BandBoxes() {
  const PdpLayoutState& layout = PdpLayout();
  QList<LayoutBox> bands;
  // A pitch of zero or less would keep the loop below from advancing towards its end.
  if (layout.DetailPitch <= 0) return bands;
  // A band on every other detail line, its top counted from its index rather than summed in floating point.
  const double first = layout.DetailStartY + 0.9 + layout.DetailPitch;
  for (int i = 0;; ++i) {
    const double b = first + 2.0 * i * layout.DetailPitch;
    // A band that would pass the end of the detail area is left out, not cut. With start 100,
    // pitch 5 and end 130, bands begin at 105.9 and 115.9; the next would end at 130.9.
    if (b + layout.DetailPitch > layout.DetailEndY) break;
    bands.append(LayoutBox{layout.BandX1, b, layout.BandX2, b + layout.DetailPitch});
  }
  return bands;
}

LayoutBox OrderedShapeBox(const LayoutShape& shape) {
  return LayoutBox{std::min(shape.X1, shape.X2), std::min(shape.Y1, shape.Y2), std::max(shape.X1, shape.X2),
                   std::max(shape.Y1, shape.Y2)};
}

void DrawLayoutImage(double dx, double dy, int n, bool allowFinalPicture) {
  // Taken by non-const reference because PictureBox may store a default Y2 in it.
  LayoutImage& image = PdpLayout().Images[n];
  if (!image.Enabled || image.FileName.trimmed().isEmpty() || (n == 4 && !allowFinalPicture)) return;
  const QString file = core::JoinPathUnlessQualified(core::WorkingFolders().DocumentsFolder, image.FileName);
  const QImage picture(file);
  // A file that exists but cannot be decoded as an image gets the same message as a missing one.
  if (!QFileInfo(file).isFile() || picture.isNull()) {
    core::ShowError(QStringLiteral("File immagine \"") + image.FileName + QStringLiteral("\" non trovato"));
    return;
  }
  const LayoutBox box = PictureBox(image, picture.size());
  DrawPictureIn(picture, FitPicture(box, picture.size(), image.CentreX, image.CentreY), dx, dy);
  // The frame marks the whole box, not the fitted picture, so the two differ when centring has
  // shrunk the picture.
  if (PrintRun().ShowFieldBoxes) {
    SetPen(0, 1);
    DrawDeviceBox(BoxShape::Rectangle, DevX(dx + box.left), DevY(dy + box.top), DevX(dx + box.right),
                  DevY(dy + box.bottom));
  }
}

bool DrawLinePhoto(const documents::ARTC& line, double dx, double dy, double y) {
  const PdpLayoutState& layout = PdpLayout();
  if (!layout.PhotoEnabled) return false;
  const storage::PuntElem article = documents::GetLineArticle(&line);
  if (article == nullptr) return false;
  const QImage picture(storage::GetElementPhotoPath(storage::ArticlesArchive(), article));
  if (picture.isNull()) return false;
  PrintRunState& run = PrintRun();
  const double h = layout.PhotoHeight < 1 ? layout.DetailPitch : layout.PhotoHeight;
  // Records the height reserved for the photo, even if fitting makes it lower, and keeps any
  // taller content already noted. The earlier returns leave the run untouched.
  run.TallestContent = std::max(run.TallestContent, h);
  run.PhotoY = y;
  DrawPictureIn(picture, PhotoBox(y, picture.size()), dx, dy);
  return true;
}

// Draws with whatever pen is current, so callers set colour and thickness first, as DrawShapes and
// DrawSeparatorLine do.
void DrawShape(const LayoutShape& shape, double dx, double dy) {
  const LayoutBox box = OrderedShapeBox(shape);
  const int left = DevX(box.left + dx), top = DevY(box.top + dy);
  const int right = DevX(box.right + dx), bottom = DevY(box.bottom + dy);
  // The corner radius is a quarter of the shorter side in device units: 200 x 80 gives 20.
  const int radius = std::min(core::RoundToInt((right - left) / 4.0), core::RoundToInt((bottom - top) / 4.0));
  const QColor before = BrushColour();
  switch (shape.Kind) {
    case 1: DrawDeviceBox(BoxShape::Rectangle, left, top, right, bottom); break;
    case 2: DrawDeviceLine(left, top, right, bottom); break;
    case 3: DrawDeviceBox(BoxShape::Rounded, left, top, right, bottom, radius); break;
    case 4: DrawDeviceBox(BoxShape::Ellipse, left, top, right, bottom); break;
    case 5:
    case 6:
      SetSolidBrush(core::ColourFromWindows(shape.FillColour));
      DrawDeviceBox(shape.Kind == 5 ? BoxShape::Filled : BoxShape::FilledRounded, left, top, right, bottom, radius);
      ClearBrush(before);
      break;
    default: break;
  }
}

void DrawBands() {
  const PdpLayoutState& layout = PdpLayout();
  const QColor before = BrushColour();
  const QColor band = core::ColourFromWindows(layout.BandColour);
  SetSolidBrush(band);
  // The pen takes the band colour so that the outline matches the fill. It is not reset here;
  // DrawShapes does that at its end.
  SetPen(layout.BandColour, 1);
  for (const LayoutBox& box : BandBoxes())
    for (const QPointF& offset : FormOffsets())
      DrawDeviceBox(BoxShape::Filled, DevX(box.left + offset.x()), DevY(box.top + offset.y()),
                    DevX(box.right + offset.x()), DevY(box.bottom + offset.y()));
  ClearBrush(before);
}

void DrawShapes() {
  const PdpLayoutState& layout = PdpLayout();
  // Bands go first so that the shapes are drawn over them.
  if (layout.BandsEnabled) DrawBands();
  for (int i = 1; i <= kLayoutShapes; ++i) {
    const LayoutShape& shape = layout.Shapes[i];
    // A zero X2, Y2, kind or thickness marks a slot as not drawable, whereas X1 and Y1 may be
    // zero.
    if (shape.Kind <= 0 || shape.X2 <= 0 || shape.Y2 <= 0 || shape.Thickness <= 0) continue;
    SetPen(shape.LineColour, shape.Thickness);
    for (const QPointF& offset : FormOffsets()) DrawShape(shape, offset.x(), offset.y());
  }
  SetPen(0, 1);
}

void DrawSeparatorLine(double x1, double x2, double y) {
  LayoutShape line;
  line.Kind = 2;
  line.LineColour = PdpLayout().SeparatorColour;
  line.Thickness = 1;
  line.X1 = x1, line.X2 = x2, line.Y1 = line.Y2 = y;
  SetPen(line.LineColour, 1);
  for (const QPointF& offset : FormOffsets()) DrawShape(line, offset.x(), offset.y());
  SetPen(0, 1);
}

}  // namespace printing
