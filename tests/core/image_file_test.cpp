#include "core/image_file.h"

#include <png.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace image_file_test {

using namespace core;

class ImageFileTest : public testing_support::DataFolderTest {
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

// The kinds of PNG the tests write with libpng itself (Qt's writer adds a resolution to every file).
struct PngKind {
  const char* name;
  int colourType;
  int bitDepth;
  bool interlaced = false;
  bool gamma = false;       // a gAMA chunk
  bool resolution = false;  // a pHYs chunk
  bool textAfter = false;   // a tEXt chunk after the pixels
};

// Each pixel's own colour and transparency, so a channel or a row out of place shows.
unsigned char SampleOf(int x, int y, int channel) {
  return static_cast<unsigned char>((x * 37 + y * 11 + channel * 83) & 0xFF);
}

// The picture of `kind` written to `path` by libpng; false when libpng refused it.
bool WritePng(const QString& path, const PngKind& kind, QSize size) {
  const int channels = kind.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : kind.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  const int bytes = kind.bitDepth / 8;
  const int stride = size.width() * channels * bytes;
  std::vector<unsigned char> pixels(std::size_t(stride * size.height()));
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      for (int c = 0; c < channels; ++c) {
        unsigned char* at = &pixels[std::size_t(y * stride + (x * channels + c) * bytes)];
        const bool alpha = c == 3;
        at[0] = kind.colourType == PNG_COLOR_TYPE_PALETTE ? static_cast<unsigned char>((x + y) % 4)
                : alpha                                   ? static_cast<unsigned char>((x + 2 * y) % 5 * 255 / 4)
                                                          : SampleOf(x, y, c);
        if (bytes == 2) at[1] = static_cast<unsigned char>(at[0] ^ 0x5A);
      }
  std::vector<png_bytep> rows;
  for (int y = 0; y < size.height(); ++y) rows.push_back(&pixels[std::size_t(y * stride)]);
  const png_color palette[4] = {{0xF8, 0xDA, 0xE2}, {0x2E, 0x8B, 0x57}, {0x00, 0x00, 0x80}, {0xCC, 0x40, 0x66}};
  const png_byte paletteAlpha[4] = {255, 128, 0, 64};
  char key[] = "Titolo";
  char text[] = "Figura di prova";
  png_text note{};
  note.compression = PNG_TEXT_COMPRESSION_NONE;
  note.key = key;
  note.text = text;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "wb"),
                                                             std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), kind.bitDepth, kind.colourType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette, 4);
    png_set_tRNS(png, info, paletteAlpha, 4, nullptr);
  }
  if (kind.gamma) png_set_gAMA(png, info, 1.0 / 1.8);
  if (kind.resolution) png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  if (kind.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  if (kind.textAfter) png_set_text(png, info, &note, 1);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// What Qt's own reader makes of the file.
QImage ReadByQt(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// The same picture, its metadata too, whatever the format holding it.
void ExpectSamePicture(const QImage& read, const QImage& qt) {
  ASSERT_EQ(read.isNull(), qt.isNull());
  if (qt.isNull()) return;
  EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), qt.convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(read.dotsPerMeterX(), qt.dotsPerMeterX());
  EXPECT_EQ(read.colorSpace(), qt.colorSpace());
  EXPECT_EQ(read.textKeys(), qt.textKeys());
}

// A plain 8-bit RGB or RGBA picture (the shipped pictures are) is read straight through libpng, in
// the format that keeps its bytes as they are; any other kind by Qt's reader; either way the
// picture, and what comes with it, is the one Qt's reader gives.
TEST_F(ImageFileTest, APlainPngIsReadStraightAndEveryOtherAsQtReadsIt) {
  const QSize size(61, 37);
  const struct {
    PngKind kind;
    QImage::Format plainFormat;  // the format of a plain picture; Invalid: Qt's reader's
  } cases[] = {
      {{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, QImage::Format_RGBA8888},
      {{"rgb", PNG_COLOR_TYPE_RGB, 8}, QImage::Format_RGB888},
      {{"interlacciata", PNG_COLOR_TYPE_RGB_ALPHA, 8, true}, QImage::Format_Invalid},
      {{"gamma", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true}, QImage::Format_Invalid},
      {{"risoluzione", PNG_COLOR_TYPE_RGB, 8, false, false, true}, QImage::Format_Invalid},
      {{"testo", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, false, true}, QImage::Format_Invalid},
      {{"tavolozza", PNG_COLOR_TYPE_PALETTE, 8}, QImage::Format_Invalid},
      {{"grigi", PNG_COLOR_TYPE_GRAY, 8}, QImage::Format_Invalid},
      {{"16bit", PNG_COLOR_TYPE_RGB_ALPHA, 16}, QImage::Format_Invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind.name);
    const QString path = pathOf(QString::fromLatin1(c.kind.name) + QStringLiteral(".png"));
    ASSERT_TRUE(WritePng(path, c.kind, size));
    const QImage qt = ReadByQt(path);
    ASSERT_FALSE(qt.isNull());
    const QImage read = ReadImageFile(path);
    EXPECT_EQ(read.format(), c.plainFormat != QImage::Format_Invalid ? c.plainFormat : qt.format());
    ExpectSamePicture(read, qt);
    // In a box, the whole picture reduced as Qt's reader's would be.
    EXPECT_EQ(ReadImageFile(path, QSize(30, 30)).convertToFormat(QImage::Format_ARGB32),
              qt.scaled(QSize(30, 18), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32));
  }
}

// A plain PNG cut short, with a byte of its pixels changed or with its pixels' checksum wrong comes
// out as Qt's reader makes it (nothing), not as a picture read past the damage.
TEST_F(ImageFileTest, ADamagedPlainPngIsReadAsQtReadsIt) {
  const QString path = pathOf(QStringLiteral("Figura.png"));
  ASSERT_TRUE(WritePng(path, {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, QSize(80, 120)));
  QByteArray whole;
  ASSERT_TRUE(ReadFileBytes(path, whole));
  const qsizetype pixels = whole.indexOf("IDAT") + 4;
  ASSERT_GT(pixels, 4);
  const qsizetype length = qFromBigEndian<quint32>(whole.constData() + pixels - 8);
  QByteArray changed = whole;
  changed[pixels + 40] = char(changed[pixels + 40] ^ 0x10);
  QByteArray badChecksum = whole;
  badChecksum[pixels + length + 3] = char(badChecksum[pixels + length + 3] ^ 0x01);
  for (const QByteArray& damaged : {whole.left(whole.size() / 2), changed, badChecksum, whole.left(pixels + 2)}) {
    ASSERT_TRUE(WriteFileBytes(path, damaged));
    const QImage qt = ReadByQt(path);
    ExpectSamePicture(ReadImageFile(path), qt);
  }
}

}  // namespace image_file_test
