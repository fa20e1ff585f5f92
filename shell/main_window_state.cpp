// The main window's life-cycle state and the reading of the program arguments.
#include "shell/main_window_state.h"

#include "core/window_positions.h"

namespace core {

MainWindowState& MainWindowGlobals() { return StateOf<MainWindowState>(); }

void ReadProgramArguments(const QStringList& arguments) {
  if (arguments.size() < 2) return;
  const QString& first = arguments.at(1);
  MainWindowState& w = MainWindowGlobals();
  if (first == QStringLiteral("2")) WindowPositions().PositionsSetTwoFlag = true;
  if (first == QStringLiteral("0")) WindowPositions().PlacementClampFlag = true;
  if (first.toUpper() == QStringLiteral("ECOM")) w.ExternalStartFlag = true;
}

}  // namespace core
