/*
 * Turns layout units into device units and draws texts, boxes, lines and pictures on the device of
 * the current run. PrintPlacement builds the two texts of a placement and hands each to
 * DrawFieldText, which sets the font, measures, aligns and draws. These functions share PrintRun()
 * and PdpLayout(), so the device, the scales and the layout must be in place before the first
 * drawing. The font last set is remembered in the run state, to spare needless changes on the
 * painter.
 */
#include "printing/print_run.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

#include "core/grid_utilities.h"
#include "core/number_format_rounding.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "printing/document_barcodes.h"
#include "printing/layout_field_texts.h"

namespace printing {

PrintRunState& PrintRun() { return core::StateOf<PrintRunState>(); }

namespace {

// Device is null until a render sets it, so nothing that draws or measures may run before that.
QPainter& Painter() { return PrintRun().Device->painter(); }
bool InPdf() { return !PrintRun().Preview && !PrintRun().Printer; }

QColor ColourOrBlack(int colour) { return colour < 0 ? QColor(Qt::black) : core::ColourFromWindows(colour); }

// The size as the device takes it: the layout's own change for the printer and for PDF.
int DeviceFontSize(int size) {
  const PrintRunState& run = PrintRun();
  // The preview shows the layout's own size. On the printer, size 10 with a PrinterFontChange of
  // -1 gives 9.
  if (run.Preview) return size;
  return size + (run.Printer ? PdpLayout().PrinterFontChange : PdpLayout().PdfFontChange);
}

}  // namespace

int DevX(double x) {
  // The margin is in layout units and is scaled with x, while the offset is already in device
  // units. With LeftSpace 5, x 10, ScaleX 2 and offset 3 the result is 33.
  return core::RoundToInt((PdpLayout().LeftSpace + x) * PrintRun().ScaleX) + PrintRun().DeviceOffset;
}
int DevY(double y) {
  return core::RoundToInt((PdpLayout().TopSpace + y) * PrintRun().ScaleY) + PrintRun().DeviceOffset;
}
double DevXExact(double x) { return (PdpLayout().LeftSpace + x) * PrintRun().ScaleX + PrintRun().DeviceOffset; }
double DevYExact(double y) { return (PdpLayout().TopSpace + y) * PrintRun().ScaleY + PrintRun().DeviceOffset; }
// A length takes neither margin nor offset, as both belong to positions.
int DevLenX(double length) { return core::RoundToInt(length * PrintRun().ScaleX); }

void SetDeviceFontSize(int size) {
  PrintRunState& run = PrintRun();
  // The remembered size is the layout's, before the printer or PDF change; comparing it with a
  // device size would defeat the cache.
  if (run.FontSize == size) return;
  QFont font = Painter().font();
  // QFont refuses point sizes of 0 or less, which a negative font change could produce.
  font.setPointSize(std::max(1, DeviceFontSize(size)));
  Painter().setFont(font);
  run.FontSize = size;
  ++run.FontChanges;
}

void SetDeviceFont(const QString& name, int size, int style, int colour) {
  PrintRunState& run = PrintRun();
  QPainter& painter = Painter();
  // The style is four on/off flags, hence 0 to 15. The clamped value is the one compared and
  // remembered, so an out-of-range style does not reset the font at each call.
  const int clamped = std::clamp(style, 0, 15);
  if (run.FontStyle != clamped) {
    const core::FontStyles styles = core::ConvertIntToFontStyles(clamped);
    QFont font = painter.font();
    font.setBold(styles.bold);
    font.setItalic(styles.italic);
    font.setUnderline(styles.underline);
    font.setStrikeOut(styles.strikeOut);
    painter.setFont(font);
    run.FontStyle = clamped;
    ++run.FontChanges;
  }
  SetDeviceFontSize(size);
  if (run.FontColour != colour) {
    QPen pen = painter.pen();
    pen.setColor(ColourOrBlack(colour));
    painter.setPen(pen);
    run.FontColour = colour;
    ++run.FontChanges;
  }
  if (run.FontName != name) {
    QFont font = painter.font();
    font.setFamily(name);
    painter.setFont(font);
    run.FontName = name;
    ++run.FontChanges;
  }
}

void ForgetFontCache() {
  PrintRunState& run = PrintRun();
  run.FontName.clear();
  // Style -1 lies outside the clamped range, so the next SetDeviceFont sets the style again. This
  // is needed when another painter takes over, because the remembered values describe the previous
  // one.
  run.FontSize = run.FontStyle = run.FontColour = -1;
}

void SetPen(int colour, int width) {
  const PrintRunState& run = PrintRun();
  int w = width <= 0 ? 1 : width;
  // A thumbnail without field boxes gets thicker lines: width 1 becomes 3.
  if (run.Preview && run.PreviewThumbnail && !run.ShowFieldBoxes) w += 2;
  QPen pen(ColourOrBlack(colour));
  pen.setWidth(w);
  Painter().setPen(pen);
  PrintRun().FontColour = -1;  // text and lines share the pen
}

QColor BrushColour() { return Painter().brush().color(); }
void SetSolidBrush(const QColor& colour) { Painter().setBrush(QBrush(colour, Qt::SolidPattern)); }
void ClearBrush(const QColor& colour) {
  QBrush brush(colour, Qt::NoBrush);
  Painter().setBrush(brush);
}

int DeviceTextWidth(const QString& text) {
  const int width = Painter().fontMetrics().horizontalAdvance(text);
  // PDF text is counted 8% wider than measured, 100 becoming 108, which affects both the fit and
  // the alignment in DrawFieldText.
  return InPdf() ? core::RoundToInt(width * 1.08) : width;
}

int DeviceTextHeight(const QString&) { return Painter().fontMetrics().height(); }

void DrawDeviceBox(BoxShape shape, int left, int top, int right, int bottom, int radius) {
  QPainter& painter = Painter();
  // An ellipse keeps the box it was given, in PDF too.
  if (InPdf() && shape != BoxShape::Ellipse) {
    right += 2;
    bottom += 2;
    radius /= 2;
  }
  // QRect built from two points includes both: left 10 and right 20 make a width of 11.
  const QRect box(QPoint(left, top), QPoint(right, bottom));
  const QBrush before = painter.brush();
  // Outline shapes must not fill what lies under them. The filled ones use the caller's current
  // brush, which is put back at the end.
  if (shape == BoxShape::Rectangle || shape == BoxShape::Rounded || shape == BoxShape::Ellipse)
    painter.setBrush(Qt::NoBrush);
  switch (shape) {
    case BoxShape::Rectangle:
    case BoxShape::Filled: painter.drawRect(box); break;
    case BoxShape::Rounded:
    case BoxShape::FilledRounded: painter.drawRoundedRect(box, radius, radius); break;
    case BoxShape::Ellipse: painter.drawEllipse(box); break;
  }
  painter.setBrush(before);
}

void DrawDeviceLine(int x1, int y1, int x2, int y2) { Painter().drawLine(x1, y1, x2, y2); }

void DrawDevicePicture(const QImage& picture, const QRect& target) { Painter().drawImage(target, picture); }

TextAlignment PlacementAlignment(int alln, TextAlignment defaultAlignment) {
  // The last two digits choose the alignment and the hundreds ask for the caption: 102 is centred
  // with caption, 100 keeps the default alignment.
  switch (alln % 100) {
    case 1: return TextAlignment::Left;
    case 2: return TextAlignment::Centred;
    case 3: return TextAlignment::Right;
    default: return defaultAlignment;
  }
}

// Here defaultAlignment is the alignment finally used, as PrintPlacement has already resolved it,
// and y is the middle of the text line, not its top.
void DrawFieldText(const QString& text, TextAlignment defaultAlignment, const QString& fontName, int colour, int size,
                   int style, double width, double y, double x) {
  PrintRunState& run = PrintRun();
  QString shown = core::TrimControls(text);
  // With field boxes shown, an empty field still gets dots, so that its box is drawn and can be
  // seen.
  if (run.ShowFieldBoxes && shown.isEmpty()) shown = QStringLiteral("...");
  if (shown.trimmed().isEmpty() || width < 1 || y < 1) return;
  // The font has to be set before the text is measured.
  SetDeviceFont(fontName, size, style, colour);
  const int left = DevX(x);
  const int centre = DevY(y);
  const int w = DevLenX(width);
  const int right = left + w;
  int textWidth = DeviceTextWidth(shown);
  if (PdpLayout().AutoReduceFonts) {
    int reduced = size;
    // Goes down one size at a time and stops at MinFontSize even if the text is still too wide.
    // SetDeviceFontSize records the reduced size, so the next text asking for another size gets
    // it.
    while (textWidth > w && reduced > run.MinFontSize) {
      SetDeviceFontSize(--reduced);
      textWidth = DeviceTextWidth(shown);
    }
  }
  // Measured after the reduction, so that the text stays centred on y.
  const int height = DeviceTextHeight(shown);
  const int top = centre - height / 2;
  const int bottom = top + height;
  const int d = w - textWidth;
  int start = left + core::ClampInt(2, 0, d);
  // With left 100, w 50 and text width 30, d is 20: right alignment starts at 117, centred at 110.
  // Taking the smaller of 3 and d keeps the start from passing the left edge. Text as wide as the
  // box or wider is not moved.
  if (textWidth < w && defaultAlignment == TextAlignment::Right)
    start = right - textWidth - std::min(3, d);
  else if (textWidth < w && defaultAlignment == TextAlignment::Centred)
    start = left + d / 2;
  Painter().drawText(QRect(start, top, std::max(0, right - start), bottom - top), Qt::AlignLeft | Qt::AlignTop, shown);
  run.LastTextHeight = height;
  if (run.ShowFieldBoxes) {
    // The box uses a copy of the text's pen with width 1, and the old pen is restored directly, so
    // the remembered font colour still holds.
    const QPen before = Painter().pen();
    QPen box = before;
    box.setWidth(1);
    Painter().setPen(box);
    DrawDeviceBox(BoxShape::Rectangle, left, top, right, bottom);
    Painter().setPen(before);
  }
}

QString PlacementPartText(const documents::Document& document, const RecParDoc2& placement, int part,
                          const QString& text, const QString& caption) {
  const int alln = part == 1 ? placement.Alln1 : placement.Alln2;
  QString result = text;
  if (alln >= 100 && !caption.isEmpty() && !text.isEmpty()) result = caption + QLatin1Char(' ') + text;
  // A blank value stops here, so a prefix or suffix is not printed on its own.
  if (result.trimmed().isEmpty()) return result;
  // Prefix and suffix are added before the expansion, so references inside them are replaced too.
  result = DecoratePlacementText(placement.Prefisso, placement.Suffisso, result);
  return ExpandConstantText(document, result);
}

void PrintPlacement(const documents::Document& document, const RecParDoc2& placement, const QString& text,
                    const QString& caption, TextAlignment defaultAlignment) {
  if (placement.isActive()) {
    const PrintRunState& run = PrintRun();
    const PdpLayoutState& layout = PdpLayout();
    const QString first = PlacementPartText(document, placement, 1, text, caption);
    const QString second = PlacementPartText(document, placement, 2, text, caption);
    // Draws both parts shifted by the given distance; each part has its own font, colour, size,
    // width and position. A two-up layout calls it a second time, half a page down or across, and
    // vertical wins if both flags are set.
    const auto drawBoth = [&](double dx, double dy) {
      DrawFieldText(first, PlacementAlignment(placement.Alln1, defaultAlignment), placement.Cart1, placement.Colr1,
                    placement.Size1, placement.Styl1t, placement.Lung1, placement.y1 + dy, placement.x1 + dx);
      DrawFieldText(second, PlacementAlignment(placement.Alln2, defaultAlignment), placement.Cart2, placement.Colr2,
                    placement.Size2, placement.Styl2t, placement.Lung2, placement.y2 + dy, placement.x2 + dx);
    };
    drawBoth(0, 0);
    if (layout.TwoUpVertical)
      drawBoth(0, run.HalfHeight);
    else if (layout.TwoUpHorizontal)
      drawBoth(run.HalfWidth, 0);
  }
  // Outside the isActive test, so it is called for an inactive placement too, and with the plain
  // text, without caption, prefix or suffix.
  DrawPlacementBarcode(document, placement, text);
}

}  // namespace printing
