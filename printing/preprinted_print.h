#pragma once
// The drawing of pre-printed form pages: millimetres turned into device units by one horizontal
// and one vertical scale, each value in its box (spaced, aligned, clipped), the background
// image, and the run over the selected records to the printer or the first page to the preview.
#include <QImage>
#include <QRect>
#include <QString>

#include "printing/preprinted_form.h"
#include "printing/print_device.h"

class QPainter;

namespace printing {

// One render: the painter, the scales and the font last set (-1: none yet).
struct PreprintedCanvas {
  QPainter* painter = nullptr;
  double scaleX = 0, scaleY = 0;
  bool preview = false;
  bool showBoxes = false;
  QString fontName;
  int fontSize = -1, fontStyle = -1, fontColour = -1;
  int FormX(const PreprintedFormModel& m, double x) const;
  int FormY(const PreprintedFormModel& m, double y) const;
};

// A canvas of the preview's scales (no painter), for the page image's geometry.
PreprintedCanvas PreviewCanvas(const PreprintedFormModel& m);
// The preview's width in pixels: min(screen width, 1024) x 0.96.
double PreprintedPreviewWidth();
// Printer: the useful page stretched over the device page; preview: width / PageWidth both ways.
void SetupFormScale(PreprintedCanvas& canvas, const PreprintedFormModel& m, double deviceWidth, double deviceHeight);
// The preview picture: w wide, w x PageHeight / PageWidth high (as high as wide when 0).
QImage CreatePreviewPageImage(const PreprintedFormModel& m);

// The value with one or two blanks after every character (tens digit of Tipo1 1 or 2).
QString SpacedFormValue(const QString& value, int tipo);
// Where a text of textWidth starts in a box (left, width): left-aligned or too wide: two units
// in (less when the box has less room); right: three units from the right edge; centred.
int FormTextStart(int left, int width, int textWidth, int alignment);
// Draws a value at one place; nothing when blank, Lung1 < 1 or y1 < 1. The box drawn, for tests.
QRect DrawFormPosition(PreprintedCanvas& canvas, const PreprintedFormModel& m, const RecParModu& p,
                       const QString& value);
// The background image (when on and not excluded from printing) and every row's places.
void DrawPreprintedPage(PreprintedCanvas& canvas, const PreprintedFormModel& m,
                        const std::array<QString, kPreprintedFormRows>& values);

// The run: the preview renders the first page into PreviewPageBitmap; the printer prints
// "Copie" pages for each selected record from the archive's current element, the first from
// the values on screen, the others refilled from their records with their own amount rows.
// False when the print failed ("Durante la stampa", job aborted).
bool RunPreprintedFormPrint(bool preview);
// The same on a given device (the printer run's body).
bool RenderPreprintedPages(PrintDevice& device);

}  // namespace printing
