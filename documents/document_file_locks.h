#pragma once
// The lock of the document files of the current kind, series and year (or of another slot):
// the guards every read and write takes, and the system's own lock and unlock calls.
#include "core/lock_slots.h"

namespace documents {

struct DocumentRef;

// Holds the lock slot of the files of the current kind, series and year for one scope (shared
// for readers, exclusive for writers); test it before touching the files. Every read and write
// of the document files takes its lock through these guards.
[[nodiscard]] core::LockSlotGuard HoldDocumentFiles(core::SlotUse use);
// The same for the files of another kind, series or year, by their slot (DocumentLockSlotFor).
[[nodiscard]] core::LockSlotGuard HoldDocumentSlot(int slot, core::SlotUse use);
// The same for the files a document is stored in.
[[nodiscard]] core::LockSlotGuard HoldDocumentFilesOf(const DocumentRef& ref, core::SlotUse use);
// The same when `lock` is set; otherwise the caller holds the lock already and the guard passes.
[[nodiscard]] core::LockSlotGuard HoldDocumentFilesIf(bool lock, core::SlotUse use);

// The system's own lock calls, for callers that follow its calling order: false when held (or
// single-user), true when refused.
bool LockDocumentFiles();          // shared: readers
bool LockDocumentFilesForWrite();  // exclusive: writers
void UnlockDocumentFiles();
void UnlockDocumentFilesIf(bool flag);

}  // namespace documents
