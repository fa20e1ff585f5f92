// The yearly journals on disk: file names and creation, the 361-byte layout checked on the
// bytes, the packed text, the quantity adjustments, the single-posting rewrite and a close that
// fails.
#include "warehouse/journal_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "core/binary_record.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "journal_fixture.h"
#include "support/full_disk.h"
#include "warehouse/warehouse_services.h"

using namespace warehouse;

namespace {

// Appends postings to yearly journals in a fresh data folder and checks them both ways, read back
// as records and as raw bytes. The tests lean on one layout: record zero is blank and posting n is
// record n, so a journal with n postings is n + 1 records long. Appending writes the number it
// gave into the posting passed in, which is how the tests learn NumPN. posting() fills only code,
// date, kind and quantity; a test sets further fields when it needs them.
class JournalStoreTest : public warehouse_testing::JournalTest {
 protected:
  static REC_PNOT2v posting(const QString& code, int year, int day = 5, int month = 3) {
    REC_PNOT2v p;
    p.CodArt3 = code;
    p.PNG = quint16(day);
    p.PNM = quint16(month);
    p.PNA = quint16(year);
    p.TpMovPN = 3;
    p.QTA = 2;
    return p;
  }
};

TEST_F(JournalStoreTest, TheFirstPostingOfANewYearCreatesTheFileWithABlankRecordZero) {
  REC_PNOT2v p = posting(QStringLiteral("VITE"), 2024);
  ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
  EXPECT_EQ(p.NumPN, 1);
  // The extension is a letter for the journal, a for Warehouse and q for StockQuantity, and the
  // last two digits of the year.
  EXPECT_EQ(GetJournalFileName(2024, JournalKind::Warehouse), QStringLiteral("PnotaMag_.a24"));
  const QByteArray bytes = journalBytes(QStringLiteral("PnotaMag_.a24"));
  ASSERT_EQ(bytes.size(), 2 * kJournalRecordSize);
  // Record zero is all null bytes but for the mark N in its last byte, 360. It takes the place of
  // number 0, so the first posting starts at byte 361.
  QByteArray blank(kJournalRecordSize, '\0');
  blank[360] = 'N';
  EXPECT_EQ(bytes.left(kJournalRecordSize), blank);
  EXPECT_EQ(core::BinaryRecord(bytes.mid(kJournalRecordSize, 4)).i32(0), 1);
  EXPECT_FALSE(QFileInfo::exists(journalPath(QStringLiteral("PnotaMag_.q24")))) << "only the journal posted to";
}

TEST_F(JournalStoreTest, EveryFieldLiesAtItsOffsetAndEveryRecordEndsWithTheMark) {
  REC_PNOT2v p = posting(QStringLiteral("VITE"), 2026, 12, 11);
  p.TpMovPN = 13;
  p.QTA = -1.5;
  p.PnImporto = 10.25;
  p.PnCosto = 7.5;
  p.PnSconto = 20;
  p.PnCodProd0 = 4;
  // Four different values, so that a swapped offset shows: PnCodProd0 is stored after the other
  // three, at 56, while they lie at 44, 48 and 52.
  p.PnCodProd1 = 1;
  p.PnCodProd2 = 2;
  p.PnCodProd3 = 3;
  p.PnCodCli1 = 11;
  p.PnCodCli2 = 12;
  p.PnCodCli3 = 13;
  p.PnNuovoCli = true;
  p.PnIva = 22;
  p.Descr3 = QStringLiteral("Vite M6");
  p.nBolFat = QStringLiteral("SM-12");
  ASSERT_TRUE(AppendJournalPosting(p, JournalKind::StockQuantity));
  REC_PNOT2v second = posting(QStringLiteral("DADO"), 2026);
  ASSERT_TRUE(AppendJournalPosting(second, JournalKind::StockQuantity));
  EXPECT_EQ(second.NumPN, 2);
  const QByteArray bytes = journalBytes(QStringLiteral("PnotaMag_.q26"));
  ASSERT_EQ(bytes.size(), 3 * kJournalRecordSize);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(bytes.at(n * kJournalRecordSize + 360), 'N') << n;
  const core::BinaryRecord r(bytes.mid(kJournalRecordSize, kJournalRecordSize));
  // Four bytes for the number, then two each for kind, day, month and year, so the doubles start
  // at 4 + 4 * 2 = 12 with no padding.
  EXPECT_EQ(r.i32(0), 1);
  EXPECT_EQ(r.u16(4), 13);
  EXPECT_EQ(r.u16(6), 12);
  EXPECT_EQ(r.u16(8), 11);
  EXPECT_EQ(r.u16(10), 2026);
  EXPECT_EQ(r.f64(12), -1.5);
  EXPECT_EQ(r.f64(20), 10.25);
  EXPECT_EQ(r.f64(28), 7.5);
  EXPECT_EQ(r.f64(36), 20.0);
  EXPECT_EQ(r.i32(44), 1);
  EXPECT_EQ(r.i32(48), 2);
  EXPECT_EQ(r.i32(52), 3);
  EXPECT_EQ(r.i32(56), 4);
  EXPECT_EQ(r.i32(60), 11);
  EXPECT_EQ(r.i32(64), 12);
  EXPECT_EQ(r.i32(68), 13);
  EXPECT_EQ(r.u8(72), 1);
  // A length byte at 73 and room for 255 characters, up to byte 328. Nine fields each end in a
  // tilde, empty ones too: CodArt3, Descr3, UM, nBolFat, ForCli, PnCitta, PnProv, PnCap and
  // PnZona.
  EXPECT_EQ(r.shortString(73, 255), QStringLiteral("VITE~Vite M6~~SM-12~~~~~~"));
  EXPECT_EQ(r.raw(329, 27), QByteArray(27, '\0'));
  EXPECT_EQ(r.f32(356), 22.0f);
  const REC_PNOT2v back = ReadJournalPostings(2026, JournalKind::StockQuantity).first();
  EXPECT_EQ(back.PnCodCli3, 13);
  EXPECT_TRUE(back.PnNuovoCli);
  EXPECT_EQ(back.nBolFat, QStringLiteral("SM-12"));
}

TEST_F(JournalStoreTest, PostingsOf2024And1924LandInTheSameFile) {
  REC_PNOT2v recent = posting(QStringLiteral("NUOVO"), 2024);
  REC_PNOT2v old = posting(QStringLiteral("VECCHIO"), 1924);
  ASSERT_TRUE(AppendJournalPosting(recent, JournalKind::Warehouse));
  ASSERT_TRUE(AppendJournalPosting(old, JournalKind::Warehouse));
  EXPECT_EQ(old.NumPN, 2);
  // Only the last two digits pick the file, 24 for both years. Asking for 1924 therefore also
  // returns the posting of 2024; a caller that wants one century must look at PNA, which is stored
  // in full.
  const QList<REC_PNOT2v> postings = ReadJournalPostings(1924, JournalKind::Warehouse);
  ASSERT_EQ(postings.size(), 2);
  EXPECT_EQ(postings[0].PNA, 2024);
  EXPECT_EQ(postings[1].PNA, 1924);
  EXPECT_EQ(journalBytes(QStringLiteral("PnotaMag_.a24")).size(), 3 * kJournalRecordSize);
}

TEST_F(JournalStoreTest, TheTildeReadsBackAsABlankAndALongTextLosesItsLastFields) {
  REC_PNOT2v p = posting(QStringLiteral("VITE~M6"), 2026);
  p.Descr3 = QStringLiteral("Vite ~ testa piana");
  ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
  // More than the packed text can hold: the code is cut to 35 characters and the description to
  // 160, and what then runs past 255, reached at 231 + 20 + 4, is lost from the end.
  REC_PNOT2v full = posting(QString(40, u'C'), 2026);
  full.Descr3 = QString(170, u'D');
  full.UM = QStringLiteral("PZ");
  full.nBolFat = QString(30, u'N');
  full.ForCli = QStringLiteral("Rossi Srl");
  full.PnCitta = QStringLiteral("Verona");
  full.PnProv = QStringLiteral("VR");
  full.PnCap = QStringLiteral("37100");
  full.PnZona = QStringLiteral("Nord");
  ASSERT_TRUE(AppendJournalPosting(full, JournalKind::Warehouse));
  const QList<REC_PNOT2v> back = ReadJournalPostings(2026, JournalKind::Warehouse);
  ASSERT_EQ(back.size(), 2);
  // The tilde ends each packed field, so one left inside a text would shift the fields after it.
  // In the description it stood between two blanks, which makes three.
  EXPECT_EQ(back[0].CodArt3, QStringLiteral("VITE M6"));
  EXPECT_EQ(back[0].Descr3, QStringLiteral("Vite   testa piana"));
  // 36 + 161 + 3 + 31 = 231 characters, then "Rossi Srl~Verona~VR~" and "3710" of "37100~".
  EXPECT_EQ(back[1].CodArt3, QString(35, u'C'));
  EXPECT_EQ(back[1].Descr3, QString(160, u'D'));
  EXPECT_EQ(back[1].ForCli, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(back[1].PnCitta, QStringLiteral("Verona"));
  EXPECT_EQ(back[1].PnProv, QStringLiteral("VR"));
  EXPECT_EQ(back[1].PnCap, QStringLiteral("3710"));
  EXPECT_TRUE(back[1].PnZona.isEmpty());
  // The length byte of record 2, at 2 * 361 + 73 = 795. The cast matters because a plain char may
  // be signed and would read 255 as -1.
  EXPECT_EQ(quint8(journalBytes(QStringLiteral("PnotaMag_.a26")).at(2 * kJournalRecordSize + 73)), 255);
}

TEST_F(JournalStoreTest, QuantityAdjustmentsWriteTheChangeWithTheStockBeforeAndAfter) {
  struct Case {
    const char* oldQuantity;
    const char* newQuantity;
    const char* change;
    bool written;
    double quantity, before, after;
  };
  // Without a change text the quantity is new minus old, 7 - 10 = -3, and no difference means no
  // posting. A change text wins over the difference: 4 is written although 2 - 1 is 1. An empty
  // old quantity counts as 0.
  const Case cases[] = {{"10", "7", "", true, -3, 10, 7},
                        {"5", "5", "", false, 0, 0, 0},
                        {"1", "2", "4", true, 4, 1, 2},
                        {"", "3", "", true, 3, 0, 3},
                        {"x", "x", "", false, 0, 0, 0}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldQuantity);
    PostQuantityAdjustment({.kind = 9,
                            .packedDate = core::PackDate(12, 12, 2026),
                            .reason = QStringLiteral("Modifica Anagrafica"),
                            .changeText = QString::fromLatin1(c.change),
                            .documentText = {},
                            .unit = QStringLiteral("PZ"),
                            .description = QStringLiteral("Vite"),
                            .code = QStringLiteral("VITE"),
                            .newQuantity = QString::fromLatin1(c.newQuantity),
                            .oldQuantity = QString::fromLatin1(c.oldQuantity)});
    const QList<REC_PNOT2v> postings = ReadJournalPostings(2026, JournalKind::StockQuantity);
    if (c.written) ++expected;
    ASSERT_EQ(postings.size(), expected);
    if (!c.written) continue;
    const REC_PNOT2v& p = postings.last();
    EXPECT_EQ(p.QTA, c.quantity);
    EXPECT_EQ(p.PnImporto, c.before);
    EXPECT_EQ(p.PnCosto, c.after);
    EXPECT_EQ(p.TpMovPN, 9);
    EXPECT_EQ(p.ForCli, QStringLiteral("Modifica Anagrafica"));
    EXPECT_EQ(p.UM, QStringLiteral("PZ"));
    EXPECT_EQ(p.PnCodProd0, 0);
  }
  EXPECT_FALSE(QFileInfo::exists(journalPath(QStringLiteral("PnotaMag_.a26"))));
}

TEST_F(JournalStoreTest, ARewriteOfOnePostingWritesOnlyOverAnExistingRecord) {
  for (const char* code : {"PRIMO", "SECONDO"}) {
    REC_PNOT2v p = posting(QString::fromLatin1(code), 2026);
    ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
  }
  const QByteArray before = journalBytes(QStringLiteral("PnotaMag_.a26"));
  // The file has records 0 to 2. Number 0 is the blank record, 3 would be the first past the end
  // and 40 would leave a gap, so each is refused with the file unchanged.
  for (int number : {0, -1, 3, 40}) {
    SCOPED_TRACE(number);
    REC_PNOT2v p = posting(QStringLiteral("ALTRO"), 2026);
    p.NumPN = number;
    EXPECT_FALSE(RewriteJournalPosting(p, JournalKind::Warehouse));
    EXPECT_EQ(journalBytes(QStringLiteral("PnotaMag_.a26")), before);
  }
  REC_PNOT2v edited = posting(QStringLiteral("CORRETTO"), 2026);
  edited.NumPN = 2;
  ASSERT_TRUE(RewriteJournalPosting(edited, JournalKind::Warehouse));
  const QList<REC_PNOT2v> postings = ReadJournalPostings(2026, JournalKind::Warehouse);
  ASSERT_EQ(postings.size(), 2);
  EXPECT_EQ(postings[0].CodArt3, QStringLiteral("PRIMO"));
  EXPECT_EQ(postings[1].CodArt3, QStringLiteral("CORRETTO"));
}

TEST_F(JournalStoreTest, AFailedCloseIsLoggedAndLeavesTheYearsSlotFree) {
  core::WorkstationState& ws = core::WS();
  ws.MultiUserMode = true;
  ws.StationCount = 2;
  ws.WorkstationUserCode = 1;
  ws.LockRetryCount = 3;
  core::MU().LockRetryWait = [](double) {};
  ASSERT_TRUE(core::CreateInfoMuFile());
  core::ProgramLogGlobals().DiagnosticMode = true;
  // Journal bigger than the control file, so the release's writes stay within the limit.
  for (int i = 0; i < 5; ++i) {
    REC_PNOT2v p = posting(QStringLiteral("A%1").arg(i), 2026);
    ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
  }
  const QByteArray before = journalBytes(QStringLiteral("PnotaMag_.a26"));
  {
    // The limit is the present size, six records or 2166 bytes: the control file can still be
    // written, but a seventh record cannot be added.
    testing_support::FullDisk full(rlim_t(before.size()));
    REC_PNOT2v p = posting(QStringLiteral("PERSO"), 2026);
    EXPECT_FALSE(AppendJournalPosting(p, JournalKind::Warehouse));
  }
  QByteArray log;
  core::ReadFileBytes(core::WorkingFolders().SysFolder + QStringLiteral("ErrDebug.dat"), log);
  EXPECT_TRUE(log.contains("@ write ChiudiPnot Errore IO")) << log.toStdString();
  QByteArray control;
  ASSERT_TRUE(core::ReadFileBytes(core::GetInfoMuFile(), control));
  // The control file is read as four-byte integers, so the slot number times 4 is the byte
  // position. The lock must be given back although the close failed, or the next posting would
  // find the year taken.
  EXPECT_EQ(core::BinaryRecord(control.mid(4 * core::JournalLockSlot(2026), 4)).i32(0), core::SlotFree);
  EXPECT_EQ(journalBytes(QStringLiteral("PnotaMag_.a26")), before);
  // The year's journal takes postings again at once.
  REC_PNOT2v next = posting(QStringLiteral("DOPO"), 2026);
  ASSERT_TRUE(AppendJournalPosting(next, JournalKind::Warehouse));
  // The lost posting used up no number: five were stored, so the next is 6.
  EXPECT_EQ(next.NumPN, 6);
  EXPECT_TRUE(port.boxes().isEmpty());
  // Takes the empty wait out again, so that it does not outlast the test.
  core::MU().LockRetryWait = {};
}

TEST_F(JournalStoreTest, KindClasses) {
  for (int kind = 0; kind <= 13; ++kind) {
    SCOPED_TRACE(kind);
    // The classes overlap: 7 is both production and a stock decrease, while 6 is production only.
    // Kind 13 decreases the stock without being a sale, and 8 to 12 belong to none of the four.
    EXPECT_EQ(IsLoadKind(kind), kind <= 2);
    EXPECT_EQ(IsSaleKind(kind), kind >= 3 && kind <= 5);
    EXPECT_EQ(IsStockDecreaseKind(kind), kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 13);
    EXPECT_EQ(IsProductionKind(kind), kind == 6 || kind == 7);
  }
}

}  // namespace
