// The number routines' settings and shared state.
#include "core/number_format_state.h"

namespace core {

NumberFormatState& NumberFormatGlobals() { return StateOf<NumberFormatState>(); }

QString ThousandsSeparator() {
  switch (NumberFormatGlobals().ThousandsSeparatorMode) {
    case 1: return QStringLiteral(" ");
    case 2: return QString();
    default: return QStringLiteral(".");
  }
}

}  // namespace core
