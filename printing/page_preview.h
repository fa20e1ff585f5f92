#pragma once
// The page-image preview shared by the renderers: the one picture of the last rendered page,
// the geometry that turns a point of it into millimetres, the saving of the picture as a
// bitmap of 1, 8, 16 or 32 bits, and the printing of a bitmap stretched into a rectangle.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <functional>

#include "core/state.h"

namespace printing {

struct PagePreviewState {
  QImage PreviewPageBitmap;  // the last rendered page; null before any preview
  double scaleX = 0, scaleY = 0;
  double OffsetX = 0, OffsetY = 0;
  int PixelOffset = 0;  // k: the value given, less 2 when above 1
  bool EditRequested = false;
  int LastPointX = 0, LastPointY = 0;
  QString PreviewImageName;  // proposed by the next save
  QString LastSavedImage;    // its folder starts the next save
};
PagePreviewState& PagePreview();

struct PreviewGeometry {
  double scaleX = 1, scaleY = 1;
  double offsetX = 0, offsetY = 0;
  int pixelOffset = 0;
};

// The preview window: modal, on a copy of the page picture, "Modifica Modulo" only with allowEdit;
// nothing without a picture. The window is installed by the forms layer.
void ShowPagePreview(bool allowEdit, const QString& caption, const PreviewGeometry& geometry);
using PagePreviewWindow = std::function<void(bool allowEdit, const QString& caption)>;
void InstallPagePreviewWindow(PagePreviewWindow window);
// Sets the geometry as ShowPagePreview keeps it (the pixel offset less 2 when above 1).
void SetPreviewGeometry(const PreviewGeometry& geometry);

// A release at pixel (px, py): the millimetre point, kept as LastPointX/Y.
QPoint PreviewPointAt(int px, int py);
// "x,y" of the last point, for the picture's hint.
QString PreviewPointHint();
// "Le coordinate del punto sono: x = ..     y = .."
QString PreviewPointMessage();

enum class SavedImageDepth { Monochrome = 1, Colours8 = 8, Colours16 = 16, Unchanged = 32 };
// The picture saved as a Windows bitmap of the depth under the chosen name with the extension
// "bmp"; PreviewImageName becomes the name as chosen. False (with the message) when not written.
bool SavePreviewImage(const QImage& picture, SavedImageDepth depth, const QString& chosenName);
// The save dialog's filter and start folder.
QString PreviewImageFilter();
QString PreviewImageStartFolder();

// A bitmap stretched into the device rectangle (x, y, width, height).
void PrintBitmap(QPainter& painter, int x, int y, int width, int height, const QImage& bitmap);

}  // namespace printing
