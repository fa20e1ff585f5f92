// TFormSysFat: the frame, its navigation, search and buttons; the pages are built from the
// control table.
#include "entry/forms/document_parameters_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/form_page_help_hook.h"
#include "core/format_code_chooser.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"
#include "core/forms/invio_button.h"
#include "core/forms/page_tree_items.h"
#include "core/forms/read_only_window.h"
#include "core/forms/screen_fit.h"
#include "core/forms/search_box.h"
#include "core/forms/window_colours_form.h"
#include "core/help_window.h"
#include "core/routine_calls.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/window_colours.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "entry/document_parameters_dialog.h"
#include "entry/forms/control_page_builder.h"
#include "entry/parameter_form_pages.h"
#include "entry/parameter_grid_files.h"
#include "entry/stock_hooks.h"

namespace entry {

namespace document_parameters_form {

// The page number travels under this one role both in the tree items and in the rows of the search
// list, so a click in either place ends in ShowPage with the same kind of value.
constexpr int kPageRole = core::kPageTreeRole;
// Applied in showEvent after the stored position is restored, so a narrower size kept from an
// earlier session is widened to this.
constexpr int kMinimumWidth = 620;
constexpr int kDefaultWidth = 1040;
constexpr int kDefaultHeight = 690;

// The widgets of the kinds this window makes its own way; the page builder makes the others.
QWidget* NewPageControl(const FormControl& f, QWidget* parent) {
  switch (f.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(f.caption, parent);
      // A wrapping label can shrink to a narrow, tall column; the minimum width keeps long notes
      // readable on the page.
      if (f.wrap) {
        label->setWordWrap(true);
        label->setMinimumWidth(560);
      }
      return label;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(f.caption, parent);
      button->setFlat(f.name.startsWith(QLatin1String("Label")));  // a caption that acts as a link
      return button;
    }
    case ControlKind::Combo:
    case ControlKind::ComboText: {
      auto* combo = new QComboBox(parent);
      // The two combo kinds differ only here: ComboText also accepts text that is not in its list.
      combo->setEditable(f.kind == ControlKind::ComboText);
      combo->addItems(f.items);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      // Keeps a combo with no items, or with very short ones, from collapsing, since the policy
      // above sizes it to its contents.
      combo->setMinimumContentsLength(8);
      return combo;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(parent);
      // Room for f.columns letters "n" plus 16 pixels of margin, never below 160. With an "n" of 8
      // pixels, 20 columns give 176, while 10 columns give 96 and are raised to 160.
      const int whole = edit->fontMetrics().horizontalAdvance(QString(f.columns, u'n')) + 16;
      edit->setMinimumWidth(std::max(160, whole));
      return edit;
    }
    case ControlKind::Number: {
      // A plain text field, not a spin box, so any text can be typed; connectControls has
      // NormalizeNumberEdit tidy it when editing finishes.
      auto* edit = new QLineEdit(parent);
      edit->setFixedWidth(90);
      edit->setAlignment(Qt::AlignRight);
      return edit;
    }
    case ControlKind::Grid: {
      auto* grid = new QTableWidget(parent);
      // For a grid the table's items are the column titles, not choices. Cells start editable
      // here, and connectControls later locks the columns the user must not type in.
      core::SetUpGrid(*grid, {.titles = f.items, .readOnly = false, .styled = true});
      grid->setMinimumHeight(150);
      return grid;
    }
    case ControlKind::RichText: {
      auto* edit = new QTextEdit(parent);
      edit->setAcceptRichText(true);
      edit->setMinimumHeight(140);
      return edit;
    }
    default: return nullptr;
  }
}

const ControlPageLayout& PageLayout() {
  // Built on the first call and kept for the run, so the reference handed to each page's builder
  // stays valid.
  static const ControlPageLayout layout{.flow = BoxFlow::OwnRows,
                                        .pageSpacing = 4,
                                        .rowSpacing = 6,
                                        .groupSpacing = 3,
                                        .radioSpacing = 2,
                                        .widestLeadingLabel = 280,
                                        .create = NewPageControl};
  return layout;
}

}  // namespace document_parameters_form

using namespace document_parameters_form;

// The order of the steps matters. Pages must exist before the session fills them; the tree comes
// after them because selecting its first page goes through ShowPage, which needs pageIndex_ and
// the grids; the controls are connected after the fill, so loading the values does not run the
// rules.
TFormSysFat::TFormSysFat(DocumentParametersSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("TFormSysFat"));
  setWindowTitle(QStringLiteral("Parametri Documento"));
  buildFrame();
  buildPages();
  filling_ = true;
  session_.fill(controls_);
  filling_ = false;
  buildTree();
  connectControls();
  recolourModules();
  setWindowTitle(session_.windowCaption());
  CheckBox27->setChecked(ParameterForm().ShowHelpPanels);
  // setChecked emits toggled only when the state changes, and a new check box starts unticked.
  // With the setting off no signal comes, so the help panel has to be hidden explicitly.
  RichEdit1->setVisible(CheckBox27->isChecked());
  Button_imp->setVisible(session_.importVisible());
  CheckBox_Imp->setVisible(session_.importVisible());
  TabPanel7->setCurrentIndex(0);
  TreeView1->setFocus();
  resize(kDefaultWidth, kDefaultHeight);
  core::InvioPresses(*this, *BitBtn1);
  if (session_.readOnly()) {
    // Every page may be read; what writes (OK, the imports, the defaults, a layout, a text file,
    // the windows of other settings) is off.
    core::MakeReadOnly(*this, {BitBtn1, Button_imp, CheckBox_Imp, Button_def2});
    // These are looked up by name because the page builder made them from the control table; a
    // name the table does not have is passed over.
    for (const char* name : {"Button_SalvaTesto", "BitBtn_ImpCsv", "Label_ConfLotto"})
      if (QWidget* w = controls_.widget(QLatin1String(name))) w->setEnabled(false);
    for (int module = 1; module <= 6; ++module)
      if (QWidget* w = controls_.widget(QStringLiteral("Button_Mod%1").arg(module))) w->setEnabled(false);
  }
}

// Lays out the fixed part of the window: tree and search tabs on the left, page stack and help
// panel on the right, buttons below. The stack stays empty until buildPages, and the handlers
// connected here run only on later signals, when controls_ is complete.
void TFormSysFat::buildFrame() {
  auto* layout = new QVBoxLayout(this);
  splitter_ = new QSplitter(this);
  layout->addWidget(splitter_, 1);

  TabPanel7 = new QTabWidget(splitter_);
  TabPanel7->setObjectName(QStringLiteral("Panel7"));
  TreeView1 = new QTreeWidget;
  TreeView1->setHeaderHidden(true);
  TabPanel7->addTab(TreeView1, QStringLiteral("Gruppi"));
  auto* search = new QWidget;
  auto* searchLayout = new QVBoxLayout(search);
  EditCerca = new QLineEdit(search);
  ListCerca = new QListWidget(search);
  // Each caption found shows whole, wrapped in the list's width.
  ListCerca->setWordWrap(true);
  ListCerca->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lays the rows out again whenever the list changes width, so the wrapping follows the splitter.
  ListCerca->setResizeMode(QListView::Adjust);
  searchLayout->addWidget(EditCerca);
  searchLayout->addWidget(ListCerca, 1);
  TabPanel7->addTab(search, QStringLiteral("Cerca"));

  auto* right = new QWidget(splitter_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  Label_cf = new QLabel(right);
  QFont bold = Label_cf->font();
  bold.setBold(true);
  Label_cf->setFont(bold);
  rightLayout->addWidget(Label_cf);
  JvPageControl1 = new QStackedWidget(right);
  rightLayout->addWidget(JvPageControl1, 1);
  LabelHelp = new QLabel(QStringLiteral("Help"), right);
  rightLayout->addWidget(LabelHelp);
  RichEdit1 = new QTextBrowser(right);
  RichEdit1->setMaximumHeight(70);
  rightLayout->addWidget(RichEdit1);
  // Only the right side stretches, so enlarging the window widens the pages and leaves the tree as
  // it was.
  splitter_->setStretchFactor(1, 1);
  // 260 + 780 makes up kDefaultWidth (1040). showEvent replaces this split when a panel width was
  // stored.
  splitter_->setSizes({260, 780});

  core::PaintBackground(*this, core::WindowColours().WindowColor);
  auto* buttonPanel = new QWidget(this);
  core::PaintBackground(*buttonPanel, core::WindowColours().PanelColor);
  layout->addWidget(buttonPanel);
  auto* buttons = new QHBoxLayout(buttonPanel);
  buttons->setContentsMargins(0, 4, 0, 0);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn5 = new QPushButton(QStringLiteral("Help"), this);
  Button_imp = new QPushButton(QStringLiteral("Importa"), this);
  CheckBox_Imp = new QCheckBox(QStringLiteral("da file"), this);
  Button_def2 = new QPushButton(QStringLiteral("Ripristina"), this);
  CheckBox27 = new QCheckBox(QStringLiteral("Help"), this);
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  Button_HelpBig = new QPushButton(QStringLiteral("+"), this);
  Button_HelpBig->setToolTip(QStringLiteral("Ingrandisce la finestra dell'Help"));
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn5, Button_imp, CheckBox_Imp, Button_def2})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(CheckBox27);
  buttons->addWidget(Button_HelpBig);
  // Registering these three lets the session reach them by name. It also makes connectControls
  // wire them: after their own handlers below, a click on Button_imp or Button_def2 goes on to
  // ClickButton, matches no branch there and so ends in applyRules.
  controls_.add(QStringLiteral("Button_imp"), Button_imp);
  controls_.add(QStringLiteral("CheckBox_Imp"), CheckBox_Imp);
  controls_.add(QStringLiteral("Button_def2"), Button_def2);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormSysFat::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn5, &QPushButton::clicked, this,
          [this] { core::ShowHelpPage(ParameterHelpPage(session_.kind(), CurrentPage())); });
  // The panel's page enlarged in the viewer, by the button or a double click on "Help".
  connect(Button_HelpBig, &QPushButton::clicked, this, [] { core::OpenCurrentHelpPage(); });
  // A QLabel has no double-click signal, so the event is caught in eventFilter.
  LabelHelp->installEventFilter(this);
  // The choice is written to the shared settings at once and does not wait for OK; the constructor
  // reads it back the next time the window opens.
  connect(CheckBox27, &QCheckBox::toggled, this, [this](bool on) {
    ParameterForm().ShowHelpPanels = on;
    RichEdit1->setVisible(on);
  });
  // filling_ stays up while the session rewrites the controls. Otherwise each changed box or combo
  // would run the rules on a half-imported page, and each changed cell of the extra columns would
  // be stored.
  connect(Button_imp, &QPushButton::clicked, this, [this] {
    filling_ = true;
    if (CheckBox_Imp->isChecked())
      session_.importFromFile(controls_);
    else
      session_.importFromSeries(controls_);
    filling_ = false;
    recolourModules();
  });
  // Guarded like the import: the defaults go in as one block, and only then is the default module
  // highlighted again.
  connect(Button_def2, &QPushButton::clicked, this, [this] {
    filling_ = true;
    session_.restoreDefaults(controls_);
    filling_ = false;
    recolourModules();
  });
  // Needed besides currentItemChanged: when a search has opened a page that has no tree item, the
  // old item is still current, and clicking it must bring its page back although the current item
  // does not change.
  connect(TreeView1, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ShowPage(item->data(0, kPageRole).toInt()); });
  // Covers moves with the keyboard. The item is null when the tree loses its current item, for
  // instance while being cleared.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) ShowPage(item->data(0, kPageRole).toInt());
  });
  connect(EditCerca, &QLineEdit::textChanged, this, &TFormSysFat::SetSearchText);
  connect(ListCerca, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListCercaClick(ListCerca->row(item)); });
  core::FocusSearchBoxOnItsTab(*TabPanel7, *EditCerca);
  // The hits are rebuilt from the text now in the box before the first one is opened, so the page
  // opened belongs to what the user sees typed.
  core::MakeSearchBox(*EditCerca, [this] {
    SetSearchText(EditCerca->text());
    core::OpenFirstMatch(*ListCerca, [this](int row) { ListCercaClick(row); });
  });
}

// Gives each page its own scroll area in the stack and scans the whole control table for it.
// Controls are added in table order, so the order of the table's entries decides the order the
// builder receives them in.
void TFormSysFat::buildPages() {
  for (const ParameterPage& page : ParameterPages()) {
    auto* scroll = new QScrollArea(JvPageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* widget = new QWidget;
    widget->setObjectName(QStringLiteral("TabSheet%1").arg(page.number));
    // The same 600 + number that ShowPage uses as help topic; page 12, for example, carries 612.
    // Change both together.
    widget->setProperty("tag", 600 + page.number);
    ControlPageBuilder builder(widget, controls_, PageLayout());
    for (const FormControl& f : ParameterFormControls())
      if (f.page == page.number) builder.add(f);
    builder.finish();
    scroll->setWidget(widget);
    // Page numbers are not stack positions: addWidget returns the position, and this map is what
    // ShowPage and CurrentPage translate with.
    pageIndex_.insert(page.number, JvPageControl1->addWidget(scroll));
  }
}

// The nodes depend on the document kind, the e-invoice kind and the sales kind, while the stack
// holds all pages. A page can therefore exist, and be opened by a search, without having an item
// here.
void TFormSysFat::buildTree() {
  TreeView1->clear();
  const ParameterFormContext& x = session_.context();
  for (const ParameterTreeNode& node : ParameterTree(x.kind, x.eInvoiceKind, x.salesKind))
    TreeView1->addTopLevelItem(core::NewPageTreeItem(node));
  TreeView1->expandAll();
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* item = core::FindPageTreeItem(TreeView1->topLevelItem(i), kFirstParameterPage)) {
      TreeView1->setCurrentItem(item);
      ShowPage(kFirstParameterPage);
    }
}

// Wires the page controls by type and by name. It has to run after the session's fill, and a
// control added to controls_ later would get none of these connections.
void TFormSysFat::connectControls() {
  for (auto it = controls_.all().cbegin(); it != controls_.all().cend(); ++it) {
    const QString& name = it.key();
    QWidget* w = it.value();
    // Takes no arguments, so the same lambda serves toggled, currentIndexChanged and idToggled
    // alike.
    auto rules = [this] { applyRules(); };
    if (auto* check = qobject_cast<QCheckBox*>(w)) connect(check, &QCheckBox::toggled, this, rules);
    if (name.startsWith(QLatin1String("CheckBox_St")))
      connect(qobject_cast<QCheckBox*>(w), &QCheckBox::toggled, this, [this] {
        // The general rule handler was connected first, so applyRules has already run and lowered
        // filling_ by now. The flag is still up only when the box was changed by a fill, an import
        // or the rules themselves, and then the answers are left alone.
        if (!filling_) session_.clearUnlabelledAnswers(controls_);
      });
    if (auto* radio = qobject_cast<QRadioButton*>(w)) connect(radio, &QRadioButton::toggled, this, rules);
    if (auto* combo = qobject_cast<QComboBox*>(w)) connect(combo, &QComboBox::currentIndexChanged, this, rules);
    // Only these two spin boxes feed the deadline descriptions. There is no filling_ check, so the
    // texts also follow values set by an import or by the defaults.
    if (auto* spin = qobject_cast<QSpinBox*>(w);
        spin && (name == QLatin1String("SpinEdit5") || name == QLatin1String("SpinEdit1_scf")))
      connect(spin, &QSpinBox::valueChanged, this, [this] { session_.refreshDeadlineDescriptions(controls_); });
    // A radio group is a group box marked with the "radioGroup" property and must own a
    // QButtonGroup. Choosing another option emits idToggled twice, for the button going off and
    // the one coming on, so the rules run twice.
    if (auto* box = qobject_cast<QGroupBox*>(w); box && box->property("radioGroup").toBool())
      connect(box->findChild<QButtonGroup*>(), &QButtonGroup::idToggled, this, rules);
    if (auto* button = qobject_cast<QPushButton*>(w); button && !qobject_cast<QCheckBox*>(w))
      connect(button, &QPushButton::clicked, this, [this, name] { ClickButton(name); });
    // editingFinished fires on Enter or on leaving the field, not at each key, so a half-typed
    // number is not rewritten under the user's hands.
    if (auto* edit = qobject_cast<QLineEdit*>(w);
        edit && FindFormControl(name) && FindFormControl(name)->kind == ControlKind::Number)
      connect(edit, &QLineEdit::editingFinished, this,
              [this, name] { NormalizeNumberEdit(controls_, name, session_.context()); });
    if (auto* table = qobject_cast<QTableWidget*>(w))
      connect(table, &QTableWidget::cellDoubleClicked, this,
              [this, name](int row, int column) { gridDoubleClicked(name, row, column); });
  }
  // A double click on a VAT rate chooses it from the VAT table.
  for (const char* vat : {"Edit4", "Edit6", "Edit12"})
    controls_.widget(QString::fromLatin1(vat))->installEventFilter(this);
  // "Avvisare se vuoto" for a row with a label only.
  for (const char* grid : {"StringGrid1", "StringGrid_FE"}) {
    // The second grid's controls have the same names plus "FE", so "Button_AvvSi" becomes
    // "Button_AvvSiFE".
    const QString suffix = QLatin1String(grid) == QLatin1String("StringGrid_FE") ? QStringLiteral("FE") : QString();
    auto* table = controls_.as<QTableWidget>(QString::fromLatin1(grid));
    auto enableMarks = [this, table, suffix](int row) {
      // Row -1, meaning no current cell, a missing item and a label made only of spaces all count
      // as unlabelled and disable the three controls.
      const bool labelled = row >= 0 && table->item(row, 1) && !table->item(row, 1)->text().trimmed().isEmpty();
      for (const QString& name :
           {QStringLiteral("Label_Avv"), QStringLiteral("Button_AvvSi"), QStringLiteral("Button_AvvNo")})
        controls_.setEnabled(name + suffix, labelled);
    };
    // The signal carries four numbers; the lambda takes just the first, the new current row.
    connect(table, &QTableWidget::currentCellChanged, this, enableMarks);
    // No signal has come yet for the row that is current at the start, so the state is set once by
    // hand.
    enableMarks(table->currentRow());
  }
  // Typing an address ticks its box.
  const std::pair<const char*, const char*> addressBoxes[] = {{"Edit_Cc", "CheckBox_Cc"},
                                                              {"Edit_Ccn", "CheckBox_Ccn"},
                                                              {"Edit_Ccp", "CheckBox_Ccp"},
                                                              {"Edit_Ccnp", "CheckBox_Ccnp"}};
  for (const auto& [edit, box] : addressBoxes) {
    const QString boxName = QString::fromLatin1(box);
    // textEdited comes only from the user's typing, not from setText, so loading a stored address
    // does not tick the box.
    connect(controls_.as<QLineEdit>(QString::fromLatin1(edit)), &QLineEdit::textEdited, this,
            [this, boxName](const QString& text) {
              // The last character must lie between "0" (48) and "z" (122). Typing "a" (97) ticks
              // the box at once, while a text ending in a space (32) or a full stop (46) changes
              // nothing. Clearing the field does not untick it.
              if (!text.isEmpty() && text.back().unicode() >= 48 && text.back().unicode() <= 122)
                controls_.setChecked(boxName, true);
            });
  }
  // Goes straight to the shared document parameters on every toggle, an import's included, without
  // waiting for OK.
  connect(controls_.as<QCheckBox>(QStringLiteral("CheckBox_Bloc")), &QCheckBox::toggled, this,
          [](bool on) { documents::DocParams().DocLockQuestionLabels = on; });
  auto* freeGrid = controls_.as<QTableWidget>(QStringLiteral("StringGrid1"));
  connect(controls_.as<QCheckBox>(QStringLiteral("CheckBox25")), &QCheckBox::toggled, this, [this, freeGrid](bool on) {
    controls_.setCaption(QStringLiteral("CheckBox25"),
                         on ? QStringLiteral("Modifica") : QStringLiteral("Modifica etichette"));
    // Column 1 holds the labels. It can be typed in only while the box is ticked; the other
    // columns keep their flags.
    for (int r = 0; r < freeGrid->rowCount(); ++r)
      if (QTableWidgetItem* item = freeGrid->item(r, 1))
        item->setFlags(on ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
  });
  // Locks columns 0, 1 and 3, so the user types only in column 2, the answers. Rows without an
  // item are skipped. In StringGrid1 the labels are unlocked again by CheckBox25.
  for (const char* name : {"StringGrid1", "StringGrid_FE"}) {
    auto* table = controls_.as<QTableWidget>(QString::fromLatin1(name));
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c : {0, 1, 3})
        if (QTableWidgetItem* item = table->item(r, c)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  }
  auto* extra = controls_.as<QTableWidget>(QStringLiteral("StringGrid_ColAgg"));
  // cellChanged also fires for cells written by the program, so the flag is what separates the
  // user's edit, which is stored immediately, from a fill or a paste.
  connect(extra, &QTableWidget::cellChanged, this, [this] {
    if (!filling_) session_.storeColumnSetup(controls_);
  });
}

// The rules may change boxes and combos whose signals lead straight back here. The flag makes
// those nested calls return at once, so one user action gives one pass rather than a recursion.
void TFormSysFat::applyRules() {
  if (filling_) return;
  filling_ = true;
  session_.applyRules(controls_);
  filling_ = false;
  // The rules may have altered the controls, so the next search rebuilds its index instead of
  // using the old one.
  rulesSinceIndex_ = true;
  recolourModules();
}

// Highlights the field of the module now used by default and clears the other five. With module 3,
// Edit_3 gets the colour and the rest an empty style; a number outside 1 to 6 leaves none
// highlighted. All six fields must exist, as they are not checked.
void TFormSysFat::recolourModules() {
  const int defaultModule = DefaultPrintModuleShown(controls_);
  for (int k = 1; k <= 6; ++k) {
    QWidget* edit = controls_.widget(QStringLiteral("Edit_%1").arg(k));
    edit->setStyleSheet(k == defaultModule ? QStringLiteral("QLineEdit { background: %1; }")
                                                 .arg(core::ColourFromWindows(core::kChoiceHighlightColor).name())
                                           : QString());
  }
}

// Gives -1 both for a name that is not a table and for a table with no current cell; ClickButton
// passes that on to the session unchanged.
int TFormSysFat::currentGridRow(const QString& grid) const {
  auto* table = controls_.as<QTableWidget>(grid);
  return table ? table->currentRow() : -1;
}

// Chooses the action from the control's name. In the grid actions the flag is false for
// StringGrid1 and true for StringGrid_FE. For the print modules the number is what follows the
// ten-character prefix: "Button_Mod3" gives 3. A name that matches nothing still gets the closing
// applyRules.
void TFormSysFat::ClickButton(const QString& name) {
  // Up for the whole action, so the many controls one button may change do not each run the rules
  // or store the extra columns.
  filling_ = true;
  auto& s = session_;
  auto& c = controls_;
  if (name == QLatin1String("Button4"))
    TogglePostings(c, s.context());
  else if (name == QLatin1String("Button_Copia"))
    s.copyGrid(c, false);
  else if (name == QLatin1String("Button_Incolla"))
    s.pasteGrid(c, false, false);
  else if (name == QLatin1String("Button_Unisci"))
    s.pasteGrid(c, false, true);
  else if (name == QLatin1String("Button_CopiaFE"))
    s.copyGrid(c, true);
  else if (name == QLatin1String("Button_IncollaFE"))
    s.pasteGrid(c, true, false);
  else if (name == QLatin1String("Button_UnisciFE"))
    s.pasteGrid(c, true, true);
  else if (name == QLatin1String("Button_AvvSi"))
    s.setWarnIfEmpty(c, false, currentGridRow(QStringLiteral("StringGrid1")), true);
  else if (name == QLatin1String("Button_AvvNo"))
    s.setWarnIfEmpty(c, false, currentGridRow(QStringLiteral("StringGrid1")), false);
  else if (name == QLatin1String("Button_AvvSiFE"))
    s.setWarnIfEmpty(c, true, currentGridRow(QStringLiteral("StringGrid_FE")), true);
  else if (name == QLatin1String("Button_AvvNoFE"))
    s.setWarnIfEmpty(c, true, currentGridRow(QStringLiteral("StringGrid_FE")), false);
  else if (name == QLatin1String("Button_DtDef"))
    s.assignDefaultLabels(c);
  else if (name == QLatin1String("Label3_Mm"))
    s.chooseWarehouse(c);
  else if (name == QLatin1String("Label_ConfLotto"))
    OpenLotSettings();
  else if (name == QLatin1String("BitBtn_ImpCsv"))
    core::calls::ShowCsvImportParameters({.kind = s.kind(), .series = documents::CurrentSeriesIndexOf(s.kind())});
  else if (name.startsWith(QLatin1String("Button_Mod")))
    s.editModuleLayout(c, name.mid(10).toInt());
  else if (name.startsWith(QLatin1String("Button_Sfo")))
    s.browseModuleLayout(c, name.mid(10).toInt());
  else if (name == QLatin1String("Button_Campi"))
    s.pickAnswerField(c, false, currentGridRow(QStringLiteral("StringGrid1")));
  else if (name == QLatin1String("Button_Risposte"))
    s.pickDefaultAnswer(c, false, currentGridRow(QStringLiteral("StringGrid1")));
  else if (name == QLatin1String("Button_Tabella"))
    s.pickAnswerFromTable(c, false, currentGridRow(QStringLiteral("StringGrid1")));
  else if (name == QLatin1String("Button_Ricava"))
    s.deriveAnswers(c);
  else if (name == QLatin1String("Button_CampiFE"))
    s.pickAnswerField(c, true, currentGridRow(QStringLiteral("StringGrid_FE")));
  else if (name == QLatin1String("Button_RisposteFE"))
    s.pickDefaultAnswer(c, true, currentGridRow(QStringLiteral("StringGrid_FE")));
  else if (name == QLatin1String("Button_TabellaFE"))
    s.pickAnswerFromTable(c, true, currentGridRow(QStringLiteral("StringGrid_FE")));
  else if (name == QLatin1String("Button_Ogg"))
    s.pickMailSubject(c);
  else if (name == QLatin1String("Button_SalvaTesto"))
    s.saveEmailTextsAs(c);
  else if (name == QLatin1String("Button_LeggiTesto"))
    s.loadEmailTextsFrom(c);
  else if (name == QLatin1String("BitBtn8"))
    s.copyColumnSetup(c), c.setShown(QStringLiteral("BitBtn9"), true);
  else if (name == QLatin1String("BitBtn9"))
    s.pasteColumnSetup(c);
  else if (name == QLatin1String("Button_ClSu") || name == QLatin1String("Button_ClGiu")) {
    auto* table = c.as<QTableWidget>(QStringLiteral("StringGrid_ClOrd"));
    const int row = table->currentRow();
    const int step = name == QLatin1String("Button_ClSu") ? -1 : 1;
    MoveColumnOrderRow(c, row, step);
    // Keeps the selection on the row just moved, so repeated clicks carry it further. At an edge
    // it stays put: in a table of 5 rows, moving row 4 down would give 5, which fails the check.
    if (row + step >= 0 && row + step < table->rowCount()) table->setCurrentCell(row + step, 1);
  } else if (name == QLatin1String("Button_ClStd")) {
    RestoreStandardColumnOrder(c, s.context(), core::SystemData().ExtraColumnNames);
  } else if (name == QLatin1String("Button_SelFile")) {
    // The chosen name comes back through the shared file dialog state, so it is read straight
    // away. When nothing is chosen the field keeps its text.
    if (core::ChooseFileToOpenFiltered(QStringLiteral("Nome File"), c.text(QStringLiteral("Edit_SelFile")), QString(),
                                       QString(), QStringLiteral("File|*.*")))
      c.setText(QStringLiteral("Edit_SelFile"), core::FileDialogs().ChosenFileName);
  } else if (name.startsWith(QLatin1String("Button_Prz1")) || name.startsWith(QLatin1String("Button_Qta"))) {
    // Drops the seven characters of "Button_" to find the matching field: "Button_Qta" leads to
    // "Edit_Qta".
    const QString edit = QStringLiteral("Edit_") + name.mid(7);
    QString formula = c.text(edit);
    core::PickFormula(formula, formula);
    // The formula goes back in capitals even if it was not changed; the column formulas in
    // gridDoubleClicked are stored as they come.
    c.setText(edit, formula.toUpper());
  }
  // Must be lowered before applyRules, which returns at once while the flag is up and would leave
  // the page out of step with the action.
  filling_ = false;
  applyRules();
}

// Works on the row that was double-clicked. filling_ is not raised, so a change made here in the
// extra columns reaches storeColumnSetup through cellChanged without a further step.
void TFormSysFat::gridDoubleClicked(const QString& grid, int row, int column) {
  if (grid == QLatin1String("StringGrid1") || grid == QLatin1String("StringGrid_FE")) {
    session_.pickAnswerFromTable(controls_, grid == QLatin1String("StringGrid_FE"), row);
    return;
  }
  if (grid != QLatin1String("StringGrid_ColAgg")) return;
  QAbstractItemModel& model = controls_.grid(grid);
  if (column == 3) {
    // Rows count from 0 but the title from 1, so row 0 shows "N.1". The number under Qt::UserRole
    // is the real format code, 0 if none was set; the cell's text is only its description.
    const int code = core::ChooseFormatCode(QStringLiteral("Colonna Aggiuntiva N.%1").arg(row + 1),
                                            model.data(model.index(row, 3), Qt::UserRole).toInt());
    model.setData(model.index(row, 3), code, Qt::UserRole);
    // Code 0 means no format and shows as an empty cell. Code and text must be written together,
    // or the cell would describe another format.
    SetGridCell(model, row, 3, code == 0 ? QString() : core::DescribeFormatCode(code));
  } else if (column == 2 && controls_.checked(QStringLiteral("CheckBox32"))) {
    // Column 2 is treated as a formula only while CheckBox32 is ticked; otherwise the double click
    // does nothing beyond the grid's own editing.
    QString formula = GridCell(model, row, 2);
    core::PickFormula(formula, formula);
    SetGridCell(model, row, 2, formula);
  }
}

// Single way to change page, for tree, search and start-up. Selecting the tree item emits
// currentItemChanged, which calls back here; by then the item is the current one, so the nested
// call selects nothing and the recursion stops.
void TFormSysFat::ShowPage(int page) {
  // Also absorbs the 0 read from a tree item that carries no page number.
  if (!pageIndex_.contains(page)) return;
  JvPageControl1->setCurrentIndex(pageIndex_.value(page));
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* item = core::FindPageTreeItem(TreeView1->topLevelItem(i), page);
        item && item != TreeView1->currentItem())
      TreeView1->setCurrentItem(item);
  Label_cf->setText(PagePath(page, session_.kind()));
  // The page's help topic is 600 + its number (610 ... 665).
  core::LoadFormPageHelpPanel(*RichEdit1->document(), CheckBox27->isChecked(), QStringLiteral("FormSysFat"),
                              600 + page);
  // A grid on a page not yet shown may have had no useful width, so its columns are worked out
  // again on each page change.
  sizeGrids();
}

// Reads pageIndex_ backwards, from stack position to page number, for the Help button. Gives 0 if
// no page matches.
int TFormSysFat::CurrentPage() const {
  for (auto it = pageIndex_.cbegin(); it != pageIndex_.cend(); ++it)
    if (it.value() == JvPageControl1->currentIndex()) return it.key();
  return 0;
}

void TFormSysFat::SetSearchText(const QString& text) {
  // The index is built on the first search and reused from one key to the next; it is rebuilt only
  // when it is practically empty or the rules have run since.
  if (searchIndex_.size() < 2 || rulesSinceIndex_) {
    searchIndex_ = session_.searchIndex(controls_, false);
    rulesSinceIndex_ = false;
  }
  ListCerca->clear();
  for (const SearchHit& hit : SearchParameterIndex(searchIndex_, text)) {
    // Passing the list as parent both inserts the item and gives it to the list, so the clear()
    // above deletes the old ones.
    auto* item = new QListWidgetItem(hit.caption, ListCerca);
    item->setData(kPageRole, hit.page);
  }
}

void TFormSysFat::ListCercaClick(int row) {
  const QListWidgetItem* item = ListCerca->item(row);
  if (item == nullptr) return;
  const int page = item->data(kPageRole).toInt();
  ShowPage(page);
  Label_cf->setText(PagePath(page, session_.kind()));
}

void TFormSysFat::BitBtn1Click() {
  if (!session_.confirm(controls_)) return;  // the edits stay: nothing was reported as saved
  // This flag is the result that run() reports; closing the window any other way leaves it unset.
  confirmed_ = true;
  accept();
}

// Shares out each grid's visible width. For a viewport of 800, column 0 gets 56 or its title's
// width if larger, column 1 gets 320, column 3 its title's width, and column 2 what remains. If
// column 3 takes 90, that is 334.
void TFormSysFat::sizeGrids() {
  for (const char* name : {"StringGrid1", "StringGrid_FE"}) {
    auto* table = controls_.as<QTableWidget>(QString::fromLatin1(name));
    const int width = table->viewport()->width();
    // So narrow a viewport means the page has not been laid out yet; the columns wait for the next
    // call.
    if (width < 100) continue;
    table->setColumnWidth(
        0, qMax(core::HeaderTitleWidth(table->horizontalHeader(), table->horizontalHeaderItem(0)->text()),
                width * 7 / 100));
    table->setColumnWidth(1, width * 40 / 100);
    table->setColumnWidth(3, core::HeaderTitleWidth(table->horizontalHeader(), table->horizontalHeaderItem(3)->text()));
    // Has to come last, as it reads back the widths just given to the other three. Below 80 it
    // stops shrinking and the grid scrolls instead.
    table->setColumnWidth(2, qMax(80, width - table->columnWidth(0) - table->columnWidth(1) - table->columnWidth(3)));
  }
  auto* order = controls_.as<QTableWidget>(QStringLiteral("StringGrid_ClOrd"));
  order->setColumnWidth(0, 1);
  order->setColumnWidth(1, qMax(160, order->viewport()->width() - 2));
  auto* extra = controls_.as<QTableWidget>(QStringLiteral("StringGrid_ColAgg"));
  extra->setColumnWidth(0, 40);
  // Takes off the 40 of column 0 and 2 spare pixels. A viewport of 642 leaves 600, shared as 180,
  // 240 and 180; the last column is the remainder, so rounding loses no pixels.
  const int rest = qMax(300, extra->viewport()->width() - 42);
  extra->setColumnWidth(1, rest * 30 / 100);
  extra->setColumnWidth(2, rest * 40 / 100);
  extra->setColumnWidth(3, rest - extra->columnWidth(1) - extra->columnWidth(2));
}

void TFormSysFat::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window returns.
  // Restoring the position then would undo what the user has moved or resized.
  if (event->spontaneous()) return;
  position_ = core::RestoreWindowPosition(*this, objectName());
  if (!position_.fileRead) resize(kDefaultWidth, kDefaultHeight);
  if (width() < kMinimumWidth) resize(kMinimumWidth, height());
  // Comes after the size is settled, since both the restored and the default size may be too large
  // for the present screen.
  core::FitWindowToScreen(*this);
  const int stored = core::Customisation().SettingsPanelWidth;
  // The stored width is held between about a quarter and half of the window: at 1040 wide, from
  // 249 to 520, so a stored 600 asks for 520. A stored value of 0 keeps the initial split.
  if (stored > 0) splitter_->setSizes({qBound(width() / 4 - 11, stored, width() / 2), width() - stored});
  sizeGrids();
}

// Anything watched other than LabelHelp is taken for a VAT field, so another widget given this
// filter needs its own branch. Returning true consumes the double click, and the field does not
// also select a word.
bool TFormSysFat::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == LabelHelp)
      core::OpenCurrentHelpPage();
    else
      session_.pickVatRate(controls_, watched->objectName());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormSysFat::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeGrids();
}

// OK, Annulla and closing the window all pass through here, so position, panel width and search
// file are saved even when the edits are dropped. The sizes are read before QDialog::done hides
// the window.
void TFormSysFat::done(int result) {
  core::KeepWindowPosition(*this, objectName(), position_);
  core::Customisation().SettingsPanelWidth = TabPanel7->width();
  session_.writeSettingsSearchFile(controls_);
  QDialog::done(result);
}

namespace document_parameters_form {

class Dialog : public DocumentParametersDialog {
 public:
  // The form lives only for this call and exec blocks until it closes, so the session must outlive
  // the call. The answer is whether the session accepted the values on OK.
  bool run(DocumentParametersSession& session) override {
    TFormSysFat form(session);
    form.exec();
    return form.Confirmed();
  }
};

}  // namespace document_parameters_form

void InstallDocumentParametersForm() {
  static Dialog dialog;  // the window, installed once for the run
  InstallDocumentParametersDialog(&dialog);
}

}  // namespace entry
