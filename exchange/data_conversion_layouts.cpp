// Old records of earlier versions into today's layouts, field by field at their offsets.
#include "exchange/data_conversion_layouts.h"

#include <QStringList>

#include "accounts/accounts_services.h"
#include "core/field_lists.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"

namespace exchange {

using core::BinaryRecord;
using documents::FILEKEY_TESTFATT2f;
using documents::FileRec_DettFatt2v;
using documents::FileRec_TestFatt2v;
using documents::Rec_TestFatt2v;

// Turns one old record at a time into its newer form, reading each field at a fixed offset counted
// from 0. The converters keep no state and open no files; the file loop of the conversion run
// calls them for each record. A string takes one length byte more than its longest text, which
// explains the gaps between offsets. Headers are returned unpacked, because the caller adds the
// instalment text and the e-invoice data before packing. The oldest journal and bill-of-materials
// converters give records of the size the next conversion step takes as input.
QByteArray ConvertOldKeyRecord(const BinaryRecord& old) {
  FILEKEY_TESTFATT2f key;
  key.REC.NUMRECTEST = old.i32(0);
  key.REC.NUMRECDETT3 = old.i32(4);
  key.REC.NOMECLIFATT = old.i32(8);
  key.NumDocu = old.i32(12);
  key.NumFatt = old.i32(16);
  key.DataDoc = old.i32(20);
  key.StampatoDoc3 = old.u8(24);
  key.TrasfIncass = old.u8(25) != 0;
  key.ScaricatoMag = old.u8(26);
  key.STATO1 = char(old.u8(32));
  key.Filler.clear();  // the filler stays zero
  return documents::PackKeyRecord(key);
}

// The same four bytes that ConvertOldHeader stores in COPASC9.
qint32 OldHeaderPaymentCode(const BinaryRecord& old) { return old.i32(2803); }

// The offsets follow from the string lengths: a text of 45 takes 46 bytes, so the first names
// start at 0, 46 and 92, and a text of 35 takes 36, so the next start at 138, 174 and 210.
FileRec_TestFatt2v ConvertOldHeader(const BinaryRecord& old, int kind, bool questionsNewLayout) {
  FileRec_TestFatt2v record;
  Rec_TestFatt2v& h = record.REC;
  h.DestFattNom1 = old.shortString(0, 45);
  h.DestFattNom2 = old.shortString(46, 45);
  h.DestMercNom = old.shortString(92, 45);
  h.DestFattInd = old.shortString(138, 35);
  h.DestFattCit = old.shortString(174, 35);
  h.DestMercInd = old.shortString(210, 35);
  h.DestMercCit = old.shortString(246, 35);
  h.NUM_FATT = old.i32(282);
  // These three values lie four bytes apart, but only two bytes of each are read.
  h.CodCli1 = old.u16(286);
  h.CodCli2 = old.u16(290);
  h.CodCli3 = old.u16(294);
  h.Prov = old.shortString(298, 2);
  h.Cap = old.shortString(301, 5);
  h.Zona = old.shortString(307, 5);
  h.DGG = old.u16(313);
  h.DMM = old.u16(315);
  h.DAA = old.u16(317);
  h.IncG = old.u16(319);
  h.IncM = old.u16(321);
  h.IncA = old.u16(323);
  h.TipoIncasso = old.shortString(325, 45);
  h.ImpIncasso = old.f64(371);
  h.NomeDoc = old.shortString(379, 20);
  h.NumDoc = old.i32(400);
  h.SPEBOLLI = old.f64(404);
  h.SPEVARIE = old.f64(412);
  h.TrasportoDoc = old.f64(420);
  // Several old 8-byte numbers become 4-byte floats here, which keep about seven significant
  // digits.
  h.ScontoPerc1 = float(old.f64(428));
  h.ScontoForf3 = float(old.f64(436));
  h.TOT_NON_SOGG = old.f64(444);
  h.TotaleRitAcc = old.f64(452);
  h.IVAVARIE = float(old.f64(460));
  h.IVATRASP = float(old.f64(468));
  h.SCONTO2PERC = old.u16(476);
  h.SCONTO3PERC = old.u16(480);
  // The arrays count from 1. The fourth values lie at 508 and 540, and the second group ends at
  // 548, where the next field begins.
  for (int i = 1; i <= 4; ++i) {
    h.TOTALI_IMP[i] = old.f64(484 + 8 * (i - 1));
    h.ALQ_IVA[i] = old.f64(516 + 8 * (i - 1));
  }
  h.TOT_IMPONIBILE = old.f64(548);
  h.TOT_IMPOSTA = old.f64(556);
  h.TOT_SCONTOF = old.f64(564);
  h.TOT_FATTURA = old.f64(572);
  h.TotaleMerce = old.f64(580);
  // Element 0 stays unused so that the indexes match the question numbers 1..33.
  QString questions[34], answers[34];
  for (int i = 1; i <= 33; ++i) {
    // The 33 questions take 21 bytes each and end at 1281, where the answers begin. Those take 46
    // bytes each and end at 2799, the offset of the next field.
    questions[i] = old.shortString(588 + 21 * (i - 1), 20);
    answers[i] = old.shortString(1281 + 46 * (i - 1), 45);
  }
  for (int i = 1; i <= 33; ++i) {
    h.DOMANDE3[i] = questions[i];
    h.RISPOSTE3[i] = answers[i];
  }
  if (questionsNewLayout) {
    // The old answers 31..33 continued answers 1..3; the new layout keeps them together.
    for (int i = 1; i <= 3; ++i) h.RISPOSTE3[i] = (answers[i] + answers[34 - i]).left(90);
    // Their text now stands in answers 1..3 and would otherwise appear twice. Two answers of at
    // most 45 characters fit the limit of 90.
    for (int i = 31; i <= 33; ++i) h.RISPOSTE3[i].clear();
  }
  h.NOMECLIFATT = old.i32(2799);
  h.COPASC9 = old.i32(2803);
  h.ALFN_FATT2 = old.shortString(2807, 10);
  h.NuovoCli = old.u8(2818) != 0;
  h.StampatoDoc3 = old.u8(2819);
  h.TrasfIncass = old.u8(2820) != 0;
  h.ScaricatoMag = old.u8(2821);
  h.Listino = old.u16(2822);
  h.NotaCreditoOk = old.u8(2826) != 0;
  h.TotaleContrb = old.f64(2827);
  h.PercRitAcc = old.f32(2835);
  h.PercContrb3 = old.f32(2839);
  // One byte holds two values: 43 gives 43 % 20 = 3 for TipoDocForn2 and 43 / 20 = 2 for
  // TpContributi_123.
  const int kindByte = old.u8(2843);
  h.TipoDocForn2 = quint8(kindByte % 20);
  h.TpContributi_123 = quint8(kindByte / 20);
  h.TotalePeso = old.f32(2844);
  h.NumUtenteIns5 = old.u8(2848);
  h.RgG = old.u8(2849);
  h.RgM = old.u8(2850);
  h.CpG = old.u8(2851);
  h.CpM = old.u8(2852);
  h.RgA = old.u16(2853);
  h.CpA = old.u16(2855);
  h.PartitaIva = old.shortString(2857, 11);
  h.CodiceFisc = old.shortString(2869, 16);
  // Here 100 is added as a flag: 103 means TpIvaPerCassa 3 with FE_SemplificataOk set.
  const int cashVat = old.u8(2886);
  h.TpIvaPerCassa = quint8(cashVat % 100);
  h.FE_SemplificataOk = cashVat >= 100;
  h.TpBloccaTot = old.u8(2887);
  h.TotTrasportoDoc = old.f32(2889);
  h.TotaleAcconti = old.f64(2893);
  h.IvaContrb3 = old.f32(2901);
  h.NumFaseDoc = old.u8(2905);
  if (kind == 5) {
    // Purchase invoices kept the cash-book registration text in the two address strings.
    h.sRegPnotaDoc = (h.DestFattCit + h.DestMercInd).left(70);
    // Cleared only after the join, which reads both strings. Left filled, they would pass as
    // address lines.
    h.DestFattCit.clear();
    h.DestMercInd.clear();
  }
  // The number and state in the last five bytes of the 2982-byte record belong to the file record.
  // The header's own NumDoc was read at 400.
  record.NumDoc = old.i32(2977);
  record.Stato2 = char(old.u8(2981));
  return record;
}

// Expects a converted header, because it reads the document date and the total from it.
QString ConvertedInstalmentText(const Rec_TestFatt2v& h, int paymentCode) {
  int count = 0;
  QString amountText, datesText;
  accounts::ComputeInstalmentDates(h.DGG, h.DMM, h.DAA, paymentCode, h.TOT_FATTURA, count, amountText, false,
                                   datesText);
  if (count <= 0) return {};
  const QStringList dates = datesText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const int format = core::SystemData().AmountFormat;
  // The amount comes back as text and is parsed with the same format that writes the last
  // instalment.
  const double each = core::TextToFloatDef0(amountText, format);
  QString text = core::IntBarField(count);
  for (int i = 0; i < count; ++i) {
    // A list with fewer dates than instalments gives empty date fields, as value() returns an
    // empty string past the end.
    text += core::MakeBarField(dates.value(i));
    // The last instalment takes up the rounding: a total of 100.00 in three parts of 33.33 leaves
    // 100.00 - 66.66 = 33.34.
    text += i + 1 < count ? core::MakeBarField(amountText.trimmed())
                          : core::MakeBarField(core::FormatNumber(format, false, h.TOT_FATTURA - each * (count - 1)));
  }
  return text;
}

QByteArray ConvertOldLineRecord(const BinaryRecord& old) {
  FileRec_DettFatt2v line;
  line.NREC_SUCC = old.i32(183);
  line.NumDoc = old.i32(187);
  line.Stato3 = char(old.u8(216));
  line.REC_F.CODART = old.shortString(0, 15);
  line.REC_F.DSCR = old.shortString(16, 60);
  line.REC_F.UM3 = old.shortString(77, 2);
  // Packed first with the texts and links only; the number block is then laid over the packed
  // bytes, so this order must stay.
  BinaryRecord rec(documents::PackLineRecord(line));
  // The numbers keep their order and widths: the first 76 bytes of the number block.
  rec.setRaw(9, old.raw(80, 76));
  return rec.bytes();
}

QByteArray ConvertOldestJournalRecord(const BinaryRecord& old, const ArticleLookup& lookup) {
  BinaryRecord rec(kOldJournalSize);
  rec.setI32(0, old.i32(0));
  rec.setU16(4, old.u16(20));
  rec.setU16(6, old.u16(82));
  rec.setU16(8, old.u16(84));
  rec.setU16(10, old.u16(86));
  rec.setF64(12, old.f64(88));
  rec.setF64(20, old.f64(96));
  rec.setF64(28, old.f64(104));
  // Seven consecutive integers move from 112..139 to 44..71, just before the unit at 72.
  for (int i = 0; i < 7; ++i) rec.setI32(44 + 4 * i, old.i32(112 + 4 * i));
  rec.setShortString(75, 2, old.shortString(163, 2));
  rec.setShortString(78, 5, old.shortString(166, 5));
  rec.setShortString(84, 5, old.shortString(172, 5));
  rec.setU8(90, old.u8(178));
  const QString code = old.shortString(4, 15);
  rec.setShortString(91, 15, code);
  rec.setShortString(107, 10, old.shortString(22, 10));
  rec.setShortString(118, 48, old.shortString(33, 48));
  rec.setShortString(167, 22, old.shortString(140, 22));
  QString description, unit;
  // An empty lookup function is treated like an unknown article. The unit is cleared in case the
  // lookup had filled it before returning false.
  if (!lookup || !lookup(code, description, unit)) {
    description = QStringLiteral("???");
    unit.clear();
  }
  rec.setShortString(72, 2, unit);
  rec.setShortString(190, 72, description);
  // The last byte of the old 195 becomes the last of the new 295. Bytes not set in between stay
  // zero.
  rec.setU8(294, old.u8(194));
  return rec.bytes();
}

QByteArray ConvertPriceListRecord(const BinaryRecord& old) {
  BinaryRecord rec(kNewPriceListSize);
  // The code of up to 15 characters moves into a field with room for 45.
  rec.setShortString(33, 45, old.shortString(0, 15));
  rec.setI32(9, old.i32(16));
  rec.setI32(13, old.i32(20));
  rec.setU16(17, old.u16(24));
  rec.setU16(19, old.u16(26));
  rec.setU16(21, old.u16(28));
  rec.setF64(23, old.f32(32));
  rec.setU8(31, old.u8(36));
  rec.setU8(32, old.u8(37));
  // The first nine bytes of the new record come from the end of the old one, at 52, 60 and 64. The
  // four bytes at 56 are not carried over.
  rec.setI32(0, old.i32(52));
  rec.setI32(4, old.i32(60));
  rec.setU8(8, old.u8(64));
  return rec.bytes();
}

QByteArray ConvertOldestBomRecord(const BinaryRecord& old) {
  BinaryRecord rec(kOldBomSize);
  rec.setShortString(0, 15, old.shortString(0, 15));
  // The three quantities shrink from 8 to 4 bytes each, so digits beyond float precision are lost.
  rec.setF32(16, float(old.f64(16)));
  rec.setF32(20, float(old.f64(24)));
  rec.setF32(24, float(old.f64(32)));
  // A fixed value: nothing is read from the old record for this field.
  rec.setF32(28, 1.0f);
  rec.setShortString(32, 2, old.shortString(68, 2));
  rec.setShortString(35, 60, old.shortString(40, 27));
  rec.setU8(96, 0);
  // The three integers and the byte after them keep their order and move up by 12, ending on the
  // last byte of the 125.
  rec.setI32(112, old.i32(100));
  rec.setI32(116, old.i32(104));
  rec.setI32(120, old.i32(108));
  rec.setU8(124, old.u8(112));
  return rec.bytes();
}

}  // namespace exchange
