#include "core/forms/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/forms/window_position_keeper.h"
#include "core/system_data.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace core;

TEST(ScreenFitTest, AWindowLargerThanTheFreeAreaIsFittedInsideIt) {
  struct Case {
    const char* name;
    QRect window;
    QMargins frame;
    QRect expected;
  };
  const QRect area(0, 0, 1366, 738);  // a 768 screen less a 30 px task bar
  const Case cases[] = {
      {"a window that fits stays where it is", {100, 50, 800, 600}, {}, {100, 50, 800, 600}},
      {"too tall: the screen's height, moved up", {100, 200, 800, 900}, {}, {100, 0, 800, 738}},
      {"too wide and tall: the whole area", {40, 40, 1477, 803}, {}, {0, 0, 1366, 738}},
      {"the title bar counts", {100, 200, 800, 900}, {1, 30, 1, 10}, {100, 30, 800, 698}},
      {"past the right edge: moved back", {1000, 100, 600, 400}, {}, {766, 100, 600, 400}},
      {"left of the screen: moved in", {-300, -20, 600, 400}, {}, {0, 0, 600, 400}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitRectToArea(c.window, area, c.frame), c.expected) << c.name;
  EXPECT_EQ(FitRectToArea({5, 5, 2000, 2000}, QRect()), QRect(5, 5, 2000, 2000)) << "no screen: left alone";
}

namespace {
class ScreenFitKeeperTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().SysFolder = dataFolder();
  }
};
}  // namespace

// A size kept on a large screen (or a place on a second screen since removed), in the mode that
// restores it as kept, is brought back within the screen the window opens on.
TEST_F(ScreenFitKeeperTest, AKeptSizeAndPlaceAreClampedToTheScreen) {
  SystemData().WindowOpeningMode = 2;  // the mode that takes the kept size and place as they are
  writeFile(QStringLiteral("FormProva.pos"), "1900\r\n1150\r\n2000\r\n-400\r\n0\r\n");
  QWidget window;
  RestoreWindowPosition(window, QStringLiteral("FormProva"));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(area.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y();
  EXPECT_EQ(window.size(), area.size());
}

// Without a position file a small dialog keeps the size it was made with, centred where the
// program's default place is; the default place is the program's default size.
TEST_F(ScreenFitKeeperTest, WithoutAPositionFileADialogKeepsTheSizeItWasMadeWith) {
  QWidget dialog;
  dialog.resize(560, 380);
  RestoreWindowPosition(dialog, QStringLiteral("FormMai"), WithoutPositionFile::KeepMadeSize);
  QWidget window;
  window.resize(560, 380);
  RestoreWindowPosition(window, QStringLiteral("FormMai"));
  EXPECT_EQ(dialog.size(), QSize(560, 380));
  EXPECT_EQ(dialog.geometry().center(), window.geometry().center());
  EXPECT_NE(window.size(), QSize(560, 380));
}
