// The customers' personal price-list store on real files: record reuse and the free list
// checked on the file's bytes, damaged chains, discounts kept in one byte, the update from a
// document, a full disk, and two stations updating at once.
#include "masters/customer_price_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <climits>

#include "core/binary_record.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"
#include "support/worker_processes.h"

namespace {

using namespace masters;

// Ends a chain, marks an index slot without a list, and stands as the client of a record that is
// free. The chain walker takes only numbers below it as record numbers.
constexpr qint32 kNone = kNoPriceRecord;

// One price record decoded from the raw bytes, without the store's own loader. The fields stand in
// the order in which record() fills them, so the two must change together.
struct StoredRecord {
  qint32 next, client;
  char status;
  double price;
  int discount2, discount3;
  QString code;
};

// The archive number set here is the 7 in ARTCL_7.DTT and ARTCL_7.KEY, which the fixture reads by
// name. The worker process calls this too, so both sides open the same pair of files.
void UsePriceFolder(const QString& folder) {
  core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(folder);
  storage::ClientsArchive()->NUMARCH = 7;
}

// The initialiser runs first, so that the fields a test does not set hold the store's defaults.
CustomerPriceEntry Entry(const QString& code, double price) {
  CustomerPriceEntry e;
  InitCustomerPriceEntry(e);
  e.code = code;
  e.price = price;
  return e;
}

// Replaces the shared list in memory and saves it for the client, with prices 1, 2, 3 and so on in
// the order of the codes. An empty list of codes saves an empty price list. The assertion sits in
// a helper, so a failure leaves the helper but not the test that called it.
void SaveCodes(int client, const QStringList& codes) {
  ClearCustomerPriceList();
  double price = 1;
  for (const QString& c : codes) CustomerPrices().Entries.append(Entry(c, price++));
  ASSERT_TRUE(SaveCustomerPriceList(client));
}

// Loads into the shared CustomerPrices(), so whatever entries a test has prepared there are gone
// after this call.
QStringList LoadedCodes(int client) {
  LoadCustomerPriceList(client, true);
  QStringList codes;
  for (const CustomerPriceEntry& e : CustomerPrices().Entries) codes << e.code;
  return codes;
}

// A sales line of the current document.
void AddLine(const QString& code, double price, int sc2 = 0, int sc3 = 0) {
  // The line joins the current document's own list, and FreeDocumentLines releases it. The
  // discounts go in as given, even outside 0 to 255, since the update has to bring them into
  // range.
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = code;
  line->REC.QTA1 = 2;
  line->REC.PRZ = price;
  line->REC.SC2 = sc2;
  line->REC.SC_3 = sc3;
  documents::AppendDocumentLine(line);
}

class CustomerPriceListTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Needs the base SetUp to have run, as the data folder comes from there. Mode 2 below lets an
    // update start a list for a client who has none.
    UsePriceFolder(dataFolder());
    documents::DocParams().DocUpdateCustomPriceLists = 2;
  }
  void TearDown() override {
    // The document's lines are global state and would otherwise still be there for the next test.
    documents::FreeDocumentLines();
    DataFolderTest::TearDown();
  }
  // Reads the file anew at each call, so a test that wants to compare with an earlier state has to
  // keep its own copy of the bytes.
  QByteArray dtt() const { return readFile(QStringLiteral("ARTCL_7.DTT")); }
  // Counts record 0 as well, which heads the free list and holds no price: four price records give
  // 5.
  qint64 dttCount() const { return dtt().size() / kCustomerPriceRecordSize; }
  // Offsets of the stored layout: link at 0, client at 4, status at 8, an eight-byte price at 9,
  // the second and third discount in one byte each at 31 and 32, the code from 33. Record n starts
  // at n times the record size.
  StoredRecord record(qint64 n) const {
    const core::BinaryRecord r(dtt().mid(n * kCustomerPriceRecordSize, kCustomerPriceRecordSize));
    return {r.i32(0), r.i32(4), char(r.u8(8)), r.f64(9), r.u8(31), r.u8(32), r.shortString(33, 45)};
  }
  // The index has four bytes for each client code, holding the number of the first record of the
  // list: client 5 is at byte 20.
  qint32 key(int code) const {
    return core::BinaryRecord(readFile(QStringLiteral("ARTCL_7.KEY")).mid(code * 4, 4)).i32(0);
  }
  // The record numbers of a chain as the file links them.
  QList<qint64> chain(qint64 first) const {
    QList<qint64> numbers;
    // Stops at kNone and at 0, which is the free-list head and no list entry. The limit of 100
    // ends the walk when links form a ring.
    for (qint64 r = first; r > 0 && r < kNone && numbers.size() < 100; r = record(r).next) numbers << r;
    return numbers;
  }
};

TEST_F(CustomerPriceListTest, NewListsAreChainedAndIndexedWithGapsMarked) {
  // Saving client 5 first makes the index run from 0 to 5, which is six slots or 24 bytes, and
  // leaves 0 to 4 as gaps.
  SaveCodes(5, {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")});
  EXPECT_EQ(readFile(QStringLiteral("ARTCL_7.KEY")).size(), 6 * 4);
  for (int code : {0, 1, 2, 3, 4}) EXPECT_EQ(key(code), kNone) << code;
  EXPECT_EQ(key(5), 1);
  EXPECT_EQ(chain(1), (QList<qint64>{1, 2, 3}));
  // Record 0 links to the first free record. Nothing has been freed yet, so its link is kNone.
  const StoredRecord head = record(0);
  EXPECT_EQ(head.next, kNone);
  EXPECT_EQ(head.client, kNone);
  EXPECT_EQ(head.status, 'V');
  EXPECT_EQ(record(2).client, 5);
  EXPECT_EQ(record(2).status, 'N');
  EXPECT_EQ(record(2).code, QStringLiteral("A2"));
  EXPECT_EQ(LoadedCodes(5), (QStringList{"A1", "A2", "A3"}));
  // A code of 0 or below is kept at index record 1.
  SaveCodes(-4, {QStringLiteral("Z")});
  // Records 1 to 3 belong to client 5 and none is free, so the new entry goes to record 4.
  EXPECT_EQ(key(1), 4);
  EXPECT_EQ(LoadedCodes(-4), QStringList{"Z"});
}

// A save never writes over the list it replaces: the new chain takes free records, then records
// past the end, and the old records then head the free list in their order.
TEST_F(CustomerPriceListTest, ANewChainTakesFreeThenAppendedRecordsAndFreesTheOldOne) {
  SaveCodes(1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});  // 1 2 3
  SaveCodes(2, {QStringLiteral("X"), QStringLiteral("Y")});                       // 4 5
  SaveCodes(1, {QStringLiteral("A")});                                            // 6; 1 2 3 freed in order
  // The old records 1 to 3 are still in use while the new chain is written, so the entry goes past
  // the end to 6 although it would fit in 1.
  EXPECT_EQ(chain(key(1)), QList<qint64>{6});
  EXPECT_EQ(chain(record(0).next), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(record(3).next, kNone);
  EXPECT_EQ(record(3).client, kNone);
  EXPECT_EQ(record(3).status, 'V');
  EXPECT_EQ(record(3).code, QString());
  SaveCodes(3, {QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("S")});
  // Four entries against three free records: 1, 2 and 3 are used up in free-list order, and the
  // fourth is appended at 7, as the file ended at 6.
  EXPECT_EQ(chain(key(3)), (QList<qint64>{1, 2, 3, 7}));
  EXPECT_EQ(record(0).next, kNone);
  SaveCodes(1, {QStringLiteral("A"), QStringLiteral("B")});  // 8 9; 6 freed
  EXPECT_EQ(chain(key(1)), (QList<qint64>{8, 9}));
  // Record 6 was the old list of client 1. It became free only after 8 and 9 had been written, so
  // it is left over for a later save.
  EXPECT_EQ(chain(record(0).next), QList<qint64>{6});
  EXPECT_EQ(LoadedCodes(1), (QStringList{"A", "B"}));
  EXPECT_EQ(LoadedCodes(2), (QStringList{"X", "Y"}));
  EXPECT_EQ(LoadedCodes(3), (QStringList{"P", "Q", "R", "S"}));
}

TEST_F(CustomerPriceListTest, AnEmptiedListFreesEveryRecordAndClearsItsIndex) {
  SaveCodes(2, {QStringLiteral("X")});                                            // 1
  SaveCodes(1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});  // 2 3 4
  SaveCodes(2, {});                                                               // 1 freed
  SaveCodes(1, {QStringLiteral(""), QStringLiteral("")});                         // entries without code are dropped
  EXPECT_EQ(key(1), kNone);
  EXPECT_EQ(key(2), kNone);
  EXPECT_EQ(record(0).next, 2);
  // A freed chain goes in front of what was free before. Record 1 was freed first, then 2, 3 and 4
  // were put ahead of it, which gives 2, 3, 4, 1.
  EXPECT_EQ(chain(record(0).next), (QList<qint64>{2, 3, 4, 1}));
  for (qint64 r = 1; r < dttCount(); ++r) {
    EXPECT_EQ(record(r).client, kNone) << r;
    EXPECT_EQ(record(r).status, 'V') << r;
    EXPECT_EQ(record(r).code, QString()) << r;
  }
  EXPECT_EQ(dttCount(), 5);  // the file never shrinks
  EXPECT_TRUE(LoadedCodes(1).isEmpty());
}

TEST_F(CustomerPriceListTest, ADamagedChainNeverOverwritesOrFreesAnotherClientsRecord) {
  SaveCodes(1, {QStringLiteral("A"), QStringLiteral("B")});  // 1 2
  SaveCodes(2, {QStringLiteral("X")});                       // 3
  // Record 2 of client 1 now points into client 2's record.
  QByteArray bytes = dtt();
  // Changes the link in the first four bytes of record 2 and puts the record back in place, so
  // that the chain of client 1 runs 1, 2, 3 and ends in a record whose client field says 2.
  core::BinaryRecord r2(bytes.mid(2 * kCustomerPriceRecordSize, kCustomerPriceRecordSize));
  r2.setI32(0, 3);
  bytes.replace(2 * kCustomerPriceRecordSize, kCustomerPriceRecordSize, r2.bytes());
  writeFile(QStringLiteral("ARTCL_7.DTT"), bytes);
  const QByteArray otherBefore = dtt().mid(3 * kCustomerPriceRecordSize, kCustomerPriceRecordSize);

  // Four entries against two old records: a save that trusted the links would take record 3 for
  // its own. Comparing the bytes of that record shows any change to it, its link included.
  SaveCodes(1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
  EXPECT_EQ(dtt().mid(3 * kCustomerPriceRecordSize, kCustomerPriceRecordSize), otherBefore);
  EXPECT_EQ(LoadedCodes(1), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(LoadedCodes(2), QStringList{"X"});

  // Emptying the list walks the old chain only to free it, which is the other way record 3 could
  // be lost.
  SaveCodes(1, {});
  EXPECT_EQ(dtt().mid(3 * kCustomerPriceRecordSize, kCustomerPriceRecordSize), otherBefore);
  EXPECT_EQ(LoadedCodes(2), QStringList{"X"});
}

TEST_F(CustomerPriceListTest, DiscountsAreClampedToOneByteOnInsertAndUpdate) {
  struct Case {
    int sc2, sc3, stored2, stored3;
  };
  // Each discount is tried below 0 and above 255, and the last case shows that 12 and the limit
  // 255 itself stay as they are.
  const Case cases[] = {{-5, 300, 0, 255}, {300, -5, 255, 0}, {12, 255, 12, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sc2 << " " << c.sc3);
    // Client 9 and the date are the same in each round, so the first round inserts ART1 and the
    // later ones update that entry. The size check below would fail if a second entry were added.
    documents::FreeDocumentLines();
    AddLine(QStringLiteral("ART1"), 10, c.sc2, c.sc3);
    UpdateCustomerPriceListFrom(9, documents::DocParams().DocUpdateCustomPriceLists, documents::Doc().CurrentDocLines,
                                12, 12, 2026);
    LoadCustomerPriceList(9, true);
    ASSERT_EQ(CustomerPrices().Entries.size(), 1);
    EXPECT_EQ(CustomerPrices().Entries[0].discount2, c.stored2);
    EXPECT_EQ(CustomerPrices().Entries[0].discount3, c.stored3);
    // The list has one entry, so the record the index points to is that entry. The bytes are
    // checked as well as the loaded values.
    EXPECT_EQ(record(key(9)).discount2, c.stored2);
    EXPECT_EQ(record(key(9)).discount3, c.stored3);
  }
  ClearCustomerPriceList();
  // Goes straight to the save without a document update, which shows that saving limits the
  // discounts by itself.
  CustomerPriceEntry e = Entry(QStringLiteral("ART2"), 5);
  e.discount2 = -5;
  e.discount3 = 300;
  CustomerPrices().Entries.append(e);
  ASSERT_TRUE(SaveCustomerPriceList(10));
  EXPECT_EQ(record(key(10)).discount2, 0);
  EXPECT_EQ(record(key(10)).discount3, 255);
}

TEST_F(CustomerPriceListTest, TheUpdateFollowsDatesModesAndPricedLines) {
  AddLine(QStringLiteral("art1"), 10);
  AddLine(QStringLiteral("ART2"), 0);  // no price
  AddLine(QString(), 7);               // no code
  UpdateCustomerPriceListFrom(3, documents::DocParams().DocUpdateCustomPriceLists, documents::Doc().CurrentDocLines, 10,
                              12, 2026);
  // The lower-case code is stored in capitals, and the lines without a price or a code leave no
  // entry.
  EXPECT_EQ(LoadedCodes(3), QStringList{"ART1"});
  documents::FreeDocumentLines();
  AddLine(QStringLiteral("ART1"), 8);
  UpdateCustomerPriceListFrom(3, documents::DocParams().DocUpdateCustomPriceLists, documents::Doc().CurrentDocLines, 1,
                              12, 2026);  // an older document changes nothing
  LoadCustomerPriceList(3, true);
  EXPECT_EQ(CustomerPrices().Entries[0].price, 10);
  UpdateCustomerPriceListFrom(3, documents::DocParams().DocUpdateCustomPriceLists, documents::Doc().CurrentDocLines, 10,
                              12, 2026);  // the same date overwrites
  LoadCustomerPriceList(3, true);
  EXPECT_EQ(CustomerPrices().Entries[0].price, 8);
  // Mode 1 gives no list to a client without one; mode 2 does.
  documents::DocParams().DocUpdateCustomPriceLists = 1;
  UpdateCustomerPriceListFrom(4, documents::DocParams().DocUpdateCustomPriceLists, documents::Doc().CurrentDocLines, 10,
                              12, 2026);
  EXPECT_TRUE(LoadedCodes(4).isEmpty());
  // Client 3 already has a list, so mode 1 still updates it. The code is the same, so the list
  // keeps its single entry.
  UpdateCustomerPriceListFrom(3, documents::DocParams().DocUpdateCustomPriceLists, documents::Doc().CurrentDocLines, 11,
                              12, 2026);
  EXPECT_EQ(LoadedCodes(3), QStringList{"ART1"});
  documents::DocParams().DocUpdateCustomPriceLists = 0;
  UpdateCustomerPriceListFrom(4, documents::DocParams().DocUpdateCustomPriceLists, documents::Doc().CurrentDocLines, 10,
                              12, 2026);
  EXPECT_TRUE(LoadedCodes(4).isEmpty());
}

// The print window updates a client's prices from a document read as a value: a line called
// "OMAGGIO" in a document of 2026 is no free gift and sets its price, one in a document of 2018 is
// and sets none, whatever the year of the document the editor holds.
TEST_F(CustomerPriceListTest, AFreeGiftOfADocumentIsJudgedByItsOwnYear) {
  core::SystemData().VatOnFreeGoods = true;  // the free-gift rule is what the update reads here
  // Each case has its own client, so the list of one cannot hide the result of the other.
  const struct {
    int documentYear, shownYear, client;
    QStringList expected;
  } cases[] = {{2026, 2018, 5, {"ART1"}}, {2018, 2026, 6, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.documentYear);
    documents::FreeDocumentLines();
    AddLine(QStringLiteral("ART1"), 10);
    documents::Doc().CurrentDocLines->REC.DSCR = QStringLiteral("Campione OMAGGIO");
    documents::DocumentLines lines;
    // The line is copied into a list of its own, so the update gets a line that is not the
    // editor's.
    lines.append(*documents::Doc().CurrentDocLines);
    // The editor's year is the opposite one in each case. A judgement by that year would swap the
    // results: client 5 would get nothing and client 6 would get ART1.
    documents::DocHeader().DAA = quint16(c.shownYear);  // the document the editor holds
    UpdateCustomerPriceListFrom(c.client, 2, lines.first(), 10, 12, c.documentYear);
    EXPECT_EQ(LoadedCodes(c.client), c.expected);
  }
}

TEST_F(CustomerPriceListTest, LookupsFormatPriceDateAndDiscounts) {
  ClearCustomerPriceList();
  CustomerPriceEntry e = Entry(QStringLiteral("ART1"), 12.5);
  // The entry stays in memory and is not saved, because the lookups below read the list in
  // CustomerPrices().
  e.day = 3;
  e.month = 11;
  e.year = 2026;
  e.discount1 = 10;
  e.discount2 = 5;
  CustomerPrices().Entries.append(e);
  // The code is found whatever its case, day and month get two digits, and the third discount,
  // left at its default, does not appear. The call also leaves the bare price in
  // LastCustomerPriceText.
  EXPECT_EQ(GetCustomerPriceSummary(QStringLiteral("art1")), QStringLiteral("12,50 03/11/2026 (10+5)"));
  EXPECT_EQ(CustomerPrices().LastCustomerPriceText, QStringLiteral("12,50"));
  // For a code not in the list the caller's own text comes back unchanged, while the summary
  // further down gives an empty string.
  EXPECT_EQ(GetCustomerPriceText(QStringLiteral("ART9"), QStringLiteral("7,00")), QStringLiteral("7,00"));
  EXPECT_EQ(GetCustomerDiscountText(QStringLiteral("ART1"), QString()), QStringLiteral("10+5"));
  EXPECT_EQ(GetCustomerPriceSummary(QStringLiteral("ART9")), QString());
}

TEST_F(CustomerPriceListTest, LoadingReadsTheIndexRecordAndTheEntriesOnce) {
  SaveCodes(2, {QStringLiteral("X"), QStringLiteral("Y")});
  SaveCodes(1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  // The save above left the list of client 1 in memory. Clearing it makes the next call read the
  // files.
  ClearCustomerPriceList();
  CustomerPrices().RecordsRead = 0;
  EnsureCustomerPriceList(1);
  // One index record and the three entries of client 1. The records of client 2 in the same file
  // are not read, and the second call adds nothing because the list is already loaded.
  EXPECT_EQ(CustomerPrices().RecordsRead, 1 + 3);
  EnsureCustomerPriceList(1);
  EXPECT_EQ(CustomerPrices().RecordsRead, 1 + 3);
}

TEST_F(CustomerPriceListTest, AFullDiskIsReportedAndKeepsTheOldRecords) {
  SaveCodes(1, {QStringLiteral("A")});
  const QByteArray before = dtt();
  const QByteArray keyBefore = readFile(QStringLiteral("ARTCL_7.KEY"));
  ClearCustomerPriceList();
  for (const char* c : {"A", "B", "C", "D"}) CustomerPrices().Entries.append(Entry(QString::fromLatin1(c), 2));
  {
    // The limit is the file's present length. The old record of A is not free during the save, so
    // the new chain would have to go past the end and cannot be written. The inner block ends the
    // limit before the files are read back.
    testing_support::FullDisk full(before.size());
    EXPECT_FALSE(SaveCustomerPriceList(1));
  }
  EXPECT_EQ(dtt(), before);
  EXPECT_EQ(readFile(QStringLiteral("ARTCL_7.KEY")), keyBefore);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("I dati precedenti sono stati mantenuti")));
  EXPECT_EQ(LoadedCodes(1), QStringList{"A"});
}

// Two stations update the personal prices of their own clients at the same time.
namespace customer_price_worker {
// 40 rounds over four clients give each client ten updates, so its list is rewritten again and
// again while the other station works.
constexpr int kRounds = 40;
constexpr int kClientsPerStation = 4;
// The parent test passes the folder and the station number to its workers under these names.
const char* const kFolderVariable = "BRISOVAL_PRICE_LIST_WORKER_FOLDER";
const char* const kStationVariable = "BRISOVAL_PRICE_LIST_WORKER_STATION";
// Station 1 gets clients 11 to 14 and station 2 gets 21 to 24, so no client is shared. Round 5 of
// station 1 goes to 11 + 5 % 4 = 12.
int ClientOf(int station, int round) { return station * 10 + round % kClientsPerStation + 1; }
}  // namespace customer_price_worker

TEST_F(CustomerPriceListTest, TwoStationsUpdatingDifferentClientsLoseNothing) {
  using namespace customer_price_worker;
  core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(dataFolder());
  // The shared lock file has to exist before the workers start, since they run in multi-user mode
  // on this folder.
  ASSERT_TRUE(core::CreateInfoMuFile());
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("CustomerPriceListWorker.DISABLED_UpdateOwnClients"),
      testing_support::StationEnvironments(kFolderVariable, dataFolder(), kStationVariable, 2)));
  for (int station = 1; station <= 2; ++station)
    for (int c = 1; c <= kClientsPerStation; ++c) {
      const int client = station * 10 + c;
      QStringList expected;
      // New codes join the end of a list, so the rounds must come back in order: client 11 has
      // S1-0, S1-4 and so on up to S1-36. The clients differ but both stations draw records from
      // one file and one free list, so an update lost between them shows as a missing code.
      for (int round = 0; round < kRounds; ++round)
        if (ClientOf(station, round) == client) expected << QStringLiteral("S%1-%2").arg(station).arg(round);
      EXPECT_EQ(LoadedCodes(client), expected) << client;
    }
}

// The station process of the test above, run only when that test starts it.
TEST(CustomerPriceListWorker, DISABLED_UpdateOwnClients) {
  using namespace customer_price_worker;
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  // A station variable that is unset or not a number reads as 0, so a run without the parent's
  // environment is skipped and touches no files.
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  // The worker has no fixture, so it sets up the folders, the multi-user state and the update mode
  // itself, beginning from cleared state.
  core::ResetAllState();
  core::WorkingFolders().DataFolder = core::WorkingFolders().SysFolder = folder;
  core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(folder);
  UsePriceFolder(folder);
  core::WS().MultiUserMode = true;
  core::WS().StationCount = 2;
  core::WS().WorkstationUserCode = station;
  // Both stations ask for the same locks all the time. With practically endless retries and a wait
  // that only yields the processor, a busy lock delays an update and does not make it fail.
  core::WS().LockRetryCount = INT_MAX;
  core::MU().LockRetryWait = [](double) { QThread::yieldCurrentThread(); };
  documents::DocParams().DocUpdateCustomPriceLists = 2;
  for (int round = 0; round < kRounds; ++round) {
    documents::FreeDocumentLines();
    // The price starts at 1 and not at 0, because a line without a price would leave no entry.
    AddLine(QStringLiteral("S%1-%2").arg(station).arg(round), round + 1);
    UpdateCustomerPriceListFrom(ClientOf(station, round), documents::DocParams().DocUpdateCustomPriceLists,
                                documents::Doc().CurrentDocLines, 12, 12, 2026);
  }
  documents::FreeDocumentLines();
}

}  // namespace
