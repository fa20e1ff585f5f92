// The main window's commands that open something outside the program: the electronic-document
// viewer is the program's own, on a file the user chooses; an outside program or file that is
// missing, or a Windows program, gets a clear message and is never handed to the desktop opener.
#include <gtest/gtest.h>

#include <QDir>

#include "../einvoice/conformance_files.h"
#include "core/command_routines.h"
#include "core/working_folders.h"
#include "recording_main_window_view.h"
#include "shell/main_commands.h"

namespace {

class OutsideProgramsTest : public einvoice_tests::ConformanceTest {
 protected:
  void Fire(const QString& name) {
    core::MenuItem(name).visible = true;
    core::MenuItem(name).enabled = true;
    core::RunMainCommand(name, view);
  }
  testing_support::RecordingMainWindowView view;
};

TEST_F(OutsideProgramsTest, TheInvoiceViewerShowsAChosenXmlOrSignedFileInTheProgramsOwnViewer) {
  core::WorkingFolders().EInvoiceFolder = dataFolder();
  struct Case {
    const char* file;
    const char* shownName;  // the file the viewer shows: a signed file through its content
  };
  const Case cases[] = {{"fatturapa-samples/IT01234567890_FPR01.xml", "IT01234567890_FPR01.xml"},
                        {"fatturapa-p7m/IT01234567890_FPR03.xml.p7m", "Temp.xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    einvoice_tests::RecordingViewerWindow window;
    port.chooseNextFile(einvoice_tests::ConformancePath(QString::fromLatin1(c.file)));
    Fire(core::EInvoiceItemName(false, QStringLiteral("Visualizzatore")));
    ASSERT_EQ(window.shown.size(), 1u) << port.messageTexts().join(QLatin1Char('|')).toStdString()
                                       << core::CommandRoutines().CallLog.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(window.shown[0].xmlPath.endsWith(QString::fromLatin1(c.shownName)))
        << window.shown[0].xmlPath.toStdString();
    EXPECT_TRUE(port.opened().isEmpty());
  }
  // A cancelled choice shows nothing and says nothing.
  einvoice_tests::RecordingViewerWindow window;
  port.chooseNextFile(QString());
  Fire(core::EInvoiceItemName(false, QStringLiteral("Visualizzatore")));
  EXPECT_TRUE(window.shown.empty());
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(OutsideProgramsTest, AMissingOutsideProgramOrAWindowsOneGetsAClearMessage) {
  const QString program = dataFolder() + QStringLiteral("Programma/");
  QDir().mkpath(program + QStringLiteral("Help"));
  core::WorkingFolders().ProgramFolder = program;
  Fire(QStringLiteral("Assistenza_Avvia"));  // "Avvia Teleassistenza", its program not installed
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Programma o file esterno non trovato: ")))
      << port.messageTexts().last().toStdString();

  const QString windows = writeFile(QStringLiteral("Programma/Help/TeamViewerQS.exe"), QByteArray("MZ"));
  Fire(QStringLiteral("Assistenza_Avvia"));
  ASSERT_EQ(port.messageTexts().size(), 2);
  EXPECT_EQ(port.messageTexts().last(),
            QStringLiteral("Errore: Il programma esterno \"") + windows +
                QStringLiteral("\" è un programma per Windows e non può essere avviato su questo sistema"));
  EXPECT_TRUE(port.opened().isEmpty());
}

}  // namespace
