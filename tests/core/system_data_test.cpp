// System data files: defaults saved and reloaded, short and damaged files, corrections on load,
// the shared copy and the folder file.
#include "core/system_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "core/number_format_state.h"
#include "core/system_data_folders.h"
#include "core/system_data_table.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"

namespace {

// The fixture gives each test an empty data folder with the program's folders set on it. The tests
// then follow one path: set the global system data, save it, alter or remove the files on disk,
// load again, and check both the global state and the boxes collected by the port. Because that
// state is global, a test puts the defaults back when it needs to prove that a value came from a
// file.
class SystemDataTest : public testing_support::DataFolderTest {
 protected:
  // The base set-up comes first, then the program's folders are pointed at the empty data folder,
  // so that the paths the tests ask for lie inside it.
  void SetUp() override {
    DataFolderTest::SetUp();
    core::SetProgramFolders(emptyDataFolder());
    QDir().mkpath(core::WorkingFolders().DataFolder + QStringLiteral("Archivi"));
  }
  // The program has closed normally on this data folder before.
  void markInstalled() {
    // The marker has to be on disk before the state is set to 0 and worked out again; in the
    // opposite order the state would be settled without it.
    core::WriteInstallMarker(core::InstallMarkerPath());
    core::WorkingFolders().InstallationState = 0;
    core::EnsureInstallationState();
  }
  // A failed read marks the test as failed but does not stop it, so the caller goes on with
  // whatever lines were read.
  QStringList linesOf(const QString& path) {
    QStringList lines;
    EXPECT_TRUE(core::ReadTextLines(path, lines));
    return lines;
  }
  QString sys() const { return core::SystemDataPath(); }
};

// The tests look for this text inside a box, so it must match the program's message word for word,
// while the box may hold more around it.
const QString kLoadError = QStringLiteral(
    "Il programma non è riuscito a caricare i \"Dati di Sistema\". Bisogna importarli da: "
    "Utilità/Parametri/Importa/Dati Sistema");

// Searches the boxes the port has kept so far, not just the latest, so a text shown by an earlier
// step of the same test also counts.
bool AnyBoxContains(const testing_support::ScriptedUiPort& port, const QString& text) {
  for (const core::BoxRequest& b : port.boxes())
    if (b.text.contains(text)) return true;
  return false;
}

TEST_F(SystemDataTest, DefaultsAreSavedWithTheFilesLineCountsAndReloadEqual) {
  core::SetSystemDataDefaults();
  core::SystemData().OffLineFolder = QStringLiteral("Città");  // a Windows-1252 character
  ASSERT_TRUE(core::SaveSystemData());

  struct Case {
    QString path;
    int lines;
  };
  const Case cases[] = {{core::SystemDataPath(), core::kSystemDataLineCount},
                        {core::SharedSystemDataPath(), core::kSharedSystemDataLineCount},
                        {core::FolderFilePath(), 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QByteArray bytes;
    ASSERT_TRUE(core::ReadFileBytes(c.path, bytes));
    // Equal counts of CR LF and of LF mean that each LF has its CR. The folder file, for example,
    // must give 7 and 7.
    EXPECT_EQ(bytes.count("\r\n"), c.lines);
    EXPECT_EQ(bytes.count('\n'), c.lines);  // no bare LF
  }
  QByteArray first;
  core::ReadFileBytes(sys(), first);
  // In Windows-1252 "à" is the single byte E0; written as UTF-8 it would be C3 A0 and this check
  // would fail.
  EXPECT_TRUE(first.contains("Citt\xE0"));

  // A copy, because the load writes over the state. The default backup days are drawn within
  // ranges, so there is no fixed value to compare with.
  const auto before = core::SystemData().BackupInterval;
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_EQ(core::SystemData().BackupInterval, before);
  EXPECT_EQ(core::SystemData().OffLineFolder, QStringLiteral("Città"));
  // Value for value: the values read write the same file again.
  for (const core::SettingLine& e : core::SystemDataTable()) {
    SCOPED_TRACE(e.name.toStdString());
    if (e.field) {
      EXPECT_EQ(core::DescribeSettingValue(e, &core::SystemData()).isEmpty(), false);
    }
  }
  ASSERT_TRUE(core::SaveSystemData());
  QByteArray second;
  core::ReadFileBytes(sys(), second);
  // Latin-1 turns each byte into one character, so no difference is lost. The loop names the first
  // differing lines; the comparison of the whole bytes after it also catches a file that is longer
  // or shorter.
  const QStringList a = core::SplitTextLines(QString::fromLatin1(first));
  const QStringList b = core::SplitTextLines(QString::fromLatin1(second));
  for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) EXPECT_EQ(a.at(i), b.at(i)) << "line " << i + 1;
  EXPECT_EQ(second, first);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(SystemDataTest, SavedValuesComeBack) {
  core::SetSystemDataDefaults();
  core::SystemDataState& s = core::SystemData();
  s.DefaultVatRate = 10.5;
  s.QuoteKindName = QStringLiteral("Offerte");
  s.BomInDocuments = false;
  s.DecodeArticlesByDescription = false;
  s.UnitGridColumn1[59] = QStringLiteral("ultima");
  core::WS().WorkstationUserCode = 3;
  ASSERT_TRUE(core::SaveSystemData());
  // With the defaults put back between save and load, the values checked below can only come from
  // the files.
  core::SetSystemDataDefaults();
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_DOUBLE_EQ(s.DefaultVatRate, 10.5);
  EXPECT_EQ(s.QuoteKindName, QStringLiteral("Offerte"));
  EXPECT_FALSE(s.BomInDocuments);
  EXPECT_FALSE(s.DecodeArticlesByDescription);
  EXPECT_EQ(s.UnitGridColumn1[59], QStringLiteral("ultima"));
  EXPECT_EQ(core::WS().WorkstationUserCode, 3);
}

TEST_F(SystemDataTest, FileCutShortKeepsDefaultsAndReportsTheFailedLoad) {
  markInstalled();
  core::SetSystemDataDefaults();
  core::SystemData().DefaultVatRate = 4;
  core::SystemData().TransferUsesTargetParams = false;  // line 164
  core::SaveSystemData();
  QStringList lines = linesOf(sys());
  lines = lines.mid(0, 163);
  ASSERT_TRUE(core::WriteTextLines(sys(), lines));

  // A short file still counts as loaded: the result is true, and the incomplete flag and the box
  // tell of the missing lines.
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_TRUE(core::SystemData().SystemFile.incomplete);
  EXPECT_DOUBLE_EQ(core::SystemData().DefaultVatRate, 4.0);
  EXPECT_TRUE(core::SystemData().TransferUsesTargetParams);  // default again
  EXPECT_TRUE(AnyBoxContains(port, kLoadError));
}

TEST_F(SystemDataTest, MissingFileWarnsOnlyAfterANormalClose) {
  struct Case {
    bool installed;
    bool error;
  };
  // The order of the cases matters: the port is not cleared between them, so the error box of the
  // installed case would still be found if the other case ran second.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.installed);
    QFile::remove(core::InstallMarkerPath());
    core::WorkingFolders().InstallationState = 0;
    if (c.installed) markInstalled();
    const qsizetype boxes = port.boxes().size();
    EXPECT_FALSE(core::LoadSystemData());
    EXPECT_EQ(AnyBoxContains(port, kLoadError), c.error);
    EXPECT_EQ(AnyBoxContains(port, QStringLiteral("File parametri")), c.installed);
    EXPECT_EQ(port.boxes().size() > boxes, c.installed);
  }
}

TEST_F(SystemDataTest, CorrectionsWhileLoading) {
  core::SetSystemDataDefaults();
  core::SaveSystemData();
  QStringList lines = linesOf(sys());
  lines[105 - 1] = QStringLiteral("5");
  lines[376 - 1] = QString();
  lines[71 - 1] = QStringLiteral("1");
  lines[142 - 1] = QString();
  lines[72 - 1] = QStringLiteral("150");
  lines[146 - 1] = QStringLiteral("0,001");
  lines[341 - 1] = QStringLiteral("1");
  lines[337 - 1] = QStringLiteral("1");
  lines[52 - 1] = QString();
  ASSERT_TRUE(core::WriteTextLines(sys(), lines));
  ASSERT_TRUE(core::LoadSystemData());
  const core::SystemDataState& s = core::SystemData();
  EXPECT_EQ(s.SalesGridColor, 0xE8FFFF);
  EXPECT_EQ(s.FixedAreaColor, 16118257);
  EXPECT_EQ(s.RegisterKind, 10);
  EXPECT_EQ(s.RegisterDescriptionWidth, 10);
  EXPECT_TRUE(s.RegisterUpperCase);
  // Values outside the accepted range are replaced during the load, which still succeeds: the 150
  // put in comes back as 99, and the scale factor of 0,001 as 1.332.
  EXPECT_EQ(s.RegisterMainDepartment, 99);
  EXPECT_DOUBLE_EQ(s.PdfScaleFactor, 1.332);
  EXPECT_FALSE(s.ApplyMultipleToDimensions);
  EXPECT_EQ(s.BackupFolder[0], QStringLiteral(".Salva1"));
  EXPECT_EQ(s.GradientStartColor, 14867192);
}

TEST_F(SystemDataTest, BadNumberIsReportedWithTheFileName) {
  core::SetSystemDataDefaults();
  core::SaveSystemData();
  QStringList lines = linesOf(sys());
  lines[19 - 1] = QStringLiteral("dodici");  // a line the shared file does not repeat
  ASSERT_TRUE(core::WriteTextLines(sys(), lines));
  core::LoadSystemData();
  // A number that cannot be read becomes 0, not the default of 9. Had the shared file held this
  // line too, its good value would have replaced the 0.
  EXPECT_EQ(core::SystemData().PrintFontSize, 0);
  EXPECT_TRUE(AnyBoxContains(port, QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(AnyBoxContains(port, QStringLiteral("wiSys.dat")));
  EXPECT_TRUE(AnyBoxContains(port, QStringLiteral("dodici")));
}

TEST_F(SystemDataTest, FreshDefaultsDrawBackupDaysInTheirRanges) {
  // The days are drawn anew at each call, so a single call could fall inside the ranges by chance.
  for (int i = 0; i < 50; ++i) {
    core::SetSystemDataDefaults();
    const auto& d = core::SystemData().BackupInterval;
    EXPECT_TRUE(d[0] >= 1 && d[0] <= 11);
    EXPECT_TRUE(d[1] >= 1 && d[1] <= 38);
    EXPECT_TRUE(d[2] >= 2 && d[2] <= 5);
  }
}

TEST_F(SystemDataTest, SharedFileWinsAndIsLeftAloneWhileClosing) {
  core::SetSystemDataDefaults();
  core::SaveSystemData();
  QStringList shared = linesOf(core::SharedSystemDataPath());
  // Only the shared copy gets 10 while wiSys.dat keeps 22, so finding 10 after the load shows that
  // the shared value wins.
  shared[3 - 1] = QStringLiteral("10");       // DefaultVatRate
  shared[264 - 1] = QStringLiteral("conti");  // kept only here
  ASSERT_TRUE(core::WriteTextLines(core::SharedSystemDataPath(), shared));
  core::LoadSystemData();
  EXPECT_DOUBLE_EQ(core::SystemData().DefaultVatRate, 10.0);
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("conti"));

  core::G().ProgramClosing = true;
  QFile::remove(core::SharedSystemDataPath());
  core::LoadSystemData();
  // Nothing was saved since the shared value was loaded, so wiSys.dat still holds 22 and the load
  // falls back to it.
  EXPECT_DOUBLE_EQ(core::SystemData().DefaultVatRate, 22.0);
  EXPECT_FALSE(core::SystemData().SharedSystemFile.wasRead);
  core::SaveSystemData();
  EXPECT_FALSE(QFileInfo::exists(core::SharedSystemDataPath()));
}

TEST_F(SystemDataTest, ImportedFileReadsNeitherFolderNorSharedFile) {
  core::SetSystemDataDefaults();
  core::SaveSystemData();
  const QString imported = pathOf(QStringLiteral("altro.dat"));
  QFile::copy(sys(), imported);
  QStringList folders = linesOf(core::FolderFilePath());
  // If the import read the folder file, the server folder would become Ditta9/ under the data
  // folder.
  folders[0] = QStringLiteral("C:\\Altrove\\Dati\\Ditta9\\");
  core::WriteTextLines(core::FolderFilePath(), folders);
  // With the program's own file gone and the installation marked, an ordinary load would show the
  // error; no box shows that the import used the given path.
  QFile::remove(sys());
  markInstalled();
  EXPECT_TRUE(core::LoadSystemData(imported));
  EXPECT_NE(core::WorkingFolders().ServerFolder, core::WorkingFolders().DataFolder + QStringLiteral("Ditta9/"));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(SystemDataTest, SaveKeepsOldAndSpareCopiesOnlyWhenTheFileWasRead) {
  core::SetSystemDataDefaults();
  core::SaveSystemData();  // nothing was read: no copies
  const QString old = core::ParameterFileCopyName(sys(), QStringLiteral("Old"));
  EXPECT_FALSE(QFileInfo::exists(old));
  core::LoadSystemData();
  core::SystemData().PrintFontSize = 5;  // kept in wiSys.dat only
  core::SaveSystemData();
  ASSERT_TRUE(QFileInfo::exists(old));
  EXPECT_EQ(linesOf(old).at(18), QStringLiteral("9"));
  const QStringList spares = QDir(core::WorkingFolders().SysFolder).entryList({QStringLiteral("wiSys.Sv?")});
  EXPECT_EQ(spares.size(), 1);

  // The Old copy is read when the file itself is missing; the next save then makes no copies.
  QFile::remove(sys());
  // The load succeeds from the Old copy, hence 9 and not 5, yet wasRead stays false because
  // wiSys.dat itself was not read.
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_FALSE(core::SystemData().SystemFile.wasRead);
  EXPECT_EQ(core::SystemData().PrintFontSize, 9);
}

TEST_F(SystemDataTest, InterruptedWriteLeavesThePreviousFileReadable) {
  core::SetSystemDataDefaults();
  core::SystemData().DefaultVatRate = 7;
  core::SaveSystemData();
  // A write stopped midway leaves only its temporary file beside the old one.
  QFile partial(sys() + QStringLiteral(".aB3dEf"));
  // The leftover holds only two lines, so reading it by mistake would lose the rate of 7 and set
  // the incomplete flag.
  ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
  partial.write("1\r\n1\r\n");
  partial.close();
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_DOUBLE_EQ(core::SystemData().DefaultVatRate, 7.0);
  EXPECT_FALSE(core::SystemData().SystemFile.incomplete);
}

TEST_F(SystemDataTest, UnreadableFileIsNotOverwrittenWithoutConsent) {
  markInstalled();
  // A folder standing at the file's path exists but cannot be opened as a file, whatever rights
  // the account running the test has.
  QDir().mkpath(sys());  // a file that exists but cannot be read
  EXPECT_FALSE(core::LoadSystemData());
  EXPECT_TRUE(core::SystemData().SystemFile.unreadableAtLoad);
  EXPECT_TRUE(AnyBoxContains(port, kLoadError));
  // The answer is queued before the save, which asks during the call. With No the save returns
  // false and what stands at the path is left as it was.
  port.answerNext(2);  // No
  EXPECT_FALSE(core::SaveSystemData());
  EXPECT_TRUE(QFileInfo(sys()).isDir());
  EXPECT_TRUE(AnyBoxContains(port, QStringLiteral("wiSys.dat")));
}

}  // namespace
