#pragma once
// The main window's menu bar driven as the user drives it: a menu opened by a click on its title,
// its sub-menus by clicks on theirs, then an item clicked.
#include <QString>
#include <QStringList>

class QMenu;
class TForm1;

namespace testing_support {

// The menus of `path` (object names: the menu bar's menu, "Utilit_11", then its sub-menus) opened
// one after the other by clicks on their titles; the last one opened, or nullptr (after a
// failure) when one is not there or not shown.
QMenu* OpenMainMenu(TForm1& window, const QStringList& path);

// The menus of `path` opened by clicks, then its last name, the item, clicked; every one must be
// there, shown and enabled.
void ClickMainMenuItem(TForm1& window, const QStringList& path);
inline void ClickMainMenuItem(TForm1& window, const QString& menu, const QString& item) {
  ClickMainMenuItem(window, QStringList{menu, item});
}

}  // namespace testing_support
