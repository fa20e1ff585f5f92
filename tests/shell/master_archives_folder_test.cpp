// An archives folder that was there at the last start and is now empty or gone (an unmounted
// share, a renamed folder) is asked about and closes the program on No: blank archives are made
// only on a new data folder.
#include <QDir>
#include <QFile>

#include "core/globals.h"
#include "program_start_fixture.h"
#include "shell/master_archives.h"

namespace {

using testing_support::RecordingMainWindowView;

class MasterArchivesFolderTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  QString archives() const { return dataFolder() + QStringLiteral("Dati/Archivi/"); }
};

TEST_F(MasterArchivesFolderTest, AnArchivesFolderEmptiedOrGoneIsAskedAboutAndNeverFilledWithBlanks) {
  struct Case {
    const char* name;
    bool removeFolder;
  };
  const Case cases[] = {{"folder emptied", false}, {"folder gone", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(dataFolder()).removeRecursively();
    QDir().mkpath(dataFolder());
    newRun();
    RecordingMainWindowView first;
    ASSERT_TRUE(startRun(first));
    stopRun(first);  // the data folder is now known to the program
    QDir dir(archives());
    if (c.removeFolder) {
      ASSERT_TRUE(dir.removeRecursively());
    } else {
      for (const QString& name : dir.entryList(QDir::Files)) ASSERT_TRUE(dir.remove(name));
    }
    newRun();
    port.clear();
    port.answerNext(2);  // "Percorso ... non trovato. Vuoi modificare il percorso": No
    RecordingMainWindowView again;
    EXPECT_FALSE(startRun(again));
    ASSERT_EQ(port.boxes().size(), 1);
    const QString asked = port.boxes().at(0).text;
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Percorso \"") + archives()) &&
                asked.endsWith(QStringLiteral("non trovato. Vuoi modificare il percorso")))
        << asked.toStdString();
    EXPECT_TRUE(core::G().ProgramClosing);
    EXPECT_TRUE(QDir(archives()).entryList({QStringLiteral("*.A1R"), QStringLiteral("*.A1K")}, QDir::Files).isEmpty());
    stopRun(again);
  }
}

}  // namespace
