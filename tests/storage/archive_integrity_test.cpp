// The integrity check of the master archives: duplicate codes repaired and logged once each,
// the advice to restart, and when the periodic check is due.
#include "storage/archive_integrity.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "archive_fixture.h"
#include "core/custom_parameters_state.h"
#include "core/packed_date.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/system_data_state.h"
#include "core/text_file.h"
#include "core/workstation.h"
#include "core/write_faults.h"
#include "documents/archive_integrity_run.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "documents/document_value.h"
#include "documents/documents_services.h"
#include "storage/archive_windows.h"
#include "storage/element_list.h"

using namespace storage;

namespace {

// The window answers "Controlla".
class ArchiveIntegrityTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    InstalledArchiveWindows().integrityCheck = [](IntegrityCheckChoice& c) { c.confirmed = true; };
  }
  void TearDown() override {
    InstalledArchiveWindows().integrityCheck = {};
    ArchiveTest::TearDown();
  }
};

}  // namespace

TEST_F(ArchiveIntegrityTest, TwoClientsSharingACodeGiveOneRepairedLine) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale")}, {20}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0,
               {{QStringLiteral("Rossi Mario"), 5, false},
                {QStringLiteral("Bianchi Anna"), 5, false},
                {QStringLiteral("Verdi Luca"), 6, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  QFile::remove(core::GetArchiveErrorLogFile());
  documents::RunArchiveIntegrityCheck(true);

  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::GetArchiveErrorLogFile(), lines));
  EXPECT_EQ(lines.filter(QStringLiteral("(modificato)")).size(), 1) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("Errori su archivio")).size(), 1);
  EXPECT_EQ(port.progressLog(), lines);
  const QStringList messages = port.messageTexts();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("Uscire dal programma e rientrare")));
  EXPECT_TRUE(messages[1].contains(QStringLiteral("Estratti Conto")));
  // The later element got a new code, on disk too.
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(a->PE->CodiceInt, 5);
  EXPECT_EQ(a->PE->Psucc->CodiceInt, 7);
}

// A repair the disk refuses is not logged as made: the pair stays in the log as found, the
// element and the file keep the shared code, and the next check finds it again.
TEST_F(ArchiveIntegrityTest, ARepairTheDiskRefusesIsNotLoggedAsMade) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale")}, {20}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0,
               {{QStringLiteral("Rossi Mario"), 5, false}, {QStringLiteral("Bianchi Anna"), 5, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  QFile::remove(core::GetArchiveErrorLogFile());
  core::InjectRecordWriteCut(0);  // the disk refuses the record's first byte
  documents::RunArchiveIntegrityCheck(true);

  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::GetArchiveErrorLogFile(), lines));
  EXPECT_EQ(lines.filter(QStringLiteral("(modificato)")).size(), 0) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("Rossi Mario  =  Bianchi Anna (non modificato)")).size(), 1)
      << lines.join(u'\n').toStdString();
  QStringList errors;
  for (const core::BoxRequest& b : port.boxes()) errors << b.text;
  EXPECT_EQ(errors.filter(QStringLiteral("Errore di scrittura nell'archivio")).size(), 1)
      << errors.join(u'\n').toStdString();
  EXPECT_EQ(a->PE->Psucc->CodiceInt, 5);
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(a->PE->Psucc->CodiceInt, 5);

  // With the disk back, the next check makes the repair and says so.
  QFile::remove(core::GetArchiveErrorLogFile());
  documents::RunArchiveIntegrityCheck(true);
  ASSERT_TRUE(core::ReadTextLines(core::GetArchiveErrorLogFile(), lines));
  EXPECT_EQ(lines.filter(QStringLiteral("Rossi Mario  =  Bianchi Anna (modificato)")).size(), 1)
      << lines.join(u'\n').toStdString();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(a->PE->Psucc->CodiceInt, 6);
}

TEST_F(ArchiveIntegrityTest, NothingFoundSaysSo) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale")}, {20}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("Rossi Mario"), 5, false}});
  ASSERT_TRUE(LoadArchive(ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
  documents::RunArchiveIntegrityCheck(true);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(
      QStringLiteral("Controllo Terminato, non è stata trovata nessuna anomalia sugli archivi")));
}

// A year's invoice key file that is there and cannot be read is told when met, and the end of
// the check does not say the archives hold no anomaly.
TEST_F(ArchiveIntegrityTest, AnUnreadableDocumentFileIsNeverCalledFreeOfAnomalies) {
  const int year = core::TodayYear();
  const QString keyFile =
      documents::DocumentFileNameOf(documents::DocumentRef{1, year, 0, 0}, QStringLiteral("KEY"), false);
  ASSERT_TRUE(QDir().mkpath(keyFile));  // a folder where the file goes
  InstalledArchiveWindows().integrityCheck = [year](IntegrityCheckChoice& c) {
    c.masters = false;
    c.fromYear = year;
    c.toYear = year;
    c.confirmed = true;
  };
  documents::RunArchiveIntegrityCheck(true);
  const QStringList messages = port.messageTexts();
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.first().contains(QFileInfo(keyFile).fileName())) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages.last().endsWith(
      QStringLiteral("Controllo Terminato, ma non è stato possibile leggere tutti gli archivi dei documenti (file "
                     "non letti: 1)")))
      << messages.join(u'\n').toStdString();
}

TEST_F(ArchiveIntegrityTest, TheDocumentsCheckReadsEachKindOverTheChosenYears) {
  const auto kindsChecked = [this] { return int(port.waitTexts().filter(QStringLiteral("Controllo -> ")).size()); };
  InstalledArchiveWindows().integrityCheck = [](IntegrityCheckChoice& c) {
    c.masters = false;
    c.confirmed = true;
  };
  documents::RunArchiveIntegrityCheck(true);
  EXPECT_EQ(kindsChecked(), 7);
  // The masters were left alone and nothing was found.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(
      QStringLiteral("Controllo Terminato, non è stata trovata nessuna anomalia sugli archivi")));

  InstalledArchiveWindows().integrityCheck = [](IntegrityCheckChoice& c) {
    c.masters = false;
    c.documents = false;
    c.confirmed = true;
  };
  documents::RunArchiveIntegrityCheck(true);
  EXPECT_EQ(kindsChecked(), 7);
}

TEST_F(ArchiveIntegrityTest, DocumentErrorsAreSummedUpInTheLogAndReported) {
  QFile::remove(core::GetArchiveErrorLogFile());
  IntegrityCheckResult result;
  result.documentsFaulty = true;
  result.documentsChecked = 12;
  result.headerErrors = 2;
  result.checkedFiles = QStringLiteral(" - Fatture 2026/A(12) ");
  ReportIntegrityCheck(result);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::GetArchiveErrorLogFile(), lines));
  EXPECT_TRUE(lines.contains(QStringLiteral(">>> Controllati [ - Fatture 2026/A(12) ]")))
      << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral(">>> 12 doc. controllati, 2  con errore nella Testata,")))
      << lines.join(u'\n').toStdString();
  EXPECT_EQ(port.progressLog(), lines);
  // No master archive changed: no restart advice, only the error.
  const QStringList messages = port.messageTexts();
  ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages[0].contains(QStringLiteral("Trovato degli errori")));
}

TEST_F(ArchiveIntegrityTest, ThePeriodicCheckIsDueAfterTheIntervalInPackedDays) {
  const int last = core::PackDate(20, 3, 2026);
  struct Case {
    bool multiUser;
    bool option;
    int today;
    bool due;
  };
  const Case cases[] = {
      {true, true, core::PackDate(31, 3, 2026), false},
      {true, true, core::PackDate(1, 4, 2026), true},
      {false, true, core::PackDate(1, 4, 2026), false},
      {true, false, core::PackDate(1, 4, 2026), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPeriodicIntegrityCheckDue(c.multiUser, c.option, 15, c.today, last), c.due) << c.today;
}

// The check at start: offered (its window shown, "Periodico") on the main workstation of a
// network installation once the days have passed since the last check, and not before, nor on
// another workstation, nor with the option off.
TEST_F(ArchiveIntegrityTest, TheStartOffersTheCheckWhenItsDaysHavePassed) {
  int offered = 0;
  InstalledArchiveWindows().integrityCheck = [&offered](IntegrityCheckChoice& c) {
    EXPECT_TRUE(c.periodic);
    ++offered;
  };
  struct Case {
    const char* what;
    bool main, option;
    int lastCheck;
    int offered;
  };
  const Case cases[] = {
      {"due", true, true, core::PackDate(26, 11, 2026), 1},
      {"not yet", true, true, core::PackDate(1, 12, 2026), 0},  // 11 packed days
      {"another workstation", false, true, core::PackDate(26, 11, 2026), 0},
      {"option off", true, false, core::PackDate(26, 11, 2026), 0},
  };
  core::WS().MultiUserMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offered = 0;
    core::WS().IsMainWorkstation = c.main;
    core::SystemData().ArchiveIntegrityCheck = c.option;
    core::SystemData().ArchiveIntegrityCheckDays = 15;
    core::Customisation().ArchiveCheckOption145 = c.lastCheck;
    documents::RunArchiveIntegrityCheck(false);
    EXPECT_EQ(offered, c.offered);
  }
  core::WS().MultiUserMode = false;
}

TEST_F(ArchiveIntegrityTest, TheWarningTellsTheLastCheck) {
  EXPECT_EQ(IntegrityWarningText(0, 0), QStringLiteral("Attenzione!\nL'operazione può richiede alcuni minuti \n"));
  EXPECT_TRUE(IntegrityWarningText(core::PackDate(20, 3, 2026), -90.0 / 86400)
                  .endsWith(QStringLiteral("(ultimo controllo 20/03/2026 tempo impiegato 00:01:30)")));
}

TEST_F(ArchiveIntegrityTest, TheCurrentDocumentComesBackWhateverTheCheckRead) {
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = 4;
  d.CurrentDocYear = 2025;
  d.CurrentDocNumber = 31;
  documents::SetCurrentSeriesIndex(2);
  // The window's viewer reads another kind, year and series; then the check runs or not.
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    InstalledArchiveWindows().integrityCheck = [confirmed](IntegrityCheckChoice& c) {
      std::vector<QStringList> rows;
      documents::ReadLineFileRows(1, 2024, 5, rows);
      documents::Doc().CurrentDocNumber = 7;
      c.masters = false;
      c.confirmed = confirmed;
    };
    port.clear();
    documents::RunArchiveIntegrityCheck(true);
    EXPECT_EQ(d.CurrentDocKind, 4);
    EXPECT_EQ(d.CurrentDocYear, 2025);
    EXPECT_EQ(d.CurrentDocNumber, 31);
    EXPECT_EQ(documents::GetCurrentSeriesIndex(), 2);
  }
}
