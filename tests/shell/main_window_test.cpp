/*
 * Runs the real main window on a test data folder and checks what its start, its closing and its
 * menu settings do, then tries the working folder dialog and the Qt port's own windows directly.
 * The main window tests show the window and let the pending events run before they look, because
 * part of the start happens only then. Message boxes go to the fixture's port, which records them
 * and gives the answers queued with answerNext, so nothing waits for a user.
 */
#include "shell/forms/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "core/custom_parameters.h"
#include "core/forms/progress_log_form.h"
#include "core/forms/qt_ui_port.h"
#include "core/forms/wait_window_form.h"
#include "core/system_data.h"
#include "core/window_colours.h"
#include "core/working_folders.h"
#include "program_start_fixture.h"
#include "shell/forms/main_menus.h"
#include "shell/forms/working_folder_form.h"
#include "shell/main_commands.h"
#include "shell/main_window_state.h"
#include "shell/program_start.h"
#include "storage/archive_types.h"

namespace {

class MainWindowTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {
 protected:
  // The program path alone, as a plain start without options passes it.
  QStringList arguments() const { return {programPath()}; }
};

TEST_F(MainWindowTest, OpensItsPagesOnANewDataFolderAndClosesLeavingFilesThatReopen) {
  {
    // The inner block destroys this window before newRun, so the second window starts from what
    // the first left on disk and not from a live form.
    TForm1 w(arguments());
    w.show();
    QApplication::processEvents();
    // The composed title: the program's name, then the company and the working context.
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Brisoval"))) << w.windowTitle().toStdString();
    EXPECT_NE(w.menuBar()->actions().size(), 0);
    EXPECT_FALSE(w.isHidden());
    ASSERT_EQ(w.PageControl1->count(), 2);
    EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("Anagrafica"));
    EXPECT_EQ(w.PageControl1->tabText(1), QStringLiteral("Vendite"));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
    // The flag drops once the first activation has been handled, which shows that processEvents
    // carried the start through to its end.
    EXPECT_FALSE(core::MainWindowGlobals().FirstActivation);
    EXPECT_TRUE(port.boxes().isEmpty());
    EXPECT_TRUE(w.close());
  }
  EXPECT_TRUE(QFile::exists(dataFolder() + QStringLiteral("Dati/D_Install.txt")));

  newRun();
  TForm1 again(arguments());
  again.show();
  QApplication::processEvents();
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(core::WorkingFolders().InstallationState, 1);
  // Reading the archives again through the second window proves that the files left by the first
  // close can be opened.
  EXPECT_GT(storage::ClientsArchive()->Arita, 1);
  EXPECT_GT(storage::ArticlesArchive()->Arita, 1);
  EXPECT_TRUE(again.close());
}

TEST_F(MainWindowTest, FineButtonClosesWithoutAskingEvenWithConfirmation) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  core::SystemData().ConfirmMainWindowClose = true;
  // No answer is queued: the button must skip the question although the setting is on, while the
  // close box in the next test must ask it.
  w.BitBtn1->click();
  EXPECT_TRUE(w.isHidden());
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(MainWindowTest, CloseBoxAsksWhenConfirmationIsOn) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  core::SystemData().ConfirmMainWindowClose = true;
  // Answer 2 refuses, so close() returns false and the window stays; answer 1 confirms. Each
  // attempt asks once, which makes two boxes. An answer must be queued before the close that uses
  // it.
  port.answerNext(2);
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(w.isHidden());
  port.answerNext(1);
  EXPECT_TRUE(w.close());
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes().at(0).text, QStringLiteral("Confermi uscita dal programma"));
}

TEST_F(MainWindowTest, SecondCopyClosesAtOnce) {
  // The test takes the lock first, with the same data folder and lock directory as the window will
  // use, so the window finds it held, gives its one message and hides itself.
  ASSERT_TRUE(core::AcquireSingleInstance(dataFolder(), lockDir.path()));
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Esiste già una copia in esecuzione")});
}

// The dialog opens when the archives are not found: a hidden OK button locked the user out.
TEST_F(MainWindowTest, WorkingFolderDialogOffersItsOkAndFolderButtons) {
  core::TFormDirLav form;
  form.show();
  // isVisible is true only when the parents are shown too, so the form has to be shown before its
  // buttons are checked.
  for (QPushButton* b : {form.Button1_si, form.Button_Def, form.Button_Sel, form.Button4_annulla})
    EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
  form.Button_DefClick();
  EXPECT_EQ(form.Edit1->text(), QStringLiteral(".Archivi"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Cartella di Lavoro"));
}

// Shown, the dialog takes the program's window colour, as every window does.
TEST_F(MainWindowTest, WorkingFolderDialogTakesTheWindowColour) {
  core::WindowColours().WindowColor = 0x00336699;  // $BBGGRR: red 0x99, green 0x66, blue 0x33
  core::TFormDirLav form;
  // The colour is set before the form is shown, since the dialog takes it on showing.
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(form.autoFillBackground());
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
}

TEST_F(MainWindowTest, QtPortWaitWindowShowsAndHides) {
  core::QtUiPort qt;
  qt.showWaitWindow(QStringLiteral("Avvio programma"), true);
  ASSERT_NE(qt.waitWindow(), nullptr);
  EXPECT_FALSE(qt.waitWindow()->isHidden());
  EXPECT_EQ(qt.waitWindow()->LabelMessaggio->text(), QStringLiteral("Avvio programma"));
  qt.setWaitBar(40);
  EXPECT_EQ(qt.waitWindow()->ProgressBar1->value(), 40);
  qt.hideWaitWindow();
  // Hiding must keep the window object alive: the pointer is still read after hideWaitWindow, and
  // the progress log below is held to the same rule.
  EXPECT_TRUE(qt.waitWindow()->isHidden());
  qt.showProgressLog(QStringLiteral("Salvataggio Periodico (copie di backup)"));
  ASSERT_NE(qt.progressLogWindow(), nullptr);
  EXPECT_FALSE(qt.progressLogWindow()->isHidden());
  qt.addProgressLogLine(QStringLiteral("riga"));
  EXPECT_TRUE(qt.progressLogWindow()->Memo1->toPlainText().contains(QStringLiteral("riga")));
  qt.hideProgressLog();
  EXPECT_TRUE(qt.progressLogWindow()->isHidden());
}

// The pop-up of the sales page ticks and unticks its group of buttons in the window.
TEST_F(MainWindowTest, SalesPopupItemsShowAndHideTheirGroups) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  QAction* item = core::MainMenuAction(w, QStringLiteral("Popup_Preventivi"));
  QAction* button = core::MainMenuAction(w, core::SalesButtonName(4, QStringLiteral("Nuovo")));
  ASSERT_TRUE(item && button);
  ASSERT_TRUE(item->isChecked());
  EXPECT_TRUE(button->isVisible());
  // Triggering a checkable action flips its tick before its handlers run, so they see the new
  // state: the first trigger hides the button, the second brings it back.
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(button->isVisible());
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(w.close());
}

// The four menu settings hide their menus; "Anagrafica" and "Vendite" their pages too.
TEST_F(MainWindowTest, MenuSettingsHideMenusAndPages) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  core::CustomisationState& c = core::Customisation();
  c.MenuShowRegistry = false;
  c.MenuShowArchives = false;
  c.MenuShowTables = false;
  // Changing the settings is not enough for the open window; this call applies them to its menus
  // and pages.
  core::RefreshMainState(w, false);
  for (const char* menu : {"Anagrafica_1", "Archivi_9", "abelle_10"}) {
    SCOPED_TRACE(menu);
    EXPECT_FALSE(core::MainMenuAction(w, QString::fromLatin1(menu))->isVisible());
  }
  // The sales setting was left on, so its menu and page serve as the control: a refresh that hid
  // everything would fail here.
  EXPECT_TRUE(core::MainMenuAction(w, QStringLiteral("Vendite_2"))->isVisible());
  EXPECT_FALSE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabSheet1)));
  EXPECT_TRUE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabSheet2)));
  EXPECT_TRUE(w.close());
}

}  // namespace
