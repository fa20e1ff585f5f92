// The lock of the document files: guards and lock calls.
#include "documents/document_file_locks.h"

#include "core/workstation.h"
#include "documents/document_files.h"
#include "documents/document_value.h"
#include "documents/posting_journal.h"
#include "documents/transfer_journal.h"

namespace documents {

bool LockDocumentFiles() { return core::AcquireLockSlot(GetDocumentLockSlot(), true); }
bool LockDocumentFilesForWrite() { return core::AcquireLockSlot(GetDocumentLockSlot(), false); }

void UnlockDocumentFiles() {
  if (core::WS().MultiUserMode) core::ReleaseLockSlot(GetDocumentLockSlot(), true, false);
}

void UnlockDocumentFilesIf(bool flag) {
  if (flag) UnlockDocumentFiles();
}

core::LockSlotGuard HoldDocumentFiles(core::SlotUse use) { return HoldDocumentSlot(GetDocumentLockSlot(), use); }

core::LockSlotGuard HoldDocumentSlot(int slot, core::SlotUse use) {
  // A transfer stopped half-way is put back before anything else reads or writes these files.
  RecoverInterruptedTransferBeforeUse();
  // So is a save or posting run of this station whose undo could not finish (its user was told).
  PutBackFailedRunBeforeUse();
  // A running transfer holds its files for its whole run.
  if (TransferJournalHoldsSlot(slot)) return core::LockSlotGuard::HeldByCaller();
  // Only the archives' and statements' slots have change marks for the other stations: a
  // document slot's release has nobody to tell.
  return core::LockSlotGuard(slot, use, core::ReleaseNotice::Silent);
}

core::LockSlotGuard HoldDocumentFilesOf(const DocumentRef& ref, core::SlotUse use) {
  return HoldDocumentSlot(DocumentLockSlotFor(ref.kind, ref.series, ref.year), use);
}

core::LockSlotGuard HoldDocumentFilesIf(bool lock, core::SlotUse use) {
  return lock ? HoldDocumentFiles(use) : core::LockSlotGuard::HeldByCaller();
}

}  // namespace documents
