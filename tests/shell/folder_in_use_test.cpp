// Two stations in single-user mode on one company folder (two machines, each with its own
// one-copy lock): the second start is refused with the reason and closes before it touches the
// company; once the first station is gone, closed or crashed, the second starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "core/server_folder_lock.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "exchange/archive_restore.h"
#include "program_start_fixture.h"
#include "support/child_process.h"
#include "support/killed_postings.h"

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

// A station started while another one restores the company (its files staged, its journal
// written) leaves that restore alone, says where it runs and closes before it opens the archives
// being replaced; once that station is gone, crashed mid-restore, the next start drops what it
// staged and says that no file changed.
TEST_F(FolderInUseTest, AStationStartedDuringAnotherStationsRestoreClosesAndLeavesItAlone) {
  RecordingMainWindowView installing;
  ASSERT_TRUE(startRun(installing));
  stopRun(installing);
  const QString company = core::WorkingFolders().ServerFolder.path();
  const QString root = core::WorkingFolders().DataFolder;
  newRun();
  LingeringChild restoring([company, root] {
    core::WorkingFolders().DataFolder = root;
    // The restore goes on as long as its station lingers.
    auto* running = new exchange::RestoreStaging(exchange::RestoreStaging::Staged);
    if (!running->begin(QStringLiteral("Il ripristino degli archivi"), {company})) return false;
    const QString stage = running->folderFor(company);
    return QDir().mkpath(stage) && core::WriteFileBytes(stage + QStringLiteral("CLIENTI.DAT"), "salvataggio");
  });
  ASSERT_TRUE(restoring.answered());
  const QHash<QString, QByteArray> during = testing_support::FolderSnapshot(company);

  newRun();
  port.clear();
  RecordingMainWindowView second;
  EXPECT_FALSE(startRun(second));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(),
            (QStringLiteral("Un ripristino degli archivi è in corso sulla postazione ") + QSysInfo::machineHostName() +
             QStringLiteral(": il programma si chiude. Riaprirlo quando il ripristino è terminato; se è stato "
                            "interrotto, riaprire il programma su quella postazione per completarlo."))
                .toStdString());
  EXPECT_TRUE(core::G().ProgramClosing);
  EXPECT_EQ(second.closeRequests, 1);
  stopRun(second);
  EXPECT_TRUE(testing_support::FolderSnapshot(company) == during) << "the start touched the restore going on";

  restoring.kill();
  newRun();
  port.clear();
  RecordingMainWindowView after;
  EXPECT_TRUE(startRun(after));
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_EQ(port.boxes()[0].text.toStdString(),
            "Il ripristino degli archivi era stato interrotto prima di cambiare i file: nessun file è stato cambiato.");
  EXPECT_FALSE(QFileInfo::exists(company + exchange::kRestoreStagingName));
  stopRun(after);
}

// A station that cannot lock the company folder (its lock file made by a station of another user
// that this one may not open; here a folder in the file's place) says so before it touches the
// company, and the user stops or goes on. "Sì" stops, so Invio never starts a second station
// unawares; stopped, the run writes nothing in the folder.
TEST_F(FolderInUseTest, AStationThatCannotLockTheFolderSaysSoAndTheUserStopsOrGoesOn) {
  RecordingMainWindowView installing;
  ASSERT_TRUE(startRun(installing));
  stopRun(installing);
  const QString company = core::WorkingFolders().ServerFolder.path();
  ASSERT_TRUE(QFile::remove(company + core::kServerFolderLockName));
  ASSERT_TRUE(QDir().mkpath(company + core::kServerFolderLockName));
  const QString question = QStringLiteral("Impossibile riservare a questa postazione gli archivi \"") + company +
                           QStringLiteral(
                               "\": il file InUso.lock non si può aprire o la cartella non ammette blocchi. Un'altra "
                               "postazione potrebbe lavorarci nello stesso momento e le registrazioni andrebbero "
                               "perse. Vuoi uscire dal programma");

  newRun();
  port.clear();
  const QHash<QString, QByteArray> before = testing_support::FolderSnapshot(company);
  port.answerNext(1);  // "Sì": the program stops
  RecordingMainWindowView stopped;
  EXPECT_FALSE(startRun(stopped));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(), question.toStdString());
  EXPECT_TRUE(core::G().ProgramClosing);
  EXPECT_EQ(stopped.closeRequests, 1);
  stopRun(stopped);
  EXPECT_TRUE(testing_support::FolderSnapshot(company) == before) << "the stopped run wrote in the company folder";

  newRun();
  port.clear();
  port.answerNext(2);  // "No": the user goes on, asked once
  RecordingMainWindowView goingOn;
  EXPECT_TRUE(startRun(goingOn));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(), question.toStdString());
  stopRun(goingOn);
}

}  // namespace folder_in_use
