// Packing of document line records, byte for byte, field by field.
#include "documents/line_packing.h"

#include <QFile>
#include <variant>

#include "core/binary_record.h"
#include "core/field_lists.h"
#include "core/text_utils.h"
#include "documents/document_lines.h"
#include "documents/record_file_io.h"

namespace documents {

namespace line_packing {

using L = Rec_DettFatt2v;

// Turns document lines into fixed-size records and back. A table gives the place of each number
// for both directions, the texts travel as one joined string, and the CONAI values follow behind a
// mark. The packed line then goes inside a line record, after the link, document number and state,
// and the last two functions read or write that record in an open file.
struct LineNumberField {
  const char* name;
  int offset;
  std::variant<double L::*, qint32 L::*> member;  // Doubles take 8 bytes, Integers 4
};

const LineNumberField kLineNumbers[] = {
    {"QTA1", 0, &L::QTA1},
    {"Ncolli", 8, &L::Ncolli},
    {"PRZ", 16, &L::PRZ},
    {"CstUlt", 24, &L::CstUlt},
    {"IVA3", 32, &L::IVA3},
    {"SC1", 40, &L::SC1},
    {"SC2", 48, &L::SC2},
    {"SC_3", 52, &L::SC_3},
    {"CodProd1", 56, &L::CodProd1},
    {"CodProd2", 60, &L::CodProd2},
    {"CodProd3", 64, &L::CodProd3},
    {"CodProd0", 68, &L::CodProd0},
    {"nRecDbase", 72, &L::nRecDbase},
    {"Numero", 76, &L::Numero},
    {"Larghezza", 84, &L::Larghezza},
    {"Altezza3", 92, &L::Altezza3},
    {"Profondita", 100, &L::Profondita},
};

// Starts where the last number ends (100 + 8). Up to the CONAI mark at 271 there are 163 bytes,
// for a text of 162 characters.
constexpr int kLineTextOffset = 108;
constexpr int kLineTextCapacity = 162;
// These limits hold for each field by itself. Together they allow far more than 162 characters, so
// a line can respect all of them and still not fit.
constexpr int kCodeMax = 35;
constexpr int kDescriptionMax = 160;
constexpr int kUnitMax = 12;
constexpr int kColumnMax = 160;
// After two 4-byte integers and the state byte; the packed line then ends at 359 of the record's
// 380 bytes.
constexpr int kPackedLineOffset = 9;

// The line's CONAI, after the text, in what older files leave zero: a mark (1 when the line keeps
// its CONAI), the contribution per weight unit, the unit weight and the material class. A line of
// an older file reads as keeping none.
constexpr int kConaiMarkOffset = 271;
constexpr int kConaiAmountOffset = 272;
constexpr int kConaiWeightOffset = 280;
constexpr int kConaiClassOffset = 288;
constexpr quint8 kConaiKept = 1;

// A line that keeps none writes nothing, not even its amounts, and so reads back with default
// values.
void PackLineConai(const LineConai& conai, core::BinaryRecord& rec) {
  if (!conai.kept) return;
  rec.setU8(kConaiMarkOffset, kConaiKept);
  rec.setF64(kConaiAmountOffset, conai.amount);
  rec.setF64(kConaiWeightOffset, conai.unitWeight);
  rec.setI32(kConaiClassOffset, conai.materialClass);
}

LineConai UnpackLineConai(const core::BinaryRecord& rec) {
  // Any mark other than 1 counts as none kept, and the three values behind it are not looked at.
  if (rec.u8(kConaiMarkOffset) != kConaiKept) return {};
  return {true, rec.f64(kConaiAmountOffset), rec.f64(kConaiWeightOffset), rec.i32(kConaiClassOffset)};
}

}  // namespace line_packing

using namespace line_packing;

QString PackedLineText(const Rec_DettFatt2v& line) {
  QString text;
  core::AppendTildeFieldMax(line.CODART, kCodeMax, text);
  core::AppendTildeFieldMax(line.DSCR, kDescriptionMax, text);
  core::AppendTildeFieldMax(line.UM3, kUnitMax, text);
  // Blank columns at the end are left out to save room, but one before a filled column must be
  // written to hold its place: with just column 3 filled, columns 1 and 2 go in as empty fields.
  int lastColumn = 0;
  for (int c = 1; c <= 6; ++c)
    if (!line.ColAgg[c].trimmed().isEmpty()) lastColumn = c;
  for (int c = 1; c <= lastColumn; ++c) core::AppendTildeFieldMax(line.ColAgg[c], kColumnMax, text);
  return text;
}

bool PackedLineTextFits(const Rec_DettFatt2v& line) { return PackedLineText(line).size() <= kLineTextCapacity; }

QByteArray PackDocumentLine(const Rec_DettFatt2v& line) {
  core::BinaryRecord rec(kPackedLineSize);
  for (const LineNumberField& f : kLineNumbers) {
    // get_if gives a pointer to the member pointer, hence the double dereference; a null result
    // means that the row is one of the integers.
    if (auto d = std::get_if<double L::*>(&f.member))
      rec.setF64(f.offset, line.**d);
    else
      rec.setI32(f.offset, line.*std::get<qint32 L::*>(f.member));
  }
  const QString text = PackedLineText(line);
  // The cut falls on the end of the joined text, so the extra columns are lost first, then the
  // unit and the description. PackedLineTextFits tells beforehand whether this will happen.
  rec.setShortString(kLineTextOffset, kLineTextCapacity, core::LeftCharacters(text, kLineTextCapacity));
  PackLineConai(line.Conai, rec);
  return rec.bytes();
}

Rec_DettFatt2v UnpackDocumentLine(const QByteArray& bytes) {
  const core::BinaryRecord rec(bytes.leftJustified(kPackedLineSize, '\0', true));
  Rec_DettFatt2v line;
  // The record holds just part of the line, so the line is cleared before the stored fields are
  // set.
  ClearLineRecord(line);
  QString text = rec.shortString(kLineTextOffset, kLineTextCapacity);
  line.CODART = core::TakeTildeField(text);
  line.DSCR = core::TakeTildeField(text);
  line.UM3 = core::TakeTildeField(text);
  // All six are taken, though packing may have written fewer; the missing ones come after the end
  // of the text.
  for (int c = 1; c <= 6; ++c) line.ColAgg[c] = core::TakeTildeField(text);
  for (const LineNumberField& f : kLineNumbers) {
    if (auto d = std::get_if<double L::*>(&f.member))
      line.** d = rec.f64(f.offset);
    else
      line.*std::get<qint32 L::*>(f.member) = rec.i32(f.offset);
  }
  line.Conai = UnpackLineConai(rec);
  return line;
}

QByteArray PackLineRecord(const FileRec_DettFatt2v& record) {
  core::BinaryRecord rec(kLineRecordSize);
  rec.setI32(0, record.NREC_SUCC);
  rec.setI32(4, record.NumDoc);
  rec.setU8(8, quint8(record.Stato3));
  rec.setRaw(kPackedLineOffset, PackDocumentLine(record.REC_F));
  return rec.bytes();
}

// Pads or cuts the input to 380 bytes first, so a short buffer reads as if it ended in zeros.
FileRec_DettFatt2v UnpackLineRecord(const QByteArray& bytes) {
  const core::BinaryRecord rec(bytes.leftJustified(kLineRecordSize, '\0', true));
  FileRec_DettFatt2v record;
  record.NREC_SUCC = rec.i32(0);
  record.NumDoc = rec.i32(4);
  record.Stato3 = char(rec.u8(8));
  record.REC_F = UnpackDocumentLine(rec.raw(kPackedLineOffset, kPackedLineSize));
  return record;
}

bool ReadDocumentLineRecord(QFile& file, qint64 recordNumber, FileRec_DettFatt2v& record) {
  QByteArray bytes;
  if (!ReadRecordAt(file, recordNumber, kLineRecordSize, bytes)) return false;
  // Assigned after a full read, so a failed one leaves the caller's record alone.
  record = UnpackLineRecord(bytes);
  return true;
}

bool WriteDocumentLineRecord(QFile& file, qint64 recordNumber, const FileRec_DettFatt2v& record) {
  return WriteRecordAt(file, recordNumber, PackLineRecord(record));
}

}  // namespace documents
