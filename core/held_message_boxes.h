#pragma once
// Message boxes held while one piece of work runs, so that a run that meets many failures (a full
// disk failing each file it writes) tells the user once, in its own words, instead of once a file.
// While a HeldMessageBoxes lives, a message box (one "Ok") is kept, not drawn, and its beep not
// sounded; every error shown so is in the error log already, as every error is. Questions still
// ask, and everything else of the port goes on. The run then either releases the boxes (drawn
// now, in order: nothing it met is lost) or drops them, when its own box says what happened.
#include <QList>
#include <memory>

#include "core/ui_port.h"

namespace core {

class HeldMessageBoxes {
 public:
  HeldMessageBoxes();
  ~HeldMessageBoxes();  // releases what was not dropped
  HeldMessageBoxes(const HeldMessageBoxes&) = delete;
  HeldMessageBoxes& operator=(const HeldMessageBoxes&) = delete;

  // Ends the hold: the boxes kept are drawn now, in order.
  void release();
  // Ends the hold: the boxes kept are not drawn.
  void drop();

 private:
  class Port;
  void end(bool draw);
  UiPort& previous_;
  std::unique_ptr<Port> port_;
};

}  // namespace core
