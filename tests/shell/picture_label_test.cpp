// The main window's picture label: its picture drawn a band of rows at a time, where and as a
// label draws it.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <vector>

#include "shell/forms/main_window_gradient.h"

namespace {

using main_window_form::PictureLabel;

// A picture with a clear margin and every pixel its own colour and transparency, so a band out of
// place shows.
QPixmap Picture(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(x, y, qRgba(x * 7 % 256, y * 5 % 256, (x + y) % 256, x < 3 || y < 3 ? 0 : (x * y) % 256));
  return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

// The label drawn on a grey ground, as the window's panel gives it one.
QImage Drawn(QLabel& label) {
  QImage shown(label.size(), QImage::Format_ARGB32_Premultiplied);
  shown.fill(QColor(0x80, 0x90, 0xA0));
  label.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
  return shown;
}

// A paint device that keeps each picture drawn on it: where, and from which part of the picture.
class PicturesDrawn : public QPaintDevice {
 public:
  struct Draw {
    QRectF target;
    QRectF source;
  };
  explicit PicturesDrawn(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<Draw>& draws() const { return engine_.draws; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return QPaintDevice::metric(metric);
    }
  }

 private:
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF& source) override {
      draws.push_back({target, source});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<Draw> draws;
  };
  QSize size_;
  mutable Engine engine_;
};

struct Placing {
  const char* name;
  QSize label;
  QSize picture;
  Qt::Alignment alignment;
  int margin;
};

const Placing kPlacings[] = {
    {"centrata", {640, 420}, {592, 306}, Qt::AlignCenter, 0},
    {"più grande del pannello", {300, 200}, {592, 306}, Qt::AlignCenter, 0},
    {"più grande, con margine", {300, 200}, {592, 306}, Qt::AlignCenter, 10},
    {"in alto a sinistra", {400, 400}, {150, 230}, Qt::AlignLeft | Qt::AlignTop, 0},
    {"in basso a destra, con margine", {400, 400}, {150, 230}, Qt::AlignRight | Qt::AlignBottom, 6},
};

// Drawn over the same ground, the label shows its picture on the pixels a plain label puts it on.
TEST(PictureLabelTest, ThePictureLandsOnTheLabelsOwnPixels) {
  for (const Placing& p : kPlacings) {
    SCOPED_TRACE(p.name);
    const QPixmap picture = Picture(p.picture);
    QLabel plain;
    PictureLabel banded;
    for (QLabel* label : {&plain, static_cast<QLabel*>(&banded)}) {
      label->resize(p.label);
      label->setAlignment(p.alignment);
      label->setMargin(p.margin);
      label->setPixmap(picture);
    }
    EXPECT_EQ(Drawn(banded), Drawn(plain));
  }
}

// The picture goes to the paint engine in bands of fewer than 96 rows (a taller blend starts Qt's
// thread pool), one under the other, each from the same rows of the picture, covering what shows.
TEST(PictureLabelTest, ThePictureIsDrawnInBandsOfFewerThan96Rows) {
  for (const Placing& p : kPlacings) {
    SCOPED_TRACE(p.name);
    PictureLabel label;
    label.resize(p.label);
    label.setAlignment(p.alignment);
    label.setMargin(p.margin);
    label.setPixmap(Picture(p.picture));
    PicturesDrawn device(p.label);
    label.render(&device);
    const QRect area = label.contentsRect().adjusted(p.margin, p.margin, -p.margin, -p.margin);
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, p.alignment, p.picture, area);
    const QRect shown = placed.intersected(area);
    ASSERT_FALSE(device.draws().empty());
    int top = shown.top();
    for (const PicturesDrawn::Draw& d : device.draws()) {
      EXPECT_LT(d.target.height(), 96);
      EXPECT_EQ(d.target.toRect(), QRect(shown.left(), top, shown.width(), int(d.target.height())));
      EXPECT_EQ(d.source.toRect(), d.target.toRect().translated(-placed.topLeft()));
      top += int(d.target.height());
    }
    EXPECT_EQ(top, shown.bottom() + 1);
  }
}

}  // namespace
