// The current document: the operations on header, key and context.
#include "documents/current_document.h"

#include "core/packed_date.h"
#include "core/reference_date.h"
#include "documents/document_series.h"
#include "documents/document_system_links.h"
#include "documents/line_routines.h"

namespace documents {

// Creates blank headers, prepares the key of a document not yet saved, picks the competence date,
// and saves or restores the working context. The functions without a header argument act on the
// shared state behind Doc(), while the "Of" variants work on the records passed to them. The
// header must be filled before PrepareNewDocumentKey runs, since the key copies its dates and
// states from there.
void ClearDocumentHeader() { Doc().CurrentDocHeader = NewDocumentHeader(); }

FileRec_TestFatt2v NewDocumentHeader() {
  FileRec_TestFatt2v h{};
  h.Stato2 = 'A';
  h.REC.DGG = quint16(core::TodayDay());
  h.REC.DMM = quint16(core::TodayMonth());
  h.REC.DAA = quint16(core::TodayYear());
  h.REC.NOMECLIFATT = -1;
  h.REC.Listino = 1;
  h.REC.TipoDocForn2 = 11;
  h.REC.TpBloccaTot = CarryRoundingIntoVat() ? kTotalCentWhenNinetyNine : kTotalNotLocked;
  h.REC.LungStrDoc = 0;
  return h;
}

void ClearHeaderQuestions() {
  Rec_TestFatt2v& r = Doc().CurrentDocHeader.REC;
  for (QString& q : r.DOMANDE3) q.clear();
  for (QString& a : r.RISPOSTE3) a.clear();
}

void ResetDocumentKey() { Doc().CurrentDocKey = FILEKEY_TESTFATT2f{}; }

void PrepareNewDocumentKey() {
  DocumentState& d = Doc();
  // The header is passed for writing too: it receives the number and the author along with the
  // key.
  PrepareNewDocumentKeyOf(d.CurrentDocHeader.REC, d.CurrentDocKey, d.CurrentDocNumber);
}

void PrepareNewDocumentKeyOf(Rec_TestFatt2v& h, FILEKEY_TESTFATT2f& k, qint32 number) {
  // Both record numbers must point nowhere, or the new key would lead to another document's header
  // and lines.
  k.REC.NUMRECTEST = kNoRecord;
  k.REC.NUMRECDETT3 = kNoRecord;
  h.NumDoc = number;
  k.NumDocu = number;
  k.NumFatt = h.NUM_FATT;
  k.StampatoDoc3 = h.StampatoDoc3;
  k.TrasfIncass = h.TrasfIncass;
  k.ScaricatoMag = h.ScaricatoMag;
  k.DataDoc = core::PackDateKey(h.DGG, h.DMM, h.DAA);
  // The author: the logged-in user, else the station (a transfer, a copy, an import are his too).
  h.NumUtenteIns5 = quint8(AuthorUserNumber());
  h.NumUtenteMod5 = 0;
  k.REC.NOMECLIFATT = h.NOMECLIFATT;
}

void GetDocumentCompetenceDate(int& day, int& month, int& year) {
  DocumentCompetenceDateOf(Doc().CurrentDocHeader.REC, day, month, year);
}

void DocumentCompetenceDateOf(const Rec_TestFatt2v& h, int& day, int& month, int& year) {
  // Day, month and year are taken together from one date, never mixed. A day of 15 with month 13
  // falls back to the whole document date; the day is not checked against the month's length.
  if (h.CpG > 0 && h.CpM >= 1 && h.CpM <= 12) {
    day = h.CpG;
    month = h.CpM;
    year = h.CpA;
  } else {
    day = h.DGG;
    month = h.DMM;
    year = h.DAA;
  }
}

void SaveDocumentContext(RecParamDocAus& rec) {
  const DocumentState& d = Doc();
  rec.Tp12345 = d.CurrentDocKind;
  rec.AnnoDoc = d.CurrentDocYear;
  rec.NumBoll = GetCurrentSeriesIndex();
  rec.NumDoc = d.CurrentDocNumber;
}

void RestoreDocumentContext(const RecParamDocAus& rec) {
  DocumentState& d = Doc();
  d.CurrentDocKind = rec.Tp12345;
  d.CurrentDocYear = rec.AnnoDoc;
  SetCurrentSeriesIndex(rec.NumBoll);
  d.CurrentDocNumber = rec.NumDoc;
}

void SaveDocumentContextFull(RecParamDocAus& rec) {
  SaveDocumentContext(rec);
  rec.LetRec_TestFatt_Aus = Doc().CurrentDocHeader;
  rec.LETKEY_TESTFATT_Aus = Doc().CurrentDocKey;
}

// Expects a record filled by SaveDocumentContextFull. SaveDocumentContext leaves the header and
// key in the record untouched, so restoring from it here would put back whatever they held before.
void RestoreDocumentContextFull(const RecParamDocAus& rec) {
  RestoreDocumentContext(rec);
  Doc().CurrentDocHeader = rec.LetRec_TestFatt_Aus;
  Doc().CurrentDocKey = rec.LETKEY_TESTFATT_Aus;
}

}  // namespace documents
