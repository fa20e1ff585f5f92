#pragma once
// The main window's title, status panels, red labels, header controls, layout figures and kept
// place shown on TForm1's widgets, from the logic of shell/main_title.h and shell/status_line.h.
class TForm1;

namespace core {

// Title, status panels, exit caption and the two labels as the logic last computed them.
void ShowMainFurniture(TForm1& form);
// RefreshStatusBar with the status bar's width and font.
void RefreshStatusBarOf(TForm1& form);
// Page control height and tab width, picture shown, then mode labels and toolbar headers.
void LayoutMainWindowOf(TForm1& form);
// The header sections above the two toolbars, spanning their groups of buttons.
void LayoutToolbarHeadersOf(TForm1& form);
// The picture panel's children at their places: the exit button bottom right, the logo bottom
// left with the working-date label beside it, the off-line label centred at the bottom.
void LayoutPicturePanelOf(TForm1& form);
// The main picture chosen by Image1's height, loaded when needed.
void RefreshMainPictureOf(TForm1& form);
void LoadMainWindowBoundsOf(TForm1& form);
void SaveMainWindowBoundsOf(TForm1& form);

}  // namespace core
