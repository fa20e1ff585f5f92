// TFormMessaggio: draws the wait window; the clock tick and a click go to the wait window logic.
#include "core/forms/wait_window_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "core/forms/window_colours_form.h"
#include "core/translation.h"
#include "core/wait_window.h"

namespace core {

TFormMessaggio::TFormMessaggio()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(TranslateText(QStringLiteral("Messaggio")));
  setFixedSize(477, 126);
  setCursor(Qt::WaitCursor);

  LabelTitolo = new QLabel(this);
  LabelTitolo->setGeometry(3, 16, 473, 16);
  LabelTitolo->setAlignment(Qt::AlignCenter);

  LabelMessaggio = new QLabel(this);
  LabelMessaggio->setGeometry(3, 38, 473, 62);
  LabelMessaggio->setAlignment(Qt::AlignCenter);
  LabelMessaggio->setWordWrap(true);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(0, 126 - 22, 477, 22);
  ProgressBar1->setRange(0, WaitWindowState::WaitBarMaximum);
  ProgressBar1->setTextVisible(false);

  // Clicks on the labels and the bar reach the window, which hides itself.
  for (QWidget* w :
       {static_cast<QWidget*>(LabelTitolo), static_cast<QWidget*>(LabelMessaggio), static_cast<QWidget*>(ProgressBar1)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);

  Timer_Crono = new QTimer(this);
  Timer_Crono->setInterval(1000);
  connect(Timer_Crono, &QTimer::timeout, this, [this] { Timer_CronoTimer(); });
}

void TFormMessaggio::Timer_CronoTimer() {
  if (!isHidden()) UpdateElapsedTitle();
}

void TFormMessaggio::showEvent(QShowEvent* event) {
  const ShownWindowColours c = CurrentWindowColours();
  PaintBackground(*this, c.window);
  ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, "
                                             "x2:1, y2:0, stop:0 white, stop:1 %1); }")
                                  .arg(QtWindowColour(c.progressBar, *this).name()));
  Timer_Crono->start();
  QWidget::showEvent(event);
}

void TFormMessaggio::hideEvent(QHideEvent* event) {
  Timer_Crono->stop();
  QWidget::hideEvent(event);
}

void TFormMessaggio::closeEvent(QCloseEvent* event) {
  // Closed from its title bar: the logic learns the window is no longer shown.
  event->accept();
  HideWaitMessage();
}

void TFormMessaggio::mousePressEvent(QMouseEvent*) { HideWaitMessage(); }

}  // namespace core
