#pragma once
// How the main window lays its commands out besides its menu bar ("Menu -> Principale" of the
// system data): the horizontal menu, the pages "Anagrafica" and "Vendite" with their toolbars
// across the top, and the vertical menu, a pane down the left side holding the same groups of
// buttons one page at a time. The buttons of the vertical menu run the toolbars' commands; the
// sales groups each menu offers are ticked apart ("Menu -> Sotto-menu"): the horizontal ones
// are the sales page's pop-up choices, kept in MenuSectionFlags, the vertical ones in
// VerticalMenuFlags. A group hidden on the toolbar stays usable in the vertical menu, so the
// vertical buttons take the toolbar buttons' captions and states but not their visibility.
#include <QString>
#include <QStringList>
#include <vector>

namespace core {

class MainWindowView;

struct MainMenuLayout {
  bool horizontal = true;  // the pages with their toolbars
  bool vertical = false;   // the side pane
};
// From the customisation settings "Orizzontale" and "Verticale".
MainMenuLayout CurrentMainMenuLayout();
// The window shows the menus of the settings.
void ApplyMainMenuLayout(MainWindowView& view);

// A group of buttons of the vertical menu, under its title.
struct VerticalMenuGroup {
  int page = 0;          // RegistryPageTag or SalesPageTag
  int header = 0;        // the header section (1 to 4) whose text is the title; 0: the fixed title
  QString title;         // the title when there is no header section
  int choice = 0;        // the letter of VerticalMenuFlags that shows the group (1 to 6); 0: none
  QStringList commands;  // the toolbar buttons whose commands it runs, in order
};
// The groups of both pages, in order: the archives of "Anagrafica"; the document kinds, the
// retail sale and the collections of "Vendite".
const std::vector<VerticalMenuGroup>& VerticalMenuGroups();
// A group's title as the page's header shows it (the archives' and kinds' current names).
QString VerticalMenuGroupTitle(const VerticalMenuGroup& group);
// A button of the vertical menu is shown: its group is ticked in VerticalMenuFlags and, for
// the archives, its toolbar button is shown (the fourth archive only with custom archives).
bool VerticalMenuButtonShown(const VerticalMenuGroup& group, const QString& command);
// A button of the vertical menu may be used: its toolbar button is enabled (shown or not).
bool VerticalMenuButtonEnabled(const QString& command);
// A click on a button of the vertical menu: the command of its toolbar button, when the button
// may be used, whether or not the toolbar shows it.
void RunVerticalMenuButton(const QString& command, MainWindowView& view);

}  // namespace core
