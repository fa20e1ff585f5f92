// Changes of an archive's layout: every record follows its fields, the record class follows
// the length, the limits refuse, and a failure at any step leaves the files as they were.
#include "storage/archive_structure.h"

#include <gtest/gtest.h>

#include <QFile>

#include "archive_fixture.h"
#include "core/clock.h"
#include "storage/archive_compaction.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"
#include "storage/record_layout.h"
#include "support/full_disk.h"

using namespace storage;

namespace {

// Counts the live records only; makeArchive adds a deleted one, so the file starts with five.
constexpr int kLayoutRecords = 4;

// Each text names its own origin, record and field, so after a change of layout a misplaced piece
// shows at once which record and field it came from. The helpers below build such an archive, read
// it back and work out what should be there.
class ArchiveStructureTest : public storage_testing::ArchiveTest {
 protected:
  void TearDown() override {
    // The hook outlives a test, so it is cleared here too, for a test that stops on a failed
    // ASSERT before clearing it itself.
    SetRewriteFaultHook({});
    ArchiveTest::TearDown();
  }
  // CLIENTI with fields F1..Fn of the given lengths; record r (code 10 + r) holds "r-i" in
  // field i; one more record, deleted, at the end.
  PArchivio makeArchive(const QList<int>& lengths) {
    QStringList names;
    int total = 0;
    for (int i = 1; i <= lengths.size(); ++i) {
      names << QStringLiteral("F%1").arg(i);
      total += lengths[i - 1];
    }
    // The class follows from the sum of the lengths, so the file begins in the layout the archive
    // would choose for itself: three fields of 100, 100 and 54 give 254 and class 7.
    const int cls = GetRecordClassForLength(total);
    WriteSchema(QStringLiteral("CLIENTI"), names, lengths, cls);
    QList<std::tuple<QString, int, bool>> records;
    for (int r = 1; r <= kLayoutRecords + 1; ++r) {
      QString text;
      for (int i = 1; i <= lengths.size(); ++i)
        text += QStringLiteral("%1-%2").arg(r).arg(i).leftJustified(lengths[i - 1], u' ', true);
      // Codes run from 11 to 15, and only the fifth record is marked deleted.
      records.append({text, 10 + r, r > kLayoutRecords});
    }
    WriteRecords(QStringLiteral("CLIENTI"), cls, records);
    PArchivio a = ClientsArchive();
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    return a;
  }
  // The fields of every element, as "r-i" numbers joined: {"1-1 1-3 ...", ...}.
  static QStringList fieldsOfRecords(PArchivio a) {
    QStringList out;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      QStringList fields;
      for (int i = 1; i <= a->Arita; ++i) fields << GetElementField(a, e, i);
      out << fields.join(u' ');
    }
    return out;
  }
  // Takes the old field number for each new place. An added field, given as 0, contributes an
  // empty text but still its separator: {0, 1} gives " 1-1" for the first record.
  static QStringList expectedRecords(const QList<int>& order) {
    QStringList out;
    for (int r = 1; r <= kLayoutRecords; ++r) {
      QStringList fields;
      for (int i : order) fields << (i == 0 ? QString() : QStringLiteral("%1-%2").arg(r).arg(i));
      out << fields.join(u' ');
    }
    return out;
  }
  static QStringList fieldNames(PArchivio a) {
    QStringList out;
    for (int i = 1; i <= a->Arita; ++i) out << a->DatiCampi[i].NomeCampo;
    return out;
  }
};

}  // namespace

TEST_F(ArchiveStructureTest, EveryRecordFollowsItsFieldsToTheirNewPlaces) {
  struct Case {
    StructureChange change;
    QList<int> order;  // old field of each new field, 0 for an added one
    QStringList names;
  };
  // The meaning of value depends on the operation: the target position in a move, the length in an
  // addition. Moving 2 to 5 shifts fields 3, 4 and 5 one place towards the front, moving 5 to 2
  // shifts 2, 3 and 4 the other way, and a target of 99 is brought back to the last place, 6. An
  // addition may stand at 7, one past the end, and without a name it is called "-".
  const Case cases[] = {
      {{.operation = StructureOperation::Move, .field = 2, .value = 5},
       {1, 3, 4, 5, 2, 6},
       {"F1", "F3", "F4", "F5", "F2", "F6"}},
      {{.operation = StructureOperation::Move, .field = 5, .value = 2},
       {1, 5, 2, 3, 4, 6},
       {"F1", "F5", "F2", "F3", "F4", "F6"}},
      {{.operation = StructureOperation::Move, .field = 2, .value = 99},
       {1, 3, 4, 5, 6, 2},
       {"F1", "F3", "F4", "F5", "F6", "F2"}},
      {{.operation = StructureOperation::Delete, .field = 3}, {1, 2, 4, 5, 6}, {"F1", "F2", "F4", "F5", "F6"}},
      {{.operation = StructureOperation::Add, .field = 1, .value = 4, .name = "Nuovo"},
       {0, 1, 2, 3, 4, 5, 6},
       {"Nuovo", "F1", "F2", "F3", "F4", "F5", "F6"}},
      {{.operation = StructureOperation::Add, .field = 7, .value = 4},
       {1, 2, 3, 4, 5, 6, 0},
       {"F1", "F2", "F3", "F4", "F5", "F6", "-"}},
  };
  for (const Case& c : cases) {
    // A new archive for each case, as the change rewrites both the files and the loaded fields.
    PArchivio a = makeArchive({8, 8, 8, 8, 8, 8});
    ASSERT_TRUE(ApplyStructureChange(a, c.change)) << int(c.change.operation);
    EXPECT_EQ(fieldNames(a), c.names);
    EXPECT_EQ(fieldsOfRecords(a), expectedRecords(c.order));
    // The deleted record is gone, the codes stay with their texts in list order.
    ASSERT_EQ(ElementCount(a), kLayoutRecords);
    EXPECT_EQ(a->PE->CodiceInt, 11);
    EXPECT_EQ(GetLastElement(a->PE)->CodiceInt, 10 + kLayoutRecords);
    // The new records are prepared in the .A1C file, which must not be left behind after a change
    // that succeeded.
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CLIENTI.A1C"))));
  }
}

// Runs the same move once for each step of the rewrite, with that step made to fail, and expects
// files and loaded archive to be back where they began.
TEST_F(ArchiveStructureTest, AFailureAtAnyStepLeavesTheFilesByteForByte) {
  const RewriteStep steps[] = {RewriteStep::Write, RewriteStep::Check, RewriteStep::Backup, RewriteStep::BeforeReplace,
                               RewriteStep::Replace};
  for (RewriteStep failing : steps) {
    PArchivio a = makeArchive({8, 8, 8, 8, 8, 8});
    const QByteArray records = readFile(QStringLiteral("CLIENTI.A1R"));
    const QByteArray schema = readFile(QStringLiteral("CLIENTI.A1K"));
    // The hook is asked at each step, and false makes that step fail; the others go through, so
    // the rewrite gets exactly as far as the one under test.
    SetRewriteFaultHook([failing](RewriteStep step) { return step != failing; });
    EXPECT_FALSE(ApplyStructureChange(a, {.operation = StructureOperation::Move, .field = 2, .value = 5}));
    // Taken off before the reload, so that what follows runs without an induced failure.
    SetRewriteFaultHook({});
    EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1R")), records) << int(failing);
    EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1K")), schema) << int(failing);
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CLIENTI.A1C"))));
    // Checked before the reload as well, because the archive in memory must have kept its old
    // layout too, not only the files.
    EXPECT_EQ(fieldsOfRecords(a), expectedRecords({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    EXPECT_EQ(fieldsOfRecords(a), expectedRecords({1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(port.messageTexts().isEmpty());
    port.clear();
    core::AdvanceClock(5000);  // the same message again is shown only after 3 seconds
  }
}

TEST_F(ArchiveStructureTest, AFullDiskWhileWritingLeavesTheFilesByteForByte) {
  PArchivio a = makeArchive({100, 100, 50});
  const QByteArray records = readFile(QStringLiteral("CLIENTI.A1R"));
  const QByteArray schema = readFile(QStringLiteral("CLIENTI.A1K"));
  {
    // The braces end the full disk before the files are read back. Widening field 1 from 100 to
    // 300 takes the text of a record from 250 to 450 characters, so the new file is the larger
    // one.
    testing_support::FullDisk full(600);
    EXPECT_FALSE(ApplyStructureChange(a, {.operation = StructureOperation::Length, .field = 1, .value = 300}));
  }
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1R")), records);
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1K")), schema);
  port.clear();
}

// A length of 254 still fits class 7, with 260 bytes a record. Widening field 2 to 106 makes the
// sum 260, which no longer fits and moves the archive to class 101, with 391 bytes a record.
TEST_F(ArchiveStructureTest, WideningPastTheClassCapacityTakesTheNextRecordClass) {
  PArchivio a = makeArchive({100, 100, 54});
  ASSERT_EQ(a->TP_ARC, 7);
  EXPECT_EQ(QFile(pathOf(QStringLiteral("CLIENTI.A1R"))).size(), 5 * 260);
  ASSERT_TRUE(ApplyStructureChange(a, {.operation = StructureOperation::Length, .field = 2, .value = 106}));
  EXPECT_EQ(a->TP_ARC, 101);
  // Four records instead of five: the rewrite drops the deleted one, giving 1564 bytes after 1300.
  EXPECT_EQ(QFile(pathOf(QStringLiteral("CLIENTI.A1R"))).size(), kLayoutRecords * 391);
  // Starts count from 1, so field 3 begins at 1 + 100 + 106.
  EXPECT_EQ(a->DatiCampi[3].InizioCampo, 207);
  EXPECT_EQ(fieldsOfRecords(a), expectedRecords({1, 2, 3}));
  // Narrowed, a field's text is cut to its length.
  ASSERT_TRUE(ApplyStructureChange(a, {.operation = StructureOperation::Length, .field = 1, .value = 2}));
  EXPECT_EQ(GetElementField(a, a->PE, 1), QStringLiteral("1-"));
  // The field after the narrowed one keeps its text, although its start has moved forward.
  EXPECT_EQ(GetElementField(a, a->PE, 3), QStringLiteral("1-3"));
}

TEST_F(ArchiveStructureTest, TheLimitsRefuseOrLowerTheLength) {
  // The lengths add up to 2032, the limit itself, so five more characters must be refused. The
  // test only plans its changes, without applying them.
  PArchivio a = makeArchive({999, 999, 34});
  StructurePlan plan;
  EXPECT_FALSE(PlanStructureChange(a, {.operation = StructureOperation::Add, .field = 1, .value = 5}, plan));
  EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral("Raggiunta la lunghezza max del record")))
      << port.messageTexts().last().toStdString();
  // Field 3 may grow only into the room it has: 2032 - 2032 + 34.
  ASSERT_TRUE(PlanStructureChange(a, {.operation = StructureOperation::Length, .field = 3, .value = 50}, plan));
  // Too great a length is lowered rather than refused: the plan succeeds, with 34 in place of the
  // 50 asked for, and a message tells the user.
  EXPECT_EQ(plan.fields[3].LunghCampo, 34);
  EXPECT_TRUE(
      port.messageTexts().last().endsWith(QStringLiteral("La lunghezza massima di un campo è pari a 34 caratteri")))
      << port.messageTexts().last().toStdString();
  // The field count is altered only in memory, which reaches the limits without building an
  // archive for each.
  a->Arita = 1;
  EXPECT_FALSE(PlanStructureChange(a, {.operation = StructureOperation::Delete, .field = 1}, plan));
  EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral("Esiste un solo campo")))
      << port.messageTexts().last().toStdString();
  a->Arita = kMaxFields;
  EXPECT_FALSE(PlanStructureChange(a, {.operation = StructureOperation::Add, .field = 1, .value = 5}, plan));
  EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral("Raggiunto il max numero di campi")))
      << port.messageTexts().last().toStdString();
  port.clear();
}

TEST_F(ArchiveStructureTest, AFieldNamedAsAMissingPredefinedFieldBecomesIt) {
  PArchivio a = makeArchive({8, 8});
  int email = 0;
  // Finds the number by its default name instead of fixing it here, so the test holds if the
  // predefined fields are renumbered. The loop ends at the first match, and 0 means there was
  // none.
  for (int p = 1; p <= GetPredefinedFieldCount(a) && email == 0; ++p)
    if (GetPredefinedFieldDefaultName(a, p).trimmed() == QStringLiteral("Email")) email = p;
  ASSERT_GT(email, 0);
  // Zero means that no field of the archive has this role yet; otherwise the check after the
  // addition would prove nothing.
  ASSERT_EQ(GetPredefinedFieldNumber(a, email), 0);
  ASSERT_TRUE(
      ApplyStructureChange(a, {.operation = StructureOperation::Add, .field = 3, .value = 40, .name = "Email"}));
  EXPECT_EQ(GetPredefinedFieldNumber(a, email), 3);
}

// Three states of the files are tried in turn. The .A1C file tells an unfinished change, to be
// undone from the schema kept in .K1S, from a finished one, where .K1S is merely deleted.
TEST_F(ArchiveStructureTest, AChangeCutShortBeforeItsRenameIsUndoneByTheNextLoad) {
  PArchivio a = makeArchive({8, 8, 8});
  const QByteArray records = readFile(QStringLiteral("CLIENTI.A1R"));
  const QByteArray schema = readFile(QStringLiteral("CLIENTI.A1K"));
  // As a crash leaves it: the new records written, the old schema kept, the new one saved.
  writeFile(QStringLiteral("CLIENTI.A1C"), QByteArray(260, 'x'));
  writeFile(QStringLiteral("CLIENTI.K1S"), schema);
  // This new schema, a single field of 254, does not fit the records still on disk; read with it,
  // they would give wrong texts, so the load has to put the old schema back first.
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("F1")}, {254}, 7);
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1K")), schema);
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1R")), records);
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CLIENTI.A1C"))));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CLIENTI.K1S"))));
  EXPECT_EQ(fieldsOfRecords(a), expectedRecords({1, 2, 3}));
  // With no record file, nothing is touched.
  QFile::copy(pathOf(QStringLiteral("CLIENTI.A1R")), pathOf(QStringLiteral("saved.bin")));
  QFile::remove(pathOf(QStringLiteral("CLIENTI.A1R")));
  writeFile(QStringLiteral("CLIENTI.A1C"), QByteArray(260, 'x'));
  writeFile(QStringLiteral("CLIENTI.K1S"), schema);
  // Without the records there is nothing to decide by, so the load fails and both leftover files
  // stay for a later attempt.
  EXPECT_FALSE(LoadArchive(a, QStringLiteral("CLIENTI"), false, false));
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("CLIENTI.K1S"))));
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("CLIENTI.A1C"))));
  // Removing .A1C by hand and putting the records back produces the third state, a change that got
  // past its rename.
  QFile::remove(pathOf(QStringLiteral("CLIENTI.A1C")));
  QFile::rename(pathOf(QStringLiteral("saved.bin")), pathOf(QStringLiteral("CLIENTI.A1R")));
  port.clear();
  // After the rename, the kept schema is only a leftover.
  writeFile(QStringLiteral("CLIENTI.K1S"), QByteArray("old"));
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  // The "old" in .K1S must not overwrite the current schema: with no .A1C present, restoring it
  // would undo a completed change.
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1K")), schema);
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CLIENTI.K1S"))));
}
