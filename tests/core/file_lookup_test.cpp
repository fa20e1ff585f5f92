#include "core/file_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <ctime>

#include "support/data_folder_test.h"

using namespace core;

class FileLookupTest : public testing_support::DataFolderTest {};

TEST_F(FileLookupTest, FindsNamesWithoutRegardToCase) {
  writeFile(QStringLiteral("ARTICOLI.A1R"), "x");
  writeFile(QStringLiteral("Documenti/2026/Fatt.KEY"), "y");
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("articoli.a1r")), pathOf(QStringLiteral("ARTICOLI.A1R")));
  EXPECT_TRUE(FileExistsNoCase(dataFolder(), QStringLiteral("Articoli.A1r")));
  EXPECT_FALSE(FileExistsNoCase(dataFolder(), QStringLiteral("Clienti.A1R")));
  // A missing name keeps its documented case, so it is created that way.
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("Clienti.A1R")), pathOf(QStringLiteral("Clienti.A1R")));
  EXPECT_EQ(ResolvePathNoCase(dataFolder(), QStringLiteral("documenti\\2026\\FATT.key")),
            pathOf(QStringLiteral("Documenti/2026/Fatt.KEY")));
}

TEST_F(FileLookupTest, ExactCaseWinsOverOtherCases) {
  writeFile(QStringLiteral("a.dat"), "1");
  writeFile(QStringLiteral("A.DAT"), "2");
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("A.DAT")), pathOf(QStringLiteral("A.DAT")));
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("a.dat")), pathOf(QStringLiteral("a.dat")));
}

TEST(StoredPath, BackslashesAndDriveLettersReadAsPaths) {
  struct Case {
    QString stored;
    QString local;
  };
  const Case cases[] = {
      {QStringLiteral("C:\\Dati\\Ditta1\\"), QStringLiteral("C:/Dati/Ditta1/")},
      {QStringLiteral("\\\\server\\share\\x.dat"), QStringLiteral("//server/share/x.dat")},
      {QStringLiteral(".\\Archivi\\"), QStringLiteral("./Archivi/")},
      {QStringLiteral("/home/a/"), QStringLiteral("/home/a/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    EXPECT_EQ(StoredPathToLocal(c.stored), c.local);
  }
  EXPECT_EQ(WithTrailingSlash(QStringLiteral("/a")), QStringLiteral("/a/"));
  EXPECT_EQ(WithTrailingSlash(QStringLiteral("/a/")), QStringLiteral("/a/"));
}

// The kept listing of a folder follows the folder: a file added after a lookup is found.
TEST_F(FileLookupTest, NamesAddedAfterALookupAreFound) {
  const auto ageFolder = [this](qint64 secondsAgo) {
    const QByteArray path = QFile::encodeName(dataFolder());
    const struct timespec past[2] = {{std::time(nullptr) - secondsAgo, 0}, {std::time(nullptr) - secondsAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), past, 0), 0);
  };
  writeFile(QStringLiteral("A.DAT"), "1");
  ageFolder(3600);
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("a.dat")), pathOf(QStringLiteral("A.DAT")));
  EXPECT_FALSE(FileExistsNoCase(dataFolder(), QStringLiteral("b.dat")));
  writeFile(QStringLiteral("B.DAT"), "2");
  ageFolder(1800);
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("b.dat")), pathOf(QStringLiteral("B.DAT")));
  QFile::remove(pathOf(QStringLiteral("A.DAT")));
  ageFolder(900);
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("a.dat")), pathOf(QStringLiteral("a.dat")));
}

// The letters A to Z fold to a to z and nothing else does: '@' and '[' (beside 'A' and 'Z') and
// '`' and '{' (beside 'a' and 'z') stay themselves; an accented name folds as well.
TEST_F(FileLookupTest, OnlyLettersFoldPlainOrAccented) {
  writeFile(QStringLiteral("@AZ[.Dat"), "1");
  writeFile(QStringLiteral("Àncora É.txt"), "2");
  const struct {
    const char* asked;
    const char* found;  // nullptr: none
  } cases[] = {{"@az[.dat", "@AZ[.Dat"}, {"@AZ[.DAT", "@AZ[.Dat"}, {"`az{.dat", nullptr},
               {"@az{.dat", nullptr},    {"`AZ[.dat", nullptr},    {"àNCORA é.TXT", "Àncora É.txt"},
               {"ancora e.txt", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const QString asked = QString::fromUtf8(c.asked);
    EXPECT_EQ(FileExistsNoCase(dataFolder(), asked), c.found != nullptr);
    EXPECT_EQ(FindFileNoCase(dataFolder(), asked), pathOf(c.found ? QString::fromUtf8(c.found) : asked));
  }
}

TEST_F(FileLookupTest, FolderNamesAnswerEveryNameFromOneLook) {
  writeFile(QStringLiteral("Listino.TAB"), "1");
  writeFile(QStringLiteral("sconti.tab"), "2");
  writeFile(QStringLiteral(".nascosto"), "3");
  const FolderNamesNoCase names(dataFolder());
  for (const char* name : {"listino.tab", "LISTINO.TAB", "Sconti.Tab", ".NASCOSTO"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
  for (const char* name : {"Zone.tab", ".", "..", ""}) EXPECT_FALSE(names.contains(QString::fromLatin1(name))) << name;
  // A later look sees a file added since; the look already made keeps what it saw.
  writeFile(QStringLiteral("ZONE.TAB"), "4");
  EXPECT_TRUE(FolderNamesNoCase(dataFolder()).contains(QStringLiteral("zone.tab")));
  EXPECT_FALSE(names.contains(QStringLiteral("zone.tab")));
  EXPECT_FALSE(FolderNamesNoCase(dataFolder() + QStringLiteral("manca/")).contains(QStringLiteral("zone.tab")));
}

// Folders of every size up to many names (the help folder has 850), each name there twice in
// two cases: asked in a third case, a name gives the one of its two the folder lists first; a
// name the folder does not hold gives none, whatever its length.
TEST_F(FileLookupTest, EveryNameOfAFolderOfAnySizeIsFoundInAnyCase) {
  for (int count : {1, 2, 3, 5, 8, 9, 13, 17, 24, 31, 33, 47, 64, 65, 100, 400}) {
    SCOPED_TRACE(count);
    const QString folder = QStringLiteral("Cartella%1/").arg(count);
    QStringList names;
    for (int i = 0; i < count; ++i) {
      const QString name = QStringLiteral("Pagina_%1_%2.Rtf").arg(i).arg(QString(i % 23, QChar(u'x' - i % 3)));
      writeFile(folder + name, "1");
      writeFile(folder + name.toUpper(), "2");
      names << name;
    }
    const QStringList listed = QDir(pathOf(folder)).entryList(QDir::Files, QDir::Unsorted);
    const FolderNamesNoCase lookUp(pathOf(folder));
    for (const QString& name : std::as_const(names)) {
      const QString first = listed.indexOf(name) < listed.indexOf(name.toUpper()) ? name : name.toUpper();
      EXPECT_EQ(FindFileNoCase(pathOf(folder), name.toLower()), pathOf(folder + first)) << name.toStdString();
      EXPECT_TRUE(lookUp.contains(name.toLower())) << name.toStdString();
    }
    for (const QString& absent : {QStringLiteral("Pagina_700_.rtf"), QStringLiteral("pagina_0_.rt"),
                                  QStringLiteral("pagina_0_.rtff"), QStringLiteral("Pagina_0_Y.Rtf")}) {
      EXPECT_FALSE(FileExistsNoCase(pathOf(folder), absent)) << absent.toStdString();
      EXPECT_FALSE(lookUp.contains(absent)) << absent.toStdString();
    }
  }
}

// Folding may make plain letters of other ones (the Kelvin sign folds to "k"): such a name finds
// the plain entry it folds to, and a plain name finds an entry that folds to it.
TEST_F(FileLookupTest, ANameFoldingToPlainLettersFindsAPlainEntryAndBack) {
  writeFile(QStringLiteral("Kappa.txt"), "1");
  writeFile(QString::fromUtf8("\u212Aelvin.txt"), "2");
  EXPECT_EQ(FindFileNoCase(dataFolder(), QString::fromUtf8("\u212AAPPA.TXT")), pathOf(QStringLiteral("Kappa.txt")));
  EXPECT_EQ(FindFileNoCase(dataFolder(), QStringLiteral("KELVIN.txt")), pathOf(QString::fromUtf8("\u212Aelvin.txt")));
  const FolderNamesNoCase folder(dataFolder());
  EXPECT_TRUE(folder.contains(QStringLiteral("kelvin.TXT")));
  EXPECT_TRUE(folder.contains(QString::fromUtf8("\u212Aappa.txt")));
  EXPECT_FALSE(folder.contains(QStringLiteral("kelvi.txt")));
}
