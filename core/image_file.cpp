// Pictures encoded in memory and written through the checked whole-file write.
#include "core/image_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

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

// A JPEG is decoded scaled down (libjpeg reduces it while decoding, for a fraction of the work);
// any other format is read whole and reduced smoothly, as its reader would do it anyway.
QImage ReadWith(QImageReader& reader, QSize box) {
  if (!box.isValid()) return reader.read();
  const QSize full = reader.size();
  const QSize fitted = full.isValid() ? full.scaled(box, Qt::KeepAspectRatio) : full;
  const QByteArray format = reader.format().toLower();
  if (fitted != full && (format == "jpeg" || format == "jpg")) reader.setScaledSize(fitted);
  const QImage image = reader.read();
  if (image.isNull() || image.size() == fitted || !fitted.isValid()) return image;
  return image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace image_file

QImage ReadImageFile(const QString& path, QSize box) {
  const QByteArray named = QFileInfo(path).suffix().toLower().toLatin1();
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
