// Saves and copies over a symbolic link: the link stays a link and the file it leads to is
// replaced only where that file lies in the program's folders (the data folder, the working
// folders the settings name); a link that leads anywhere else, or nowhere, refuses the save,
// names the file and writes nothing.
#include "core/symbolic_links.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/clock.h"
#include "core/passwords.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace symbolic_links_test {

using testing_support::DataFolderTest;

// A symbolic link at `link` holding `leadsTo` as it is written (a relative one stays relative).
bool Link(const QString& leadsTo, const QString& link) {
  return ::symlink(QFile::encodeName(leadsTo).constData(), QFile::encodeName(link).constData()) == 0;
}

class SymbolicLinksTest : public DataFolderTest {
 protected:
  void TearDown() override {
    QDir(besideData()).removeRecursively();
    DataFolderTest::TearDown();
  }
  // A folder of another account or of the system: nothing of the program lies there.
  QString outside(const QString& name = {}) const { return elsewhere.path() + u'/' + name; }
  // A folder beside the data folder whose name starts as the data folder's does.
  QString besideData() const { return dataFolder().chopped(1) + QStringLiteral("2/"); }
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir elsewhere;
  QTemporaryDir exchangeElsewhere;  // an exchange folder the settings put outside the data folder
};

TEST_F(SymbolicLinksTest, ASaveFollowsALinkOnlyIntoTheProgramsFolders) {
  const QString archives = core::WorkingFolders().ServerFolder.path();
  core::WorkingFolders().ExchangeFolder = exchangeElsewhere.path() + u'/';
  QDir().mkpath(besideData());
  writeFile(QStringLiteral("Archivi/Vero.dat"), "vecchio");
  ASSERT_TRUE(core::WriteFileBytes(outside(QStringLiteral("Utenti.dat")), "altrui"));
  ASSERT_TRUE(Link(outside(QStringLiteral("Utenti.dat")), archives + QStringLiteral("Ponte.dat")));
  ASSERT_TRUE(Link(archives + QStringLiteral("Anello2.dat"), archives + QStringLiteral("Anello1.dat")));
  ASSERT_TRUE(Link(archives + QStringLiteral("Anello1.dat"), archives + QStringLiteral("Anello2.dat")));
  struct Case {
    const char* what;
    QString leadsTo;  // what the link holds
    QString written;  // the file the save replaces; empty when the save is refused
  };
  const Case cases[] = {
      {"a file of the data folder", archives + QStringLiteral("Vero.dat"), archives + QStringLiteral("Vero.dat")},
      {"the same, written relative", QStringLiteral("Vero.dat"), archives + QStringLiteral("Vero.dat")},
      {"a file not yet made in the data folder", archives + QStringLiteral("Nuovo.dat"),
       archives + QStringLiteral("Nuovo.dat")},
      {"a file of the exchange folder the settings name", exchangeElsewhere.path() + QStringLiteral("/Scambio.txt"),
       exchangeElsewhere.path() + QStringLiteral("/Scambio.txt")},
      {"another account's file", outside(QStringLiteral("Utenti.dat")), {}},
      {"a file not there outside", outside(QStringLiteral("Manca.dat")), {}},
      {"another account's file, written relative",
       QDir(archives).relativeFilePath(outside(QStringLiteral("Utenti.dat"))),
       {}},
      {"a link of the data folder that leads outside", archives + QStringLiteral("Ponte.dat"), {}},
      {"a folder beside the data folder named alike", besideData() + QStringLiteral("Vicino.dat"), {}},
      {"a loop of links", archives + QStringLiteral("Anello1.dat"), {}},
      {"a folder that is not there", outside(QStringLiteral("manca/Utenti.dat")), {}},
  };
  const QString source = writeFile(QStringLiteral("Origine.dat"), "copia");
  for (const Case& c : cases) {
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (copy ? ", copied" : ", written"));
      const QString link = archives + QStringLiteral("Collegamento.dat");
      QFile::remove(link);
      if (!c.written.isEmpty()) QFile::remove(c.written);
      ASSERT_TRUE(Link(c.leadsTo, link));
      port.clear();
      core::AdvanceClock(60000);  // the same error shown again is not held back
      const bool saved = copy ? core::CopyWholeFile(source, link) : core::WriteFileBytes(link, "nuovo");
      EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
      if (!c.written.isEmpty()) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(bytesOf(c.written), copy ? QByteArray("copia") : QByteArray("nuovo"));
        EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
        continue;
      }
      EXPECT_FALSE(saved);
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts()[0].startsWith(QStringLiteral("Errore: Il file ") + link +
                                                    QStringLiteral(" è un collegamento a ")))
          << port.messageTexts()[0].toStdString();
      EXPECT_TRUE(
          port.messageTexts()[0].endsWith(QStringLiteral(", fuori dalle cartelle del programma: non è stato "
                                                         "scritto")));
      EXPECT_EQ(bytesOf(outside(QStringLiteral("Utenti.dat"))), QByteArray("altrui"));
      EXPECT_FALSE(QFileInfo::exists(outside(QStringLiteral("Manca.dat"))));
      EXPECT_EQ(QDir(besideData()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }
  }
}

// The program's folders are resolved once and kept: a change of the working folders is seen by the
// next write (the exchange folder moved elsewhere: a link into the old one is refused, one into
// the new one written), and a folder named before it was made is taken once it is there.
TEST_F(SymbolicLinksTest, AChangeOfTheWorkingFoldersIsSeenByTheNextWrite) {
  const QString archives = core::WorkingFolders().ServerFolder.path();
  const QString link = archives + QStringLiteral("Collegamento.dat");
  const QString before = exchangeElsewhere.path() + u'/', after = outside(QStringLiteral("Scambio/"));
  const auto writeThroughLinkTo = [&](const QString& file) {
    QFile::remove(link);
    EXPECT_TRUE(Link(file, link));
    port.clear();
    core::AdvanceClock(60000);  // the same error shown again is not held back
    return core::WriteFileBytes(link, "nuovo");
  };
  core::WorkingFolders().ExchangeFolder = before;
  EXPECT_TRUE(writeThroughLinkTo(before + QStringLiteral("Uno.txt")));
  // Named before it is made: refused while it is not there, written once it is.
  core::SetWorkingFoldersWithExchange(QStringLiteral(".Archivi"), after);
  EXPECT_FALSE(writeThroughLinkTo(after + QStringLiteral("Due.txt")));
  EXPECT_TRUE(writeThroughLinkTo(archives + QStringLiteral("Vero.dat"))) << "a check made while it is not there";
  ASSERT_TRUE(QDir().mkpath(after));
  EXPECT_TRUE(writeThroughLinkTo(after + QStringLiteral("Due.txt"))) << port.messageTexts().join(u'|').toStdString();
  EXPECT_EQ(bytesOf(after + QStringLiteral("Due.txt")), QByteArray("nuovo"));
  EXPECT_FALSE(writeThroughLinkTo(before + QStringLiteral("Tre.txt")));
  EXPECT_FALSE(QFileInfo::exists(before + QStringLiteral("Tre.txt")));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(
      port.messageTexts()[0].endsWith(QStringLiteral(", fuori dalle cartelle del programma: non è stato "
                                                     "scritto")));
  // And back: the first exchange folder is the program's again.
  core::WorkingFolders().ExchangeFolder = before;
  EXPECT_TRUE(writeThroughLinkTo(before + QStringLiteral("Tre.txt")));
}

// A link to another account's file that already holds the very bytes of the save: refused all the
// same, never reported as saved.
TEST_F(SymbolicLinksTest, TheSameBytesThroughALinkToOutsideAreRefusedToo) {
  ASSERT_TRUE(core::WriteFileBytes(outside(QStringLiteral("Utenti.dat")), "altrui"));
  const QString link = pathOf(QStringLiteral("Collegamento.dat"));
  ASSERT_TRUE(Link(outside(QStringLiteral("Utenti.dat")), link));
  EXPECT_FALSE(core::WriteFileBytes(link, "altrui"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].startsWith(QStringLiteral("Errore: Il file ") + link));
}

// The users' file a link to another account's file: saving the users writes nothing there, and
// a broken link to outside, with "Sì" to restoring the good copy, writes no password hash
// outside either. Each refusal names the file.
TEST_F(SymbolicLinksTest, TheUsersFileIsNeverWrittenThroughALinkToOutside) {
  core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
  core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::SaveUsersFile());  // the file and its good copy
  const QString users = core::GetUsersFileName();
  ASSERT_TRUE(core::WriteFileBytes(outside(QStringLiteral("chiavi")), "di un altro"));
  ASSERT_TRUE(QFile::remove(users));
  ASSERT_TRUE(Link(outside(QStringLiteral("chiavi")), users));

  port.clear();
  EXPECT_FALSE(core::SaveUsersFile());
  EXPECT_EQ(bytesOf(outside(QStringLiteral("chiavi"))), QByteArray("di un altro"));
  ASSERT_EQ(port.messageTexts().size(), 2);
  EXPECT_TRUE(port.messageTexts()[0].startsWith(QStringLiteral("Errore: Il file ") + users));
  EXPECT_EQ(port.messageTexts()[1], QStringLiteral("Errore: Impossibile scrivere il file degli utenti ") + users);

  // The link broken: the file reads as missing, and its good copy is offered.
  ASSERT_TRUE(QFile::remove(outside(QStringLiteral("chiavi"))));
  core::LoadUsersFile();
  ASSERT_TRUE(core::Users().UsersFileUnreadable);
  port.clear();
  port.answerNext(1);  // "Sì": restore the good copy
  EXPECT_FALSE(core::UsersFileUsable(QStringLiteral("Il programma non può partire senza il file degli utenti ")));
  EXPECT_FALSE(QFileInfo::exists(outside(QStringLiteral("chiavi"))));
  EXPECT_TRUE(QFileInfo(users).isSymLink());
  ASSERT_EQ(port.messageTexts().size(), 2);
  EXPECT_TRUE(port.messageTexts()[0].startsWith(QStringLiteral("Errore: Il file ") + users +
                                                QStringLiteral(" è un collegamento a ") +
                                                outside(QStringLiteral("chiavi"))));
  EXPECT_EQ(port.messageTexts()[1], QStringLiteral("Errore: Impossibile scrivere il file degli utenti ") + users);
}

}  // namespace symbolic_links_test
