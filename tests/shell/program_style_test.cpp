#include "shell/forms/program_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace {

QImage PictureOf(const QIcon& icon, int size) {
  return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The overflow buttons show the same pictures as the application's style draws (in the sizes a
// button draws them), though read with their format named.
TEST(ProgramStyleTest, OverflowPicturesAreTheStylesOwn) {
  shell::ProgramStyle style;
  QStyle* own = QApplication::style();
  for (const QStyle::StandardPixmap pixmap :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
    for (int size : {8, 10, 12, 16, 20, 32}) {
      const QImage expected = PictureOf(own->standardIcon(pixmap), size);
      ASSERT_FALSE(expected.isNull());
      EXPECT_EQ(PictureOf(style.standardIcon(pixmap, nullptr, nullptr), size), expected) << pixmap << " " << size;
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
