// The list of state structs to reset.
#include "core/state.h"

#include <vector>

namespace core {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;  // the reset itself, kept for the run
  return resets;
}
}  // namespace

void RegisterStateReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAllState() {
  for (auto& r : Resets()) r();
}

}  // namespace core
