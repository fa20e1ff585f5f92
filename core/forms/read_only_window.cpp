// The read-only state of a window or page: its changing controls off, its grids not typed into.
#include "core/forms/read_only_window.h"

#include <QAbstractItemView>

#include "core/access_rights.h"

namespace core {

void MakeReadOnly(QWidget& widget, std::initializer_list<QWidget*> changing) {
  for (QWidget* control : changing)
    if (control != nullptr) control->setEnabled(false);
  for (QAbstractItemView* grid : widget.findChildren<QAbstractItemView*>())
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (widget.isWindow() && !widget.windowTitle().endsWith(ReadOnlyTitle(QString())))
    widget.setWindowTitle(ReadOnlyTitle(widget.windowTitle()));
}

}  // namespace core
