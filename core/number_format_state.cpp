// The number routines' settings and shared state.
#include "core/number_format_state.h"

namespace core {

// Gives the number routines their shared settings and turns the stored separator mode into a
// character, with a mode such as 7 acting as 0, the point.
NumberFormatState& NumberFormatGlobals() { return StateOf<NumberFormatState>(); }

int EffectiveThousandsSeparatorMode() {
  const int mode = NumberFormatGlobals().ThousandsSeparatorMode;
  return mode >= 0 && mode <= 2 ? mode : 0;
}

char16_t ThousandsSeparator() {
  switch (EffectiveThousandsSeparatorMode()) {
    case 1: return u' ';
    case 2: return 0;
    default: return u'.';
  }
}

}  // namespace core
