// A company switch cut short leaves the station on one company whole: killed at any of its
// writes, the next start is on the company it ran on or on the new one, each with its own seller
// and settings, the other company's parked as it was; a full disk undoes it with a message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "company_switch_fixture.h"
#include "core/folder_checks.h"
#include "shell/company_switch_journal.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/killed_postings.h"

namespace company_switch_safety {

using core::CompanySwitchStepKind;
using testing_support::kBianchi;
using testing_support::kVerdi;
using testing_support::SellerInMemory;
using testing_support::SellerInStore;
using testing_support::SellerText;

// The exit of a child stopped at its step, told apart from a switch that ran to its end.
constexpr int kKilledExit = 77;

// Two companies set up and the program closed on the first: "Ferramenta Bianchi" (the data
// folder's own) and "Bottega Verdi" (made from the list, its data typed at its first opening).
class CompanySwitchSafetyTest : public testing_support::CompanyListSwitchTest {
 protected:
  void SetUp() override {
    CompanyListSwitchTest::SetUp();
    ASSERT_TRUE(startRun(view));
    ASSERT_TRUE(restart());
    bianchiFolder = runningFolder();
    ASSERT_TRUE(testing_support::TypeSeller(kBianchi));
    ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
    core::CommandRoutines().Routines["ShowCompanySetupDialog"] = [](const QStringList&) {
      EXPECT_TRUE(testing_support::TypeSeller(kVerdi));
      return false;
    };
    ASSERT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
    verdiFolder = runningFolder();
    ASSERT_EQ(switchTo(QStringLiteral("Ferramenta Bianchi")), core::CompanySwitchResult::Switched);
    // Bianchi's invoices' mail texts, signed by Bianchi; Verdi has none of its own.
    ASSERT_TRUE(core::WriteFileBytes(mailTexts(), kBianchiTexts));
    stopRun(view);
    ASSERT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
    installation = testing_support::FolderSnapshot(dataFolder());
  }
  void TearDown() override {
    core::SetCompanySwitchStepHook({});
    CompanyListSwitchTest::TearDown();
  }

  // The installation as it was before the switch, the program not running.
  void putBackInstallation() {
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(dataFolder(), installation));
    newRun();
    view = testing_support::RecordingMainWindowView{};
    port.clear();
  }

  // The program started again after the cut: on one company, that company's seller in memory,
  // the other's parked in the other's folder as it was, nothing of the switch left behind. The
  // only box a start may show is the word that a switch past its point of no return was finished.
  void expectOneCompanyWhole(bool mayBeOnTheNewOne) {
    newRun();
    view = testing_support::RecordingMainWindowView{};
    port.clear();
    ASSERT_TRUE(startRun(view));
    const bool onVerdi = runningFolder() == verdiFolder;
    ASSERT_TRUE(onVerdi || runningFolder() == bianchiFolder) << runningFolder().toStdString();
    EXPECT_TRUE(mayBeOnTheNewOne || !onVerdi);
    EXPECT_EQ(SellerInMemory(), SellerText(onVerdi ? kVerdi : kBianchi));
    EXPECT_EQ(core::CompanyNaming().CompanyName, onVerdi ? kVerdi.heading[0] : kBianchi.heading[0]);
    const QString parked = core::kCompanyIdentityFile + core::GetStationSuffix() + ".dat";
    EXPECT_EQ(SellerInStore((onVerdi ? bianchiFolder : verdiFolder) + "/" + parked),
              SellerText(onVerdi ? kBianchi : kVerdi));
    // The identity shown is the one the running company's own folder keeps for this station.
    EXPECT_EQ(SellerInStore(runningFolder() + "/" + parked), SellerInMemory());
    const QString data = core::WorkingFolders().DataFolder;
    EXPECT_FALSE(QFileInfo::exists(data + core::kCompanySwitchJournalName));
    EXPECT_FALSE(QFileInfo::exists(data + core::kCompanySwitchStagingName));
    // The station's mail texts are the running company's: Bianchi's, or none on Verdi, whose
    // folder keeps none, Bianchi's parked in Bianchi's folder.
    QByteArray texts;
    if (onVerdi) {
      EXPECT_FALSE(QFileInfo::exists(mailTexts()));
      EXPECT_TRUE(core::ReadFileBytes(bianchiFolder + "/RisFatDatiEmail" + core::GetStationSuffix() + ".dat", texts));
    } else {
      EXPECT_TRUE(core::ReadFileBytes(mailTexts(), texts));
    }
    EXPECT_EQ(texts, kBianchiTexts);
    for (const core::BoxRequest& box : port.boxes())
      EXPECT_EQ(box.text, QStringLiteral("Il cambio di Azienda era stato interrotto: è stato completato"));
    stopRun(view);
  }

  static QString mailTexts() { return core::WorkingFolders().SysFolder + "RisFatDatiEmail.dat"; }
  inline static const QByteArray kBianchiTexts = "Invio Fattura in Pdf\r\n\r\n\r\nFerramenta Bianchi\r\n";

  QString bianchiFolder, verdiFolder;
  QHash<QString, QByteArray> installation;
};

TEST_F(CompanySwitchSafetyTest, KilledAtAnyOfItsWritesTheNextStartIsOnOneCompanyWhole) {
  bool ranToItsEnd = false;
  for (int killAt = 1; !ranToItsEnd; ++killAt) {
    SCOPED_TRACE(testing::Message() << "killed at step " << killAt);
    ASSERT_NO_FATAL_FAILURE(putBackInstallation());
    const int exit = testing_support::InChildProcess([this, killAt] {
      int step = 0;
      core::SetCompanySwitchStepHook([&step, killAt](CompanySwitchStepKind) {
        if (++step == killAt) ::_exit(kKilledExit);
      });
      if (!startRun(view)) return 1;
      return switchTo(kVerdi.heading[0]) == core::CompanySwitchResult::Switched ? 0 : 2;
    });
    ASSERT_TRUE(exit == kKilledExit || exit == 0) << "the switch itself failed: " << exit;
    ranToItsEnd = exit == 0;
    ASSERT_NO_FATAL_FAILURE(expectOneCompanyWhole(true));
  }
}

// The switch cut at each of its last renames (the moves into place), then the next start cut at
// each step of finishing it, with or without a second fault: the staged copies lost after the
// first cut. The start after that runs on the new company with the new company's own identity,
// never on the old company's folder with the new one's seller.
TEST_F(CompanySwitchSafetyTest, CutAtEachOfItsLastRenamesTheNextStartFinishesItOnTheNewCompanyWhole) {
  for (const bool stagedCopiesLost : {false, true}) {
    bool ranToItsEnd = false;
    for (int moveAt = 1; !ranToItsEnd; ++moveAt) {
      bool finished = false;
      for (int finishCutAt = 1; !finished && !ranToItsEnd; ++finishCutAt) {
        SCOPED_TRACE(testing::Message() << "cut at move " << moveAt << ", the next start cut at step " << finishCutAt
                                        << (stagedCopiesLost ? ", the staged copies lost" : ""));
        ASSERT_NO_FATAL_FAILURE(putBackInstallation());
        const int exit = testing_support::InChildProcess([this, moveAt] {
          int moves = 0;
          core::SetCompanySwitchStepHook([&moves, moveAt](CompanySwitchStepKind kind) {
            if (kind == CompanySwitchStepKind::Move && ++moves == moveAt) ::_exit(kKilledExit);
          });
          if (!startRun(view)) return 1;
          return switchTo(kVerdi.heading[0]) == core::CompanySwitchResult::Switched ? 0 : 2;
        });
        ASSERT_TRUE(exit == kKilledExit || exit == 0) << "the switch itself failed: " << exit;
        ranToItsEnd = exit == 0;
        if (ranToItsEnd) break;
        const QString data = dataFolder() + "Dati/";
        ASSERT_TRUE(QFileInfo::exists(data + core::kCompanySwitchJournalName));
        if (stagedCopiesLost) ASSERT_TRUE(QDir(data + core::kCompanySwitchStagingName).removeRecursively());
        newRun();
        const int next = testing_support::InChildProcess([this, finishCutAt] {
          int steps = 0;
          core::SetCompanySwitchStepHook([&steps, finishCutAt](CompanySwitchStepKind) {
            if (++steps == finishCutAt) ::_exit(kKilledExit);
          });
          startRun(view);
          return 0;
        });
        ASSERT_TRUE(next == kKilledExit || next == 0) << next;
        finished = next == 0;
        ASSERT_NO_FATAL_FAILURE(expectOneCompanyWhole(true));
        EXPECT_EQ(runningFolder(), verdiFolder);
      }
    }
  }
}

// The disk fills up from a step of the switch on: the switch is undone with its message, the
// program runs on as it was, and the next start is there too.
TEST_F(CompanySwitchSafetyTest, AFullDiskUndoesTheSwitchWithAMessage) {
  const QString data = dataFolder() + "Dati/";
  const struct {
    CompanySwitchStepKind from;
    const char* what;
    QString message;
  } cases[] = {
      {CompanySwitchStepKind::Park, "parking the settings of the company in use",
       "impossibile salvare nella sua cartella la copia di " + data + "DatiAzienda.dat"},
      {CompanySwitchStepKind::Stage, "copying in the settings of the new company",
       "impossibile copiare " + data + "Archivi_01/DatiAzienda" + core::GetStationSuffix() + ".dat"},
      {CompanySwitchStepKind::Journal, "writing the journal", "impossibile scrivere " + data + "CambioAzienda.jnl"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(putBackInstallation());
    ASSERT_TRUE(startRun(view));
    port.clear();
    std::optional<testing_support::FullDisk> full;
    core::SetCompanySwitchStepHook([&full, &c](CompanySwitchStepKind kind) {
      if (kind == c.from && !full) full.emplace(0);
      if (kind == CompanySwitchStepKind::End) full.reset();
    });
    EXPECT_EQ(switchTo(kVerdi.heading[0]), core::CompanySwitchResult::NotSwitched);
    core::SetCompanySwitchStepHook({});
    EXPECT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes().value(0).text.toStdString(),
              ("Errore: Cambio Azienda annullato, si resta sull'Azienda in uso: " + c.message).toStdString());
    EXPECT_EQ(runningFolder(), bianchiFolder);
    EXPECT_EQ(SellerInMemory(), SellerText(kBianchi));
    EXPECT_EQ(core::CompanyNaming().CompanyName, kBianchi.heading[0]);
    stopRun(view);
    ASSERT_NO_FATAL_FAILURE(expectOneCompanyWhole(false));
  }
}

// A file that cannot take its place after the journal (here the company identity, a folder in its
// way): the switch says it will be finished at the next start and the program closes; the staged
// files stay for that start, which, the way cleared, finishes it on the new company with its own
// seller.
TEST_F(CompanySwitchSafetyTest, AMoveThatFailsAfterTheJournalIsFinishedAtTheNextStartWithTheCompanysOwnSeller) {
  ASSERT_NO_FATAL_FAILURE(putBackInstallation());
  ASSERT_TRUE(startRun(view));
  port.clear();
  const QString data = core::WorkingFolders().DataFolder;
  const QString identity = data + core::kCompanyIdentityFile + ".dat";
  core::SetCompanySwitchStepHook([&identity](CompanySwitchStepKind kind) {
    if (kind != CompanySwitchStepKind::Move || QFileInfo(identity).isDir()) return;
    QFile::remove(identity);
    QDir().mkpath(identity);
  });
  EXPECT_EQ(switchTo(kVerdi.heading[0]), core::CompanySwitchResult::Closing);
  core::SetCompanySwitchStepHook({});
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(),
            "Errore: Cambio Azienda interrotto: sarà completato al prossimo avvio del programma. File non spostati: 1");
  EXPECT_TRUE(core::G().ProgramClosing);
  stopRun(view);
  EXPECT_TRUE(QFileInfo::exists(data + core::kCompanySwitchJournalName));
  EXPECT_TRUE(QFileInfo::exists(data + core::kCompanySwitchStagingName + "/" + core::kCompanyIdentityFile + ".dat"))
      << "the staged identity is kept for the next start";

  ASSERT_TRUE(QDir(identity).removeRecursively());
  newRun();
  view = testing_support::RecordingMainWindowView{};
  port.clear();
  ASSERT_TRUE(startRun(view));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Il cambio di Azienda era stato interrotto: è stato completato"));
  EXPECT_EQ(runningFolder(), verdiFolder);
  EXPECT_EQ(SellerInMemory().toStdString(), SellerText(kVerdi).toStdString());
  EXPECT_FALSE(QFileInfo::exists(data + core::kCompanySwitchJournalName));
  EXPECT_FALSE(QFileInfo::exists(data + core::kCompanySwitchStagingName));
  stopRun(view);
}

}  // namespace company_switch_safety
