// The main window's title, status line, labels, headers, layout and kept place on its widgets.
#include "shell/forms/main_status.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>

#include "core/custom_parameters.h"
#include "core/image_file.h"
#include "shell/forms/main_menus.h"
#include "shell/forms/main_window.h"
#include "shell/forms/main_window_gradient.h"
#include "shell/main_commands.h"
#include "shell/main_title.h"
#include "shell/status_line.h"

namespace core {

namespace main_status_form {

// The first section of a header control is this wide; the toolbar starts where it ends.
constexpr int kFirstSectionWidth = 4;
constexpr int kMinButtonWidth = 36;
constexpr int kMenuArrowWidth = 12;
constexpr int kButtonHeight = 34;
constexpr int kButtonFrameWidth = 4;  // border and padding of the toolbar's button style

// Lays the bar out now when a change (a button's size, caption or visibility, the bar's width)
// left it to do: each of those invalidates the layout itself, and a sync that changed nothing
// costs no layout.
void ActivateToolbar(QToolBar* bar) {
  if (QLayout* layout = bar->layout()) layout->activate();
}

QWidget* FirstButton(QToolBar* bar) {
  for (QAction* a : bar->actions())
    if (a->isVisible() && !a->isSeparator())
      if (QWidget* w = bar->widgetForAction(a)) return w;
  return nullptr;
}

// The last of the actions' buttons the bar shows; null when it shows none.
QWidget* LastShownButton(QToolBar* bar, const QList<QAction*>& actions) {
  for (auto it = actions.crbegin(); it != actions.crend(); ++it)
    if ((*it)->isVisible() && !(*it)->isSeparator())
      if (QWidget* w = bar->widgetForAction(*it); w && !w->isHidden()) return w;
  return nullptr;
}

// Every shown button takes the width of its caption and a margin that lets the whole row fit
// the page (the toolbar starts under the end of the header's narrow first section).
// What the buttons' sizes follow: the room, and each shown item with its caption. A menu sync
// that changed none of it (most of them) leaves the bar as it is.
QString ToolbarSizing(QToolBar* bar, int width) {
  QString sizing = QString::number(width);
  for (QAction* a : bar->actions())
    if (a->isVisible()) sizing += QChar(0x1F) + (a->isSeparator() ? QStringLiteral("|") : a->text());
  return sizing;
}

void SizeToolbarButtons(QToolBar* bar, int width) {
  QLayout* layout = bar->layout();
  if (!layout) return;
  static const char* const kSizedFor = "brisovalSizedFor";
  const QString sizing = ToolbarSizing(bar, width);
  if (bar->property(kSizedFor).toString() == sizing) {
    ActivateToolbar(bar);  // a layout left to do by another change (the page shown, its size)
    return;
  }
  bar->setProperty(kSizedFor, sizing);
  std::vector<QWidget*> buttons;
  std::vector<int> captions;
  int fixed = 0;
  int items = 0;
  const QFontMetrics metrics(bar->font());
  for (QAction* a : bar->actions()) {
    QWidget* w = a->isVisible() ? bar->widgetForAction(a) : nullptr;
    if (!w) continue;
    ++items;
    if (a->isSeparator()) {
      fixed += w->sizeHint().width();
      continue;
    }
    buttons.push_back(w);
    captions.push_back((w->font() == bar->font() ? metrics : QFontMetrics(w->font())).horizontalAdvance(a->text()) +
                       kButtonFrameWidth + (a->menu() ? kMenuArrowWidth : 0));
  }
  const QMargins margins = layout->contentsMargins();
  fixed += margins.left() + margins.right() + std::max(items - 1, 0) * layout->spacing() +
           bar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar) * 2;
  const std::vector<int> widths = ToolbarButtonWidthsFor(captions, width - fixed, kMinButtonWidth);
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setFixedSize(widths[i], kButtonHeight);
  ActivateToolbar(bar);
}

// The sections of one header control from the separators that close each group of buttons.
void LayOutHeader(TForm1& form, QToolBar* bar, QHeaderView* header, const QString* texts, const QStringList& closers,
                  bool& shown) {
  auto* model = header->model();
  // The same title set again would still tell the header it changed, and the whole window
  // would be laid out anew at the next sync.
  for (int i = 0; i < model->columnCount(); ++i)
    if (model->headerData(i, Qt::Horizontal).toString() != texts[i]) model->setHeaderData(i, Qt::Horizontal, texts[i]);
  // Places are measured on the page shown; the other page's header follows when it shows.
  if (!bar->isVisible()) return;
  QWidget* first = FirstButton(bar);
  std::vector<int> lefts{(first ? first->mapTo(bar->parentWidget(), QPoint()).x() : kFirstSectionWidth) - 1};
  std::vector<bool> sectioned;  // per group: whether it has a section
  const QList<QAction*> actions = bar->actions();
  qsizetype groupStart = 0;
  for (const QString& closer : closers) {
    QAction* separator = MainMenuAction(form, closer);
    QWidget* w = separator ? bar->widgetForAction(separator) : nullptr;
    const qsizetype at = actions.indexOf(separator);
    QWidget* last = at < 0 ? nullptr : LastShownButton(bar, actions.mid(groupStart, at - groupStart));
    groupStart = at + 1;
    sectioned.push_back(true);
    if (separator && !separator->isVisible()) {
      // A separator hidden with the buttons it parted: its group ends with its last button, and
      // a group with no button shown has no section.
      if (last)
        lefts.push_back(last->mapTo(bar->parentWidget(), QPoint(last->width(), 0)).x() + 1);
      else
        sectioned.back() = false;
      continue;
    }
    // A separator pushed behind the overflow button closes nothing.
    lefts.push_back(w && !w->isHidden() ? w->mapTo(bar->parentWidget(), QPoint()).x() : lefts.back());
  }
  const HeaderSections sections = HeaderSectionsFor(lefts);
  if (model->columnCount() > 0) header->resizeSection(0, sections.widths[0]);
  std::size_t next = 1;
  for (int i = 0; i < int(sectioned.size()) && i + 1 < model->columnCount(); ++i)
    header->resizeSection(i + 1, sectioned[size_t(i)] ? sections.widths[next++] : 0);
  header->setVisible(sections.shown);
  shown = sections.shown;
}

// The separators after each group, in the table's order.
QStringList GroupClosers(const QString& toolbar) {
  QStringList closers;
  for (const MainCommand& c : MainCommandTable())
    if (c.parent == toolbar && c.kind == MainItemKind::Separator) closers << c.name;
  return closers;
}

// A Windows colour value ($BBGGRR) as a colour.
QColor ColourOf(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The picture panel's vertical gradient and the splitter's colours as last applied (each
// repaints only when its colours changed).
void ShowColours(TForm1& form, const StatusLineState& s) {
  using namespace main_window_form;
  static_cast<GradientPanel*>(form.Panel1)->setGradient({ColourOf(s.GradientShownStart), ColourOf(s.GradientShownEnd)});
  static_cast<GradientSplitter*>(form.Splitter1)
      ->setHandleGradient({ColourOf(s.SplitterStart), ColourOf(s.SplitterEnd)});
}

// The width both pages have: the page shown, as the hidden one is sized only when it shows.
int PageWidth(TForm1& form) {
  QWidget* page = form.PageControl1->currentWidget();
  return page ? page->width() : form.PageControl1->width();
}

}  // namespace main_status_form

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
  form.Label_Off_Line->setCursor(Qt::PointingHandCursor);
  main_status_form::ShowColours(form, s);
  LayoutPicturePanelOf(form);
}

void RefreshStatusBarOf(TForm1& form) {
  StatusLineState& s = StatusLine();
  s.BarWidth = form.statusBar()->width();
  // The panels' texts change seldom: each is measured once in its font, not at every refresh.
  static QString measuredFont;
  static QHash<QString, int> widths;
  const QFont font = form.StatusPanels[0]->font();
  if (font.key() != measuredFont) {
    measuredFont = font.key();
    widths.clear();
  }
  s.TextWidth = [font](const QString& text) {
    auto it = widths.constFind(text);
    if (it == widths.constEnd()) it = widths.insert(text, QFontMetrics(font).horizontalAdvance(text));
    return *it;
  };
  RefreshStatusBar();
}

void LayoutToolbarHeadersOf(TForm1& form) {
  using namespace main_status_form;
  const MainMenusState& m = MainMenus();
  const int pageWidth = PageWidth(form);
  SizeToolbarButtons(form.ToolBarAnagrafica, pageWidth - kFirstSectionWidth);
  SizeToolbarButtons(form.ToolBarVendite, pageWidth - kFirstSectionWidth);
  bool registryShown = true;
  bool salesShown = true;
  // Master files: clients, suppliers, articles, fourth archive. Sales: quotes, orders, DdT and
  // invoices, whose group runs to the separator before "Dettaglio" (it holds "Xml" too).
  const QStringList registryClosers = GroupClosers(kRegistryToolBar).mid(0, 4);
  const QStringList salesClosers = GroupClosers(kSalesToolBar).mid(0, 3)
                                   << QStringLiteral("ToolBarVendite_SepDettaglio");
  LayOutHeader(form, form.ToolBarAnagrafica, form.HeaderControl2_Anag, m.RegistryHeader, registryClosers,
               registryShown);
  LayOutHeader(form, form.ToolBarVendite, form.HeaderControl1_Vend, m.SalesHeader, salesClosers, salesShown);
  const int height = PageControlHeightForHiddenHeader(salesShown, form.PageControl1->height());
  if (height != form.PageControl1->height()) form.PageControl1->setFixedHeight(height);
}

void LayoutMainWindowOf(TForm1& form) {
  const int height = PageControlHeightFor(Customisation().PageControlHeight, form.PageControl1->width());
  if (height != form.PageControl1->height()) form.PageControl1->setFixedHeight(height);
  const int tab = TabWidthFor(form.width());
  // At least the computed width; a caption wider than that in our fonts widens its tab.
  const QString tabSheet = tab > 0 ? QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(tab) : QString();
  // The same style sheet set again would still polish the bar anew (each resize comes here).
  if (form.PageControl1->tabBar()->styleSheet() != tabSheet) form.PageControl1->tabBar()->setStyleSheet(tabSheet);
  const bool pictureShown = MainPictureShown(form.Panel1->height(), form.Image_Logo->height());
  form.Image1->setVisible(pictureShown);
  form.Image_Logo->setVisible(pictureShown);
  RefreshModeLabels();
  LayoutToolbarHeadersOf(form);
}

void LayoutPicturePanelOf(TForm1& form) {
  QWidget* panel = form.Panel1;
  // A label its setting hides keeps its last size until it shows (ShowMainFurniture lays the
  // panel out again then): measuring it would load its large font for nothing at every start.
  for (QLabel* label : {form.Label_Oggi, form.Label_Off_Line})
    if (!label->isHidden()) label->adjustSize();
  form.Label_Luso->adjustSize();
  const PicturePanelPlaces places =
      PlacePicturePanel(panel->width(), panel->height(), form.BitBtn1->size(), form.Image_Logo->size(),
                        form.Label_Oggi->size(), form.Label_Off_Line->size());
  form.Image1->setGeometry(panel->rect());  // client-aligned
  form.Image1->lower();
  form.Label_Luso->move(8, 8);
  form.BitBtn1->setGeometry(places.exitButton);
  form.Image_Logo->setGeometry(places.logo);
  form.Label_Oggi->setGeometry(places.todayLabel);
  form.Label_Off_Line->setGeometry(places.offLineLabel);
}

void RefreshMainPictureOf(TForm1& form) {
  const int height = form.Image1->height();
  if (!MainPictureNeedsLoading(height)) return;
  const QString file = MainPictureFileFor(height, form.Label_Luso->height());
  if (!QFileInfo::exists(file)) return;
  // Read as the PNG it is named (no image plugin is loaded to guess its format) and kept in the
  // format read: painting blends it as it is, where a conversion would start threads at every start.
  form.Image1->setPixmap(QPixmap::fromImage(ReadImageFile(file), Qt::NoFormatConversion));
  form.Image1->setAlignment(Qt::AlignCenter);
  StatusLine().PictureFile = file;
  MarkMainPictureLoaded(height);
}

void LoadMainWindowBoundsOf(TForm1& form) {
  QRect bounds = form.geometry();
  if (LoadMainWindowBounds(bounds)) form.setGeometry(bounds);
}

void SaveMainWindowBoundsOf(TForm1& form) { SaveMainWindowBounds(form.geometry()); }

}  // namespace core
