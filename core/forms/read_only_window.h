#pragma once
// A window, or a page of one, that the user may only look at (a "No modifica" right): the controls
// that change are off, its grids take no typing, and a window's title says so.
#include <QWidget>
#include <initializer_list>

namespace core {

void MakeReadOnly(QWidget& widget, std::initializer_list<QWidget*> changing);

}  // namespace core
