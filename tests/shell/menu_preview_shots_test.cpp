// The menu previews of the system data and the company form ("menu.png", "menu-o.png", "menu-v.png",
// "menu-o-v.png" of Help_p) are the program's own main window in each of the two menu settings:
// its menus and toolbars, drawn here into build/shots/ and shipped as copies
// (docs/shipped/img/, written into data/Help_p/ by scripts/make_manual.py). Text drawn on another
// machine differs in a few pixels, so the shipped copies are held to the size drawn, not the bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSize>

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
      EXPECT_FALSE(copy.isNull()) << shipped.toStdString() << ": copy build/shots/" << name.toStdString()
                                  << " into docs/shipped/img/ and run python3 scripts/make_manual.py";
      EXPECT_EQ(copy.size(), drawn.size())
          << "the main window's menus changed: copy build/shots/" << name.toStdString() << " into docs/shipped/img/";
    }
  }
}

}  // namespace menu_preview_shots
