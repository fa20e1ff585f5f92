#pragma once
// What every window of the program keeps as it shows, however it was built: it stays within the
// free area of its screen, also when its contents widen it after it was placed (moved back inside,
// or made as large as the area: core/forms/screen_fit.h); and each of its text boxes opens at the
// start of its text, and Tab in it moves to the next field (Ctrl+Tab types a tab:
// core/forms/text_box_tabs.h); its tab widgets change page with Ctrl+Tab and Ctrl+PgDn
// (core/forms/tab_page_keys.h). A box filled through its document (the
// rich-text reader, a help page, a mail text) has its own cursor carried along to the end of what was put in, and a
// text box shown for the first time scrolls to its cursor: the user would read a page from its end. Invio that a field
// of a dialog lets through presses what the window said it presses (core/forms/invio_button.h); in a dialog that said
// nothing, only a default button its window made before showing, or its "OK", never the button Qt picks for standing
// first after the focus (a "Cancella", a "Lancio", a "Riporta il percorso di Default"). Invio that a grid, list or
// tree lets through presses nothing: the user is at work in it (a grid whose Enter chooses takes the key itself, or
// its window says so: core::InvioFromListsPresses).
// Installed once on the
// application, at start (shell::PrepareProgram, and the tests' main as the program does).

namespace core {

void InstallShownWindowRules();
// Whether the rules are installed on the application; a test takes them off to see that the
// program's preparation installs them.
bool ShownWindowRulesInstalled();
void RemoveShownWindowRules();

}  // namespace core
