// Two stations on one company. While one of them chooses an activity whose set adds its clients to
// the company's, the clients archive is held from the reading of its records until the set's file
// takes their place: a client the other station saves at that moment waits (its user gives up
// here) and is never lost under the set's file. An archive another station holds when the set
// comes makes the set wait: not loaded, told by the archive's name, no file changed; once free,
// the set comes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "exchange/archive_restore.h"
#include "setup/activity_presets.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "support/child_process.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"

namespace activity_set_lock {

const QString kChainHeadOffice = QStringLiteral("Centrale Acquisti Distribuzione Nord S.p.A.");

class ActivitySetLockTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    ASSERT_TRUE(SaveClient(QStringLiteral("Ferramenta Rossi"), QStringLiteral("01234560157")));
    // The test is about two stations on the company: this one is the first of two, and gives up on
    // an archive in use after two tries, when its user answers the question.
    core::WS().MultiUserMode = true;
    core::WS().StationCount = 2;
    core::WS().WorkstationUserCode = 1;
    core::WS().LockRetryCount = 2;
    core::MU().LockRetryWait = [](double) {};
    ASSERT_TRUE(core::CreateInfoMuFile());
    company = core::WorkingFolders().ServerFolder.path();
    port.clear();
  }
  // A client saved as the archive's entry saves it; false when the archive was not written.
  static bool SaveClient(const QString& name, const QString& vat) {
    storage::PArchivio clients = storage::ClientsArchive();
    QString record;
    storage::InitRecordText(record, true);
    storage::SetPredefinedField(clients, record, name, storage::kPartyName);
    storage::SetPredefinedField(clients, record, vat, storage::kPartyVatNumber);
    int code = storage::NextElementCode(clients);
    return storage::SaveNewArchiveRecord(clients, record, code) >= 0;
  }
  // The clients' names as their record file holds them, read again.
  static QStringList ClientNames() {
    storage::PArchivio clients = storage::ClientsArchive();
    EXPECT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    QStringList names;
    for (storage::ELEM* e = clients->PE; e != nullptr; e = e->Psucc) {
      QString record;
      storage::GetElementText(e, record);
      names << storage::GetPredefinedField(clients, record, storage::kPartyName).trimmed();
    }
    return names;
  }
  QString company;
};

TEST_F(ActivitySetLockTest, AClientTheOtherStationSavesWhileTheSetComesInIsNeverLost) {
  // The other station, a process of its own, saves a client when the set's files are about to take
  // their place: its user gives up when told the archive is in use.
  int otherStation = -1;
  exchange::SetRestoreMoveHook([this, &otherStation](int move) {
    if (move != 0) return;
    otherStation = testing_support::InChildProcess([this] {
      core::WS().WorkstationUserCode = 2;
      port.answerNext(2);  // "Archivio occupato, riprovare": No
      return SaveClient(QStringLiteral("Bottega Verdi"), QStringLiteral("07777770151")) ? 0 : 1;
    });
  });
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  exchange::SetRestoreMoveHook({});
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].startsWith(QStringLiteral("Archivi predefiniti \"GDO\" caricati.")))
      << port.messageTexts()[0].toStdString();
  QStringList names = ClientNames();
  EXPECT_EQ(otherStation, 1) << "the other station wrote the clients archive while the set was coming in";
  if (otherStation == 0) EXPECT_TRUE(names.contains(QStringLiteral("Bottega Verdi"))) << "its client was lost";
  EXPECT_TRUE(names.contains(kChainHeadOffice)) << names.join(u'|').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("Ferramenta Rossi")));
  // The other station is told the clients archive changed, so that it reads it again.
  EXPECT_EQ(testing_support::InChildProcess([] {
              core::WS().WorkstationUserCode = 2;
              return core::TestLockSlotChanged(core::ClientsLockSlot) ? 0 : 1;
            }),
            0);

  // Tried again once the set is in, the client is saved among the set's.
  EXPECT_EQ(testing_support::InChildProcess([] {
              core::WS().WorkstationUserCode = 2;
              return SaveClient(QStringLiteral("Bottega Verdi"), QStringLiteral("07777770151")) ? 0 : 1;
            }),
            0);
  names = ClientNames();
  EXPECT_TRUE(names.contains(QStringLiteral("Bottega Verdi")) && names.contains(kChainHeadOffice))
      << names.join(u'|').toStdString();
}

TEST_F(ActivitySetLockTest, AClientsArchiveInUseOnAnotherStationMakesTheSetWaitWithNothingChanged) {
  const testing_support::FolderBytes before = testing_support::ReadTreeBytes(company);
  {
    // Another station writes the clients archive.
    core::LockSlotGuard otherStation(core::ClientsLockSlot, core::SlotUse::Write);
    ASSERT_TRUE(otherStation.held());
    port.answerNext(2);  // "Archivio occupato, riprovare": No
    ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  }
  ASSERT_EQ(port.boxes().size(), 2) << port.messageTexts().join(u'|').toStdString();
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Archivio occupato"))) << port.boxes()[0].text.toStdString();
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0].toStdString(),
            "Errore: Gli archivi predefiniti \"GDO\" non sono stati caricati, nessun file dell'Azienda è stato "
            "cambiato: l'archivio Clienti è in uso su un'altra postazione. Scegliere di nuovo l'attività quando sarà "
            "libero.");
  // The activity's own settings apart (the articles' names), no file of the company changed, none
  // was backed up, nothing was staged.
  QStringList changed;
  for (const QString& path : testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(company)))
    if (path.compare(QStringLiteral("ARTICOLI.DAT"), Qt::CaseInsensitive) != 0) changed << path;
  EXPECT_EQ(changed.join(u' ').toStdString(), "");
  EXPECT_FALSE(QFileInfo::exists(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup")));
  EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
  EXPECT_EQ(ClientNames(), QStringList{QStringLiteral("Ferramenta Rossi")});

  // The archive free again, the set comes.
  port.clear();
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].startsWith(QStringLiteral("Archivi predefiniti \"GDO\" caricati.")))
      << port.messageTexts()[0].toStdString();
  EXPECT_TRUE(ClientNames().contains(kChainHeadOffice));
}

}  // namespace activity_set_lock
