// The fault waiting for the next whole-file write, held in the program state.
#include "core/write_faults.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "core/state.h"

namespace core {

namespace {
// One instance lives in the program state and is shared by the setters and takers below. A cut of
// -1 or an empty function means nothing is set.
struct WriteFaultState {
  WriteFault next = WriteFault::None;
  qint64 recordCut = -1;
  int appendsToCut = 0;  // appends still to make, the cut one included (0: none waiting)
  qint64 appendCut = -1;
  SyncCall sync;
  RenameCall rename;
};
}  // namespace

void InjectWriteFault(WriteFault fault) { StateOf<WriteFaultState>().next = fault; }

WriteFault TakeWriteFault() {
  WriteFaultState& s = StateOf<WriteFaultState>();
  const WriteFault fault = s.next;
  s.next = WriteFault::None;
  return fault;
}

void InjectRecordWriteCut(qint64 bytes) { StateOf<WriteFaultState>().recordCut = bytes; }

qint64 TakeRecordWriteCut() {
  WriteFaultState& s = StateOf<WriteFaultState>();
  const qint64 cut = s.recordCut;
  s.recordCut = -1;
  return cut;
}

void InjectAppendCut(int nth, qint64 bytes) {
  WriteFaultState& s = StateOf<WriteFaultState>();
  // A negative nth becomes 0, none waiting; kept negative, it would pass both tests in
  // TakeAppendCut and cut the very next append.
  s.appendsToCut = qMax(nth, 0);
  s.appendCut = bytes;
}

qint64 TakeAppendCut() {
  WriteFaultState& s = StateOf<WriteFaultState>();
  // With nth 2, the first append lowers the count to 1 and gets -1; the second lowers it to 0 and
  // takes the cut. Testing for 0 first stops later appends from counting below it.
  if (s.appendsToCut == 0 || --s.appendsToCut > 0) return -1;
  return std::exchange(s.appendCut, -1);
}

bool AppendCutAhead() { return StateOf<WriteFaultState>().appendsToCut > 0; }

void SetSyncCall(SyncCall call) { StateOf<WriteFaultState>().sync = std::move(call); }

int SyncToDisk(int fd) {
  const SyncCall& call = StateOf<WriteFaultState>().sync;
  // An empty function tests false, which selects the real call.
  return call ? call(fd) : ::fsync(fd);
}

void SetRenameCall(RenameCall call) { StateOf<WriteFaultState>().rename = std::move(call); }

int RenameInFolder(int folder, const char* from, const char* to) {
  const RenameCall& call = StateOf<WriteFaultState>().rename;
  // The replacement receives only the two names, not the folder descriptor they are relative to.
  return call ? call(from, to) : ::renameat(folder, from, folder, to);
}

}  // namespace core
