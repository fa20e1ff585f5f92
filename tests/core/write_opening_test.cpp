// The one checked opening of the files written in place: what it finds at the file's name and
// where that really lies decide whether it opens; a refusal names the file, says why and how to
// mend it, and leaves every byte as it was.
#include "core/write_opening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/child_process.h"
#include "support/data_folder_test.h"

namespace write_opening_test {

using testing_support::DataFolderTest;

class WriteOpeningTest : public DataFolderTest {
 protected:
  QString company() const { return core::WorkingFolders().ServerFolder.path(); }
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir elsewhere;
};

// Every shape a file may have at its name, opened both ways (a QFile appending, a descriptor
// cutting it), with the message each refusal shows: a child process runs each opening, so that
// one held by a pipe fails the case instead of the suite.
TEST_F(WriteOpeningTest, AFileIsOpenedInPlaceOnlyWhenItIsThePlainFileOfItsOwnPlace) {
  const QString file = company() + QStringLiteral("Conti.dat");
  // A company of the list whose folder's name says nothing of a company.
  const QString shop = dataFolder() + QStringLiteral("Negozio2/");
  const QString common = dataFolder() + QStringLiteral("Comune/");
  core::SetCompanyFolders({company(), shop});
  const QString outsideReason = QStringLiteral(", fuori dalle cartelle del programma: non è stato scritto");
  const QString hardLinkText = QStringLiteral(
      " ha 2 nomi sul disco (collegamenti fisici), e gli altri possono stare fuori dalle cartelle del "
      "programma: non è stato scritto. Se la cartella dei dati è stata copiata con i collegamenti "
      "fisici, copiarla di nuovo senza collegamenti, oppure eliminare l'altra copia.");
  struct Case {
    const char* what;
    QString path;                   // the file opened
    std::function<void()> arrange;  // what lies at its name
    QString there;                  // the file that must keep its bytes when refused
    QString told;                   // the end of the refusal, after the file's name; empty when opened
  };
  const Case cases[] = {
      {"a plain file", file, [&] { ASSERT_TRUE(core::WriteFileBytes(file, "vecchio")); }, {}, {}},
      {"no file yet", file, [] {}, {}, {}},
      {"a file linked within its own company's folder",
       file,
       [&] {
         ASSERT_TRUE(QDir().mkpath(company() + QStringLiteral("Copie")));
         ASSERT_TRUE(core::WriteFileBytes(company() + QStringLiteral("Copie/Conti.dat"), "vecchio"));
         ASSERT_TRUE(QFile::link(company() + QStringLiteral("Copie/Conti.dat"), file));
       },
       {},
       {}},
      {"a file with another name on the disk", file,
       [&] {
         ASSERT_TRUE(core::WriteFileBytes(file, "vecchio"));
         ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                          QFile::encodeName(common + QStringLiteral("Conti.dat")).constData()),
                   0);
       },
       file, hardLinkText},
      {"a pipe",
       file,
       [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); },
       {},
       QStringLiteral(" non è un file ordinario: non è stato scritto")},
      {"a link to another account's file", file,
       [&] {
         ASSERT_TRUE(core::WriteFileBytes(elsewhere.filePath(QStringLiteral("Conti.dat")), "altrui"));
         ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("Conti.dat")), file));
       },
       elsewhere.filePath(QStringLiteral("Conti.dat")),
       QStringLiteral(" è un collegamento a ") + elsewhere.filePath(QStringLiteral("Conti.dat")) + outsideReason},
      {"a company's file linked to a file of the data folder outside every company", file,
       [&] {
         ASSERT_TRUE(core::WriteFileBytes(common + QStringLiteral("Conti.dat"), "comune"));
         ASSERT_TRUE(QFile::link(common + QStringLiteral("Conti.dat"), file));
       },
       common + QStringLiteral("Conti.dat"),
       QStringLiteral(" è un collegamento a ") + common +
           QStringLiteral("Conti.dat, fuori dalla cartella della sua azienda: non è stato scritto")},
      {"a file of the data folder linked into a company of the list not in use", common + QStringLiteral("Conti.dat"),
       [&] {
         ASSERT_TRUE(core::WriteFileBytes(shop + QStringLiteral("Conti.dat"), "negozio"));
         ASSERT_TRUE(QFile::link(shop + QStringLiteral("Conti.dat"), common + QStringLiteral("Conti.dat")));
       },
       shop + QStringLiteral("Conti.dat"),
       QStringLiteral(" è un collegamento a ") + shop +
           QStringLiteral("Conti.dat, nella cartella di un'altra azienda: non è stato scritto")},
  };
  for (const Case& c : cases) {
    for (const bool descriptor : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (descriptor ? ", a descriptor cutting it" : ", a file appended to"));
      for (const QString& folder : {shop, common}) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
      }
      QDir(company() + QStringLiteral("Copie")).removeRecursively();
      QFile::remove(file);
      ASSERT_NO_FATAL_FAILURE(c.arrange());
      const QByteArray before = c.there.isEmpty() ? QByteArray() : bytesOf(c.there);
      port.clear();
      // 0: written; 2: refused with the case's message; 1: anything else.
      const int answer = testing_support::InChildProcess([&] {
        ::alarm(20);  // held by what it found: the case fails
        bool wrote = false, refused = false;
        if (descriptor) {
          const int fd = core::OpenDescriptorForWriting(c.path, O_CREAT | O_TRUNC, 0644);
          wrote = fd >= 0 && ::write(fd, "nuovo", 5) == 5;
          refused = fd < 0 && errno == EACCES;
          if (fd >= 0) ::close(fd);
        } else {
          QFile f(c.path);
          const core::WriteOpening opened = core::OpenForWriting(f, QIODevice::Append);
          wrote = opened && f.write("nuovo") == 5;
          refused = opened.refused();
        }
        const QStringList told = port.messageTexts();
        if (wrote && told.isEmpty()) return 0;
        return refused && told == QStringList{QStringLiteral("Errore: Il file ") + c.path + c.told} ? 2 : 1;
      });
      if (c.told.isEmpty()) {
        EXPECT_EQ(answer, 0);
        EXPECT_TRUE(bytesOf(c.path).endsWith("nuovo"));
        EXPECT_EQ(bytesOf(c.path).startsWith("vecchio"), !descriptor && QString(c.what) != "no file yet");
        continue;
      }
      EXPECT_EQ(answer, 2) << "refused, and said so";
      if (!c.there.isEmpty()) EXPECT_EQ(bytesOf(c.there), before) << "untouched";
    }
  }
}

// A company whose folder is a link to another company's folder would write its files among that
// company's: every write is refused, the box naming the folder, where it leads and whose it is, and
// the other company's files keep their bytes. The company whose folder another company's link
// leads to writes its own files.
TEST_F(WriteOpeningTest, ACompanyFolderThatIsALinkToAnotherCompanysFolderIsRefused) {
  const QString first = company();  // "Archivi", company 0's
  const QString second = dataFolder() + QStringLiteral("Archivi_01");
  struct Case {
    const char* what;
    QString leadsTo;     // where the second company's folder leads
    QStringList listed;  // the company list's folders
    QString runningOn;   // the company in use
    bool refused;
  };
  const Case cases[] = {
      {"the second company on the first's folder, both listed",
       first,
       {first, second},
       QStringLiteral(".Archivi_01"),
       true},
      {"the same with no list read", first, {}, QStringLiteral(".Archivi_01"), true},
      {"the first company, whose folder the link leads to", first, {first, second}, QStringLiteral(".Archivi"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(second);
    ASSERT_TRUE(QFile::link(c.leadsTo, second));
    core::SetCompanyFolders(c.listed);
    core::WorkingFolders().ServerFolder = c.runningOn;
    const QString own = core::WorkingFolders().ServerFolder.path();
    const QString there = QDir::cleanPath(QFileInfo(own).canonicalFilePath()) + QStringLiteral("/Conti.dat");
    ASSERT_TRUE(core::WriteFileBytes(there, "vecchio"));
    port.clear();
    core::AdvanceClock(60000);  // the same error shown again is not held back
    const QString file = own + QStringLiteral("Conti.dat");
    const bool written = core::WriteFileBytes(file, "nuovo");
    EXPECT_EQ(written, !c.refused);
    EXPECT_EQ(bytesOf(there), c.refused ? QByteArray("vecchio") : QByteArray("nuovo"));
    if (!c.refused) {
      EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
      continue;
    }
    EXPECT_EQ(
        port.messageTexts(),
        QStringList{QStringLiteral("Errore: Il file ") + file + QStringLiteral(" non è stato scritto: la cartella ") +
                    second + QStringLiteral(" è un collegamento a ") + QDir::cleanPath(first) +
                    QStringLiteral(", nella cartella di un'altra azienda. Ogni azienda tiene i suoi archivi in "
                                   "una cartella sua: sostituire il collegamento con una cartella propria "
                                   "dell'azienda.")});
  }
  core::WorkingFolders().ServerFolder = QStringLiteral(".Archivi");
  QFile::remove(second);
}

// An opening that only reads does not wait and takes only a plain file: a pipe, a link to an
// endless device or a folder at the file's name is refused and named; a plain file reads, also
// through a link; a missing file fails as QFile fails it, with its name kept for the message.
TEST_F(WriteOpeningTest, AnOpeningForReadingTakesOnlyAPlainFileAndNeverWaits) {
  const QString file = company() + QStringLiteral("Conti.dat");
  const QString refused = QStringLiteral(" non è un file ordinario: non è stato letto");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString told;  // after the file's name; empty when it opens
    bool opens;
  };
  const Case cases[] = {
      {"a plain file", [&] { ASSERT_TRUE(core::WriteFileBytes(file, "vecchio")); }, {}, true},
      {"a link to a plain file",
       [&] {
         ASSERT_TRUE(core::WriteFileBytes(company() + QStringLiteral("Vero.dat"), "vecchio"));
         ASSERT_TRUE(QFile::link(company() + QStringLiteral("Vero.dat"), file));
       },
       {},
       true},
      {"no file", [] {}, {}, false},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); }, refused, false},
      {"a link to an endless device", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file)); }, refused,
       false},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(file)); }, refused, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (QFileInfo(file).isDir() && !QFileInfo(file).isSymLink()) QDir(file).removeRecursively();
    QFile::remove(file);
    ASSERT_NO_FATAL_FAILURE(c.arrange());
    port.clear();
    // 0: read "vecchio", nothing told; 1: refused as the case says; 2: failed, its name kept,
    // nothing told; 3: anything else.
    const int answer = testing_support::InChildProcess([&] {
      ::alarm(20);  // held by what it found: the case fails
      QFile f(file);
      const core::WriteOpening opened = core::OpenForWriting(f, QIODevice::ReadOnly);
      const QStringList told = port.messageTexts();
      if (opened) return f.readAll() == "vecchio" && told.isEmpty() && f.fileName() == file ? 0 : 3;
      if (opened.refused()) return told == QStringList{QStringLiteral("Errore: Il file ") + file + c.told} ? 1 : 3;
      return told.isEmpty() && f.fileName() == file && f.error() == QFileDevice::OpenError ? 2 : 3;
    });
    EXPECT_EQ(answer, c.opens ? 0 : c.told.isEmpty() ? 2 : 1);
  }
}

// A working folder kept on another disk through a link inside the data folder: the write is
// refused, and the box names the folder that is the link and the setting where its real path
// goes; a folder no setting names is named alone.
TEST_F(WriteOpeningTest, AFolderLinkedElsewhereIsNamedWithTheSettingThatTakesItsPath) {
  struct Case {
    const char* what;
    QString folder;  // the folder made a link to another disk
    QString field;   // the setting's field; empty: none names it
  };
  const Case cases[] = {
      {"the PDF folder", QDir::cleanPath(core::WorkingFolders().PdfFolder.path()),
       QStringLiteral("Cartella doc. in Pdf")},
      {"the company's folder", QDir::cleanPath(company()), QStringLiteral("Cartella Dati")},
      {"a folder of the company's own", company() + QStringLiteral("Copie"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir otherDisk;
    ASSERT_TRUE(QDir().mkpath(c.folder));
    ASSERT_TRUE(QDir().rename(c.folder, otherDisk.filePath(QStringLiteral("spostata"))));
    const QString where = otherDisk.filePath(QStringLiteral("spostata"));
    ASSERT_TRUE(QFile::link(where, c.folder));
    const QString file = c.folder + QStringLiteral("/Fattura_1.pdf");
    port.clear();
    EXPECT_FALSE(core::WriteFileBytes(file, "%PDF"));
    EXPECT_FALSE(QFileInfo::exists(where + QStringLiteral("/Fattura_1.pdf")));
    QString told = QStringLiteral("Errore: Il file ") + file + QStringLiteral(" non è stato scritto: la cartella ") +
                   c.folder + QStringLiteral(" è un collegamento a ") + where +
                   QStringLiteral(", fuori dalle cartelle del programma.");
    if (!c.field.isEmpty())
      told += QStringLiteral(" Per tenere la cartella in ") + where +
              QStringLiteral(", indicare questo percorso in \"Dati di Sistema\" > \"Archivi\" > \"Cartelle\" > \"") +
              c.field + QStringLiteral("\".");
    EXPECT_EQ(port.messageTexts(), QStringList{told});
    ASSERT_TRUE(QFile::remove(c.folder));
    ASSERT_TRUE(QDir().rename(where, c.folder));
  }
}

}  // namespace write_opening_test
