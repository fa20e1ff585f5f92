#pragma once
// What the number routines read and keep between calls: the group separator and truncation
// settings of the system data, the last unreadable number text (for one combined report),
// the guard that stops the number reader from re-entering the expression evaluator, and the
// fixed lire-euro rate.
#include <QString>

#include "core/state.h"

namespace core {

struct NumberFormatState {
  // "Separatore delle migliaia": 0 point, 1 blank, 2 none; any other value counts as 0.
  int ThousandsSeparatorMode = 1;
  // "Troncare la parte non visualizzata dei decimali".
  bool TruncateHiddenDecimals = true;
  QString LastBadNumberText;         // last text TextToFloatFlag could not read
  bool ParseFallbackEnabled = true;  // false while a ParseFallbackOff lives
};

NumberFormatState& NumberFormatGlobals();

// ParseFallbackEnabled off while the guard lives, and back as it was afterwards: numbers are
// then read as plain numbers, never as expressions.
class ParseFallbackOff {
 public:
  ParseFallbackOff() : saved_(NumberFormatGlobals().ParseFallbackEnabled) {
    NumberFormatGlobals().ParseFallbackEnabled = false;
  }
  ~ParseFallbackOff() { NumberFormatGlobals().ParseFallbackEnabled = saved_; }
  ParseFallbackOff(const ParseFallbackOff&) = delete;
  ParseFallbackOff& operator=(const ParseFallbackOff&) = delete;

 private:
  bool saved_;
};

// ThousandsSeparatorMode as the number routines read it: a value outside 0..2 counts as 0.
int EffectiveThousandsSeparatorMode();
// The group separator of the settings: '.', ' ' or 0 for none.
char16_t ThousandsSeparator();

}  // namespace core
