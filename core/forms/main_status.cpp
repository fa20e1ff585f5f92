// The main window's title, status line, labels, headers, layout and kept place on its widgets.
#include "core/forms/main_status.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/custom_parameters.h"
#include "core/forms/main_menus.h"
#include "core/forms/main_window.h"
#include "core/main_commands.h"
#include "core/main_title.h"
#include "core/status_line.h"

namespace core {

namespace main_status_form {

// The header control above a page's toolbar: one label per section.
QWidget* HeaderOf(TForm1& form, QToolBar* bar, const QString& name) {
  // Looked up by name first, so the header is built once and later layouts reuse it.
  if (auto* header = form.findChild<QWidget*>(name)) return header;
  auto* header = new QWidget(bar->parentWidget());
  header->setObjectName(name);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  // Five labels: the sections start at the left edge and after each of the four separators
  // LayoutToolbarHeadersOf passes.
  for (int i = 0; i < 5; ++i) {
    auto* section = new QLabel(header);
    section->setFrameShape(QFrame::StyledPanel);
    section->setAlignment(Qt::AlignCenter);
    row->addWidget(section);
  }
  row->addStretch(1);
  // Position 0 puts the header above the toolbar, which only a vertical box layout can do.
  if (auto* layout = qobject_cast<QVBoxLayout*>(bar->parentWidget()->layout())) layout->insertWidget(0, header);
  return header;
}

// Sections of one header from the separators that close each group of the toolbar.
void LayOutHeader(TForm1& form, QToolBar* bar, const QString& name, const QString* texts, const QStringList& closers,
                  bool& shown) {
  // Collects where each section starts and sizes the labels to match. A separator that is missing
  // or hidden repeats the position before it: with separators at 120 and 260 and a hidden third,
  // lefts is 0, 120, 260, 260.
  QWidget* header = HeaderOf(form, bar, name);
  std::vector<int> lefts{0};
  for (const QString& closer : closers) {
    QAction* separator = MainMenuAction(form, closer);
    QWidget* w = separator ? bar->widgetForAction(separator) : nullptr;
    lefts.push_back(w && separator->isVisible() ? w->x() : lefts.back());
  }
  const HeaderSections sections = HeaderSectionsFor(lefts);
  const auto labels = header->findChildren<QLabel*>();
  // Stops at the shorter of labels and widths. texts is a bare pointer without a length, so its
  // array must have an entry for each label reached.
  for (int i = 0; i < labels.size() && i < int(sections.widths.size()); ++i) {
    labels[i]->setFixedWidth(sections.widths[size_t(i)]);
    labels[i]->setText(texts[i]);
  }
  header->setVisible(sections.shown);
  shown = sections.shown;
}

// The separators after each group, in the table's order.
QStringList GroupClosers(const QString& toolbar) {
  // The positions read in LayOutHeader grow from left to right only if the table lists the
  // separators in toolbar order.
  QStringList closers;
  for (const MainCommand& c : MainCommandTable())
    if (c.parent == toolbar && c.kind == MainItemKind::Separator) closers << c.name;
  return closers;
}

}  // namespace main_status_form

// Only copies the shared state to the widgets and computes nothing, so that state must be
// refreshed first. An empty title leaves the window's own in place.
void ShowMainFurniture(TForm1& form) {
  const StatusLineState& s = StatusLine();
  if (!MainTitle().Title.isEmpty()) form.setWindowTitle(MainTitle().Title);
  for (int i = 0; i < 4; ++i) {
    form.StatusPanels[i]->setText(s.PanelText[i]);
    form.StatusPanels[i]->setFixedWidth(s.PanelWidth[i]);
  }
  form.BitBtn1->setText(s.ExitCaption);
  form.Label_Oggi->setVisible(s.TodayLabelVisible);
  form.Label_Oggi->setText(s.TodayLabelCaption);
  form.Label_Oggi->setToolTip(s.TodayLabelHint);
  form.Label_Off_Line->setVisible(s.OffLineLabelVisible);
  form.Label_Off_Line->setText(s.OffLineLabelCaption);
  form.Label_Off_Line->setToolTip(s.OffLineLabelHint);
  form.Label_Off_Line->setStyleSheet(QStringLiteral("color: #ff0000; font-size: 24pt"));
  form.Label_Off_Line->setCursor(Qt::PointingHandCursor);
}

// Hands the bar's width and a way to measure text to the shared state before RefreshStatusBar
// runs. The font of the first panel serves for all the measuring.
void RefreshStatusBarOf(TForm1& form) {
  StatusLineState& s = StatusLine();
  s.BarWidth = form.statusBar()->width();
  const QFont font = form.StatusPanels[0]->font();
  // The font is captured by value because the function stays in the shared state after this call
  // returns.
  s.TextWidth = [font](const QString& text) { return QFontMetrics(font).horizontalAdvance(text); };
  RefreshStatusBar();
}

void LayoutToolbarHeadersOf(TForm1& form) {
  using namespace main_status_form;
  const MainMenusState& m = MainMenus();
  bool registryShown = true;
  bool salesShown = true;
  QStringList registryClosers = GroupClosers(kRegistryToolBar).mid(0, 4);
  QStringList salesClosers = GroupClosers(kSalesToolBar).mid(0, 4);
  LayOutHeader(form, form.ToolBarAnagrafica, QStringLiteral("HeaderControl2_Anag"), m.RegistryHeader, registryClosers,
               registryShown);
  LayOutHeader(form, form.ToolBarVendite, QStringLiteral("HeaderControl1_Vend"), m.SalesHeader, salesClosers, salesShown);
  // Only the sales header decides the height; the toolbar header must be laid out first, since
  // that sets salesShown.
  const int height = PageControlHeightForHiddenHeader(salesShown, form.PageControl1->height());
  if (height != form.PageControl1->height()) form.PageControl1->setMinimumHeight(height);
}

// The heights are set before the headers are laid out, because LayoutToolbarHeadersOf reads the
// current height of PageControl1.
void LayoutMainWindowOf(TForm1& form) {
  const int height = PageControlHeightFor(Customisation().PageControlHeight, form.PageControl1->width());
  if (height != form.PageControl1->height()) form.PageControl1->setFixedHeight(height);
  const int tab = TabWidthFor(form.width());
  // A width of 0 or less clears the style sheet, so the tabs go back to their natural width.
  form.PageControl1->tabBar()->setStyleSheet(tab > 0 ? QStringLiteral("QTabBar::tab { width: %1px; }").arg(tab)
                                                     : QString());
  const int logoHeight = 48;
  form.Image1->setVisible(MainPictureShown(form.Panel1->height(), logoHeight));
  RefreshModeLabels();
  LayoutToolbarHeadersOf(form);
}

// Loads the picture only when its height calls for it. If the file does not exist nothing is
// marked as loaded, so a later refresh can try again.
void RefreshMainPictureOf(TForm1& form) {
  const int height = form.Image1->height();
  if (!MainPictureNeedsLoading(height)) return;
  const QString file = MainPictureFileFor(height, form.Label_Luso->height());
  if (!QFileInfo::exists(file)) return;
  form.Image1->setPixmap(QPixmap(file));
  form.Image1->setAlignment(Qt::AlignCenter);
  StatusLine().PictureFile = file;
  MarkMainPictureLoaded(height);
}

// Without saved bounds the window keeps the geometry it has.
void LoadMainWindowBoundsOf(TForm1& form) {
  QRect bounds;
  if (LoadMainWindowBounds(bounds)) form.setGeometry(bounds);
}

// geometry and setGeometry both leave out the window frame, so the window does not drift between a
// save and a load.
void SaveMainWindowBoundsOf(TForm1& form) { SaveMainWindowBounds(form.geometry()); }

}  // namespace core
