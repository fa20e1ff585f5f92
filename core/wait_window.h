#pragma once
// The wait window: a message, an optional bar 0..100 and a running clock, shown while a long
// operation goes on in the same thread; not modal. The bar never moves back in UpdateWaitBar,
// and UpdateWaitProgress repaints only when the bar position changes.
#include <QDateTime>
#include <QString>

namespace core {

struct WaitWindowState {
  QDateTime WaitStartTime;  // when the window was last opened
  bool WaitWindowShown = false;
  int WaitBarPosition = 0;  // position of the bar, 0..WaitBarMaximum
  static constexpr int WaitBarMaximum = 100;
};
WaitWindowState& WaitWindowGlobals();

void OpenWaitWindow(const QString& text, bool withBar);
void OpenWaitWindowTranslated(const QString& text, bool withBar);
void ShowWaitMessage(const QString& text);                                // translated, no bar
void ShowWaitMessageWith(const QString& text, const QString& detail);     // + detail, no bar
void ShowWaitMessageWithBar(const QString& text, const QString& detail);  // + detail, with bar
void UpdateWaitProgress(const QString& text, int position, int total);
void UpdateWaitBar(int position, int total);
void UpdateWaitMessage(const QString& text);
void UpdateWaitMessageTranslated(const QString& text);
void UpdateWaitMessageWith(const QString& text, const QString& detail);
void HideWaitMessage();
void FreeWaitWindow();  // at program stop

// "Attendere ... " + the time of day + " - " + the time since the window opened.
QString WaitClockLine();
// The clock tick of the window (every second while shown): the clock line goes to the title.
void UpdateElapsedTitle();

}  // namespace core
