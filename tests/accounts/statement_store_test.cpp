// The statements of account: postings and removals against the Free Pascal fixtures, chains
// rewritten in place, postings appended at a chain's end, key mapping and compaction.
#include "accounts/statement_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "accounts/journal_counters.h"
#include "accounts/statement_chain_ends.h"
#include "accounts/statement_chains.h"
#include "accounts/statement_records.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/posting_journal.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"
#include "support/joined_steps.h"

namespace {

// Drives the statement store through its public calls and then checks its results in two ways: the
// raw bytes of the key and movement files, and the movements that load reads back. SetUp gives
// each test an archive with two parties, and the derived fixtures add scripts of chain steps and
// hand-written key files. A party's key holds the record number of its first movement and each
// movement holds that of the next, so most checks come down to record positions. The store's
// counters, its loaded list and the remembered chain ends are shared state, which the tests reset
// before they measure or compare.
class StatementStoreTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    accounts::LoadJournalCounters(true);
    clients = storage::ClientsArchive();
    clients->NUMARCH = 1;
    // With this flag set, a posting creates the missing movement file without asking. The test of
    // the question clears it.
    clients->DAT.CreatoEC_Ok = true;
    // The codes 7 and 9 matter beyond this line: partyOf maps steps to parties by them, and the
    // hand-written keys and movements use 7 to belong to this element.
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
  // Month and year are fixed at March 2021, so the day alone decides where a movement falls in the
  // chain.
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
  // Keys are mapped first because tests also write the files by hand, and the party's element must
  // then point at its key. The loaded movements sit in a list shared by the whole store, so they
  // are copied out before another load can replace them.
  QList<accounts::StatementMovementData> load(storage::ELEM* party) {
    accounts::MapStatementKeys(clients, false);
    accounts::LoadStatementMovements(clients, party);
    QList<accounts::StatementMovementData> list;
    for (const accounts::StatementItem& i : accounts::StatementStore().StatementMovements) list << i.data;
    return list;
  }
  // Key and movement files written record by record.
  void writeRecords(accounts::StatementFileKind kind, const QList<QByteArray>& records) const {
    // The records are joined without a separator, so the n-th one, counted from 0, starts at n
    // times the record size. The keys and links written by the tests count on those positions.
    ASSERT_TRUE(core::WriteFileBytes(path(kind), records.isEmpty() ? QByteArray() : QList<QByteArray>(records).join()));
  }

  storage::PArchivio clients = nullptr;
  storage::ELEM* rossi = nullptr;
  storage::ELEM* bianchi = nullptr;
};

TEST_F(StatementStoreTest, PostingsMatchTheFreePascalFixturesByteForByte) {
  ASSERT_TRUE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  EXPECT_EQ(rossi->NREC_FILE1, 0);  // a party without key gets one, live
  // This posting comes between the two of the other party, so the record appended below does not
  // sit next to the first one of its chain.
  ASSERT_TRUE(post(bianchi, 12, QStringLiteral("V/s Fattura"), QStringLiteral("A-22"), 0, 50.5, 22));
  // An earlier movement: placed by date, the old record reused and one appended.
  accounts::StatementFileStats() = {};
  // Day 1 sorts before the day 10 already posted. The statistics are cleared just above so that
  // the counts below cover this posting alone.
  ASSERT_TRUE(post(rossi, 1, QStringLiteral("Acconto"), QString(), 0, 20, 0));
  EXPECT_EQ(accounts::StatementFileStats().movementsRead, 1);     // the chain, read once
  EXPECT_EQ(accounts::StatementFileStats().movementsWritten, 2);  // one in place, one appended
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), fixture(QStringLiteral("EstCon1.KEY")));
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Movements), fixture(QStringLiteral("EstCon1.ARC")));

  // The load follows the chain, so it gives the movements by date although day 10 was posted
  // first.
  const QList<accounts::StatementMovementData> list = load(rossi);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].description, QStringLiteral("Acconto"));
  EXPECT_EQ(list[1].debit, 122);
}

TEST_F(StatementStoreTest, TextsAndDocumentNumbers) {
  // The reference is too long for its field: "12345678-" stays there and "ABCDEFGH" moves in front
  // of the description, which gives "ABCDEFGH -". The number passed is 0, so the document number
  // 12345678 comes from the reference.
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
  // The cases fix the rules for finding a number: digits in brackets are taken, as 42; letters in
  // front are skipped and at most eight digits count, so A123456789 gives 12345678; a text without
  // digits gives 0; brackets without digits are passed over, so "[x] 7" gives 7.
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
  // Date and reference match the first posting, but the description does not, and that is enough
  // to leave the movement in place.
  EXPECT_EQ(accounts::RemoveStatementMovement({.archive = clients,
                                               .party = rossi,
                                               .day = 10,
                                               .month = 3,
                                               .year = 2021,
                                               .documentYear = 2021,
                                               .description = QStringLiteral("Altro"),
                                               .reference = QStringLiteral("15")}),
            documents::TakenBack::NotFound);
  // The same request with the right description succeeds although the case differs and a blank
  // stands in front: the comparison ignores both.
  EXPECT_EQ(accounts::RemoveStatementMovement({.archive = clients,
                                               .party = rossi,
                                               .day = 10,
                                               .month = 3,
                                               .year = 2021,
                                               .documentYear = 2021,
                                               .description = QStringLiteral(" ns fattura"),
                                               .reference = QStringLiteral("15")}),
            documents::TakenBack::Removed);
  // With a document number given, the party, the year and the number are enough. No date,
  // description or reference is needed.
  EXPECT_EQ(accounts::RemoveStatementMovement({.archive = clients, .party = rossi, .documentYear = 2021, .number = 16}),
            documents::TakenBack::Removed);
  EXPECT_TRUE(load(rossi).isEmpty());
  const QByteArray arc = bytesOf(accounts::StatementFileKind::Movements);
  // Removal does not shorten the chain's records out of the file, so the file is walked by
  // position rather than through the links, which no longer lead to them.
  for (int i = 0; i < arc.size() / accounts::kStatementMovementSize; ++i) {
    const accounts::StatementMovementRecord r = accounts::DecodeStatementMovement(
        arc.mid(i * accounts::kStatementMovementSize, accounts::kStatementMovementSize));
    // Status 'A' marks a deleted record, and its link is cleared too, so that no chain can be
    // followed through it.
    EXPECT_EQ(r.status, 'A');
    EXPECT_EQ(r.next, accounts::kNoMovement);
  }
  // One party was posted to, so the key file holds a single key and can be decoded as it is. The
  // key stays, with an empty chain.
  EXPECT_EQ(accounts::DecodeStatementKey(bytesOf(accounts::StatementFileKind::Keys)).first, accounts::kNoMovement);
}

TEST_F(StatementStoreTest, OldMovementsGetTheirNumberAndAnUnreadableChainIsNeverReplaced) {
  // Neither document number nor document year is set, as in old records. The load must fill them
  // in: 88 from the reference "N. 88" and 2004 from the movement's own year.
  accounts::StatementMovementRecord old;
  old.data = {.day = 3,
              .month = 2,
              .year = 2004,
              .description = QStringLiteral("Fattura"),
              .reference = QStringLiteral("N. 88"),
              .debit = 5};
  old.party = 7;
  // The key reads: party 7, first movement at record 0, in use. Record 0 is the one movement
  // written on the next line.
  writeRecords(accounts::StatementFileKind::Keys, {accounts::EncodeStatementKey({7, 0, 'N'})});
  writeRecords(accounts::StatementFileKind::Movements, {accounts::EncodeStatementMovement(old)});
  const QList<accounts::StatementMovementData> list = load(rossi);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].documentNumber, 88);
  EXPECT_EQ(list[0].documentYear, 2004);

  // The movement file is there but cannot be opened: the posting writes nothing. Rights that read
  // any file (root) ignore the permissions, so there a folder of the same name stands in for it.
  const QString arc = path(accounts::StatementFileKind::Movements);
  QFile movements(arc);
  ASSERT_TRUE(movements.open(QIODevice::ReadOnly));
  // The bytes are kept because the branch for unrestricted rights deletes the file and has to
  // write it back.
  const QByteArray kept = movements.readAll();
  movements.close();
  QFile::setPermissions(arc, QFileDevice::Permissions());
  // This tries out whether the permissions just removed have any effect for the current user,
  // instead of asking who the user is.
  const bool readsAnyFile = QFile(arc).open(QIODevice::ReadOnly);
  if (readsAnyFile) {
    ASSERT_TRUE(QFile::remove(arc));
    ASSERT_TRUE(QDir().mkdir(arc));
    ASSERT_FALSE(QFile(arc).open(QIODevice::ReadOnly));
  }
  // Had the unreadable file been taken for an empty one, the posting would start a new chain and
  // the old movement would be lost.
  EXPECT_FALSE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  if (readsAnyFile) {
    ASSERT_TRUE(QDir().rmdir(arc));
    ASSERT_TRUE(movements.open(QIODevice::WriteOnly));
    ASSERT_EQ(movements.write(kept), kept.size());
    movements.close();
  }
  QFile::setPermissions(arc, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // One movement, as before: the refused posting left neither a record nor a changed key.
  EXPECT_EQ(load(rossi).size(), 1);
}

TEST_F(StatementStoreTest, AMissingMovementFileIsCreatedOnlyWhenTheUserSaysSo) {
  clients->DAT.CreatoEC_Ok = false;
  // Answers are given by button number and must be queued before the call that asks: 2 refuses, 1
  // accepts.
  port.answerNext(2);  // "Archivio E/C Vuoto, Lo creo": No
  EXPECT_FALSE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  // A refusal must not leave even an empty file behind, or the next posting would find one and
  // have no reason to ask.
  EXPECT_FALSE(QFile::exists(path(accounts::StatementFileKind::Movements)));
  port.answerNext(1);
  EXPECT_TRUE(post(rossi, 10, QStringLiteral("Ns Fattura"), QStringLiteral("15"), 122, 0, 15));
  EXPECT_EQ(load(rossi).size(), 1);
  // A movement without a party is refused with a message rather than posted to no chain.
  EXPECT_FALSE(accounts::PostStatementMovement({.archive = clients}));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Aggiornamento E/C")));
}

// A script of postings and of other changes to the statement files, run twice from empty files:
// once as the program runs (a posting after its party's last movement appended at the chain's
// end), once with every chain read whole at each posting. Both leave the same files.
struct ChainStep {
  enum class Kind {
    Post,          // a movement posted to the party
    Remove,        // the party's movement of document `number` removed
    OtherStation,  // another station appends a movement at the party's chain end
    UndonePost,    // a movement posted by a posting run that is then put back
  };
  Kind kind = Kind::Post;
  int party = 7;
  int day = 1, month = 1;
  int number = 0;
};
struct ChainCase {
  const char* name;
  int descriptionCase = 1;  // the company's description case: 0 capitals
  std::vector<ChainStep> steps;
};

class StatementChainEndTest : public StatementStoreTest {
 protected:
  // EndsKept lets the store use the chain ends it remembers from one step to the next. ReadWhole
  // makes it forget them before each step, so a posting has to read the chain; that run is the
  // reference for the other.
  enum class Chains { EndsKept, ReadWhole };

  storage::ELEM* partyOf(const ChainStep& s) const { return s.party == 7 ? rossi : bianchi; }
  // This overload hides the longer post of the base class. The debit follows the number, 15 for
  // document 5, so movements mixed up in a chain also show in the amounts.
  bool post(const ChainStep& s) {
    return accounts::PostStatementMovement({.archive = clients,
                                            .party = partyOf(s),
                                            .day = s.day,
                                            .month = s.month,
                                            .year = 2026,
                                            .documentYear = 2026,
                                            .description = QStringLiteral("Ns Fattura"),
                                            .reference = QString::number(s.number),
                                            .debit = 10.0 + s.number,
                                            .number = s.number});
  }
  // What another station's posting leaves: a record appended and linked from the party's last one.
  void appendAsAnotherStation(const ChainStep& s) {
    // The record is written straight to the file, past PostStatementMovement, so the store gets no
    // word of it and its remembered end goes stale, as it would with a real second station.
    accounts::MapStatementKeys(clients, false);
    accounts::StatementFile movements = accounts::MovementFile(clients);
    ASSERT_TRUE(movements.open({.write = true}));
    QList<qint32> positions;
    QList<QByteArray> records;
    // Positions and records are filled side by side in chain order, so the last entry of each
    // describes the chain's end.
    accounts::ReadChain(movements, accounts::ReadStatementHead(clients, partyOf(s)), positions, records);
    ASSERT_FALSE(records.isEmpty());
    accounts::StatementMovementRecord last = accounts::DecodeStatementMovement(records.last());
    // The copy must be taken before the link of the last record is changed: the new record
    // inherits the end-of-chain mark, and the party with it. Copied one line later, it would point
    // at itself.
    accounts::StatementMovementRecord added = last;
    // The count equals the position the appended record will get. After four postings the records
    // are 0 to 3, so record 3 now links to 4. It has to be read before the append, which raises
    // the count.
    last.next = movements.count();
    added.data.day = s.day;
    added.data.month = s.month;
    added.data.description = QStringLiteral("Altra postazione");
    // The number lies far above the 1000 from which each script run restarts the counter, so it
    // cannot meet one given out in the script.
    added.data.progressive = 90000 + s.number;
    // The new record is written first and the link to it second, so the chain never points past
    // the end of the file.
    ASSERT_TRUE(movements.write(movements.count(), accounts::EncodeStatementMovement(added)));
    ASSERT_TRUE(movements.write(positions.last(), accounts::EncodeStatementMovement(last)));
  }
  // A failed ASSERT leaves this function alone; runScript then goes on with the next step.
  void run(const ChainStep& s) {
    switch (s.kind) {
      case ChainStep::Kind::Post: ASSERT_TRUE(post(s)); break;
      case ChainStep::Kind::Remove:
        ASSERT_EQ(accounts::RemoveStatementMovement(
                      {.archive = clients, .party = partyOf(s), .documentYear = 2026, .number = s.number}),
                  documents::TakenBack::Removed);
        break;
      case ChainStep::Kind::OtherStation: appendAsAnotherStation(s); break;
      // The journal must be begun before the posting so that Undo can put the files back. An end
      // remembered from the undone posting would name a record that is gone, and the next step
      // shows whether it was dropped.
      case ChainStep::Kind::UndonePost: {
        documents::PostingJournal journal;
        journal.NoteDocument({1, 2026, 0, s.number});
        ASSERT_TRUE(journal.Begin());
        ASSERT_TRUE(post(s));
        ASSERT_TRUE(journal.Undo());
        break;
      }
    }
  }
  // The script from empty files: the key and movement files it leaves and each party's statement.
  QStringList runScript(const ChainCase& c, Chains chains) {
    const QString movements = path(accounts::StatementFileKind::Movements);
    QFile::remove(path(accounts::StatementFileKind::Keys));
    QFile::remove(movements);
    // Chain ends are remembered by movement file. The file was just deleted, so ends from the
    // previous run would point into nothing.
    accounts::ForgetChainEnds(movements);
    // Both runs must start from the same entry number, or their files would differ for a reason
    // that has nothing to do with the chains.
    accounts::JournalCounters().NextStatementEntryNumber = 1000;
    core::SystemData().DescriptionCaseMode = c.descriptionCase;
    for (const ChainStep& s : c.steps) {
      if (chains == Chains::ReadWhole) accounts::ForgetChainEnds(movements);
      run(s);
    }
    // The bytes are taken before the statements are loaded, so the comparison covers what the
    // steps left. Hex keeps a mismatch readable in the test's output.
    QStringList out = {QString::fromLatin1(bytesOf(accounts::StatementFileKind::Keys).toHex()),
                       QString::fromLatin1(bytesOf(accounts::StatementFileKind::Movements).toHex())};
    for (storage::ELEM* party : {rossi, bianchi})
      for (const accounts::StatementMovementData& d : load(party))
        out << QStringLiteral("%1 %2/%3 %4 %5")
                   .arg(party->CodiceInt)
                   .arg(d.day)
                   .arg(d.month)
                   .arg(d.description)
                   .arg(d.debit);
    return out;
  }
};

// Postings to the party of `party`, one a day from `first` on.
std::vector<ChainStep> ChainPostings(int party, int first, int count) {
  // Months are cut at 28 days so that each date is valid: offset 27 is 28 January and offset 28 is
  // 1 February. Numbers run one ahead of the offset, so first 20 and count 3 give documents 21 to
  // 23 on 21 to 23 January.
  std::vector<ChainStep> steps;
  for (int i = 0; i < count; ++i)
    steps.push_back(
        {.party = party, .day = 1 + (first + i) % 28, .month = 1 + (first + i) / 28, .number = first + i + 1});
  return steps;
}
std::vector<ChainStep> ChainScript(std::initializer_list<std::vector<ChainStep>> parts) {
  return testing_support::JoinedSteps(parts);
}

TEST_F(StatementChainEndTest, PostingsAtTheChainsEndLeaveTheFilesOfAWholeRead) {
  using K = ChainStep::Kind;
  // Each posting to party 7 is followed by one to party 9 on the same day, numbered 100 higher, so
  // neither chain has two neighbouring records.
  std::vector<ChainStep> interleaved;
  for (const ChainStep& s : ChainPostings(7, 0, 20)) {
    interleaved.push_back(s);
    interleaved.push_back({.party = 9, .day = s.day, .month = s.month, .number = 100 + s.number});
  }
  // Each case puts the remembered end to a different test. The removal takes document 5, the end
  // itself, so document 6 must link from document 4. The other station adds 10 January before the
  // postings of 11 to 13 January. The undone posting is also of 10 January, but those after it are
  // of 6 to 8 January, so a leftover end would misplace them.
  const ChainCase cases[] = {
      {"first posting", 1, ChainPostings(7, 0, 1)},
      {"a long chain", 1, ChainPostings(7, 0, 60)},
      {"chains interleaved between parties", 1, interleaved},
      {"an earlier movement among later ones", 1,
       ChainScript({ChainPostings(7, 10, 5), {{.day = 2, .month = 1, .number = 90}}, ChainPostings(7, 20, 3)})},
      {"the same day as the last", 1, ChainScript({ChainPostings(7, 0, 3), {{.day = 3, .month = 1, .number = 91}}})},
      {"descriptions in capitals", 0, ChainScript({ChainPostings(7, 0, 5), ChainPostings(9, 0, 2)})},
      {"a removal", 1,
       ChainScript({ChainPostings(7, 0, 5), {{.kind = K::Remove, .number = 5}}, ChainPostings(7, 5, 3)})},
      {"another station's posting", 1,
       ChainScript(
           {ChainPostings(7, 0, 4), {{.kind = K::OtherStation, .day = 10, .number = 1}}, ChainPostings(7, 10, 3)})},
      {"a posting run put back", 1,
       ChainScript(
           {ChainPostings(7, 0, 4), {{.kind = K::UndonePost, .day = 10, .number = 50}}, ChainPostings(7, 5, 3)})},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // runScript clears files, ends and counter itself, so the two runs do not depend on their
    // order.
    const QStringList whole = runScript(c, Chains::ReadWhole);
    const QStringList kept = runScript(c, Chains::EndsKept);
    EXPECT_EQ(kept, whole);
  }
}

TEST_F(StatementChainEndTest, APostingAfterTheLastMovementReadsOnlyTheChainsEnd) {
  // Fifty postings reach 22 February: offset 49 is day 22 of month 2. The posting of 20 March
  // below therefore sorts after the end.
  for (const ChainStep& s : ChainPostings(7, 0, 50)) ASSERT_TRUE(post(s));
  accounts::StatementFileStats() = {};
  ASSERT_TRUE(post({.day = 20, .month = 3, .number = 200}));
  EXPECT_EQ(accounts::StatementFileStats().movementsRead, 1);     // the last record, compared
  EXPECT_EQ(accounts::StatementFileStats().movementsWritten, 2);  // appended, and linked
  EXPECT_EQ(load(rossi).size(), 51);
  // One sorting before the end reads the chain.
  accounts::StatementFileStats() = {};
  // 1 January sorts before the end, so the place has to be looked for in the chain: all 51 records
  // are read, the 50 and the one of 20 March. The statistics are cleared after the load above,
  // whose reads would count too.
  ASSERT_TRUE(post({.day = 1, .month = 1, .number = 201}));
  EXPECT_EQ(accounts::StatementFileStats().movementsRead, 51);
}

// Key files of `total` records of which `deleted` are deleted; party 7's key is the last, with
// a chain of two movements.
class StatementCompactionTest : public StatementStoreTest {
 protected:
  void writeFiles(int total, int deleted) {
    QList<QByteArray> keys;
    // These keys belong to parties the archive does not hold, and they point at record 99, which
    // the three-record movement file does not have. The first ones, as many as asked, are marked
    // deleted.
    for (int i = 0; i < total - 1; ++i) keys << accounts::EncodeStatementKey({1000 + i, 99, i < deleted ? 'A' : 'N'});
    // Party 7's key lies at record total - 1 and points at movement 1, because record 0 is the
    // deleted stray. Compaction thus has to change both numbers.
    keys << accounts::EncodeStatementKey({7, 1, 'N'});
    writeRecords(accounts::StatementFileKind::Keys, keys);
    accounts::StatementMovementRecord a, b;
    a.data = {.day = 1, .month = 3, .year = 2021, .description = QStringLiteral("Primo"), .progressive = 1};
    a.party = b.party = 7;
    a.next = 2;
    b.data = {.day = 2, .month = 3, .year = 2021, .description = QStringLiteral("Secondo"), .progressive = 2};
    // The stray copies the first movement, link included, but no key leads to it. Placed at record
    // 0, it makes the live chain move when it is dropped.
    accounts::StatementMovementRecord stray = a;
    stray.status = 'A';
    writeRecords(accounts::StatementFileKind::Movements,
                 {accounts::EncodeStatementMovement(stray), accounts::EncodeStatementMovement(a),
                  accounts::EncodeStatementMovement(b)});
  }
};

TEST_F(StatementCompactionTest, RunsWithMoreThanAFifthOfTheKeysDeleted) {
  // A fifth of 1500 is 300, so 301 deleted keys are just enough.
  writeFiles(1500, 301);
  const QByteArray oldKeys = bytesOf(accounts::StatementFileKind::Keys);
  accounts::MapStatementKeys(clients, true);
  // One key is left of 1500: the deleted ones go, and so do the live ones of parties not in the
  // archive. Its chain now starts at 0 instead of 1, as the stray is gone.
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), accounts::EncodeStatementKey({7, 0, 'N'}));
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Movements).size(), 2 * accounts::kStatementMovementSize);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::SavedKeys), oldKeys);
  // The element must follow its key from record 1499 to 0, or later postings would go to the wrong
  // key.
  EXPECT_EQ(rossi->NREC_FILE1, 0);
  const QList<accounts::StatementMovementData> list = load(rossi);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].description, QStringLiteral("Secondo"));
}

TEST_F(StatementCompactionTest, DoesNotRunAtAFifthOrWhenTheCopiesCannotBeMade) {
  // A fifth of 1505 is exactly 301, and the limit has to be exceeded, not reached.
  writeFiles(1505, 301);
  const QByteArray keys = bytesOf(accounts::StatementFileKind::Keys);
  accounts::MapStatementKeys(clients, true);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), keys);
  // Mapping still does its work without compaction: the element points at the last key, 1505 - 1.
  EXPECT_EQ(rossi->NREC_FILE1, 1504);

  // The counts that do lead to compaction are used again, so that the failing copy is what stops
  // it.
  writeFiles(1500, 301);
  const QByteArray before = bytesOf(accounts::StatementFileKind::Keys);
  const QByteArray movements = bytesOf(accounts::StatementFileKind::Movements);
  // A folder takes the place of the saved movements. Since the old files could not be kept, the
  // live ones must stay byte for byte as they are.
  ASSERT_TRUE(QDir().mkpath(path(accounts::StatementFileKind::SavedMovements)));  // the copy cannot be written
  accounts::MapStatementKeys(clients, true);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Keys), before);
  EXPECT_EQ(bytesOf(accounts::StatementFileKind::Movements), movements);
  EXPECT_EQ(load(rossi).size(), 2);
}

}  // namespace
