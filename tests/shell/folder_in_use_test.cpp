// Two stations in single-user mode on one company folder (two machines, each with its own
// one-copy lock): the second start is refused with the reason and closes before it touches the
// company; once the first station is gone, closed or crashed, the second starts.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/server_folder_lock.h"
#include "core/working_folders.h"
#include "program_start_fixture.h"
#include "support/child_process.h"

namespace folder_in_use {

using testing_support::LingeringChild;
using testing_support::RecordingMainWindowView;

class FolderInUseTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  // The first station: the program started on the folder from another machine, and left running.
  auto firstStation() {
    return [this] {
      core::ProgramStart().SingleInstanceLockFolder = otherMachine.path();
      RecordingMainWindowView running;
      return startRun(running);
    };
  }
  QTemporaryDir otherMachine;
};

TEST_F(FolderInUseTest, ASecondStationInSingleUserModeIsRefusedUntilTheFirstIsGone) {
  RecordingMainWindowView installing;
  ASSERT_TRUE(startRun(installing));
  stopRun(installing);
  const QString company = core::WorkingFolders().ServerFolder.path();
  const QString refusal = QStringLiteral("Errore: Gli archivi \"") + company +
                          QStringLiteral(
                              "\" sono già in uso su un'altra postazione. In modalità monoutente può lavorarci una "
                              "sola postazione alla volta: chiudere prima il programma sull'altra postazione.");
  const struct {
    const char* what;
    bool crashed;
  } ends[] = {{"the first station closed", false}, {"the first station crashed", true}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.what);
    newRun();
    LingeringChild first(firstStation());
    ASSERT_TRUE(first.answered());

    port.clear();
    RecordingMainWindowView second;
    EXPECT_FALSE(startRun(second));
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes().first().text.toStdString(), refusal.toStdString());
    EXPECT_TRUE(core::G().ProgramClosing);
    EXPECT_EQ(second.closeRequests, 1);

    if (end.crashed)
      first.kill();
    else
      first.letGo();
    newRun();
    port.clear();
    RecordingMainWindowView after;
    EXPECT_TRUE(startRun(after));
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
    stopRun(after);
  }
}

}  // namespace folder_in_use
