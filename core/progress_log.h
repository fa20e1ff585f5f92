#pragma once
// The progress log window: a scrolling list of lines shown while a long operation goes on;
// not modal. It never holds more than 301 lines: past 300 it is cleared before the next line.
#include <QString>

namespace core {

struct ProgressLogState {
  bool ProgressLogShown = false;
  int ProgressLogLineCount = 0;  // lines the window holds now
  static constexpr int ProgressLogMaxLines = 300;
};
ProgressLogState& ProgressLogGlobals();

void ShowProgressLog(const QString& caption);  // empty caption: the previous one stays
void AddProgressLogLine(const QString& text);  // window hidden: opens it, the line is not added
void HideProgressLog();
void FreeProgressLog();  // at program stop

}  // namespace core
