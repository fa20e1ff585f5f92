// TFormDatSys: the frame, the pages built from the control tables, the tree, the search, the
// help panel and the buttons.
#include "setup/forms/system_data_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "core/custom_parameters_state.h"
#include "core/form_page_help_hook.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/page_tree_items.h"
#include "core/forms/read_only_window.h"
#include "core/forms/search_box.h"
#include "core/forms/shell_dialogs.h"
#include "core/forms/typed_date_edit.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/text_utils.h"
#include "core/window_colours.h"
#include "entry/forms/control_page_builder.h"
#include "setup/setup_services.h"
#include "utilities/utilities_services.h"

namespace setup {

namespace system_data_form {

constexpr int kPageRole = core::kPageTreeRole;
constexpr char kHelpNumber[] = "systemDataHelp";
constexpr int kMinimumWidth = 620;

QTableWidget* NewGrid(const FormControl& f, QWidget* parent);

// The help number of the deepest numbered control at pos (in w's coordinates), else w's own. A
// move over a box that ignores it goes on to the box's group, which carries a number too: the
// group must not show its page over the box's.
QVariant HelpNumberUnder(QWidget& w, const QPoint& pos) {
  for (QWidget* c = w.childAt(pos); c != nullptr && c != &w; c = c->parentWidget())
    if (QVariant number = c->property(kHelpNumber); number.isValid()) return number;
  return w.property(kHelpNumber);
}

// The widgets of the kinds this window makes its own way; the page builder makes the others.
QWidget* NewPageControl(const FormControl& f, QWidget* parent) {
  switch (f.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(f.caption, parent);
      // Inside a group box a wrapped label is given too little height: those stay on one line.
      label->setWordWrap(f.caption.size() > 70 && f.group.isEmpty());
      return label;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(f.caption, parent);
      if (f.caption == QLatin1String("...")) button->setFixedWidth(36);
      return button;
    }
    case ControlKind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->addItems(f.items);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      combo->setMinimumWidth(160);
      // Never narrower than its longest item: a row of the page gives up its stretch first.
      combo->setSizePolicy(QSizePolicy::Minimum, combo->sizePolicy().verticalPolicy());
      return combo;
    }
    case ControlKind::Grid: return NewGrid(f, parent);
    default: {
      // The last backup dates are chosen on a calendar.
      if (f.name.startsWith(QLatin1String("DateTimePicker")))
        return new core::TypedDateEdit(QString(), core::EmptyTypedDate::StaysEmpty, parent);
      auto* edit = new QLineEdit(parent);
      // Wide where the page has room (the edit expands); a row of short codes beside a combo may
      // take it narrower rather than cut the combo's text.
      edit->setMinimumWidth(160);
      return edit;
    }
  }
}

const entry::ControlPageLayout& PageLayout() {
  static const entry::ControlPageLayout layout{.flow = entry::BoxFlow::SideBySide,
                                               .pageSpacing = 5,
                                               .widestLeadingLabel = 240,
                                               .stretchEdits = true,
                                               .alignLeadingChecks = true,
                                               .create = NewPageControl};
  return layout;
}

// The page area takes the height of the page shown, not of the tallest page; the help panel
// below uses the room left, so a short page leaves no empty half-window. Each page sits in a
// scroll area: a page taller than a small screen scrolls instead of pushing OK and Annulla out of
// sight; it is as wide as the widest page needs, so it scrolls only up and down.
class CurrentPageStack : public QStackedWidget {
 public:
  explicit CurrentPageStack(QWidget* parent) : QStackedWidget(parent) {
    layout()->setSizeConstraint(QLayout::SetNoConstraint);  // else the tallest page sets the minimum
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(this, &QStackedWidget::currentChanged, this, &QWidget::updateGeometry);
  }
  int addPage(QWidget* page) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(page);
    return addWidget(area);
  }
  QSize sizeHint() const override { return fitted(&QWidget::sizeHint, true); }
  QSize minimumSizeHint() const override { return fitted(&QWidget::minimumSizeHint, false); }
  bool hasHeightForWidth() const override { return false; }

 private:
  static QWidget* pageIn(QWidget* area) { return static_cast<QScrollArea*>(area)->widget(); }
  // The widest page's width (and a scroll bar's), the shown page's height when whole, else a
  // few lines of it.
  QSize fitted(QSize (QWidget::*hint)() const, bool whole) const {
    int width = 0;
    for (int i = 0; i < count(); ++i) width = std::max(width, (pageIn(widget(i))->*hint)().width());
    width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (currentWidget() == nullptr) return {width, 0};
    const int height = (pageIn(currentWidget())->*hint)().height();
    return {width, whole ? height : std::min(height, 6 * fontMetrics().height())};
  }
};

// A grid, or a list of ticked items when its one column has no title.
QTableWidget* NewGrid(const FormControl& f, QWidget* parent) {
  auto* grid = new QTableWidget(0, int(f.items.size()), parent);
  core::SetGridTab(*grid, core::GridTab::NextControl);
  grid->setHorizontalHeaderLabels(f.items);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  if (f.items.size() == 1 && f.items.first().isEmpty()) {
    grid->horizontalHeader()->hide();
    grid->setShowGrid(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setMinimumWidth(220);
  } else {
    core::ApplyGridStyle(*grid);
    // The pages' grids hold a few short rows: compact, so they fit beside the other settings.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setMinimumWidth(260);
  }
  return grid;
}

// Lists of ticked items and small grids are as tall as their rows.
void FitGridHeight(QTableWidget& grid) {
  int height =
      2 * grid.frameWidth() + (grid.horizontalHeader()->isHidden() ? 0 : grid.horizontalHeader()->sizeHint().height());
  for (int row = 0; row < grid.rowCount(); ++row) height += grid.rowHeight(row);
  height = qMax(height, 2 * grid.fontMetrics().height());
  grid.setFixedHeight(height);
}

// A page whose boxes changed their contents (a grid grown, a box shown) is laid out again at once,
// innermost boxes first: each box's layout would otherwise follow one level per pass of the event
// loop and keep the size its old contents asked for. Its scroll area then gives it the new height.
void RelayoutPage(QWidget& page) {
  const QList<QWidget*> inside = page.findChildren<QWidget*>();
  for (auto it = inside.crbegin(); it != inside.crend(); ++it)
    if (QLayout* layout = (*it)->layout()) {
      layout->invalidate();
      layout->activate();
    }
  page.layout()->invalidate();
  page.layout()->activate();
  page.updateGeometry();
}

class Dialog : public SystemDataDialog {
 public:
  bool run(SystemDataSession& session) override {
    TFormDatSys form(session);
    form.exec();
    const bool confirmed = form.Confirmed() && !session.readOnly();
    if (confirmed) session.saveControls(form.Controls());
    return confirmed;
  }
};

}  // namespace system_data_form

using namespace system_data_form;

TFormDatSys::TFormDatSys(SystemDataSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(kSystemDataFormName);
  setWindowTitle(QStringLiteral("Dati di Sistema"));
  core::HelpPanel().LoadedHelpPage = -3;  // the first help asked for always loads
  buildFrame();
  buildPages();
  connectControls();
  loading_ = true;
  session_.loadControls(controls_);
  loading_ = false;
  paintPageExtras();
  CheckBox27->setChecked(core::HelpPanel().ShowHelpPanels);
  RichEdit1->setVisible(CheckBox27->isChecked());
  buildTree();
  PageControl2->setCurrentIndex(0);
  TreeView1->setFocus();
  resize(1000, 680);
  core::InvioPressesNothing(*this);  // "OK" saves every page: only a click or its key confirms
  // Every page may be read; "Modifica" never unlocks them.
  if (session_.readOnly()) core::MakeReadOnly(*this, {CheckBox_AttPar, BitBtn1, Button_def});
}

void TFormDatSys::buildFrame() {
  auto* layout = new QVBoxLayout(this);
  splitter_ = new QSplitter(this);
  layout->addWidget(splitter_, 1);
  leftPanel_ = new QWidget(splitter_);
  leftPanel_->setObjectName(QStringLiteral("Panel7"));
  auto* leftLayout = new QVBoxLayout(leftPanel_);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  PageControl2 = new QTabWidget(leftPanel_);
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  leftLayout->addWidget(PageControl2);
  TreeView1 = new QTreeWidget;
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PageControl2->addTab(TreeView1, QStringLiteral("Gruppi"));
  auto* search = new QWidget;
  auto* searchLayout = new QVBoxLayout(search);
  searchLayout->addWidget(new QLabel(QStringLiteral("Frase da ricercare"), search));
  Edit_Cerca = new QLineEdit(search);
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  ListBox_Cerca = new QListWidget(search);
  ListBox_Cerca->setWordWrap(true);
  // Each match takes two lines, its text and its page: alternate shades tell one from the next.
  ListBox_Cerca->setAlternatingRowColors(true);
  ListBox_Cerca->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  searchLayout->addWidget(Edit_Cerca);
  searchLayout->addWidget(ListBox_Cerca, 1);
  PageControl2->addTab(search, QStringLiteral("Cerca"));

  auto* right = new QWidget(splitter_);
  right->setObjectName(QStringLiteral("Panel_Par"));
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  Label_cf = new QLabel(right);
  Label_cf->setAlignment(Qt::AlignCenter);
  QFont bold = Label_cf->font();
  bold.setBold(true);
  Label_cf->setFont(bold);
  Label_cf->setStyleSheet(QStringLiteral("color: blue;"));
  rightLayout->addWidget(Label_cf);
  JvPageControl1 = new system_data_form::CurrentPageStack(right);
  rightLayout->addWidget(JvPageControl1);

  auto* helpStrip = new QWidget(right);
  helpStrip->setObjectName(QStringLiteral("Panel1"));
  core::PaintBackground(*helpStrip, core::WindowColours().PanelColor);
  auto* strip = new QHBoxLayout(helpStrip);
  RichEdit1 = new QTextEdit(helpStrip);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);
  RichEdit1->setMinimumHeight(90);
  RichEdit1->setToolTip(QStringLiteral("Fare doppio clic per ingrandire l'Help"));
  strip->addWidget(RichEdit1, 1);
  auto* side = new QGridLayout;
  side->setAlignment(Qt::AlignTop);
  Label50 = new QLabel(QStringLiteral("Help"), helpStrip);
  CheckBox_AttPar = new QCheckBox(QStringLiteral("Modifica"), helpStrip);
  CheckBox_AttPar->setObjectName(QStringLiteral("CheckBox_AttPar"));
  BitBtn1 = new QPushButton(QStringLiteral("OK"), helpStrip);
  Button_def = new QPushButton(QStringLiteral("Ripristina"), helpStrip);
  Button_def->setObjectName(QStringLiteral("Button_def"));
  Button_def->setToolTip(QStringLiteral("Ripristina tutti i parametri di default del programma"));
  BitBtn4 = new QPushButton(QStringLiteral("Help"), helpStrip);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), helpStrip);
  CheckBox27 = new QCheckBox(helpStrip);  // the label "Help" beside it is its caption
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  Button_Ingr = new QPushButton(QStringLiteral("+"), helpStrip);
  Button_Ingr->setToolTip(QStringLiteral("Ingrandisce la finestra dell'Help"));
  side->addWidget(CheckBox_AttPar, 0, 0);
  side->addWidget(BitBtn1, 0, 1);
  side->addWidget(Button_def, 0, 2);
  side->addWidget(BitBtn4, 1, 1);
  side->addWidget(BitBtn2, 1, 2);
  auto* helpSwitch = new QHBoxLayout;
  helpSwitch->setSpacing(2);
  helpSwitch->addWidget(CheckBox27);
  helpSwitch->addWidget(Label50);
  helpSwitch->addStretch(1);
  side->addLayout(helpSwitch, 2, 0);
  side->addWidget(Button_Ingr, 2, 1);
  strip->addLayout(side);
  rightLayout->addWidget(helpStrip, 1);
  controls_.add(QStringLiteral("CheckBox_AttPar"), CheckBox_AttPar);
  controls_.add(QStringLiteral("Button_def"), Button_def);
  // The help numbers of the frame's own controls.
  const std::pair<QWidget*, int> frameHelp[] = {{CheckBox_AttPar, 324}, {BitBtn1, 391},    {Button_def, 392},
                                                {BitBtn4, 393},         {BitBtn2, 394},    {CheckBox27, 395},
                                                {Label50, 395},         {Button_Ingr, 390}};
  // Named as the help pages name them.
  for (const auto& [widget, name] : {std::pair<QWidget*, const char*>{BitBtn1, "BitBtn1"},
                                     {BitBtn4, "BitBtn4"},
                                     {BitBtn2, "BitBtn2"},
                                     {CheckBox27, "CheckBox27"},
                                     {Label50, "Label50"},
                                     {Button_Ingr, "Button_Ingr"}})
    widget->setObjectName(QString::fromLatin1(name));
  for (const auto& [widget, number] : frameHelp) {
    widget->setProperty(kHelpNumber, number);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  }
  RichEdit1->viewport()->installEventFilter(this);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({240, 760});
  core::PaintBackground(*this, core::WindowColours().WindowColor);
}

void TFormDatSys::buildPages() {
  const std::vector<FormControl>& all = SystemDataControls();
  for (const SystemDataPage& p : SystemDataPages()) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_%1").arg(p.number));
    pageIndex_.insert(p.number, static_cast<CurrentPageStack*>(JvPageControl1)->addPage(page));
    entry::ControlPageBuilder builder(page, controls_, PageLayout());
    for (const FormControl& f : all) {
      if (f.page != p.number) continue;
      QWidget* w = builder.add(f);
      w->setProperty(kHelpNumber, SystemDataHelpNumber(f.name));
      w->setMouseTracking(true);
      w->installEventFilter(this);
      if (f.name.startsWith(QLatin1String("Edit_a"))) static_cast<QLineEdit*>(w)->setReadOnly(true);
      const QString hint = SystemDataControlHint(f.name);
      if (hint.startsWith(QLatin1Char('?')))
        static_cast<QLineEdit*>(w)->setPlaceholderText(hint.mid(1));
      else if (!hint.isEmpty())
        w->setToolTip(hint);
    }
    builder.finish();
  }
}

void TFormDatSys::buildTree() {
  TreeView1->clear();
  for (const SystemDataTreeNode& group : session_.tree().groups)
    TreeView1->addTopLevelItem(core::NewPageTreeItem(group));
  TreeView1->expandAll();
  // The left panel shows every node whole.
  int widest = 0;
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
    int depth = 1;
    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
    widest =
        qMax(widest, TreeView1->fontMetrics().horizontalAdvance((*it)->text(0)) + depth * TreeView1->indentation());
  }
  leftPanel_->setMinimumWidth(qMax(widest + 24, PageControl2->tabBar()->sizeHint().width() + 12));
  ShowSystemDataPage(session_.tree().openedPage);
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* item = core::FindPageTreeItem(TreeView1->topLevelItem(i), session_.tree().openedPage)) {
      TreeView1->setCurrentItem(item);
      Label_cf->setText(item->text(0));
    }
}

void TFormDatSys::connectControls() {
  for (const FormControl& f : SystemDataControls()) {
    QWidget* w = controls_.widget(f.name);
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
      connect(check, &QCheckBox::toggled, this, [this] { updateControls(); });
      // A click by the user may ask a question first (page 83's production module).
      connect(check, &QCheckBox::clicked, this, [this, name = f.name] { ClickButton(name); });
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w))
      connect(radio, &QRadioButton::toggled, this, [this] { updateControls(); });
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      connect(combo, &QComboBox::currentIndexChanged, this, [this] { updateControls(); });
      connect(combo, &QComboBox::activated, this, [this, name = f.name] { setHelpHint(name, HintNumber::Without); });
    }
    if (auto* spin = qobject_cast<QSpinBox*>(w))
      connect(spin, &QSpinBox::valueChanged, this, [this] { updateControls(); });
    // Leaving a field may tidy what was typed (movement codes).
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isReadOnly())
      connect(edit, &QLineEdit::editingFinished, this, [this, name = f.name] { ClickButton(name); });
    if (auto* button = qobject_cast<QPushButton*>(w))
      connect(button, &QPushButton::clicked, this, [this, name = f.name] { ClickButton(name); });
    if (f.kind == ControlKind::RadioGroup)
      if (auto* buttons = w->findChild<QButtonGroup*>())
        connect(buttons, &QButtonGroup::idClicked, this, [this, name = f.name] {
          updateControls();
          setHelpHint(name, HintNumber::Without);
        });
  }
  connect(CheckBox_AttPar, &QCheckBox::toggled, this, [this] { updateControls(); });
  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormDatSys::TreeView1Click);
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormDatSys::Edit_CercaChange);
  core::FocusSearchBoxOnItsTab(*PageControl2, *Edit_Cerca);
  core::MakeSearchBox(*Edit_Cerca, [this] {
    Edit_CercaChange(Edit_Cerca->text());
    core::OpenFirstMatch(*ListBox_Cerca, [this](int row) { ListBox_CercaClick(row); });
  });
  connect(ListBox_Cerca, &QListWidget::currentRowChanged, this, &TFormDatSys::ListBox_CercaClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormDatSys::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_def, &QPushButton::clicked, this, [this] {
    loading_ = true;
    session_.restoreDefaults(controls_);
    loading_ = false;
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { core::ShowHelpPage(CurrentPageHelp); });
  connect(Button_Ingr, &QPushButton::clicked, this, &TFormDatSys::showEnlargedHelp);
  connect(CheckBox27, &QCheckBox::toggled, this, [this](bool on) {
    core::HelpPanel().ShowHelpPanels = on;
    RichEdit1->setVisible(on);
  });
}

void TFormDatSys::updateControls() {
  if (loading_) return;
  loading_ = true;
  session_.updateControls(controls_);
  loading_ = false;
  paintPageExtras();
}

bool TFormDatSys::ShowSystemDataPage(int page) {
  if (!pageIndex_.contains(page)) return false;
  JvPageControl1->setCurrentIndex(pageIndex_.value(page));
  RelayoutPage(*static_cast<QScrollArea*>(JvPageControl1->currentWidget())->widget());
  // The tree shows where the page is, however it was reached (search, opening, a click).
  QTreeWidgetItem* current = TreeView1->currentItem();
  if (current == nullptr || current->data(0, kPageRole).toInt() != page)
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
      if (QTreeWidgetItem* item = core::FindPageTreeItem(TreeView1->topLevelItem(i), page)) {
        TreeView1->setCurrentItem(item);
        break;
      }
  Label_cf->setText(GetSystemDataPagePath(page));
  ShowControlHelp(page);
  CurrentPageHelp = SelectPageHelpFile(page);
  if (page == 31 || page == 100 || page == 101) {
    session_.markIndexStale();
    updateControls();
  }
  return true;
}

int TFormDatSys::CurrentPage() const {
  for (auto it = pageIndex_.cbegin(); it != pageIndex_.cend(); ++it)
    if (it.value() == JvPageControl1->currentIndex()) return it.key();
  return 0;
}

void TFormDatSys::TreeView1Click(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  if (!ShowSystemDataPage(item->data(0, kPageRole).toInt())) return;
  Label_cf->setText(item->text(0));
  TreeView1->setCurrentItem(item);
}

void TFormDatSys::Edit_CercaChange(const QString& text) {
  if (core::TrimControls(text).isEmpty()) return;  // blanks keep the previous results
  ListBox_Cerca->clear();
  ListBox_CercaInt.clear();
  for (const SearchResult& r : session_.search(controls_, text)) {
    ListBox_Cerca->addItem(r.shown);
    ListBox_CercaInt.append(r.line);
  }
}

void TFormDatSys::ListBox_CercaClick(int row) {
  if (row < 0 || row >= ListBox_CercaInt.size()) return;
  const int page = SearchResultPage(ListBox_CercaInt.at(row));
  if (ShowSystemDataPage(page)) Label_cf->setText(GetSystemDataPagePath(page));
}

void TFormDatSys::ShowControlHelp(int number) {
  core::LoadFormPageHelpPanel(*RichEdit1->document(), CheckBox27->isChecked(), kSystemDataFormName, number);
}

void TFormDatSys::ClickButton(const QString& name) {
  if (loading_) return;
  loading_ = true;
  if (session_.isSwatch(name)) session_.setColour(name, core::ChooseColour(session_.colour(name), this));
  session_.clickButton(controls_, name);
  loading_ = false;
  paintPageExtras();
}

void TFormDatSys::paintPageExtras() {
  for (const FormControl& f : SystemDataControls()) {
    QWidget* w = controls_.widget(f.name);
    if (session_.isSwatch(f.name)) {
      // The swatch shows its colour as its face, so it reads as a colour, not as a blank button.
      auto* swatch = static_cast<QPushButton*>(w);
      QPixmap face(36, 14);
      face.fill(core::ColourFromWindows(session_.colour(f.name)));
      swatch->setIcon(QIcon(face));
      swatch->setIconSize(face.size());
      swatch->setFixedSize(48, 22);
    }
    if (auto* grid = qobject_cast<QTableWidget*>(w)) FitGridHeight(*grid);
  }
  if (QWidget* pecStep = controls_.widget(QStringLiteral("CheckBox_FtPaPec")))
    pecStep->setProperty(kHelpNumber, CurrentSystemDataHelpNumber(controls_, QStringLiteral("CheckBox_FtPaPec")));
  // The menu preview picture, when the logic found it.
  if (auto* image = controls_.as<QLabel>(QStringLiteral("Image4"))) {
    const QString file = image->text();
    if (!file.isEmpty()) image->setPixmap(QPixmap(file));
  }
  if (auto* area = qobject_cast<QScrollArea*>(JvPageControl1->currentWidget())) RelayoutPage(*area->widget());
}

void TFormDatSys::BitBtn1Click() {
  confirmed_ = true;
  accept();
}

void TFormDatSys::showEnlargedHelp() {
  utilities::ShowCurrentHelpPage();
  ShowControlHelp(-1);
}

// Radio groups, combo boxes and the backup dates carry the first line of their help and its
// number as hint, so resting on one also shows its help.
void TFormDatSys::setNumberedHints() {
  for (const FormControl& f : SystemDataControls())
    if (f.kind == ControlKind::RadioGroup || f.kind == ControlKind::Combo ||
        f.name.startsWith(QLatin1String("DateTimePicker")))
      setHelpHint(f.name, HintNumber::With);
  ShowControlHelp(CurrentPage());
}

void TFormDatSys::setHelpHint(const QString& name, HintNumber number) {
  const int help = SystemDataHelpNumber(name);
  ShowControlHelp(help);
  QTextDocument* panel = RichEdit1->document();
  if (panel->blockCount() <= 1) return;
  const QString first = panel->firstBlock().text();
  controls_.widget(name)->setToolTip(number == HintNumber::With ? core::NumberedHelpHint(first, help) : first);
}

void TFormDatSys::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, objectName());
  positionLoaded_ = true;
  if (width() < kMinimumWidth) resize(kMinimumWidth, height());
  const int stored = core::Customisation().SettingsPanelWidth;
  const int panel = qBound(width() / 4 - 11, stored > 0 ? stored : 240, width() / 2);
  splitter_->setSizes({panel, width() - panel});
  setNumberedHints();
}

bool TFormDatSys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
      if (auto* w = qobject_cast<QWidget*>(watched)) {
        const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event);
        const QVariant number = pointer ? HelpNumberUnder(*w, pointer->position().toPoint()) : w->property(kHelpNumber);
        if (number.isValid()) ShowControlHelp(number.toInt());
      }
      break;
    case QEvent::ToolTip:
      if (auto* w = qobject_cast<QWidget*>(watched))
        if (const int number = core::HelpPageOfHint(w->toolTip()); number > 0) ShowControlHelp(number);
      break;
    case QEvent::MouseButtonPress:
      if (watched->objectName().startsWith(QLatin1String("Edit_a"))) ClickButton(watched->objectName());
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == RichEdit1->viewport() || watched == Label50) showEnlargedHelp();
      if (qobject_cast<QLineEdit*>(watched) && watched->property(kHelpNumber).isValid() && !loading_) {
        loading_ = true;
        session_.doubleClickField(controls_, watched->objectName());
        loading_ = false;
      }
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormDatSys::done(int result) {
  session_.writeSettingsSearchFile(controls_);
  if (positionLoaded_) core::KeepWindowPosition(*this, objectName(), position_);
  core::Customisation().SettingsPanelWidth = leftPanel_->width();
  QDialog::done(result);
}

void InstallSystemDataForm() {
  static Dialog dialog;  // the window, installed once for the run
  InstallSystemDataDialog(&dialog);
}

}  // namespace setup
