#pragma once
// TFormMessaggio: the wait window, a message, an optional bar and a clock line that its timer
// refreshes every second while shown; created at first use and kept until the program stops.
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace core {

class TFormMessaggio : public QWidget {
 public:
  TFormMessaggio();

  QLabel* LabelTitolo;     // the clock line
  QLabel* LabelMessaggio;  // the message
  QProgressBar* ProgressBar1;
  QTimer* Timer_Crono;

  void Timer_CronoTimer();  // one tick of the clock

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;  // a click hides the window
};

}  // namespace core
