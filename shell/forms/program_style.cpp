// The program's style and the overflow buttons' pictures.
#include "shell/forms/program_style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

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
  // Read once a run, each picture with its format named: no image plugin is loaded to guess it.
  static QIcon icons[2][2];
  QIcon& icon = icons[horizontal][rightToLeft];
  if (icon.isNull())
    for (const QString& file : program_style::OverflowPictures(horizontal, rightToLeft)) {
      QImageReader reader(file, "png");
      reader.setAutoDetectImageFormat(false);
      icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
  return icon;
}

}  // namespace shell
