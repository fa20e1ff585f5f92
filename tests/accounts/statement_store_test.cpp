// The statements of account: postings and removals against the Free Pascal fixtures, chains
// rewritten in place, key mapping and compaction.
#include "accounts/statement_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "accounts/journal_counters.h"
#include "accounts/statement_records.h"
#include "core/text_file.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"

namespace {

class StatementStoreTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    accounts::LoadJournalCounters(true);
    clients = storage::ClientsArchive();
    clients->NUMARCH = 1;
    clients->DAT.CreatoEC_Ok = true;
    rossi = storage::NewElementAtEnd(clients, 7, 1);
    bianchi = storage::NewElementAtEnd(clients, 9, 2);
  }
  QString path(accounts::StatementFileKind kind) const { return accounts::StatementFilePath(clients, kind); }
  QByteArray bytesOf(accounts::StatementFileKind kind) const {
    QByteArray bytes;
    core::ReadFileBytes(path(kind), bytes);
    return bytes;
  }
  static QByteArray fixture(const QString& name) {
    QByteArray bytes;
    core::ReadFileBytes(testing_support::TestDataPath(QStringLiteral("accounts/") + name), bytes);
    return bytes;
  }
  bool post(storage::ELEM* party, int day, const QString& description, const QString& reference, double debit,
            double credit, int number) {
    return accounts::PostStatementMovement({.archive = clients,
                                            .party = party,
                                            .day = day,
                                            .month = 3,
                                            .year = 2021,
                                            .documentYear = 2021,
                                            .description = description,
                                            .reference = reference,
                                            .debit = debit,
                                            .credit = credit,
                                            .number = number});
  }
  QList<accounts::StatementMovementData> load(storage::ELEM* party) {
    accounts::MapStatementKeys(clients, false);
    accounts::LoadStatementMovements(clients, party);
    QList<accounts::StatementMovementData> list;
    for (const accounts::StatementItem& i : accounts::StatementStore().StatementMovements) list << i.data;
    return list;
  }
  // Key and movement files written record by record.
  void writeRecords(accounts::StatementFileKind kind, const QList<QByteArray>& records) const {
    ASSERT_TRUE(core::WriteFileBytes(path(kind), records.isEmpty() ? QByteArray() : QList<QByteArray>(records).join()));
  }

  storage::PArchivio clients = nullptr;
  storage::ELEM* rossi = nullptr;
  storage::ELEM* bianchi = nullptr;
};

TEST_F(StatementStoreTest, PostingsMatchTheFreePascalFixturesByteForByte) {
  ASSERT_TRUE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  EXPECT_EQ(rossi->NREC_FILE1, 0);  // a party without key gets one, live
  ASSERT_TRUE(post(bianchi, 12, QStringLiteral("V/s Fattura"), QStringLiteral("A-22"), 0, 50.5, 22));
  // An earlier movement: placed by date, the old record reused and one appended.
  accounts::StatementFileStats() = {};
  ASSERT_TRUE(post(rossi, 1, QStringLiteral("Acconto"), QString(), 0, 20, 0));
  EXPECT_EQ(accounts::StatementFileStats().movementsRead, 1);     // the chain, read once
  EXPECT_EQ(accounts::StatementFileStats().movementsWritten, 2);  // one in place, one appended
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), fixture(QStringLiteral("EstCon1.KEY")));
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Movements), fixture(QStringLiteral("EstCon1.ARC")));

  const QList<accounts::StatementMovementData> list = load(rossi);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].description, QStringLiteral("Acconto"));
  EXPECT_EQ(list[1].debit, 122);
}

TEST_F(StatementStoreTest, TextsAndDocumentNumbers) {
  ASSERT_TRUE(post(rossi, 5, QStringLiteral("  "), QStringLiteral("12345678-ABCDEFGH"), 10, 0, 0));
  const QList<accounts::StatementMovementData> list = load(rossi);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].description, QStringLiteral("ABCDEFGH -"));  // a blank description is "-"
  EXPECT_EQ(list[0].reference, QStringLiteral("12345678-"));
  EXPECT_EQ(list[0].documentNumber, 12345678);

  struct Case {
    QString text;
    int number;
  };
  const Case cases[] = {{QStringLiteral("Fatt. [42] del"), 42},
                        {QStringLiteral("A123456789"), 12345678},
                        {QStringLiteral(" "), 0},
                        {QStringLiteral("[x] 7"), 7}};
  for (const Case& c : cases)
    EXPECT_EQ(accounts::DocumentNumberFromReference(c.text), c.number) << c.text.toStdString();
}

TEST_F(StatementStoreTest, RemovingMovementsMarksTheirRecordsDeleted) {
  ASSERT_TRUE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  ASSERT_TRUE(post(rossi, 11, QStringLiteral("Ns Fattura"), QStringLiteral("16"), 10, 0, 16));
  EXPECT_FALSE(accounts::RemoveStatementMovement({.archive = clients,
                                                  .party = rossi,
                                                  .day = 10,
                                                  .month = 3,
                                                  .year = 2021,
                                                  .documentYear = 2021,
                                                  .description = QStringLiteral("Altro"),
                                                  .reference = QStringLiteral("15")}));
  EXPECT_TRUE(accounts::RemoveStatementMovement({.archive = clients,
                                                 .party = rossi,
                                                 .day = 10,
                                                 .month = 3,
                                                 .year = 2021,
                                                 .documentYear = 2021,
                                                 .description = QStringLiteral(" ns fattura"),
                                                 .reference = QStringLiteral("15")}));
  EXPECT_TRUE(
      accounts::RemoveStatementMovement({.archive = clients, .party = rossi, .documentYear = 2021, .number = 16}));
  EXPECT_TRUE(load(rossi).isEmpty());
  const QByteArray arc = bytesOf(accounts::StatementFileKind::Movements);
  for (int i = 0; i < arc.size() / accounts::kStatementMovementSize; ++i) {
    const accounts::StatementMovementRecord r = accounts::DecodeStatementMovement(
        arc.mid(i * accounts::kStatementMovementSize, accounts::kStatementMovementSize));
    EXPECT_EQ(r.status, 'A');
    EXPECT_EQ(r.next, accounts::kNoMovement);
  }
  EXPECT_EQ(accounts::DecodeStatementKey(bytesOf(accounts::StatementFileKind::Keys)).first, accounts::kNoMovement);
}

TEST_F(StatementStoreTest, OldMovementsGetTheirNumberAndAnUnreadableChainIsNeverReplaced) {
  accounts::StatementMovementRecord old;
  old.data = {.day = 3,
              .month = 2,
              .year = 2004,
              .description = QStringLiteral("Fattura"),
              .reference = QStringLiteral("N. 88"),
              .debit = 5};
  old.party = 7;
  writeRecords(accounts::StatementFileKind::Keys, {accounts::EncodeStatementKey({7, 0, 'N'})});
  writeRecords(accounts::StatementFileKind::Movements, {accounts::EncodeStatementMovement(old)});
  const QList<accounts::StatementMovementData> list = load(rossi);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].documentNumber, 88);
  EXPECT_EQ(list[0].documentYear, 2004);

  // The movement file is there but cannot be opened: the posting writes nothing.
  const QString arc = path(accounts::StatementFileKind::Movements);
  QFile::setPermissions(arc, QFileDevice::Permissions());
  if (QFile(arc).open(QIODevice::ReadOnly)) {
    GTEST_SKIP() << "running with rights that read any file";
  }
  EXPECT_FALSE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  QFile::setPermissions(arc, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(load(rossi).size(), 1);
}

TEST_F(StatementStoreTest, AMissingMovementFileIsCreatedOnlyWhenTheUserSaysSo) {
  clients->DAT.CreatoEC_Ok = false;
  port.answerNext(2);  // "Archivio E/C Vuoto, Lo creo": No
  EXPECT_FALSE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  EXPECT_FALSE(QFile::exists(path(accounts::StatementFileKind::Movements)));
  port.answerNext(1);
  EXPECT_TRUE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  EXPECT_EQ(load(rossi).size(), 1);
  EXPECT_FALSE(accounts::PostStatementMovement({.archive = clients}));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Aggiornamento E/C")));
}

// Key files of `total` records of which `deleted` are deleted; party 7's key is the last, with
// a chain of two movements.
class StatementCompactionTest : public StatementStoreTest {
 protected:
  void writeFiles(int total, int deleted) {
    QList<QByteArray> keys;
    for (int i = 0; i < total - 1; ++i) keys << accounts::EncodeStatementKey({1000 + i, 99, i < deleted ? 'A' : 'N'});
    keys << accounts::EncodeStatementKey({7, 1, 'N'});
    writeRecords(accounts::StatementFileKind::Keys, keys);
    accounts::StatementMovementRecord a, b;
    a.data = {.day = 1, .month = 3, .year = 2021, .description = QStringLiteral("Primo"), .progressive = 1};
    a.party = b.party = 7;
    a.next = 2;
    b.data = {.day = 2, .month = 3, .year = 2021, .description = QStringLiteral("Secondo"), .progressive = 2};
    accounts::StatementMovementRecord stray = a;
    stray.status = 'A';
    writeRecords(accounts::StatementFileKind::Movements,
                 {accounts::EncodeStatementMovement(stray), accounts::EncodeStatementMovement(a),
                  accounts::EncodeStatementMovement(b)});
  }
};

TEST_F(StatementCompactionTest, RunsWithMoreThanAFifthOfTheKeysDeleted) {
  writeFiles(1500, 301);
  const QByteArray oldKeys = bytesOf(accounts::StatementFileKind::Keys);
  accounts::MapStatementKeys(clients, true);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), accounts::EncodeStatementKey({7, 0, 'N'}));
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Movements).size(), 2 * accounts::kStatementMovementSize);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::SavedKeys), oldKeys);
  EXPECT_EQ(rossi->NREC_FILE1, 0);
  const QList<accounts::StatementMovementData> list = load(rossi);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].description, QStringLiteral("Secondo"));
}

TEST_F(StatementCompactionTest, DoesNotRunAtAFifthOrWhenTheCopiesCannotBeMade) {
  writeFiles(1505, 301);
  const QByteArray keys = bytesOf(accounts::StatementFileKind::Keys);
  accounts::MapStatementKeys(clients, true);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), keys);
  EXPECT_EQ(rossi->NREC_FILE1, 1504);

  writeFiles(1500, 301);
  const QByteArray before = bytesOf(accounts::StatementFileKind::Keys);
  const QByteArray movements = bytesOf(accounts::StatementFileKind::Movements);
  ASSERT_TRUE(QDir().mkpath(path(accounts::StatementFileKind::SavedMovements)));  // the copy cannot be written
  accounts::MapStatementKeys(clients, true);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), before);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Movements), movements);
  EXPECT_EQ(load(rossi).size(), 2);
}

}  // namespace
