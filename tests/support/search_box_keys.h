#pragma once
// A window's search box used as the user uses it: clicked, the text typed, Invio pressed. What
// Invio did: whether the window stayed open, and the captions of the push buttons it pressed.
#include <QString>
#include <QStringList>
#include <Qt>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;

namespace testing_support {

struct InvioInSearchBox {
  bool stayedOpen = false;
  QStringList pressed;
};
// The window is shown first, as the user sees it; Invio is the main keyboard's Return or the
// keypad's Enter.
InvioInSearchBox TypeAndPressInvio(QWidget& window, QLineEdit& box, const QString& text,
                                   Qt::Key invio = Qt::Key_Return);

// A settings dialog searched: its "Cerca" tab clicked, the text typed in the box and Invio
// pressed; with the rows the list of matches then shows.
struct CercaTabSearch : InvioInSearchBox {
  QStringList rows;
};
CercaTabSearch SearchInCercaTab(QWidget& window, QTabWidget& tabs, QLineEdit& box, const QListWidget& matches,
                                const QString& text);

}  // namespace testing_support
