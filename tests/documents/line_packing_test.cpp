// Line records packed byte for byte and read back.
#include "documents/line_packing.h"

#include "core/binary_record.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

class LinePackingTest : public testing_support::DataFolderTest {};

TEST_F(LinePackingTest, LineRecordKeepsNumbersAndColumns) {
  FileRec_DettFatt2v r;
  r.NREC_SUCC = kNoRecord;
  r.NumDoc = 9;
  r.Stato3 = 'N';
  r.REC_F.CODART = QString(40, QLatin1Char('C'));
  r.REC_F.DSCR = QStringLiteral("Vite M6");
  r.REC_F.UM3 = QStringLiteral("pz");
  r.REC_F.ColAgg[1] = QStringLiteral("uno");
  r.REC_F.ColAgg[3] = QStringLiteral("tre");
  r.REC_F.QTA1 = 3;
  r.REC_F.PRZ = 1.25;
  r.REC_F.IVA3 = 22;
  r.REC_F.SC2 = 5;
  r.REC_F.nRecDbase = -4;
  r.REC_F.Profondita = 7.5;
  const QByteArray bytes = PackLineRecord(r);
  ASSERT_EQ(bytes.size(), 380);
  const core::BinaryRecord rec(bytes);
  EXPECT_EQ(rec.i32(0), kNoRecord);
  EXPECT_EQ(rec.i32(4), 9);
  EXPECT_DOUBLE_EQ(rec.f64(9 + 16), 1.25);
  EXPECT_EQ(rec.i32(9 + 72), -4);
  EXPECT_EQ(rec.shortString(9 + 108, 162), QString(35, QLatin1Char('C')) + QStringLiteral("~Vite M6~pz~uno~~tre~"));
  const FileRec_DettFatt2v back = UnpackLineRecord(bytes);
  EXPECT_EQ(back.REC_F.CODART.size(), 35);
  EXPECT_EQ(back.REC_F.ColAgg[1], QStringLiteral("uno"));
  EXPECT_EQ(back.REC_F.ColAgg[2], QString());
  EXPECT_EQ(back.REC_F.ColAgg[3], QStringLiteral("tre"));
  EXPECT_DOUBLE_EQ(back.REC_F.Profondita, 7.5);
  EXPECT_EQ(back.REC_F.SC2, 5);
}

// A line keeps its CONAI (contribution per kg, unit weight, material class) after its text, in
// what older files leave zero; a line that keeps none is written as before, and a line of an older
// file reads as keeping none.
TEST_F(LinePackingTest, ALineKeepsItsConaiWhereOlderFilesHoldZeros) {
  Rec_DettFatt2v line;
  line.CODART = QStringLiteral("SC-3040");
  line.DSCR = QStringLiteral("Scatola cartone");
  line.QTA1 = 200;
  const QByteArray plain = PackDocumentLine(line);
  ASSERT_EQ(plain.size(), 350);
  EXPECT_EQ(plain.mid(271), QByteArray(79, '\0')) << "a line keeping no CONAI is written as older files have it";
  EXPECT_FALSE(UnpackDocumentLine(plain).Conai.kept);

  line.Conai = {true, 0.055, 0.25, 3};
  const QByteArray kept = PackDocumentLine(line);
  const core::BinaryRecord rec(kept);
  EXPECT_EQ(rec.u8(271), 1);
  EXPECT_DOUBLE_EQ(rec.f64(272), 0.055);
  EXPECT_DOUBLE_EQ(rec.f64(280), 0.25);
  EXPECT_EQ(rec.i32(288), 3);
  EXPECT_EQ(kept.left(271), plain.left(271)) << "the rest of the line as before";
  EXPECT_EQ(UnpackDocumentLine(kept), line);
  // A line kept with no CONAI at all (a service) still keeps it: its article is not looked up.
  line.Conai = {true, 0, 0, 0};
  EXPECT_TRUE(UnpackDocumentLine(PackDocumentLine(line)).Conai.kept);
  // Through the line record of the document files too.
  FileRec_DettFatt2v record;
  record.REC_F = line;
  EXPECT_EQ(UnpackLineRecord(PackLineRecord(record)).REC_F.Conai, line.Conai);
}

}  // namespace
