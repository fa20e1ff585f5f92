// Pictures encoded in memory and written through the checked whole-file write.
#include "core/image_file.h"

#include <QBuffer>
#include <QImage>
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

}  // namespace core
