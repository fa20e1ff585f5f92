// Lock slots of InfoMu.dat: take, release and change flags, each pass over the file made under
// the file's OS lock.
#include "core/lock_slots.h"

#include <QDate>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/clock.h"
#include "core/control_file.h"
#include "core/file_lookup.h"
#include "core/globals.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/program_log.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/workstation_state.h"

namespace core {

// Years ten apart share a slot: 2014 and 2024 both use 64. The range 60 to 69 ends just below the
// first document slot.
int JournalLockSlot(int year) { return FirstJournalLockSlot + year % 10; }

namespace lock_slots_detail {

// What one pass over the file found.
enum class Pass { NotOpened, Held, Done, Refused, FileError };

// Shows the hourglass for the length of one operation, whatever way it ends.
struct BusyCursor {
  BusyCursor() { Ui().setBusyCursor(true); }
  ~BusyCursor() { Ui().setBusyCursor(false); }
};

// A slot is granted only while its record is 0. The shared argument merely chooses the value
// written, 1 or 10000, by which ReleaseRecord later tells a read from a write.
Pass AcquireRecord(ControlFile& file, int record, bool shared) {
  int value = 0;
  if (!file.readInt(record, value)) return Pass::FileError;
  if (value != SlotFree) return Pass::Held;
  if (file.writeInt(record, shared ? SlotHeldForReading : SlotHeldForWriting)) return Pass::Done;
  // The slot was free: put it back, so that a failed write never leaves it taken.
  file.writeInt(record, SlotFree);
  return Pass::FileError;
}

Pass ReleaseRecord(ControlFile& file, int record, bool notifyOthers, bool clearOwnFlag) {
  const WorkstationState& ws = WS();
  int value = 0;
  if (!file.readInt(record, value)) return Pass::FileError;
  bool ok = true;
  // Releasing a slot that nobody holds is logged and the record set back to 0, so a negative value
  // cannot block later acquisitions.
  if (value <= SlotFree) {
    LogIOError(QStringLiteral("@06 Chiusura file"), record);
    ok = file.writeInt(record, SlotFree);
  } else if (value >= SlotHeldForWriting) {
    ok = file.writeInt(record, SlotFree);
    // Only a write release raises flags, and only for slots that own flag records; for other slots
    // the computed record would belong to another slot.
    if (ok && notifyOthers && HasChangeFlags(record)) {
      for (int n = 1; n <= ws.StationCount; ++n) {
        const int flagRecord = ChangeFlagRecord(record, n);
        // This station already knows its own change. Slot 58 puts station 21's flag at 408 and
        // station 22's at 418, past the last record, so such flags are skipped.
        if (n == ws.WorkstationUserCode || flagRecord > InfoMuLastRecord) continue;
        // The write stands before "&& ok" so that one failure does not keep the remaining stations
        // from being told.
        ok = file.writeInt(flagRecord, SlotChanged) && ok;
      }
    }
  } else {
    // A read hold is counted down by one, so the usual 1 becomes 0.
    ok = file.writeInt(record, value - 1);
  }
  if (clearOwnFlag && HasChangeFlags(record)) {
    const int ownFlag = ChangeFlagRecord(record, ws.WorkstationUserCode);
    if (ownFlag <= InfoMuLastRecord) ok = file.writeInt(ownFlag, SlotFree) && ok;
  }
  return ok ? Pass::Done : Pass::FileError;
}

// Reading and clearing happen in the same pass, so each raised flag is reported once.
Pass TestChangeRecord(ControlFile& file, int record) {
  int value = 0;
  if (!file.readInt(record, value)) return Pass::FileError;
  if (value == 0) return Pass::Done;
  return file.writeInt(record, 0) ? Pass::Refused : Pass::FileError;  // refused: "changed"
}

// With claim set, the record is taken over without looking at it. Otherwise a free record is
// claimed, this instance's own number confirms it, and any other number refuses. A successful
// claim resets the flag, so the caller's next call only checks.
Pass PresenceRecord(ControlFile& file, int record, bool& claim) {
  WorkstationState& ws = WS();
  if (!claim) {
    int value = 0;
    if (!file.readInt(record, value)) return Pass::FileError;
    if (value == 0)
      claim = true;
    else if (value == ws.StationRandomId)
      return Pass::Done;
    else
      return Pass::Refused;  // another instance holds this station number
  }
  // The range starts at 1 because 0 in the record means that nobody holds the station number.
  ws.StationRandomId = int(QRandomGenerator::global()->bounded(1, 2147483638));
  if (!file.writeInt(record, ws.StationRandomId)) return Pass::FileError;
  claim = false;
  return Pass::Done;
}

Pass RunOnce(int record, int operation, bool value, bool& flag) {
  // The file object lives for this pass only, so the lock is not kept during the pauses and
  // questions between attempts.
  ControlFile file(GetInfoMuFile(), InfoMuRecordSize);
  SetIOResult(file.errorCode());
  const QString label = QStringLiteral("GestFileMultiUt ") + (operation == 0 ? QString() : QString::number(operation));
  if (!CheckReadIOResult(label)) return Pass::NotOpened;
  Pass pass;
  switch (operation) {
    case InfoMuAcquire: pass = AcquireRecord(file, record, value); break;
    case InfoMuRelease: pass = ReleaseRecord(file, record, value, flag); break;
    case InfoMuTestChange: pass = TestChangeRecord(file, record); break;
    default: pass = PresenceRecord(file, record, flag); break;
  }
  if (pass == Pass::FileError) {  // a damaged or unwritable file: logged, reported as not done
    SetIOResult(file.errorCode());
    CheckReadIOResult(label);
  }
  return pass;
}

}  // namespace lock_slots_detail

int ManageInfoMuRecord(int record, int operation, bool value, bool& flag) {
  using lock_slots_detail::Pass;
  const WorkstationState& ws = WS();
  // In single-user mode every operation counts as done without touching the file.
  if (!ws.MultiUserMode) return 0;
  if (G().ProgramClosing) return 1;
  if (RefuseStationLayout()) return 1;
  if (operation == InfoMuTestChange && !HasChangeFlags(record)) return 0;  // nothing to tell
  if (operation == InfoMuTestChange)
    record = ChangeFlagRecord(record, ws.WorkstationUserCode);
  else if (operation == InfoMuPresence)
    record = ClampInt(ws.WorkstationUserCode, 1, ws.StationCount);
  // Checked after the slot has been turned into a flag or presence record, since that is the
  // record written. Record 0 is reserved and refused too.
  if (record > InfoMuLastRecord || record < 1) {
    LogIOError(QStringLiteral("@05 ContrMaxRecMultiUt"), record);
    return 1;
  }
  lock_slots_detail::BusyCursor busy;
  Pass pass = Pass::NotOpened;
  for (int attempt = 0;;) {
    pass = lock_slots_detail::RunOnce(record, operation, value, flag);
    // Only a held slot or a file that did not open is worth another try; the other outcomes are
    // final.
    if (pass == Pass::Done || pass == Pass::Refused || pass == Pass::FileError) break;
    ++attempt;
    PauseBeforeRetry(attempt);
    // With a LockRetryCount of 3 the user is asked after the fourth failed pass; a yes starts a
    // new round from zero.
    if (attempt <= ws.LockRetryCount) continue;
    attempt = 0;
    // The question is shown with the normal cursor. If the loop ends here, the guard's destructor
    // merely switches the hourglass off again.
    Ui().setBusyCursor(false);
    if (pass == Pass::Held) {
      if (!AskTranslatedYesNo(QStringLiteral("Archivio occupato, riprovare"))) break;
    } else if (!AskTranslatedYesNo(QStringLiteral("Rete non disponibile, riprovare (1)"))) {
      // A yes here makes later calls return 1 at once, so the closing program does not ask again
      // for each slot.
      G().ProgramClosing =
          AskTranslatedYesNo(QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma"));
      break;
    }
    Ui().setBusyCursor(true);
  }
  return pass == Pass::Done ? 0 : 1;
}

bool AcquireLockSlot(int slot, bool shared) {
  bool unused = false;
  return ManageInfoMuRecord(slot, InfoMuAcquire, shared, unused) != 0;
}

bool ReleaseLockSlot(int slot, bool notifyOthers, bool clearOwnFlag) {
  return ManageInfoMuRecord(slot, InfoMuRelease, notifyOthers, clearOwnFlag) != 0;
}

// The result is also true when the test could not be completed, for example after a file error or
// while the program is closing.
bool TestLockSlotChanged(int slot) {
  bool unused = false;
  return ManageInfoMuRecord(slot, InfoMuTestChange, false, unused) != 0;
}

LockSlotGuard::LockSlotGuard(int slot, SlotUse use, ReleaseNotice notice) : slot_(slot), notice_(notice) {
  taken_ = !AcquireLockSlot(slot, use == SlotUse::Read);
  ok_ = taken_;
}

// Passes the test with taken_ left false, so the destructor does not give back the caller's slot.
LockSlotGuard LockSlotGuard::HeldByCaller() {
  LockSlotGuard guard;
  guard.ok_ = true;
  return guard;
}

LockSlotGuard::LockSlotGuard(LockSlotGuard&& other) noexcept
    : slot_(other.slot_), notice_(other.notice_), taken_(other.taken_), ok_(other.ok_) {
  // The source must forget the slot, or both guards would release it.
  other.taken_ = false;
  other.ok_ = false;
}

LockSlotGuard& LockSlotGuard::operator=(LockSlotGuard&& other) noexcept {
  if (this != &other) {
    // The slot held so far is given back before the new one is adopted, otherwise it would stay
    // taken in the file.
    release();
    slot_ = other.slot_;
    notice_ = other.notice_;
    taken_ = other.taken_;
    ok_ = other.ok_;
    other.taken_ = false;
    other.ok_ = false;
  }
  return *this;
}

LockSlotGuard::~LockSlotGuard() { release(); }

bool LockSlotGuard::release(OwnFlag ownFlag) {
  ok_ = false;
  if (!taken_) return true;
  // Cleared before the file is touched, so a later call or the destructor does not release a
  // second time, even if this release fails.
  taken_ = false;
  return !ReleaseLockSlot(slot_, notice_ == ReleaseNotice::NotifyOthers, ownFlag == OwnFlag::Clear);
}

bool CreateInfoMuFile() {
  if (G().ProgramClosing) return false;
  const QString path = GetInfoMuFile();
  bool ok = false;
  {
    // Rewritten in place under its lock: a station waiting on the old file then works on the
    // new content, never on a replaced copy.
    ControlFile file(path, InfoMuRecordSize, true);
    SetIOResult(file.errorCode());
    if (CheckWriteIOResult(QStringLiteral("CreaRecMultiUt")) && file.isOpen() && file.truncate()) {
      ok = file.writeInt(0, InfoMuReservedValue);
      // Stops at the first failed write; a complete file has 411 records, 1644 bytes.
      for (int n = 1; ok && n <= InfoMuLastRecord; ++n) ok = file.writeInt(n, SlotFree);
    }
  }
  // Shown after the block has closed the file, so other stations do not wait on the lock while the
  // message is open.
  if (!ok) ShowTranslatedErrorWithDetail(QStringLiteral("Apertura file "), path);
  return ok;
}

QString GetInfoMuFile() {
  // The state depends on the file's date, so it is computed before the caller can open and write
  // the file, which would make it look like today's.
  if (MU().InfoMuState == 0) UpdateInfoMuState();
  return FindFileNoCase(ControlFilesFolder(), QStringLiteral("InfoMu.dat"));
}

void UpdateInfoMuState() {
  const QFileInfo info(FindFileNoCase(ControlFilesFolder(), QStringLiteral("InfoMu.dat")));
  // State 2 means missing or dated today or later, 1 last written on an earlier day; 0 is left to
  // mean not yet computed.
  MU().InfoMuState = (!info.exists() || info.lastModified().date() >= CurrentDate()) ? 2 : 1;
}

bool IsServerFirstStartOfDay() {
  if (MU().InfoMuState == 0) UpdateInfoMuState();
  return WS().MultiUserMode && WS().IsMainWorkstation && MU().InfoMuState == 1;
}

}  // namespace core
