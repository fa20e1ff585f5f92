// The names of the bill-of-materials and journal files and their records, field by field.
#include "core/binary_record.h"
#include "core/field_lists.h"
#include "core/working_folders.h"
#include "storage/archive_types.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

// Builds the names of the bill-of-materials and journal files and turns their records into
// fixed-size byte images and back. Each Pack function and its Unpack partner use the same byte
// offsets, so a field moved in one must move in the other, or stored files are misread. The text
// block of a record is assembled beforehand by PackBomComponentText or PackJournalText; the record
// functions store it and hand it back as one string, without splitting it.
void GetBomFileName(const QString& extension, QString& path) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int number = articles != nullptr ? articles->NUMARCH : 0;
  path = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("DbaseN_%1.%2").arg(number).arg(extension));
}

void PackBomComponentText(const QString& code, const QString& unit, const QString& formula, QString& text) {
  text.clear();
  core::AppendTildeFieldMax(code, 35, text);
  core::AppendTildeFieldMax(unit, 12, text);
  core::AppendTildeFieldMax(formula, 300, text);
}

QString GetJournalFileName(int year, bool quantityJournal) {
  // The year is reduced to two padded digits: 2007 with quantityJournal gives "PnotaMag_.q07".
  // Years a century apart therefore share a name.
  return core::WorkingFolders().WarehouseJournalFolder.file(
      QStringLiteral("PnotaMag_.%1%2").arg(quantityJournal ? 'q' : 'a').arg(year % 100, 2, 10, QLatin1Char('0')));
}

QString PackJournalText(const QString& code, const QString& description, const QString& unit,
                        const QStringList& more) {
  QString text;
  core::AppendTildeFieldMax(code, 35, text);
  core::AppendTildeFieldMax(description, 160, text);
  core::AppendTildeFieldMax(unit, 12, text);
  // Six texts are appended whatever the length of the list: value() yields an empty string past
  // its end, and entries after the sixth are ignored.
  for (int i = 0; i < 6; ++i) core::AppendTildeFieldMax(more.value(i), 300, text);
  return text;
}

QByteArray PackBomRecord(const FileRec_ArtcDbase2v& r) {
  core::BinaryRecord rec(kBomRecordSize);
  rec.setI32(0, r.NextRecord);
  rec.setI32(4, r.ComponentCode);
  rec.setI32(8, r.CompoundCode);
  rec.setU8(12, quint8(r.State));
  // The fields are packed without padding: State takes byte 12, so the doubles start at 13 and
  // follow every 8 bytes, up to TipoPdp at 45.
  rec.setF64(13, r.Qta);
  rec.setF64(21, r.Sfrido);
  rec.setF64(29, r.Costo);
  rec.setF64(37, r.Numero);
  rec.setU8(45, r.TipoPdp);
  rec.setShortString(kBomTextOffset, kBomTextMax, r.Text.left(kBomTextMax));
  return rec.bytes();
}

FileRec_ArtcDbase2v UnpackBomRecord(const QByteArray& bytes) {
  // Short input is padded with zero bytes and long input is cut, so the fixed offsets below stay
  // inside the record.
  const core::BinaryRecord rec(bytes.leftJustified(kBomRecordSize, '\0', true));
  FileRec_ArtcDbase2v r;
  r.NextRecord = rec.i32(0);
  r.ComponentCode = rec.i32(4);
  r.CompoundCode = rec.i32(8);
  r.State = char(rec.u8(12));
  r.Qta = rec.f64(13);
  r.Sfrido = rec.f64(21);
  r.Costo = rec.f64(29);
  r.Numero = rec.f64(37);
  r.TipoPdp = rec.u8(45);
  r.Text = rec.shortString(kBomTextOffset, kBomTextMax);
  return r;
}

QByteArray PackJournalRecord(const FileRec_PNOT2v& r) {
  core::BinaryRecord rec(kJournalRecordSize);
  rec.setI32(0, r.NumPN);
  rec.setU16(4, r.TpMovPN);
  rec.setU16(6, r.PNG);
  rec.setU16(8, r.PNM);
  rec.setU16(10, r.PNA);
  rec.setF64(12, r.QTA);
  rec.setF64(20, r.PnImporto);
  rec.setF64(28, r.PnCosto);
  rec.setF64(36, r.PnSconto);
  // The order here is the order on disk, with PnCodProd0 fourth, at 44 + 4 * 3 = 56. The seven
  // codes end just before PnNuovoCli at 72.
  const qint32 codes[] = {r.PnCodProd1, r.PnCodProd2, r.PnCodProd3, r.PnCodProd0, r.PnCodCli1, r.PnCodCli2, r.PnCodCli3};
  for (int i = 0; i < 7; ++i) rec.setI32(44 + 4 * i, codes[i]);
  rec.setU8(72, r.PnNuovoCli);
  rec.setShortString(kJournalTextOffset, kJournalTextMax, r.Text.left(kJournalTextMax));
  rec.setF32(356, r.PnIva);
  rec.setU8(360, quint8(r.State));
  return rec.bytes();
}

FileRec_PNOT2v UnpackJournalRecord(const QByteArray& bytes) {
  const core::BinaryRecord rec(bytes.leftJustified(kJournalRecordSize, '\0', true));
  FileRec_PNOT2v r;
  r.NumPN = rec.i32(0);
  r.TpMovPN = rec.u16(4);
  r.PNG = rec.u16(6);
  r.PNM = rec.u16(8);
  r.PNA = rec.u16(10);
  r.QTA = rec.f64(12);
  r.PnImporto = rec.f64(20);
  r.PnCosto = rec.f64(28);
  r.PnSconto = rec.f64(36);
  // Pointers let the loop write straight into the record's fields; their order must match the
  // array in PackJournalRecord.
  qint32* const codes[] = {&r.PnCodProd1, &r.PnCodProd2, &r.PnCodProd3, &r.PnCodProd0,
                           &r.PnCodCli1,  &r.PnCodCli2,  &r.PnCodCli3};
  for (int i = 0; i < 7; ++i) *codes[i] = rec.i32(44 + 4 * i);
  r.PnNuovoCli = rec.u8(72);
  r.Text = rec.shortString(kJournalTextOffset, kJournalTextMax);
  r.PnIva = rec.f32(356);
  r.State = char(rec.u8(360));
  return r;
}

}  // namespace warehouse
