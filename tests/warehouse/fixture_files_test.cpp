// Files written by a Free Pascal program with the original packed records
// (tests/data/warehouse/warehouse_fixtures.pas) read and written back byte for byte.
#include <gtest/gtest.h>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "journal_fixture.h"
#include "storage/archive_types.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_store.h"

using namespace warehouse;

namespace {

// Puts a stored file where the warehouse code looks for it, reads it with the ordinary calls and
// packs the result again, so that a wrong size, offset or filler shows up as different bytes. The
// single fields are checked as well, because reading and packing could share the same mistake and
// still agree with each other. Each test ends by adding a record, to see how the existing file
// takes it.
class WarehouseFixtureFilesTest : public warehouse_testing::JournalTest {
 protected:
  static QByteArray fixture(const char* name) {
    QByteArray bytes;
    EXPECT_TRUE(
        core::ReadFileBytes(testing_support::TestDataPath(QStringLiteral("warehouse/") + QLatin1String(name)), bytes));
    return bytes;
  }
};

TEST_F(WarehouseFixtureFilesTest, AnExistingQuantityJournalReadsAndPacksBackByteForByte) {
  const QByteArray original = fixture("PnotaMag_.q24");
  // Record 0 is a blank one, so three records hold two postings.
  ASSERT_EQ(original.size(), 3 * kJournalRecordSize);
  ASSERT_TRUE(core::WriteFileBytes(journalPath(QStringLiteral("PnotaMag_.q24")), original));
  const QList<REC_PNOT2v> postings = ReadJournalPostings(2024, JournalKind::StockQuantity);
  ASSERT_EQ(postings.size(), 2);
  const REC_PNOT2v& first = postings[0];
  EXPECT_EQ(first.NumPN, 1);
  EXPECT_EQ(first.TpMovPN, 9);
  EXPECT_EQ(first.CodArt3, QStringLiteral("VITE"));
  EXPECT_EQ(first.ForCli, QStringLiteral("Modifica Anagrafica"));
  EXPECT_EQ(first.QTA, -3.0);
  const REC_PNOT2v& second = postings[1];
  EXPECT_EQ(second.nBolFat, QStringLiteral("15"));
  EXPECT_EQ(second.PnZona, QStringLiteral("Nord"));
  EXPECT_EQ(second.PnCodProd0, 4);
  EXPECT_EQ(second.PnCodCli3, 13);
  EXPECT_TRUE(second.PnNuovoCli);
  EXPECT_EQ(second.PnIva, 22.0f);
  // The blank record the program builds itself must equal the one that opens the existing file.
  EXPECT_EQ(BlankJournalRecord(), original.left(kJournalRecordSize));
  // n is the record's number in the file, one more than the posting's index, because of the blank
  // record.
  for (int n = 1; n <= 2; ++n)
    EXPECT_EQ(PackJournalRecord(postings[n - 1]), original.mid(n * kJournalRecordSize, kJournalRecordSize)) << n;
  // A new posting goes after them and leaves them as they were.
  REC_PNOT2v third = postings[0];
  // third starts as a copy of posting 1; appending gives it the next number, 3, in the caller's
  // own variable.
  ASSERT_TRUE(AppendJournalPosting(third, JournalKind::StockQuantity));
  EXPECT_EQ(third.NumPN, 3);
  const QByteArray after = journalBytes(QStringLiteral("PnotaMag_.q24"));
  // Not even the blank record at the front may change when a posting is added.
  EXPECT_EQ(after.left(original.size()), original);
  EXPECT_EQ(after.size(), 4 * kJournalRecordSize);
}

TEST_F(WarehouseFixtureFilesTest, AnExistingMasterBillLoadsAndItsRecordsPackBackByteForByte) {
  // The number is part of the names of both the key file and the chain file, so it is set before
  // either is written.
  storage::ArticlesArchive()->NUMARCH = 1;
  const QByteArray chain = fixture("DbaseN_1.DTT");
  ASSERT_TRUE(core::WriteFileBytes(BomKeyFile(), fixture("DbaseN_1.KEY")));
  ASSERT_TRUE(core::WriteFileBytes(BomMasterChainFile(), chain));
  EXPECT_TRUE(ArticleHasBom(2));
  EXPECT_FALSE(ArticleHasBom(1));
  LoadArticleBom(2, BomWarning::Warn);
  // A reference to the shared list, not a copy: later loads and appends change it too.
  const QList<ArtcDbase>& bill = BomStore().BomList;
  ASSERT_EQ(bill.size(), 2);
  EXPECT_EQ(bill[0].Rec.CodArt, QStringLiteral("TESTA"));
  EXPECT_EQ(bill[0].Rec.UM3, QStringLiteral("PZ"));
  EXPECT_EQ(bill[0].Rec.Formula3, QStringLiteral("2*L"));
  EXPECT_EQ(bill[0].Rec.Qta, 2.0);
  EXPECT_EQ(bill[0].Rec.Sfrido, 5.0);
  // An exact comparison works because the cost is kept in double precision; passing through a
  // single would alter 0.35.
  EXPECT_EQ(bill[0].Rec.Costo, 0.35);
  EXPECT_EQ(bill[0].Rec.TipoPdp, 4);
  EXPECT_EQ(bill[0].CodComp, 2);
  EXPECT_EQ(bill[1].Rec.CodArt, QStringLiteral("GAMBO"));
  EXPECT_EQ(bill[1].Rec.Qta, 1.5);
  // Covers the header, the two components and the free record 3.
  for (int n = 0; n < 4; ++n) {
    const QByteArray record = chain.mid(n * kBomRecordSize, kBomRecordSize);
    EXPECT_EQ(PackBomRecord(UnpackBomRecord(record)), record) << n;
  }
  // A third component goes to the free record 3.
  ArtcDbase added;
  added.Rec.CodArt = QStringLiteral("DADO");
  BomStore().BomList.append(added);
  int first = 1;
  // False means the chain still starts at record 1, so the key file needs no change.
  EXPECT_FALSE(SaveBomChain(first, BomMasterChainFile(), 2));
  // Reading the chain back replaces the list, so the three components counted next come from the
  // file.
  LoadBomChain(first, BomMasterChainFile());
  EXPECT_EQ(BomStore().BomList.size(), 3);
  QByteArray after;
  ASSERT_TRUE(core::ReadFileBytes(BomMasterChainFile(), after));
  EXPECT_EQ(after.size(), chain.size()) << "the free record was taken, nothing appended";
  // Record 3 was the only free one, so the header's free list is now empty.
  EXPECT_EQ(UnpackBomRecord(after.left(kBomRecordSize)).next, kNoBomRecord);
}

}  // namespace
