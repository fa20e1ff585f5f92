#pragma once
// Keys sent as a keyboard sends them: each one to the widget that has the focus when it is
// pressed, after the clicks a user makes. A window's search box used so: clicked (or its "Cerca"
// tab clicked), the text typed, Invio pressed. What Invio did: whether the window stayed open, and
// the captions of the push buttons it pressed.
#include <QString>
#include <QStringList>
#include <Qt>

class QLineEdit;
class QTableView;
class QTreeWidget;
class QWidget;

namespace testing_support {

// The widget a key pressed now goes to: the one with the focus, or the active window itself when
// none of its widgets has it (a window just shown made active first, as on the user's desktop).
QWidget* WhereTheFocusIs();

// Each character of `text` typed into the widget that has the focus as it is typed (a key may
// move the focus), a capital letter with Shift held; a failure when no window is active.
void TypeWhereTheFocusIs(const QString& text);
// One key pressed where the focus is; Qt::Key_Enter is the keypad's.
void PressWhereTheFocusIs(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The node `node` of a tree of pages (under the top node `group`, or at the top when empty)
// clicked, as the user opens a page.
void ClickTreeNode(QTreeWidget& tree, const QString& group, const QString& node);

// A cell of a grid (its model's row and column) brought into view and clicked, as the user puts
// the cursor on it: its window shown and made the active one, the grid then has the focus.
void ClickGridCell(QTableView& grid, int row, int column);

struct InvioInSearchBox {
  bool stayedOpen = false;
  QStringList pressed;
};
// The window is shown first, as the user sees it, the box clicked, the text typed and Invio (the
// main keyboard's Return or the keypad's Enter) pressed where the focus is.
InvioInSearchBox TypeAndPressInvio(QWidget& window, QLineEdit& box, const QString& text,
                                   Qt::Key invio = Qt::Key_Return);

// A settings window searched: the tab "Cerca" of its tab widget clicked, the text typed and Invio
// pressed where the focus then is; with the rows the list of matches on that tab then shows.
struct CercaTabSearch : InvioInSearchBox {
  QStringList rows;
};
CercaTabSearch SearchInCercaTab(QWidget& window, const QString& text, Qt::Key invio = Qt::Key_Return);

}  // namespace testing_support
