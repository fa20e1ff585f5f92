#include "printing/preprinted_window.h"

#include <utility>

namespace printing {

namespace {
PreprintedFormWindow& Installed() {
  static PreprintedFormWindow window;  // the window, installed once for the run
  return window;
}
}  // namespace

void InstallPreprintedFormWindow(PreprintedFormWindow window) { Installed() = std::move(window); }

void OpenPreprintedFormWindow(storage::PArchivio archive, bool printMode) {
  if (Installed()) Installed()(archive, printMode);
}

}  // namespace printing
