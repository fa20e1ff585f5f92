// The main window's horizontal and vertical menus.
#include "shell/main_menu_layout.h"

#include "core/custom_parameters_state.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_window_state.h"

namespace core {

namespace main_menu_layout {

// Builds the vertical menu's table of button groups and answers for each group or button its
// title, whether it shows, whether it may be used and what a click runs. The table holds only
// names and numbers: header texts, flags and button states are read at each call, so a changed
// caption or setting counts without rebuilding it. The main window itself is reached only through
// the view passed in.
std::vector<VerticalMenuGroup> BuildGroups() {
  std::vector<VerticalMenuGroup> groups;
  const QStringList registryKeys{QStringLiteral("Nuovo"), QStringLiteral("Modifica"), QStringLiteral("Visualizza"),
                                 QStringLiteral("Stampa")};
  const QChar archives[] = {QChar('C'), QChar('S'), QChar('A'), QChar('P')};
  for (int i = 0; i < 4; ++i) {
    // choice stays 0 here, which makes VerticalMenuButtonShown follow the toolbar button instead
    // of a flag letter.
    VerticalMenuGroup g{.page = RegistryPageTag, .header = i + 1};
    for (const QString& key : registryKeys) g.commands << RegistryButtonName(archives[i], key);
    if (archives[i] == QChar('P')) g.commands << RegistryButtonName(archives[i], QStringLiteral("Apri"));
    groups.push_back(g);
  }
  const QStringList salesKeys{QStringLiteral("Nuovo"), QStringLiteral("Modifica"), QStringLiteral("Stampa"),
                              QStringLiteral("Riepilogo")};
  // Quotes, orders, DdT and invoices: letters 3 to 6 of the flags, header sections 1 to 4.
  const int kinds[] = {4, 3, 2, 1};
  // The kinds run down while header and choice run up: i = 0 gives kind 4, header 1, letter 3; i =
  // 3 gives kind 1, header 4, letter 6.
  for (int i = 0; i < 4; ++i) {
    VerticalMenuGroup g{.page = SalesPageTag, .header = i + 1, .choice = i + 3};
    for (const QString& key : salesKeys) g.commands << SalesButtonName(kinds[i], key);
    if (kinds[i] == 1) g.commands << QStringLiteral("ToolButton_FE_Vend");
    groups.push_back(g);
  }
  groups.push_back({.page = SalesPageTag,
                    .title = QStringLiteral("Vendita al dettaglio"),
                    .choice = 1,
                    .commands = {QStringLiteral("ToolButton_Dettaglio")}});
  groups.push_back({.page = SalesPageTag,
                    .title = QStringLiteral("Registra Incassi"),
                    .choice = 2,
                    .commands = {QStringLiteral("ToolButton_Incassi")}});
  return groups;
}

}  // namespace main_menu_layout

MainMenuLayout CurrentMainMenuLayout() {
  const CustomisationState& c = Customisation();
  return {.horizontal = c.HorizontalMenuEnabled, .vertical = c.VerticalMenuEnabled};
}

void ApplyMainMenuLayout(MainWindowView& view) {
  const MainMenuLayout layout = CurrentMainMenuLayout();
  view.setMenuLayout(layout.horizontal, layout.vertical);
}

const std::vector<VerticalMenuGroup>& VerticalMenuGroups() {
  static const std::vector<VerticalMenuGroup> groups = main_menu_layout::BuildGroups();
  return groups;
}

QString VerticalMenuGroupTitle(const VerticalMenuGroup& group) {
  // The range test also guards the index into the header texts below; the retail and collections
  // groups, with header 0, leave here with their fixed title.
  if (group.header < 1 || group.header > 4) return group.title;
  const MainMenusState& m = MainMenus();
  return group.page == RegistryPageTag ? m.RegistryHeader[group.header] : m.SalesHeader[group.header];
}

bool VerticalMenuButtonShown(const VerticalMenuGroup& group, const QString& command) {
  if (group.choice > 0) return IsMenuChoiceOn(Customisation().VerticalMenuFlags, group.choice);
  return MenuItem(command).visible;
}

bool VerticalMenuButtonEnabled(const QString& command) { return MenuItem(command).enabled; }

void RunVerticalMenuButton(const QString& command, MainWindowView& view) {
  const MainCommand* c = FindMainCommand(command);
  // The enabled state is that of the clicked button, tested before sameAs replaces its name with
  // the command that is run.
  if (c == nullptr || !VerticalMenuButtonEnabled(command)) return;
  RunMainCommand(c->sameAs.isEmpty() ? command : c->sameAs, view);
}

}  // namespace core
