// Saves on a full disk (a file-size limit): every whole-file write says it failed, and every
// file that was there before, with its backup copies, is byte for byte as it was.
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include "core/globals.h"
#include "core/passwords.h"
#include "core/progressive_numbers.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

class FullDiskTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::SetProgramFolders(emptyDataFolder());
    QDir().mkpath(core::WorkingFolders().DataFolder + QStringLiteral("Archivi"));
    core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;
  }
  // Every file under the data folder with its bytes (the logs, appended line by line, aside).
  QMap<QString, QByteArray> snapshot() const {
    QMap<QString, QByteArray> files;
    for (const QString& sub : {QStringLiteral("Dati/"), QStringLiteral("Dati/Sys/"), QStringLiteral("Dati/Archivi/")})
      for (const QString& name : QDir(dataFolder() + sub).entryList(QDir::Files))
        if (!name.endsWith(QStringLiteral(".tmp"))) files[sub + name] = readFile(sub + name);
    return files;
  }
  // Fills a file and its backups with different contents, so a replaced copy shows.
  void fillWithBackups(const QString& path) {
    QByteArray bytes;
    ASSERT_TRUE(core::ReadFileBytes(path, bytes));
    const QString stem = path.left(path.lastIndexOf(u'.') + 1);
    ASSERT_TRUE(core::WriteFileBytes(stem + QStringLiteral("Old"), bytes + "old\r\n"));
    for (int d = 0; d <= 9; ++d)
      ASSERT_TRUE(core::WriteFileBytes(stem + QStringLiteral("Sv%1").arg(d), bytes + QByteArray::number(d)));
  }
};

TEST_F(FullDiskTest, WriteFileBytesFailsAndLeavesTheFileAndNoTemporaryFile) {
  const QString path = writeFile(QStringLiteral("PelmarPkey.dat"), QByteArray(300, 'x'));
  {
    testing_support::FullDisk disk(100);
    EXPECT_FALSE(core::WriteFileBytes(path, QByteArray(200, 'y')));
    EXPECT_FALSE(core::WriteTextLines(path, {QString(150, u'z')}));
  }
  EXPECT_EQ(readFile(QStringLiteral("PelmarPkey.dat")), QByteArray(300, 'x'));
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("PelmarPkey.dat")});
  // A write within the limit still goes through whole.
  testing_support::FullDisk disk(100);
  EXPECT_TRUE(core::WriteFileBytes(path, QByteArray(50, 'w')));
  EXPECT_EQ(readFile(QStringLiteral("PelmarPkey.dat")), QByteArray(50, 'w'));
}

TEST_F(FullDiskTest, SavesOnAFullDiskFailAndKeepEveryFileAndBackup) {
  core::SetSystemDataDefaults();
  ASSERT_TRUE(core::SaveSystemData());
  ASSERT_TRUE(core::LoadSystemData());  // read at load: the next save makes backup copies
  fillWithBackups(core::SystemDataPath());
  core::Users().Users[1].LoginName = QStringLiteral("MARIO");
  core::Users().Users[1].Password = QStringLiteral("UNO");
  ASSERT_TRUE(core::SaveUsersFile());
  ASSERT_TRUE(core::SaveProgressiveNumber(57, QStringLiteral("Scontrini.txt")));
  const QMap<QString, QByteArray> before = snapshot();
  ASSERT_TRUE(before.contains(QStringLiteral("Dati/Sys/wiSys.Old")));
  ASSERT_TRUE(before.contains(QStringLiteral("Dati/Archivi/PelmarPkey.Old")));
  ASSERT_TRUE(before.contains(QStringLiteral("Dati/Archivi/Scontrini.dat")));
  port.clear();

  core::SystemData().OffLineFolder = QStringLiteral("cambiata");
  core::Users().Users[2].LoginName = QStringLiteral("ANNA");
  int number = -1;
  {
    testing_support::FullDisk disk(3);
    EXPECT_FALSE(core::SaveSystemData());
    EXPECT_FALSE(core::SaveUsersFile());
    EXPECT_FALSE(core::TakeNextProgressiveNumber(number, QStringLiteral("Scontrini.txt")));
  }
  EXPECT_EQ(number, 0);
  const QMap<QString, QByteArray> after = snapshot();
  EXPECT_EQ(after.keys(), before.keys());
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
  const QString said = port.messageTexts().join(u'|');
  EXPECT_TRUE(said.contains(QStringLiteral("Impossibile scrivere il file ") + core::SystemDataPath()))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("Impossibile scrivere il file degli utenti"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("Scontrini.dat"))) << said.toStdString();

  // Room again: the number taken is the one that was left, never a number given before.
  ASSERT_TRUE(core::TakeNextProgressiveNumber(number, QStringLiteral("Scontrini.txt")));
  EXPECT_EQ(number, 57);
}

}  // namespace
