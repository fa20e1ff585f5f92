// Message boxes held for a piece of work: a port over the installed one that keeps them.
#include "core/held_message_boxes.h"

namespace core {

// Everything goes to the port that was installed, but the message boxes and the beeps.
class HeldMessageBoxes::Port final : public UiPort {
 public:
  // Keeps only a reference to the port underneath, which must therefore outlive the hold.
  explicit Port(UiPort& next) : next_(next) {}
  QList<BoxRequest> held;
  bool beeped = false;

  BoxResult showBox(const BoxRequest& request) override {
    // Anything but a plain message needs the user's real answer, so it is shown at once.
    if (!request.isMessage) return next_.showBox(request);
    held.append(request);
    // The caller is answered immediately and the work runs on; the result of drawing the box later
    // reaches nobody.
    return {1, false};
  }
  // A flag, not a count: however many beeps are asked for, at most one sounds at the end.
  void beep() override { beeped = true; }
  void showWaitWindow(const QString& text, bool withBar) override { next_.showWaitWindow(text, withBar); }
  void setWaitText(const QString& text) override { next_.setWaitText(text); }
  void setWaitBar(int position) override { next_.setWaitBar(position); }
  void setWaitTitle(const QString& title) override { next_.setWaitTitle(title); }
  void hideWaitWindow() override { next_.hideWaitWindow(); }
  void freeWaitWindow() override { next_.freeWaitWindow(); }
  void showProgressLog(const QString& caption) override { next_.showProgressLog(caption); }
  void addProgressLogLine(const QString& line) override { next_.addProgressLogLine(line); }
  void clearProgressLog() override { next_.clearProgressLog(); }
  void hideProgressLog() override { next_.hideProgressLog(); }
  void freeProgressLog() override { next_.freeProgressLog(); }
  void setBusyCursor(bool busy) override { next_.setBusyCursor(busy); }
  void processEvents() override { next_.processEvents(); }
  QString chooseOpenFile(const FileChoice& choice) override { return next_.chooseOpenFile(choice); }
  QStringList chooseOpenFiles(const FileChoice& choice) override { return next_.chooseOpenFiles(choice); }
  QString chooseSaveFile(const FileChoice& choice) override { return next_.chooseSaveFile(choice); }
  QString chooseFolder(const FileChoice& choice) override { return next_.chooseFolder(choice); }
  bool openExternally(const QString& pathOrUrl) override { return next_.openExternally(pathOrUrl); }
  void setClipboardText(const QString& text) override { next_.setClipboardText(text); }

 private:
  UiPort& next_;
};

// previous_ is declared before port_, so it is already bound when the Port is built over it; the
// new port is installed only once complete.
HeldMessageBoxes::HeldMessageBoxes() : previous_(Ui()), port_(std::make_unique<Port>(previous_)) {
  InstallUiPort(port_.get());
}

// Does nothing after release() or drop(), as end() has then emptied port_; leaving the scope
// early, by an exception too, still shows the boxes.
HeldMessageBoxes::~HeldMessageBoxes() { end(true); }

void HeldMessageBoxes::release() { end(true); }

void HeldMessageBoxes::drop() { end(false); }

void HeldMessageBoxes::end(bool draw) {
  if (port_ == nullptr) return;
  // Put back only over its own port: a hold begun inside this one has ended before it.
  if (&Ui() == port_.get()) InstallUiPort(&previous_);
  // Emptying port_ before anything is drawn makes a further end() return at once, so no box is
  // shown twice.
  const std::unique_ptr<Port> ended = std::move(port_);
  const QList<BoxRequest> held = ended->held;
  const bool beeped = ended->beeped;
  if (!draw) return;
  if (beeped) previous_.beep();
  // If previous_ is itself the port of an outer hold, the messages are not drawn here but join
  // that hold's list.
  for (const BoxRequest& request : held) previous_.showBox(request);
}

}  // namespace core
