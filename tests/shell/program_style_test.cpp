#include "shell/forms/program_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <utility>

namespace {

// The picture an icon gives for a size and scale, with the scale it says it has.
std::pair<QImage, qreal> PictureOf(const QIcon& icon, int size, qreal scale = 1) {
  const QPixmap pixmap = icon.pixmap(QSize(size, size), scale);
  return {pixmap.toImage().convertToFormat(QImage::Format_ARGB32), pixmap.devicePixelRatio()};
}

// The overflow buttons show the same pictures as the application's style draws (in the sizes a
// button draws them, on screens of one and two device pixels a point), though read with their
// format named when a button first draws them.
TEST(ProgramStyleTest, OverflowPicturesAreTheStylesOwn) {
  shell::ProgramStyle style;
  QStyle* own = QApplication::style();
  for (const QStyle::StandardPixmap pixmap :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
    for (qreal scale : {1.0, 2.0})
      for (int size : {8, 10, 12, 16, 20, 32}) {
        const auto expected = PictureOf(own->standardIcon(pixmap), size, scale);
        ASSERT_FALSE(expected.first.isNull());
        const QIcon icon = style.standardIcon(pixmap, nullptr, nullptr);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.actualSize(QSize(size, size)), own->standardIcon(pixmap).actualSize(QSize(size, size)));
        EXPECT_EQ(PictureOf(icon, size, scale), expected) << pixmap << " " << size << " " << scale;
      }
}

// A window with a menu bar and a toolbar looks the same under the program's style.
TEST(ProgramStyleTest, AWindowLooksTheSame) {
  const auto picture = [] {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Anagrafica"));
    window.addToolBar(QStringLiteral("Barra"))->addAction(QStringLiteral("Nuovo"));
    window.resize(200, 120);
    return window.grab().toImage();
  };
  const QImage before = picture();
  QApplication::setStyle(new shell::ProgramStyle);  // this test binary's run only
  EXPECT_EQ(picture(), before);
}

}  // namespace
