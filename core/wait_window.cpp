// The wait window's rules: when it opens, what each update changes, the bar that moves only
// forward in UpdateWaitBar, and the clock line. The port draws the window.
#include "core/wait_window.h"

#include <QTime>
#include <cmath>

#include "core/clock.h"
#include "core/state.h"
#include "core/translation.h"
#include "core/ui_port.h"

namespace core {

WaitWindowState& WaitWindowGlobals() { return StateOf<WaitWindowState>(); }

namespace wait_window {

// position out of total as a bar step, limited to the bar's range; halves to even, as Round.
int BarStep(int position, int total) {
  const double p = std::nearbyint(double(position) * WaitWindowState::WaitBarMaximum / total);
  if (p < 0) return 0;
  if (p > WaitWindowState::WaitBarMaximum) return WaitWindowState::WaitBarMaximum;
  return int(p);
}

}  // namespace wait_window

void OpenWaitWindow(const QString& text, bool withBar) {
  WaitWindowState& s = WaitWindowGlobals();
  Ui().setBusyCursor(true);
  s.WaitStartTime = Now();
  s.WaitBarPosition = 0;
  // The port shows the window unless shown, puts the text and the bar at 0 and repaints.
  Ui().showWaitWindow(text, withBar);
  s.WaitWindowShown = true;
  Ui().setWaitTitle(WaitClockLine());
}

void OpenWaitWindowTranslated(const QString& text, bool withBar) { OpenWaitWindow(TranslateText(text), withBar); }

void ShowWaitMessage(const QString& text) { OpenWaitWindow(TranslateText(text), false); }

void ShowWaitMessageWith(const QString& text, const QString& detail) {
  OpenWaitWindow(TranslateText(text) + detail, false);
}

void ShowWaitMessageWithBar(const QString& text, const QString& detail) {
  OpenWaitWindow(TranslateText(text) + detail, true);
}

void UpdateWaitProgress(const QString& text, int position, int total) {
  WaitWindowState& s = WaitWindowGlobals();
  if (!s.WaitWindowShown) {
    OpenWaitWindow(text, total > 0);
    return;
  }
  if (total <= 0) {
    Ui().setWaitText(text);
  } else {
    const int p = wait_window::BarStep(position, total);
    // Only a new bar step changes the window, so a loop may call this for every record.
    if (p != s.WaitBarPosition) {
      Ui().setWaitText(text);
      s.WaitBarPosition = p;
      Ui().setWaitBar(p);
    }
  }
  Ui().processEvents();
}

void UpdateWaitBar(int position, int total) {
  WaitWindowState& s = WaitWindowGlobals();
  if (!s.WaitWindowShown) {
    OpenWaitWindow(QString(), total > 0);
    return;
  }
  if (total <= 0) return;
  const int p = wait_window::BarStep(position, total);
  if (p <= s.WaitBarPosition) return;  // the bar never moves back
  s.WaitBarPosition = p;
  Ui().setWaitBar(p);
  Ui().processEvents();
}

void UpdateWaitMessage(const QString& text) { UpdateWaitProgress(text, 0, 0); }

void UpdateWaitMessageTranslated(const QString& text) { UpdateWaitMessage(TranslateText(text)); }

void UpdateWaitMessageWith(const QString& text, const QString& detail) {
  UpdateWaitMessage(TranslateText(text) + detail);
}

void HideWaitMessage() {
  WaitWindowState& s = WaitWindowGlobals();
  if (s.WaitWindowShown) Ui().hideWaitWindow();
  Ui().setBusyCursor(false);
  s.WaitWindowShown = false;
  Ui().processEvents();
}

void FreeWaitWindow() {
  HideWaitMessage();
  Ui().freeWaitWindow();
}

QString WaitClockLine() {
  const QDateTime now = Now();
  const QDateTime start = WaitWindowGlobals().WaitStartTime;
  qint64 elapsed = start.isValid() ? start.msecsTo(now) : 0;
  if (elapsed < 0) elapsed = 0;
  const QTime since = QTime(0, 0).addMSecs(int(elapsed % (24LL * 3600 * 1000)));
  return QStringLiteral("Attendere ... ") + now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") +
         since.toString(QStringLiteral("HH:mm:ss"));
}

void UpdateElapsedTitle() {
  if (!WaitWindowGlobals().WaitWindowShown) return;
  Ui().setWaitTitle(WaitClockLine());
  Ui().processEvents();
}

}  // namespace core
