#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <functional>

#include "archive_fixture.h"
#include "core/binary_record.h"
#include "core/clock.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/workstation.h"
#include "core/write_faults.h"
#include "storage/element_list.h"
#include "storage/record_layout.h"
#include "support/full_disk.h"
#include "support/worker_processes.h"

using namespace storage;

namespace {

class RecordFileTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    a.TipoArc7 = AClienti7;
    a.NOME_ARCH7 = QStringLiteral("PROVA");
    a.TP_ARC = 0;
  }
  void create(const QList<std::tuple<QString, int, bool>>& records) {
    WriteRecords(QStringLiteral("PROVA"), 0, records);
  }
  QByteArray record(int position) { return readFile(QStringLiteral("PROVA.A1R")).mid(position * 33, 33); }
  RecArchivio a;
};

}  // namespace

TEST_F(RecordFileTest, AppendTakesTheCodeAfterTheLastRecordWhenAsked) {
  create({{QStringLiteral("uno"), 57, false}});
  struct Case {
    int code;
    bool fromLast;
    int expected;
  };
  const Case cases[] = {{40, true, 58}, {60, true, 60}, {40, false, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    create({{QStringLiteral("uno"), 57, false}});
    ArchiveFileOpen open(&a, ArchiveAccess::Write);
    ASSERT_TRUE(open.held());
    int code = c.code;
    EXPECT_EQ(AppendArchiveRecord(&a, QStringLiteral("due"), code, c.fromLast), 1);
    EXPECT_EQ(code, c.expected);
    EXPECT_TRUE(a.DAT.ArchModifOk);
    ASSERT_TRUE(open.close());
    EXPECT_EQ(DecodeArchiveRecord(*FindRecordClass(0), record(1)).code, c.expected);
  }
}

TEST_F(RecordFileTest, AFullFileRefusesTheAppendWithNoPositionNotZero) {
  create({});
  QFile f(pathOf(QStringLiteral("PROVA.A1R")));
  ASSERT_TRUE(f.resize(qint64(2000007) * 33));  // sparse
  ArchiveFileOpen open(&a, ArchiveAccess::Write);
  ASSERT_TRUE(open.held());
  int code = 1;
  EXPECT_EQ(AppendArchiveRecord(&a, QStringLiteral("x"), code, false), kNoPosition);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Nel salvataggio Num=2000007  Max=2000006")));
  EXPECT_FALSE(UpdateArchiveRecord(&a, 2000004, QStringLiteral("x"), 1, false));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Num=2000004  Max=2000003")));
  const int shown = int(port.boxes().size());
  EXPECT_FALSE(UpdateArchiveRecord(&a, -1, QStringLiteral("x"), 1, false));
  EXPECT_EQ(port.boxes().size(), shown);
  ASSERT_TRUE(open.close());
  EXPECT_EQ(f.size(), qint64(2000007) * 33);
}

// A run that has saved 30,000 blank records is writing garbage in a loop: from then on it saves
// nothing, blank or not, and says so.
TEST_F(RecordFileTest, BeyondThirtyThousandBlankSavesNothingMoreIsSaved) {
  create({{QStringLiteral("uno"), 1, false}});
  S().BlankRecordSaveCount = 29999;
  int code = 2;
  EXPECT_EQ(SaveNewArchiveRecord(&a, QStringLiteral("   \t"), code), 1);  // the 30,000th
  const QByteArray before = readFile(QStringLiteral("PROVA.A1R"));
  for (const QString& text : {QStringLiteral("    "), QStringLiteral("due")}) {
    SCOPED_TRACE(text.toStdString());
    code = 3;
    EXPECT_EQ(SaveNewArchiveRecord(&a, text, code), kNoPosition);
    EXPECT_EQ(readFile(QStringLiteral("PROVA.A1R")), before);
  }
  // Shown once: the same error again within seconds is not repeated.
  EXPECT_EQ(port.messageTexts().filter(QStringLiteral("Nel salvataggio dell'anagrafica, record vuoto")).size(), 1);
  EXPECT_EQ(a.NUM_APRI, 0);
}

TEST_F(RecordFileTest, NestedOpensCloseTheFileOnceAndAFailedOpenChangesNothing) {
  EXPECT_FALSE(ArchiveFileOpen(&a, ArchiveAccess::Read, OpenFailure::LogOnly).held());  // no record file yet
  EXPECT_EQ(a.NUM_APRI, 0);
  EXPECT_FALSE(a.lock.held());
  create({{QStringLiteral("uno"), 1, false}});
  ArchiveFileOpen outer(&a, ArchiveAccess::Read);
  ArchiveFileOpen inner(&a, ArchiveAccess::Read);
  ASSERT_TRUE(outer.held() && inner.held());
  EXPECT_EQ(a.NUM_APRI, 2);
  EXPECT_TRUE(inner.close());
  EXPECT_TRUE(a.file != nullptr);
  EXPECT_TRUE(outer.close());
  EXPECT_TRUE(a.file == nullptr);
  EXPECT_FALSE(a.lock.held());
  EXPECT_TRUE(CloseArchiveFile(&a));  // one close too many only leaves a trace
  EXPECT_EQ(a.NUM_APRI, 0);
}

TEST_F(RecordFileTest, ReadDeleteAndRewriteInPlace) {
  create({{QStringLiteral("uno"), 5, false}, {QStringLiteral("due"), 6, false}});
  ArchiveFileOpen open(&a, ArchiveAccess::Write);
  ASSERT_TRUE(open.held());
  EXPECT_TRUE(MarkArchiveRecordDeleted(&a, 1));
  QString text;
  EXPECT_TRUE(ReadArchiveRecord(&a, 1, text));
  EXPECT_EQ(text, QStringLiteral("due"));  // a deleted record is still readable
  EXPECT_TRUE(ReadArchiveRecord(&a, -1, text));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(record(1).at(4), kDeletedStatus);
  EXPECT_TRUE(UpdateArchiveRecord(&a, 1, QStringLiteral("tre"), 99, true));
  ASSERT_TRUE(open.close());
  const ArchiveRecord r = DecodeArchiveRecord(*FindRecordClass(0), record(1));
  EXPECT_EQ(r.code, 6);  // the stored code is kept
  EXPECT_EQ(r.status, kLiveStatus);
  EXPECT_EQ(r.text, QStringLiteral("tre"));
}

TEST_F(RecordFileTest, AFailedWriteClosesTheFileReleasesTheSlotAndReportsFailure) {
  // The record file lies on a disk that refuses every byte more.
  create({});
  int code = 4;
  {
    testing_support::FullDisk full(0);
    EXPECT_EQ(SaveNewArchiveRecord(&a, QStringLiteral("nuovo"), code), kNoPosition);
  }
  EXPECT_EQ(a.NUM_APRI, 0);
  EXPECT_TRUE(a.file == nullptr);
  EXPECT_FALSE(a.lock.held());
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Errore di scrittura nell'archivio PROVA")));
}

// A disk that fills part-way through a new record: the save fails and says so, and the file
// is left with its whole records only, so the next save after room is made lands in place.
TEST_F(RecordFileTest, ADiskFullPartWayThroughARecordLeavesNoTornRecord) {
  create({{QStringLiteral("uno"), 5, false}, {QStringLiteral("due"), 6, false}});
  const QByteArray before = readFile(QStringLiteral("PROVA.A1R"));
  ASSERT_EQ(before.size(), 2 * 33);
  int code = 7;
  {
    testing_support::FullDisk disk(2 * 33 + 12);  // room for 12 bytes of the third record
    EXPECT_EQ(SaveNewArchiveRecord(&a, QStringLiteral("tre"), code), kNoPosition);
  }
  EXPECT_EQ(readFile(QStringLiteral("PROVA.A1R")), before);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Errore di scrittura nell'archivio PROVA")));
  EXPECT_EQ(a.NUM_APRI, 0);
  EXPECT_FALSE(a.lock.held());
  EXPECT_EQ(SaveNewArchiveRecord(&a, QStringLiteral("tre"), code), 2);
  const ArchiveRecord third = DecodeArchiveRecord(*FindRecordClass(0), record(2));
  EXPECT_EQ(third.code, 7);
  EXPECT_EQ(third.text, QStringLiteral("tre"));
  EXPECT_EQ(readFile(QStringLiteral("PROVA.A1R")).size(), 3 * 33);
}

// A disk that fills part-way through a record rewritten in the middle of the file (12 of its 33
// bytes, none of them, all but one): the rewrite or the deletion fails and says so, the element
// keeps its text, and the file keeps that record as it was and the records after it; the next
// write, room made, lands in place.
TEST_F(RecordFileTest, AWriteInTheMiddleThatFailsPartWayLeavesThatRecordAndTheOnesAfterIt) {
  const struct {
    const char* what;
    std::function<bool(RecArchivio&, PuntElem)> write;
  } writes[] = {
      {"a rewrite", [](RecArchivio& b, PuntElem e) { return UpdateElementRecord(&b, e, QStringLiteral("DUE")); }},
      {"a deletion", [](RecArchivio& b, PuntElem e) { return DeleteElementRecord(&b, e); }},
  };
  for (const auto& w : writes) {
    for (const qint64 cut : {12, 0, 32}) {
      SCOPED_TRACE(testing::Message() << w.what << ", " << cut << " bytes written");
      create({{QStringLiteral("uno"), 5, false}, {QStringLiteral("due"), 6, false}, {QStringLiteral("tre"), 7, false}});
      const QByteArray before = readFile(QStringLiteral("PROVA.A1R"));
      RecArchivio b;
      b.TipoArc7 = AClienti7;
      b.NOME_ARCH7 = QStringLiteral("PROVA");
      b.TP_ARC = 0;
      PuntElem e = NewElementAtEnd(&b, 6, 1, QStringLiteral("due"));
      port.clear();
      core::AdvanceClock(5000);  // the same error box is not shown twice within 3 seconds
      core::InjectRecordWriteCut(cut);
      EXPECT_FALSE(w.write(b, e));
      EXPECT_EQ(readFile(QStringLiteral("PROVA.A1R")).toHex().toStdString(), before.toHex().toStdString());
      EXPECT_EQ(e->STR_ELEM.text(), QStringLiteral("due"));
      EXPECT_EQ(port.messageTexts().join('|').toStdString(), "Errore: Errore di scrittura nell'archivio PROVA");
      EXPECT_EQ(b.NUM_APRI, 0);
      EXPECT_FALSE(b.lock.held());
      EXPECT_TRUE(w.write(b, e));
      EXPECT_EQ(readFile(QStringLiteral("PROVA.A1R")).mid(2 * 33), before.mid(2 * 33));
    }
  }
}

TEST_F(RecordFileTest, AFailedUpdateKeepsTheOldTextInMemory) {
  PuntElem e = NewElementAtEnd(&a, 5, 0, QStringLiteral("vecchio"));
  EXPECT_FALSE(UpdateElementRecord(&a, e, QStringLiteral("nuovo")));  // no record file
  EXPECT_EQ(e->STR_ELEM.text(), QStringLiteral("vecchio"));
  EXPECT_EQ(a.NUM_APRI, 0);
  create({{QStringLiteral("vecchio"), 5, false}});
  EXPECT_TRUE(UpdateElementRecord(&a, e, QStringLiteral("nuovo")));
  EXPECT_EQ(e->STR_ELEM.text(), QStringLiteral("nuovo"));
  EXPECT_FALSE(UpdateElementRecord(&a, nullptr, QStringLiteral("x")));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Elemento nullo I°")));
}

TEST_F(RecordFileTest, AWriteAfterACompactionElsewhereFindsTheElementsRecordByItsCode) {
  create({{QStringLiteral("zero"), 10, false}, {QStringLiteral("uno"), 11, false}, {QStringLiteral("due"), 12, false}});
  PuntElem e0 = NewElementAtEnd(&a, 10, 0, QStringLiteral("zero"));
  PuntElem e2 = NewElementAtEnd(&a, 12, 2, QStringLiteral("due"));
  Q_UNUSED(e0);
  // Another workstation deleted record 1 and compacted: record 2 now lies at position 1.
  create({{QStringLiteral("zero"), 10, false}, {QStringLiteral("due"), 12, false}});
  EXPECT_TRUE(UpdateElementRecord(&a, e2, QStringLiteral("DUE")));
  EXPECT_EQ(e2->NUM_REC, 1);
  EXPECT_EQ(readFile(QStringLiteral("PROVA.A1R")).size(), 2 * 33);
  EXPECT_EQ(DecodeArchiveRecord(*FindRecordClass(0), record(0)).text, QStringLiteral("zero"));
  EXPECT_EQ(DecodeArchiveRecord(*FindRecordClass(0), record(1)).text, QStringLiteral("DUE"));
  // An element whose record is gone is not written anywhere.
  PuntElem gone = NewElementAtEnd(&a, 11, 1, QStringLiteral("uno"));
  EXPECT_FALSE(UpdateElementRecord(&a, gone, QStringLiteral("UNO")));
  EXPECT_EQ(DecodeArchiveRecord(*FindRecordClass(0), record(1)).text, QStringLiteral("DUE"));
  EXPECT_FALSE(DeleteElementRecord(&a, gone));
  EXPECT_EQ(record(1).at(4), kLiveStatus);
}

// Another station deleted the element's record by marking it (a bulk deletion, with no element
// lock): the record still holds the element's code at its place, but it is not the element. A
// rewrite leaves it deleted, and a read in network mode finds nothing, each saying so.
TEST_F(RecordFileTest, ARecordMarkedDeletedElsewhereIsNotTheElement) {
  create({{QStringLiteral("uno"), 11, true}, {QStringLiteral("due"), 12, false}});
  PuntElem e = NewElementAtEnd(&a, 11, 0, QStringLiteral("uno"));
  EXPECT_FALSE(UpdateElementRecord(&a, e, QStringLiteral("UNO")));
  EXPECT_EQ(record(0).at(4), kDeletedStatus);
  EXPECT_EQ(DecodeArchiveRecord(*FindRecordClass(0), record(0)).text, QStringLiteral("uno"));
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  QString text;
  EXPECT_FALSE(ReadElementText(&a, e, text));
  EXPECT_TRUE(text.trimmed().isEmpty());
  EXPECT_TRUE(ReadElementText(&a, NewElementAtEnd(&a, 12, 1, QStringLiteral("due")), text));
  EXPECT_EQ(text.trimmed(), QStringLiteral("due"));
  core::WS().MultiUserMode = false;
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Elemento non più presente nell'archivio")));
}

TEST_F(RecordFileTest, NextElementCode) {
  struct Case {
    int highest;
    int elements;
    bool multiUser;
    int expected;
  };
  const Case cases[] = {
      {99999999, 3, false, 2}, {99000000, 3, false, 2}, {99000000, 3, true, 99000001}, {41, 3, false, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    FreeElementList(&a);
    NewElementAtEnd(&a, 1, 0, QString());
    NewElementAtEnd(&a, 3, 1, QString());
    NewElementAtEnd(&a, c.highest, 2, QString());
    a.MAX_NUMCOD_EL = 0;
    core::WS().MultiUserMode = c.multiUser;
    EXPECT_EQ(NextElementCode(&a), c.expected);
  }
  core::WS().MultiUserMode = false;
}

TEST_F(RecordFileTest, DuplicateCodesAreRepairedAndLogged) {
  create({{QStringLiteral("A"), 7, false}, {QStringLiteral("B"), 7, false}, {QStringLiteral("C"), 9, false}});
  NewElementAtEnd(&a, 7, 0, QStringLiteral("A"));
  PuntElem b = NewElementAtEnd(&a, 7, 1, QStringLiteral("B"));
  NewElementAtEnd(&a, 9, 2, QStringLiteral("C"));
  EXPECT_TRUE(RepairDuplicateCodes(&a));
  EXPECT_EQ(b->CodiceInt, 10);
  EXPECT_EQ(FindElementByCode(a.PE, 10), b);
  EXPECT_EQ(DecodeArchiveRecord(*FindRecordClass(0), record(1)).code, 10);
  EXPECT_FALSE(RepairDuplicateCodes(&a));
  const QByteArray log = readFile(QStringLiteral("Tmp/ErrArch.txt"));
  EXPECT_TRUE(log.contains("***** Errori su archivio Prova rilevati il 12/12/2026"));
}

TEST_F(RecordFileTest, AnOpenIsClosedAndItsSlotFreedOnEveryWayOut) {
  core::WS().MultiUserMode = true;
  core::WS().StationCount = 2;
  core::WS().WorkstationUserCode = 1;
  ASSERT_TRUE(core::CreateInfoMuFile());
  auto slotRecord = [this](int n) {
    return core::BinaryRecord(readFile(QStringLiteral("InfoMu.dat")).mid(4 * n, 4)).i32(0);
  };
  const int otherStationFlag = core::ChangeFlagRecord(core::ClientsLockSlot, 2);
  auto openForWrite = [this] { return ArchiveFileOpen(&a, ArchiveAccess::Write); };
  struct Case {
    const char* way;
    std::function<bool()> work;
    int changeFlag;  // the other station's change flag afterwards
  };
  const Case cases[] = {
      {"closed", [&] { return openForWrite().close(); }, core::SlotChanged},
      {"scope left",
       [&] {
         ArchiveFileOpen open = openForWrite();
         return open.held();
       },
       core::SlotChanged},
      {"read only", [&] { return ArchiveFileOpen(&a, ArchiveAccess::Read).held(); }, 0},
      {"nested",
       [&] {
         ArchiveFileOpen outer = openForWrite();
         ArchiveFileOpen inner = openForWrite();
         return outer && inner && a.NUM_APRI == 2;
       },
       core::SlotChanged},
      {"failed write",
       [&] {
         ArchiveFileOpen open = openForWrite();
         core::InjectRecordWriteCut(0);  // the disk refuses the record's first byte
         int code = 1;
         return open && AppendArchiveRecord(&a, QStringLiteral("x"), code, false) == kNoPosition;
       },
       core::SlotChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    QFile::remove(pathOf(QStringLiteral("PROVA.A1R")));
    create({{QStringLiteral("uno"), 1, false}});
    ASSERT_TRUE(core::CreateInfoMuFile());
    EXPECT_TRUE(c.work());
    EXPECT_EQ(a.NUM_APRI, 0);
    EXPECT_TRUE(a.file == nullptr);
    EXPECT_FALSE(a.lock.held());
    EXPECT_EQ(slotRecord(core::ClientsLockSlot), core::SlotFree);
    EXPECT_EQ(slotRecord(otherStationFlag), c.changeFlag);
  }
  core::WS().MultiUserMode = false;
}
