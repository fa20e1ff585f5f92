/*
 * Builds and runs the window in which a print layout's parameters are edited, with one table for
 * each EditorTab and further pages of single values. Two shared models lie behind it:
 * LayoutEditor() holds the tables as text together with the active cell, and PdpLayout() holds the
 * layout itself. FillFromModel shows them and StoreToModel collects what was typed. Row commands
 * run through RunOnGrids and commands on the layout through RunOnLayout, so that typed text is
 * collected before they work and the widgets are refilled after. Rows count from 1 in the state,
 * whose row 0 holds the titles, and from 0 in the widgets. Edit prepares the window, runs it and
 * collects the values after "OK".
 */
#include "printing/forms/form_mod_pdp.h"

#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/form_page_help_hook.h"
#include "core/forms/form_kit.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/shell_dialogs.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/number_format_parse.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/value_tables.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "printing/form_page_help.h"
#include "printing/forms/editor_tab_style.h"
#include "printing/layout_field_texts.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "storage/archive_names.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"

namespace printing {

namespace {

// One key for the object name, the saved window place and the help pages; changing it would no
// longer find the place saved under the old one.
const QString kModPdpFormName = QStringLiteral("FormModPdP");

// The least room beside a tab's caption where the window is narrow: the caption still clear of
// the tab's edges.
constexpr int kLeastTabPadding = 8;

// The colour of a column's texts by its title: "X" maroon, "Y" navy, "L" red.
QColor TitleColour(const QString& title) {
  // The tests are case-sensitive and the first match wins: a title holding both X and L comes out
  // maroon. A title with none of the letters gives an invalid colour, and stateToGrids then leaves
  // the grid's own text colour.
  if (title.contains(u'X')) return QColor(128, 0, 0);
  if (title.contains(u'Y')) return QColor(0, 0, 128);
  if (title.contains(u'L')) return QColor(Qt::red);
  return {};
}

// Tells texts from numbers by a word in the column's title: stateToGrids aligns to the right the
// columns for which this is false. A renamed title can therefore change a column's alignment.
bool TextColumn(const QString& title) {
  for (const char* word : {"Campo", "Carat", "Note", "Disegno", "Prefisso", "Suffisso"})
    if (title.contains(QLatin1String(word))) return true;
  return false;
}

// Apart from Shapes, the tabs share one column scheme: font name, style, size and colour in 5 to 8
// with the alignment in 9, the same set again in 14 to 18, the off switch in 10, prefix and suffix
// in 24 and 25.
bool PlacementTab(EditorTab tab) { return tab != EditorTab::Shapes; }

// A row's cells on the background given, or (colour invalid) on the grid's own: the stripes,
// with the first column of each group of a placement grid a little darker.
void PaintRow(QTableWidget& grid, EditorTab tab, int row, const QColor& colour) {
  // Changing an item's background emits cellChanged like a typed text does, so callers raise
  // filling_ before painting.
  for (int c = 0; c < grid.columnCount(); ++c) {
    QTableWidgetItem* item = grid.item(row, c);
    if (item == nullptr) continue;
    QColor background = colour;
    // A colour given by the caller wins over the group shading, so a marked row is painted evenly
    // from edge to edge.
    if (!background.isValid() && PlacementTab(tab) && (c == 1 || c == 5 || c == 10 || c == 14 || c == 19 || c == 24)) {
      // Column 1 is darkened by half as much (6) as the columns that open the later groups (12).
      const int delta = c == 1 ? -6 : -12;
      background =
          core::ColourFromWindows(int(core::AdjustColorBrightness(quint32(core::SystemData().SalesGridColor), delta)));
    }
    // An empty QVariant removes the cell's own background, which lets the table's alternating
    // stripes show again; a brush of the stripe colour would stay even if the palette changed.
    item->setData(Qt::BackgroundRole, background.isValid() ? QVariant(QBrush(background)) : QVariant());
  }
}

// Column 10 switches a row off when its text begins with S in either case; an empty cell or
// another text leaves the row on.
bool SwitchedOff(const QString& text) { return text.startsWith(u'S') || text.startsWith(u's'); }

}  // namespace

QPushButton* HintedButton(const QString& caption, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setToolTip(hint);
  return b;
}

TFormModPdP::TFormModPdP(QWidget* parent) : QDialog(parent) {
  setObjectName(kModPdpFormName);
  setWindowTitle(QStringLiteral("Modifica Parametri"));
  // The widgets have to exist before a resize reaches the window: resizeEvent uses the tab bar,
  // its style and the grids without null checks.
  build();
  resize(1200, 690);
  core::InvioPressesNothing(*this);
}

void TFormModPdP::build() {
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(buildCommandBar());
  PageControl1 = new QTabWidget(this);
  PageControl1->setUsesScrollButtons(true);  // the tabs' share of the width never widens the window
  // QWidget::setStyle does not take ownership, so the style is made a child of the window and is
  // deleted with it.
  tabStyle_ = new EditorTabStyle;
  tabStyle_->setParent(this);
  PageControl1->tabBar()->setStyle(tabStyle_);
  outer->addWidget(PageControl1, 1);
  // The pages of values scroll where the screen is short (a small screen at a large scale).
  TabDimensioni = core::ScrollingPage(buildDimensionsPage());
  PageControl1->addTab(TabDimensioni, QStringLiteral("Dimensioni"));
  // The EditorTab value is the index into both GridPages and Grids. "Dimensioni" was added first,
  // so the page of value t stands at tab index t + 1.
  for (int t = 0; t < kEditorTabCount; ++t) {
    GridPages[std::size_t(t)] = buildGridPage(EditorTab(t));
    PageControl1->addTab(GridPages[std::size_t(t)], EditorTabCaption(EditorTab(t)));
  }
  TabImmagini = core::ScrollingPage(buildPicturesPage());
  TabPreferenze = core::ScrollingPage(buildPreferencesPage());
  PageControl1->addTab(TabImmagini, QStringLiteral("Immagini"));
  PageControl1->addTab(TabPreferenze, QStringLiteral("Preferenze"));

  auto* bottom = new QHBoxLayout;
  outer->addLayout(bottom);
  ButtonImporta =
      HintedButton(QStringLiteral("Importa"), QStringLiteral("Copia i dati da un'altro file parametri"), this);
  ButtonHelp = HintedButton(QStringLiteral("Help"), {}, this);
  ButtonCalcolatrice = HintedButton(QStringLiteral("Calcolatrice"), {}, this);
  ButtonOk = HintedButton(QStringLiteral("OK"), {}, this);
  ButtonAnnulla = HintedButton(QStringLiteral("Annulla"), {}, this);
  bottom->addWidget(ButtonImporta);
  bottom->addWidget(ButtonHelp);
  bottom->addWidget(ButtonCalcolatrice);
  bottom->addStretch();
  bottom->addWidget(ButtonOk);
  bottom->addWidget(ButtonAnnulla);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonImporta, &QPushButton::clicked, this, [this] { importClick(); });
  connect(ButtonHelp, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("vendite\\stampa_ddt.html")); });
  connect(ButtonCalcolatrice, &QPushButton::clicked, this, [] {
    QString result;
    storage::OpenCalculator(QString(), false, result);
  });
  // Connected after the pages are added: the first addTab already changes the current page, and
  // the handler should not run on a half-built window.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    bool isGrid = false;
    const EditorTab tab = currentGridTab(isGrid);
    // A page of values leaves the active tab and cell as they were; updateCommands then disables
    // or hides the grid commands.
    if (isGrid) {
      LayoutEditor().activeTab = tab;
      QTableWidget* g = Grids[std::size_t(tab)];
      // A grid without a current cell reports -1 for row and column. That becomes row 1, column 1,
      // so the commands start on a real row; column 0, the fixed one, also becomes 1.
      LayoutEditor().activeRow = std::max(1, g->currentRow() + 1);
      LayoutEditor().activeColumn = std::max(1, g->currentColumn());
    }
    updateCommands();
  });
}

QWidget* TFormModPdP::buildCommandBar() {
  auto* bar = new QWidget(this);
  ButtonCarattere = HintedButton(QStringLiteral("Carattere"), {}, bar);
  ButtonAllinea = HintedButton(QStringLiteral("Allinea"), {}, bar);
  ButtonDisegno = HintedButton(QStringLiteral("Disegno"), {}, bar);
  ButtonColore = HintedButton(QStringLiteral("Colore"), {}, bar);
  ButtonDuplica = HintedButton(QStringLiteral("Duplica riga"), {}, bar);
  ButtonCancella = HintedButton(QStringLiteral("Cancella riga"), {}, bar);
  CheckBoxTaglia = new QCheckBox(QStringLiteral("Taglia"), bar);
  ButtonCopia = HintedButton(QStringLiteral("Copia riga in appunti"), {}, bar);
  ButtonAggiungi = HintedButton(QStringLiteral("Aggiungi riga in appunti"), {}, bar);
  ButtonIncolla = HintedButton(QStringLiteral("Incolla da appunti"), {}, bar);
  ButtonAdatta =
      HintedButton(QStringLiteral("Adatta"),
                   QStringLiteral("Adatta la larghezza delle colonne al contenuto delle stesse nella tabella"), bar);
  ButtonAttiva = HintedButton(QStringLiteral("attiva"), {}, bar);
  ButtonDisattiva = HintedButton(QStringLiteral("disattiva"), {}, bar);
  ButtonPreset = new QToolButton(bar);
  ButtonPreset->setText(QStringLiteral("Gestioni"));
  ButtonPreset->setToolTip(
      QStringLiteral("Consente di impostare i Dati Aggiuntivi utilizzati per determinate gestioni"));
  ButtonPreset->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(ButtonPreset);
  QMenu* edi = nullptr;
  for (const AdditionalDataPreset& preset : AdditionalDataPresets()) {
    const bool ediEntry = preset.caption.startsWith(QLatin1String("EDI-")) || preset.caption == QLatin1String("Tutti");
    // The submenu is created at the first entry that belongs in it, so it takes that entry's place
    // in the menu and is absent when there is none.
    if (ediEntry && edi == nullptr) edi = menu->addMenu(QStringLiteral("Esportazione EDI"));
    QAction* action = (ediEntry ? edi : menu)->addAction(preset.caption);
    // The preset is captured by value, so the menu entry does not depend on how long the list's
    // own element lives.
    connect(action, &QAction::triggered, this, [this, preset] {
      RunOnGrids([&](LayoutEditorState& e) { ApplyAdditionalDataPreset(e, preset); });
      fitColumns();
    });
  }
  ButtonPreset->setMenu(menu);
  ButtonPosizioni =
      HintedButton(QStringLiteral("Posizioni"), QStringLiteral("Visualizza le posizioni dei dati di default"), bar);
  ButtonDefault =
      HintedButton(QStringLiteral("Default"), QStringLiteral("Inserisce il valore di default nella riga attiva"), bar);
  ButtonDescrizioni = HintedButton(QStringLiteral("Descrizioni"),
                                   QStringLiteral("Consente di visualizzare la tabella con i dati costanti"), bar);
  CheckBoxSposta = new QCheckBox(QStringLiteral("Spostare le righe quando si copia o si cancella"), bar);
  CheckBoxIncollaNome = new QCheckBox(QStringLiteral("Nell’incolla da appunti copiare anche il nome del campo"), bar);
  // Checked before its handler is connected further down, so this line does not write
  // pasteWithName: the box's start and that field's initial value have to agree.
  CheckBoxIncollaNome->setChecked(true);
  // Rows that stand whole in a window as narrow as a small screen at a large scale leaves: the
  // cell's and the row's commands, the clipboard's with the tables of the captions, and the
  // options of "Dati Aggiuntivi" (a row only while they show).
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(0, 0, 0, 0);
  const std::initializer_list<std::initializer_list<QWidget*>> rowsOfCommands = {
      {ButtonCarattere, ButtonAllinea, ButtonDisegno, ButtonColore, ButtonDuplica, ButtonCancella, ButtonAdatta,
       ButtonAttiva, ButtonDisattiva},
      {CheckBoxTaglia, ButtonCopia, ButtonAggiungi, ButtonIncolla, ButtonPreset, ButtonPosizioni, ButtonDefault,
       ButtonDescrizioni},
      {CheckBoxSposta, CheckBoxIncollaNome}};
  for (const auto& commands : rowsOfCommands) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : commands) row->addWidget(w);
    row->addStretch();
    rows->addLayout(row);
  }

  connect(ButtonCarattere, &QPushButton::clicked, this, [this] { chooseFont(); });
  connect(ButtonAllinea, &QPushButton::clicked, this, [this] { chooseAlignment(); });
  connect(ButtonDisegno, &QPushButton::clicked, this, [this] { chooseShapeKind(); });
  connect(ButtonColore, &QPushButton::clicked, this, [this] { chooseColour(); });
  connect(ButtonDuplica, &QPushButton::clicked, this, [this] { RunOnGrids(DuplicateLayoutRow); });
  connect(ButtonCancella, &QPushButton::clicked, this, [this] { RunOnGrids(DeleteLayoutRow); });
  connect(ButtonCopia, &QPushButton::clicked, this,
          [this] { RunOnGrids([](LayoutEditorState& e) { CopyLayoutRowToClipboard(e, false); }); });
  connect(ButtonAggiungi, &QPushButton::clicked, this,
          [this] { RunOnGrids([](LayoutEditorState& e) { CopyLayoutRowToClipboard(e, true); }); });
  connect(ButtonIncolla, &QPushButton::clicked, this,
          [this] { RunOnGrids([](LayoutEditorState& e) { PasteLayoutRowsFromClipboard(e); }); });
  // The two buttons keep their handlers whether rows are copied or cut. The box sets cutRows in
  // the shared state, and here just the captions and hints follow it.
  connect(CheckBoxTaglia, &QCheckBox::toggled, this, [this](bool cut) {
    LayoutEditor().cutRows = cut;
    ButtonCopia->setText(cut ? QStringLiteral("Taglia riga") : QStringLiteral("Copia riga in appunti"));
    ButtonCopia->setToolTip(
        cut ? QStringLiteral(
                  "Taglia e copia i dati della riga attiva negli appunti cancellandone il precedente contenuto")
            : QString());
    ButtonAggiungi->setText(cut ? QStringLiteral("Taglia e aggiungi riga")
                                : QStringLiteral("Aggiungi riga in appunti"));
    ButtonAggiungi->setToolTip(
        cut ? QStringLiteral("Taglia e aggiunge i dati della riga attiva agli altri dati contenuti negli appunti")
            : QString());
  });
  connect(CheckBoxSposta, &QCheckBox::toggled, this, [](bool on) { LayoutEditor().moveRows = on; });
  connect(CheckBoxIncollaNome, &QCheckBox::toggled, this, [](bool on) { LayoutEditor().pasteWithName = on; });
  connect(ButtonAdatta, &QPushButton::clicked, this, [this] {
    // Flips between widths fitted to the contents and the fixed ones, 160 pixels for column 1 and
    // 64 for the others; fitGridColumns reads the flag.
    fitted_ = !fitted_;
    fitColumns();
  });
  // Writes the off switch into column 10 of the active row, empty for on and "S" for off. SetCell
  // does not report the change, so updateCommands is called here to swap the two buttons.
  const auto setSwitch = [this](const QString& text) {
    const LayoutEditorState& e = LayoutEditor();
    SetCell(e.activeTab, e.activeRow, 10, text);
    updateCommands();
  };
  connect(ButtonAttiva, &QPushButton::clicked, this, [setSwitch] { setSwitch(QString()); });
  connect(ButtonDisattiva, &QPushButton::clicked, this, [setSwitch] { setSwitch(QStringLiteral("S")); });
  connect(ButtonPosizioni, &QPushButton::clicked, this, [this] { RunOnGrids(ShowDefaultAdditionalDataRoles); });
  // The default name depends on the row number. The tab is fixed because updateCommands shows this
  // button on "Dati Aggiuntivi" alone.
  connect(ButtonDefault, &QPushButton::clicked, this, [this] {
    const int row = LayoutEditor().activeRow;
    SetCell(EditorTab::AdditionalData, row, 1, DefaultAdditionalDataName(row));
    fitColumns();
  });
  connect(ButtonDescrizioni, &QPushButton::clicked, this, [this] {
    pickFromTable(QStringLiteral("delle Descrizioni"), QStringLiteral("DescPdP"), 1, QStringLiteral("Descrizione"));
    fitColumns();
  });
  return bar;
}

// Fills Grids[tab] and returns the page without a parent; addTab in build() takes ownership. The
// table stays empty until stateToGrids gives it columns, rows and titles.
QWidget* TFormModPdP::buildGridPage(EditorTab tab) {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  auto* grid = new QTableWidget(page);
  Grids[std::size_t(tab)] = grid;
  grid->setObjectName(QStringLiteral("Grid_%1").arg(int(tab)));
  core::ApplyGridLook(*grid, false);
  // Enter and Tab fill a "+" and normalise the cell: Tab goes through the cells.
  core::SetGridTab(*grid, core::GridTab::NextCell);
  grid->verticalHeader()->hide();
  grid->setAlternatingRowColors(true);
  QPalette palette = grid->palette();
  palette.setColor(QPalette::AlternateBase, core::ColourFromWindows(core::SystemData().SalesGridColor));
  grid->setPalette(palette);
  if (tab == EditorTab::Party) {
    auto* column = new QVBoxLayout;
    LabelAnagrafica = new QLabel(page);
    column->addWidget(LabelAnagrafica);
    column->addWidget(grid, 1);
    layout->addLayout(column, 1);
  } else {
    layout->addWidget(grid, 1);
  }
  if (tab == EditorTab::Constants || tab == EditorTab::Names) {
    auto* help = new QTextBrowser(page);
    help->setObjectName(tab == EditorTab::Constants ? QStringLiteral("HelpCostanti") : QStringLiteral("HelpNomi"));
    help->setMaximumWidth(260);
    // Mouse events of a scrolling text arrive at its viewport, so the filter that opens the help
    // page on a double-click sits there and not on the browser itself.
    help->viewport()->installEventFilter(this);
    (tab == EditorTab::Constants ? HelpCostanti : HelpNomi) = help;
    layout->addWidget(help);
  }
  // Keeps the shared state on the cursor, since the commands read their target from there. When a
  // table loses its current cell, row -1 is stored as 0, which updateCommands takes as no active
  // row.
  connect(grid, &QTableWidget::currentCellChanged, this, [this, tab](int row, int column) {
    LayoutEditorState& e = LayoutEditor();
    e.activeTab = tab;
    e.activeRow = row + 1;
    e.activeColumn = column;
    updateCommands();
  });
  connect(grid, &QTableWidget::cellDoubleClicked, this,
          [this, tab](int row, int column) { cellDoubleClicked(tab, row + 1, column); });
  // A typed cell's rules (the box for a place that is no number among them) run once its editor
  // is closed; Enter leaves the cursor on the cell.
  connect(grid, &QTableWidget::cellChanged, this, [this, tab, grid](int row, int column) {
    // filling_ is up while the window itself writes or paints cells, so those changes skip the
    // entry rules. Without the test, the value that cellEntered writes back would bring it here
    // again.
    if (!filling_) core::RunAfterCellCommit(*grid, [this, tab, row, column] { cellEntered(tab, row + 1, column); });
  });
  core::InstallCellCommit(*grid, core::EnterStaysOnCell);
  return page;
}

// The Header returned for a page of values is just a filler: callers have to look at isGrid before
// using the tab.
EditorTab TFormModPdP::currentGridTab(bool& isGrid) const {
  QWidget* page = PageControl1->currentWidget();
  for (int t = 0; t < kEditorTabCount; ++t)
    if (GridPages[std::size_t(t)] == page) {
      isGrid = true;
      return EditorTab(t);
    }
  isGrid = false;
  return EditorTab::Header;
}

// The row counts from 1 as in the state, the column is not shifted: Cell(tab, 3, 10) reads item
// (2, 10). A row or column outside the table, or a cell without an item, gives an empty text.
QString TFormModPdP::Cell(EditorTab tab, int row, int column) const {
  QTableWidgetItem* item = Grids[std::size_t(tab)]->item(row - 1, column);
  return item ? item->text() : QString();
}

// Writes to the widget alone; LayoutEditor() receives the text at the next gridsToState. A place
// outside the table is ignored, row 0 included, so a command with no active row changes nothing.
void TFormModPdP::SetCell(EditorTab tab, int row, int column, const QString& text) {
  QTableWidget* g = Grids[std::size_t(tab)];
  if (row < 1 || row > g->rowCount() || column < 0 || column >= g->columnCount()) return;
  // The former value is restored rather than false, so a call made while a wider filling is under
  // way does not end that filling early.
  const bool was = filling_;
  filling_ = true;
  QTableWidgetItem* item = g->item(row - 1, column);
  if (item == nullptr) g->setItem(row - 1, column, item = new QTableWidgetItem);
  item->setText(text);
  filling_ = was;
}

// Also the highest valid row for Cell and SetCell, since the title row is not counted.
int TFormModPdP::RowCountOf(EditorTab tab) const { return Grids[std::size_t(tab)]->rowCount(); }

void TFormModPdP::SelectCell(EditorTab tab, int row, int column) {
  PageControl1->setCurrentWidget(GridPages[std::size_t(tab)]);
  Grids[std::size_t(tab)]->setCurrentCell(row - 1, column);
  // Written last on purpose. Changing the page runs the currentChanged handler, which stores that
  // grid's former cell, and setCurrentCell emits nothing when the cell is already current.
  LayoutEditorState& e = LayoutEditor();
  e.activeTab = tab;
  e.activeRow = row;
  e.activeColumn = column;
  updateCommands();
}

// Row 0 (the titles) and column 0 are left out: both belong to the state and cannot be typed in.
void TFormModPdP::gridsToState() {
  LayoutEditorState& e = LayoutEditor();
  for (int t = 0; t < kEditorTabCount; ++t) {
    EditorGrid& g = e.grid(EditorTab(t));
    const QTableWidget* w = Grids[std::size_t(t)];
    // A state of 4 rows has the titles and 3 rows of data, so r runs from 1 to 3 and reads widget
    // rows 0 to 2. The second bound leaves state rows beyond the widget's end untouched.
    for (int r = 1; r < g.rowCount() && r <= w->rowCount(); ++r)
      for (int c = 1; c < g.columnCount(); ++c) {
        const QTableWidgetItem* item = w->item(r - 1, c);
        g.setCell(r, c, item ? item->text() : QString());
      }
  }
}

void TFormModPdP::stateToGrids() {
  // Raised for the whole filling: otherwise each text set below would count as typed and be sent
  // through the entry rules.
  filling_ = true;
  const LayoutEditorState& e = LayoutEditor();
  for (int t = 0; t < kEditorTabCount; ++t) {
    const EditorGrid& g = e.grids[std::size_t(t)];
    QTableWidget* w = Grids[std::size_t(t)];
    w->setColumnCount(g.columnCount());
    // The state's title row becomes the header, so the table has one row less; a state without
    // rows gives 0, not -1.
    w->setRowCount(std::max(0, g.rowCount() - 1));
    QStringList titles = g.cells.value(0);
    w->setHorizontalHeaderLabels(titles);
    for (int r = 1; r < g.rowCount(); ++r)
      for (int c = 0; c < g.columnCount(); ++c) {
        QTableWidgetItem* item = w->item(r - 1, c);
        // Text colour, alignment and the read-only flag are set once, when the item is made, from
        // the title the column has then. Later fillings change the text and the background.
        if (item == nullptr) {
          item = new QTableWidgetItem;
          const QString title = titles.value(c);
          const QColor colour = TitleColour(title);
          if (colour.isValid()) item->setForeground(colour);
          if (!TextColumn(title)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
          // Column 0 cannot be typed in on any tab, and on the catalogue tabs neither can column
          // 1.
          if (c == 0 || (c == 1 && IsCatalogueTab(EditorTab(t)))) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
          w->setItem(r - 1, c, item);
        }
        item->setText(g.cell(r, c));
      }
    for (int r = 0; r < w->rowCount(); ++r) PaintRow(*w, EditorTab(t), r, QColor());
  }
  // The loop above has painted the rows plain, so the old mark is forgotten before the row is
  // marked anew.
  markedSplitRow_ = 0;
  filling_ = false;
  markSplitPaymentRow();
  fitColumns();
}

// Marks the Constants row named by the split payment number: the number typed in its field if the
// field exists, otherwise the layout's. The grid has to be filled first, because the painting
// skips cells without an item.
void TFormModPdP::markSplitPaymentRow() {
  QTableWidget& constants = *Grids[std::size_t(EditorTab::Constants)];
  const int row = EditSplitRow ? core::TextToIntDef0(EditSplitRow->text()) : PdpLayout().SplitPaymentConstantRow;
  const bool was = filling_;
  filling_ = true;
  // The former mark is removed first, and checked against the present row count because the table
  // may have shrunk since.
  if (markedSplitRow_ >= 1 && markedSplitRow_ <= constants.rowCount())
    PaintRow(constants, EditorTab::Constants, markedSplitRow_ - 1, QColor());
  // A number outside the table is kept as 0, meaning no marked row: with 30 rows, 31 marks
  // nothing.
  markedSplitRow_ = row >= 1 && row <= constants.rowCount() ? row : 0;
  if (markedSplitRow_ > 0)
    PaintRow(constants, EditorTab::Constants, markedSplitRow_ - 1, core::ColourFromWindows(core::kMarkedRowColour));
  filling_ = was;
}

// The limit is in physical pixels: a window 800 wide at a scale of 1.5 counts as 1200 and passes.
bool TFormModPdP::wideEnoughForWholeTexts() const {
  // The screen's own pixels: at a larger scale a window has more of them than its width says.
  if (qRound(width() * devicePixelRatioF()) >= 1200) return true;
  // A screen too small for a window of 1,200 pixels: the window as wide as the screen lets it be
  // shows whole texts, since no width the user could give it would show more.
  const QRect room = core::AvailableAreaFor(*this).marginsRemoved(core::FrameAround(*this));
  // With an empty area the comparison would hold for any width, so it counts as not wide enough.
  return !room.isEmpty() && width() >= room.width();
}

// The answer is kept in wideFit_, which fitGridColumns reads and resizeEvent compares, so it has
// to be set before the loop. The columns are ended at the edge after their widths are known.
void TFormModPdP::fitColumns() {
  // In a narrow window only the first 10 characters of a text count, so that a long constant
  // does not push the other columns out of sight; the titles always show whole.
  wideFit_ = wideEnoughForWholeTexts();
  for (QTableWidget* g : Grids) {
    fitGridColumns(*g);
    core::EndColumnsAtEdge(*g);
  }
}

void TFormModPdP::fitGridColumns(QTableWidget& g) const {
  if (!fitted_) {
    for (int c = 0; c < g.columnCount(); ++c) g.setColumnWidth(c, c == 1 ? 160 : 64);
    return;
  }
  // The full content width comes first and serves as the upper limit below; a wide window keeps it
  // as it is.
  g.resizeColumnsToContents();
  if (wideFit_) return;
  const QFontMetrics metrics(g.font());
  // Room at the two sides of a text: a style margin of 3 pixels gives 2 * 3 + 4 = 10.
  const int padding = 2 * g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 4;
  for (int c = 0; c < g.columnCount(); ++c) {
    int widest = g.horizontalHeader()->sectionSizeHint(c);
    for (int r = 0; r < g.rowCount(); ++r)
      if (const QTableWidgetItem* item = g.item(r, c))
        widest = std::max(widest, metrics.horizontalAdvance(item->text().left(10)) + padding);
    // Taking the smaller width can just narrow a column. One with a 40-character text shrinks to
    // its first 10 characters or its title, whichever is wider, while a column of short texts
    // keeps its content width.
    g.setColumnWidth(c, std::min(g.columnWidth(c), widest));
  }
}

// Needs the final captions and visible tabs, so Prepare calls it after setting both, and
// resizeEvent calls it for each new width.
void TFormModPdP::fitTabWidths() {
  QTabBar* tabs = PageControl1->tabBar();
  // What each caption needs with the style's own room beside it, measured on a bar of the
  // style in use without the shared width.
  const int padding = tabStyle_->stylePadding();
  QTabBar plain;
  plain.setFont(tabs->font());
  // Without expansion a tab is as wide as its caption needs, which is the width to be measured;
  // hidden tabs are not counted.
  plain.setExpanding(false);
  QList<int> captions;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i)) captions << plain.tabRect(plain.addTab(tabs->tabText(i))).width();
  // The room of the bar: the window's width less its margins (also before the window is first
  // laid out), less a little for the frame of the pages.
  const QMargins margins = layout()->contentsMargins();
  // For a window 1200 wide with margins of 9 at either side this is 1200 - 18 - 4 = 1178.
  const int room = width() - margins.left() - margins.right() - 4;
  const int fitting = EditorTabPadding(captions, padding, room, kLeastTabPadding);
  // The widths were measured with the style's own padding, so the part given up is taken off: with
  // 24 measured and 10 fitting, each caption's width drops by 14.
  for (int& caption : captions) caption -= padding - fitting;
  const int share = EditorTabMinimumWidth(captions, width(), room);
  tabStyle_->setTabLook(fitting, share);
  // The bar measures its tabs again.
  QEvent restyled(QEvent::StyleChange);
  // Sent, not posted: the event lives on the stack, and a posted one would be deleted by the event
  // queue.
  QCoreApplication::sendEvent(tabs, &restyled);
}

void TFormModPdP::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  fitTabWidths();
  // The columns are fitted again when the window crosses the width limit in either direction.
  // Doing it on each resize would discard widths the user has dragged.
  if (wideEnoughForWholeTexts() != wideFit_) fitColumns();
}

// For commands that work on the text grids. The widgets are copied to the state first, or the
// refilling would bring back the texts from before the last typing. The pages of values are
// neither read nor refilled here.
void TFormModPdP::RunOnGrids(const std::function<void(LayoutEditorState&)>& command) {
  gridsToState();
  command(LayoutEditor());
  stateToGrids();
  const LayoutEditorState& e = LayoutEditor();
  // The command may have moved the active row, and refilling does not move the table's cursor, so
  // the cursor is set from the state.
  Grids[std::size_t(e.activeTab)]->setCurrentCell(e.activeRow - 1, e.activeColumn);
}

// For commands that change the layout itself. The data goes from the widgets to the text grids,
// from there to PdpLayout(), and after the command back the same way.
void TFormModPdP::RunOnLayout(const std::function<void(PdpLayoutState&)>& command) {
  // What was typed since the last filling is part of the layout the command sees.
  StoreToModel();
  QString lastBad;
  StoreEditorGrids(LayoutEditor(), PdpLayout(), lastBad);
  command(PdpLayout());
  // The text grids are rebuilt before the widgets: FillFromModel reads the tables from
  // LayoutEditor() and would otherwise show the texts from before the command.
  FillEditorGrids(PdpLayout(), LayoutEditor());
  FillFromModel();
}

// The tables come from LayoutEditor(), not from PdpLayout(): after a change to the layout,
// FillEditorGrids has to run first.
void TFormModPdP::FillFromModel() {
  stateToGrids();
  fillPages();
}

// The tables get no further than the texts in LayoutEditor(); bringing them into PdpLayout() is a
// separate step, StoreEditorGrids, as in RunOnLayout.
void TFormModPdP::StoreToModel() {
  gridsToState();
  storePages();
}

// Sets the command bar for the visible page and the active cell. It is to be called after a change
// to either, or to the off switch in column 10.
void TFormModPdP::updateCommands() {
  bool isGrid = false;
  const EditorTab tab = currentGridTab(isGrid);
  const LayoutEditorState& e = LayoutEditor();
  const int column = e.activeColumn;
  const bool placement = isGrid && PlacementTab(tab);
  const bool shapes = isGrid && tab == EditorTab::Shapes;
  // Row 0 in the state means that the table has no current cell.
  const bool rowActive = isGrid && e.activeRow >= 1;
  // Columns 9 and 18 hold the alignment codes, so the font button is off there.
  ButtonCarattere->setEnabled(placement && column != 9 && column != 18);
  ButtonAllinea->setEnabled(placement);
  ButtonDisegno->setEnabled(shapes && column >= 1 && column <= 6);
  ButtonColore->setEnabled(shapes && (column == 7 || column == 9));
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonDuplica, ButtonCancella, CheckBoxTaglia, ButtonCopia,
                                                    ButtonAggiungi, ButtonIncolla, ButtonAdatta})
    w->setEnabled(rowActive);
  // Of the two buttons the one that would change the row is shown: a row switched off offers
  // "attiva", another row "disattiva". Outside the placement tabs both are hidden.
  const bool off = placement && SwitchedOff(Cell(tab, e.activeRow, 10));
  ButtonAttiva->setVisible(placement && off);
  ButtonDisattiva->setVisible(placement && !off);
  const bool additional = isGrid && tab == EditorTab::AdditionalData;
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonPreset, ButtonPosizioni, ButtonDefault, CheckBoxSposta,
                                                    CheckBoxIncollaNome})
    w->setVisible(additional);
  ButtonDescrizioni->setVisible(additional || (isGrid && (tab == EditorTab::Constants || tab == EditorTab::Names)));
  if (isGrid && tab == EditorTab::Constants && HelpCostanti)
    LoadFormPageHelp(*HelpCostanti->document(), true, kModPdpFormName, 1);
  if (isGrid && tab == EditorTab::Names && HelpNomi) LoadFormPageHelp(*HelpNomi->document(), true, kModPdpFormName, 2);
}

// Applies the entry rules to a typed cell. SetCell writes the result under filling_, so the
// correction does not count as another entry.
void TFormModPdP::cellEntered(EditorTab tab, int row, int column) {
  LayoutEditorState& e = LayoutEditor();
  e.activeTab = tab;
  // The rules get the state, not the widgets, and the cell above may have been typed since the
  // last gridsToState; it is copied so that they see its present text.
  if (row >= 2) e.grid(tab).setCell(row - 1, column, Cell(tab, row - 1, column));
  const QString value = EnteredLayoutCell(e, row, column, Cell(tab, row, column));
  SetCell(tab, row, column, value);
  if (tab != EditorTab::Shapes) return;
  // The companion column is looked up in the state's grid, so the row's shape in column 1 has to
  // be brought up to date there first.
  e.grid(tab).setCell(row, 1, Cell(tab, row, 1));
  const int companion = ShapeCompanionColumn(e.grid(tab), row, column);
  // The companion cell takes the same value as the one typed; 0 or less means the column has none.
  if (companion > 0) SetCell(tab, row, companion, value);
}

// The cell is made active before anything else, because the choosers take their row, and partly
// their column, from the shared state.
void TFormModPdP::cellDoubleClicked(EditorTab tab, int row, int column) {
  SelectCell(tab, row, column);
  if (tab == EditorTab::Shapes) {
    if (column == 1)
      pickFromTable(QStringLiteral("Tipo Figura"), QStringLiteral("TpFigura"), 1, QStringLiteral("Descrizione"));
    else if (column >= 2 && column <= 6)
      chooseShapeKind();
    else if (column == 7 || column == 9)
      chooseColour();
    return;
  }
  // The order of the tests matters: the last one takes the columns from 2 up that no earlier test
  // claimed. Column 3, for instance, opens the alignment, and column 12 does too. Column 0 does
  // nothing, nor does column 1 outside "Dati Aggiuntivi".
  if (column == 10)
    SetCell(tab, row, 10, SwitchedOff(Cell(tab, row, 10)) ? QString() : QStringLiteral("S"));
  else if (column == 24)
    pickFromTable(QStringLiteral("Prefisso"), QStringLiteral("TabPdpPrefisso"), 24);
  else if (column == 25)
    pickFromTable(QStringLiteral("Suffisso"), QStringLiteral("TabPdpSuffisso"), 25);
  else if (column == 1 && tab == EditorTab::AdditionalData)
    pickFromTable(QStringLiteral("Nome dato aggiuntivo Testata 2"), QStringLiteral("TabPdpTestata2"), 1);
  else if (column == 8 || column == 17)
    chooseColour();
  else if ((column >= 5 && column <= 7) || (column >= 14 && column <= 16))
    chooseFont();
  else if (column >= 2)
    chooseAlignment();
  updateCommands();
}

// The row is the active one but the column is the caller's: "Descrizioni" pressed with the cursor
// on column 7 still reads and writes column 1.
void TFormModPdP::pickFromTable(const QString& title, const QString& table, int column, const QString& columnTitle) {
  const LayoutEditorState& e = LayoutEditor();
  QString chosen;
  core::PickTableValue({.title = title,
                        .columnTitle = columnTitle,
                        .tableName = table,
                        .initial = Cell(e.activeTab, e.activeRow, column)},
                       chosen);
  // An empty choice leaves the cell as it was, so a cell cannot be cleared from here.
  if (!chosen.isEmpty()) SetCell(e.activeTab, e.activeRow, column, chosen);
}

void TFormModPdP::chooseFont() {
  const LayoutEditorState& e = LayoutEditor();
  // The cursor's column picks one of the row's two fonts: up to 9 the one starting at column 5,
  // beyond that the one at 14. From column 12 the name goes to 14, the style to 15, the size to 16
  // and the colour to 17.
  const int first = e.activeColumn <= 9 ? 5 : 14;
  const int row = e.activeRow;
  QFont start;
  const QString name = Cell(e.activeTab, row, first);
  // Without a font name, the style and size cells are ignored and the dialog starts from the
  // application's font.
  if (!name.trimmed().isEmpty()) {
    start.setFamily(name);
    const core::FontStyles st = core::ConvertIntToFontStyles(core::TextToIntDef0(Cell(e.activeTab, row, first + 1)));
    start.setBold(st.bold);
    start.setItalic(st.italic);
    start.setUnderline(st.underline);
    start.setStrikeOut(st.strikeOut);
    // Keeps the starting size usable: a cell that reads as 0 starts at 6, since Qt refuses point
    // sizes of 0 or less.
    start.setPointSize(std::clamp(core::TextToIntDef0(Cell(e.activeTab, row, first + 2)), 6, 72));
  }
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, start, this);
  // Cancelling the font dialog leaves the four cells untouched and skips the colour dialog.
  if (!ok) return;
  core::FontStyles st;
  st.bold = font.bold();
  st.italic = font.italic();
  st.underline = font.underline();
  st.strikeOut = font.strikeOut();
  SetCell(e.activeTab, row, first, font.family());
  SetCell(e.activeTab, row, first + 1, QString::number(core::ConvertFontStylesToInt(st)));
  SetCell(e.activeTab, row, first + 2, QString::number(font.pointSize()));
  // The font's colour: Qt's font dialog has none, so the colour dialog follows.
  const int colour = core::ChooseColour(std::max(0, core::TextToIntDef0(Cell(e.activeTab, row, first + 3))), this);
  // Stored as a decimal number and held between 0 and 0x1000000, which is one above the largest
  // 24-bit value, 0xFFFFFF.
  SetCell(e.activeTab, row, first + 3, QString::number(std::clamp(colour, 0, 0x1000000)));
}

// Reads and overwrites the active cell itself, so callers have to make sure the cursor is on a
// colour column: 8 or 17 on the placement tabs, 7 or 9 on Shapes.
void TFormModPdP::chooseColour() {
  const LayoutEditorState& e = LayoutEditor();
  const int start = std::max(0, core::TextToIntDef0(Cell(e.activeTab, e.activeRow, e.activeColumn)));
  const int colour = std::clamp(core::ChooseColour(start, this), 0, 0x1000000);
  SetCell(e.activeTab, e.activeRow, e.activeColumn, QString::number(colour));
}

void TFormModPdP::chooseAlignment() {
  const LayoutEditorState& e = LayoutEditor();
  // As with the font, the cursor's column picks the group: up to 9 the code in column 9, beyond
  // that the one in 18.
  const int column = e.activeColumn <= 9 ? 9 : 18;
  const EditorTab tab = e.activeTab;
  const bool spacing = tab != EditorTab::Constants && tab != EditorTab::Names;
  int code = core::TextToIntDef0(Cell(tab, e.activeRow, column));
  if (!core::ChooseAlignment(code, spacing, false)) return;
  // Code 0 is stored as an empty cell, not as "0".
  SetCell(tab, e.activeRow, column, code == 0 ? QString() : QString::number(code));
}

// Column 2 holds the kind as a caption, so it is turned into a number for the chooser and back
// afterwards. The result goes to column 2 whichever of the shape columns the cursor is on.
void TFormModPdP::chooseShapeKind() {
  const LayoutEditorState& e = LayoutEditor();
  int kind = ShapeKindFromCaption(Cell(EditorTab::Shapes, e.activeRow, 2));
  if (!core::ChooseDrawingShape(kind)) return;
  SetCell(EditorTab::Shapes, e.activeRow, 2, ShapeKindCaption(kind));
}

void TFormModPdP::importClick() {
  core::FileNameRequest choice;
  choice.title = QStringLiteral("Parametri da copiare");
  choice.buttonCaption = QStringLiteral("Copia");
  choice.filter = QStringLiteral("File parametri|*.") + request_.extension + QStringLiteral("|Tutti *.*|*.*");
  choice.folder = core::WorkingFolders().DocumentsFolder.path();
  if (!core::ChooseFileName(choice)) return;
  // The edited file keeps its name: "OK" writes the imported content under it.
  LoadPdpLayout(core::FileDialogs().ChosenFileName);
  // Unlike RunOnLayout, nothing typed is collected beforehand: the loaded file's values replace
  // it. The text grids are rebuilt before FillFromModel shows them.
  FillEditorGrids(PdpLayout(), LayoutEditor());
  FillFromModel();
}

// True after "OK", with the window's values collected into the models. After false, the models can
// still hold what commands or an import changed before the window was cancelled.
bool TFormModPdP::Edit(const LayoutEditRequest& request) {
  Prepare(request);
  const bool confirmed = exec() == QDialog::Accepted;
  // Kept after "Annulla" too: the field boxes are a setting of the print run, not a value of the
  // layout.
  PrintRun().ShowFieldBoxes = CheckBoxRiquadri->isChecked();
  if (confirmed) StoreToModel();
  return confirmed;
}

// Expects LayoutEditor() to be loaded already, as the file name, the party and the tables are
// taken from it. The window is reused between calls, so whatever depends on the layout is set
// again here.
void TFormModPdP::Prepare(const LayoutEditRequest& request) {
  request_ = request;
  const LayoutEditorState& e = LayoutEditor();
  const QString fileName = QFileInfo(e.file).fileName();
  setWindowTitle(QStringLiteral("Modifica File Parametri ") + fileName);
  EditDescrizione->setToolTip(fileName);
  for (int t = 0; t < kEditorTabCount; ++t) {
    // The index is looked up from the page, since tabs are added before the grids' own; a hidden
    // tab keeps its index.
    const int index = PageControl1->indexOf(GridPages[std::size_t(t)]);
    PageControl1->setTabVisible(index, EditorTabShown(EditorTab(t), request.use));
    PageControl1->setTabText(index, EditorTabCaption(EditorTab(t), e.clientParty));
  }
  fitTabWidths();  // the tabs shown and their captions follow the layout's use and party
  CheckBoxRiquadri->setChecked(PrintRun().ShowFieldBoxes);
  // Without an archive the party's name stays empty and the photo box is disabled.
  storage::PArchivio party = e.clientParty ? storage::ClientsArchive() : storage::SuppliersArchive();
  const QString partyName = party ? storage::GetArchiveDisplayName(party) : QString();
  LabelAnagrafica->setText(QStringLiteral("Campi dell'anagrafica ") + partyName +
                           QStringLiteral(" da stampare nel documento"));
  CheckBoxFotoClFor->setEnabled(party != nullptr && party->DAT.GestFotoOk);
  CheckBoxFotoClFor->setText(QStringLiteral("Foto ") + partyName);
  CheckBoxFotoClFor->setToolTip(QStringLiteral("Consente di stampare la foto del ") + partyName);
  FillFromModel();
  PageControl1->setCurrentWidget(TabDimensioni);
  // A request with a position opens on the active row's table instead of "Dimensioni". The rows
  // have to be filled by now, or there would be no cell to select.
  if (request.x > 0 && request.y > 0) SelectCell(e.activeTab, e.activeRow, 1);
  updateCommands();
}

void TFormModPdP::showEvent(QShowEvent* event) {
  // loaded_ holds width, height, top and left in this order; done() hands the four back in the
  // same order when it saves.
  int& width = loaded_[0];
  int& height = loaded_[1];
  int& top = loaded_[2];
  int& left = loaded_[3];
  if (core::LoadWindowPosition(kModPdpFormName, width, height, top, left) && width > 0 && height > 0)
    setGeometry(left, top, width, height);
  // Fitted before the window appears, as the saved place may come from a larger screen or one no
  // longer connected.
  core::FitWindowToScreen(*this);
  QDialog::showEvent(event);
}

// "OK", "Annulla" and closing the window all end here, so the place is saved in each case,
// together with the values read at opening.
void TFormModPdP::done(int result) {
  core::SaveWindowPosition(kModPdpFormName, width(), height(), y(), x(), loaded_[0], loaded_[1], loaded_[2],
                           loaded_[3]);
  QDialog::done(result);
}

bool TFormModPdP::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if ((HelpCostanti && watched == HelpCostanti->viewport()) || (HelpNomi && watched == HelpNomi->viewport())) {
      core::OpenCurrentHelpPage();
      return true;
    }
    // A double-click on the height runs the A4 correction on the layout. It goes through
    // RunOnLayout so that values typed but not yet stored are not lost in the refilling.
    if (watched == EditAltezza) {
      RunOnLayout(FixA4SheetHeight);
      return true;
    }
    // Prepare has put the file's name in the tooltip; a double-click copies it into the
    // description as long as that is empty, so an existing text is not overwritten.
    if (watched == EditDescrizione && EditDescrizione->text().isEmpty()) {
      EditDescrizione->setText(EditDescrizione->toolTip());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The one window is created at the first request and kept, so choices such as the fitted columns
// last from one layout to the next; Prepare refreshes what belongs to the layout.
void InstallLayoutEditorForm() {
  InstallLayoutEditorWindow([](const LayoutEditRequest& request) {
    static core::FormOnFirstUse<TFormModPdP> form;  // the window, installed once for the run
    core::RestyleGrids(*form.get());                // the settings may have changed since
    return form.get()->Edit(request);
  });
}

}  // namespace printing
