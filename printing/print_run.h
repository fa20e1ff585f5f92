#pragma once
// The state of one document print run and the device layer every drawing goes through: the
// layout's unit-free numbers turned into device units by one horizontal and one vertical scale,
// the font set on the device only when it changes, and the few shapes the engine draws.
#include <QImage>
#include <QString>

#include "core/state.h"
#include "printing/layout_caller.h"
#include "printing/pdp_layout.h"
#include "printing/print_device.h"

namespace documents {
struct Document;
}

namespace printing {

enum class TextAlignment { Left = 0, Right = 1, Centred = 2 };

struct PrintRunState {
  bool Preview = false, Printer = false;  // both false: PDF
  LayoutCaller CallerKind = LayoutCaller::Document;
  int PageNo = 0;
  int PreviewPages = 0;
  double ScaleX = 0, ScaleY = 0;
  int DeviceOffset = 0;
  int PageHeightUnits = 0, HalfHeight = 0, HalfWidth = 0;
  int MinFontSize = 3;
  // What was last set on the device; -1 unknown.
  QString FontName;
  int FontSize = -1, FontStyle = -1, FontColour = -1;
  int FontChanges = 0;  // attributes actually set on the device during the run
  bool PdfFailed = false;
  bool BarcodeNumericError = false, BarcodeCodeError = false;
  double PhotoY = 0;
  int ExtraLineHeight = 0;
  double TallestContent = 0;  // the tallest content of the line being printed, layout units
  int LastTextHeight = 0;     // device height of the last text drawn

  // Set by the callers before a run.
  int PrintCopies = 1;
  QString PdfFileName;
  bool ShowFieldBoxes = false;    // "Visualizza la dimensione max dei dati"
  bool PreviewThumbnail = false;  // the list of models' small preview
  bool DetectSheetSize = false;   // the editor's "Rilevare le dimensioni del foglio di stampa"

  PrintDevice* Device = nullptr;  // the device of the render under way
};
PrintRunState& PrintRun();

// Layout units to device units.
int DevX(double x);
int DevY(double y);
int DevLenX(double length);
// The same without rounding, for bars: a vector page keeps their widths exact.
double DevXExact(double x);
double DevYExact(double y);

// The device's font, each attribute set only when it differs from the last one set.
void SetDeviceFont(const QString& name, int size, int style, int colour);
void SetDeviceFontSize(int size);
void ForgetFontCache();
void SetPen(int colour, int width);
QColor BrushColour();
void SetSolidBrush(const QColor& colour);
void ClearBrush(const QColor& colour);  // the colour kept, the style clear
int DeviceTextWidth(const QString& text);
int DeviceTextHeight(const QString& text);

enum class BoxShape { Rectangle, Filled, Rounded, FilledRounded, Ellipse };
// A box between two device points; the PDF adjustments (2 units larger, half the corner radius)
// are made here.
void DrawDeviceBox(BoxShape shape, int left, int top, int right, int bottom, int radius = 0);
void DrawDeviceLine(int x1, int y1, int x2, int y2);
void DrawDevicePicture(const QImage& picture, const QRect& target);

// One text in its box (see the engine's README): trimmed, fonts reduced to fit when the layout
// asks, aligned and clipped to the box.
void DrawFieldText(const QString& text, TextAlignment defaultAlignment, const QString& fontName, int colour, int size,
                   int style, double width, double y, double x);
// Both parts of a placement (with the second form of a two-up layout) and its barcode; their
// references read the document printed.
void PrintPlacement(const documents::Document& document, const RecParDoc2& placement, const QString& text,
                    const QString& caption, TextAlignment defaultAlignment);
// The text of one part: with the caption when Alln asks for it, prefix and suffix, constant
// references replaced.
QString PlacementPartText(const documents::Document& document, const RecParDoc2& placement, int part,
                          const QString& text, const QString& caption);
TextAlignment PlacementAlignment(int alln, TextAlignment defaultAlignment);

}  // namespace printing
