#pragma once
// Faults the checked whole-file write can be made to meet, so that a test shows each is caught:
// the written bytes cut short on the disk, or a sync that fails. The program never sets one; a
// fault is met once, by the next whole-file write, and the state reset clears it.
namespace core {

enum class WriteFault { None, CutShort, FailedSync };

// The next whole-file write meets the fault.
void InjectWriteFault(WriteFault fault);
// The fault for the write in progress (None when none is waiting); taking it clears it.
WriteFault TakeWriteFault();

}  // namespace core
