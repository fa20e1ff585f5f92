#pragma once
// Faults the checked whole-file write can be made to meet, so that a test shows each is caught:
// the written bytes cut short on the disk, or a sync that fails; a record write in place cut
// part-way; and an append torn part-way. The program never sets one; a fault is met once, by the next whole-file write
// (a sync fault of a write whose sync is left to its caller, by the caller's sync of the file system), and the state
// reset clears it.
#include <QtGlobal>
#include <functional>

namespace core {

enum class WriteFault { None, CutShort, FailedSync };

// The next whole-file write meets the fault.
void InjectWriteFault(WriteFault fault);
// The fault for the write in progress (None when none is waiting); taking it clears it.
WriteFault TakeWriteFault();

// The next record written in place (core/record_write.h) stops after `bytes` bytes and fails, as
// on a disk that fills part-way through it. Met once, like the faults above.
void InjectRecordWriteCut(qint64 bytes);
// The cut for the record write in progress (-1 when none is waiting); taking it clears it.
qint64 TakeRecordWriteCut();

// The `nth` append from now through AppendWhole (core/record_write.h; 1: the next) writes only its
// first `bytes` bytes and fails, as a share or a stick that fails part-way through a write; the
// appends after it go through. With `bytes` at least the append's size, all of it is written and
// its sync fails.
void InjectAppendCut(int nth, qint64 bytes);
// For the append in progress: its cut (-1 when it meets none). Each append counts down to the one.
qint64 TakeAppendCut();
// True while an injected append cut is still ahead (a test's run made fewer appends than `nth`).
bool AppendCutAhead();

// The call that puts a file's or a folder's bytes on the disk: ::fsync, unless a test has put an
// observer in its place to see each sync made and when (the observer makes the real call). The
// program never sets one; the state reset clears it.
using SyncCall = std::function<int(int fd)>;
void SetSyncCall(SyncCall call);
int SyncToDisk(int fd);

// The call that renames a written file's temporary name over its target, both names in the folder
// given: ::renameat, unless a test has put an observer in its place to see each rename (the
// observer stops the process before it, or returns what the rename would). The program never sets
// one; the state reset clears it.
using RenameCall = std::function<int(const char* from, const char* to)>;
void SetRenameCall(RenameCall call);
int RenameInFolder(int folder, const char* from, const char* to);

}  // namespace core
