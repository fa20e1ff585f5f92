#pragma once
// The main window's menu bar driven as the user drives it: a menu opened by a click on its title,
// then its item clicked.
#include <QString>

class TForm1;

namespace testing_support {

// The menu named `menu` (its object name, "Utilit_11") opened by a click on its title in the menu
// bar, then the item named `item` clicked in it; both must be there and shown.
void ClickMainMenuItem(TForm1& window, const QString& menu, const QString& item);

}  // namespace testing_support
