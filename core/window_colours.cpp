// The window colours of the running program.
#include "core/window_colours.h"

#include "core/system_data_state.h"

namespace core {

WindowColoursState& WindowColours() { return StateOf<WindowColoursState>(); }

ShownWindowColours CurrentWindowColours() {
  const WindowColoursState& c = WindowColours();
  const SystemDataState& s = SystemData();
  return {c.WindowColor, c.PanelColor, quint32(s.GradientStartColor), quint32(s.GradientEndColor), c.ProgressBarColor};
}

}  // namespace core
