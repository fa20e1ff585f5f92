#pragma once
// The main window's furniture as logic: the four status panels and their widths, the two red
// labels of the picture panel (fixed working date, off-line mode), the layout figures of the
// page control, tabs, picture panel and toolbar headers, the window colours, the choice of the
// main picture and the kept size and place of the main window. The forms measure their
// widgets, call these and show the results.
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "core/state.h"

namespace core {

struct StatusLineState {
  QString PanelText[4];
  int PanelWidth[4] = {255, 50, 50, 50};
  int BarWidth = 0;  // the status bar's width, set by the forms before a refresh
  // Width of a text in the status bar's font; set by the forms (7 pixels a character without).
  std::function<int(const QString&)> TextWidth;
  QString ExitCaption = QStringLiteral("F i n e");

  // Label_Oggi and Label_Off_Line.
  bool TodayLabelVisible = false;
  QString TodayLabelCaption;
  QString TodayLabelHint = QStringLiteral("Data impostata nel programma utilizzata come data di default");
  bool OffLineLabelVisible = false;
  QString OffLineLabelCaption;
  QString OffLineLabelHint;

  // Colours (0x00BBGGRR) of the gradient, the splitter and the panels as last applied.
  quint32 GradientShownStart = 0xE2DAF8;
  quint32 GradientShownEnd = 0x8765E2;
  quint32 SplitterStart = 0xAA88E1;
  quint32 SplitterEnd = 0x371C64;
  bool ExitButtonGlyph = true;

  // The main picture: loaded, and Image1's height at that time.
  bool PictureLoaded = false;
  int PictureHeight = 0;
  QString PictureFile;
  bool BoundsLoaded = false;
};
StatusLineState& StatusLine();

// Panel text and width (text width + 6); the width is added to total.
void SetStatusPanel(int index, const QString& text, int& total);
// The four panels: product and years with the program date, origin folder, work folder, empty.
void RefreshStatusBar();
// The labels of the fixed working date and of the off-line mode, with the toolbar choices and
// the menu rules that belong to them.
void RefreshModeLabels();

// Layout figures.
int PageControlHeightFor(int storedHeight, int pageControlWidth);  // 0: keep the current one
int TabWidthFor(int windowWidth);                                  // 0: tabs size themselves
bool MainPictureShown(int panelHeight, int logoHeight);
struct PicturePanelPlaces {
  QRect exitButton, logo, todayLabel, offLineLabel;
};
PicturePanelPlaces PlacePicturePanel(int panelWidth, int panelHeight, QSize button, QSize logo, QSize todayLabel,
                                     QSize offLineLabel);
// Header sections from the lefts of the separators around each group (n groups, n + 1
// separators): [0] is 4 wide; a width of 0 or less becomes 50 and hides the header.
struct HeaderSections {
  std::vector<int> widths;
  bool shown = true;
};
HeaderSections HeaderSectionsFor(const std::vector<int>& separatorLefts);
// The page control grows to 111 pixels when the sales header is hidden and it is lower.
int PageControlHeightForHiddenHeader(bool salesHeaderShown, int height);
// Widths of a row of captioned toolbar buttons: each caption's width plus the same margin on
// both sides (the largest from 8 down to 2 that lets the row fit the room the separators
// leave), never below minWidth. When even the smallest margin does not fit, the row keeps it
// and the toolbar shows the rest behind its overflow button.
std::vector<int> ToolbarButtonWidthsFor(const std::vector<int>& captionWidths, int room, int minWidth);
// The main window's size when no kept place applies: 99 % of the work area's width, at most
// 1024, and 87 % of its height, at most 768, both rounded; at least 300 x 150.
QSize DefaultMainWindowSize(QSize workArea);

// The gradient, splitter and panel colours by the window-colour settings.
void ApplyMainWindowColours();
// "BRV-1.png" for a picture taller than twice the banner's height + 472, else "BRV-3.png", found
// as the files the program keeps beside itself are (core/shipped_files.h FindProgramFolderFile).
QString MainPictureFileFor(int imageHeight, int bannerHeight);
// True when the picture must be loaded again for this height (then remembered as loaded).
bool MainPictureNeedsLoading(int imageHeight);
void MarkMainPictureLoaded(int imageHeight);

// The kept place of the main window: its position file "Form1.pos" ("Form1-2s.pos" with the
// second set), placed by the rules of every window (core/window_positions.h). bounds holds the
// present bounds on the way in; a missing file gives nothing.
bool LoadMainWindowBounds(QRect& bounds);
void SaveMainWindowBounds(const QRect& bounds);

}  // namespace core
