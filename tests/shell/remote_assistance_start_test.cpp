// "Avvia Teleassistenza" (F12) as the program's start leaves it: hidden on a new installation,
// whose help folder holds no remote-assistance program, so F12 says nothing; shown when the
// program is there, and then F12 starts it.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/help_files.h"
#include "core/outside_programs.h"
#include "core/working_folders.h"
#include "program_start_fixture.h"
#include "setup/forms/about_box_form.h"
#include "shell/forms/main_menus.h"
#include "shell/forms/main_window.h"
#include "shell/forms/working_folder_form.h"
#include "shell/main_commands.h"
#include "support/recording_program.h"

namespace {

constexpr int kProgramEndWait = 60000;  // a loaded machine; the script ends in milliseconds

class RemoteAssistanceStartTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {
 protected:
  // The main window as the program opens it, active so that its keys reach their commands.
  void open(TForm1& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
  }
};

TEST_F(RemoteAssistanceStartTest, ANewInstallationHidesTheCommandAndF12SaysNothing) {
  TForm1 w({programPath()});
  open(w);
  ASSERT_FALSE(QFileInfo::exists(core::GetRemoteAssistanceProgram()));
  QAction* start = core::MainMenuAction(w, QStringLiteral("AvviaTeleassistenza"));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_FALSE(start->isVisible());
  EXPECT_FALSE(core::MenuItem(QStringLiteral("AvviaTeleassistenza")).visible);
  EXPECT_FALSE(core::MenuItem(QStringLiteral("eleassistenza_14")).visible);
  QTest::keyClick(&w, Qt::Key_F12);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(core::OutsidePrograms().lastProcessId, 0);
  EXPECT_TRUE(w.close());
}

TEST_F(RemoteAssistanceStartTest, AnInstalledProgramShowsTheCommandAndF12StartsIt) {
  // The installation's own Help folder, where the start lays it out.
  core::SetProgramFolders(core::ProgramStart().BaseFolder);
  const QString help = core::WorkingFolders().OthersFolder + QStringLiteral("Help");
  ASSERT_TRUE(QDir().mkpath(help));
  const testing_support::RecordingProgram program(help, QStringLiteral("TeamViewerQS.exe"));
  ASSERT_TRUE(program.written());
  TForm1 w({programPath()});
  open(w);
  ASSERT_EQ(QFileInfo(core::GetRemoteAssistanceProgram()).canonicalFilePath(),
            QFileInfo(program.path()).canonicalFilePath());
  QAction* start = core::MainMenuAction(w, QStringLiteral("AvviaTeleassistenza"));
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->isVisible());
  EXPECT_TRUE(core::MenuItem(QStringLiteral("eleassistenza_14")).visible);
  QTest::keyClick(&w, Qt::Key_F12);
  ASSERT_TRUE(testing_support::WaitForProcessEnd(core::OutsidePrograms().lastProcessId, kProgramEndWait));
  EXPECT_EQ(program.record(),
            (QStringList{QStringLiteral("cartella=") + QFileInfo(core::WorkingFolders().DataFolder).canonicalFilePath(),
                         QStringLiteral("argomenti=0")}));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_TRUE(w.close());
}

}  // namespace

namespace {

// The Windows remote-assistance program in the help folder cannot run here: the command, the
// menu "Assistenza", the about box's button and the working folder window's button are not
// offered, and F12 says nothing.
TEST_F(RemoteAssistanceStartTest, AWindowsProgramIsNotOffered) {
  core::SetProgramFolders(core::ProgramStart().BaseFolder);
  const QString help = core::WorkingFolders().OthersFolder + QStringLiteral("Help/");
  ASSERT_TRUE(QDir().mkpath(help));
  QFile windows(help + QStringLiteral("TeamViewerQS.exe"));
  ASSERT_TRUE(windows.open(QIODevice::WriteOnly));
  windows.write("MZ\x90\x00", 4);
  windows.close();
  ASSERT_TRUE(windows.setPermissions(windows.permissions() | QFileDevice::ExeOwner));
  TForm1 w({programPath()});
  open(w);
  ASSERT_TRUE(QFileInfo(core::GetRemoteAssistanceProgram()).isFile());
  QAction* start = core::MainMenuAction(w, QStringLiteral("AvviaTeleassistenza"));
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->isVisible());
  EXPECT_FALSE(core::MenuItem(QStringLiteral("eleassistenza_14")).visible);
  QTest::keyClick(&w, Qt::Key_F12);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(core::OutsidePrograms().lastProcessId, 0);
  {
    setup::TAboutBox about;
    EXPECT_TRUE(about.Button_Es->isHidden());
  }
  {
    core::TFormDirLav folder;
    EXPECT_TRUE(folder.Button_Es->isHidden());
  }
  EXPECT_TRUE(w.close());
}

}  // namespace
