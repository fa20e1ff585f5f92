// Packing of the document header and key records, byte for byte, field by field.
#include "documents/header_packing.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <variant>

#include "core/binary_record.h"
#include "core/field_lists.h"
#include "core/text_utils.h"
#include "documents/document_parameters_state.h"
#include "documents/document_system_links.h"
#include "documents/record_file_io.h"

namespace documents {

namespace header_packing {

using R = Rec_TestFatt2v;

// How a number is stored at its offset.
enum class Store { Int32, Low16, Word, Double, Single, Byte, Flag };

using Member = std::variant<qint32 R::*, quint16 R::*, double R::*, float R::*, quint8 R::*, bool R::*>;

// Packs and unpacks the fixed-size header and key records. Plain numbers go through one table used
// in both directions, so a row's offset and storage form hold for writing and reading alike. The
// arrays, the shared bytes and the joined texts have their own code on each side, and the two
// sides must keep the same offsets and the same order of texts. The header record wraps the packed
// header and adds a document number and a state. The read and write functions at the end move
// whole records between these forms and an open file.
struct NumberField {
  const char* name;
  int offset;
  // The form in the record, chosen apart from the member's type: the conversion goes through
  // double, so a member may be wider than the bytes it is given.
  Store store;
  // Pointers to members of different types share one table because the variant keeps the type;
  // std::visit brings it back when the field is read or set.
  Member member;
};

// The numbers of the packed header at their offsets; arrays, the shared bytes 257, 267 and 269
// and the text area are packed beside this table.
const NumberField kNumberFields[] = {
    {"NumDoc", 0, Store::Int32, &R::NumDoc},
    {"NUM_FATT", 4, Store::Int32, &R::NUM_FATT},
    {"CodCli1", 8, Store::Low16, &R::CodCli1},
    {"CodCli2", 10, Store::Low16, &R::CodCli2},
    {"CodCli3", 12, Store::Low16, &R::CodCli3},
    {"SCONTO2PERC", 14, Store::Low16, &R::SCONTO2PERC},
    {"SCONTO3PERC", 16, Store::Low16, &R::SCONTO3PERC},
    {"NOMECLIFATT", 18, Store::Int32, &R::NOMECLIFATT},
    {"COPASC9", 22, Store::Int32, &R::COPASC9},
    {"Listino", 26, Store::Low16, &R::Listino},
    {"DGG", 28, Store::Word, &R::DGG},
    {"DMM", 30, Store::Word, &R::DMM},
    {"DAA", 32, Store::Word, &R::DAA},
    {"IncG", 34, Store::Word, &R::IncG},
    {"IncM", 36, Store::Word, &R::IncM},
    {"IncA", 38, Store::Word, &R::IncA},
    {"ImpIncasso", 40, Store::Double, &R::ImpIncasso},
    {"SPEBOLLI", 48, Store::Double, &R::SPEBOLLI},
    {"SPEVARIE", 56, Store::Double, &R::SPEVARIE},
    {"TrasportoDoc", 64, Store::Double, &R::TrasportoDoc},
    {"TOT_NON_SOGG", 72, Store::Double, &R::TOT_NON_SOGG},
    {"TotaleRitAcc", 80, Store::Double, &R::TotaleRitAcc},
    {"TOT_IMPONIBILE", 88, Store::Double, &R::TOT_IMPONIBILE},
    {"TOT_IMPOSTA", 96, Store::Double, &R::TOT_IMPOSTA},
    {"TOT_SCONTOF", 104, Store::Double, &R::TOT_SCONTOF},
    {"TOT_FATTURA", 112, Store::Double, &R::TOT_FATTURA},
    {"TotaleMerce", 120, Store::Double, &R::TotaleMerce},
    {"TotaleContrb", 128, Store::Double, &R::TotaleContrb},
    {"TotalePeso", 136, Store::Double, &R::TotalePeso},
    {"TotTrasportoDoc", 144, Store::Double, &R::TotTrasportoDoc},
    {"TotaleAcconti", 152, Store::Double, &R::TotaleAcconti},
    {"ScontoPerc1", 160, Store::Single, &R::ScontoPerc1},
    {"ScontoForf3", 164, Store::Single, &R::ScontoForf3},
    {"IVAVARIE", 168, Store::Single, &R::IVAVARIE},
    {"IVATRASP", 172, Store::Single, &R::IVATRASP},
    {"PercRitAcc", 176, Store::Single, &R::PercRitAcc},
    {"PercContrb3", 180, Store::Single, &R::PercContrb3},
    {"IvaContrb3", 184, Store::Single, &R::IvaContrb3},
    {"NuovoCli", 252, Store::Flag, &R::NuovoCli},
    {"StampatoDoc3", 253, Store::Byte, &R::StampatoDoc3},
    {"TrasfIncass", 254, Store::Flag, &R::TrasfIncass},
    {"ScaricatoMag", 255, Store::Byte, &R::ScaricatoMag},
    {"NotaCreditoOk", 256, Store::Flag, &R::NotaCreditoOk},
    {"NumUtenteIns5", 258, Store::Byte, &R::NumUtenteIns5},
    {"RgG", 259, Store::Byte, &R::RgG},
    {"RgM", 260, Store::Byte, &R::RgM},
    {"CpG", 261, Store::Byte, &R::CpG},
    {"CpM", 262, Store::Byte, &R::CpM},
    {"RgA", 263, Store::Word, &R::RgA},
    {"CpA", 265, Store::Word, &R::CpA},
    {"TpBloccaTot", 268, Store::Byte, &R::TpBloccaTot},
    {"TipoLavDoc", 270, Store::Word, &R::TipoLavDoc},
    {"NumFaseDoc", 272, Store::Word, &R::NumFaseDoc},
    {"FaseDocFineOk", 274, Store::Flag, &R::FaseDocFineOk},
    {"PercEsenzCONAI", 4865, Store::Single, &R::PercEsenzCONAI},
    {"TotLordoCONAI", 4869, Store::Single, &R::TotLordoCONAI},
    {"PercImpRit", 4873, Store::Single, &R::PercImpRit},
    {"StatoFE", 4877, Store::Byte, &R::StatoFE},
    {"TotaleOmaggio", 5088, Store::Double, &R::TotaleOmaggio},
    {"ScontoPercAgg", 5096, Store::Single, &R::ScontoPercAgg},
    {"ArrotTotDoc", 5116, Store::Single, &R::ArrotTotDoc},
    {"NumUtenteMod5", 5120, Store::Byte, &R::NumUtenteMod5},
};

// Four doubles, bytes 188 to 219; the next array starts right after them at 220 and ends at 251,
// just before the first flag at 252.
constexpr int kTotaliImpOffset = 188;
constexpr int kAlqIvaOffset = 220;
// Four singles, bytes 5100 to 5115, which fill the gap between ScontoPercAgg and ArrotTotDoc in
// the table.
constexpr int kArrotVentIvaOffset = 5100;
// This byte and the next two each carry several values, so they cannot be rows of the table: a row
// would overwrite the whole byte.
constexpr int kKindByte = 257;
constexpr int kCashVatByte = 267;
constexpr int kFlagsByte = 269;
// First byte after the packed header: the number takes 5121 to 5124 and the state the last byte of
// the record, 5125.
constexpr int kHeaderNumDocOffset = 5121;
constexpr int kHeaderStateOffset = 5125;
const QString kEndMarker = QStringLiteral("#$*!");

// Every number arrives as a double, which holds any 32-bit integer exactly, so one function serves
// all the table's rows. The value must fit the stored form, since converting an out-of-range
// double to an integer type is undefined.
void StoreNumber(core::BinaryRecord& rec, const NumberField& f, double value) {
  switch (f.store) {
    case Store::Int32: rec.setI32(f.offset, qint32(value)); break;
    // Goes through a signed 32-bit integer first, so that a negative or large value keeps its low
    // 16 bits: -1 is stored as 65535 and 70000 as 4464.
    case Store::Low16: rec.setU16(f.offset, quint16(qint32(value) & 0xFFFF)); break;
    case Store::Word: rec.setU16(f.offset, quint16(value)); break;
    case Store::Double: rec.setF64(f.offset, value); break;
    case Store::Single: rec.setF32(f.offset, float(value)); break;
    case Store::Byte: rec.setU8(f.offset, quint8(value)); break;
    case Store::Flag: rec.setU8(f.offset, value != 0 ? 1 : 0); break;
  }
}

// The inverse of StoreNumber. Both 16-bit forms come back unsigned, 0 to 65535, whatever the sign
// of the value that was packed.
double LoadNumber(const core::BinaryRecord& rec, const NumberField& f) {
  switch (f.store) {
    case Store::Int32: return rec.i32(f.offset);
    case Store::Low16:
    case Store::Word: return rec.u16(f.offset);
    case Store::Double: return rec.f64(f.offset);
    case Store::Single: return rec.f32(f.offset);
    case Store::Byte: return rec.u8(f.offset);
    // Any byte other than zero reads as true, though packing writes just 0 or 1.
    case Store::Flag: return rec.u8(f.offset) != 0 ? 1 : 0;
  }
  // Reached by no listed form; it gives the function a result on the path after the switch.
  return 0;
}

// The 17 header strings in their packed order.
QString R::*const kHeaderStrings[] = {
    &R::DestFattNom1, &R::DestFattNom2, &R::DestMercNom, &R::DestFattInd,  &R::DestFattCit, &R::DestMercInd,
    &R::DestMercCit,  &R::TipoIncasso,  &R::Prov,        &R::Cap,          &R::Zona,        &R::NomeDoc,
    &R::ALFN_FATT2,   &R::PartitaIva,   &R::CodiceFisc,  &R::sRegPnotaDoc, &R::sScadDoc,
};

// Length above which HeaderTextLossReport names a single field as too long, even when the joined
// text as a whole would fit.
constexpr int kTildeFieldMax = 300;

// The parameter counts from 0 and the header from 1, which leaves 0 in the shared byte free to
// mean that no kind was stored.
int ContributionKindFromParameters() { return DocumentParameterContributionKind() + 1; }

}  // namespace header_packing

using namespace header_packing;

// Builds the one text that the slots hold: the 17 strings, each question followed by its answer,
// two e-invoice fields, an empty field, the end marker and then the remaining e-invoice data.
// UnpackDocumentHeaderOf takes the fields in this same order, so a change here needs the same
// change there, and moves the fields of records already written.
QString JoinHeaderTexts(const Rec_TestFatt2v& h) {
  QString text;
  for (QString R::*s : kHeaderStrings) core::AppendTildeField(h.*s, text);
  for (int i = 1; i <= kHeaderQuestions; ++i) {
    core::AppendTildeField(h.DOMANDE3[i], text);
    core::AppendTildeField(h.RISPOSTE3[i], text);
  }
  core::AppendTildeField(h.nf_Xml, text);
  core::AppendTildeField(h.sDati_SdI, text);
  // Unpacking skips whatever lies between the second e-invoice field and the marker, so this empty
  // field is passed over when read.
  core::AppendTildeField(QString(), text);
  core::AppendTildeField(kEndMarker, text);
  // Added raw, with no separator after it, and last: the reader takes all that follows the marker
  // as it is, so this text may itself contain '~'.
  return text + h.sFattutaPa;
}

// Checks the two e-invoice fields one by one and then the joined length, since many fields that
// are short enough can still overflow together. With 4,600 joined characters the report names 28
// as lost. It changes nothing in the header and can be called before packing.
QString HeaderTextLossReport(const Rec_TestFatt2v& h) {
  QStringList lost;
  if (core::CharacterCount(h.nf_Xml.trimmed()) > kTildeFieldMax) lost << QStringLiteral("nome file XML");
  if (core::CharacterCount(h.sDati_SdI.trimmed()) > kTildeFieldMax) lost << QStringLiteral("dati SdI");
  const int joined = core::CharacterCount(JoinHeaderTexts(h));
  if (joined > kHeaderTextCapacity) {
    // Everything past the capacity belongs to the end of the text: the e-invoice data.
    lost << QStringLiteral("%1 caratteri dei dati della fattura elettronica").arg(joined - kHeaderTextCapacity);
  }
  // Nothing lost gives an empty string, which callers can test as "everything fits".
  if (lost.isEmpty()) return {};
  return QStringLiteral(
             "Il documento n. %1 ha dati aggiuntivi troppo lunghi per la testata: "
             "non verranno salvati (%2)")
      .arg(h.NumDoc)
      .arg(lost.join(QStringLiteral(", ")));
}

// Fills a new record from the header. The header is not const because its text length is refreshed
// on the way; that length is not among the packed numbers, and unpacking works it out again from
// the slots.
QByteArray PackDocumentHeader(Rec_TestFatt2v& h) {
  core::BinaryRecord rec(kPackedHeaderSize);
  // The order of the rows does not matter, as each one writes at its own offset; the generic
  // lambda is compiled once for each member type in the variant.
  for (const NumberField& f : kNumberFields) std::visit([&](auto m) { StoreNumber(rec, f, double(h.*m)); }, f.member);
  for (int i = 1; i <= 4; ++i) {
    // The header's arrays count from 1 and the record's places from 0, hence i - 1: the fourth
    // total goes to 188 + 24 = 212.
    rec.setF64(kTotaliImpOffset + 8 * (i - 1), h.TOTALI_IMP[i]);
    rec.setF64(kAlqIvaOffset + 8 * (i - 1), h.ALQ_IVA[i]);
    rec.setF32(kArrotVentIvaOffset + 4 * (i - 1), h.ArrotVentIva[i]);
  }
  // Two values in one byte: kind 2 with type 3 gives 43, read back as 43 / 20 = 2 and 43 % 20 = 3.
  // The type must stay below 20 and the sum within 255, or both values come back changed.
  rec.setU8(kKindByte, quint8(h.TpContributi_123 * 20 + h.TipoDocForn2));
  // The simplified flag adds 100 to a value that must stay below 100: 5 with the flag set is
  // stored as 105.
  rec.setU8(kCashVatByte, quint8((h.FE_SemplificataOk ? 100 : 0) + h.TpIvaPerCassa));
  // One bit for each flag: the first and the third set, the second not, give 1 + 4 = 5.
  rec.setU8(kFlagsByte, quint8((h.FatturaPaOk ? 1 : 0) | (h.SplitPaymentOk ? 2 : 0) | (h.BloccaScadOk ? 4 : 0)));

  const QString text = JoinHeaderTexts(h);
  h.LungStrDoc = qint32(core::CharacterCount(text));
  // Slots start 255 bytes apart and hold 254 characters: slot 1 starts at byte 530 with character
  // 254, counting from 0. The last slot ends just before the number at 4865. All slots are
  // written, those past the end of the text with an empty string, and text beyond 4,572 characters
  // is left out.
  for (int k = 0; k < kHeaderTextSlots; ++k)
    rec.setShortString(kHeaderTextOffset + 255 * k, kHeaderTextSlotChars,
                       core::MidCharacters(text, kHeaderTextSlotChars * k, kHeaderTextSlotChars));
  return rec.bytes();
}

// Reads the session's contribution kind at the time of the call; code that works on another kind
// of document passes its own to the Of form.
Rec_TestFatt2v UnpackDocumentHeader(const QByteArray& bytes) {
  return UnpackDocumentHeaderOf(bytes, ContributionKindFromParameters());
}

int ContributionKindOf(const DocumentParameters& p) { return p.DocContributionKind + 1; }

// Rebuilds a header in the reverse of packing: table numbers, arrays and shared bytes by offset,
// then the texts strictly in the order they were joined. The given contribution kind is used just
// when the record holds none.
Rec_TestFatt2v UnpackDocumentHeaderOf(const QByteArray& bytes, int unsetContributionKind) {
  // Pads a short input with zero bytes and cuts a long one, so that every offset below lies inside
  // the record.
  const core::BinaryRecord rec(bytes.leftJustified(kPackedHeaderSize, '\0', true));
  Rec_TestFatt2v h;
  for (const NumberField& f : kNumberFields)
    std::visit(
        [&](auto m) {
          using T = std::remove_reference_t<decltype(h.*m)>;
          // The cast turns the double back into the member's own type, which is why the lambda
          // needs T for each row.
          h.*m = T(LoadNumber(rec, f));
        },
        f.member);
  for (int i = 1; i <= 4; ++i) {
    h.TOTALI_IMP[i] = rec.f64(kTotaliImpOffset + 8 * (i - 1));
    h.ALQ_IVA[i] = rec.f64(kAlqIvaOffset + 8 * (i - 1));
    h.ArrotVentIva[i] = rec.f32(kArrotVentIvaOffset + 4 * (i - 1));
  }
  const int kindByte = rec.u8(kKindByte);
  h.TipoDocForn2 = quint8(kindByte % 20);
  // A quotient of 0 means no kind was stored: byte 7 gives type 7 and the kind passed in, byte 27
  // gives type 7 and kind 1.
  h.TpContributi_123 = quint8(kindByte / 20 == 0 ? unsetContributionKind : kindByte / 20);
  const int cashVat = rec.u8(kCashVatByte);
  h.TpIvaPerCassa = quint8(cashVat % 100);
  h.FE_SemplificataOk = cashVat >= 100;
  const int flags = rec.u8(kFlagsByte);
  h.FatturaPaOk = flags & 1;
  h.SplitPaymentOk = flags & 2;
  h.BloccaScadOk = flags & 4;

  QString text;
  // The slots are joined before any field is taken, because a field may begin in one slot and end
  // in the next.
  for (int k = 0; k < kHeaderTextSlots; ++k) text += rec.shortString(kHeaderTextOffset + 255 * k, kHeaderTextSlotChars);
  h.LungStrDoc = qint32(text.size());
  // TakeTildeField removes what it returns from the text, so each call goes on where the last one
  // stopped.
  for (QString R::*s : kHeaderStrings) h.*s = core::TakeTildeField(text);
  for (int i = 1; i <= kHeaderQuestions; ++i) {
    h.DOMANDE3[i] = core::TakeTildeField(text);
    h.RISPOSTE3[i] = core::TakeTildeField(text);
  }
  // From here a field is read only up to the end marker; a text cut short loses its last field.
  bool stopped = false;
  // Once stopped, it returns empty without touching the text. This keeps the data after the marker
  // whole even when the marker comes before one of the two fields, in which case that field stays
  // empty.
  auto takeUpToMarker = [&]() -> QString {
    if (stopped) return {};
    const QString field = core::TakeTildeField(text);
    // The marker ends the fields, and so does running out of text. Without the second test the
    // loop that skips to the marker would never end on a record that has none.
    if (field == kEndMarker || text.isEmpty()) {
      stopped = true;
      return {};
    }
    return field;
  };
  h.nf_Xml = takeUpToMarker();
  h.sDati_SdI = takeUpToMarker();
  while (!stopped) takeUpToMarker();
  // What is left after the marker is the e-invoice data, unsplit; when no marker was found the
  // text is used up and this is empty.
  h.sFattutaPa = text;

  // A value that cannot be a percentage counts as no discount. The finite test is needed for NaN,
  // since both comparisons are false for it and would let it through.
  if (!std::isfinite(h.ScontoPercAgg) || h.ScontoPercAgg < -1000 || h.ScontoPercAgg > 1000) h.ScontoPercAgg = 0;
  return h;
}

// Packs the inner header first, which also refreshes its text length in the caller's record, then
// adds the number and state that belong to the record and not to the header.
QByteArray PackHeaderRecord(FileRec_TestFatt2v& record) {
  core::BinaryRecord rec(kHeaderRecordSize);
  rec.setRaw(0, PackDocumentHeader(record.REC));
  // Taken from the record's own NumDoc, apart from the NumDoc inside REC at offset 0; nothing here
  // makes the two agree.
  rec.setI32(kHeaderNumDocOffset, record.NumDoc);
  rec.setU8(kHeaderStateOffset, quint8(record.Stato2));
  return rec.bytes();
}

FileRec_TestFatt2v UnpackHeaderRecord(const QByteArray& bytes) {
  return UnpackHeaderRecordOf(bytes, ContributionKindFromParameters());
}

// Sizes the input once for the whole record, then hands the first 5,121 bytes to the header's own
// unpacking and reads the two outer fields itself.
FileRec_TestFatt2v UnpackHeaderRecordOf(const QByteArray& bytes, int unsetContributionKind) {
  const core::BinaryRecord rec(bytes.leftJustified(kHeaderRecordSize, '\0', true));
  FileRec_TestFatt2v record;
  record.REC = UnpackDocumentHeaderOf(rec.raw(0, kPackedHeaderSize), unsetContributionKind);
  record.NumDoc = rec.i32(kHeaderNumDocOffset);
  record.Stato2 = char(rec.u8(kHeaderStateOffset));
  return record;
}

// Writes the fields at the offsets that UnpackKeyFields reads; the two must change together.
QByteArray PackKeyRecord(const FILEKEY_TESTFATT2f& key) {
  core::BinaryRecord rec(kKeyRecordSize);
  rec.setI32(0, key.NumDocu);
  rec.setI32(4, key.NumFatt);
  rec.setI32(8, key.DataDoc);
  rec.setU8(12, key.StampatoDoc3);
  rec.setBoolean(13, key.TrasfIncass);
  rec.setU8(14, key.ScaricatoMag);
  rec.setU8(15, quint8(key.STATO1));
  rec.setI32(16, key.REC.NUMRECTEST);
  rec.setI32(20, key.REC.NUMRECDETT3);
  rec.setI32(24, key.REC.NOMECLIFATT);
  // The filler has the 22 bytes from 28 to the record's end at 50, for 21 characters.
  rec.setShortString(28, 21, key.Filler);
  return rec.bytes();
}

namespace header_packing {

// Copies the four bytes instead of reading through an integer pointer, since the address may not
// be aligned for one; the swap makes the result right on big-endian machines too.
qint32 I32At(const char* record, int offset) {
  qint32 v;
  std::memcpy(&v, record + offset, sizeof v);
  return qFromLittleEndian(v);
}

}  // namespace header_packing

// Works on the caller's buffer with no size check and no copy, so at least the first 28 bytes must
// be there.
void UnpackKeyFields(const char* record, FILEKEY_TESTFATT2f& key) {
  using header_packing::I32At;
  // Viewed as unsigned, so a byte above 127 does not turn negative where plain char is signed.
  const auto* u = reinterpret_cast<const quint8*>(record);
  key.NumDocu = I32At(record, 0);
  key.NumFatt = I32At(record, 4);
  key.DataDoc = I32At(record, 8);
  key.StampatoDoc3 = u[12];
  key.TrasfIncass = u[13] != 0;
  key.ScaricatoMag = u[14];
  key.STATO1 = char(u[15]);
  key.REC.NUMRECTEST = I32At(record, 16);
  key.REC.NUMRECDETT3 = I32At(record, 20);
  key.REC.NOMECLIFATT = I32At(record, 24);
}

FILEKEY_TESTFATT2f UnpackKeyRecord(const QByteArray& bytes) {
  // Just a short input is padded; a longer one is used as it is, since the fields are read by
  // offset from its start.
  const QByteArray whole = bytes.size() < kKeyRecordSize ? bytes.leftJustified(kKeyRecordSize, '\0', true) : bytes;
  FILEKEY_TESTFATT2f key;
  UnpackKeyFields(whole.constData(), key);
  key.Filler = core::BinaryRecord(whole).shortString(28, 21);
  return key;
}

bool ReadDocumentHeaderRecord(QFile& file, qint64 recordNumber, FileRec_TestFatt2v& record) {
  return ReadDocumentHeaderRecordOf(file, recordNumber, record, ContributionKindFromParameters());
}

// The caller's record is replaced only after a full read, so on false it still holds what it held
// before.
bool ReadDocumentHeaderRecordOf(QFile& file, qint64 recordNumber, FileRec_TestFatt2v& record,
                                int unsetContributionKind) {
  QByteArray bytes;
  if (!ReadRecordAt(file, recordNumber, kHeaderRecordSize, bytes)) return false;
  record = UnpackHeaderRecordOf(bytes, unsetContributionKind);
  return true;
}

// The record is not const because packing sets its LungStrDoc; that happens even when the write
// then fails.
bool WriteDocumentHeaderRecord(QFile& file, qint64 recordNumber, FileRec_TestFatt2v& record) {
  return WriteRecordAt(file, recordNumber, PackHeaderRecord(record));
}

// On false the key keeps its earlier contents, as the unpacked one is assigned only after a full
// read.
bool ReadDocumentKeyRecord(QFile& file, qint64 recordNumber, FILEKEY_TESTFATT2f& key) {
  QByteArray bytes;
  if (!ReadRecordAt(file, recordNumber, kKeyRecordSize, bytes)) return false;
  key = UnpackKeyRecord(bytes);
  return true;
}

bool WriteDocumentKeyRecord(QFile& file, qint64 recordNumber, const FILEKEY_TESTFATT2f& key) {
  return WriteRecordAt(file, recordNumber, PackKeyRecord(key));
}

}  // namespace documents
