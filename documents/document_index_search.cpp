// Searching saved documents: header fields matching a text, duplicates of a document being
// entered and the previous document of a party.
#include "documents/document_index_search.h"

#include <QFile>
#include <QStringList>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_system_links.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "documents/header_packing.h"

namespace documents {

namespace document_index_search {

// Field numbers of the header texts searched.
constexpr int kFirstAnswerField = 15;
// FieldTexts answers 48, 49 and 58 in its switch before it works out an answer number, so these
// numbers are never read as header answers.
constexpr int kDeadlinesField = 48;
constexpr int kXmlNameField = 49;
// Fields 50 to 57 are positions in kSdiFieldOfSearchField, so that table must keep one entry for
// each number up to kEInvoiceStateField; a wider range without more entries would read past its
// end.
constexpr int kFirstSdiField = 50;
constexpr int kEInvoiceStateField = 58;
// The exchange-system fields searched (of the ten of sDati_SdI, the amounts are not).
constexpr int kSdiFieldOfSearchField[] = {1, 2, 3, 4, 5, 8, 9, 10};

// The texts of a field number; several for the exchange outcome (number and name).
QStringList FieldTexts(const Rec_TestFatt2v& h, int kind, int field, int answersCount) {
  switch (field) {
    case 1: return {h.DestFattNom1};
    case 2: return {h.DestFattNom2};
    case 3: return {h.DestFattInd};
    case 4: return {h.DestFattCit};
    case 5: return {h.Zona};
    case 6: return {h.Prov};
    case 7: return {h.Cap};
    case 8: return HasGoodsDestinationOf(kind) ? QStringList{h.DestMercNom} : QStringList{};
    // A kind without a goods destination gives an empty list, not a blank text. The field then has
    // nothing to compare, so even a search for empty fields does not match it.
    case 9: return HasGoodsDestinationOf(kind) ? QStringList{h.DestMercInd} : QStringList{};
    case 10: return HasGoodsDestinationOf(kind) ? QStringList{h.DestMercCit} : QStringList{};
    case 11: return {h.TipoIncasso};
    case 12: return {h.PartitaIva};
    case 13: return {h.CodiceFisc};
    case 14: return {h.ALFN_FATT2};
    case kDeadlinesField: return {FormatDeadlinesText(h.sScadDoc, 100)};
    case kXmlNameField: return {h.nf_Xml};
    case kEInvoiceStateField: return {QString::number(h.StatoFE), GetEInvoiceStatusName(h.StatoFE)};
    default: break;
  }
  // Answers count from 1: field 15 is RISPOSTE3[1] and field 17 is RISPOSTE3[3]. Both limits below
  // are needed, the caller's count and the size kHeaderQuestions.
  const int answer = field - kFirstAnswerField + 1;
  if (field >= kFirstAnswerField && answer <= answersCount && answer <= kHeaderQuestions) return {h.RISPOSTE3[answer]};
  if (field >= kFirstSdiField && field < kEInvoiceStateField) {
    // The split counts from 0 and the table gives the position: field 55 is entry 5 of the table,
    // so piece 8. A text with fewer pieces gives a blank value, which a search for empty fields
    // does match.
    const QStringList sdi = h.sDati_SdI.split(QLatin1Char('|'));
    return {sdi.value(kSdiFieldOfSearchField[field - kFirstSdiField])};
  }
  return {};
}

// Only the value is put in upper case here, so the text must arrive in upper case already. The two
// special texts are tested first, because a blank value matches nothing but the search for empty
// fields.
bool FieldMatches(const QString& value, const QString& text) {
  const bool filled = !value.trimmed().isEmpty();
  if (text == QLatin1String(kEmptyFieldSearch)) return !filled;
  if (text == QLatin1String(kFilledFieldSearch)) return filled;
  if (!filled) return false;
  const QString upper = core::UpperText(value);
  // Exact search drops the blanks around the value but not those around the text;
  // HeaderMatchesSearch has already trimmed its two halves.
  return DocumentSearch().SearchExactly ? upper.trimmed() == text : upper.contains(text);
}

// The field numbers tested, in order.
QList<int> FieldsToTest(int kind, int answersCount, int fieldNumber) {
  QList<int> fields;
  // With three answers this lists fields 1 to 17, and a larger answersCount stops at
  // kHeaderQuestions.
  for (int f = 1; f < kFirstAnswerField + qMin(answersCount, int(kHeaderQuestions)); ++f) fields << f;
  fields << kDeadlinesField << kXmlNameField;
  if (IsDocumentKindIn(kind, {kSalesInvoice, kPurchaseInvoice}))
    for (int f = kFirstSdiField; f <= kEInvoiceStateField; ++f) fields << f;
  if (fieldNumber == 0) return fields;
  // A single field is tested only if the kind has it. Field 50 asked of a quote leaves nothing to
  // test, so HeaderMatchesText returns false.
  return fields.contains(fieldNumber) ? QList<int>{fieldNumber} : QList<int>{};
}

// Case and outer blanks do not count, and two blank texts are the same.
bool SameText(const QString& a, const QString& b) { return core::TrimUpper(a) == core::TrimUpper(b); }

}  // namespace document_index_search

using namespace document_index_search;

DocumentSearchState& DocumentSearch() { return core::StateOf<DocumentSearchState>(); }

bool DocumentHeaderMatchesText(const QString& text, int answersCount, int fieldNumber) {
  return HeaderMatchesText(DocHeader(), Doc().CurrentDocKind, text, answersCount, fieldNumber);
}

// A blank text passes every header. Otherwise the first matching value of the first matching field
// decides; fieldNumber 0 tries all the fields of the kind.
bool HeaderMatchesText(const Rec_TestFatt2v& h, int kind, const QString& text, int answersCount, int fieldNumber) {
  if (text.trimmed().isEmpty()) return true;
  for (const int field : FieldsToTest(kind, answersCount, fieldNumber))
    for (const QString& value : FieldTexts(h, kind, field, answersCount))
      if (FieldMatches(value, text)) return true;
  return false;
}

bool DocumentMatchesSearch(const QString& search, int answersCount, int fieldCodes) {
  return HeaderMatchesSearch(DocHeader(), Doc().CurrentDocKind, search, answersCount, fieldCodes);
}

// The search holds up to two texts split by a bar, and both must match. fieldCodes packs their
// fields as second * 1000 + first: "ROSSI|ROMA" with 4001 looks for ROSSI in field 1 and ROMA in
// field 4. A blank half is passed by, a code of 0 tries all fields, and anything after a second
// bar is ignored.
bool HeaderMatchesSearch(const Rec_TestFatt2v& h, int kind, const QString& search, int answersCount, int fieldCodes) {
  if (search.trimmed().isEmpty()) return true;
  const QString first = search.section(QLatin1Char('|'), 0, 0).trimmed();
  const QString second = search.section(QLatin1Char('|'), 1, 1).trimmed();
  if (first.isEmpty() && second.isEmpty()) return true;
  return (first.isEmpty() || HeaderMatchesText(h, kind, first, answersCount, fieldCodes % 1000)) &&
         (second.isEmpty() || HeaderMatchesText(h, kind, second, answersCount, fieldCodes / 1000));
}

namespace document_index_search {

// The files' lock and one of their files opened for reading (closed before the lock goes); false
// when either is refused.
struct FilesForRead {
  // Must stay declared before the file: members are destroyed in reverse order, and that is what
  // closes the file while the lock is still held.
  core::LockSlotGuard lock;
  QFile file;
};
bool OpenFilesForRead(const DocumentRef& files, const char* extension, FilesForRead& open) {
  open.lock = HoldDocumentSlot(DocumentLockSlotFor(files.kind, files.series, files.year), core::SlotUse::Read);
  if (!open.lock) return false;
  return OpenDocumentFileAt(
      open.file, DocumentFileNameFor(files.kind, files.year, files.series, QString::fromLatin1(extension), false),
      QIODevice::ReadOnly);
}

// Reads the whole key file at once and returns the number of the first live document that passes.
// A refused lock or file also gives 0, so the caller cannot tell it from no duplicate.
int FindDocumentInKeysOf(const DocumentRef& files, int partyCode, int excludedNumber, int printedNumber, int packedDate,
                         DuplicateCheckKey checkKey) {
  FilesForRead open;
  int found = 0;
  if (OpenFilesForRead(files, "KEY", open)) {
    const QByteArray bytes = open.file.readAll();
    // An incomplete record at the end of the file is not unpacked.
    for (qsizetype at = 0; at + kKeyRecordSize <= bytes.size() && found == 0; at += kKeyRecordSize) {
      const FILEKEY_TESTFATT2f key = UnpackKeyRecord(bytes.mid(at, kKeyRecordSize));
      // The excluded number keeps a document already saved from being found as its own duplicate.
      if (!IsLiveState(key.STATO1) || key.NumDocu == excludedNumber || key.REC.NOMECLIFATT != partyCode) continue;
      // The party is compared for all keys. PartyNumberDate adds number and date, PartyDate adds
      // the date alone, and Party adds nothing.
      if (checkKey == DuplicateCheckKey::PartyNumberDate && key.NumFatt != printedNumber) continue;
      if (checkKey != DuplicateCheckKey::Party && key.DataDoc != packedDate) continue;
      found = key.NumDocu;
    }
  }
  return found;
}

// Compares full headers, for the keys whose texts are not compared in the key file. The party code
// counts only in the default case; the other keys can find a document of another party.
int FindDuplicateHeaderOf(const DocumentRef& files, int partyCode, int excludedNumber, DuplicateCheckKey key,
                          const DuplicateHeaderTexts& t) {
  FilesForRead open;
  int found = 0;
  if (OpenFilesForRead(files, "TST", open)) {
    QFile& file = open.file;
    const QString stem = core::TrimUpper(core::SafeFileStem(t.eInvoiceFileName.trimmed()));
    const qint64 count = RecordCountOf(file, kHeaderRecordSize);
    FileRec_TestFatt2v record;
    for (qint64 r = 0; r < count && found == 0; ++r) {
      // A header that cannot be read ends the search, and the result is then 0.
      if (!ReadDocumentHeaderRecord(file, r, record)) break;
      const Rec_TestFatt2v& h = record.REC;
      if (!IsLiveState(record.Stato2) || record.NumDoc == excludedNumber) continue;
      bool same = false;
      switch (key) {
        case DuplicateCheckKey::CompanyName:
          same = SameText(h.DestFattNom1, t.name1) && SameText(h.DestFattNom2, t.name2);
          break;
        case DuplicateCheckKey::GoodsDestination:
          same = SameText(h.DestMercNom, t.destName) && SameText(h.DestMercInd, t.destAddress) &&
                 SameText(h.DestMercCit, t.destTown);
          break;
        // A blank stem is refused first, since every text contains the empty one and any live
        // header would match. The saved name may be longer than the stem.
        case DuplicateCheckKey::EInvoiceFile: same = !stem.isEmpty() && core::TrimUpper(h.nf_Xml).contains(stem); break;
        default:
          same = h.NOMECLIFATT == partyCode && SameText(h.ALFN_FATT2, t.numberText) && h.DGG == t.day &&
                 h.DMM == t.month && h.DAA == t.year;
          break;
      }
      if (same) found = record.NumDoc;
    }
  }
  return found;
}

}  // namespace document_index_search

using document_index_search::FindDocumentInKeysOf;
using document_index_search::FindDuplicateHeaderOf;

int FindDuplicateDocumentIn(const DocumentRef& files, const DocumentParameters& params, int partyCode,
                            int excludedNumber, int day, int month, int year, const QString& numberText,
                            bool byEInvoiceFile, const DuplicateHeaderTexts& texts) {
  using enum DuplicateCheckKey;
  // An imported e-invoice is looked up by its file name whatever the kind's parameter says.
  if (byEInvoiceFile) return FindDuplicateHeaderOf(files, partyCode, excludedNumber, EInvoiceFile, texts);
  DuplicateCheckKey key = DuplicateCheckKeyFromNumber(params.DocDuplicateCheckKey);
  if (key == Default) {
    if (IsDocumentKindIn(files.kind, {kClientOrder, kSupplierOrder}))
      key = Party;
    else if (files.kind == kQuote)
      key = CompanyName;
    else
      key = PartyNumberDate;
  }
  // The key file is searched by whole number, so alphanumeric numbers, names and destinations need
  // the slower pass over the headers.
  if ((key == PartyNumberDate && params.DocAlphanumericNumber) || key == CompanyName || key == GoodsDestination) {
    // The number and date given as arguments replace those in the caller's texts, so a caller need
    // not fill them there.
    DuplicateHeaderTexts t = texts;
    t.numberText = numberText;
    t.day = day;
    t.month = month;
    t.year = year;
    return FindDuplicateHeaderOf(files, partyCode, excludedNumber, key, t);
  }
  // A number text that is blank or not a whole number is searched as 1. This matters only for
  // PartyNumberDate, as the other keys do not compare it.
  int number = numberText.trimmed().toInt();
  if (number == 0) number = 1;
  return FindDocumentInKeysOf(files, partyCode, excludedNumber, number, core::PackDateKey(day, month, year), key);
}

// The limit is 5, not 6, so that a stored parameter can never select EInvoiceFile.
DuplicateCheckKey DuplicateCheckKeyFromNumber(int number) {
  return number >= 0 && number <= 5 ? static_cast<DuplicateCheckKey>(number) : DuplicateCheckKey::Default;
}

int FindPreviousDocumentOfParty(int partyCode, int beforeNumber) {
  const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
  if (!lock) return 0;
  int found = 0;
  QFile file;
  if (OpenDocumentFileForRead(file, QStringLiteral("KEY"), false)) {
    FILEKEY_TESTFATT2f key;
    // The number is used as the record's position, and the scan runs backwards so that the nearest
    // earlier document wins. With 100 records and beforeNumber 40 it starts at record 39. Record 0
    // is not looked at, and an unreadable record is passed by.
    for (qint64 r = qMin<qint64>(RecordCountOf(file, kKeyRecordSize) - 1, beforeNumber - 1); r >= 1 && found == 0; --r)
      if (ReadDocumentKeyRecord(file, r, key) && IsLiveState(key.STATO1) && key.REC.NOMECLIFATT == partyCode)
        found = key.NumDocu;
  }
  return found;
}

bool LoadPreviousDocumentLinesOfParty() {
  const DocumentState& d = Doc();
  const Rec_TestFatt2v& h = d.CurrentDocHeader.REC;
  // The higher of the session's number and the header's is the limit, so the search still starts
  // from the right place when one of them is lower.
  const int previous = FindPreviousDocumentOfParty(h.NOMECLIFATT, qMax(d.CurrentDocNumber, h.NumDoc));
  if (previous <= 0) return false;
  // Read as a value: the session's number, key and header are never lent to the read, and its
  // lines stay when the previous document has none or cannot be read (which is said).
  DocumentRef ref = CurrentDocumentRef();
  ref.number = previous;
  const DocumentReadResult read = ReadDocument(ref);
  if (!read) {
    core::ShowError(read.failure);
    return false;
  }
  if (read.document->lines.empty()) return false;
  // The session's lines are freed only here, after every return that must leave them in place.
  FreeDocumentLines();
  // The loop follows the nodes of the document read and appends a copy of each, so linking a copy
  // into the session's list cannot disturb the walk.
  for (const ARTC* node = read.document->lines.first(); node; node = node->Pasucc) AppendDocumentLine(new ARTC(*node));
  return true;
}

}  // namespace documents
