#pragma once
// The colours every window takes when it shows: its background, its button panels and their
// gradient, the wait window's bar. Windows colour values (0x00BBGGRR); the background and the
// panels keep the system's button face until the settings give another colour.
#include <QtGlobal>

#include "core/state.h"

namespace core {

// Stands for the system's button face, which the drawing takes from the palette.
inline constexpr quint32 kSystemButtonFace = 0xFF00000F;
// Marks the chosen or default entry of a list of choices.
inline constexpr quint32 kChoiceHighlightColor = 0xCBD2FE;

struct WindowColoursState {
  quint32 WindowColor = kSystemButtonFace;                  // background of every window
  quint32 PanelColor = kSystemButtonFace;                   // button panels of the windows
  quint32 ProgressBarColor = 100 | (28 << 8) | (55 << 16);  // end of the wait window's bar
};
WindowColoursState& WindowColours();

// The colours a window takes when shown: the two above with the gradient of the system data.
struct ShownWindowColours {
  quint32 window = kSystemButtonFace;
  quint32 panel = kSystemButtonFace;
  quint32 gradientStart = 0;
  quint32 gradientEnd = 0;
  quint32 progressBar = 0;
};
ShownWindowColours CurrentWindowColours();

}  // namespace core
