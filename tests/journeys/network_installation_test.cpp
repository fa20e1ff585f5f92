// Journey: a shop's two computers on one company folder. The first computer's installation is
// switched to network mode with two stations in its "Installazione.dat"; the second computer's,
// made by its own first start, is pointed at the first one's company folder in its "3Dir_Sys.dat",
// its "Installazione.dat" says the same network, and its station number is typed 2 in its system
// data. The two
// programs then run at once as two processes: each is the station its own files say, and they
// meet each other's locks (while station 1 has a client open with "Modifica", station 2 is told
// the record is taken by station 1, and its window does not open). A damaged "Installazione.dat"
// is told at the start, the program runs alone with the defaults and the file stays as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "core/installation_data.h"
#include "core/system_data.h"
#include "core/system_data_folders.h"
#include "core/system_data_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"
#include "journey_steps.h"
#include "setup/forms/company_setup_form.h"
#include "shell/main_title.h"
#include "station_journey.h"
#include "support/system_data_clicks.h"
#include "support/worker_processes.h"

namespace network_installation_journey {

constexpr char kBaseVariable[] = "BRISOVAL_NETWORK_STATION_BASE";
constexpr char kMarksVariable[] = "BRISOVAL_NETWORK_STATION_MARKS";
constexpr char kCompanyVariable[] = "BRISOVAL_NETWORK_COMPANY_FOLDER";
constexpr char kStationVariable[] = "BRISOVAL_NETWORK_STATION";

// "Installazione.dat" as the manual has the shop write it: network mode on, two stations.
const QByteArray kTwoStationsNetwork = "1\r\n2\r\n";

// The marks the two stations leave for each other in a folder of the test.
QString Mark(const QString& name) { return qEnvironmentVariable(kMarksVariable) + name; }
void Leave(const QString& name) { ASSERT_TRUE(core::WriteFileBytes(Mark(name), QByteArray())); }
void WaitFor(const QString& name) {
  while (!QFileInfo::exists(Mark(name))) QThread::yieldCurrentThread();
}

class NetworkInstallationJourney : public journeys::JourneyTest {
 protected:
  static void writeInstallationData(const QByteArray& bytes) {
    ASSERT_TRUE(core::WriteFileBytes(core::InstallationDataPath(), bytes));
  }
};

TEST_F(NetworkInstallationJourney, TwoComputersMeetEachOthersLocksOnTheSharedCompanyFolder) {
  // The first computer: the company and its client, then its installation data switched to the
  // network of two stations.
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterMorettiClient();
  const QString company = core::WorkingFolders().ServerFolder.path();
  EXPECT_EQ(readFile(QDir(dataFolder()).relativeFilePath(core::InstallationDataPath())), QByteArray("\r\n1\r\n"))
      << "the first start writes the defaults";
  ASSERT_NO_FATAL_FAILURE(writeInstallationData(kTwoStationsNetwork));
  stopRun(view);

  // The second computer: its own first start (its company window closed); then, the program closed,
  // its "3Dir_Sys.dat" names the first computer's company folder (line 1, the other folders
  // following it: line 7) and its "Installazione.dat" says the network of two stations, as the
  // manual has the shop write them; started again, its "Codice identificativo utente" is typed 2
  // in "Dati Sistema".
  const QString second = pathOf(QStringLiteral("Postazione2/"));
  ASSERT_TRUE(QDir().mkpath(second));
  newRun();
  core::ProgramStart().BaseFolder = second;
  {
    journeys::ModalScript script({journeys::On<setup::TFormSysAzi>([](setup::TFormSysAzi& f) { f.reject(); })});
    script.start();
    ASSERT_TRUE(startProgram());
  }
  ASSERT_TRUE(core::InstallationDataPath().startsWith(second));
  stopRun(view);
  QStringList folders;
  ASSERT_TRUE(core::ReadTextLines(core::FolderFilePath(), folders));
  while (folders.size() < 7) folders << QString();
  folders[0] = company;
  folders[6] = QStringLiteral("1");
  ASSERT_TRUE(core::WriteTextLines(core::FolderFilePath(), folders));
  ASSERT_NO_FATAL_FAILURE(writeInstallationData(kTwoStationsNetwork));
  newRun();
  core::ProgramStart().BaseFolder = second;
  ASSERT_TRUE(startProgram());
  EXPECT_TRUE(core::WS().MultiUserMode);
  EXPECT_EQ(core::WS().WorkstationUserCode, 1) << "a station's number is 1 until it is given another";
  ASSERT_TRUE(testing_support::ChangeSystemData([](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, {}, QStringLiteral("Archivi"));
    testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit4"), QStringLiteral("2"));
  }));
  EXPECT_EQ(core::WS().WorkstationUserCode, 2);
  stopRun(view);
  port.clear();

  // Both computers at work at once.
  const QString marks = pathOf(QStringLiteral("Segnali/"));
  ASSERT_TRUE(QDir().mkpath(marks));
  QList<testing_support::WorkerEnvironment> stations;
  for (const auto& [station, base] : {std::pair{1, dataFolder()}, std::pair{2, second}})
    stations << testing_support::WorkerEnvironment{{QString::fromLatin1(kBaseVariable), base},
                                                   {QString::fromLatin1(kMarksVariable), marks},
                                                   {QString::fromLatin1(kCompanyVariable), company},
                                                   {QString::fromLatin1(kStationVariable), QString::number(station)}};
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("NetworkInstallationWorker.DISABLED_WorksAsTheStationItsFilesSay"), stations));
  EXPECT_TRUE(QFileInfo::exists(marks + QStringLiteral("negato2"))) << "station 2 was not told the record is taken";
}

TEST_F(NetworkInstallationJourney, ADamagedInstallationFileIsToldAndTheProgramRunsAloneWithoutRewritingIt) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  stopRun(view);
  const QByteArray damaged = "si\r\n2\r\n";  // "si" typed where "1" belongs
  ASSERT_NO_FATAL_FAILURE(writeInstallationData(damaged));
  const QString path = core::InstallationDataPath();
  port.clear();

  newRun();
  ASSERT_TRUE(startProgram());
  EXPECT_FALSE(core::WS().MultiUserMode);
  EXPECT_EQ(core::WS().StationCount, 1);
  EXPECT_FALSE(core::WS().IsMainWorkstation);
  EXPECT_EQ(core::WS().LockRetryCount, 3);
  const QStringList told = journeys::TakeBoxTexts(port);
  ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
  EXPECT_TRUE(told.front().contains(u'"' + path + u'"')) << told.front().toStdString();
  EXPECT_TRUE(told.front().contains(QStringLiteral("riga 1: \"si\""))) << told.front().toStdString();
  EXPECT_TRUE(told.front().contains(QStringLiteral("valori predefiniti"))) << told.front().toStdString();
  stopRun(view);
  EXPECT_EQ(readFile(QDir(dataFolder()).relativeFilePath(path)), damaged);
}

// One of the two computers: its program started on its own installation, which says which
// station it is. Station 1 opens the client with "Modifica" and keeps its window open until
// station 2 has asked for it; station 2 is told it is taken by station 1.
using NetworkInstallationWorker = journeys::JourneyWorker;

TEST_F(NetworkInstallationWorker, DISABLED_WorksAsTheStationItsFilesSay) {
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  if (station < 1) {
    GTEST_SKIP() << "started only by the network installation journey";
  }
  // Station 1 recreates the control file as it starts: station 2 starts after it.
  if (station == 2) WaitFor(QStringLiteral("avviata1"));
  ASSERT_TRUE(startProgramOn(qEnvironmentVariable(kBaseVariable)));
  const core::WorkstationState& ws = core::WS();
  EXPECT_TRUE(ws.MultiUserMode);
  EXPECT_EQ(ws.StationCount, 2);
  EXPECT_EQ(ws.WorkstationUserCode, station);
  EXPECT_EQ(ws.IsMainWorkstation, station == 1);
  EXPECT_EQ(ws.LockRetryCount, 6 + core::SystemData().NetworkRetryCount);
  EXPECT_EQ(QDir(core::WorkingFolders().ServerFolder.path()).canonicalPath(),
            QDir(qEnvironmentVariable(kCompanyVariable)).canonicalPath());
  EXPECT_TRUE(core::ComposeWindowTitle().contains(QStringLiteral("Utente %1-2").arg(station)))
      << core::ComposeWindowTitle().toStdString();
  Leave(QStringLiteral("avviata%1").arg(station));

  if (station == 1) {
    WaitFor(QStringLiteral("avviata2"));
    const std::size_t opened = journeys::FromArchiveMenu(view, QChar('C'), QStringLiteral("Modifica"),
                                                         journeys::kMorettiName, [](masters::TFormInser& f) {
                                                           Leave(QStringLiteral("aperta1"));
                                                           WaitFor(QStringLiteral("chiesta2"));
                                                           f.BitBtn_Chiudi->click();
                                                         });
    EXPECT_EQ(opened, 2u) << "station 1's window did not open";
  } else {
    WaitFor(QStringLiteral("aperta1"));
    port.answerNext(2);  // "... risulta occupato dalla postazione N° 1 ... Riprovare": No
    const std::size_t opened = journeys::FromArchiveMenu(view, QChar('C'), QStringLiteral("Modifica"),
                                                         journeys::kMorettiName, [](masters::TFormInser&) {});
    Leave(QStringLiteral("chiesta2"));
    EXPECT_EQ(opened, 1u) << "station 2 opened the record station 1 holds";
    const QStringList told = journeys::TakeBoxTexts(port);
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.front().contains(QStringLiteral("risulta occupato dalla postazione N° 1")))
        << told.front().toStdString();
    Leave(QStringLiteral("negato2"));
  }
  stopRun(view);
}

}  // namespace network_installation_journey
