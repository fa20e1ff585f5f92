// The commands that open a shipped file, run from a new installation as the user runs them: the
// change list of the "Help" menu and after an update, the e-invoice format guides, the about
// box's picture. Each finds its file: no "non trovato", no empty window.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/help_files.h"
#include "core/rich_text.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "setup/forms/about_box_form.h"
#include "shell/main_commands.h"
#include "support/fresh_installation_test.h"
#include "utilities/text_viewers.h"

namespace shipped_file_commands {

using testing_support::On;

// The rich-text viewer as the commands open it: what it was asked to show.
struct ViewerRecorder : utilities::TextViewerWindows {
  QStringList titles, files;
  utilities::TextWindowResult runTextWindow(const utilities::TextWindowRequest&) override { return {}; }
  bool runRichTextViewer(const utilities::RichTextViewerRequest& request) override {
    titles << request.title;
    files << request.fileName;
    return false;
  }
};

// Installed for one test, the previous one put back.
class RecordedViewer {
 public:
  RecordedViewer() : previous_(utilities::InstalledTextViewerWindows()) {
    utilities::InstallTextViewerWindows(&viewer);
  }
  ~RecordedViewer() { utilities::InstallTextViewerWindows(previous_); }
  ViewerRecorder viewer;

 private:
  utilities::TextViewerWindows* previous_;
};

QString PlainTextOf(const QString& rtfFile) {
  QTextDocument document;
  core::LoadRichTextFile(rtfFile, document);
  return document.toPlainText();
}

class ShippedFileCommandsTest : public testing_support::FreshInstallationTest {
 protected:
  void runCommand(const QString& path) {
    const core::MainCommand* command = core::FindMainCommandByPath(path);
    ASSERT_NE(command, nullptr) << path.toStdString();
    core::RunMainCommand(command->name, view);
  }
};

TEST_F(ShippedFileCommandsTest, ChangeListOfTheHelpMenuIsFound) {
  RecordedViewer recorded;
  ASSERT_NO_FATAL_FAILURE(runCommand(QStringLiteral("&Help/Elenco Aggiornamenti")));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  ASSERT_EQ(recorded.viewer.files.size(), 1);
  EXPECT_EQ(recorded.viewer.titles.value(0), QStringLiteral("Aggiornamenti"));
  const QString file = recorded.viewer.files.value(0);
  EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("wiAggiorX.rtf"));
  EXPECT_TRUE(PlainTextOf(file).contains(QStringLiteral("Versione 2 del 12/12/2026"))) << file.toStdString();
}

TEST_F(ShippedFileCommandsTest, FormatGuidesOfTheHelpMenuAreFound) {
  const struct {
    const char* item;
    const char* file;
  } cases[] = {{"Fattura Normale", "Formato_FatturaPA2.pdf"},
               {"Fattura Semplificata", "Formato_FatturaSemplificata.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    port.clear();
    ASSERT_NO_FATAL_FAILURE(
        runCommand(QStringLiteral("&Help/Specifiche Tecniche Fattura Elettronica/") + QString::fromUtf8(c.item)));
    ASSERT_EQ(port.opened().size(), 1);
    const QString opened = port.opened().value(0);
    EXPECT_EQ(QFileInfo(opened).fileName(), QString::fromLatin1(c.file));
    QByteArray pdf;
    ASSERT_TRUE(core::ReadFileBytes(opened, pdf)) << opened.toStdString();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
  }
}

TEST_F(ShippedFileCommandsTest, AboutBoxShowsTheProgramsPicture) {
  bool shown = false;
  testing_support::ModalScript script({On<setup::TAboutBox>([&](setup::TAboutBox& box) {
    shown = !box.ProgramIcon->isHidden() && !box.ProgramIcon->pixmap().isNull();
    box.close();
  })});
  script.start();
  ASSERT_NO_FATAL_FAILURE(runCommand(QStringLiteral("&Help/&Versione")));
  ASSERT_EQ(script.done(), 1u);
  EXPECT_TRUE(shown);
}

// After an update the program date differs from the one the last start stored: the first start
// shows the change list that bears the program's date, once.
class ChangeListAtStartTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  // A start of the installation after the one before stored `stored` as the program's date.
  QStringList startAfter(const QString& stored) {
    core::LoadCustomisationParameters();
    core::Customisation().StoredProgramDate = stored;
    EXPECT_TRUE(core::SaveCustomisationParameters());
    newRun();
    RecordedViewer recorded;
    testing_support::RecordingMainWindowView view;
    EXPECT_TRUE(startRun(view));
    stopRun(view);
    return recorded.viewer.titles + recorded.viewer.files;
  }
};

TEST_F(ChangeListAtStartTest, TheFirstStartAfterAnUpdateShowsTheShippedListOnce) {
  testing_support::RecordingMainWindowView first;
  ASSERT_TRUE(startRun(first));  // the new installation's first start asks for the company instead
  stopRun(first);
  const QStringList shown = startAfter(QStringLiteral("01/09/2026"));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown.value(0), QStringLiteral("Ultimi aggiornamenti"));
  EXPECT_EQ(QFileInfo(shown.value(1)).fileName(), QStringLiteral("wiAggiorX.rtf"));
  EXPECT_EQ(core::Customisation().StoredProgramDate, QStringLiteral("12/12/2026"));
  EXPECT_TRUE(startAfter(QStringLiteral("12/12/2026")).isEmpty());
}

// A change list of another release (the user's own copy in "Altri/") is not shown; one that
// records no date of its own bears its file's date.
TEST_F(ChangeListAtStartTest, AListOfAnotherDateIsNotShown) {
  testing_support::RecordingMainWindowView first;
  ASSERT_TRUE(startRun(first));
  stopRun(first);
  const struct {
    const char* name;
    QByteArray rtf;
    QDate written;
    bool shown;
  } cases[] = {
      {"older release", "{\\rtf1{\\info{\\creatim\\yr2025\\mo3\\dy1}}Versione 1\\par}", QDate(2026, 12, 12), false},
      {"this release", "{\\rtf1{\\info{\\creatim\\yr2026\\mo12\\dy12}}Versione 2\\par}", QDate(2025, 3, 1), true},
      {"no date of its own", "{\\rtf1 Versione 2\\par}", QDate(2026, 12, 12), true},
      {"no date, written before", "{\\rtf1 Versione 1\\par}", QDate(2026, 9, 1), false},
  };
  const QString own = core::WorkingFolders().OthersFolder + QString::fromLatin1(core::kChangeListFile);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(core::WriteFileBytes(own, c.rtf));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(c.written, QTime(9, 0)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(!startAfter(QStringLiteral("01/09/2026")).isEmpty(), c.shown);
  }
}

}  // namespace shipped_file_commands
