// Saving the edited document as a copy: target, number, header and key of the copy.
#include "entry/document_save_as.h"

#include <QDate>

#include "core/access_rights.h"
#include "core/command_routines.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_parameters.h"
#include "documents/document_state_before_edit.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_store_numbers.h"
#include "documents/header_packing.h"
#include "entry/header_editor.h"
#include "entry/save_as_other_kind.h"

namespace entry {

namespace {

bool IsDuplicateMode(int mode) { return mode == kSaveAsDuplicate || mode == kSaveAsGroupedDuplicate; }

// The document stored under the current number of the current kind, year and book, when one
// is live there. False also when the files cannot be read: nothing is then taken for free.
struct StoredDocument {
  bool readable = false;
  bool live = false;
  documents::FileRec_TestFatt2v header;
};

StoredDocument StoredDocumentAtCurrentNumber() {
  StoredDocument found;
  const core::LockSlotGuard lock = documents::HoldDocumentFiles(core::SlotUse::Read);
  if (!lock) return found;
  found.readable = true;
  const int number = documents::Doc().CurrentDocNumber;
  QFile keys;
  if (!documents::OpenDocumentFileForRead(keys, QStringLiteral("KEY"), false)) return found;
  documents::FILEKEY_TESTFATT2f key;
  if (number >= documents::RecordCountOf(keys, documents::kKeyRecordSize) ||
      !documents::ReadDocumentKeyRecord(keys, number, key))
    return found;
  // Any live key counts, with or without a party: what it points to would be lost.
  found.live = documents::IsLiveState(key.STATO1);
  QFile headers;
  if (found.live && documents::OpenDocumentFileForRead(headers, QStringLiteral("TST"), false) &&
      key.REC.NUMRECTEST >= 0 && key.REC.NUMRECTEST < documents::RecordCountOf(headers, documents::kHeaderRecordSize))
    documents::ReadDocumentHeaderRecord(headers, key.REC.NUMRECTEST, found.header);
  return found;
}

// A copy never lands silently on a document already there: the user is told which one it is.
bool TargetNumberMayBeWritten() {
  const StoredDocument there = StoredDocumentAtCurrentNumber();
  if (!there.readable) return false;
  if (!there.live) return true;
  const documents::Rec_TestFatt2v& h = there.header.REC;
  QString named = QStringLiteral("Il documento N.") + QString::number(documents::Doc().CurrentDocNumber);
  if (h.DGG > 0) named += QStringLiteral(" del ") + core::PackedDateText(core::PackDate(h.DGG, h.DMM, h.DAA));
  if (!h.DestFattNom1.trimmed().isEmpty()) named += QStringLiteral(" di ") + h.DestFattNom1.trimmed();
  return core::AskYesNo(named + QStringLiteral(" esiste già dove si vuole salvare la copia. Lo sovrascrivo"),
                        core::DefaultButton::No);
}

// The copy's number in the target: the next free one, or for a duplicate its own number.
bool TakeTargetNumber(int mode) {
  documents::DocumentState& d = documents::Doc();
  const int oldNumber = d.CurrentDocNumber;
  if (mode != kSaveAsOtherKind && !IsDuplicateMode(mode)) d.CurrentDocYear = core::TodayYear();
  if (!documents::GetNextDocumentNumber()) return false;
  if (IsDuplicateMode(mode)) {
    const int next = d.CurrentDocNumber;
    if (oldNumber >= next ||
        core::AskYesNo(QStringLiteral("Confermi salvataggio sul progressivo precedente ") + QString::number(oldNumber) +
                       QStringLiteral(" invece del nuovo progressivo ") + QString::number(next)))
      d.CurrentDocNumber = oldNumber;
  }
  return TargetNumberMayBeWritten();
}

bool ChooseTarget(int mode) {
  const QString kind = QString::number(documents::Doc().CurrentDocKind);
  switch (mode) {
    case kSaveAsNew: return core::AskTranslatedYesNo(QStringLiteral("Confermi salvataggio come nuovo doc."));
    case kSaveInOtherBook:
    case kSaveAsDuplicate:
    case kSaveAsGroupedDuplicate:
      return core::CallServiceRoutine(QStringLiteral("ChooseDocumentSeries"),
                                      {kind, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
    case kSaveAsOtherKind: return ShowSaveAsOtherKindDialog();
    default: return false;
  }
}

// Day and month kept in the year; a 29 February that year lacks becomes the 28th.
void MoveDateIntoYear(quint16& day, quint16 month, quint16& year, int newYear) {
  if (day == 0 || month == 0) return;
  year = quint16(newYear);
  if (month == 2 && day == 29 && !QDate::isLeapYear(newYear)) day = 28;
}

}  // namespace

bool ShowSaveAsOtherKindDialog() { return ChooseOtherKindForSave(QString()); }

SaveAsChoice ChooseSaveAsTarget(SaveModeCode mode, const documents::RecParamDocAus& readContext) {
  if (!ChooseTarget(mode)) {
    documents::RestoreDocumentContext(readContext);
    return SaveAsChoice::InPlace;
  }
  // A copy changes both kinds' documents, as a transfer does: both asked before anything is written.
  const int target = documents::Doc().CurrentDocKind;
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(readContext.Tp12345), true, true) ||
      (target != readContext.Tp12345 &&
       !core::CheckModuleAccess(documents::GetDocumentAccessModule(target), true, true))) {
    documents::RestoreDocumentContext(readContext);
    return SaveAsChoice::Refused;
  }
  if (TakeTargetNumber(mode)) return SaveAsChoice::Target;
  documents::RestoreDocumentContext(readContext);
  return SaveAsChoice::InPlace;
}

void MoveDocumentDatesIntoDocumentYear() {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const int year = documents::Doc().CurrentDocYear;
  MoveDateIntoYear(h.DGG, h.DMM, h.DAA, year);
  MoveDateIntoYear(h.IncG, h.IncM, h.IncA, year);
}

void ApplySaveAsTarget(SaveModeCode mode, documents::RecParamDocAus& reopen) {
  documents::DocumentState& d = documents::Doc();
  if (mode >= kSaveInOtherBook) {
    documents::LoadCurrentDocumentParameters();
    d.CurrentDocHeader.REC.NomeDoc = documents::DocParams().DocParamName;
  }
  const bool exportKind = mode == kSaveAsOtherKind;
  const bool keepDates = IsDuplicateMode(mode) || (exportKind && d.CurrentDocYear != core::TodayYear());
  PrepareNewHeader(!keepDates);
  if (exportKind) MoveDocumentDatesIntoDocumentYear();
  // The copy's records go at the end of the target's files; the original's stay as they are.
  documents::PrepareNewDocumentKey();
  documents::SaveDocumentStateBeforeEdit();
  documents::SaveDocumentContext(reopen);
}

}  // namespace entry
