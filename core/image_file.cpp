// Pictures encoded in memory and written through the checked whole-file write.
#include "core/image_file.h"

#include <png.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>
#include <memory>

#include "core/text_file.h"

namespace core {

bool EncodeImage(const QImage& image, const char* format, int quality, QByteArray& bytes) {
  bytes.clear();
  if (image.isNull()) return false;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  return writer.write(image);
}

bool WriteImageFile(const QImage& image, const QString& path, const char* format, int quality) {
  QByteArray bytes;
  return EncodeImage(image, format, quality, bytes) && WriteFileBytes(path, bytes);
}

namespace image_file {

// libpng's faults end the read quietly: the picture then goes to Qt's reader, which says nothing
// either.
[[noreturn]] void PngFault(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Whether the read so far met a chunk that changes the picture or what is kept with it (colour
// space, gamma, transparency, palette, resolution, orientation, texts): Qt's reader handles those.
bool HasPictureChunks(png_structp png, png_infop info) {
  return (png_get_valid(png, info, ~png_uint_32(0)) & ~png_uint_32(PNG_INFO_IDAT)) != 0 ||
         png_get_text(png, info, nullptr, nullptr) > 0;
}

// An 8-bit RGB or RGBA picture, not interlaced, with no chunk but its pixels, read row by row into
// the format that holds its bytes as they are (no channel swapped); false for any other PNG or a
// damaged one. The rows' checksum is left out (each chunk's own stays checked): it cost as much as
// the rest of the reading. The picture is left in `out` alone: libpng's faults jump back here, so
// no object is made between the jump's mark and the end.
bool ReadPlainPng(std::FILE* file, QImage* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFault, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    *out = QImage();
    return false;
  }
  png_init_io(png, file);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || HasPictureChunks(png, info))
    png_longjmp(png, 1);
  const png_uint_32 height = png_get_image_height(png, info);
  *out = QImage(int(png_get_image_width(png, info)), int(height),
                type == PNG_COLOR_TYPE_RGB ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
  if (out->isNull()) png_longjmp(png, 1);
  for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out->scanLine(int(y)), nullptr);
  png_read_end(png, info);
  if (HasPictureChunks(png, info)) png_longjmp(png, 1);  // texts after the pixels
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// A PNG file read straight through libpng when it is a plain one: Qt's reader would list and open
// every image plugin installed before reading it. A null picture otherwise.
QImage ReadPlainPngFile(const QString& path) {
  QImage image;
  if (path.startsWith(QLatin1Char(':'))) return image;  // a resource: only Qt's reader opens it
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "rb"),
                                                             std::fclose);
  if (file) ReadPlainPng(file.get(), &image);
  return image;
}

// The picture at `fitted`, reduced or enlarged smoothly; as it is when it has that size already.
QImage ScaledTo(const QImage& image, QSize fitted) {
  if (image.isNull() || image.size() == fitted || !fitted.isValid()) return image;
  return image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A JPEG is decoded scaled down (libjpeg reduces it while decoding, for a fraction of the work);
// any other format is read whole and reduced smoothly, as its reader would do it anyway.

QImage ReadWith(QImageReader& reader, QSize box) {
  if (!box.isValid()) return reader.read();
  const QSize full = reader.size();
  const QSize fitted = full.isValid() ? full.scaled(box, Qt::KeepAspectRatio) : full;
  const QByteArray format = reader.format().toLower();
  if (fitted != full && (format == "jpeg" || format == "jpg")) reader.setScaledSize(fitted);
  return ScaledTo(reader.read(), fitted);
}

}  // namespace image_file

QImage ReadImageFile(const QString& path, QSize box) {
  const QByteArray named = QFileInfo(path).suffix().toLower().toLatin1();
  if (named == "png")
    if (const QImage image = image_file::ReadPlainPngFile(path); !image.isNull())
      return box.isValid() ? image_file::ScaledTo(image, image.size().scaled(box, Qt::KeepAspectRatio)) : image;
  if (!named.isEmpty()) {
    QImageReader reader(path, named);
    reader.setAutoDetectImageFormat(false);
    if (QImage image = image_file::ReadWith(reader, box); !image.isNull()) return image;
  }
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return image_file::ReadWith(reader, box);
}

}  // namespace core
