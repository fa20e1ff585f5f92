// The main window: widgets, and its events turned into calls of the start and stop logic.
#include "shell/forms/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/system_data.h"
#include "core/window_positions.h"
#include "setup/setup_services.h"
#include "shell/company_switch.h"
#include "shell/forms/main_menus.h"
#include "shell/forms/main_status.h"
#include "shell/forms/main_vertical_menu.h"
#include "shell/forms/main_window_gradient.h"
#include "shell/forms/page_styles.h"
#include "shell/forms/working_folder_form.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_timers.h"
#include "shell/main_title.h"
#include "shell/master_archives.h"
#include "shell/program_start.h"
#include "shell/program_stop.h"
#include "shell/status_line.h"

namespace main_window_form {

// A label's text colour by its palette: cheaper than a style sheet, which the window's start
// would have to resolve for the label and repaint through the style sheet engine.
void SetTextColour(QLabel* label, const QColor& colour) {
  // The label's own palette is copied, changed in the one role that draws its text, and set back,
  // so the other colours stay as they were.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// A page: the header control over the toolbar of captioned buttons.
QToolBar* NewPageToolBar(QWidget* page, QHeaderView*& header, const QString& headerName) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The header goes back through the reference parameter and the bar as the return value, so one
  // call fills both of a page's pointers.
  header = new QHeaderView(Qt::Horizontal, page);
  header->setObjectName(headerName);
  // The model has no rows: its five columns are there to give the header five sections, numbered 0
  // to 4. A view does not own its model, so the header is made its parent and the two end
  // together.
  auto* sections = new QStandardItemModel(0, 5, header);
  header->setModel(sections);
  // Fixed sections cannot be dragged by the user; their widths come from the code that lays the
  // headers out.
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignCenter);
  // Without this the style's own minimum would widen a section meant to be narrower.
  header->setMinimumSectionSize(1);
  header->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
  header->setFixedHeight(18);
  header->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(header);
  auto* bar = new QToolBar(page);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->setFont(QFont(QStringLiteral("Arial"), 8));
  // Flat captioned buttons in the colours of the window's gradient (its buttons get the style
  // as they are put in).
  bar->setStyle(&PageToolbarStyle::shared());
  // The buttons start where the header's narrow first section ends.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 0, 0, 0);
  row->addWidget(bar);
  layout->addLayout(row);
  // The stretch takes the height left over, which keeps the header and the bar at the top of the
  // page.
  layout->addStretch(1);
  return bar;
}

}  // namespace main_window_form

// The order matters. The widget pointers have no value until buildWidgets has run, and FormCreate
// ends in SyncTimers, which uses both timers. The menus and the folder dialog are also in place
// before FormCreate hands over to the start logic.
TForm1::TForm1(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(core::G().ApplicationTitle);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the default size is worked out as if 1024 x 768 were available.
  resize(core::DefaultMainWindowSize(screen ? screen->availableGeometry().size() : QSize(1024, 768)));
  buildWidgets();
  core::InstallMainMenus(*this);
  // The callback holds this window's pointer in an object that is not part of the window, so the
  // destructor has to take it out again.
  core::MasterArchives().WorkingFolderDialog = [this](QString& folder) { return core::TFormDirLav::Run(folder, this); };
  FormCreate(arguments);
}

// A callback left behind would run with a pointer to a destroyed window.
TForm1::~TForm1() { core::MasterArchives().WorkingFolderDialog = nullptr; }

// Builds the widget tree from the pages down to the status bar, then connects the signals and sets
// up the timers. It runs once, from the constructor, and shows nothing itself.
void TForm1::buildWidgets() {
  setMenuBar(new QMenuBar(this));  // the menus come with the commands

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PageControl1 = new QTabWidget(central);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // A style set on a widget is neither owned by it nor passed on to its children, so this one
  // reaches the tab widget itself and the pages keep theirs.
  PageControl1->setStyle(&main_window_form::PageFrameStyle::shared());
  // Both pages are made without a parent; addTab below gives them to the tab widget, which then
  // owns them.
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  // The tag is kept as a dynamic property on the page, where activePageTag and the page change
  // handler read it back.
  TabSheet1->setProperty("Tag", core::RegistryPageTag);
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  TabSheet2->setProperty("Tag", core::SalesPageTag);
  ToolBarAnagrafica =
      main_window_form::NewPageToolBar(TabSheet1, HeaderControl2_Anag, QStringLiteral("HeaderControl2_Anag"));
  ToolBarAnagrafica->setObjectName(core::kRegistryToolBar);
  ToolBarVendite =
      main_window_form::NewPageToolBar(TabSheet2, HeaderControl1_Vend, QStringLiteral("HeaderControl1_Vend"));
  ToolBarVendite->setObjectName(core::kSalesToolBar);
  PageControl1->addTab(TabSheet1, QStringLiteral("Anagrafica"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Vendite"));
  PageControl1->setMinimumHeight(70);

  Splitter1 = new main_window_form::GradientSplitter(Qt::Vertical, central);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(6);
  Panel2 = new QWidget;
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* panel2Layout = new QHBoxLayout(Panel2);
  panel2Layout->setContentsMargins(0, 0, 0, 0);
  panel2Layout->setSpacing(0);
  // The vertical menu stands left of the picture, under the pages: the toolbars keep the
  // window's width.
  PanelMenuVert = new core::VerticalMenuPane(*this, Panel2);
  // Hidden to begin with, in step with horizontalMenu_ starting as true; setMenuLayout decides
  // later which menus are seen.
  PanelMenuVert->hide();
  panel2Layout->addWidget(PanelMenuVert);
  // The picture panel: a vertical gradient; its children are placed by LayoutPicturePanel.
  Panel1 = new main_window_form::GradientPanel(Panel2);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // The panel has no layout of its own, so the filter watches its Resize events to have the
  // children placed again.
  Panel1->installEventFilter(this);
  panel2Layout->addWidget(Panel1);

  // The picture is the panel's first child: siblings made later lie above it, so the labels, the
  // logo and the button are not covered by it.
  Image1 = new main_window_form::PictureLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->installEventFilter(this);
  Label_Luso = new QLabel(core::G().ApplicationTitle, Panel1);
  Label_Luso->setObjectName(QStringLiteral("Label_Luso"));
  Label_Luso->setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
  // The navigation-pane colour $800000.
  main_window_form::SetTextColour(Label_Luso, QColor(0x00, 0x00, 0x80));
  Label_Luso->installEventFilter(this);
  Image_Logo = new QLabel(Panel1);
  Image_Logo->setObjectName(QStringLiteral("Image_Logo"));
  Image_Logo->setFixedSize(170, 48);
  Image_Logo->setCursor(Qt::PointingHandCursor);
  Image_Logo->installEventFilter(this);
  Label_Oggi = new QLabel(Panel1);
  Label_Oggi->setObjectName(QStringLiteral("Label_Oggi"));
  Label_Oggi->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
  main_window_form::SetTextColour(Label_Oggi, Qt::red);
  Label_Oggi->installEventFilter(this);
  Label_Oggi->hide();
  Label_Off_Line = new QLabel(Panel1);
  Label_Off_Line->setObjectName(QStringLiteral("Label_Off_Line"));
  Label_Off_Line->setFont(QFont(QStringLiteral("Arial"), 24));
  main_window_form::SetTextColour(Label_Off_Line, Qt::red);
  Label_Off_Line->hide();
  BitBtn1 = new main_window_form::VeilButton(QStringLiteral("F i n e"), Panel1);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setFixedSize(100, 32);
  BitBtn1->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  BitBtn1->setCursor(Qt::PointingHandCursor);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

  Splitter1->addWidget(PageControl1);
  Splitter1->addWidget(Panel2);
  // Index 1 is Panel2: when the window grows the picture takes the extra height and the pages keep
  // theirs.
  Splitter1->setStretchFactor(1, 1);
  layout->addWidget(Splitter1);
  setCentralWidget(central);

  // Minimum widths in pixels, one for each entry of StatusPanels; a longer text can still widen
  // its panel.
  const int widths[4] = {255, 50, 50, 50};
  QFont statusFont(QStringLiteral("Arial"));
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = new QLabel(this);
    StatusPanels[i]->setMinimumWidth(widths[i]);
    StatusPanels[i]->setFont(statusFont);
    main_window_form::SetTextColour(StatusPanels[i], Qt::blue);
    statusBar()->addWidget(StatusPanels[i]);
  }
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));

  // Connected after the tabs are added: adding the first tab already changes the current page, and
  // the handler would then use PanelMenuVert before it exists. An index below 0 means that no page
  // is current. The vertical menu follows each change of page, while the page events wait until
  // the window has been shown once.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index < 0) return;
    PanelMenuVert->showPage(PageControl1->widget(index)->property("Tag").toInt());
    if (!shown_) return;
    if (PageControl1->widget(index) == TabSheet1) TabSheet1Show();
    if (PageControl1->widget(index) == TabSheet2) TabSheet2Show();
  });

  // The timers get their intervals here but are not started; SyncTimers does that once the logic
  // has armed them.
  Timer1 = new QTimer(this);
  Timer1->setInterval(core::Timer1IntervalMs);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer_Ecom = new QTimer(this);
  Timer_Ecom->setInterval(core::TimerEcomIntervalMs);
  connect(Timer_Ecom, &QTimer::timeout, this, &TForm1::Timer_EcomTimer);
}

void TForm1::FormCreate(const QStringList& arguments) {
  // The start logic may arm or disarm the timers through the shared state, so the real timers are
  // brought into line afterwards.
  core::MainWindowCreate(*this, arguments);
  SyncTimers();
}

void TForm1::FormShow() { core::MainWindowShow(*this); }

void TForm1::FormActivate() { core::MainWindowActivate(*this); }

void TForm1::FormResize() { core::MainWindowResize(*this); }

// Both pages end in the same call; the view's activePageTag tells which one is current.
void TForm1::TabSheet1Show() { core::MainWindowPageShown(*this); }

void TForm1::TabSheet2Show() { core::MainWindowPageShown(*this); }

void TForm1::Timer1Timer() {
  core::Timer1Timer();
  // Syncing after the tick lets a timer that the logic has just disarmed stop before its next
  // timeout.
  SyncTimers();
}

void TForm1::Timer_EcomTimer() {
  core::Timer_EcomTimer();
  SyncTimers();
}

void TForm1::BitBtn1Click() {
  // Set before close(), which delivers the close event before it returns: the exit question and
  // the stop logic can already read the flag.
  core::MainWindowGlobals().ExitByButton = true;
  close();
}

void TForm1::SyncTimers() {
  const core::MainWindowState& w = core::MainWindowGlobals();
  // A timer is touched just when its flag and its real state differ. Starting a running QTimer
  // begins its interval anew, so calling start() on each sync could keep putting off the timeout.
  // Armed and already running: nothing happens; armed but idle: start; disarmed but running: stop.
  if (w.Timer1Enabled != Timer1->isActive()) w.Timer1Enabled ? Timer1->start() : Timer1->stop();
  if (w.TimerEcomEnabled != Timer_Ecom->isActive()) w.TimerEcomEnabled ? Timer_Ecom->start() : Timer_Ecom->stop();
}

void TForm1::closeWindow() {
  // Like a close asked from an event: the window closes when the event loop comes back.
  if (closeRequested_) return;
  // The flag does two jobs: a second request before the queued close runs is dropped, and
  // closeEvent sees that the program asked and leaves out the exit question.
  closeRequested_ = true;
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TForm1::activatePage(int tag) {
  // A tag other than SalesPageTag selects the "Anagrafica" page. When the page really changes, the
  // currentChanged handler runs too.
  PageControl1->setCurrentWidget(tag == core::SalesPageTag ? TabSheet2 : TabSheet1);
}

int TForm1::activePageTag() const {
  const QWidget* page = PageControl1->currentWidget();
  // With no current page the answer falls back to the registry page, so callers always get a
  // usable tag.
  return page ? page->property("Tag").toInt() : core::RegistryPageTag;
}

int TForm1::pageControlHeight() const { return PageControl1->height(); }

void TForm1::setPagesVisible(bool registry, bool sales) {
  // A hidden tab stays in the tab widget, so its page remains reachable and indexOf still finds it
  // when it is to be shown again. The vertical menu is told the same choice to keep both menus
  // alike.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), registry);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), sales);
  PanelMenuVert->setPagesVisible(registry, sales);
}

void TForm1::setMenuLayout(bool horizontal, bool vertical) {
  // Remembered for RefreshModeLabels, which may show the pages again. The two menus are
  // independent: both, one or neither can be visible.
  horizontalMenu_ = horizontal;
  PageControl1->setVisible(horizontal);
  PanelMenuVert->setVisible(vertical);
  PanelMenuVert->sync();
}

void TForm1::RefreshWindowTitle() {
  core::RefreshStatusBarOf(*this);
  core::RefreshWindowTitle();
}
void TForm1::RefreshMenus() { core::RefreshMenus(); }
void TForm1::RefreshCategoryCaptions() { core::RefreshCategoryCaptions(); }
void TForm1::RefreshStatusBar() { core::RefreshStatusBarOf(*this); }
void TForm1::RefreshModeLabels() {
  // The pages are brought back just when the horizontal menu is in use; otherwise a refresh would
  // undo a layout with the vertical menu alone.
  if (horizontalMenu_) PageControl1->show();
  core::RefreshModeLabels();
}
void TForm1::ApplyMainWindowColours() { core::ApplyMainWindowColours(); }
void TForm1::LayoutMainWindow() { core::LayoutMainWindowOf(*this); }
void TForm1::LayoutToolbarHeaders() { core::LayoutToolbarHeadersOf(*this); }
void TForm1::LayoutPicturePanel() { core::LayoutPicturePanelOf(*this); }
void TForm1::RefreshMainPicture() { core::RefreshMainPictureOf(*this); }
void TForm1::LoadMainWindowBounds() { core::LoadMainWindowBoundsOf(*this); }
void TForm1::SaveMainWindowBounds() { core::SaveMainWindowBoundsOf(*this); }
void TForm1::EnableMainMenus(bool on) { core::EnableMainMenus(on); }
void TForm1::ApplyArchiveMaintenanceRight() { core::ApplyArchiveMaintenanceRight(); }
void TForm1::RefreshRetailUserMenu() { core::RefreshRetailUserMenu(); }
void TForm1::ShowStandardHelpMenus() { core::ShowStandardHelpMenus(); }
void TForm1::StoreToolbarChoices() { core::StoreToolbarChoices(); }
void TForm1::setMenuItemVisible(const QString& name, bool visible) {
  // The item is changed before the notice goes out, so that whoever answers it reads the new
  // state.
  core::MenuItem(name).visible = visible;
  core::NotifyMenusChanged();
}
void TForm1::runOnlineUpdate() { core::RunMainCommand(QStringLiteral("AggiornamentiOnline"), *this); }

// This sets the display name of the whole application, not the title of this window.
void TForm1::setApplicationTitle(const QString& title) { QApplication::setApplicationDisplayName(title); }

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window can be shown many times, for instance after being minimised; the start steps below
  // belong to the first showing.
  if (shown_) return;
  // Set before FormShow, so that a resize or page change made while it runs is already handled as
  // one of a shown window.
  shown_ = true;
  FormShow();
  // The first activation follows the first showing, also where no window manager activates.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The call is queued, so the window may have been closed before it runs.
        if (!closed_) FormActivate();
      },
      Qt::QueuedConnection);
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // ActivationChange comes both when the window gains and when it loses activation; isActiveWindow
  // picks the gain. While FirstActivation holds, the call queued by showEvent does the work, which
  // keeps the first activation from running ahead of it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && shown_ && !closed_ &&
      !core::MainWindowGlobals().FirstActivation)
    FormActivate();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Other windows are placed against the main window's present bounds.
  core::WindowPositions().MainWindowBounds = geometry();
  // The bounds are recorded from the first event on, but the layout logic waits for the first
  // showing.
  if (shown_) FormResize();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  core::WindowPositions().MainWindowBounds = geometry();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // After a completed close a further close event is accepted at once, so the stop logic runs a
  // single time.
  if (closed_) {
    event->accept();
    return;
  }
  // The exit question is the user's: a close the program asks for itself (a login refused, a
  // restore done, an update started) is not his to refuse.
  if (!closeRequested_ && !core::G().ProgramClosing && !core::MainWindowCloseQuery()) {
    closeRequested_ = false;
    event->ignore();
    return;
  }
  // Set before the stop logic, so that a close or activation arriving while it runs finds the
  // window already closed.
  closed_ = true;
  // Stopped directly, whatever the arming flags say, so that no tick falls into the stop logic.
  Timer1->stop();
  Timer_Ecom->stop();
  core::MainWindowClose(*this);
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The resize is acted on but not consumed: it goes on to the base class at the end.
  if (watched == Panel1 && event->type() == QEvent::Resize) LayoutPicturePanel();
  if (watched == Image_Logo && event->type() == QEvent::MouseButtonRelease) {
    setup::ShowAboutBox();
    // Returning true ends the event here, so the watched widget does not get it.
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Image1) {
      setup::ShowAboutBox();
      return true;
    }
    if (watched == Label_Oggi) {
      core::RunMainCommand(QStringLiteral("DataDiDefault"), *this);
      return true;
    }
    if (watched == Label_Luso) {
      // The double click obeys the menu: with the item hidden the company is not switched, yet the
      // event is consumed all the same.
      if (core::MenuItem(QStringLiteral("SelezionaAzienda")).visible) core::SwitchCompany(*this, false);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
