// The journal rewrite on real files: the order it writes, what it leaves out, the working copy,
// a rewrite that fails half-way, and the cases where nothing is rewritten.
#include "warehouse/journal_rewrite.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "journal_fixture.h"
#include "support/full_disk.h"
#include "warehouse/warehouse_services.h"

using namespace warehouse;

namespace {

// Posts small sets of 2025 postings, runs the rewrite and compares the journal read back, the
// bytes on disk and the messages shown. The helpers fit together: post() writes for Rossi Srl with
// kind 0 unless told otherwise, while criteria() asks for kind 3 and document 12, so a posting
// matches only when a test gives it both. File names end in 25 because post() fixes the year. A
// failed ASSERT inside post() ends only the helper, not the test that called it.
class JournalRewriteTest : public warehouse_testing::JournalTest {
 protected:
  static void post(const QString& code, const QString& document, int day, int month, int kind = 0,
                   JournalKind journal = JournalKind::Warehouse) {
    REC_PNOT2v p;
    p.CodArt3 = code;
    p.nBolFat = document;
    p.ForCli = QStringLiteral("Rossi Srl");
    p.TpMovPN = quint16(kind);
    p.PNG = quint16(day);
    p.PNM = quint16(month);
    p.PNA = 2025;
    ASSERT_TRUE(AppendJournalPosting(p, journal));
  }
  static QStringList codes(JournalKind journal = JournalKind::Warehouse) {
    QStringList list;
    for (const REC_PNOT2v& p : ReadJournalPostings(2025, journal)) list << p.CodArt3;
    return list;
  }
  static JournalRewriteCriteria criteria() {
    JournalRewriteCriteria c;
    c.SpinEdit1 = 2025;
    c.CheckBox4 = true;
    c.CheckBox1 = true;
    c.CheckBox6 = true;
    c.RadioGroup2 = 3;
    c.Edit4 = QStringLiteral("12");
    return c;
  }
};

TEST_F(JournalRewriteTest, PostingsAreSortedByDateThenDocumentNumberAndRenumbered) {
  post(QStringLiteral("DOC-9"), QStringLiteral("9"), 4, 2);
  post(QStringLiteral("DOC-10"), QStringLiteral("10"), 4, 2);
  post(QStringLiteral("GENNAIO"), QStringLiteral("B-77"), 30, 1);  // not a number: first of its day
  post(QStringLiteral("DOC-2"), QStringLiteral("2"), 4, 2);
  post(QString(), QStringLiteral("1"), 1, 1);
  EXPECT_EQ(RewriteJournalFile(criteria(), JournalKind::Warehouse, QStringLiteral("Rossi Srl")),
            RewriteOutcome::Rewritten);
  // Document numbers sort by value, 2, 9, 10, where a comparison as text would put 10 first. The
  // posting of 1 January has no article code and is left out, so four of the five remain.
  EXPECT_EQ(codes(), (QStringList{QStringLiteral("GENNAIO"), QStringLiteral("DOC-2"), QStringLiteral("DOC-9"),
                                  QStringLiteral("DOC-10")}));
  int n = 0;
  // The numbering starts again at 1 in the new order: DOC-9, posted first, now has number 3.
  for (const REC_PNOT2v& p : ReadJournalPostings(2025, JournalKind::Warehouse)) EXPECT_EQ(p.NumPN, ++n);
  const QByteArray bytes = journalBytes(QStringLiteral("PnotaMag_.a25"));
  EXPECT_EQ(bytes.left(kJournalRecordSize), BlankJournalRecord());
  // No posting had kind 3, so the user is told that none was found, yet the file is still sorted
  // and the outcome is Rewritten.
  EXPECT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Registrazioni di prima nota magazzino non trovate")));
}

TEST_F(JournalRewriteTest, NothingMatchedInTheQuantityJournalSaysMovimentiNonTrovati) {
  post(QStringLiteral("A"), QStringLiteral("1"), 1, 1, 0, JournalKind::StockQuantity);
  RewriteJournalFile(criteria(), JournalKind::StockQuantity, QStringLiteral("Rossi Srl"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Movimenti non trovati")));
}

TEST_F(JournalRewriteTest, NoJournalOfTheYearMeansNothingIsWritten) {
  EXPECT_EQ(RewriteJournalFile(criteria(), JournalKind::Warehouse, QStringLiteral("Rossi Srl")),
            RewriteOutcome::NoJournal);
  EXPECT_FALSE(QFileInfo::exists(journalPath(QStringLiteral("PnotaMag_.a25"))));
  EXPECT_FALSE(QFileInfo::exists(journalPath(QStringLiteral("PnotaMag_.SAV"))));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(JournalRewriteTest, ARewriteThatFailsHalfWayLeavesTheJournalByteIdentical) {
  // The remainders keep every date valid, with days 1 to 28 and months 1 to 12. ART-48 gets
  // document 12 as well, but with kind 0, so it must outlive the rewrite.
  for (int i = 0; i < 60; ++i) post(QStringLiteral("ART-%1").arg(i), QString::number(60 - i), 1 + i % 28, 1 + i % 12);
  post(QStringLiteral("VIA"), QStringLiteral("12"), 5, 5, 3);
  const QByteArray before = journalBytes(QStringLiteral("PnotaMag_.a25"));
  {
    // The journal holds 62 records of 361 bytes, the blank one included, so the limit is 11191
    // bytes, room for 31 records; the rewritten file needs 61. The limit ends with this block.
    testing_support::FullDisk full(rlim_t(before.size() / 2));
    EXPECT_EQ(RewriteJournalFile(criteria(), JournalKind::Warehouse, QStringLiteral("Rossi Srl")),
              RewriteOutcome::Failed);
  }
  EXPECT_EQ(journalBytes(QStringLiteral("PnotaMag_.a25")), before);
  EXPECT_FALSE(QFileInfo::exists(journalPath(QStringLiteral("PnotaMag_.SAV"))));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Impossibile scrivere il file ")));
  // With room again the same rewrite goes through, and the copy keeps the journal before it.
  EXPECT_EQ(RewriteJournalFile(criteria(), JournalKind::Warehouse, QStringLiteral("Rossi Srl")),
            RewriteOutcome::Rewritten);
  EXPECT_EQ(codes().size(), 60);
  EXPECT_FALSE(codes().contains(QStringLiteral("VIA")));
  EXPECT_EQ(journalBytes(QStringLiteral("PnotaMag_.SAV")), before);
}

TEST_F(JournalRewriteTest, TheCancellationsCriteriaAreKindDocumentAndPartyTogether) {
  post(QStringLiteral("VIA"), QStringLiteral("12"), 5, 5, 3);
  post(QStringLiteral("ALTRO-TIPO"), QStringLiteral("12"), 5, 5, 4);
  post(QStringLiteral("ALTRO-DOC"), QStringLiteral("13"), 5, 5, 3);
  REC_PNOT2v other;
  other.CodArt3 = QStringLiteral("ALTRA-PARTE");
  other.nBolFat = QStringLiteral("12");
  other.ForCli = QStringLiteral("Verdi Snc");
  other.TpMovPN = 3;
  other.PNG = 5;
  other.PNM = 5;
  other.PNA = 2025;
  ASSERT_TRUE(AppendJournalPosting(other, JournalKind::Warehouse));
  // The document number has a blank before it and the party is in capitals with a blank after it,
  // yet both match the posting VIA.
  RewriteJournal({.year = 2025,
                  .movementKind = 3,
                  .documentNumberText = QStringLiteral(" 12"),
                  .partyText = QStringLiteral("ROSSI SRL "),
                  .quantityJournal = false},
                 false);
  // All are dated 5 May: the two with document 12 come before 13 and keep the order they were
  // posted in.
  EXPECT_EQ(codes(),
            (QStringList{QStringLiteral("ALTRO-TIPO"), QStringLiteral("ALTRA-PARTE"), QStringLiteral("ALTRO-DOC")}));
  EXPECT_EQ(TFormCanPnM().RadioGroup2, 3);
  EXPECT_TRUE(port.boxes().isEmpty());
}

}  // namespace
