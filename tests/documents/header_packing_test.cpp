// Header and key records packed byte for byte and read back.
#include "documents/header_packing.h"

#include <QtEndian>

#include "core/binary_record.h"
#include "core/text_utils.h"
#include "documents/document_parameters.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Adds nothing to the base fixture; the tests use its port to check which messages the user was
// shown.
class HeaderPackingTest : public testing_support::DataFolderTest {};

// A header with every field set to a value the record keeps exactly.
Rec_TestFatt2v FullHeader() {
  Rec_TestFatt2v h;
  h.NumDoc = 1234;
  h.NUM_FATT = 77;
  h.CodCli1 = 11;
  h.CodCli2 = 12;
  h.CodCli3 = 13;
  h.SCONTO2PERC = 5;
  h.SCONTO3PERC = 3;
  h.NOMECLIFATT = 4321;
  h.COPASC9 = 300;
  h.Listino = 2;
  h.DGG = 1;
  h.DMM = 2;
  h.DAA = 2024;
  h.IncG = 3;
  h.IncM = 4;
  h.IncA = 2025;
  h.ImpIncasso = 100.25;
  h.ScontoForf3 = 2.5;
  h.SPEBOLLI = 2;
  h.SPEVARIE = 3.75;
  h.TrasportoDoc = 10.5;
  // Kept in the record as a four-byte float; 7.5 is exact in binary, so it comes back equal.
  h.ScontoPerc1 = 7.5;
  h.TOT_NON_SOGG = 1.5;
  h.TotaleRitAcc = 20.125;
  h.IVAVARIE = 22;
  h.IVATRASP = 10;
  h.TOT_IMPONIBILE = 1000.5;
  h.TOT_IMPOSTA = 220.11;
  h.TOT_SCONTOF = 15.3;
  h.TOT_FATTURA = 1220.61;
  h.TotaleMerce = 1010.8;
  h.TotaleContrb = 40.04;
  h.PercRitAcc = 20;
  h.PercContrb3 = 4;
  h.TotalePeso = 12.345;
  h.TotTrasportoDoc = 10.5f;
  h.TotaleAcconti = -50;
  h.IvaContrb3 = 22;
  // The arrays are used from index 1, so slot i lies at base + width * (i - 1): TOTALI_IMP[4] =
  // 400.01 is read back at 188 + 8 * 3, and ArrotVentIva[2] = 0.5 at 5100 + 4.
  for (int i = 1; i <= 4; ++i) {
    h.TOTALI_IMP[i] = 100.0 * i + 0.01;
    h.ALQ_IVA[i] = 4.0 * i;
    h.ArrotVentIva[i] = 0.25f * float(i);
  }
  h.NuovoCli = true;
  h.StampatoDoc3 = 9;
  h.TrasfIncass = true;
  h.ScaricatoMag = 5;
  h.NotaCreditoOk = true;
  h.TipoDocForn2 = 11;
  h.TpContributi_123 = 2;
  h.NumUtenteIns5 = 3;
  h.NumUtenteMod5 = 4;
  h.RgG = 5;
  h.RgM = 6;
  h.CpG = 7;
  h.CpM = 8;
  h.RgA = 2024;
  h.CpA = 2023;
  h.TpIvaPerCassa = 1;
  h.FE_SemplificataOk = true;
  h.TpBloccaTot = 3;
  h.FatturaPaOk = true;
  h.SplitPaymentOk = true;
  h.BloccaScadOk = true;
  h.TipoLavDoc = 6;
  h.NumFaseDoc = 7;
  h.FaseDocFineOk = true;
  h.DestFattNom1 = QStringLiteral("Rossi Mario");
  h.DestFattNom2 = QStringLiteral("Ferramenta");
  h.DestMercNom = QStringLiteral("Magazzino");
  h.DestFattInd = QStringLiteral("Via Roma 1");
  h.DestFattCit = QStringLiteral("Città");
  h.DestMercInd = QStringLiteral("Via Po 2");
  h.DestMercCit = QStringLiteral("Torino");
  h.TipoIncasso = QStringLiteral("Bonifico");
  h.Prov = QStringLiteral("TO");
  h.Cap = QStringLiteral("10100");
  h.Zona = QStringLiteral("Nord");
  h.NomeDoc = QStringLiteral("Fattura");
  h.ALFN_FATT2 = QStringLiteral("77/A");
  h.PartitaIva = QStringLiteral("01234567890");
  h.CodiceFisc = QStringLiteral("RSSMRA80A01L219X");
  h.sRegPnotaDoc = QStringLiteral("PN1");
  h.sScadDoc = QStringLiteral("1|31/03/2024|1220,61|");
  h.nf_Xml = QStringLiteral("IT01234567890_00001");
  h.sDati_SdI = QStringLiteral("RC|01/02/2024|");
  // Each question and answer gets its own text, so an entry that slipped by one place would be
  // noticed; other tests look at R33 to see that the texts before the e-invoice data survived.
  for (int i = 1; i <= kHeaderQuestions; ++i) {
    h.DOMANDE3[i] = QStringLiteral("D%1").arg(i);
    h.RISPOSTE3[i] = QStringLiteral("R%1").arg(i);
  }
  h.sFattutaPa = QStringLiteral("TD01|MP05|IT60X0542811101000000123456");
  h.TotaleOmaggio = 9.5;
  h.ScontoPercAgg = 2.5;
  h.ArrotTotDoc = 0.01f;
  h.PercEsenzCONAI = 50;
  h.TotLordoCONAI = 3.5f;
  h.PercImpRit = 80;
  h.StatoFE = 3;
  return h;
}

// The header takes 5121 bytes, then come four bytes of document number and one of state: 5121 + 4
// + 1 = 5126. The number therefore stands twice, at 0 inside the header and at 5121 after it.
TEST_F(HeaderPackingTest, FullHeaderPacksTo5126BytesAndReadsBackEqual) {
  FileRec_TestFatt2v record;
  record.REC = FullHeader();
  record.NumDoc = 1234;
  record.Stato2 = 'N';
  const QByteArray bytes = PackHeaderRecord(record);
  ASSERT_EQ(bytes.size(), 5126);
  const core::BinaryRecord rec(bytes);
  EXPECT_EQ(rec.i32(0), 1234);
  EXPECT_EQ(rec.i32(5121), 1234);
  EXPECT_EQ(rec.u8(5125), quint8('N'));
  // FullHeader leaves LungStrDoc unset; packing writes the length of the joined texts into the
  // caller's header, which is why the record compares equal to the one read back.
  EXPECT_EQ(record.REC.LungStrDoc, JoinHeaderTexts(record.REC).size());
  const FileRec_TestFatt2v back = UnpackHeaderRecord(bytes);
  EXPECT_TRUE(back == record);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(HeaderPackingTest, NumbersLieAtTheirOffsets) {
  Rec_TestFatt2v h = FullHeader();
  const core::BinaryRecord rec(PackDocumentHeader(h));
  struct Case {
    int offset;
    int width;
    qint64 expected;
  };
  // Each row is offset, width in bytes and expected number. The 51 at 257 and the 101 at 267 match
  // no single field of FullHeader: such bytes combine several fields, so changing one of those
  // fields changes the shared byte.
  const Case cases[] = {
      {4, 4, 77},     {8, 2, 11},    {26, 2, 2},  {28, 2, 1},  {32, 2, 2024}, {253, 1, 9}, {257, 1, 51}, {258, 1, 3},
      {263, 2, 2024}, {267, 1, 101}, {268, 1, 3}, {269, 1, 7}, {270, 2, 6},   {274, 1, 1}, {4877, 1, 3}, {5120, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const qint64 got = c.width == 4 ? rec.i32(c.offset) : c.width == 2 ? rec.u16(c.offset) : rec.u8(c.offset);
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_DOUBLE_EQ(rec.f64(112), 1220.61);
  EXPECT_FLOAT_EQ(rec.f32(160), 7.5f);
  EXPECT_DOUBLE_EQ(rec.f64(144), 10.5);
  EXPECT_DOUBLE_EQ(rec.f64(188 + 8 * 3), 400.01);
  EXPECT_FLOAT_EQ(rec.f32(5100 + 4), 0.5f);
  // Byte 275 is the length of the first text slot and the characters follow it. The joined texts
  // run on from slot to slot, with ~ after each field.
  EXPECT_EQ(rec.u8(275), 254);  // the first text slot is full
  EXPECT_TRUE(rec.shortString(275, 254).startsWith(QStringLiteral("Rossi Mario~Ferramenta~")));
  // The bytes from 4878 up to 5087 belong to no field and must stay zero.
  for (int o = 4878; o < 5088; ++o) ASSERT_EQ(rec.u8(o), 0) << o;
}

TEST_F(HeaderPackingTest, TextsComeBackCleaned) {
  Rec_TestFatt2v h;
  // A ~ inside a field would be taken for the separator and shift the fields after it, so it comes
  // back as a blank; blanks and tabs at the ends are dropped.
  h.DestFattNom1 = QStringLiteral("  Uno~Due \t");
  h.FE_SemplificataOk = true;
  h.TpIvaPerCassa = 0;
  h.TipoDocForn2 = 3;
  h.TpContributi_123 = 0;
  // The header has kind 0, which does not come back as 0: the round trip fills it from this
  // parameter, so the parameter has to be set first.
  DocParams().DocContributionKind = 1;
  const Rec_TestFatt2v back = UnpackDocumentHeader(PackDocumentHeader(h));
  EXPECT_EQ(back.DestFattNom1, QStringLiteral("Uno Due"));
  EXPECT_TRUE(back.FE_SemplificataOk);
  EXPECT_EQ(back.TpIvaPerCassa, 0);
  EXPECT_EQ(back.TipoDocForn2, 3);
  EXPECT_EQ(back.TpContributi_123, 2);  // the parameter's kind (INPS) + 1
}

TEST_F(HeaderPackingTest, TooLongEInvoiceDataIsCutAndReported) {
  Rec_TestFatt2v h = FullHeader();
  // 5000 characters exceed the room for all texts together. The loss must fall on the e-invoice
  // data alone: names and answers come back whole, and what is left of the data is an unbroken
  // beginning of it.
  h.sFattutaPa = QString(5000, QLatin1Char('x'));
  const Rec_TestFatt2v back = UnpackDocumentHeader(PackDocumentHeader(h));
  EXPECT_EQ(back.DestFattNom1, h.DestFattNom1);
  EXPECT_EQ(back.RISPOSTE3[33], QStringLiteral("R33"));
  EXPECT_EQ(back.LungStrDoc, kHeaderTextCapacity);
  EXPECT_TRUE(h.sFattutaPa.startsWith(back.sFattutaPa));
  EXPECT_LT(back.sFattutaPa.size(), h.sFattutaPa.size());
  EXPECT_TRUE(HeaderTextLossReport(h).contains(QStringLiteral("fattura elettronica")));
  EXPECT_TRUE(port.messageTexts().isEmpty());  // the store tells the user, once a save
}

TEST_F(HeaderPackingTest, ACharacterBeyondTheSixteenBitPlaneIsOneStoredCharacter) {
  Rec_TestFatt2v h = FullHeader();
  const QString wide = QString::fromUtf8("\U0001F600");
  h.DestFattNom1 = QStringLiteral("Bar ") + wide;
  // The e-invoice data placed so that a split by UTF-16 units would cut the wide character in
  // two at the end of a text slot.
  h.sFattutaPa.clear();
  // Measured in UTF-16 units with the e-invoice data empty, to learn where that data will start.
  const int before = int(JoinHeaderTexts(h).size());
  // Fills the slot up to its last unit. With slots of 254 and 600 units before, 600 % 254 = 92 and
  // 254 - 92 - 1 = 161 fillers, so the wide character starts at unit 761, the last one of the
  // third slot.
  h.sFattutaPa = QString(kHeaderTextSlotChars - before % kHeaderTextSlotChars - 1, QLatin1Char('x')) + wide +
                 QStringLiteral("fine");
  const QByteArray packed = PackDocumentHeader(h);
  // The stored length counts characters, not QString units: the wide character takes two units but
  // counts as one. For texts without such characters both counts agree.
  EXPECT_EQ(h.LungStrDoc, core::CharacterCount(JoinHeaderTexts(h)));
  const Rec_TestFatt2v back = UnpackDocumentHeader(packed);
  EXPECT_EQ(back.LungStrDoc, h.LungStrDoc);
  // The wide character has no stored form and becomes a single question mark, so the fields after
  // it keep their places.
  EXPECT_EQ(back.DestFattNom1, QStringLiteral("Bar ?"));
  EXPECT_EQ(back.sFattutaPa, QString(h.sFattutaPa).replace(wide, QStringLiteral("?")));
  EXPECT_EQ(back.RISPOSTE3[33], QStringLiteral("R33"));
}

TEST_F(HeaderPackingTest, OutOfRangeAdditionalDiscountReadsAsZero) {
  Rec_TestFatt2v h;
  // The reader turns a percentage this large into 0, while the 2.5 of FullHeader comes back
  // unchanged.
  h.ScontoPercAgg = 5000;
  EXPECT_EQ(UnpackDocumentHeader(PackDocumentHeader(h)).ScontoPercAgg, 0);
}

TEST_F(HeaderPackingTest, KeyRecordIs50BytesWithItsFiller) {
  FILEKEY_TESTFATT2f key;
  key.NumDocu = 5;
  key.NumFatt = 7;
  // Day + 31 * month + 372 * year, where 372 is 12 * 31: 1 February 2024 gives 1 + 62 + 752928 =
  // 752991. Later dates give larger numbers, also across a new year.
  key.DataDoc = 1 + 31 * 2 + 372 * 2024;
  key.STATO1 = 'N';
  key.REC.NUMRECTEST = 4;
  key.REC.NUMRECDETT3 = kNoRecord;
  key.REC.NOMECLIFATT = -1;
  const QByteArray bytes = PackKeyRecord(key);
  ASSERT_EQ(bytes.size(), 50);
  EXPECT_EQ(quint8(bytes[15]), quint8('N'));
  // The filler is a length byte of 21 followed by 21 blanks, which closes the record at 29 + 21 =
  // 50 bytes.
  EXPECT_EQ(quint8(bytes[28]), 21);
  EXPECT_EQ(bytes.mid(29, 21), QByteArray(21, ' '));
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 20), kNoRecord);
  EXPECT_TRUE(UnpackKeyRecord(bytes) == key);
}

}  // namespace
