#pragma once
// Pictures as bytes and as files: encoded in memory, then written through the checked whole-file
// write, so a full disk never leaves a torn picture that was reported as saved.
#include <QByteArray>
#include <QString>

class QImage;

namespace core {

// The picture encoded in the format ("jpg", "png", "bmp"); quality -1 for the format's default.
// False when it cannot be encoded.
bool EncodeImage(const QImage& image, const char* format, int quality, QByteArray& bytes);
// The picture written whole to path; false (and the file as it was) when anything failed.
bool WriteImageFile(const QImage& image, const QString& path, const char* format, int quality = -1);

}  // namespace core
