// The program's style and the overflow buttons' pictures.
#include "shell/forms/program_style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <utility>

#include "core/image_file.h"

namespace shell {

namespace program_style {

// The pictures the style shows on the overflow buttons, in their sizes.
QStringList OverflowPictures(bool horizontal, bool rightToLeft) {
  static const char* const kHorizontalSizes[] = {"8", "16", "32"};
  static const char* const kVerticalSizes[] = {"5", "10", "20"};
  const QString stem =
      QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-") +
      (horizontal ? (rightToLeft ? QStringLiteral("h-rtl-") : QStringLiteral("h-")) : QStringLiteral("v-"));
  QStringList files;
  for (const char* size : horizontal ? kHorizontalSizes : kVerticalSizes)
    files << stem + QString::fromLatin1(size) + QStringLiteral(".png");
  return files;
}

// The pictures of `files` as one icon, read when the icon is first asked for a picture or a size:
// the bars' overflow buttons are made at every start and seldom shown.
class PicturesWhenDrawn : public QIconEngine {
 public:
  explicit PicturesWhenDrawn(QStringList files) : files_(std::move(files)) {}
  QIconEngine* clone() const override { return new PicturesWhenDrawn(*this); }
  bool isNull() override { return files_.isEmpty(); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  // The icon's own engine is asked for the same size at the same scale.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return scale > 1 ? icon().pixmap(size / scale, scale, mode, state) : icon().pixmap(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }

 private:
  // Each picture read as the format its name says: no image plugin is loaded to guess it.
  const QIcon& icon() {
    if (icon_.isNull())
      for (const QString& file : std::as_const(files_)) icon_.addPixmap(QPixmap::fromImage(core::ReadImageFile(file)));
    return icon_;
  }
  QStringList files_;
  QIcon icon_;
};

}  // namespace program_style

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const {
  if (pixmap != SP_ToolBarHorizontalExtensionButton && pixmap != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(pixmap, option, widget);
  const Qt::LayoutDirection direction = option   ? option->direction
                                        : widget ? widget->layoutDirection()
                                                 : QGuiApplication::layoutDirection();
  const bool horizontal = pixmap == SP_ToolBarHorizontalExtensionButton;
  const bool rightToLeft = direction == Qt::RightToLeft;
  // One icon a kind for the run, its pictures read when first drawn.
  static QIcon icons[2][2];
  QIcon& icon = icons[horizontal][rightToLeft];
  if (icon.isNull())
    icon = QIcon(new program_style::PicturesWhenDrawn(program_style::OverflowPictures(horizontal, rightToLeft)));
  return icon;
}

}  // namespace shell
