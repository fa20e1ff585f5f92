// The print layout in memory and the captions of its shape kinds.
#include "printing/pdp_layout.h"

namespace printing {

PdpLayoutState& PdpLayout() { return core::StateOf<PdpLayoutState>(); }

// Assigns into the existing state, so references obtained from PdpLayout() stay valid and see the
// defaults.
void ResetPdpLayout() { PdpLayout() = PdpLayoutState{}; }

QString ShapeKindCaption(int kind) {
  static const char* const kCaptions[] = {"1-Rettangolo",
                                          "2-Linea",
                                          "3-Rettangolo arrotondato",
                                          "4-Ellisse",
                                          "5-Rettangolo pieno",
                                          "6-Rettangolo arrotondato pieno"};
  // Checked before the lookup because kind - 1 indexes the table directly.
  if (kind < 1 || kind > 6) return {};
  return QString::fromUtf8(kCaptions[kind - 1]);
}

int ShapeKindFromCaption(const QString& text) {
  if (text.isEmpty() || !text.at(0).isDigit()) return 0;
  // Reads one character: "3-Rettangolo arrotondato" gives 3. Digits above 6 are returned
  // unchanged.
  return text.at(0).digitValue();
}

}  // namespace printing
