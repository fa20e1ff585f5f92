/*
 * Serves one shared page picture: opens its window, turns clicked pixels into page coordinates,
 * saves images as bitmaps and draws them on a painter. The window is a callback that must be
 * installed first, otherwise ShowPagePreview opens nothing. ShowPagePreview stores the geometry
 * before it runs the window, because PreviewPointAt relies on it. PreviewPointAt also records the
 * point that the hint and the message read back. Saving works on the picture it is given, not on
 * the shared one.
 */
#include "printing/page_preview.h"

#include <QtEndian>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_rounding.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace printing {

PagePreviewState& PagePreview() { return core::StateOf<PagePreviewState>(); }

namespace {

// Not part of the reset state: installed once for the whole run.
PagePreviewWindow& InstalledPreviewWindow() {
  static PagePreviewWindow window;
  return window;
}

// Bitmap fields are little-endian whatever the machine. The caller must have sized the array, as
// nothing is checked here.
void Put16(QByteArray& bytes, int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); }
void Put32(QByteArray& bytes, int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); }

// A Windows bitmap (BITMAPFILEHEADER + BITMAPINFOHEADER, rows bottom-up, each padded to 4
// bytes) of 1, 8, 16 (5-5-5) or 32 bits a pixel.
QByteArray EncodeBitmap(const QImage& source, int bits) {
  QImage image;
  if (bits == 1)
    image = source.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  else if (bits == 8)
    image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  else
    image = source.convertToFormat(QImage::Format_RGB32);
  const QList<QRgb> palette = bits <= 8 ? image.colorTable() : QList<QRgb>();
  const int paletteEntries = bits <= 8 ? (1 << bits) : 0;
  // Rows are rounded up to whole 32-bit units: 10 pixels at 8 bits are 80 bits, hence 3 units and
  // 12 bytes.
  const int rowBytes = ((image.width() * bits + 31) / 32) * 4;
  const int headerBytes = 14 + 40 + paletteEntries * 4;
  // The zero fill matters: the header fields not written below, the fourth byte of palette entries
  // and the row padding rely on it.
  QByteArray bytes(headerBytes + rowBytes * image.height(), '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 2, quint32(bytes.size()));
  Put32(bytes, 10, quint32(headerBytes));
  Put32(bytes, 14, 40);
  Put32(bytes, 18, quint32(image.width()));
  Put32(bytes, 22, quint32(image.height()));
  Put16(bytes, 26, 1);
  Put16(bytes, 28, quint16(bits));
  Put32(bytes, 34, quint32(rowBytes * image.height()));
  Put32(bytes, 38, 3780);
  Put32(bytes, 42, 3780);
  Put32(bytes, 46, quint32(paletteEntries));
  for (int i = 0; i < paletteEntries; ++i) {
    // The header promises a full palette, so entries the image lacks are written as black.
    const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
    const int at = 54 + i * 4;
    bytes[at] = char(qBlue(c));
    bytes[at + 1] = char(qGreen(c));
    bytes[at + 2] = char(qRed(c));
  }
  for (int y = 0; y < image.height(); ++y) {
    // Image row 0 goes to the last row of the file, since the bitmap is stored bottom-up.
    char* row = bytes.data() + headerBytes + (image.height() - 1 - y) * rowBytes;
    const uchar* line = image.constScanLine(y);
    if (bits <= 8) {
      // Copies just the bytes that hold pixels, as Qt's own row length may differ: 10 pixels at 1
      // bit take 2 bytes of a 4-byte row.
      memcpy(row, line, size_t((image.width() * bits + 7) / 8));
      continue;
    }
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = reinterpret_cast<const QRgb*>(line)[x];
      if (bits == 16) {
        // The top five bits of each colour are kept: pure red 255 becomes 31, shifted by 10 to
        // 31744.
        qToLittleEndian(quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3)), row + x * 2);
      } else {
        row[x * 4] = char(qBlue(c));
        row[x * 4 + 1] = char(qGreen(c));
        row[x * 4 + 2] = char(qRed(c));
      }
    }
  }
  return bytes;
}

}  // namespace

void InstallPagePreviewWindow(PagePreviewWindow window) { InstalledPreviewWindow() = std::move(window); }

void SetPreviewGeometry(const PreviewGeometry& geometry) {
  PagePreviewState& preview = PagePreview();
  preview.scaleX = geometry.scaleX;
  preview.scaleY = geometry.scaleY;
  preview.OffsetX = geometry.offsetX;
  preview.OffsetY = geometry.offsetY;
  // An offset of 5 is kept as 3 and 2 as 0, while 1 stays 1.
  preview.PixelOffset = geometry.pixelOffset > 1 ? geometry.pixelOffset - 2 : geometry.pixelOffset;
}

void ShowPagePreview(bool allowEdit, const QString& caption, const PreviewGeometry& geometry) {
  PagePreviewState& preview = PagePreview();
  if (preview.PreviewPageBitmap.isNull()) return;
  SetPreviewGeometry(geometry);
  // Cleared before the window runs, so a request left from an earlier preview is not taken for a
  // new one.
  preview.EditRequested = false;
  const PagePreviewWindow& window = InstalledPreviewWindow();
  if (window) window(allowEdit, caption);
}

QPoint PreviewPointAt(int px, int py) {
  PagePreviewState& preview = PagePreview();
  // Pixel 200 at scale 4 with offset 5 and pixel offset 1 gives 50 - 5 - 1 = 44. The scale is 0
  // until a geometry is set, hence SafeDivide.
  preview.LastPointX = core::RoundToInt(core::SafeDivide(px, preview.scaleX) - preview.OffsetX - preview.PixelOffset);
  preview.LastPointY = core::RoundToInt(core::SafeDivide(py, preview.scaleY) - preview.OffsetY - preview.PixelOffset);
  return QPoint(preview.LastPointX, preview.LastPointY);
}

QString PreviewPointHint() {
  const PagePreviewState& preview = PagePreview();
  return core::FormatNumber(0, false, preview.LastPointX) + QLatin1Char(',') +
         core::FormatNumber(0, false, preview.LastPointY);
}

QString PreviewPointMessage() {
  const PagePreviewState& preview = PagePreview();
  return QStringLiteral("Le coordinate del punto sono: x = ") + core::FormatNumber(0, false, preview.LastPointX) +
         QStringLiteral("     y = ") + core::FormatNumber(0, false, preview.LastPointY);
}

QString PreviewImageFilter() { return QStringLiteral("All (*.jpg *.bmp);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)"); }

QString PreviewImageStartFolder() {
  return core::FolderOfFileOrDefault(core::WorkingFolders().ExchangeFolder.path(), PagePreview().LastSavedImage);
}

bool SavePreviewImage(const QImage& picture, SavedImageDepth depth, const QString& chosenName) {
  if (chosenName.trimmed().isEmpty() || picture.isNull()) return false;
  PagePreviewState& preview = PagePreview();
  const QString file = core::ReplaceExtension(chosenName, QStringLiteral("bmp"));
  // Kept even when the write fails, whereas LastSavedImage changes after a successful write.
  preview.PreviewImageName = chosenName;
  // The enum values are the bits per pixel themselves, so a new depth must also be one
  // EncodeBitmap handles.
  if (!core::WriteFileBytes(file, EncodeBitmap(picture, int(depth)))) return false;
  preview.LastSavedImage = file;
  return true;
}

void PrintBitmap(QPainter& painter, int x, int y, int width, int height, const QImage& bitmap) {
  painter.drawImage(QRect(x, y, width, height), bitmap.convertToFormat(QImage::Format_RGB32));
}

}  // namespace printing
