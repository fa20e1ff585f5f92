// The documents of the variant 4 product into this program's document files.
#include "exchange/variant4_conversion.h"

#include "core/field_lists.h"
#include "core/reference_date.h"
#include "core/routine_calls.h"
#include "core/wait_window.h"
#include "documents/document_files.h"
#include "documents/document_labels.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"

namespace exchange {

namespace variant4_conversion {

constexpr int kOldestVariant4Year = 1994;
constexpr int kLastSeries = 11;  // series A to L
const QString kVariant4EndMarker = QStringLiteral("#$*!");

}  // namespace variant4_conversion

using namespace variant4_conversion;
using core::BinaryRecord;

QString Variant4DocumentCode(int kind) {
  // Kinds count from 1 and the array from 0, so kind 2 gives "FP". A kind outside 1 to 4 gives an
  // empty code.
  static const char* const codes[] = {"FA", "FP", "LV", "PV"};
  return kind >= 1 && kind <= 4 ? QString::fromLatin1(codes[kind - 1]) : QString();
}

QByteArray ConvertVariant4KeyRecord(const BinaryRecord& old) {
  BinaryRecord rec(documents::kKeyRecordSize);
  rec.setRaw(0, old.raw(0, 28));  // the same layout up to the filler, which stays zero
  return rec.bytes();
}

// Reads the numbers at their fixed offsets in the old record, then joins the text slots and splits
// them into fields, and finally packs the result in this program's layout. The offsets are the old
// file format and cannot be moved.
QByteArray ConvertVariant4HeaderRecord(const BinaryRecord& old, int& longestText) {
  documents::FileRec_TestFatt2v record;
  documents::Rec_TestFatt2v& h = record.REC;
  h.NumDoc = old.i32(0);
  h.NUM_FATT = old.i32(4);
  h.CodCli1 = old.u16(8);
  h.CodCli2 = old.u16(10);
  h.CodCli3 = old.u16(12);
  h.NOMECLIFATT = old.i32(14);
  h.COPASC9 = old.i32(18);
  h.DGG = old.u16(22);
  h.DMM = old.u16(24);
  h.DAA = old.u16(26);
  h.IncG = old.u16(28);
  h.IncM = old.u16(30);
  h.IncA = old.u16(32);
  h.ImpIncasso = old.f64(34);
  h.SPEBOLLI = old.f64(42);
  h.TOT_NON_SOGG = old.f64(66);
  h.TotaleRitAcc = old.f64(74);
  h.TOT_IMPONIBILE = old.f64(82);
  h.TotaleMerce = old.f64(82);
  h.TOT_IMPOSTA = old.f64(90);
  h.TOT_FATTURA = old.f64(98);
  h.TotaleContrb = old.f64(106);
  h.TotaleAcconti = old.f64(122);
  // A percentage is carried over only together with its amount. When the total is zero the
  // percentage becomes 0, whatever the old record holds there.
  h.PercRitAcc = h.TotaleRitAcc == 0 ? 0.0f : float(old.f64(146));
  h.PercContrb3 = h.TotaleContrb == 0 ? 0.0f : float(old.f64(154));
  h.IvaContrb3 = float(old.f64(162));
  // The four totals stand at 170 to 194 and their rates at 202 to 226, eight bytes apart. The new
  // arrays are filled from index 1.
  for (int i = 1; i <= 4; ++i) {
    h.TOTALI_IMP[i] = old.f64(170 + 8 * (i - 1));
    h.ALQ_IVA[i] = old.f64(202 + 8 * (i - 1));
  }
  h.NuovoCli = old.u8(234) != 0;
  h.StampatoDoc3 = old.u8(235);
  h.TrasfIncass = old.u8(236) != 0;
  h.ScaricatoMag = old.u8(237);
  h.NotaCreditoOk = old.u8(238) != 0;
  h.NumUtenteIns5 = old.u8(239);
  h.RgG = old.u8(240);
  h.RgM = old.u8(241);
  h.CpG = old.u8(242);
  h.CpM = old.u8(243);
  h.RgA = old.u16(244);
  h.CpA = old.u16(246);
  // One byte carries two values: the hundreds mark the simplified invoice and the rest is the cash
  // VAT type. So 103 gives type 3 with the mark set, and 3 gives the same type without it.
  const int cashVat = old.u8(248);
  h.TpIvaPerCassa = quint8(cashVat % 100);
  h.FE_SemplificataOk = cashVat >= 100;
  h.TpBloccaTot = old.u8(249);
  // The three lowest bits are separate switches: 5 sets FatturaPaOk and BloccaScadOk but not
  // SplitPaymentOk. Higher bits are ignored.
  const int flags = old.u8(250);
  h.FatturaPaOk = flags & 1;
  h.SplitPaymentOk = flags & 2;
  h.BloccaScadOk = flags & 4;
  h.TipoLavDoc = old.u16(251);
  h.NumFaseDoc = old.u16(253);
  // These values do not come from the old record; every converted header gets the same ones.
  h.Listino = 1;
  h.TipoDocForn2 = 11;  // the combined byte 11: kind 11, contributions 0
  h.TpContributi_123 = 0;

  QString text;
  // The slots are 255 bytes apart and give at most 254 characters each. They are joined before any
  // field is taken, because a field may start in one slot and end in the next.
  for (int k = 0; k < documents::kHeaderTextSlots; ++k) text += old.shortString(256 + 255 * k, 254);
  // The order of this array is the order of the fields in the old text. Each take removes one
  // field from the front, so a missing or swapped entry would shift all that follow.
  QString* const strings[] = {&h.DestFattNom1, &h.DestFattNom2, &h.DestFattInd,  &h.DestFattCit, &h.TipoIncasso,
                              &h.Prov,         &h.Cap,          &h.Zona,         &h.NomeDoc,     &h.ALFN_FATT2,
                              &h.PartitaIva,   &h.CodiceFisc,   &h.sRegPnotaDoc, &h.sScadDoc};
  for (QString* s : strings) *s = core::TakeTildeField(text);
  for (int i = 1; i <= documents::kHeaderQuestions; ++i) {
    h.DOMANDE3[i] = core::TakeTildeField(text);
    h.RISPOSTE3[i] = core::TakeTildeField(text);
  }
  // Whatever stands between the pairs and the marker is not carried; the e-invoice data follow it.
  while (!text.isEmpty() && core::TakeTildeField(text) != kVariant4EndMarker) {
  }
  // Without the end marker the loop above has used up the text, and the e-invoice data stay empty.
  h.sFattutaPa = text;

  record.NumDoc = old.i32(5102);
  record.Stato2 = char(old.u8(5106));
  // Packing must come before the next line, which reads the length of the packed text from the
  // same record through h.
  const QByteArray bytes = documents::PackHeaderRecord(record);
  longestText = qMax(longestText, int(h.LungStrDoc));
  return bytes;
}

// The line's own data start at byte 9, after the link, the document number and the state, hence
// the offsets written as 9 plus a position. The first 16 bytes of those data are not read: the
// quantity is set to 1 and the packages to 0. Of the text, only the part up to the first tilde is
// kept, as the description.
QByteArray ConvertVariant4LineRecord(const BinaryRecord& old) {
  documents::FileRec_DettFatt2v line;
  line.NREC_SUCC = old.i32(0);
  line.NumDoc = old.i32(4);
  line.Stato3 = char(old.u8(8));
  documents::Rec_DettFatt2v& l = line.REC_F;
  l.QTA1 = 1.0;
  l.Ncolli = 0;
  l.PRZ = old.f64(9 + 16);
  l.CstUlt = old.f64(9 + 24);
  l.IVA3 = old.f64(9 + 32);
  l.CodProd1 = old.i32(9 + 40);
  l.CodProd2 = old.i32(9 + 44);
  l.CodProd3 = old.i32(9 + 48);
  l.CodProd0 = old.i32(9 + 52);
  QString text = old.shortString(9 + 56, 255);
  l.DSCR = core::TakeTildeField(text);
  return documents::PackLineRecord(line);
}

// Describes one set of old files and hands it to ConvertDocumentFiles, which uses the record
// functions given here. For kind 1, year 2003 and series 0 the old name starts with "FA_03A",
// followed by the party archive number.
void ConvertVariant4Documents(ConversionRun& run, int kind, int year, int series) {
  OldDocumentLayout l;
  l.files = {.kind = kind, .year = year, .series = series};
  l.oldBase = Variant4DocumentCode(kind) + QLatin1Char('_') + documents::TwoDigitYearText(year) +
              documents::SeriesLetterFromIndex(series) + documents::PartyArchiveNumberTextOf(kind);
  l.itemName = documents::GetDocumentKindTitle(kind) + QStringLiteral(" anno ") + documents::TwoDigitYearText(year);
  l.keySize = kVariant4KeySize;
  l.headerSize = kVariant4HeaderSize;
  l.lineSize = kVariant4LineSize;
  l.key = ConvertVariant4KeyRecord;
  l.line = ConvertVariant4LineRecord;
  // The wrapper gives the header function its extra argument, so the longest text is gathered in
  // run across all documents. It holds run by reference, so the layout must not outlive it.
  l.header = [&run](const BinaryRecord& old) { return ConvertVariant4HeaderRecord(old, run.LongestDocumentText); };
  ConvertDocumentFiles(run, l);
}

// Goes from the current year back to the oldest, with 12 series of 4 kinds, so 48 sets of files
// are tried for each year. The log is started before the first set and finished after the longest
// text has been written to it.
void RunConversionKind4(ConversionRun& run) {
  core::ShowWaitMessage(QStringLiteral("Inizio della trasformazione dei dati"));
  StartConversionLog(run);
  // The run may come from a caller, so the maximum starts again from zero.
  run.LongestDocumentText = 0;
  for (int year = core::TodayYear(); year >= kOldestVariant4Year; --year)
    for (int series = 0; series <= kLastSeries; ++series)
      for (int kind = 1; kind <= 4; ++kind) ConvertVariant4Documents(run, kind, year, series);
  run.log(QStringLiteral(">>> Max string doc >>> ") + QString::number(run.LongestDocumentText));
  FinishConversionLog(run);
  core::HideWaitMessage();
}

// Makes its own run and opens the log once the conversion has ended and the wait message is
// hidden.
void RunConversionKind4(bool deleteOldFiles) {
  ConversionRun run;
  run.DeleteOldFiles = deleteOldFiles;
  RunConversionKind4(run);
  core::calls::ShowLogFile(
      {.caption = QStringLiteral("Trasformazione dati Versione Precedente"), .fileName = run.logFile});
}

}  // namespace exchange
