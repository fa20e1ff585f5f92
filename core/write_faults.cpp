// The fault waiting for the next whole-file write, held in the program state.
#include "core/write_faults.h"

#include "core/state.h"

namespace core {

namespace {
struct WriteFaultState {
  WriteFault next = WriteFault::None;
};
}  // namespace

void InjectWriteFault(WriteFault fault) { StateOf<WriteFaultState>().next = fault; }

WriteFault TakeWriteFault() {
  WriteFaultState& s = StateOf<WriteFaultState>();
  const WriteFault fault = s.next;
  s.next = WriteFault::None;
  return fault;
}

}  // namespace core
