#pragma once
// The program's boxes drawn as the program draws them (the Qt port in place of the scripted one)
// while a RealBoxes lives: each box closed as the user closes it, Invio on its first button ("Ok",
// "Sì") or a click on it, and its text kept. A box so drawn runs its own event loop, as it does
// for the user, so a window that shows one from inside its own handling is tested as it runs.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "core/forms/qt_ui_port.h"
#include "core/forms/question_box_form.h"
#include "core/ui_port.h"

namespace testing_support {

class RealBoxes {
 public:
  enum class By { Key, Mouse };
  // afterwards: the port put back when it ends (the test's scripted port).
  RealBoxes(By by, core::UiPort& afterwards) : by_(by), afterwards_(afterwards) {
    core::InstallUiPort(&qt_);
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeBox(); });
    timer_.start(0);
  }
  ~RealBoxes() { core::InstallUiPort(&afterwards_); }
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

  QStringList texts;  // the boxes shown, in order

 private:
  void closeBox() {
    auto* box = dynamic_cast<core::TFormDomand*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box == closing_) return;
    // Closed at the next turn, as a person reads it first: whatever the program left waiting runs
    // while the box is up.
    if (box != seen_) {
      seen_ = box;
      return;
    }
    closing_ = box;
    texts << box->Label1->text();
    if (by_ == By::Key)
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    else
      QTest::mouseClick(box->Button1_si, Qt::LeftButton);
  }
  By by_;
  core::UiPort& afterwards_;
  core::QtUiPort qt_;
  QTimer timer_;
  QPointer<QWidget> seen_;
  QPointer<QWidget> closing_;
};

}  // namespace testing_support
