// The status panels, the mode labels, the layout figures, the colours, the picture and the
// kept place of the main window.
#include "shell/status_line.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/date_text.h"
#include "core/library_routines.h"
#include "core/reference_date.h"
#include "core/shipped_files.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/translation.h"
#include "core/window_colours.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "setup/setup_services.h"
#include "setup/system_data_pages.h"
#include "shell/main_commands_rules.h"
#include "shell/main_title.h"
#include "shell/main_window_state.h"

namespace core {

namespace status_line {

int TextWidth(const QString& text) {
  const StatusLineState& s = StatusLine();
  return s.TextWidth ? s.TextWidth(text) : 7 * int(text.size());
}

// The refresh functions call this last, after the whole StatusLineState is filled in, so a
// listener that reads the state from Changed sees finished values. With no listener set the state
// simply changes.
void Notify() {
  if (MainTitle().Changed) MainTitle().Changed();
}

// Start and end are tested separately, so either start colour counts together with either end
// colour.
bool IsDesignGradient(quint32 start, quint32 end) {
  return (start == 0xE2DAF8 || start == 0xFAE9DA) && (end == 0x8765E2 || end == 0xF18A63);
}

}  // namespace status_line

StatusLineState& StatusLine() { return StateOf<StatusLineState>(); }

// The caller keeps the index within 0 to 3, since nothing here checks it, and sets total to 0
// before the first panel because each call only adds to it.
void SetStatusPanel(int index, const QString& text, int& total) {
  StatusLineState& s = StatusLine();
  s.PanelText[index] = text;
  s.PanelWidth[index] = status_line::TextWidth(text) + 6;
  total += s.PanelWidth[index];
}

void RefreshStatusBar() {
  StatusLineState& s = StatusLine();
  int total = 0;
  // A clock set before 2017 still gives "2015-2017", never a range that ends earlier.
  const int lastYear = std::max(TodayYear(), 2017);
  SetStatusPanel(0,
                 MainTitle().ProductName + QStringLiteral(" 2015-") + QString::number(lastYear) + QChar(' ') +
                     TranslateText(QStringLiteral("aggiornato al ")) + setup::GetExecutableDateText(),
                 total);
  // The installation's root, where the data and settings folders are (the folder of the
  // executable itself is a build or system folder and tells the user nothing).
  SetStatusPanel(1, QStringLiteral(" Origine: ") + WorkingFolders().BaseFolder, total);
  SetStatusPanel(2, TranslateText(QStringLiteral(" Lavoro: ")) + WorkingFolders().ServerFolder.storedText(), total);
  // Panel 3 shows nothing: its text adds nothing and its design width stays.
  s.PanelText[3].clear();
  s.PanelWidth[3] = 50;
  // Panel 3 is not part of total. The share is divided by the bar's width and not by total, so the
  // three panels leave room for it: with a bar of 1000 and widths 300, 200 and 100, spare is 400
  // and they become 420, 280 and 140, leaving 160. A spare of 15 pixels or less is not handed out.
  const int spare = s.BarWidth - total;
  if (spare > 15 && s.BarWidth > 0) {
    const int bar = s.BarWidth;
    for (int i = 0; i < 3; ++i) s.PanelWidth[i] += spare * s.PanelWidth[i] / bar;
  }
  // "> " in front when leaving will start a backup without asking.
  QString backupMarker;
  setup::GetExitBackupMarker(backupMarker);
  s.ExitCaption = backupMarker + QStringLiteral("F i n e");
  status_line::Notify();
}

void RefreshModeLabels() {
  LoadToolbarChoices();
  ApplyModeMenuRules();
  StatusLineState& s = StatusLine();
  const ReferenceDateState& d = ReferenceDateGlobals();
  // The label needs both a fixed date in use and a date value of 999 or more; otherwise its
  // caption is emptied too, so no old date stays behind.
  s.TodayLabelVisible = !d.UsePcDate && d.FixedWorkingDate >= 999;
  s.TodayLabelCaption = s.TodayLabelVisible ? DateTimeText(d.FixedWorkingDate) : QString();
  const int mode = SystemData().OffLineMode;
  // Mode 1 reads "off-line" and mode 2 "on-line", so the label is shown in both. Any other mode
  // hides it with an empty caption, and the hint then ends after "modalità ".
  s.OffLineLabelVisible = mode == 1 || mode == 2;
  s.OffLineLabelCaption = mode == 1 ? QStringLiteral("off-line") : mode == 2 ? QStringLiteral("on-line") : QString();
  s.OffLineLabelHint = QStringLiteral("Programma in modalità ") + s.OffLineLabelCaption;
  status_line::Notify();
}

// A stored height below 70, 0 included, is replaced by a default that depends on the width: 130 up
// to 720 pixels, 90 from 721 on.
int PageControlHeightFor(int storedHeight, int pageControlWidth) {
  if (storedHeight >= 70) return storedHeight;
  return pageControlWidth <= 720 ? 130 : 90;
}

// Integer division over nine tabs after taking off 40 pixels: a window of 1024 gives 109, one of
// 760 gives 80, and one of 759 gives 79, which falls below the limit and becomes 0.
int TabWidthFor(int windowWidth) {
  const int width = (windowWidth - 40) / 9;
  return width < 80 ? 0 : width;
}

// The panel must be strictly taller than the rounded limit: a logo of 50 sets it at 120, so 120
// hides the picture and 121 shows it.
bool MainPictureShown(int panelHeight, int logoHeight) { return panelHeight > int(std::lround(logoHeight * 2.4)); }

// Every place is measured up from the panel's bottom edge, so it must be worked out again after
// each resize. The today label takes its top from the logo, which is therefore placed first. An
// off-line label of 100 x 20 in a panel of 800 x 200 lands at 350, 174.
PicturePanelPlaces PlacePicturePanel(int panelWidth, int panelHeight, QSize button, QSize logo, QSize todayLabel,
                                     QSize offLineLabel) {
  PicturePanelPlaces p;
  p.exitButton =
      QRect(panelWidth - button.width() - 8, panelHeight - button.height() - 8, button.width(), button.height());
  p.logo = QRect(8, panelHeight - logo.height() - 8, logo.width(), logo.height());
  p.todayLabel = QRect(188, p.logo.top(), todayLabel.width(), todayLabel.height());
  p.offLineLabel = QRect((panelWidth - offLineLabel.width()) / 2, panelHeight - offLineLabel.height() - 6,
                         offLineLabel.width(), offLineLabel.height());
  return p;
}

HeaderSections HeaderSectionsFor(const std::vector<int>& separatorLefts) {
  HeaderSections h;
  h.widths.push_back(4);
  // Each width is the gap between two neighbours less 1 pixel for the separator. Lefts of 10, 60
  // and 60 give 4, 49 and 50, the last one replaced because the gap came to -1. The loop goes on
  // after such a gap, so there is still one width for each separator.
  for (size_t i = 1; i < separatorLefts.size(); ++i) {
    int width = separatorLefts[i] - separatorLefts[i - 1] - 1;
    if (width <= 0) {
      width = 50;
      h.shown = false;
    }
    h.widths.push_back(width);
  }
  return h;
}

int PageControlHeightForHiddenHeader(bool salesHeaderShown, int height) {
  return !salesHeaderShown && height < 111 ? 111 : height;
}

std::vector<int> ToolbarButtonWidthsFor(const std::vector<int>& captionWidths, int room, int minWidth) {
  std::vector<int> widths(captionWidths.size());
  // Captions of 40 and 60 with room for 120 and a small minWidth total 132, 128 and 124 at margins
  // 8, 7 and 6, and fit at 5 with widths 50 and 70. Each pass overwrites widths, so what is
  // returned belongs to the last margin tried.
  for (int margin = 8; margin >= 2; --margin) {
    int total = 0;
    for (size_t i = 0; i < captionWidths.size(); ++i) {
      widths[i] = std::max(captionWidths[i] + 2 * margin, minWidth);
      total += widths[i];
    }
    if (total <= room) break;
  }
  return widths;
}

QSize DefaultMainWindowSize(QSize workArea) {
  const int width = std::min(int(std::lround(workArea.width() * 0.99)), 1024);
  const int height = std::min(int(std::lround(workArea.height() * 0.87)), 768);
  // The lower limits come after the caps and win over the work area: one of 200 x 100 still gives
  // 300 x 150.
  return QSize(std::max(width, 300), std::max(height, 150));
}

void ApplyMainWindowColours() {
  StatusLineState& s = StatusLine();
  const SystemDataState& sd = SystemData();
  const quint32 start = quint32(sd.GradientStartColor);
  const quint32 end = quint32(sd.GradientEndColor);
  const bool keepDesign = !sd.CustomWindowColours || sd.GradientStartColor <= 10;
  // The shown colours start out as the design ones, so without custom colours the first call ends
  // here, changing nothing and notifying nobody.
  if (keepDesign && status_line::IsDesignGradient(s.GradientShownStart, s.GradientShownEnd)) return;
  s.GradientShownStart = start;
  s.GradientShownEnd = end;
  if (!status_line::IsDesignGradient(start, end)) {
    s.SplitterStart = AdjustColorBrightness(start, -15);
    s.SplitterEnd = end;
    s.ExitButtonGlyph = false;
  }
  WindowColours().PanelColor = start;
  status_line::Notify();
}

// The comparison is strict: with a banner of 100 the limit is 672, so a height of 672 takes
// BRV-3.png and 673 takes BRV-1.png.
QString MainPictureFileFor(int imageHeight, int bannerHeight) {
  // Found as the other files the program keeps beside itself: the user's own first.
  return FindProgramFolderFile(imageHeight > 2 * bannerHeight + 472 ? QStringLiteral("BRV-1.png")
                                                                    : QStringLiteral("BRV-3.png"));
}

// A changed height drops the loaded mark, but asking does not set it again. Until
// MarkMainPictureLoaded is called the answer stays true.
bool MainPictureNeedsLoading(int imageHeight) {
  StatusLineState& s = StatusLine();
  if (imageHeight != s.PictureHeight) s.PictureLoaded = false;
  return !s.PictureLoaded;
}

void MarkMainPictureLoaded(int imageHeight) {
  StatusLineState& s = StatusLine();
  s.PictureLoaded = true;
  s.PictureHeight = imageHeight;
}

bool LoadMainWindowBounds(QRect& bounds) {
  StatusLine().BoundsLoaded = true;
  WindowPositionsState& positions = WindowPositions();
  positions.MainWindowBounds = bounds;
  // The main window is placed by the same rules as every window, against the work area.
  positions.PlacingMainWindow = true;
  int width = 0, height = 0, top = 0, left = 0;
  const bool read = LoadWindowPosition(QStringLiteral("Form1"), width, height, top, left);
  // Cleared before the result is tested, so the flag is off again on both ways out.
  positions.PlacingMainWindow = false;
  // Without a kept place, bounds and MainWindowBounds both stay at the present bounds passed in.
  if (!read) return false;
  bounds = QRect(left, top, width, height);
  positions.MainWindowBounds = bounds;
  return true;
}

void SaveMainWindowBounds(const QRect& bounds) {
  // Top goes before left, as in the arguments of LoadWindowPosition, while QRect takes left first.
  WritePositionFile(QStringLiteral("Form1"), {bounds.width(), bounds.height(), bounds.top(), bounds.left(), 0});
}

}  // namespace core
