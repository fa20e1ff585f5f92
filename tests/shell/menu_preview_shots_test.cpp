// The menu previews of the system data and the company form ("menu.png", "menu-o.png", "menu-v.png",
// "menu-o-v.png" of Help_p) are the program's own main window in each of the two menu settings:
// its menus and toolbars, drawn here into build/shots/ and shipped as copies
// (docs/shipped/img/, written into data/Help_p/ by scripts/make_manual.py). Each copy is held to
// the picture drawn, pixel by pixel: a stale preview (a menu, button or caption changed since it
// was drawn) fails. A machine whose fonts draw text a shade differently (anti-aliasing) passes:
// a pixel counts only when a colour channel differs by more than kChannelTolerance, and a few such
// pixels are let through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdlib>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/image_file.h"
#include "program_start_fixture.h"
#include "setup/company_setup.h"
#include "shell/forms/main_window.h"

namespace menu_preview_shots {

// The size of the preview: the menus, the toolbar's first two groups and the top of the pane down the
// left side with its first group, at their own size.
constexpr QSize kPreviewSize(428, 250);
// A pixel differs when one of its channels is off by more than this (a shade of anti-aliasing is
// not a change) ...
constexpr int kChannelTolerance = 40;
// ... and a picture differs when more pixels than this do: one letter changed in a menu's title
// makes about twenty.
constexpr int kDifferingPixelsAllowed = 12;

// The pixels of two pictures of one size that differ beyond the tolerance, and the box that holds
// them; `marked` is the drawn picture with them in red, for the eye.
struct PictureDifference {
  int pixels = 0;
  QRect box;
  QImage marked;
};
PictureDifference DifferenceOf(const QImage& drawn, const QImage& shipped) {
  const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
  const QImage b = shipped.convertToFormat(QImage::Format_RGB32);
  PictureDifference d{0, {}, a};
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) <= kChannelTolerance && std::abs(qGreen(p) - qGreen(q)) <= kChannelTolerance &&
          std::abs(qBlue(p) - qBlue(q)) <= kChannelTolerance)
        continue;
      ++d.pixels;
      d.box |= QRect(x, y, 1, 1);
      d.marked.setPixel(x, y, qRgb(255, 0, 0));
    }
  }
  return d;
}

class MenuPreviewShotsTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {};

TEST_F(MenuPreviewShotsTest, EachPreviewIsTheMainWindowInItsMenuSetting) {
  {
    TForm1 first({programPath()});  // the installation's first start
    first.show();
    QApplication::processEvents();
    EXPECT_TRUE(first.close());
  }
  for (const bool horizontal : {false, true}) {
    for (const bool vertical : {false, true}) {
      const QString shipped = setup::MenuPreviewFile(horizontal, vertical);
      const QString name = QFileInfo(shipped).fileName();
      SCOPED_TRACE(name.toStdString());
      // The two settings stored as the system data store them, then the program started anew.
      ASSERT_TRUE(core::LoadCustomisationParameters());
      core::Customisation().HorizontalMenuEnabled = horizontal;
      core::Customisation().VerticalMenuEnabled = vertical;
      ASSERT_TRUE(core::SaveCustomisationParameters());
      newRun();
      TForm1 w({programPath()});
      w.show();
      QApplication::processEvents();
      const QImage drawn = w.grab(QRect(QPoint(0, 0), kPreviewSize)).toImage();
      ASSERT_TRUE(QDir().mkpath(QStringLiteral(BRISOVAL_SHOTS_DIR)));
      ASSERT_TRUE(core::WriteImageFile(drawn, QStringLiteral(BRISOVAL_SHOTS_DIR "/") + name, "PNG"));
      EXPECT_TRUE(w.close());

      const QImage copy(shipped);
      const std::string renew =
          "copy build/shots/" + name.toStdString() + " into docs/shipped/img/ and run python3 scripts/make_manual.py";
      ASSERT_FALSE(copy.isNull()) << shipped.toStdString() << ": " << renew;
      ASSERT_EQ(copy.size(), drawn.size()) << "the main window's menus changed: " << renew;
      const PictureDifference d = DifferenceOf(drawn, copy);
      if (d.pixels > kDifferingPixelsAllowed)
        EXPECT_TRUE(core::WriteImageFile(d.marked,
                                         QStringLiteral(BRISOVAL_SHOTS_DIR "/") + QFileInfo(name).completeBaseName() +
                                             QStringLiteral("-differs.png"),
                                         "PNG"));
      EXPECT_LE(d.pixels, kDifferingPixelsAllowed)
          << "the shipped preview is stale: " << d.pixels << " pixels differ, within x " << d.box.left() << "-"
          << d.box.right() << ", y " << d.box.top() << "-" << d.box.bottom() << " (marked in build/shots/"
          << QFileInfo(name).completeBaseName().toStdString() << "-differs.png); " << renew;
    }
  }
}

}  // namespace menu_preview_shots
