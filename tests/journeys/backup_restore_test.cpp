// Journey: a backup restored whole makes the company as it was at the backup. An invoice is
// typed, the data are saved, the invoice is printed and posted to the cash book (whose month
// files did not exist at the backup), then "Ripristina tutti gli archivi" brings the backup
// back: every file of the company is the backup's again, the cash book's later files are set
// aside in a folder the user is told of, none of the backup's own files (spare copies, the
// marker, this station's settings, the PDF folder's files) lands in the company's folder, and
// the invoice, posted again, is in the cash book once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "accounts/journal_counters.h"
#include "core/working_folders.h"
#include "exchange/archive_export.h"
#include "exchange/archive_restore.h"
#include "exchange/backup_data_save.h"
#include "exchange/backup_services.h"
#include "journey_fixture.h"
#include "journey_steps.h"

namespace backup_restore_journey {

// The files of a folder (not its subfolders) by name, the live lock of the running program
// left out.
QMap<QString, QByteArray> FilesOf(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
    if (info.fileName() == QStringLiteral("InUso.lock")) continue;
    QFile f(info.filePath());
    if (f.open(QIODevice::ReadOnly)) files[info.fileName()] = f.readAll();
  }
  return files;
}

class BackupRestoreJourney : public journeys::JourneyTest {
 protected:
  QString company() const { return core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder); }
  // The journeys' client and the article "SEG-150" at 45,00 and 22 %, 5 in stock.
  void enterClientAndSaw() {
    journeys::EnterMorettiClient();
    journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("SEG-150")},
                                                       {3, QStringLiteral("Seghetto alternativo 650W")},
                                                       {5, QStringLiteral("22")},
                                                       {6, QStringLiteral("45,00")},
                                                       {22, QStringLiteral("5")}});
  }
  // "Salvataggi Dati" into the folder "Chiavetta": the backup's folder, empty when not saved.
  QString saveData() {
    exchange::DataSaveWindow save = exchange::OpenDataSaveWindow();
    save.selectedFolder = 0;
    save.folderTexts[0] = pathOf(QStringLiteral("Chiavetta/"));
    save.newFolderItem = 0;
    const bool saved = exchange::RunDataSave(save);
    EXPECT_TRUE(saved) << port.messageTexts().join(u'\n').toStdString();
    return saved ? exchange::DataSaveTarget(save, 0) : QString();
  }
};

// 3 x 45,00 = 135,00 + 22 % = 164,70.
TEST_F(BackupRestoreJourney, ARestoreMakesTheCompanyAsAtTheBackupAndTheInvoicePostsOnce) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  enterClientAndSaw();
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("SEG-150"), QStringLiteral("3")}}));

  // "Salvataggi Dati" into a folder of the user's choice.
  const QString backup = saveData();
  ASSERT_FALSE(backup.isEmpty());
  const QMap<QString, QByteArray> atBackup = FilesOf(company());
  ASSERT_TRUE(atBackup.contains(QStringLiteral("CLIENTI.A1R")));

  // The invoice printed and posted: the cash book's month files are made after the backup.
  journeys::PrintAndPost(1, 1, {.cashBook = true}, pathOf(QStringLiteral("fattura1.pdf")));
  EXPECT_EQ(journeys::CashBookCard(4), QStringList{QStringLiteral("135.00 EIF01")});
  const QMap<QString, QByteArray> afterPosting = FilesOf(company());
  QStringList later;
  for (const QString& name : afterPosting.keys())
    if (!atBackup.contains(name)) later << name;
  ASSERT_FALSE(later.isEmpty());
  ASSERT_TRUE(later.contains(QStringLiteral("M1200004.26"))) << later.join(u' ').toStdString();
  port.clear();

  ASSERT_TRUE(journeys::RestoreAllArchives(port, backup)) << port.messageTexts().join(u'\n').toStdString();
  // Every file of the company is the backup's again, and nothing else is there.
  const QMap<QString, QByteArray> restored = FilesOf(company());
  EXPECT_EQ(QStringList(restored.keys()), QStringList(atBackup.keys()));
  for (auto it = atBackup.begin(); it != atBackup.end(); ++it)
    EXPECT_EQ(restored.value(it.key()), it.value()) << it.key().toStdString() << " not restored byte for byte";
  // The later files are in the folder the user is told of, as they were.
  const QStringList folders =
      QDir(company()).entryList({exchange::kSetAsideFolderPrefix + QStringLiteral("*")}, QDir::Dirs);
  ASSERT_EQ(folders.size(), 1) << QDir(company()).entryList().join(u' ').toStdString();
  const QString aside = company() + folders.first() + u'/';
  const QMap<QString, QByteArray> setAside = FilesOf(aside);
  EXPECT_EQ(QStringList(setAside.keys()), later);
  for (const QString& name : later) EXPECT_EQ(setAside.value(name), afterPosting.value(name)) << name.toStdString();
  EXPECT_EQ(
      port.messageTexts(),
      (QStringList{QStringLiteral("Copia Dati terminata. Ripristinati: %1 file degli archivi. I file dell'azienda "
                                  "che il salvataggio non contiene "
                                  "sono stati messi da parte (non cancellati) in: ")
                           .arg(restored.size() + 1) +  // and the in-use mark, which FilesOf leaves out
                       aside +
                       QStringLiteral(". La cartella di scambio ") + core::WorkingFolders().ExchangeFolder.path() +
                       QStringLiteral(" non fa parte del salvataggio: i suoi file restano come erano"),
                   QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati")}));
  EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));

  // The program started again on the restored data: the invoice is not posted, and posting it
  // again puts it in the cash book once.
  stopRun(view);
  newRun();
  ASSERT_TRUE(startProgram());
  EXPECT_EQ(journeys::CashBookCard(4), QStringList{});
  journeys::PrintAndPost(1, 1, {.cashBook = true}, pathOf(QStringLiteral("fattura1-bis.pdf")));
  EXPECT_EQ(journeys::CashBookCard(4), QStringList{QStringLiteral("135.00 EIF01")});
  EXPECT_EQ(journeys::CashBookCard(6), QStringList{QStringLiteral("164.70 EIF01")});
}

// Leaving the program after a restore, as the user does ("Uscire e rientrare nel programma ...",
// then the program closes), writes nothing the run held over what came back: the journal counters,
// stepped by a posting after the backup, stay the backup's, and the settings and window places that
// "Dati Sistema" brought back stay as the restore left them.
TEST_F(BackupRestoreJourney, LeavingAfterARestoreWritesNothingOverWhatCameBack) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  enterClientAndSaw();
  for (const QString& quantity : {QStringLiteral("3"), QStringLiteral("2")})
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("SEG-150"), quantity}}));
  journeys::PrintAndPost(1, 1, {.cashBook = true}, pathOf(QStringLiteral("fattura1.pdf")));
  const QString counters = accounts::JournalCountersPath();
  const QString sys = core::WorkingFolders().SysFolder;

  const QString backup = saveData();
  ASSERT_FALSE(backup.isEmpty());
  const QByteArray countersAtBackup = FilesOf(backup).value(QStringLiteral("NumPrgPN.dat"));
  ASSERT_FALSE(countersAtBackup.isEmpty());

  // The second invoice posted after the backup steps the counters.
  journeys::PrintAndPost(1, 2, {.cashBook = true}, pathOf(QStringLiteral("fattura2.pdf")));
  ASSERT_NE(FilesOf(company()).value(QStringLiteral("NumPrgPN.dat")), countersAtBackup);
  port.clear();

  // The window as the user left it, other than the settings that come back.
  view.height = 333;
  view.page = core::SalesPageTag;
  ASSERT_TRUE(journeys::RestoreAllArchives(port, backup, true, &view)) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_EQ(port.messageTexts().last(),
            QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati"));
  const QMap<QString, QByteArray> settingsRestored = FilesOf(sys);
  ASSERT_TRUE(settingsRestored.contains(QStringLiteral("wiultima.dat")));

  stopRun(view);
  QFile file(counters);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), countersAtBackup) << "the counters of the run were written over the backup's";
  const QMap<QString, QByteArray> settingsAfter = FilesOf(sys);
  for (auto it = settingsRestored.begin(); it != settingsRestored.end(); ++it)
    if (it.key().startsWith(QStringLiteral("wi"), Qt::CaseInsensitive) || it.key().endsWith(QStringLiteral(".pos")))
      EXPECT_EQ(settingsAfter.value(it.key()), it.value()) << it.key().toStdString() << " written at the stop";
  EXPECT_FALSE(view.calls.contains(QStringLiteral("SaveMainWindowBounds")));
}

}  // namespace backup_restore_journey
