/*
 * Checks how a window's saved size and place are turned into the ones it opens with, and how they
 * are kept on disk. The first two tests call the pure rules with made-up screens and touch no
 * file. The other two go through the .pos files of the temporary data folder, one value a line in
 * the order width, height, top, left and an extra number. They also set global state, the opening
 * mode and two flags, before the calls that depend on it.
 */
#include "core/window_positions.h"

#include "core/system_data.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace core;

namespace {

// The work area fills both rectangle members before the main window's, so a case cannot tell which
// of the two a rule reads.
PlacementScreen ScreenOf(QRect work, QRect main) { return {work, work.size(), work, main}; }

class WindowPositionsTest : public testing_support::DataFolderTest {
 protected:
  // The system folder becomes the test's data folder, so the .pos files the code under test reads
  // and writes are those that readFile and writeFile reach.
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().SysFolder = dataFolder();
  }
};

}  // namespace

// The numbers come from stored settings, so renumbering a mode would change what existing
// installations do. A number with no mode, such as 7 or -1, falls back to the main screen.
TEST(WindowPlacementTest, StoredModeNumbersKeepTheirMeaning) {
  EXPECT_EQ(WindowOpeningModeFromNumber(0), WindowOpeningMode::MainScreen);
  EXPECT_EQ(WindowOpeningModeFromNumber(1), WindowOpeningMode::InsideMainWindow);
  EXPECT_EQ(WindowOpeningModeFromNumber(2), WindowOpeningMode::Free);
  EXPECT_EQ(WindowOpeningModeFromNumber(3), WindowOpeningMode::FirstOrSecondScreen);
  EXPECT_EQ(WindowOpeningModeFromNumber(4), WindowOpeningMode::DockedToMain);
  EXPECT_EQ(WindowOpeningModeFromNumber(7), WindowOpeningMode::MainScreen);
  EXPECT_EQ(WindowOpeningModeFromNumber(-1), WindowOpeningMode::MainScreen);
}

// Sizes and places in the rows run width, height, top, left: top comes before left, unlike in
// QRect. Centring 1024 x 768 on 1920 x 1040 gives top (1040 - 768) / 2 = 136 and left (1920 -
// 1024) / 2 = 448.
TEST(WindowPlacementTest, RulesByMode) {
  struct Case {
    const char* name;
    WindowPositionRecord read;
    // False stands for a window with no saved file. Mode 0 then returns false as its result, while
    // mode 1 still returns true.
    bool fileRead;
    int mode;  // the stored number of "Apertura delle finestre"
    PlacedWindowKind kind;
    QRect work;
    QRect main;
    PlacedWindow expected;
  };
  // With this area a 500 x 400 window saved at 900, 900 is pulled back to left 1280 - 500 = 780
  // and top 1000 - 400 - 30 = 570: the top keeps 30 pixels more free below.
  const QRect work1280(0, 0, 1280, 1000);
  const QRect work1920(0, 0, 1920, 1040);
  // Left 100, top 50. A 400 x 300 window centred on it gets top 50 + (700 - 300) / 2 = 250 and
  // left 100 + (1000 - 400) / 2 = 400. One too large shrinks to 970 x 670, 30 less each way,
  // placed 24 in from the corner; docking places it 8 in.
  const QRect main(100, 50, 1000, 700);
  const Case cases[] = {
      // The 1 wins over the negative upper bound of the top.
      {"mode 0 clamps a huge window",
       {2000, 2000, -50, -50, 0},
       true,
       0,
       PlacedWindowKind::Form,
       work1280,
       main,
       {1280, 1000, 1, 1, true}},
      {"mode 0 without a file centres the default size",
       {},
       false,
       0,
       PlacedWindowKind::Form,
       work1920,
       main,
       {1024, 768, 136, 448, false}},
      {"mode 2 keeps any size and place",
       {800, 600, -400, 5000, 0},
       true,
       2,
       PlacedWindowKind::Form,
       work1280,
       main,
       {800, 600, -400, 5000, true}},
      {"mode 1 inside the main window keeps the place",
       {400, 300, 100, 200, 0},
       true,
       1,
       PlacedWindowKind::Form,
       work1280,
       main,
       {400, 300, 100, 200, true}},
      {"mode 1 outside the main window is centred on it",
       {400, 300, 0, 0, 0},
       true,
       1,
       PlacedWindowKind::Form,
       work1280,
       main,
       {400, 300, 250, 400, true}},
      {"mode 1 larger than the main window fills it",
       {1200, 900, 0, 0, 0},
       false,
       1,
       PlacedWindowKind::Form,
       work1280,
       main,
       {970, 670, 74, 124, true}},
      {"mode 4 docks to the main window",
       {500, 400, 700, 700, 0},
       true,
       4,
       PlacedWindowKind::Form,
       work1280,
       main,
       {500, 400, 58, 108, true}},
      {"mode 3 on the first screen counts as 0",
       {500, 400, 900, 900, 0},
       true,
       3,
       PlacedWindowKind::Form,
       work1280,
       main,
       {500, 400, 570, 780, true}},
      {"the main window in mode 1 is free",
       {800, 600, -20, -30, 0},
       true,
       1,
       PlacedWindowKind::MainWindow,
       work1280,
       main,
       {800, 600, -20, -30, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlacedWindow p =
        PlaceWindow(c.read, c.fileRead, WindowOpeningModeFromNumber(c.mode), c.kind, ScreenOf(c.work, c.main));
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.result, c.expected.result);
  }
}

TEST_F(WindowPositionsTest, SavesOnlyAChangedWindowAndKeepsTheSecondSetApart) {
  EXPECT_TRUE(WritePositionFile(QStringLiteral("FormProva"), {640, 480, 10, 20, 0}));
  EXPECT_EQ(readFile(QStringLiteral("FormProva.pos")), QByteArray("640\r\n480\r\n10\r\n20\r\n0\r\n"));

  // Not moved or resized: the file is not rewritten.
  writeFile(QStringLiteral("FormProva.pos"), "640\r\n480\r\n10\r\n20\r\n");
  // The first four numbers are the window now, the last four as it was loaded. The file on disk
  // has four lines and a write produces five, so even a rewrite with equal values would show.
  SaveWindowPosition(QStringLiteral("FormProva"), 640, 480, 10, 20, 640, 480, 10, 20);
  EXPECT_EQ(readFile(QStringLiteral("FormProva.pos")), QByteArray("640\r\n480\r\n10\r\n20\r\n"));
  // Loaded below the minimum size: never written.
  SaveWindowPosition(QStringLiteral("FormProva"), 700, 480, 10, 20, 200, 100, 10, 20);
  EXPECT_EQ(readFile(QStringLiteral("FormProva.pos")), QByteArray("640\r\n480\r\n10\r\n20\r\n"));
  SaveWindowPosition(QStringLiteral("FormProva"), 700, 500, 30, 40, 640, 480, 10, 20);
  EXPECT_EQ(readFile(QStringLiteral("FormProva.pos")), QByteArray("700\r\n500\r\n30\r\n40\r\n0\r\n"));

  // From here on names get the suffix "-2s", so the next save must create a second file and leave
  // the first as it was.
  WindowPositions().PositionsSetTwoFlag = true;
  SaveWindowPosition(QStringLiteral("FormProva"), 800, 600, 30, 40, 700, 500, 30, 40);
  EXPECT_EQ(readFile(QStringLiteral("FormProva-2s.pos")), QByteArray("800\r\n600\r\n30\r\n40\r\n0\r\n"));
  EXPECT_EQ(readFile(QStringLiteral("FormProva.pos")), QByteArray("700\r\n500\r\n30\r\n40\r\n0\r\n"));
}

TEST_F(WindowPositionsTest, LoadReadsTheFileAndTheClampFlagForcesMode0) {
  writeFile(QStringLiteral("FormProva.pos"), "2000\r\n2000\r\n-50\r\n-50\r\nx\r\n");
  // Mode 2 alone would keep the stored values as they are, so the clamped results below can only
  // come from the flag.
  SystemData().WindowOpeningMode = 2;
  WindowPositions().PlacementClampFlag = true;
  // The expected values follow the screen the test runs on. They hold while its work area is no
  // larger than the stored 2000 in either direction.
  const PlacementScreen screen = CurrentPlacementScreen();
  // The 7 shows that the extra value is really overwritten.
  int w = 0, h = 0, t = 0, l = 0, extra = 7;
  EXPECT_TRUE(LoadWindowPositionEx(QStringLiteral("FormProva"), w, h, t, l, extra));
  EXPECT_EQ(extra, 0);  // an unreadable value reads as 0
  EXPECT_EQ(w, screen.workArea.width());
  EXPECT_EQ(h, screen.workArea.height());
  EXPECT_EQ(t, screen.workArea.top() + 1);
  EXPECT_EQ(l, screen.workArea.left() + 1);

  WindowPositions().PlacementClampFlag = false;
  EXPECT_TRUE(LoadWindowPosition(QStringLiteral("FormProva"), w, h, t, l));
  // With the flag off mode 2 applies again, and the same file gives its numbers back unclamped.
  // QRect takes left before top.
  EXPECT_EQ(QRect(l, t, w, h), QRect(-50, -50, 2000, 2000));
  EXPECT_FALSE(LoadWindowPosition(QStringLiteral("FormAssente"), w, h, t, l));
}
