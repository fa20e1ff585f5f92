// The bill-of-materials files on disk: chains saved over old ones with the free list, damaged
// chains, the key file, the packed text, the copy of marked lines' bills, and the bills linked
// to an article field.
#include "warehouse/bom_store.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/binary_record.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"
#include "warehouse/warehouse_services.h"

using namespace warehouse;

namespace {

// Saves and loads bills through the shared BomList, then reads the raw file to see which records
// were used. Record 0 is a header whose next heads the list of free records; the other records
// form chains linked by next and ended by kNoBomRecord. record and walk go straight to the bytes,
// so a fault in the loader can't hide one in the saver, while writeChain and component build files
// by hand. The list is shared state, so it is filled anew before each save.
class BomStoreTest : public testing_support::DataFolderTest {
 protected:
  // Loads a list of components with these codes (quantity 1, 2, ...).
  static void setList(const QStringList& codes) {
    FreeBomList();
    double q = 0;
    for (const QString& code : codes) {
      ArtcDbase node;
      node.Rec.CodArt = code;
      node.Rec.UM3 = QStringLiteral("PZ");
      // Rising quantities tie each component to its place in the list.
      node.Rec.Qta = ++q;
      BomStore().BomList.append(node);
    }
  }
  static QStringList loadedCodes() {
    QStringList codes;
    for (const ArtcDbase& n : BomStore().BomList) codes << n.Rec.CodArt;
    return codes;
  }
  static QByteArray chainBytes() {
    QByteArray bytes;
    core::ReadFileBytes(BomLineChainFile(), bytes);
    return bytes;
  }
  // Reads the file again at each call, so it shows the state after the latest save. Numbers count
  // from the header at 0: record 2 starts at byte 600.
  static BomChainRecord record(int n) {
    return UnpackBomRecord(chainBytes().mid(qsizetype(n) * kBomRecordSize, kBomRecordSize));
  }
  // The record numbers of the chain from first, as stored.
  static QList<int> walk(int first) {
    QList<int> records;
    // Ends at a number that can't be a record, or after 50 records, so a chain that loops can't
    // hang the test.
    for (int n = first; n >= 1 && n < kNoBomRecord && records.size() < 50; n = record(n).next) records << n;
    return records;
  }
  // Saves a new line chain of these codes; its first record.
  static int saveNew(const QStringList& codes) {
    setList(codes);
    int first = kNoBomRecord;
    // The result tells whether first has changed, which is when whoever holds the number must
    // store the new one. Here it goes from kNoBomRecord to a real record. The 5 is the compound's
    // code, written into each record.
    EXPECT_TRUE(SaveLineBomChain(first, 5));
    return first;
  }
  // Writes the line chain file from records (record 0, the header, first).
  static void writeChain(const QList<BomChainRecord>& records) {
    // A record's place in the list becomes its number in the file, so the next values given by the
    // tests are list positions.
    QByteArray bytes;
    for (const BomChainRecord& r : records) bytes += PackBomRecord(r);
    ASSERT_TRUE(core::WriteFileBytes(BomLineChainFile(), bytes));
  }
  static BomChainRecord component(const char* code, int next) {
    BomChainRecord r;
    r.next = next;
    // 'N' marks a record in use; the header and freed records carry 'V'.
    r.state = 'N';
    r.compoundCode = 9;
    r.text = PackBomComponentText(QString::fromLatin1(code), QStringLiteral("PZ"), QString());
    return r;
  }
};

TEST_F(BomStoreTest, AChainIsStoredInThreeHundredByteRecordsAfterItsHeader) {
  // The archive's number is part of the file name, so it must be set before the first save.
  storage::ArticlesArchive()->NUMARCH = 3;
  EXPECT_TRUE(BomLineChainFile().endsWith(QStringLiteral("/DbaseN_3.dbd")));
  const int first = saveNew({QStringLiteral("TESTA"), QStringLiteral("GAMBO")});
  EXPECT_EQ(first, 1);
  const QByteArray bytes = chainBytes();
  // The header and two components make 900 bytes.
  ASSERT_EQ(bytes.size(), 3 * kBomRecordSize);
  const core::BinaryRecord header(bytes.left(kBomRecordSize));
  // With nothing freed yet, the header points to no free record.
  EXPECT_EQ(header.i32(0), kNoBomRecord);
  EXPECT_EQ(header.i32(4), kNoBomRecord);
  EXPECT_EQ(header.i32(8), kNoBomRecord);
  EXPECT_EQ(header.u8(12), 'V');
  const core::BinaryRecord r(bytes.mid(kBomRecordSize, kBomRecordSize));
  // The fields are packed without padding: next at 0, the component's internal code at 4, the
  // compound's code at 8, the state at 12, and so the quantity at the odd offset 13.
  EXPECT_EQ(r.i32(0), 2);
  EXPECT_EQ(r.i32(4), kNoBomRecord) << "no article with that code";
  EXPECT_EQ(r.i32(8), 5);
  EXPECT_EQ(r.u8(12), 'N');
  EXPECT_EQ(r.f64(13), 1.0);
  // The text has a length byte at 46 and room for 216 characters, so it ends at 46 + 1 + 216 =
  // 263. The 37 zero bytes after it fill the record up to 300.
  EXPECT_EQ(r.shortString(46, 216), QStringLiteral("TESTA~PZ~~"));
  EXPECT_EQ(r.raw(263, 37), QByteArray(37, '\0'));
  EXPECT_EQ(core::BinaryRecord(bytes.mid(2 * kBomRecordSize, 4)).i32(0), kNoBomRecord);
  LoadLineBomChain(-first);  // a copied line's negative number reads the same chain
  EXPECT_EQ(loadedCodes(), (QStringList{QStringLiteral("TESTA"), QStringLiteral("GAMBO")}));
  EXPECT_EQ(BomStore().BomList[1].Rec.Qta, 2.0);
  EXPECT_EQ(BomStore().BomList[1].CodComp, 5);
  // Loading also leaves the compound's code in the store, beside the list.
  EXPECT_EQ(BomStore().LastBomCompoundCode, 5);
}

TEST_F(BomStoreTest, SavingAnEmptyListOverAChainFreesAllItsRecords) {
  for (bool blankCodes : {false, true}) {
    SCOPED_TRACE(blankCodes);
    // Without the old file the second round starts at record 1 again, as the checks below expect.
    QFile::remove(BomLineChainFile());
    int first = saveNew({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_EQ(first, 1);
    // Lines whose code is blank or empty count as no lines, so both rounds must free the whole
    // chain.
    setList(blankCodes ? QStringList{QStringLiteral(" "), QString()} : QStringList{});
    EXPECT_TRUE(SaveLineBomChain(first, 5));
    EXPECT_EQ(first, kNoBomRecord);
    EXPECT_EQ(record(0).next, 1) << "the freed records head the free list";
    // The freed records stay linked in the chain's old order.
    EXPECT_EQ(walk(1), (QList<int>{1, 2, 3}));
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(record(n).state, 'V');
      // Freeing also wipes the contents, so an old component can't be read back from a free
      // record.
      EXPECT_TRUE(record(n).text.isEmpty());
      EXPECT_EQ(record(n).Qta, 0.0);
      EXPECT_EQ(record(n).compoundCode, kNoBomRecord);
    }
  }
}

TEST_F(BomStoreTest, ALongerListReusesItsRecordsThenFreeOnesThenNewOnes) {
  int a = saveNew({QStringLiteral("A1"), QStringLiteral("A2")});  // records 1, 2
  int b = saveNew({QStringLiteral("B1"), QStringLiteral("B2")});  // records 3, 4
  setList({});
  ASSERT_TRUE(SaveLineBomChain(b, 5));  // free list: 3, 4
  setList(
      {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("N5")});
  // Five components take the chain's own records 1 and 2, then 3 and 4 from the free list, then a
  // new record 5 at the end of the file.
  EXPECT_FALSE(SaveLineBomChain(a, 5)) << "the chain keeps its first record";
  EXPECT_EQ(a, 1);
  EXPECT_EQ(walk(a), (QList<int>{1, 2, 3, 4, 5}));
  // Both free records were taken, so the header's free list must be empty; otherwise a later save
  // would hand out records in use.
  EXPECT_EQ(record(0).next, kNoBomRecord);
  LoadLineBomChain(a);
  EXPECT_EQ(loadedCodes().last(), QStringLiteral("N5"));
}

TEST_F(BomStoreTest, AShorterListFreesTheSurplusWhichTheNextSaveTakesFirst) {
  int first = saveNew({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  const int other = saveNew({QStringLiteral("X")});  // record 4
  setList({QStringLiteral("A")});
  EXPECT_FALSE(SaveLineBomChain(first, 5));
  EXPECT_EQ(walk(first), QList<int>{1});
  // Record 1 is enough for the one component left, so 2 and 3 become the free list.
  EXPECT_EQ(record(0).next, 2);
  EXPECT_EQ(record(2).next, 3);
  EXPECT_EQ(record(3).next, kNoBomRecord);
  const int reused = saveNew({QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")});
  // Records 2 and 3 come from the free list; 4 belongs to the other chain, so the third component
  // goes to 5.
  EXPECT_EQ(walk(reused), (QList<int>{2, 3, 5}));
  EXPECT_EQ(walk(other), QList<int>{4});
}

TEST_F(BomStoreTest, DamagedChainsEndWhereTheyLoop) {
  struct Case {
    const char* name;
    QList<BomChainRecord> records;
    QStringList loaded;
  };
  const BomChainRecord header;
  // In the first case record 1 points to itself, so B in record 2 is never reached. In the second,
  // 1 leads to 2 and back to 1. In the third, record 7 is asked of a file that ends at record 1.
  const Case cases[] = {
      {"next is itself", {header, component("A", 1), component("B", kNoBomRecord)}, {QStringLiteral("A")}},
      {"two records loop", {header, component("A", 2), component("B", 1)}, {QStringLiteral("A"), QStringLiteral("B")}},
      {"next beyond the file", {header, component("A", 7)}, {QStringLiteral("A")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeChain(c.records);
    LoadLineBomChain(1);
    EXPECT_LE(loadedCodes().size(), c.records.size());
    // Only the start of the loaded list is fixed here; the check above just bounds its length.
    EXPECT_EQ(loadedCodes().mid(0, c.loaded.size()), c.loaded);
    // Saving a longer list over it never writes a record twice into the chain.
    setList({QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R")});
    int first = 1;
    SaveLineBomChain(first, 5);
    EXPECT_EQ(first, 1);
    LoadLineBomChain(first);
    // If one record served two components, the later would overwrite the earlier and the three
    // codes could not all come back.
    EXPECT_EQ(loadedCodes(), (QStringList{QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R")}));
  }
}

TEST_F(BomStoreTest, AFirstRecordBeyondTheFileGetsANewChain) {
  saveNew({QStringLiteral("A")});  // record 1
  setList({QStringLiteral("P"), QStringLiteral("Q")});
  // The file ends at record 1, so 50 leads nowhere. The save treats it as no chain and returns
  // true, since first moves from 50 to 2.
  int first = 50;
  EXPECT_TRUE(SaveLineBomChain(first, 5));
  EXPECT_EQ(walk(first), (QList<int>{2, 3}));
  EXPECT_EQ(walk(1), QList<int>{1}) << "the other chain untouched";
}

TEST_F(BomStoreTest, ALongPackedTextIsCutAndTheFormulaLosesItsEnd) {
  const QString code(40, u'C');
  const QString formula = QString(250, u'F') + QStringLiteral("~X");
  // The code is cut to 35 characters. A "~" inside the formula becomes a space, since that sign
  // separates the parts.
  EXPECT_EQ(PackBomComponentText(code, QStringLiteral("PZ"), QStringLiteral("a~b")),
            QString(35, u'C') + QStringLiteral("~PZ~a b~"));
  setList({});
  int none = kNoBomRecord;
  EXPECT_FALSE(SaveLineBomChain(none, 5)) << "an empty new list saves nothing";
  EXPECT_EQ(none, kNoBomRecord);
  setList({code});
  BomStore().BomList[0].Rec.Formula3 = formula;
  int chain = kNoBomRecord;
  ASSERT_TRUE(SaveLineBomChain(chain, 5));
  EXPECT_EQ(record(chain).text.size(), kBomTextCapacity);
  LoadLineBomChain(chain);
  ASSERT_EQ(BomStore().BomList.size(), 1);
  EXPECT_EQ(BomStore().BomList[0].Rec.CodArt, QString(35, u'C'));
  EXPECT_EQ(BomStore().BomList[0].Rec.UM3, QStringLiteral("PZ"));
  // Of the 216 characters, the code and its separator take 36 and "PZ~" takes 3, which leaves 177
  // for the formula. The closing separator is cut off as well, and the text must still split
  // correctly without it.
  EXPECT_EQ(BomStore().BomList[0].Rec.Formula3, QString(216 - 36 - 3, u'F'));
}

TEST_F(BomStoreTest, TheKeyFileGivesTheFirstRecordOfAnArticlesMasterBill) {
  core::BinaryRecord keys(4 * 4);
  // One 4-byte key per internal code, 0 to 3; only article 3 has a bill, starting at record 12.
  for (int id = 0; id < 4; ++id) keys.setI32(4 * id, id == 3 ? 12 : kNoBomRecord);
  EXPECT_EQ(ReadBomKey(BomKeyFile(), 3, BomWarning::Warn), kNoBomRecord) << "no key file";
  EXPECT_FALSE(ArticleHasBom(3));
  ASSERT_TRUE(core::WriteFileBytes(BomKeyFile(), keys.bytes()));
  EXPECT_EQ(ReadBomKey(BomKeyFile(), 3, BomWarning::Warn), 12);
  // The key alone decides this: the test writes no chain file.
  EXPECT_TRUE(ArticleHasBom(3));
  EXPECT_TRUE(HasBillOfMaterials(3));
  EXPECT_FALSE(ArticleHasBom(2));
  // The key of article 4 would start at byte 16, exactly where the file ends.
  EXPECT_FALSE(ArticleHasBom(4)) << "beyond the key file";
  EXPECT_FALSE(ArticleHasBom(0));
  // A missing key file or a key past its end is an ordinary "no bill", so no box appears even with
  // Warn.
  EXPECT_TRUE(port.boxes().isEmpty());
  // A code outside the allowed range is different: it gives kNoBomRecord too, but with one
  // message.
  EXPECT_EQ(ReadBomKey(BomKeyFile(), 200000, BomWarning::Warn), kNoBomRecord);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Codice interno fuori intervallo")));
}

TEST_F(BomStoreTest, ACopiedLineGetsAChainOfItsOwnAndTheSourceStaysAsItWas) {
  const int source = saveNew({QStringLiteral("TESTA"), QStringLiteral("GAMBO")});
  const QByteArray before = chainBytes();
  documents::FreeDocumentLines();
  // A negative link marks a copied line that still points to the source's chain. The four lines
  // are a marked one with a bill, one without a bill, an unmarked one, and a marked one whose
  // record 77 doesn't exist.
  for (int link : {-source, 0, source, -77}) {
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = QStringLiteral("VITE");
    line->REC.nRecDbase = link;
    documents::AppendDocumentLine(line);
  }
  DuplicateMarkedLineBoms();
  const documents::ARTC* copied = documents::Doc().CurrentDocLines;
  const int copy = copied->REC.nRecDbase;
  // The source holds records 1 and 2, so the copy starts at 3. The link is positive again, so the
  // line no longer counts as marked.
  EXPECT_EQ(copy, 3);
  EXPECT_EQ(copied->Pasucc->REC.nRecDbase, 0);
  EXPECT_EQ(copied->Pasucc->Pasucc->REC.nRecDbase, source) << "not marked: left alone";
  EXPECT_EQ(copied->Pasucc->Pasucc->Pasucc->REC.nRecDbase, kNoBomRecord) << "a marked line without a bill";
  // The header is left out of the comparison, since it belongs to the free list and not to the
  // source's chain.
  EXPECT_EQ(chainBytes().left(before.size()).mid(kBomRecordSize), before.mid(kBomRecordSize));
  for (int chain : {source, copy}) {
    LoadLineBomChain(chain);
    EXPECT_EQ(loadedCodes(), (QStringList{QStringLiteral("TESTA"), QStringLiteral("GAMBO")}));
    EXPECT_EQ(BomStore().BomList[0].CodComp, 5);
  }
  documents::FreeDocumentLines();
}

// Articles whose master bill is found through their field "ID Distinta Base".
class LinkedBomTest : public BomStoreTest {
 protected:
  void SetUp() override {
    BomStoreTest::SetUp();
    // The rows get internal codes 1 to 5. VITE and BULLONE share id 2, while DADO has an empty id,
    // CHIODO a word and RONDELLA zero.
    static const testing_support::LayoutField fields[] = {
        {"Codice Articolo", 10}, {"Descrizione", 20}, {"ID Distinta Base", 10}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                        {{QStringLiteral("VITE"), QStringLiteral("Vite"), QStringLiteral("2")},
                                         {QStringLiteral("BULLONE"), QStringLiteral("Bullone"), QStringLiteral("2")},
                                         {QStringLiteral("DADO"), QStringLiteral("Dado"), QString()},
                                         {QStringLiteral("CHIODO"), QStringLiteral("Chiodo"), QStringLiteral("due")},
                                         {QStringLiteral("RONDELLA"), QStringLiteral("Rondella"), QStringLiteral("0")}},
                                        7, storage::AArticoli78, 4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    // The same keys serve both modes: the index is the article's internal code, or the id from its
    // field when bills are linked. VITE therefore leads to COMP-1 in one mode and to COMP-2 in the
    // other, which tells them apart.
    core::BinaryRecord keys(3 * 4);
    keys.setI32(0, kNoBomRecord);
    keys.setI32(4, 1);  // bill 1
    keys.setI32(8, 2);  // bill 2
    ASSERT_TRUE(core::WriteFileBytes(BomKeyFile(), keys.bytes()));
    BomChainRecord header;
    QList<BomChainRecord> records{header, component("COMP-1", kNoBomRecord), component("COMP-2", kNoBomRecord)};
    QByteArray bytes;
    for (const BomChainRecord& r : records) bytes += PackBomRecord(r);
    ASSERT_TRUE(core::WriteFileBytes(BomMasterChainFile(), bytes));
  }
};

TEST_F(LinkedBomTest, ArticlesWithTheSameIdShareOneBillAndAnEmptyOrBadIdHasNone) {
  core::SystemData().BomLinkedToArticleField = false;
  EXPECT_TRUE(ArticleHasBom(1));  // by internal code: bill 1
  EXPECT_TRUE(ArticleHasBom(2));
  // Article 3 lies past the three keys of the file.
  EXPECT_FALSE(ArticleHasBom(3));
  core::SystemData().BomLinkedToArticleField = true;
  struct Case {
    int article;
    int id;
    bool hasBom;
  };
  // An empty id, a word and a zero all give id 0, which means no bill.
  const Case cases[] = {{1, 2, true}, {2, 2, true}, {3, 0, false}, {4, 0, false}, {5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.article);
    EXPECT_EQ(GetBomId(c.article), c.id);
    EXPECT_EQ(ArticleHasBom(c.article), c.hasBom);
  }
  for (int article : {1, 2}) {
    LoadArticleBom(article, BomWarning::Silent);
    EXPECT_EQ(loadedCodes(), QStringList{QStringLiteral("COMP-2")});
  }
  // The list still holds COMP-2 from the loop above, so the load must empty it even though DADO
  // has no bill.
  LoadArticleBom(3, BomWarning::Warn);
  EXPECT_TRUE(BomStore().BomList.isEmpty()) << "never bill 1's components";
  // "due" is the id of CHIODO, so this message stems from the questions about article 4 in the
  // loop of cases.
  EXPECT_TRUE(port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("Valore numerico errato (due)")));
}

}  // namespace
