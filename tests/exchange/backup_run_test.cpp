// One periodic backup run: which folder it writes, where, the extras and the dates it keeps.
#include "exchange/backup_run.h"

#include <QFile>

#include "backup_fixture.h"
#include "core/clock.h"
#include "core/folder_checks.h"
#include "core/packed_date_numbers.h"
#include "exchange/backup_contents.h"
#include "exchange/backup_services.h"
#include "shell/main_timers.h"

namespace {

using backup_fixture::BackupTest;

class BackupRunTest : public BackupTest {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    put("CONTI.Dat");
    put("NOTE.TXT");
  }
  QString folder(int n) const { return others() + "Salva" + QString::number(n) + "/"; }
  bool written(int n) const { return QFileInfo::exists(folder(n) + "CONTI.Dat"); }
};

TEST_F(BackupRunTest, WithAllFoldersDueOnlyFolderThreeIsWritten) {
  allDue();
  const int before = core::Customisation().LastBackupDate[0];
  exchange::RunPeriodicBackup(false);
  EXPECT_TRUE(written(3));
  EXPECT_FALSE(written(2));
  EXPECT_FALSE(written(1));
  EXPECT_EQ(core::Customisation().LastBackupDate[2], core::TodayPacked());
  EXPECT_EQ(core::Customisation().LastBackupDate[0], before);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(BackupRunTest, FolderOneWithIntervalZeroIsWrittenTooOnAutomaticRunsOnly) {
  allDue();
  core::SystemData().BackupInterval[0] = 0;
  exchange::RunPeriodicBackup(false);
  EXPECT_TRUE(written(3));
  EXPECT_TRUE(written(1));
  EXPECT_FALSE(written(2));

  // Asked for, folder 1 is written only when due: folder 3 (due) goes, folder 1 waits.
  QDir(folder(1)).removeRecursively();
  QDir(folder(3)).removeRecursively();
  allDue();
  core::Customisation().LastBackupDate[0] = core::TodayPacked() + 3;
  exchange::RunPeriodicBackup(true);
  EXPECT_TRUE(written(3));
  EXPECT_FALSE(written(1));
}

TEST_F(BackupRunTest, AnsweringNoEndsTheChoiceUnlessFolderOneIsForced) {
  allDue();
  core::SystemData().BackupAskConfirm = true;
  port.answerNext(0);  // "No" to folder 3
  exchange::RunPeriodicBackup(false);
  EXPECT_FALSE(written(3) || written(2) || written(1));
  core::SystemData().BackupInterval[0] = 0;
  port.answerNext(0);
  port.answerNext(1);  // folder 1, forced, is asked for all the same
  exchange::RunPeriodicBackup(false);
  EXPECT_FALSE(written(3));
  EXPECT_TRUE(written(1));
}

TEST_F(BackupRunTest, NothingIsDueWhenTheLastDateIsRecent) {
  exchange::RunPeriodicBackup(false);
  EXPECT_FALSE(written(3) || written(2) || written(1));
  // A date later than today (the clock was set back) is not due either.
  for (int& d : core::Customisation().LastBackupDate) d = core::TodayPacked() + 20;
  exchange::RunPeriodicBackup(false);
  EXPECT_FALSE(written(3) || written(2) || written(1));
}

TEST_F(BackupRunTest, MonthlyFolderThreeWithTheCompanySuffix) {
  core::SystemData().BackupMonthlyFolder3 = true;
  core::SystemData().CompanyFolderSuffixEnabled = true;
  core::CompanyNaming().CompanyIndex = 1;
  const auto targets = exchange::BackupTargets(exchange::BackupRunSettings::FromProgram(false));
  EXPECT_EQ(targets[2], others() + "Salva3-Dic_02/");
  EXPECT_EQ(targets[0], others() + "Salva1_02/");
  core::SystemData().CompanyFolderSuffixEnabled = false;
  EXPECT_EQ(exchange::BackupTargets(exchange::BackupRunSettings::FromProgram(false))[2], others() + "Salva3-Dic/");
}

// A station left running over New Year's Eve, folder 3 due every day and named by the month:
// each day writes its copy, December's into "-Dic" and January's into "-Gen", December's kept.
TEST_F(BackupRunTest, AStationLeftRunningIntoJanuaryKeepsDecembersMonthlyCopy) {
  core::SystemData().BackupMonthlyFolder3 = true;
  core::SystemData().BackupInterval[2] = 1;
  const auto marker = [this](const char* month) {
    QFile f(others() + "Salva3-" + month + "/0-Data.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  core::SetFixedClock(QDateTime(QDate(2026, 12, 30), QTime(18, 0)));
  allDue();
  QByteArray december;
  for (const QDate day : {QDate(2026, 12, 30), QDate(2026, 12, 31), QDate(2027, 1, 1)}) {
    SCOPED_TRACE(day.toString().toStdString());
    core::SetFixedClock(QDateTime(day, QTime(18, 0)));
    exchange::RunPeriodicBackup(false);
    EXPECT_EQ(core::Customisation().LastBackupDate[2], core::PackDate(day.day(), day.month(), day.year()))
        << "due every day";
    if (day.month() == 12) {
      EXPECT_NE(marker("Dic"), december) << "December's copy written again";
      december = marker("Dic");
    }
  }
  EXPECT_EQ(marker("Dic"), december) << "January's copy is not December's";
  EXPECT_FALSE(marker("Gen").isEmpty());
}

TEST_F(BackupRunTest, StoredFoldersAreReadAsFoldersOfThisMachine) {
  EXPECT_EQ(exchange::ResolveBackupFolder("D:\\Salvataggi\\Ditta\\", {}), dataFolder() + "D:/Salvataggi/Ditta/");
  EXPECT_EQ(exchange::ResolveBackupFolder(dataFolder() + "Altrove", "_02"), dataFolder() + "Altrove/");
  EXPECT_EQ(exchange::ResolveBackupFolder(".Salva1\\", "_03"), others() + "Salva1_03/");
  EXPECT_EQ(exchange::ResolveBackupFolder("  ", {}), QString());
}

TEST_F(BackupRunTest, TheExtrasFollowTheDataCopy) {
  allDue();
  core::SystemData().BackupAccessoryMode = 0;
  core::WorkingFoldersState& wf = core::WorkingFolders();
  put("F003_000000001.jpg", "foto", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), data() + "Dati/d1/");
  put("IT01234567890_00001.xml", "<x/>", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), wf.EInvoiceFolder.path());
  put("IT01234567890_00002.xml", "<x/>", QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
      wf.EInvoiceFolder.path() + "Anno_2025/");
  put("Fattura 1.pdf", "%PDF", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), wf.PdfFolder.path());
  put("Note.hlt", "hl", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), data() + "HL/");
  put("wiSys.dat", "1", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), wf.SysFolder);
  core::SystemData().BackupPhotosMode = 0;
  exchange::RunPeriodicBackup(false);
  const QString t = folder(3);
  EXPECT_TRUE(QFileInfo::exists(t + "Dati/d1/F003_000000001.jpg"));
  EXPECT_TRUE(QFileInfo::exists(t + "Xml/IT01234567890_00001.xml"));
  EXPECT_TRUE(QFileInfo::exists(t + "Xml/Anno_2025/IT01234567890_00002.xml"));
  EXPECT_TRUE(QFileInfo(t + "Xml/Anno_2023").isDir());
  EXPECT_TRUE(QFileInfo(t + "Xml/Archivio Storico Fatture Emesse").isDir());
  EXPECT_TRUE(QFileInfo::exists(t + "DocPdf/Fattura 1.pdf"));
  EXPECT_TRUE(QFileInfo::exists(t + "HL/Note.hlt"));
  // Each company keeps its own settings (the default): this station's are kept as its copy.
  EXPECT_TRUE(QFileInfo::exists(t + core::StationCopyName("wiSys")));
  EXPECT_TRUE(QFileInfo::exists(t + "wiSys" + core::GetStationSuffix() + ".da-"));
}

// The folders where the user keeps his files beside a document, a record or a cash-book
// registration go with every run, whole: a run that leaves the accessory files out (folder 3 by
// default) still takes every file of them, whatever its kind, at its place.
TEST_F(BackupRunTest, TheDocumentsAndRecordsOwnFoldersGoWholeWithEveryRun) {
  allDue();
  const QString own = core::WorkingFolders().ArchivesFolder.path() + exchange::kDocumentFilesFolder + u'/';
  const QDateTime at(QDate(2026, 12, 1), QTime(9, 0));
  const QStringList files{"FT/2026A1_15/contratto.docx", "FT/2026A1_15/Offerta.pdf", "Clienti/00017/visura.p7m",
                          "Articoli/TRP-18/scheda", "Pnota/000015/ricevuta.jpeg"};
  for (const QString& file : files) {
    const qsizetype slash = file.lastIndexOf(u'/');
    put(file.mid(slash + 1), file.toUtf8(), at, own + file.left(slash + 1));
  }
  exchange::RunPeriodicBackup(false);
  ASSERT_TRUE(written(3));
  for (const QString& file : files) {
    QFile copy(folder(3) + exchange::kDocumentFilesFolder + u'/' + file);
    EXPECT_TRUE(copy.open(QIODevice::ReadOnly) && copy.readAll() == file.toUtf8()) << file.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(folder(3) + "contratto.docx"));
  EXPECT_FALSE(QFileInfo::exists(folder(3) + exchange::kDocumentFilesFolder + "/FT/2026A1_15/Offerta.pd-"));
}

TEST_F(BackupRunTest, AFileNotCopiedKeepsTheOldDateAndNamesTheFolder) {
  allDue();
  const int before = core::Customisation().LastBackupDate[2];
  QDir().mkpath(folder(3) + "CONTI.Dat");  // the copy of CONTI.Dat cannot be written
  exchange::RunPeriodicBackup(false);
  EXPECT_EQ(core::Customisation().LastBackupDate[2], before);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains("Non si riesce a salvare su: " + folder(3) + " (1 file non copiato)"))
      << port.messageTexts()[0].toStdString();
  // The data copy was made: the run writes no other folder.
  EXPECT_FALSE(written(2));
}

// The marker claims a whole backup: a run that failed leaves none, not even an earlier one's.
TEST_F(BackupRunTest, TheMarkerIsWrittenOnlyAfterTheWholeCopy) {
  allDue();
  put("0-Data.txt", " >>> Ultimo salvataggio >>> 01/12/2026 09:00:00", QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
      folder(3));
  QDir().mkpath(folder(3) + "NOTE.TXT");  // the copy of NOTE.TXT cannot be written
  exchange::RunPeriodicBackup(false);
  EXPECT_TRUE(QFileInfo::exists(folder(3) + "CONTI.Dat"));
  EXPECT_FALSE(QFileInfo::exists(folder(3) + "0-Data.txt"));
  EXPECT_FALSE(exchange::HoldsWholeBackup(folder(3)));
  ASSERT_EQ(port.messageTexts().size(), 1);
  // Whole the next time: the marker comes back, after every file.
  QDir(folder(3) + "NOTE.TXT").removeRecursively();
  exchange::RunPeriodicBackup(false);
  EXPECT_TRUE(exchange::HoldsWholeBackup(folder(3)));
  const QDateTime marked = QFileInfo(folder(3) + "0-Data.txt").lastModified();
  for (const QFileInfo& f : QDir(folder(3)).entryInfoList(QDir::Files))
    EXPECT_LE(f.lastModified(), marked) << f.fileName().toStdString();
}

// What a restore on another machine needs beside the archives: the company's identity from
// the data root and the options of the four archives.
TEST_F(BackupRunTest, TheCompanyIdentityAndTheFourArchivesOptionsGoWithTheBackup) {
  allDue();
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  put("DatiAzienda.dat", "Ferramenta Bianchi S.r.l.", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), wf.DataFolder);
  put("CONTATTI_m.Dat", "opzioni", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), wf.SysFolder);
  exchange::RunPeriodicBackup(false);
  QFile identity(folder(3) + "DatiAzienda.dat");
  ASSERT_TRUE(identity.open(QIODevice::ReadOnly));
  EXPECT_EQ(identity.readAll(), QByteArray("Ferramenta Bianchi S.r.l."));
  EXPECT_TRUE(QFileInfo::exists(folder(3) + "CONTATTI_m.Dat"));
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(BackupRunTest, AFolderThatCannotBeMadeIsReportedAndTheNextOneTried) {
  allDue();
  put("Salva3", "un file al posto della cartella", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), others());
  const int before = core::Customisation().LastBackupDate[2];
  exchange::RunPeriodicBackup(false);
  EXPECT_EQ(core::Customisation().LastBackupDate[2], before);
  EXPECT_TRUE(written(2));
  EXPECT_EQ(core::Customisation().LastBackupDate[1], core::TodayPacked());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains("Non si riesce a salvare su: " + folder(3)));
}

TEST_F(BackupRunTest, TheBlockingFileStopsAutomaticRunsOnly) {
  allDue();
  writeFile("NoSalvataggioPeriodico.txt", {});
  exchange::RunPeriodicBackup(false);
  EXPECT_FALSE(written(3));
  EXPECT_EQ(port.messageTexts(),
            QStringList{"Salvataggi bloccati dalla presenza del file: \"NoSalvataggioPeriodico.txt\""});
  exchange::RunPeriodicBackup(true);
  EXPECT_TRUE(written(3));
  // The master switch off: nothing at all.
  QDir(folder(3)).removeRecursively();
  allDue();
  core::SystemData().BackupEnabled = false;
  exchange::RunPeriodicBackup(true);
  EXPECT_FALSE(written(3));
}

}  // namespace

namespace {

TEST_F(BackupRunTest, TheDailyBackupRunsOnceWhenItsTimeComes) {
  allDue();
  core::SystemDataState& s = core::SystemData();
  s.TimedBackupEnabled = true;
  s.TimedBackupHour = 13;
  s.TimedBackupMinute = 30;
  core::SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(13, 29)));
  core::ArmTimedBackup(core::TimedBackupStillAhead());
  core::TimedBackupTick();
  EXPECT_FALSE(written(3));
  core::SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(13, 30, 1)));
  core::TimedBackupTick();
  EXPECT_TRUE(written(3));
  // Once a run: a later tick copies nothing again.
  QDir(folder(3)).removeRecursively();
  allDue();
  core::AdvanceClock(600000);
  core::TimedBackupTick();
  EXPECT_FALSE(written(3));
}

}  // namespace
