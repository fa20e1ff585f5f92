#pragma once
// A date field typed into as the user does it, with real mouse and key events: the ways into the
// field (one click at a place in its text, a double click and Ctrl+A, Tab from the field before
// it), the keys, then Tab or Invio to leave it.
#include <QString>
#include <Qt>

class QLineEdit;
class QTableView;
class QWidget;

namespace testing_support {

enum class DateFieldEntry { ClickAt, DoubleClickSelectAll, TabIn };

struct DateFieldTyping {
  DateFieldEntry entry = DateFieldEntry::TabIn;
  int clickAt = 0;  // ClickAt: the place in the text clicked (the characters before it)
  QString keys;
  Qt::Key leave = Qt::Key_Tab;
};

// The text of a date field as the screen shows it: the field's own, or its line's when the field
// is made of more than a line.
QLineEdit& DateFieldLine(QWidget& field);

// The field's window shown and active, the field entered, the keys typed to the widget that has
// the focus, the field left. The text the field showed just before leaving. The events follow
// each other at once: a click near the place of a double click just before is a triple click,
// which selects the whole text.
QString TypeIntoDateField(QWidget& field, const DateFieldTyping& typing);

// The keys typed over the field's whole text, the field not left (as before a click on a button
// that takes no focus, or with the window not shown).
void TypeOverDateField(QLineEdit& field, const QString& keys);

// A grid cell typed into: a click on the cell, then either the keys typed at once (the first key
// opens the cell's editor on itself) or a double click that opens the editor on the cell's text
// and End, the keys going in after the text; then the key that leaves the cell. The editor's
// text just before leaving.
enum class GridCellEntry { Typing, DoubleClickThenEnd };
QString TypeIntoGridCell(QTableView& grid, int row, int column, GridCellEntry entry, const QString& keys,
                         Qt::Key leave = Qt::Key_Tab);

// The error box the program shows for a typed text that is no date.
QString BadDateMessage(const QString& typed);

}  // namespace testing_support
