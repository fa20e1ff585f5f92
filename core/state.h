#pragma once
// Global state of the program: one struct per subsystem, its fields named as the system names
// them and defaulted in the struct, reached through one accessor such as core::G().
// Every state struct registers itself, so ResetAllState() gives a test a fresh program.
#include <functional>

namespace core {

void RegisterStateReset(std::function<void()> reset);
void ResetAllState();  // every registered state back to its defaults

// The holder behind an accessor: `Globals& G() { return StateOf<Globals>(); }`.
template <class T>
T& StateOf() {
  // The holder is made once for the run; what it holds joins the reset.
  static T* instance = [] {
    auto* p = new T{};
    RegisterStateReset([p] { *p = T{}; });
    return p;
  }();
  return *instance;
}

}  // namespace core
