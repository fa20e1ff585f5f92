#pragma once
// Backup tests: a company's data folder with files of known times, and the backup settings of
// the system data set as a test needs them.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/custom_parameters.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace backup_fixture {

class BackupTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::SystemDataState& s = core::SystemData();
    s.BackupEnabled = true;
    s.BackupAskConfirm = false;
    s.BackupOnlyChanged = true;
    s.BackupFolder = {QStringLiteral(".Salva1"), QStringLiteral(".Salva2"), QStringLiteral(".Salva3")};
    s.BackupFolderEnabled = {true, true, true};
    s.BackupInterval = {5, 10, 3};
    s.BackupMonthlyFolder3 = false;
    for (int& d : core::Customisation().LastBackupDate) d = core::TodayPacked();
  }
  QString data() const { return core::WorkingFolders().ServerFolder.path(); }
  QString others() const { return core::WorkingFolders().OthersFolder; }
  // A file of the company's data folder (or of a folder) with its modification time.
  QString put(const QString& name, const QByteArray& bytes = "x",
              const QDateTime& time = QDateTime(QDate(2026, 12, 1), QTime(9, 0)), const QString& folder = {}) {
    const QString dir = folder.isEmpty() ? data() : folder;
    QDir().mkpath(dir);
    const QString path = dir + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    setTime(path, time);
    return path;
  }
  static void setTime(const QString& path, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  }
  static QStringList filesOf(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
  // The one box a refused save or export showed: the error naming its folder.
  void expectOnlyCannotSaveOn(const QString& folder) const {
    ASSERT_EQ(port.messageTexts().size(), 1) << port.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Non si riesce a salvare su: ") + folder))
        << port.messageTexts()[0].toStdString();
  }
  // Every folder due: last backups long ago.
  static void allDue() {
    for (int& d : core::Customisation().LastBackupDate) d = core::TodayPacked() - 100;
  }
};

}  // namespace backup_fixture
