#include "core/image_file.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace image_file_test {

using namespace core;

class ImageFileTest : public DataFolderTest {
 protected:
  // A picture with detail enough that a reduction shows: two halves and a diagonal.
  static QImage Drawn(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0xF8, 0xDA, 0xE2));
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), QColor(0x2E, 0x8B, 0x57));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(QPoint(0, 0), QPoint(size.width(), size.height()));
    return picture;
  }
  // The picture encoded in `format` and written to `name`.
  QString written(const QString& name, const char* format, QSize size) {
    const QString path = pathOf(name);
    EXPECT_TRUE(WriteImageFile(Drawn(size), path, format));
    return path;
  }
};

// Each picture is read whatever its name says: by the reader its suffix names, else by its content
// (a JPEG saved as ".png", a file with no suffix); what holds no picture is a null picture.
TEST_F(ImageFileTest, APictureIsReadByItsNameOrElseByItsContent) {
  const QSize size(60, 40);
  const struct {
    const char* name;
    const char* format;  // nullptr: a file of text
  } cases[] = {{"Logo.png", "png"}, {"Logo.jpg", "jpg"}, {"Logo.bmp", "bmp"},   {"Foto.png", "jpg"},
               {"Foto.JPG", "png"}, {"Senza", "png"},    {"Testo.png", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path =
        c.format ? written(QString::fromLatin1(c.name), c.format, size) : pathOf(QString::fromLatin1(c.name));
    if (!c.format) ASSERT_TRUE(WriteFileBytes(path, "non è una figura"));
    const QImage read = ReadImageFile(path);
    EXPECT_EQ(read.isNull(), c.format == nullptr);
    if (c.format) EXPECT_EQ(read.size(), size);
  }
  EXPECT_TRUE(ReadImageFile(pathOf(QStringLiteral("Manca.png"))).isNull());
  EXPECT_TRUE(ReadImageFile(pathOf(QStringLiteral("Manca.png")), QSize(120, 120)).isNull());
}

// With a box, the picture comes at the size that fits it with its proportions kept, reduced or
// enlarged as the window shows it: a PNG exactly as the whole picture reduced smoothly, a JPEG
// (decoded at that size) within a shade of it.
TEST_F(ImageFileTest, WithABoxThePictureComesAtTheSizeThatFitsIt) {
  const struct {
    const char* name;
    const char* format;
    QSize size, box, shown;
    int tolerance;  // the largest channel difference from the whole picture reduced
  } cases[] = {{"Menu.png", "png", {428, 250}, {400, 250}, {400, 233}, 0},
               {"Alta.png", "png", {100, 300}, {120, 120}, {40, 120}, 0},
               {"Icona.jpg", "jpg", {240, 240}, {120, 120}, {120, 120}, 48},
               {"Piccola.jpg", "jpg", {50, 40}, {120, 120}, {120, 96}, 48},
               {"Esatta.png", "png", {120, 120}, {120, 120}, {120, 120}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = written(QString::fromLatin1(c.name), c.format, c.size);
    const QImage shown = ReadImageFile(path, c.box).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), c.shown);
    const QImage reduced = QImage(path)
                               .scaled(c.shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb a = shown.pixel(x, y), b = reduced.pixel(x, y);
        worst = std::max(
            {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(worst, c.tolerance);
    EXPECT_EQ(ReadImageFile(path).size(), c.size);  // without a box, at its own size
  }
}

}  // namespace image_file_test
