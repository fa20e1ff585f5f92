#include "core/forms/screen_fit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "core/forms/window_position_keeper.h"
#include "core/system_data.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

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
  const QRect framed = window.geometry().marginsAdded(FrameAround(window));
  EXPECT_EQ(framed, area) << "the whole free area, with the window's frame";
}

namespace {

QRect Framed(const QWidget& window) { return window.geometry().marginsAdded(FrameAround(window)); }

QScreen& OfficeScreen() { return *QGuiApplication::primaryScreen(); }

}  // namespace

// The window manager's title bar and borders count before the window shows, when the platform
// cannot tell them yet: a window asking for more than the screen opens with its frame inside the
// free area, and one never placed is still placed by the desktop.
TEST(ScreenFitTest, TheFrameCountsBeforeTheWindowShows) {
  const QRect area = OfficeScreen().availableGeometry();
  QWidget window;
  window.resize(1158, 768);  // "Dati Azienda" as it asks to open
  EXPECT_EQ(FrameAround(window), kFrameAllowance) << "not shown: the allowance";
  FitWindowToScreen(window);
  EXPECT_EQ(window.height(), area.height() - kFrameAllowance.top() - kFrameAllowance.bottom());
  EXPECT_FALSE(window.testAttribute(Qt::WA_Moved)) << "a window nobody placed is placed by the desktop";
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(Framed(window))) << Framed(window).y() << " " << Framed(window).height();
  EXPECT_EQ(FrameAround(window), kFrameAllowance) << "the tests' screen reports no frame";

  QWidget bare(nullptr, Qt::FramelessWindowHint);
  EXPECT_EQ(FrameAround(bare), QMargins()) << "a window drawn without a frame";
  bare.setGeometry(area);
  FitWindowToScreen(bare);
  EXPECT_EQ(bare.geometry(), area);
}

// A window placed at the top of the screen is moved down under its title bar, and one grown while
// shown past the bottom is brought back with its frame.
TEST(ScreenFitTest, APlacedWindowKeepsItsTitleBarOnTheScreen) {
  const QRect area = OfficeScreen().availableGeometry();
  QWidget window;
  window.setGeometry(300, 0, 600, 400);
  FitWindowToScreen(window);
  EXPECT_EQ(window.geometry(), QRect(300, area.top() + kFrameAllowance.top(), 600, 400));
  window.show();
  window.resize(600, 2000);
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(Framed(window))) << Framed(window).height();
}

// At 125 % the screen holds 1093 x 614 logical pixels: a window opening there fits it with its
// frame, and a page of many rows scrolls inside it with its last button in reach, whichever way
// the page takes its room.
TEST(ScreenFitTest, AWindowOnTheScreenAt125PercentFitsItWithItsFrame) {
  QScreen* scaled = testing_support::ScaledOfficeScreen();
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->availableGeometry().size(),
            QSize(testing_support::kScaledShotScreenWidth, testing_support::kScaledShotScreenHeight));
  for (const PageRoom room : {PageRoom::ScrollsDown, PageRoom::AsItNeeds}) {
    QWidget window;
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    for (int i = 1; i <= 24; ++i) rows->addWidget(new QLabel(QStringLiteral("Riga %1 della pagina").arg(i)));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(ScrollingPage(page, room), 1);
    auto* close = new QPushButton(QStringLiteral("Esci"));
    layout->addWidget(close);
    window.setGeometry(QRect(scaled->geometry().topLeft() + QPoint(40, 40), QSize(1100, 900)));
    FitWindowToScreen(window);
    window.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(scaled->availableGeometry().contains(Framed(window)))
        << int(room) << ": " << Framed(window).width() << " x " << Framed(window).height();
    EXPECT_TRUE(window.rect().contains(QRect(close->mapTo(&window, QPoint()), close->size()))) << int(room);
  }
}

// A window taken to the screen at 125 % (dragged there, or the desktop's scale changed) measures
// its scrolling page's room there: fitted to that screen, its bottom button stays in reach.
TEST(ScreenFitTest, AWindowTakenToTheScreenAt125PercentScrollsItsPageThere) {
  QScreen* scaled = testing_support::ScaledOfficeScreen();
  ASSERT_NE(scaled, nullptr);
  QWidget window;
  auto* page = new QWidget;
  auto* rows = new QVBoxLayout(page);
  // Whole on the office screen, taller than the screen at 125 %.
  for (int i = 1; i <= 26; ++i) rows->addWidget(new QLabel(QStringLiteral("Totale riga %1").arg(i)));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(ScrollingPage(page, PageRoom::AsItNeeds), 1);
  auto* close = new QPushButton(QStringLiteral("Esci"));
  layout->addWidget(close);
  window.show();
  QApplication::processEvents();
  QApplication::processEvents();
  window.move(scaled->geometry().topLeft() + window.pos());
  FitWindowToScreen(window);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(scaled->availableGeometry().contains(Framed(window))) << Framed(window).height();
  EXPECT_TRUE(window.rect().contains(QRect(close->mapTo(&window, QPoint()), close->size())));
}

// A page that takes the room it needs on a tab not shown still counts in its window's least size:
// it measures its room when its window shows, so the window fits the screen at 125 % whichever
// tab is open.
TEST(ScreenFitTest, APageOnATabNotShownMeasuresItsRoomWhenItsWindowShows) {
  QScreen* scaled = testing_support::ScaledOfficeScreen();
  ASSERT_NE(scaled, nullptr);
  QWidget window;
  auto* tabs = new QTabWidget;
  tabs->addTab(new QLabel(QStringLiteral("Dati")), QStringLiteral("Dati"));
  auto* options = new QWidget;
  auto* rows = new QVBoxLayout(options);
  for (int i = 1; i <= 26; ++i) rows->addWidget(new QLabel(QStringLiteral("Opzione %1").arg(i)));
  tabs->addTab(ScrollingPage(options, PageRoom::AsItNeeds), QStringLiteral("Parametri"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(tabs, 1);
  auto* close = new QPushButton(QStringLiteral("Chiudi"));
  layout->addWidget(close);
  window.setGeometry(QRect(scaled->geometry().topLeft() + QPoint(40, 40), QSize(600, 400)));
  window.show();
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  EXPECT_TRUE(scaled->availableGeometry().contains(Framed(window))) << Framed(window).height();
  EXPECT_TRUE(window.rect().contains(QRect(close->mapTo(&window, QPoint()), close->size())));
}

// A field hidden with its page (another tab chosen) hands the focus to a control of the page
// shown, never to the frameless area that page scrolls in, where typed keys would go nowhere.
TEST(ScreenFitTest, TheAreaAPageScrollsInNeverTakesTheFocus) {
  QWidget window;
  auto* tabs = new QTabWidget;
  auto* first = new QWidget;
  auto* field = new QLineEdit(first);
  (new QVBoxLayout(first))->addWidget(field);
  auto* second = new QWidget;
  auto* keys = new QVBoxLayout(second);
  for (const char* caption : {"Azzera", "Conferma"}) keys->addWidget(new QPushButton(QString::fromLatin1(caption)));
  tabs->addTab(ScrollingPage(first), QStringLiteral("Dati"));
  tabs->addTab(ScrollingPage(second), QStringLiteral("Note"));
  (new QVBoxLayout(&window))->addWidget(tabs);
  window.show();
  window.activateWindow();
  field->setFocus();
  QApplication::processEvents();
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(qobject_cast<QScrollArea*>(QApplication::focusWidget()), nullptr)
      << QApplication::focusWidget()->metaObject()->className();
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
