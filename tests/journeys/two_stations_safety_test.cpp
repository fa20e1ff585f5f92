// Journey: a network installation and its safety. Two stations type 50 invoices each at the
// same time on one data folder: every number is given once, consecutively, and no invoice is
// lost. A backup is made, the data folder is damaged (an archive and the invoices' file are
// removed), the backup is restored and every file comes back byte for byte. A second company
// is then created and switched to, and each company keeps its identity in its own files.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include "core/clock.h"
#include "core/company_identity.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/lock_slots.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "exchange/archive_export.h"
#include "exchange/archive_restore.h"
#include "exchange/backup_copy.h"
#include "exchange/backup_data_save.h"
#include "exchange/backup_services.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "setup/company_list.h"
#include "setup/forms/company_setup_form.h"
#include "setup/setup_state.h"
#include "shell/company_switch.h"
#include "shell/main_commands.h"
#include "support/network_installation.h"
#include "support/second_company.h"
#include "support/worker_processes.h"

namespace two_stations_journey {

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_STATIONS_FOLDER";
constexpr char kStationVariable[] = "BRISOVAL_JOURNEY_STATION";
constexpr int kInvoicesEach = 50;

// Every file under a folder by its relative path, the temporary and log files left out.
QMap<QString, QByteArray> FilesUnder(const QString& folder, const QStringList& leaveOut) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  const QDir root(folder);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = root.relativeFilePath(path);
    bool skip = false;
    for (const QString& part : leaveOut) skip = skip || relative.startsWith(part, Qt::CaseInsensitive);
    if (skip) continue;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) files[relative] = f.readAll();
  }
  return files;
}

// The invoices of 2026 on disk: number to the quantity of their line.
QMap<int, int> SavedInvoices() {
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  documents::DocumentIndexNode* list = nullptr;
  documents::DocumentIndexFilter filter;
  filter.kind = 1;
  filter.yearFrom = filter.yearTo = 2026;
  documents::BuildDocumentIndexList(list, filter);
  QList<int> numbers;
  for (documents::DocumentIndexNode* n = list; n != nullptr; n = n->next) numbers << n->number;
  documents::FreeDocumentIndexList(list);
  QMap<int, int> invoices;
  for (int number : numbers) {
    documents::Doc().CurrentDocNumber = number;
    documents::FreeDocumentLines();
    if (!documents::ReadCurrentDocument() || documents::Doc().CurrentDocLines == nullptr) {
      invoices[number] = -1;
      continue;
    }
    invoices[number] = int(documents::Doc().CurrentDocLines->REC.QTA1);
  }
  return invoices;
}

// The mark a station leaves in the shared folder once its program has started.
QString StartedMark(const QString& folder, int station) {
  return folder + QStringLiteral("/Postazione%1.avviata").arg(station);
}

// Waits (yielding) until stations 1 to `count` have started.
void WaitUntilStarted(const QString& folder, int count) {
  for (int station = 1; station <= count; ++station)
    while (!QFileInfo::exists(StartedMark(folder, station))) QThread::yieldCurrentThread();
}

class TwoStationsJourney : public journeys::JourneyTest {
 protected:
  QString backupFolder() const { return pathOf(QStringLiteral("Chiavetta/")); }
  // The data files a restore must give back: the archives and documents of the company.
  QMap<QString, QByteArray> companyFiles() const {
    return FilesUnder(
        core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder),
        {QStringLiteral("Tmp/"), QStringLiteral("Log"), QStringLiteral("DebugMess"), exchange::kRestoreStagingName});
  }
};

TEST_F(TwoStationsJourney, FiftyInvoicesFromEachStationThenBackupRestoreAndASecondCompany) {
  const journeys::Company first;
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(first));
  journeys::EnterRecord(
      storage::ClientsArchive(),
      {{1, QStringLiteral("Impresa Edile Sala")}, {8, QStringLiteral("0040")}, {9, QStringLiteral("01234560165")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("CEM-25")},
                                                     {3, QStringLiteral("Cemento 25 kg")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("6,90")}});
  ASSERT_TRUE(core::CreateInfoMuFile());

  // The program closed here: two stations of the network installation type their invoices at
  // the same time (a program in single-user mode keeps the company folder for itself alone).
  stopRun(view);
  ASSERT_NO_FATAL_FAILURE(testing_support::UseNetworkInstallation(true, 2));
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("TwoStationsJourneyWorker.DISABLED_TypesFiftyInvoices"),
      testing_support::StationEnvironments(kFolderVariable, dataFolder(), kStationVariable, 2)));
  // One computer again for the backup, the restore and the companies that follow.
  ASSERT_NO_FATAL_FAILURE(testing_support::UseNetworkInstallation(false, 1));
  newRun();
  ASSERT_TRUE(startProgram());
  const QMap<int, int> invoices = SavedInvoices();
  QList<int> expectedNumbers;
  QSet<int> expectedQuantities, quantities;
  for (int n = 1; n <= 2 * kInvoicesEach; ++n) expectedNumbers << n;
  for (int station = 1; station <= 2; ++station)
    for (int round = 1; round <= kInvoicesEach; ++round) expectedQuantities << station * 100 + round;
  for (int q : invoices) quantities << q;
  EXPECT_EQ(invoices.keys(), expectedNumbers) << "numbers unique and consecutive";
  EXPECT_EQ(quantities, expectedQuantities) << "no invoice lost or written over";

  // "Salvataggi Dati" into a folder of the user's choice.
  exchange::DataSaveWindow save = exchange::OpenDataSaveWindow();
  save.selectedFolder = 0;
  save.folderTexts[0] = backupFolder();
  save.newFolderItem = 0;
  ASSERT_TRUE(exchange::RunDataSave(save)) << port.messageTexts().join(u'\n').toStdString();
  const QMap<QString, QByteArray> saved = companyFiles();
  ASSERT_TRUE(saved.contains(QStringLiteral("CLIENTI.A1R"))) << QStringList(saved.keys()).join(u' ').toStdString();

  // The damage: the clients' records and the invoices' lines gone.
  QStringList removed{QStringLiteral("CLIENTI.A1R")};
  for (const QString& name : saved.keys())
    if (name.startsWith(QStringLiteral("FT_26"), Qt::CaseInsensitive) &&
        name.endsWith(QStringLiteral(".DTT"), Qt::CaseInsensitive))
      removed << name;
  ASSERT_GE(removed.size(), 2) << QStringList(saved.keys()).join(u' ').toStdString();
  const QString company = core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder);
  for (const QString& name : removed) ASSERT_TRUE(QFile::remove(company + name)) << name.toStdString();

  // "Importa e Ripristina Archivi": everything from the backup folder.
  const bool restored = journeys::RestoreAllArchives(port, exchange::DataSaveTarget(save, 0));
  ASSERT_TRUE(restored) << port.messageTexts().join(u'\n').toStdString();
  const QMap<QString, QByteArray> back = companyFiles();
  for (auto it = saved.begin(); it != saved.end(); ++it)
    EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString() << " not restored byte for byte";
  EXPECT_EQ(SavedInvoices(), invoices);

  // A second company, created from the company list ("Crea una nuova Azienda") and switched to:
  // its first opening shows the company window, where its own data are typed.
  ASSERT_NO_FATAL_FAILURE(testing_support::AddCompanyFromList(QStringLiteral("Sala")));
  const QString secondFolder = dataFolder() + QStringLiteral("Dati/Archivi_01/");
  const auto chooseSecond = [] {
    testing_support::ChooseCompanyNext(setup::DefaultCompanyFolderName(1), 1, QStringLiteral("Sala"));
  };
  chooseSecond();
  journeys::Company second;
  second.name = QStringLiteral("Sala Costruzioni S.n.c.");
  second.vat = QStringLiteral("01234560165");
  second.town = QStringLiteral("Lecco");
  {
    journeys::ModalScript script({journeys::FillCompanyWindow(second)});
    script.start();
    ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
    ASSERT_EQ(script.done(), 1u) << "the company window did not open at the company's first opening";
  }
  ASSERT_TRUE(setup::CompanySetup().Confirmed);
  EXPECT_EQ(core::G().SellerCompanyName, second.name);

  // Back to the first company: its own identity; then the second again: its own.
  core::CommandRoutines().Routines[QStringLiteral("ShowCompanyChooser")] = [&](const QStringList&) {
    setup::CompanyList().ChosenCompanyFolder = company;
    setup::CompanyList().LastCompanyName = QStringLiteral("Bianchi");
    return true;
  };
  ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
  EXPECT_EQ(core::G().SellerCompanyName, first.name);
  EXPECT_EQ(core::G().SellerVatNumber, first.vat);
  EXPECT_EQ(SavedInvoices(), invoices) << "the first company's invoices";
  chooseSecond();
  ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
  EXPECT_EQ(core::G().SellerCompanyName, second.name);
  EXPECT_EQ(core::G().SellerVatNumber, second.vat);
  EXPECT_TRUE(SavedInvoices().isEmpty());
  // Each company's folder keeps the copy of its own identity the switch parked there.
  const QString parked = core::kCompanyIdentityFile + core::GetStationSuffix() + QStringLiteral(".dat");
  const QByteArray firstCopy = readFile(QDir(dataFolder()).relativeFilePath(company + parked));
  QFile secondCopyFile(secondFolder + parked);
  ASSERT_TRUE(secondCopyFile.open(QIODevice::ReadOnly));
  const QByteArray secondCopy = secondCopyFile.readAll();
  EXPECT_TRUE(firstCopy.contains(first.name.toUtf8()) && !firstCopy.contains(second.name.toUtf8()));
  EXPECT_TRUE(secondCopy.contains(second.name.toUtf8()) && !secondCopy.contains(first.name.toUtf8()));
}

// A new machine: the backup of a company restored into a fresh data folder gives back the
// company's identity with its archives, so the first invoice's FatturaPA names its seller.
TEST_F(TwoStationsJourney, ABackupRestoredOnANewMachineIssuesInvoicesWithTheSeller) {
  const journeys::Company company;
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company));
  journeys::EnterRecord(storage::ClientsArchive(), {{1, QStringLiteral("Impresa Edile Sala")},
                                                    {8, QStringLiteral("0040")},
                                                    {9, QStringLiteral("01234560165")},
                                                    {10, QStringLiteral("01234560165")},
                                                    {3, QStringLiteral("Via Lago 3")},
                                                    {4, QStringLiteral("Lecco")},
                                                    {5, QStringLiteral("LC")},
                                                    {6, QStringLiteral("23900")},
                                                    {53, QStringLiteral("M5UXCR1")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("CEM-25")},
                                                     {3, QStringLiteral("Cemento 25 kg")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("6,90")}});
  exchange::DataSaveWindow save = exchange::OpenDataSaveWindow();
  save.selectedFolder = 0;
  save.folderTexts[0] = backupFolder();
  save.newFolderItem = 0;
  ASSERT_TRUE(exchange::RunDataSave(save)) << port.messageTexts().join(u'\n').toStdString();
  const QString backup = exchange::DataSaveTarget(save, 0);
  EXPECT_TRUE(exchange::HoldsWholeBackup(backup));
  stopRun(view);

  // The new machine: an empty data folder, the company window of the first start closed.
  QTemporaryDir newMachine;
  newRun();
  core::ProgramStart().BaseFolder = newMachine.path();
  {
    journeys::ModalScript script({journeys::On<setup::TFormSysAzi>([](setup::TFormSysAzi& f) { f.reject(); })});
    script.start();
    ASSERT_TRUE(startProgram());
  }
  const bool restored = journeys::RestoreAllArchives(port, backup, true);
  ASSERT_TRUE(restored) << port.messageTexts().join(u'\n').toStdString();
  stopRun(view);

  // The program started again on the restored data: an invoice and its FatturaPA.
  newRun();
  core::ProgramStart().BaseFolder = newMachine.path();
  ASSERT_TRUE(startProgram());
  EXPECT_EQ(core::G().SellerCompanyName, company.name);
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("40"), {{QStringLiteral("CEM-25"), QStringLiteral("3")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  const QString xmlPath = journeys::CreateEInvoice();
  QFile xmlFile(xmlPath);
  ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly)) << xmlPath.toStdString();
  const QByteArray xml = xmlFile.readAll();
  const qsizetype seller = xml.indexOf("<CedentePrestatore>");
  ASSERT_GE(seller, 0);
  const QByteArray sellerBlock = xml.mid(seller, xml.indexOf("</CedentePrestatore>") - seller);
  EXPECT_TRUE(sellerBlock.contains(company.vat.toUtf8())) << sellerBlock.toStdString();
  EXPECT_TRUE(sellerBlock.contains(company.name.toUtf8())) << sellerBlock.toStdString();
}

// One station of the network installation: the program started on the shared folder, then 50
// invoices typed, each of one line whose quantity names the station and the round.
using TwoStationsJourneyWorker = journeys::JourneyWorker;

TEST_F(TwoStationsJourneyWorker, DISABLED_TypesFiftyInvoices) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-stations journey";
  }
  // A station of the network installation from its start (sharing the company folder), the
  // stations starting one after the other, and none typing before all have started: a start
  // recreates the control file, which must hold no lock of a station already at work.
  WaitUntilStarted(folder, station - 1);
  testing_support::JoinSharedStations(station, 2);
  ASSERT_TRUE(startProgramOn(folder));
  testing_support::JoinSharedStations(station, 2);  // its number over the settings file's
  ASSERT_TRUE(core::WriteFileBytes(StartedMark(folder, station), QByteArray()));
  WaitUntilStarted(folder, 2);
  for (int round = 1; round <= kInvoicesEach; ++round) {
    // "La Fattura N.x risulta occupato dalla postazione ... Vuoi inserire il documento successivo libero?"
    for (int i = 0; i < 4; ++i) port.answerNext(1);
    ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(
        view, 1, QStringLiteral("40"), {{QStringLiteral("CEM-25"), QString::number(station * 100 + round)}}));
    // Only the questions and warnings of a number the other station took meanwhile.
    for (const core::BoxRequest& box : port.boxes())
      EXPECT_TRUE(box.text.contains(QStringLiteral("risulta occupato")) ||
                  box.text.startsWith(QStringLiteral("Attenzione: Manca il documento N.")) ||
                  box.text.startsWith(QStringLiteral("Attenzione: Documento esistente. E' stato modificato il numero")))
          << box.text.toStdString();
    port.clear();
  }
}

}  // namespace two_stations_journey
