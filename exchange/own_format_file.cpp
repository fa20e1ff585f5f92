// The own exchange format: writer, reader and the off-line file name.
#include "exchange/own_format_file.h"

#include <QFileInfo>

#include "core/char_filters.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/program_log.h"
#include "core/settings_file.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_texts_output_names.h"
#include "documents/document_value.h"
#include "exchange/exchange_document_helpers.h"
#include "masters/master_records.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"

namespace exchange {

namespace own_format_file {

// Writes a document as a list of text lines and reads it back, with nothing but the position
// telling what a line holds. WriteHeader and ReadHeader, WriteLine and ReadLine, and WriteParty
// and the middle of ReadOwnFormatFileInto are therefore pairs that must keep the same values in
// the same order. The header comes first, then the party with the count of lines, then the lines.
// OwnFormatReader moves one cursor through it all and remembers errors, which
// ReadOwnFormatFileInto checks between the parts. The party's data passes through the shared
// MasterRecords() state in both directions.
constexpr int kMaxSkippedLines = 1001;

// The values of a file as lines, each written cleaned and with its pairs exchanged.
class OwnFormatWriter {
 public:
  // A value must stay on one line: a line break inside it would shift every value after it.
  void text(const QString& value) { lines_ << SwapCharPairs(core::TrimThenRemoveControls(value)); }
  void integer(qint64 value) { lines_ << SwapCharPairs(QString::number(value)); }
  void real(double value) { lines_ << SwapCharPairs(core::FormatPlainNumber(value)); }
  // A single character has no partner to change places with, so no swap is needed here.
  void flag(bool value) { lines_ << (value ? QStringLiteral("1") : QStringLiteral("0")); }
  // A master record keeps its blanks: its fields sit at fixed places, a trimmed first blank
  // would shift every field after it.
  void record(const QString& value) { lines_ << SwapCharPairs(core::RemoveControlChars(value)); }
  // The empty lines are room for growth. A reader that knows more values than the writer did finds
  // them empty instead of running into the marker; a reader that knows fewer skips them on its way
  // to it.
  void endPart(int emptyLines) {
    for (int i = 0; i < emptyLines; ++i) lines_ << QString();
    // Goes through text(), so the marker is swapped in the file as well; skipToMarker compares it
    // after swapping back.
    text(kOwnFormatEndMarker);
  }
  const QStringList& lines() const { return lines_; }

 private:
  QStringList lines_;
};

// The lines of a file read back in order; past the end every value is empty or 0. A bad number
// reads 0 and is remembered for the one report at the end.
class OwnFormatReader {
 public:
  explicit OwnFormatReader(QStringList lines) : lines_(std::move(lines)) {}
  QString text() { return position_ < lines_.size() ? SwapCharPairs(lines_.at(position_++)) : QString(); }
  int integer() { return core::TextToIntFlag(text().trimmed(), error_); }
  double real() {
    const QString t = text().trimmed();
    // An empty line counts as 0 and not as a bad number, as happens with a value that the writer
    // of the file did not know.
    return t.isEmpty() ? 0 : core::ParseFloatWithExponent(t, error_);
  }
  bool flag() { return integer() > 0; }
  // Drops lines up to and including the end marker, at most kMaxSkippedLines of them. A file whose
  // end comes first was cut short.
  void skipToMarker() {
    // text() moves the cursor on at each comparison, so the marker itself is consumed and the next
    // read starts the following part.
    for (int i = 0; i < kMaxSkippedLines && position_ < lines_.size(); ++i)
      if (text() == kOwnFormatEndMarker) return;
    // A marker on the very last line has already returned above, so a complete file is not taken
    // for a cut one. The flag is not cleared again, so one check can cover several parts.
    if (position_ >= lines_.size()) endedEarly_ = true;
  }
  bool hadError() const { return error_; }
  bool endedEarly() const { return endedEarly_; }
  qsizetype remaining() const { return lines_.size() - position_; }

 private:
  QStringList lines_;
  qsizetype position_ = 0;
  bool error_ = false;
  bool endedEarly_ = false;
};

// The order of the calls is the file format. A new value belongs directly before the endPart of
// its part, with its read at the same place in ReadHeader; put in anywhere else, it would shift
// the values after it in files already written.
void WriteHeader(OwnFormatWriter& w, const documents::Rec_TestFatt2v& h) {
  for (const QString* t : {&h.DestFattNom1, &h.DestFattNom2, &h.DestMercNom, &h.DestFattInd, &h.DestFattCit,
                           &h.DestMercInd, &h.DestMercCit})
    w.text(*t);
  w.integer(h.NUM_FATT);
  w.text(h.NomeDoc);
  w.integer(h.NumDoc);
  // The casts give the braced list a single element type, which the loop needs; the order in the
  // braces is the order in the file.
  for (int v : {int(h.DGG), int(h.DMM), int(h.DAA), int(h.IncG), int(h.IncM), int(h.IncA)}) w.integer(v);
  w.text(h.TipoIncasso);
  for (double v : {h.ImpIncasso, h.SPEBOLLI, h.SPEVARIE, h.TrasportoDoc, double(h.TotTrasportoDoc), h.ScontoPerc1,
                   h.ScontoForf3, double(h.IVAVARIE), double(h.IVATRASP)})
    w.real(v);
  w.integer(h.SCONTO2PERC);
  w.integer(h.SCONTO3PERC);
  // The arrays are used from 1, and the two values of an index stand together: TOTALI_IMP[1],
  // ALQ_IVA[1], TOTALI_IMP[2] and so on.
  for (int i = 1; i <= 4; ++i) {
    w.real(h.TOTALI_IMP[i]);
    w.real(h.ALQ_IVA[i]);
  }
  for (double v : {h.TOT_IMPONIBILE, h.TOT_NON_SOGG, h.TOT_IMPOSTA, h.TOT_SCONTOF, h.TOT_FATTURA, h.TotaleMerce})
    w.real(v);
  // The number of pairs is not written to the file, so changing kHeaderQuestions would shift
  // everything that follows when an existing file is read.
  for (int i = 1; i <= documents::kHeaderQuestions; ++i) {
    w.text(h.DOMANDE3[i]);
    w.text(h.RISPOSTE3[i]);
  }
  w.integer(h.NOMECLIFATT);
  w.integer(h.COPASC9);
  w.text(h.ALFN_FATT2);
  for (int v : {h.CodCli1, h.CodCli2, h.CodCli3}) w.integer(v);
  for (const QString* t : {&h.Prov, &h.Cap, &h.Zona}) w.text(*t);
  w.flag(h.NuovoCli);
  w.integer(h.Listino);
  w.integer(h.StampatoDoc3);
  w.flag(h.TrasfIncass);
  w.integer(h.ScaricatoMag);
  w.flag(h.NotaCreditoOk);
  for (double v : {double(h.PercRitAcc), h.TotaleRitAcc, double(h.PercContrb3), h.TotaleContrb, h.TotalePeso})
    w.real(v);
  for (int v : {int(h.TipoDocForn2), int(h.RgG), int(h.RgM), int(h.RgA), int(h.CpG), int(h.CpM), int(h.CpA)})
    w.integer(v);
  w.text(h.PartitaIva);
  w.text(h.CodiceFisc);
  w.integer(h.TpIvaPerCassa);
  w.integer(h.TpBloccaTot);
  w.flag(h.FatturaPaOk);
  w.real(h.TotaleAcconti);
  w.real(h.IvaContrb3);
  w.integer(h.TipoLavDoc);
  w.integer(h.NumFaseDoc);
  w.flag(h.FaseDocFineOk);
  w.text(h.sRegPnotaDoc);
  w.text(h.sScadDoc);
  w.real(h.TotaleOmaggio);
  w.real(h.ScontoPercAgg);
  w.flag(h.SplitPaymentOk);
  w.text(h.nf_Xml);
  w.real(h.PercImpRit);
  w.integer(h.StatoFE);
  // Up to 90 values can be added after StatoFE before a reader of today's files would meet the
  // marker in place of an empty line.
  w.endPart(90);
  // In a part of its own, so it is found after the first marker however many values the header has
  // gained.
  w.text(h.sFattutaPa);
  w.endPart(120);
}

void ReadHeader(OwnFormatReader& r, documents::Rec_TestFatt2v& h) {
  for (QString* t : {&h.DestFattNom1, &h.DestFattNom2, &h.DestMercNom, &h.DestFattInd, &h.DestFattCit, &h.DestMercInd,
                     &h.DestMercCit})
    *t = r.text();
  h.NUM_FATT = r.integer();
  h.NomeDoc = r.text();
  h.NumDoc = r.integer();
  // integer() gives an int and the fields hold 16 bits, so values must lie between 0 and 65535:
  // 70000 would arrive as 4464.
  for (quint16* v : {&h.DGG, &h.DMM, &h.DAA, &h.IncG, &h.IncM, &h.IncA}) *v = quint16(r.integer());
  h.TipoIncasso = r.text();
  for (double* v : {&h.ImpIncasso, &h.SPEBOLLI, &h.SPEVARIE, &h.TrasportoDoc}) *v = r.real();
  // The float fields cannot join the loop over double pointers, so they are read one by one, in
  // the order of WriteHeader's single list.
  h.TotTrasportoDoc = float(r.real());
  h.ScontoPerc1 = float(r.real());  // single-precision in the header file
  h.ScontoForf3 = float(r.real());
  h.IVAVARIE = float(r.real());
  h.IVATRASP = float(r.real());
  h.SCONTO2PERC = r.integer();
  h.SCONTO3PERC = r.integer();
  for (int i = 1; i <= 4; ++i) {
    h.TOTALI_IMP[i] = r.real();
    h.ALQ_IVA[i] = r.real();
  }
  for (double* v : {&h.TOT_IMPONIBILE, &h.TOT_NON_SOGG, &h.TOT_IMPOSTA, &h.TOT_SCONTOF, &h.TOT_FATTURA, &h.TotaleMerce})
    *v = r.real();
  for (int i = 1; i <= documents::kHeaderQuestions; ++i) {
    h.DOMANDE3[i] = r.text();
    h.RISPOSTE3[i] = r.text();
  }
  h.NOMECLIFATT = r.integer();
  h.COPASC9 = r.integer();
  h.ALFN_FATT2 = r.text();
  for (qint32* v : {&h.CodCli1, &h.CodCli2, &h.CodCli3}) *v = r.integer();
  for (QString* t : {&h.Prov, &h.Cap, &h.Zona}) *t = r.text();
  h.NuovoCli = r.flag();
  h.Listino = r.integer();
  h.StampatoDoc3 = quint8(r.integer());
  h.TrasfIncass = r.flag();
  h.ScaricatoMag = quint8(r.integer());
  h.NotaCreditoOk = r.flag();
  // Single and double precision alternate here in the file, so grouping these reads by type would
  // break the order.
  h.PercRitAcc = float(r.real());
  h.TotaleRitAcc = r.real();
  h.PercContrb3 = float(r.real());
  h.TotaleContrb = r.real();
  h.TotalePeso = r.real();
  h.TipoDocForn2 = quint8(r.integer());
  h.RgG = quint8(r.integer());
  h.RgM = quint8(r.integer());
  h.RgA = quint16(r.integer());
  h.CpG = quint8(r.integer());
  h.CpM = quint8(r.integer());
  h.CpA = quint16(r.integer());
  h.PartitaIva = r.text();
  h.CodiceFisc = r.text();
  h.TpIvaPerCassa = quint8(r.integer());
  h.TpBloccaTot = quint8(r.integer());
  h.FatturaPaOk = r.flag();
  h.TotaleAcconti = r.real();
  h.IvaContrb3 = float(r.real());
  h.TipoLavDoc = quint16(r.integer());
  h.NumFaseDoc = quint16(r.integer());
  h.FaseDocFineOk = r.flag();
  h.sRegPnotaDoc = r.text();
  h.sScadDoc = r.text();
  h.TotaleOmaggio = r.real();
  h.ScontoPercAgg = float(r.real());
  h.SplitPaymentOk = r.flag();
  h.nf_Xml = r.text();
  h.PercImpRit = float(r.real());
  h.StatoFE = quint8(r.integer());
  // Passes the empty lines and any value written after StatoFE that is not read here.
  r.skipToMarker();
  h.sFattutaPa = r.text();
  r.skipToMarker();
}

// Writes 26 values, 30 empty lines and the marker, 57 lines of the file for each document line; a
// document of three lines ends with 171 of them.
void WriteLine(OwnFormatWriter& w, const documents::Rec_DettFatt2v& l) {
  w.text(l.CODART);
  w.text(l.DSCR);
  w.text(l.UM3);
  for (double v : {l.PRZ, l.QTA1, l.Ncolli, l.CstUlt, l.IVA3, l.SC1}) w.real(v);
  for (int v : {l.SC2, l.SC_3, l.CodProd1, l.CodProd2, l.CodProd3, l.CodProd0, l.nRecDbase}) w.integer(v);
  for (double v : {l.Numero, l.Larghezza, l.Altezza3, l.Profondita}) w.real(v);
  for (int k = 1; k <= 6; ++k) w.text(l.ColAgg[k]);
  w.endPart(30);
}

void ReadLine(OwnFormatReader& r, documents::Rec_DettFatt2v& l) {
  l.CODART = r.text();
  l.DSCR = r.text();
  l.UM3 = r.text();
  for (double* v : {&l.PRZ, &l.QTA1, &l.Ncolli, &l.CstUlt, &l.IVA3, &l.SC1}) *v = r.real();
  for (qint32* v : {&l.SC2, &l.SC_3, &l.CodProd1, &l.CodProd2, &l.CodProd3, &l.CodProd0, &l.nRecDbase})
    *v = r.integer();
  for (double* v : {&l.Numero, &l.Larghezza, &l.Altezza3, &l.Profondita}) *v = r.real();
  for (int k = 1; k <= 6; ++k) l.ColAgg[k] = r.text();
  r.skipToMarker();
}

// Used on both sides of a comparison, so outer blanks and letter case make no difference.
QString Normalised(const QString& text) { return text.trimmed().toUpper(); }

// An empty value read never differs and never matches.
bool DiffersFromElement(storage::PArchivio archive, storage::PuntElem e, int predefined, const QString& read) {
  return !Normalised(read).isEmpty() &&
         Normalised(storage::GetElementPredefinedField(archive, e, predefined)) != Normalised(read);
}

// Walks the archive from its first element, so with duplicates the earliest one wins. The test for
// an empty value matters: without it, a header lacking a VAT number would match the first party
// that lacks one too.
storage::PuntElem FirstElementWith(storage::PArchivio archive, int predefined, const QString& read) {
  const QString v = Normalised(read);
  if (v.isEmpty() || !storage::HasPredefinedField(archive, predefined)) return nullptr;
  for (storage::PuntElem e = archive->PE; e; e = e->Psucc)
    if (Normalised(storage::GetElementPredefinedField(archive, e, predefined)) == v) return e;
  return nullptr;
}

// The party of the read header is "new" when its code is missing or names someone else (by VAT
// number, fiscal code or name); a match by VAT number, fiscal code or name then takes its code.
bool CheckPartyByCode(storage::PArchivio archive, const documents::Rec_TestFatt2v& h) {
  const storage::PuntElem e = storage::FindElementByCode(archive->PE, h.NOMECLIFATT);
  // One difference is enough: the same VAT number under another name still counts as someone else.
  // Values missing from the header are left out of the comparison, so a header with none of the
  // three is accepted on its code alone.
  return e == nullptr || DiffersFromElement(archive, e, 9, h.PartitaIva) ||
         DiffersFromElement(archive, e, 10, h.CodiceFisc) || DiffersFromElement(archive, e, 1, h.DestFattNom1);
}

// Returns true for a new party, also when there is no archive to search. The code is tried first,
// then the VAT number, the fiscal code and last the name; h may leave with another code than it
// came with.
bool RecogniseParty(storage::PArchivio archive, documents::Rec_TestFatt2v& h) {
  if (archive == nullptr) return true;
  if (!CheckPartyByCode(archive, h)) return false;
  storage::PuntElem e = FirstElementWith(archive, 9, h.PartitaIva);
  if (e == nullptr) e = FirstElementWith(archive, 10, h.CodiceFisc);
  // A match by VAT number or fiscal code settles it without comparing the name, so a party whose
  // name has changed is still recognised.
  if (e != nullptr) {
    h.NOMECLIFATT = e->CodiceInt;
    return false;
  }
  e = FirstElementWith(archive, 1, h.DestFattNom1);
  if (e == nullptr) return true;
  h.NOMECLIFATT = e->CodiceInt;
  // CheckPartyByCode looks the party up by the header's code, so the code has to be replaced
  // first. True here means that the namesake has another VAT number or fiscal code.
  return CheckPartyByCode(archive, h);
}

// Overwrites the shared preset values and prepared record, so whatever a caller had queued there
// is lost. With a negative code, no archive or an unknown code, the part is written with empty
// texts and keeps its number of lines.
void WriteParty(OwnFormatWriter& w, storage::PArchivio archive, int partyCode, int lineCount) {
  masters::MasterRecordsState& m = masters::MasterRecords();
  masters::ClearMasterPresetValues();
  m.PreparedMasterRecordText.clear();
  const storage::PuntElem e = partyCode >= 0 && archive ? storage::FindElementByCode(archive->PE, partyCode) : nullptr;
  if (e != nullptr) {
    for (int n = 1, count = storage::GetPredefinedFieldCount(archive); n <= count; ++n)
      masters::AddMasterPresetValue(storage::GetElementPredefinedField(archive, e, n), n);
    QString buffer;
    m.PreparedMasterRecordText = storage::DecodeElementText(e, buffer).toString();
  }
  w.text(m.PresetFields);
  w.text(m.PresetValues);
  // The count of document lines sits in the middle of the party's part, and ReadOwnFormatFileInto
  // takes it from the same place.
  w.integer(lineCount);
  w.record(m.PreparedMasterRecordText);
  w.text(m.PresetOffsets);
  w.endPart(30);
}

}  // namespace own_format_file

using namespace own_format_file;

QString SwapCharPairs(const QString& text) {
  QString out = text;
  // Stops before an unpaired last character, which stays where it is. Applying the swap twice
  // restores the text, so writer and reader share this function.
  for (qsizetype i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

bool WriteOwnFormatFile(const documents::Document& document, storage::PArchivio partyArchive, const QString& fileName) {
  const documents::Rec_TestFatt2v& h = document.head();
  OwnFormatWriter w;
  WriteHeader(w, h);
  WriteParty(w, partyArchive, h.NOMECLIFATT, document.lines.count());
  for (const documents::ARTC* node = document.lines.first(); node; node = node->Pasucc) WriteLine(w, node->REC);
  if (!core::WriteTextLines(fileName, w.lines())) {
    // A file that never reaches the main installation must not pass unnoticed.
    core::SetIOResult(core::IOWriteFault);
    core::CheckWriteIOResult(QStringLiteral("WriteOwnFormatFile"));
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Scrittura su "), fileName);
    return false;
  }
  // Reached after a successful write, so a failed one leaves the number not noted as exported.
  NoteExportedDocumentNumber(document.ref.number, false);
  return true;
}

bool ReadOwnFormatFileInto(documents::Document& document, storage::PArchivio partyArchive, bool& newParty,
                           const QString& fileName) {
  // The document is emptied before the file is looked at, so after a false result its former
  // header and lines are gone.
  document.header = documents::NewDocumentHeader();
  document.lines.clear();
  newParty = false;
  QStringList lines;
  if (!QFileInfo(fileName).isFile() || !core::ReadTextLines(fileName, lines)) {
    core::ShowTranslatedWarningParts(QStringLiteral("File ["), fileName, QStringLiteral("] non trovato"));
    return false;
  }
  OwnFormatReader r(std::move(lines));
  documents::Rec_TestFatt2v& h = document.head();
  ReadHeader(r, h);
  // Kept in local values until the checks below are passed, so a file refused there leaves the
  // shared preset state untouched.
  const QString fields = r.text();
  const QString values = r.text();
  const int lineCount = r.integer();
  // Read without trimming, because the blanks give the record's fields their places.
  const QString record = r.text();
  const QString offsets = r.text();
  r.skipToMarker();
  // Each part of the file ends with its marker: a file that ends first was cut short (a copy broken
  // off) and is no document.
  const auto cutShort = [&r, &fileName] {
    if (!r.endedEarly()) return false;
    core::ShowError(QStringLiteral("File [") + fileName +
                    QStringLiteral("] danneggiato: finisce prima della fine del documento"));
    return true;
  };
  // One check covers the three markers read so far, two of the header and one of the party.
  if (cutShort()) return false;
  // Every line of the document takes lines of the file: a larger count is a damaged file.
  if (lineCount < 0 || lineCount > r.remaining()) {
    core::ShowError(QStringLiteral("File [") + fileName + QStringLiteral("] danneggiato: dichiara ") +
                    QString::number(lineCount) + QStringLiteral(" righe che non contiene"));
    return false;
  }
  // A negative code means a document without a party, and newParty stays false.
  if (h.NOMECLIFATT >= 0) newParty = RecogniseParty(partyArchive, h);
  masters::MasterRecordsState& m = masters::MasterRecords();
  m.PresetFields = fields;
  m.PresetValues = values;
  m.PresetOffsets = offsets;
  m.PreparedMasterRecordText = record;
  for (int i = 0; i < lineCount; ++i) {
    documents::ARTC* node = documents::NewDocumentLine();
    ReadLine(r, node->REC);
    documents::AppendLineTo(document.lines.chain(), node);
  }
  if (cutShort()) return false;
  // Bad numbers are reported but do not refuse the document: they have been read as 0 and the
  // result is still true.
  core::ReportNumericErrors(r.hadError(), fileName);
  return true;
}

QString OffLineFolderPath() { return core::FolderOrDataFolder(core::SystemData().OffLineFolder); }

QString OffLineDocumentFileNameOf(const documents::Document& document) {
  const documents::DocumentRef& ref = document.ref;
  // Number 123 of series A in 2024 gives a name ending in "_A_2024_000123"; a number above six
  // digits is written in full. The off-line import finds the series letter and the year by their
  // position, so the order and the separators must stay.
  const QString name = documents::DocumentTypeCodeOf(ref.kind) + QLatin1Char('_') +
                       documents::SeriesLetterFromIndex(ref.series) + QLatin1Char('_') + QString::number(ref.year) +
                       QLatin1Char('_') + QStringLiteral("%1").arg(document.head().NumDoc, 6, 10, QLatin1Char('0'));
  return core::BuildFilePath(OffLineFolderPath(), core::KeepNameChars(name),
                             documents::GetDocumentExportExtension(ref.kind));
}

}  // namespace exchange
