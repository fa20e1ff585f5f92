// The colours and the kept size and place of a window, by an event filter it owns.
#include "einvoice/forms/kept_window_place.h"

#include <QEvent>
#include <QWidget>

#include "core/forms/window_colours_form.h"
#include "core/forms/window_position_keeper.h"
#include "core/window_colours.h"

namespace einvoice {
namespace kept_window_place_detail {

class Keeper final : public QObject {
 public:
  Keeper(QWidget& window, const QString& formName) : QObject(&window), window_(window), formName_(formName) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show && !restored_) {
      restored_ = true;
      core::PaintBackground(window_, core::CurrentWindowColours().window);
      position_ = core::RestoreWindowPosition(window_, formName_);
    } else if (event->type() == QEvent::Hide && restored_ && !event->spontaneous()) {
      // Closed by the program (Esc, "Chiudi", the title bar's cross, a button that ends it), not minimised.
      core::KeepWindowPosition(window_, formName_, position_);
    }
    return false;
  }

 private:
  QWidget& window_;
  const QString formName_;
  bool restored_ = false;
  core::LoadedWindowPosition position_;
};

}  // namespace kept_window_place_detail

void KeepWindowPlace(QWidget& window, const QString& formName) {
  new kept_window_place_detail::Keeper(window, formName);  // a child of the window, freed with it
}

}  // namespace einvoice
