// Joining folders and names, data-relative folders and extensions.
#include "core/folder_names.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using testing_support::DataFolderTest;

// Turns stored folder and file names, with backslashes, drive letters or a leading dot, into paths
// with forward slashes, and takes names and extensions apart. The tables call the functions while
// they are being built, so the loops only compare results. Blank and dotted folders are resolved
// against the shared DataFolder, which therefore has to be set before a table is built. Warnings
// are recorded as boxes by the port.
class FolderNamesTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Set after the base SetUp, which prepares the folder that dataFolder() returns.
    WorkingFolders().DataFolder = dataFolder();
  }
};

TEST_F(FolderNamesTest, JoinsFoldersAndNames) {
  const QString data = dataFolder();
  struct Case {
    QString got;
    QString want;
  };
  // An empty folder stands for the data folder unless the name has a root of its own, as
  // "C:\x\a.txt" does. JoinPathUnlessQualified ignores its folder once the name holds a separator.
  // FolderOfPath drops the final slash except at a root, whereas BeforeLastBackslash keeps it and
  // skips a trailing one: "C:\A\B\" gives "C:/A/". FileNameCutTo counts the extension in its
  // limit, so 8 leaves "abcd.xml".
  const Case cases[] = {
      {JoinPath(QStringLiteral("C:\\Dati"), QStringLiteral("a.txt")), QStringLiteral("C:/Dati/a.txt")},
      {JoinPath(QStringLiteral("C:\\Dati\\"), QStringLiteral("a.txt")), QStringLiteral("C:/Dati/a.txt")},
      {JoinPath(QStringLiteral("/srv/dati/"), QStringLiteral("a.txt")), QStringLiteral("/srv/dati/a.txt")},
      {JoinPath(QString(), QStringLiteral("a.txt")), data + QStringLiteral("a.txt")},
      {JoinPath(QString(), QStringLiteral("C:\\x\\a.txt")), QStringLiteral("C:/x/a.txt")},
      {JoinPath(QString(), QStringLiteral("/x/a.txt")), QStringLiteral("/x/a.txt")},
      {JoinPath(QStringLiteral(".Archivi"), QStringLiteral("a.txt")), data + QStringLiteral("Archivi/a.txt")},
      {JoinPath(QStringLiteral(".\\Archivi\\"), QStringLiteral("a.txt")), data + QStringLiteral("Archivi/a.txt")},
      {JoinPathUnlessQualified(QStringLiteral("C:\\Dati"), QStringLiteral("x\\a.txt")), QStringLiteral("x/a.txt")},
      {JoinPathIfNamed(QStringLiteral("C:\\Dati"), QStringLiteral("  ")), QString()},
      {BuildFilePath(QStringLiteral("/d"), QStringLiteral("C:\\x\\fattura.xml"), QStringLiteral("pdf")),
       QStringLiteral("/d/fattura.pdf")},
      {SubFolder(QStringLiteral("C:\\Doc"), QStringLiteral("Pdf")), QStringLiteral("C:/Doc/Pdf")},
      {SubFolder(QString(), QStringLiteral("Pdf")), QStringLiteral("Pdf")},
      {XmlSubFolder(QStringLiteral("/doc/")), QStringLiteral("/doc/Xml")},
      {FolderOfPath(QStringLiteral("C:\\a\\b.txt")), QStringLiteral("C:/a")},
      {FolderOfPath(QStringLiteral("C:\\b.txt")), QStringLiteral("C:/")},
      {FolderOfPath(QStringLiteral("/b.txt")), QStringLiteral("/")},
      {BeforeLastBackslash(QStringLiteral("C:\\A\\B\\")), QStringLiteral("C:/A/")},
      {BeforeLastBackslash(QStringLiteral("C:\\A\\b.txt")), QStringLiteral("C:/A/")},
      {BeforeLastBackslash(QStringLiteral("b.txt")), QString()},
      {FileNameOfPath(QStringLiteral("C:\\a\\b.txt")), QStringLiteral("b.txt")},
      {FileNameOfPath(QStringLiteral("C:b.txt")), QStringLiteral("b.txt")},
      {FileBaseName(QStringLiteral("C:\\a\\b.txt")), QStringLiteral("b")},
      {SafeFileStem(QStringLiteral("C:\\a\\b c.d.e")), QStringLiteral("b c")},
      {FileNameCutTo(QStringLiteral("C:\\x\\abcdefgh.xml"), 8), QStringLiteral("abcd.xml")},
      {GetViewerPageFile(QStringLiteral("/e/IT1_001.xml"), QStringLiteral("Tab")),
       QStringLiteral("/e/Visualizza_Tab _IT1_001.html")},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The index is the only clue to which entry failed, as the entries carry no name.
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].got, cases[i].want);
  }
  // The blank name given to JoinPathIfNamed must not warn, unlike one given to JoinPath.
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(FolderNamesTest, BlankNameWarnsAndUsesTemp) {
  // "Temp" stands in for the blank name, so the result is never the bare folder. The warning
  // quotes the folder as it was passed, backslash included.
  EXPECT_EQ(JoinPath(QStringLiteral("C:\\Dati"), QString()), QStringLiteral("C:/Dati/Temp"));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Nome File Vuoto \"C:\\Dati\"")));
}

TEST_F(FolderNamesTest, Extensions) {
  struct Case {
    QString got;
    QString want;
  };
  // Only the last extension counts, and a dot in a folder name is not one. "backup2024" is not
  // read as an extension, yet ChangeExtension still replaces it. An empty name stays empty and
  // does not become ".pdf".
  const Case cases[] = {
      {FileExtension(QStringLiteral("fattura.xml.p7m")), QStringLiteral("p7m")},
      {StripExtension(QStringLiteral("fattura.xml.p7m")), QStringLiteral("fattura.xml")},
      {FileExtension(QStringLiteral("archivio.backup2024")), QString()},
      {FileExtension(QStringLiteral("C:\\dati.2024\\file")), QString()},
      {FileExtensionOrDefault(QStringLiteral("a"), QStringLiteral("dat")), QStringLiteral("dat")},
      {ReplaceExtension(QStringLiteral("a.txt"), QStringLiteral("pdf")), QStringLiteral("a.pdf")},
      {ReplaceExtension(QString(), QStringLiteral("pdf")), QString()},
      {AddExtensionIfMissing(QStringLiteral("a"), QStringLiteral("dat")), QStringLiteral("a.dat")},
      {AddExtensionIfMissing(QStringLiteral("a.txt"), QStringLiteral("dat")), QStringLiteral("a.txt")},
      {ChangeExtension(QStringLiteral("a.backup2024"), QStringLiteral("zip")), QStringLiteral("a.zip")},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].got, cases[i].want);
  }
  // The position counts from 1: the dot is the second character.
  EXPECT_EQ(ExtensionDotPosition(QStringLiteral("a.txt")), 2);
  EXPECT_TRUE(HasExtension(QStringLiteral("F.XML"), QStringLiteral(" xml ")));
  EXPECT_TRUE(SameFileName(QStringLiteral(" a.TXT"), QStringLiteral("A.txt ")));
}

TEST_F(FolderNamesTest, DataRelativeFolders) {
  const QString data = dataFolder();
  EXPECT_EQ(ResolveDataRelativeFolder(QStringLiteral(".Archivi")), data + QStringLiteral("Archivi"));
  EXPECT_EQ(ResolveDataRelativeFolder(QStringLiteral("/srv/x/")), QStringLiteral("/srv/x/"));
  EXPECT_EQ(FolderOrDataFolder(QStringLiteral("  ")), data);
  // A bare file name means the data folder; the default serves only for an empty path.
  EXPECT_EQ(FolderOfPathOrDefault(QStringLiteral("b.txt"), QStringLiteral("/d/")), data);
  EXPECT_EQ(FolderOfPathOrDefault(QString(), QStringLiteral("/d/")), QStringLiteral("/d/"));
  EXPECT_EQ(InDataFolder(QStringLiteral("wiSys.dat")), data + QStringLiteral("wiSys.dat"));
  // The folder has to exist for the next call to choose it. The chosen name comes back as stored,
  // dot included, and is not resolved.
  QDir(data).mkdir(QStringLiteral("Archivi"));
  EXPECT_EQ(ChooseExistingFolder(QStringLiteral(".Archivi"), QStringLiteral("/x/")), QStringLiteral(".Archivi"));
  EXPECT_EQ(ChooseExistingFolder(QStringLiteral(".Nessuna"), QStringLiteral("/x/")), QStringLiteral("/x/"));
  // With false the full path is kept; with true the data folder at its front is replaced by a dot.
  EXPECT_EQ(MakeDataRelativeFolder(data + QStringLiteral("Archivi"), false), data + QStringLiteral("Archivi"));
  EXPECT_TRUE(MakeDataRelativeFolder(data + QStringLiteral("Archivi"), true).startsWith(QStringLiteral(".Archivi")));
  // A relative data folder is not resolved against itself for ever.
  WorkingFolders().DataFolder = QStringLiteral("./Dati/");
  // The dot is expanded once, although the result starts with a dot again. This case comes last
  // because the ones above expect the original data folder.
  EXPECT_EQ(ResolveDataRelativeFolder(QStringLiteral(".Archivi")), QStringLiteral("./Dati/Archivi"));
}

}  // namespace
