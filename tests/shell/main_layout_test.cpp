// The main window's layout: the figures of shell/status_line.h, and the header controls,
// toolbars and picture panel of the window as shown at its default size.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/packed_date_numbers.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "program_start_fixture.h"
#include "shell/forms/main_menus.h"
#include "shell/forms/main_window.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/status_line.h"

namespace {

TEST(MainLayoutFigures, ToolbarButtonsTakeTheLargestMarginThatFits) {
  struct Case {
    std::vector<int> captions;
    int room;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {{30, 50}, 500, {46, 66}},  // room to spare: margin 8 on each side
      {{30, 50}, 100, {40, 60}},  // margin 5 is the largest that fits
      {{30, 50}, 10, {36, 54}},   // nothing fits: the smallest margin, the bar overflows
      {{10, 50}, 500, {36, 66}},  // a short caption keeps the least width
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    EXPECT_EQ(core::ToolbarButtonWidthsFor(c.captions, c.room, 36), c.widths);
  }
}

TEST(MainLayoutFigures, DefaultWindowSizeFollowsTheWorkArea) {
  struct Case {
    QSize workArea, size;
  };
  const Case cases[] = {
      {{1920, 1040}, {1024, 768}},
      {{1280, 800}, {1024, 696}},
      {{1000, 700}, {990, 609}},
      {{200, 100}, {300, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workArea.width());
    EXPECT_EQ(core::DefaultMainWindowSize(c.workArea), c.size);
  }
}

TEST(MainLayoutFigures, PicturePanelPlaces) {
  const core::PicturePanelPlaces p =
      core::PlacePicturePanel(1000, 500, QSize(100, 32), QSize(170, 48), QSize(90, 20), QSize(101, 37));
  EXPECT_EQ(p.exitButton, QRect(892, 460, 100, 32));
  EXPECT_EQ(p.logo, QRect(8, 444, 170, 48));
  EXPECT_EQ(p.todayLabel, QRect(188, 444, 90, 20));
  EXPECT_EQ(p.offLineLabel, QRect(449, 457, 101, 37));
}

class MainLayoutTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {
 protected:
  // The window shown at the default size on the page of the given tag.
  void open(TForm1& w, int pageTag) {
    w.resize(1024, 768);
    w.show();
    QApplication::processEvents();
    w.activatePage(pageTag);
    QApplication::processEvents();
    w.LayoutToolbarHeaders();
  }
  static QList<QAction*> buttonsOf(QToolBar* bar) {
    QList<QAction*> buttons;
    for (QAction* a : bar->actions())
      if (!a->isSeparator()) buttons << a;
    return buttons;
  }
  static int leftOf(QToolBar* bar, QAction* a) {
    return bar->widgetForAction(a)->mapTo(bar->parentWidget(), QPoint()).x();
  }
};

TEST_F(MainLayoutTest, EveryToolbarButtonShowsAtTheDefaultSize) {
  TForm1 w({programPath()});
  for (const int tag : {core::RegistryPageTag, core::SalesPageTag}) {
    open(w, tag);
    QToolBar* bar = tag == core::SalesPageTag ? w.ToolBarVendite : w.ToolBarAnagrafica;
    SCOPED_TRACE(bar->objectName().toStdString());
    for (QAction* a : buttonsOf(bar)) {
      if (!a->isVisible()) continue;  // hidden by the settings, not by the room
      SCOPED_TRACE(a->objectName().toStdString());
      QWidget* button = bar->widgetForAction(a);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isVisible());
      EXPECT_LE(button->geometry().right(), bar->contentsRect().right());
      EXPECT_GE(button->width(), QFontMetrics(bar->font()).horizontalAdvance(a->text()));
    }
    auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (overflow) {
      EXPECT_FALSE(overflow->isVisible());
    }
  }
  // The sales toolbar shows all its groups by default, "Dettaglio" and "Incassi" included.
  for (const char* name :
       {"ToolButton_Dettaglio", "ToolButton_Incassi", "ToolButton_FE_Vend", "ToolButton_1_Riepilogo"})
    EXPECT_TRUE(w.ToolBarVendite->widgetForAction(core::MainMenuAction(w, QString::fromLatin1(name)))->isVisible())
        << name;
  EXPECT_TRUE(w.close());
}

TEST_F(MainLayoutTest, HeaderSectionsNameAndSpanTheGroupsOfButtons) {
  TForm1 w({programPath()});
  struct Case {
    int tag;
    QStringList captions;
    QStringList firstOfGroup;  // the first button of each group
    QString lastOfLast;        // the last button under the last section
  };
  const Case cases[] = {
      {core::SalesPageTag,
       {"Preventivi", "Ordini", "DdT", "Fatture"},
       {"ToolButton_4_Nuovo", "ToolButton_3_Nuovo", "ToolButton_2_Nuovo", "ToolButton_1_Nuovo"},
       "ToolButton_FE_Vend"},
      {core::RegistryPageTag,
       {"Clienti", "Fornitori", "Articoli", core::MainMenus().RegistryHeader[4]},
       {"ToolButton_C_Nuovo", "ToolButton_S_Nuovo", "ToolButton_A_Nuovo", "ToolButton_P_Nuovo"},
       "ToolButton_P_Stampa"},
  };
  for (const Case& c : cases) {
    open(w, c.tag);
    const bool sales = c.tag == core::SalesPageTag;
    QToolBar* bar = sales ? w.ToolBarVendite : w.ToolBarAnagrafica;
    QHeaderView* header = sales ? w.HeaderControl1_Vend : w.HeaderControl2_Anag;
    SCOPED_TRACE(header->objectName().toStdString());
    EXPECT_EQ(header->objectName(),
              sales ? QStringLiteral("HeaderControl1_Vend") : QStringLiteral("HeaderControl2_Anag"));
    ASSERT_TRUE(header->isVisible());
    // Directly above the toolbar, which starts where the narrow first section ends.
    EXPECT_EQ(header->x() + 4, bar->x());
    EXPECT_EQ(header->geometry().bottom() + 1, bar->y());
    EXPECT_EQ(header->sectionSize(0), 4);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(header->model()->headerData(i + 1, Qt::Horizontal).toString(),
                i < 3 || sales ? c.captions[i] : core::MainMenus().RegistryHeader[4]);
      // Each section begins at the separator before its group, just left of its first button.
      QAction* first = core::MainMenuAction(w, c.firstOfGroup[i]);
      if (!first->isVisible()) continue;  // the fourth archive's group, off by default
      const int groupLeft = leftOf(bar, first);
      const int sectionLeft = header->sectionPosition(i + 1);
      EXPECT_LE(sectionLeft, groupLeft);
      EXPECT_LE(groupLeft - sectionLeft, 12) << sectionLeft << " " << groupLeft;
    }
    QAction* last = core::MainMenuAction(w, c.lastOfLast);
    const QWidget* lastButton = bar->widgetForAction(last);
    if (last->isVisible()) {
      EXPECT_GE(header->sectionPosition(4) + header->sectionSize(4), lastButton->geometry().right() - 4);
    }
    EXPECT_EQ(header->sectionPosition(1), leftOf(bar, core::MainMenuAction(w, c.firstOfGroup[0])));
  }
  EXPECT_TRUE(w.close());
}

// A new installation keeps the fourth archive off: the master-files toolbar ends with the
// articles' "Stampa", no separator after it, and the header's "Articoli" spans that group. With
// the fourth archive on, its group and " Apri " come back, each parted by its separator.
TEST_F(MainLayoutTest, TheFourthArchivesSeparatorsGoWithItsButtons) {
  TForm1 w({programPath()});
  QToolBar* bar = w.ToolBarAnagrafica;
  QHeaderView* header = w.HeaderControl2_Anag;
  // The bar as the user sees it: "|" for a separator, the captions of the buttons.
  const auto shown = [bar] {
    QStringList items;
    for (QAction* a : bar->actions()) {
      QWidget* widget = bar->widgetForAction(a);
      if (a->isVisible() && widget && !widget->isHidden())
        items << (a->isSeparator() ? QStringLiteral("|") : a->text());
    }
    return items.join(u' ').simplified();
  };
  const QString archives = QStringLiteral(
      "Nuovo Modifica Visualizza Stampa | Nuovo Modifica Visualizza Stampa | "
      "Nuovo Modifica Visualizza Stampa");
  for (const bool fourthArchive : {false, true}) {
    SCOPED_TRACE(fourthArchive ? "the fourth archive on" : "a new installation");
    core::SystemData().ExtraArchivesEnabled = fourthArchive;
    core::RefreshContactsMenus();
    open(w, core::RegistryPageTag);
    EXPECT_EQ(shown().toStdString(),
              (fourthArchive ? archives + QStringLiteral(" | Nuovo Modifica Visualizza Stampa |  Apri  |") : archives)
                  .simplified()
                  .toStdString());
    ASSERT_TRUE(header->isVisible());
    const QWidget* articlesLast = bar->widgetForAction(core::MainMenuAction(w, QStringLiteral("ToolButton_A_Stampa")));
    const int articlesEnd = header->sectionPosition(3) + header->sectionSize(3);
    EXPECT_GE(articlesEnd, articlesLast->mapTo(bar->parentWidget(), QPoint(articlesLast->width(), 0)).x() - 1);
    EXPECT_LE(articlesEnd, articlesLast->mapTo(bar->parentWidget(), QPoint(articlesLast->width(), 0)).x() + 12);
    EXPECT_EQ(header->sectionSize(4) > 0, fourthArchive);
  }
  EXPECT_TRUE(w.close());
}

TEST_F(MainLayoutTest, HiddenSalesGroupsNarrowTheirSections) {
  TForm1 w({programPath()});
  open(w, core::SalesPageTag);
  const int ordersWidth = w.HeaderControl1_Vend->sectionSize(2);
  core::MenuItem(QStringLiteral("Popup_Ordini")).checked = false;
  core::ApplyToolbarChoices();
  w.LayoutToolbarHeaders();
  EXPECT_FALSE(
      w.ToolBarVendite->widgetForAction(core::MainMenuAction(w, QStringLiteral("ToolButton_3_Nuovo")))->isVisible());
  EXPECT_LT(w.HeaderControl1_Vend->sectionSize(2), 12);
  EXPECT_GT(ordersWidth, 100);
  EXPECT_TRUE(w.HeaderControl1_Vend->isVisible());
  EXPECT_TRUE(w.close());
}

// The picture the panel's height asks for, shipped beside the program: the large one on a tall
// panel, the small one below 2 x the banner's height + 472; each centred whole, clear of the banner,
// of the logo and of "F i n e".
TEST_F(MainLayoutTest, ThePanelShowsTheShippedPictureOfItsHeightWhole) {
  struct Case {
    QSize window;
    const char* picture;
  };
  const Case cases[] = {{{1024, 768}, "BRV-1.png"}, {{1024, 600}, "BRV-3.png"}, {{800, 520}, "BRV-3.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.window.width()).arg(c.window.height()).toStdString());
    newRun();
    TForm1 w({programPath()});
    w.resize(c.window);
    w.show();
    QApplication::processEvents();
    const QString file = core::StatusLine().PictureFile;
    EXPECT_EQ(QFileInfo(file).fileName(), QString::fromLatin1(c.picture));
    EXPECT_EQ(file, core::MainPictureFileFor(w.Image1->height(), w.Label_Luso->height()));
    const QPixmap picture = w.Image1->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QPixmap(file).size());
    // The file's own pixels, whatever the format the window keeps them in.
    EXPECT_EQ(picture.toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(file).convertToFormat(QImage::Format_ARGB32));
    const QRect shown = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.size(), w.Image1->rect());
    EXPECT_TRUE(w.Image1->rect().contains(shown)) << w.Image1->width() << "x" << w.Image1->height();
    for (const QWidget* other : std::initializer_list<const QWidget*>{w.Label_Luso, w.Image_Logo, w.BitBtn1})
      EXPECT_FALSE(shown.intersects(other->geometry()))
          << other->objectName().toStdString() << " " << w.Image1->width() << "x" << w.Image1->height();
  }
}

TEST_F(MainLayoutTest, PicturePanelChildrenSitAtTheirPlaces) {
  core::ReferenceDateGlobals().UsePcDate = false;
  core::ReferenceDateGlobals().FixedWorkingDate = 46000;
  TForm1 w({programPath()});
  open(w, core::SalesPageTag);
  core::SystemData().OffLineMode = 1;
  w.RefreshModeLabels();
  QApplication::processEvents();
  QWidget* panel = w.Panel1;
  ASSERT_TRUE(w.Label_Off_Line->isVisible());
  ASSERT_TRUE(w.Label_Oggi->isVisible());
  EXPECT_EQ(w.Label_Off_Line->text(), QStringLiteral("off-line"));
  const core::PicturePanelPlaces places =
      core::PlacePicturePanel(panel->width(), panel->height(), w.BitBtn1->size(), w.Image_Logo->size(),
                              w.Label_Oggi->size(), w.Label_Off_Line->size());
  EXPECT_EQ(w.BitBtn1->geometry(), places.exitButton);
  EXPECT_EQ(w.Image_Logo->geometry(), places.logo);
  EXPECT_EQ(w.Label_Oggi->geometry(), places.todayLabel);
  EXPECT_EQ(w.Label_Off_Line->geometry(), places.offLineLabel);
  EXPECT_EQ(w.Image1->geometry(), panel->rect());
  // The places follow the panel when the window changes size.
  w.resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(w.BitBtn1->geometry().right(), panel->width() - 8 - 1);
  EXPECT_EQ(w.BitBtn1->geometry().bottom(), panel->height() - 8 - 1);
  EXPECT_EQ(w.Label_Off_Line->x(), (panel->width() - w.Label_Off_Line->width()) / 2);
  // A new installation backs up at exit without asking and has never backed up: the caption
  // says that leaving starts a backup.
  EXPECT_EQ(w.BitBtn1->text(), QStringLiteral("> F i n e"));
  EXPECT_TRUE(w.close());
}

}  // namespace

namespace {

// The status line names the installation the program works from and the company data folder,
// never the folder the executable happens to sit in.
TEST(StatusLineTest, OriginIsTheInstallationAndWorkIsTheCompanyFolder) {
  core::ResetAllState();
  core::WorkingFoldersState& f = core::WorkingFolders();
  f.ProgramFolder = QStringLiteral("/home/anna/brisoval/build/app/");
  f.BaseFolder = QStringLiteral("/home/anna/.local/share/brisoval/");
  f.ServerFolder = QStringLiteral("/home/anna/.local/share/brisoval/Dati/");
  core::RefreshStatusBar();
  EXPECT_EQ(core::StatusLine().PanelText[1], QStringLiteral(" Origine: /home/anna/.local/share/brisoval/"));
  EXPECT_EQ(core::StatusLine().PanelText[2], QStringLiteral(" Lavoro: /home/anna/.local/share/brisoval/Dati/"));
  core::ResetAllState();
}

// The exit button warns, with "> " before its caption, that leaving will start a backup without
// asking: only when the backup runs at exit, asks nothing and one of its folders is due.
TEST(StatusLineTest, ExitButtonShowsTheBackupMarkerWhenLeavingStartsOne) {
  struct Case {
    const char* name;
    bool askConfirm;
    int daysSinceBackup;
    const char* caption;
  };
  const Case cases[] = {{"due, no question", false, 3, "> F i n e"},
                        {"not due yet", false, 1, "F i n e"},
                        {"due, asks first", true, 3, "F i n e"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::ResetAllState();
    core::SetFixedClock(QDateTime(QDate(2026, 3, 12), QTime(18, 0)));
    core::SystemDataState& s = core::SystemData();
    s.BackupEnabled = true;
    s.BackupAtExit = true;
    s.BackupAskConfirm = c.askConfirm;
    s.BackupFolderEnabled = {true, false, false};
    s.BackupInterval = {3, 3, 3};
    core::Customisation().LastBackupDate[0] = core::PackDate(12 - c.daysSinceBackup, 3, 2026);
    core::RefreshStatusBar();
    EXPECT_EQ(core::StatusLine().ExitCaption, QString::fromUtf8(c.caption));
  }
  core::UseSystemClock();
  core::ResetAllState();
}

}  // namespace

namespace {

// The changes of items that reach the menu bar.
struct ItemChangesSeen : QObject {
  int changes = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ActionChanged) ++changes;
    return false;
  }
};

// The menu bar lays all its titles out for each item change that reaches it: a sync changing
// several of them lets one change through, once they are all made, and the bar shows them all.
TEST_F(MainLayoutTest, ASyncLaysTheMenuBarOutOnceForAllTheTitlesItChanges) {
  TForm1 w({programPath()});
  open(w, core::RegistryPageTag);
  QMenuBar* bar = w.menuBar();
  const QStringList titles{QStringLiteral("Anagrafica_1"), QStringLiteral("Vendite_2"), QStringLiteral("Archivi_9"),
                           QStringLiteral("Utilit_11")};
  ItemChangesSeen seen;
  bar->installEventFilter(&seen);
  core::EnableMainMenus(false);
  EXPECT_EQ(seen.changes, 1);
  for (const QString& title : titles) EXPECT_FALSE(core::MainMenuAction(w, title)->isEnabled()) << title.toStdString();

  // A title hidden leaves its place to the one after it.
  QAction* archives = core::MainMenuAction(w, QStringLiteral("Archivi_9"));
  QAction* tables = core::MainMenuAction(w, QStringLiteral("abelle_10"));
  ASSERT_FALSE(bar->actionGeometry(archives).isEmpty());
  const QRect archivesPlace = bar->actionGeometry(archives);
  core::MenuItem(QStringLiteral("Archivi_9")).visible = false;
  core::EnableMainMenus(true);
  EXPECT_EQ(seen.changes, 2);
  for (const QString& title : titles)
    EXPECT_EQ(core::MainMenuAction(w, title)->isEnabled(), title != QStringLiteral("Archivi_9")) << title.toStdString();
  EXPECT_TRUE(bar->actionGeometry(archives).isEmpty());
  EXPECT_EQ(bar->actionGeometry(tables).left(), archivesPlace.left());
  bar->removeEventFilter(&seen);
  EXPECT_TRUE(w.close());
}

}  // namespace
