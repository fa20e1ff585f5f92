#pragma once
// Pictures as bytes and as files: encoded in memory, then written through the checked whole-file
// write, so a full disk never leaves a torn picture that was reported as saved; read in the
// format their name says and at the size they are shown.
#include <QByteArray>
#include <QSize>
#include <QString>

class QImage;

namespace core {

// The picture encoded in the format ("jpg", "png", "bmp"); quality -1 for the format's default.
// False when it cannot be encoded.
bool EncodeImage(const QImage& image, const char* format, int quality, QByteArray& bytes);
// The picture written whole to path; false (and the file as it was) when anything failed.
bool WriteImageFile(const QImage& image, const QString& path, const char* format, int quality = -1);
// The picture of the file, read by the reader its name's suffix names (no image plugin loaded to
// guess it), or by its content when that reader cannot read it; a plain 8-bit RGB or RGBA PNG
// (no other chunk than its pixels) is read straight through libpng, in a format holding its bytes
// as stored, with no image plugin listed. With a box, at the size that fits the box keeping its
// proportions, smoothly (a JPEG is decoded at that size, for much less work). A null picture when
// the file cannot be read.
QImage ReadImageFile(const QString& path, QSize box = {});

}  // namespace core
