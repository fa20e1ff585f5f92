#pragma once
// A key typed on a grid cell just after a click on it. A click on the cell that already holds the
// cursor opens its editor only once the double-click interval has passed (Qt waits to tell a
// click from a double click), and drops the keys typed meanwhile: a day typed at once after the
// click was lost, or only its last digits kept. On a grid given to TypeAtOnceAfterAClick, the
// first key after a click on the cursor's cell opens the cell's editor at once and goes into it,
// as on a cell reached by the keys; F2 there opens the editor at once.
class QAbstractItemView;

namespace core {

void TypeAtOnceAfterAClick(QAbstractItemView& view);

}  // namespace core
