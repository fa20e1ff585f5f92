// Working folders: base layout, the folder file's layout modes, stored Windows paths, the
// first-run marker.
#include "core/working_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <type_traits>

#include "core/folder_names.h"
#include "core/system_data.h"
#include "core/system_data_folders.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

class WorkingFoldersTest : public testing_support::DataFolderTest {};

TEST_F(WorkingFoldersTest, NewBaseGetsTheStandardLayoutAndServerFolderUnderArchivi) {
  core::SetProgramFolders(emptyDataFolder());
  const core::WorkingFoldersState& f = core::WorkingFolders();
  EXPECT_EQ(f.DataFolder, dataFolder() + QStringLiteral("Dati/"));
  EXPECT_EQ(f.SysFolder, dataFolder() + QStringLiteral("Dati/Sys/"));
  EXPECT_EQ(f.OthersFolder, dataFolder() + QStringLiteral("Altri/"));
  EXPECT_EQ(f.TempFolder, dataFolder() + QStringLiteral("Altri/Tmp/"));
  // Every working folder ends with its separator, as stored: a name put after it lies inside it.
  EXPECT_EQ(f.ServerFolder.storedText(), QStringLiteral(".Archivi/"));
  EXPECT_EQ(f.DocumentsFolder, f.ServerFolder);
  EXPECT_EQ(f.CashBookFolder, f.ServerFolder);
  EXPECT_EQ(f.PdfFolder.storedText(), QStringLiteral(".Archivi/DocPdf/"));
  EXPECT_EQ(f.ExchangeFolder.storedText(), QStringLiteral(".Archivi/Pdf/"));
  EXPECT_EQ(f.EInvoiceFolder.storedText(), QStringLiteral(".Archivi/Xml/"));
}

// Every working folder the settings give ends with its separator.
TEST_F(WorkingFoldersTest, EveryWorkingFolderEndsWithItsSeparator) {
  core::SetWorkingFolders(QStringLiteral(".Ditta"), QStringLiteral(" .Prima "), QStringLiteral(".Pdf"),
                          QStringLiteral("/srv/Scambio"), QStringLiteral(".Fe"));
  const core::WorkingFoldersState& f = core::WorkingFolders();
  for (const core::WorkingFolder* folder : {&f.ServerFolder, &f.ArchivesFolder, &f.DocumentsFolder, &f.DeadlinesFolder,
                                            &f.WarehouseJournalFolder, &f.StatementsFolder, &f.CashBookFolder,
                                            &f.MovementCodesFolder, &f.PdfFolder, &f.ExchangeFolder, &f.EInvoiceFolder})
    EXPECT_TRUE(folder->storedText().endsWith(u'/')) << folder->storedText().toStdString();
  EXPECT_EQ(f.CashBookFolder.storedText(), QStringLiteral(".Prima/"));
}

TEST_F(WorkingFoldersTest, MissingSysFolderGivesTheFlatLayout) {
  QDir().mkpath(pathOf(QStringLiteral("Dati")));
  QDir().mkpath(pathOf(QStringLiteral("Altri")));
  core::SetProgramFolders(emptyDataFolder());
  const core::WorkingFoldersState& f = core::WorkingFolders();
  EXPECT_EQ(f.DataFolder, dataFolder());
  EXPECT_EQ(f.SysFolder, dataFolder());
  EXPECT_EQ(f.OthersFolder, dataFolder());
  EXPECT_EQ(f.TempFolder, dataFolder() + QStringLiteral("Tmp/"));
}

TEST_F(WorkingFoldersTest, FolderFileLayoutModes) {
  core::SetProgramFolders(emptyDataFolder());
  const QString data = core::WorkingFolders().DataFolder;
  struct Case {
    QStringList lines;
    int mode;
    QString cashBook, pdf, exchange, xml;
  };
  const Case cases[] = {
      // Five lines: e-invoices under the server folder, mode worked out as 1.
      {{".Ditta", ".Ditta/", ".Ditta/DocPdf", ".Scambio", "COM"},
       1,
       ".Ditta/",
       ".Ditta/DocPdf",
       ".Scambio",
       ".Ditta/Xml"},
      // Empty mode, cash book elsewhere: mode 2, everything as stored.
      {{".Ditta", ".Prima", ".Pdf", ".Scambio", "", ".Fe", ""}, 2, ".Prima", ".Pdf", ".Scambio", ".Fe"},
      // Mode 1 rebuilds cash book, PDF and XML under the server folder and keeps the exchange.
      {{".Ditta", ".Prima", ".Pdf", ".Scambio", "", ".Fe", "1"},
       1,
       ".Ditta/",
       ".Ditta/DocPdf",
       ".Scambio",
       ".Ditta/Xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(u'|').toStdString());
    ASSERT_TRUE(core::WriteTextLines(core::FolderFilePath(), c.lines));
    ASSERT_TRUE(core::Load3DirSys());
    const core::WorkingFoldersState& f = core::WorkingFolders();
    EXPECT_EQ(f.FolderLayoutMode, c.mode);
    EXPECT_EQ(f.CashBookFolder, c.cashBook);
    EXPECT_EQ(f.PdfFolder, c.pdf);
    EXPECT_EQ(f.ExchangeFolder, c.exchange);
    EXPECT_EQ(f.EInvoiceFolder, c.xml);
  }
  EXPECT_TRUE(QFileInfo(data + QStringLiteral("Ditta/Xml")).isDir());
}

TEST_F(WorkingFoldersTest, StoredWindowsPathsLieUnderTheDataFolder) {
  core::SetProgramFolders(emptyDataFolder());
  const QString data = core::WorkingFolders().DataFolder;
  struct Case {
    QString stored, local;
  };
  const Case cases[] = {
      {"C:\\Programma\\Dati\\Archivi\\", data + "Archivi/"},
      {"D:\\Ditte\\Rossi\\", data + "Ditte/Rossi/"},
      {"\\\\server\\condivisa\\Dati\\Ditta2\\", data + "Ditta2/"},
      {".Archivi\\Ditta2", ".Archivi/Ditta2"},
      {"/home/utente/dati/", "/home/utente/dati/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    EXPECT_EQ(core::LocalFolderFromStored(c.stored), c.local);
  }
}

TEST_F(WorkingFoldersTest, PickedServerFolderFindsItsSubfolders) {
  core::SetProgramFolders(emptyDataFolder());
  const QString data = core::WorkingFolders().DataFolder;
  core::WorkingFolders().ExchangeFolder = QString();
  QDir().mkpath(data + QStringLiteral("Nuova"));
  core::SetWorkingFoldersFromServerFolder(data + QStringLiteral("Nuova"));
  const core::WorkingFoldersState& f = core::WorkingFolders();
  EXPECT_EQ(f.ServerFolder, data + QStringLiteral("Nuova"));
  EXPECT_EQ(f.ExchangeFolder, f.ServerFolder);
  EXPECT_EQ(f.PdfFolder, QStringLiteral(".Nuova"));
  EXPECT_EQ(f.EInvoiceFolder, QStringLiteral(".Nuova"));

  QDir().mkpath(data + QStringLiteral("Nuova/Xml"));
  QDir().mkpath(data + QStringLiteral("Scambio"));
  core::WorkingFolders().ExchangeFolder = QString();
  core::SetWorkingFoldersFromServerFolder(data + QStringLiteral("Nuova"));
  EXPECT_EQ(f.EInvoiceFolder, QStringLiteral(".Nuova/Xml"));
  EXPECT_EQ(f.ExchangeFolder, data + QStringLiteral("Scambio/"));
}

TEST_F(WorkingFoldersTest, InstallationStateFollowsTheMarker) {
  core::SetProgramFolders(emptyDataFolder());
  EXPECT_FALSE(core::EnsureInstallationState());
  EXPECT_EQ(core::WorkingFolders().InstallationState, 2);
  core::WriteInstallMarker(core::InstallMarkerPath());
  EXPECT_TRUE(core::EnsureInstallationState());  // known already: stays 2 for this run
  EXPECT_EQ(core::WorkingFolders().InstallationState, 2);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::InstallMarkerPath(), lines));
  EXPECT_EQ(lines, QStringList{QStringLiteral("T:12/12/2026")});
  core::WorkingFolders().InstallationState = 0;
  EXPECT_TRUE(core::EnsureInstallationState());
  EXPECT_EQ(core::WorkingFolders().InstallationState, 1);
}

// A working folder has no "+" and gives no text where a path is taken: a file of it is named
// only through the joins that read it against the data folder.
template <class A, class B>
concept Addable = requires(const A& a, const B& b) {
  a + b;
};
static_assert(!Addable<core::WorkingFolder, QString> && !Addable<QString, core::WorkingFolder>);
static_assert(!std::is_convertible_v<core::WorkingFolder, QString>);

TEST_F(WorkingFoldersTest, WorkingFolderFilesAreReadAgainstTheDataFolder) {
  // The fixture stores the folders as a new installation does, and runs elsewhere.
  ASSERT_NE(QDir::currentPath() + u'/', dataFolder());
  // A folder given without its final separator gets "/"; one written with "\\" keeps its own.
  struct Case {
    QString stored, kept, path;
  };
  const Case cases[] = {
      {".Archivi/", ".Archivi/", dataFolder() + "Archivi/"},
      {".Archivi", ".Archivi/", dataFolder() + "Archivi/"},
      {".", "./", dataFolder()},
      {"", "", dataFolder()},  // never set: the data folder, not the working directory
      {"/srv/ditta/", "/srv/ditta/", "/srv/ditta/"},
      {"/srv/ditta", "/srv/ditta/", "/srv/ditta/"},
      {".Ditta2\\Xml", ".Ditta2\\Xml/", dataFolder() + "Ditta2/Xml/"},
      {".Ditta2\\Xml\\", ".Ditta2\\Xml\\", dataFolder() + "Ditta2/Xml/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    const core::WorkingFolder folder(c.stored);
    EXPECT_EQ(folder.storedText(), c.kept);
    EXPECT_EQ(folder.path(), c.path);
    EXPECT_EQ(folder.file(QStringLiteral("TrasfInCorso.tmp")), c.path + QStringLiteral("TrasfInCorso.tmp"));
    EXPECT_EQ(core::JoinPath(folder, QStringLiteral("a.dat")), core::JoinPath(c.stored, QStringLiteral("a.dat")));
  }
}

// A folder setting follows its data folder: inside it, kept relative; a full path left from where
// the data folder lay before, found again inside it; a user's own folder that exists elsewhere,
// kept as chosen even when the data folder holds a folder of the same name.
TEST_F(WorkingFoldersTest, AFolderSettingFollowsItsDataFolderAndAUsersOwnFolderStays) {
  core::SetProgramFolders(emptyDataFolder());
  const QString data = core::WorkingFolders().DataFolder;
  const QString elsewhere = pathOf(QStringLiteral("Altrove/Dati/Vendite/"));
  for (const QString& folder : {data + QStringLiteral("Vendite/"), elsewhere}) ASSERT_TRUE(QDir().mkpath(folder));
  struct Case {
    QString stored, kept;
  };
  const Case cases[] = {
      {data + QStringLiteral("Vendite/"), QStringLiteral(".Vendite/")},
      {QStringLiteral(".Vendite/"), QStringLiteral(".Vendite/")},
      {QStringLiteral("/media/vecchio/Dati/Vendite/"), QStringLiteral(".Vendite/")},  // moved since
      {elsewhere, elsewhere},
      {QStringLiteral("/media/vecchio/Dati/Mancante/"), QStringLiteral("/media/vecchio/Dati/Mancante/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    EXPECT_EQ(core::FolderSettingOf(c.stored), c.kept);
  }
}

TEST_F(WorkingFoldersTest, RelativeBaseFolderIsMadeAbsolute) {
  QDir::setCurrent(dataFolder());
  core::SetProgramFolders(QStringLiteral("Base"));
  QDir::setCurrent(QDir::tempPath());
  const core::WorkingFoldersState& f = core::WorkingFolders();
  EXPECT_TRUE(QDir::isAbsolutePath(f.BaseFolder)) << f.BaseFolder.toStdString();
  EXPECT_TRUE(QFileInfo(f.SysFolder).isDir());
  EXPECT_TRUE(f.DocumentsFolder.file(QStringLiteral("x")).startsWith(f.DataFolder + QStringLiteral("Archivi/")));
}

// The one way around the type, its stored text, is never joined to a name or opened: the
// project's sources are read for it.
TEST(WorkingFolderTextTest, NoSourceJoinsTheStoredTextOfAWorkingFolder) {
  const QDir root(QDir(testing_support::TestDataPath(QStringLiteral("../.."))).canonicalPath());
  static const QRegularExpression rawJoin(QStringLiteral(
      R"(storedText\(\)\s*[+%]|\b(QDir|QFile|QFileInfo|QSaveFile|mkpath|JoinFolderName|FindFileNoCase)\([^;]*storedText\(\))"));
  int scanned = 0;
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (folder == QStringLiteral("tests") || folder.startsWith(QStringLiteral("build"))) continue;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (!file.open(QIODevice::ReadOnly)) continue;
      ++scanned;
      const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
      for (qsizetype i = 0; i < lines.size(); ++i)
        if (rawJoin.match(lines.at(i)).hasMatch())
          ADD_FAILURE() << root.relativeFilePath(file.fileName()).toStdString() << ':' << i + 1 << ": "
                        << lines.at(i).trimmed().toStdString();
    }
  }
  EXPECT_GT(scanned, 100);
}

}  // namespace
