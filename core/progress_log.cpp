// The progress log window's rules: opened on the first line, cleared past 300 lines, the
// hourglass while it is shown. The port draws the window.
#include "core/progress_log.h"

#include "core/state.h"
#include "core/ui_port.h"

namespace core {

ProgressLogState& ProgressLogGlobals() { return StateOf<ProgressLogState>(); }

void ShowProgressLog(const QString& caption) {
  ProgressLogState& s = ProgressLogGlobals();
  Ui().setBusyCursor(true);
  // The port keeps the previous caption when this one is empty, and shows the window unless shown.
  Ui().showProgressLog(caption);
  Ui().clearProgressLog();
  s.ProgressLogLineCount = 0;
  s.ProgressLogShown = true;
}

void AddProgressLogLine(const QString& text) {
  ProgressLogState& s = ProgressLogGlobals();
  if (!s.ProgressLogShown) {
    ShowProgressLog(QString());
    return;
  }
  if (s.ProgressLogLineCount > ProgressLogState::ProgressLogMaxLines) {
    Ui().clearProgressLog();
    s.ProgressLogLineCount = 0;
  }
  Ui().addProgressLogLine(text);
  ++s.ProgressLogLineCount;
  Ui().processEvents();
}

void HideProgressLog() {
  ProgressLogState& s = ProgressLogGlobals();
  if (s.ProgressLogShown) Ui().hideProgressLog();
  Ui().setBusyCursor(false);
  s.ProgressLogShown = false;
  Ui().processEvents();
}

void FreeProgressLog() {
  HideProgressLog();
  Ui().freeProgressLog();
}

}  // namespace core
