// Journal postings and bill-of-materials lines of the earlier layout in today's, for the conversion
// of earlier data: the warehouse owns its record layouts, so the conversion asks it.
#include "core/binary_record.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_store.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

using core::BinaryRecord;

QByteArray ConvertJournalRecord(const BinaryRecord& old) {
  // The numbers up to byte 72 lie at the same offsets in both layouts.
  REC_PNOT2v r = UnpackJournalRecord(old.raw(0, 72).leftJustified(kJournalRecordSize, '\0'));
  r.PnNuovoCli = old.u8(90) != 0;
  r.CodArt3 = old.shortString(91, 15);
  r.Descr3 = old.shortString(190, 72);
  r.UM = old.shortString(72, 2);
  r.nBolFat = old.shortString(107, 10);
  r.ForCli = old.shortString(118, 48);
  r.PnCitta = old.shortString(167, 22);
  r.PnProv = old.shortString(75, 2);
  r.PnCap = old.shortString(78, 5);
  r.PnZona = old.shortString(84, 5);
  r.PnIva = 0;
  QByteArray bytes = PackJournalRecord(r);
  bytes[kJournalRecordSize - 1] = char(old.u8(294));  // the old record's state stays
  return bytes;
}

QByteArray ConvertBomRecord(const BinaryRecord& old) {
  BomChainRecord r;
  r.next = old.i32(112);
  r.componentCode = old.i32(116);
  r.compoundCode = old.i32(120);
  r.state = char(old.u8(124));
  r.Qta = old.f32(16);
  r.Sfrido = old.f32(20);
  r.Costo = old.f32(24);
  r.Numero = old.f32(28);
  r.TipoPdp = old.u8(96);
  r.text = PackBomComponentText(old.shortString(0, 15), old.shortString(32, 2), old.shortString(35, 60));
  return PackBomRecord(r);
}

}  // namespace warehouse
