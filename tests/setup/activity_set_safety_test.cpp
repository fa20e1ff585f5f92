// An activity set comes into a company whole or not at all: killed at any of its writes, or with
// the disk full from any of them on, the company's files the set changes are, after the next
// start, all as they were or all as the set makes them (never the set's article layout over the
// company's records, nor part of its clients), what was replaced is in the backup, and the next
// start says what it finished or that nothing changed.
#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/clock.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/write_faults.h"
#include "exchange/archive_restore.h"
#include "setup/activity_presets.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "support/child_process.h"
#include "support/fresh_installation_test.h"
#include "support/killed_postings.h"

namespace activity_set_safety {

// The exit of a child stopped at its write, told apart from a load that ran to its end.
constexpr int kKilledExit = 77;
const QString kArticleOptions = QStringLiteral("ARTICOLI.DAT");
const QString kFinished =
    QStringLiteral("Il caricamento degli archivi predefiniti \"CONAI\" era stato interrotto: è stato completato");
const QString kNothingChanged = QStringLiteral(
    "Il caricamento degli archivi predefiniti \"CONAI\" era stato interrotto prima di cambiare i file: nessun file è "
    "stato cambiato.");

// The packaging set (its articles with their own layout, and a client added to the company's)
// chosen on a company that has a client and an article of its own.
class ActivitySetSafetyTest : public testing_support::ProgramOnDataFolderTest {
 protected:
  void SetUp() override {
    ProgramOnDataFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(testing_support::Company{}));
    for (storage::PArchivio archive : {storage::ClientsArchive(), storage::ArticlesArchive()}) {
      QString record;
      storage::InitRecordText(record, true);
      storage::SetPredefinedField(archive, record, QStringLiteral("Della ditta"), storage::kMainField);
      if (archive == storage::ClientsArchive())
        storage::SetPredefinedField(archive, record, QStringLiteral("01234560157"), storage::kPartyVatNumber);
      int code = storage::NextElementCode(archive);
      ASSERT_GE(storage::SaveNewArchiveRecord(archive, record, code), 0);
    }
    stopRun(view);
    company = core::WorkingFolders().ServerFolder.path();
    installation = testing_support::FolderSnapshot(dataFolder());
    // The company's files as a start finds them, before the set and after it.
    ASSERT_NO_FATAL_FAILURE(putBackInstallation());
    ASSERT_TRUE(startRun(view));
    before = testing_support::FolderSnapshot(company);
    ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Conai, QString()));
    ASSERT_EQ(port.messageTexts().size(), 1);
    stopRun(view);
    newRun();
    ASSERT_TRUE(startRun(view));
    after = testing_support::FolderSnapshot(company);
    stopRun(view);
    // The set's files that the load changed (the company's logs change with every start).
    const QStringList brought = QDir(setup::ArchiveSetFolder(QStringLiteral("CONAI"))).entryList(QDir::Files);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
      if (before.value(it.key()) != it.value() && brought.contains(it.key(), Qt::CaseInsensitive)) changed << it.key();
    changed.sort();
    ASSERT_TRUE(changed.contains(QStringLiteral("ARTICOLI.A1K")) && changed.contains(QStringLiteral("CLIENTI.A1R")))
        << changed.join(u' ').toStdString();
  }

  // The installation as it was before the load, the program not running.
  void putBackInstallation() {
    QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup")).removeRecursively();
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(dataFolder(), installation));
    newRun();
    view = testing_support::RecordingMainWindowView{};
    port.clear();
  }

  // The files the set changes, as the company holds them now: all as they were or all as the set
  // makes them ("old" or "new"); the articles' option file may be the set's own, without the names
  // the activity gives them after it. The replaced files are in the backup when they changed.
  void expectOldOrNew(const QString& expected = {}) {
    const QHash<QString, QByteArray> now = testing_support::FolderSnapshot(company);
    QStringList old, fresh;
    for (const QString& name : changed) {
      if (now.value(name) == before.value(name))
        old << name;
      else if (now.value(name) == after.value(name))
        fresh << name;
      else if (name != kArticleOptions)
        ADD_FAILURE() << name.toStdString() << " is neither as it was nor as the set makes it";
    }
    old.removeAll(kArticleOptions);
    fresh.removeAll(kArticleOptions);
    EXPECT_TRUE(old.isEmpty() || fresh.isEmpty()) << "as they were: " << old.join(u' ').toStdString()
                                                  << "; as the set makes them: " << fresh.join(u' ').toStdString();
    if (!expected.isEmpty()) EXPECT_EQ(fresh.isEmpty() ? "old" : "new", expected.toStdString());
    if (fresh.isEmpty()) return;
    const QStringList backups = QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup"))
                                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(backups.size(), 1);
    const QHash<QString, QByteArray> kept = testing_support::FolderSnapshot(
        core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/") + backups.first());
    for (const QString& name : changed)
      if (before.contains(name)) EXPECT_EQ(kept.value(name), before.value(name)) << name.toStdString() << " backup";
  }

  // The program started again: the boxes of its start (none when the load's end was already told),
  // then the files checked, nothing of the load's journal or staging left behind.
  void expectWholeAfterNextStart(bool told = false) {
    newRun();
    view = testing_support::RecordingMainWindowView{};
    port.clear();
    ASSERT_TRUE(startRun(view));
    ASSERT_LE(port.boxes().size(), told ? 0 : 1) << port.boxes().value(0).text.toStdString();
    const QString box = port.boxes().value(0).text;
    EXPECT_TRUE(box.isEmpty() || box.startsWith(kFinished) || box == kNothingChanged) << box.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOldOrNew(box.startsWith(kFinished) ? "new" : box.isEmpty() ? "" : "old"));
    EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
    EXPECT_FALSE(QFileInfo::exists(company + exchange::kRestoreStagingName));
    EXPECT_FALSE(QFileInfo::exists(lockPath())) << "a lock left keeps the set out the next time";
    stopRun(view);
  }
  static QString lockPath() { return core::WorkingFolders().DataFolder + exchange::kRestoreLockName; }

  QString company;
  QHash<QString, QByteArray> installation, before, after;
  QStringList changed;
};

TEST_F(ActivitySetSafetyTest, KilledAtAnyOfItsWritesTheSetIsWholeOrAbsentAfterTheNextStart) {
  bool ranToItsEnd = false;
  for (int killAt = 1; !ranToItsEnd; ++killAt) {
    SCOPED_TRACE(testing::Message() << "killed at write " << killAt);
    ASSERT_NO_FATAL_FAILURE(putBackInstallation());
    const int exit = testing_support::InChildProcess([this, killAt] {
      if (!startRun(view)) return 1;
      int writes = 0;
      const auto write = [&writes, killAt] {
        if (++writes == killAt) ::_exit(kKilledExit);
      };
      // Every checked write syncs its file before it takes its place; every move of a staged file.
      core::SetSyncCall([write](int fd) {
        write();
        return ::fsync(fd);
      });
      exchange::SetRestoreMoveHook([write](int) { write(); });
      return setup::ApplyActivityType(setup::ActivityChoice::Conai, QString()) ? 0 : 2;
    });
    ASSERT_TRUE(exit == kKilledExit || exit == 0) << "the load itself failed: " << exit;
    ranToItsEnd = exit == 0;
    ASSERT_NO_FATAL_FAILURE(expectWholeAfterNextStart());
  }
}

// The disk full from one write of the load on: the load is undone and told, or (past its moves)
// whole; the next start finds nothing to finish.
TEST_F(ActivitySetSafetyTest, AFullDiskLeavesTheSetWholeOrAbsentAndSaysWhich) {
  bool reachedTheEnd = false;
  for (int fullAt = 1; !reachedTheEnd; ++fullAt) {
    SCOPED_TRACE(testing::Message() << "disk full from write " << fullAt);
    ASSERT_NO_FATAL_FAILURE(putBackInstallation());
    ASSERT_TRUE(startRun(view));
    int writes = 0;
    core::SetSyncCall([&writes, fullAt](int fd) {
      if (++writes < fullAt) return ::fsync(fd);
      errno = ENOSPC;
      return -1;
    });
    ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Conai, QString()));
    core::SetSyncCall({});
    reachedTheEnd = writes < fullAt;
    const QStringList texts = port.messageTexts();
    const bool loaded =
        !texts.isEmpty() && texts[0].startsWith(QStringLiteral("Archivi predefiniti \"CONAI\" caricati."));
    EXPECT_TRUE(
        loaded ||
        (texts.size() == 1 &&
         texts[0].startsWith(QStringLiteral("Errore: Gli archivi predefiniti \"CONAI\" non sono stati caricati"))) ||
        (texts.size() == 1 &&
         texts[0].startsWith(QStringLiteral("Errore: Il caricamento degli archivi predefiniti \"CONAI\" non è stato "
                                            "eseguito, nessun file è stato cambiato"))))
        << texts.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOldOrNew(loaded ? "new" : "old"));
    stopRun(view);
    ASSERT_NO_FATAL_FAILURE(expectWholeAfterNextStart(true));
  }
}

// A file that cannot take its place after the journal (a folder in its way): the load says it will
// be finished at the next start and the program closes; that start, the way cleared, finishes it.
TEST_F(ActivitySetSafetyTest, AMoveThatFailsAfterTheJournalIsFinishedAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(putBackInstallation());
  ASSERT_TRUE(startRun(view));
  port.clear();
  const QString blocked = company + QStringLiteral("ARTICOLI.NCD");
  exchange::SetRestoreMoveHook([&blocked](int move) {
    if (move == 0 && QFile::remove(blocked)) QDir().mkpath(blocked);
  });
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Conai, QString()));
  exchange::SetRestoreMoveHook({});
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0].toStdString(),
            ("Errore: Gli archivi predefiniti \"CONAI\" sono stati caricati solo in parte: saranno completati al "
             "prossimo avvio del programma, che ora si chiude. I file sostituiti sono conservati nella cartella " +
             core::WorkingFolders().OthersFolder + "ArchDef_Backup/12122026100000/.")
                .toStdString());
  EXPECT_TRUE(core::G().ProgramClosing);
  EXPECT_TRUE(QFileInfo::exists(exchange::RestoreJournalPath()));
  EXPECT_TRUE(QFileInfo::exists(company + exchange::kRestoreStagingName + QStringLiteral("/ARTICOLI.NCD")))
      << "the staged file is kept for the next start";
  stopRun(view);
  ASSERT_TRUE(QDir(blocked).removeRecursively());
  ASSERT_NO_FATAL_FAILURE(expectWholeAfterNextStart());
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.startsWith(kFinished)) << port.boxes()[0].text.toStdString();
}

// A restore lock left empty (a kill between making it and writing it, as an earlier version could
// leave it) keeps the set out for a minute by the program's clock, the box naming the set and what
// to do; then the set loads over it.
TEST_F(ActivitySetSafetyTest, AnEmptyLockLeftBehindKeepsTheSetOutForAMinuteOnly) {
  ASSERT_NO_FATAL_FAILURE(putBackInstallation());
  ASSERT_TRUE(startRun(view));
  port.clear();
  ASSERT_TRUE(core::WriteFileBytes(lockPath(), QByteArray()));
  core::SetFixedClock(QFileInfo(lockPath()).lastModified().addSecs(5));
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Conai, QString()));
  EXPECT_EQ(
      port.messageTexts(),
      QStringList{QStringLiteral("Errore: Il caricamento degli archivi predefiniti \"CONAI\" non è stato eseguito, "
                                 "nessun file è stato cambiato: un ripristino degli archivi sembra in corso su "
                                 "un'altra postazione (il file ") +
                  lockPath() +
                  QStringLiteral(" non la nomina). Se nessuna postazione sta ripristinando gli archivi, "
                                 "riprovare fra un minuto.")});
  ASSERT_NO_FATAL_FAILURE(expectOldOrNew("old"));
  port.clear();
  core::SetFixedClock(QFileInfo(lockPath()).lastModified().addSecs(61));
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Conai, QString()));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].startsWith(QStringLiteral("Archivi predefiniti \"CONAI\" caricati.")))
      << port.messageTexts()[0].toStdString();
  EXPECT_EQ(testing_support::FolderSnapshot(company).value(QStringLiteral("CLIENTI.A1R")),
            after.value(QStringLiteral("CLIENTI.A1R")));
  EXPECT_FALSE(QFileInfo::exists(lockPath()));
  stopRun(view);
}

}  // namespace activity_set_safety
