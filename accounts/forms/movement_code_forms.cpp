// The movement codes table and the code chooser.
#include "accounts/forms/movement_code_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/accounts_services.h"
#include "accounts/accounts_state.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/code_groups.h"
#include "accounts/movement_codes.h"
#include "accounts/quick_modification.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/invio_button.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "core/sort_keys.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"

namespace accounts {

namespace movement_code_forms {

// Blank rows that loadFile adds below the codes, so that there is room to type new ones. With 25
// codes in a grid the table gets 85 rows.
constexpr int kSpareRows = 60;
// It holds the direction of the next sort, not of the last one. It starts true and the TFormCodMov
// constructor flips it, so the first sort after the first opening is descending; sortBy then flips
// it again, and the following sort is ascending.
bool gSortAscending = true;  // the program-wide direction of the two sort buttons

QString Caption() {
  return QStringLiteral("Codici Movimento  (") + ActiveAccountKind() + QStringLiteral(") ") +
         core::Customisation().ActiveAccountName;
}

// Rows alternate white and a shade stored as 0x00BBGGRR.
QTableWidget* NewCodeGrid(const QString& title, int evenRowsBgr, bool editable) {
  auto* grid = new QTableWidget(0, 2);
  grid->setHorizontalHeaderLabels({QStringLiteral("Codice"), title});
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setColumnWidth(0, 80);
  grid->setAlternatingRowColors(true);
  grid->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: %1; }")
                          .arg(core::ColourFromWindows(evenRowsBgr).name()));
  // This stops the user's editing only. The program can still write the cells, which is how the
  // chooser's grids are filled.
  if (!editable) grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Enter or Tab normalises the row's code and checks it is not twice: Tab goes through the cells.
  core::SetGridTab(*grid, core::GridTab::NextCell);
  return grid;
}

// Gives the grid one row per code plus the spare ones and rewrites both columns. Each write can
// raise cellChanged, so TFormCodMov sets loading_ around its loads; otherwise every filled cell
// would be taken for something typed.
void FillGrid(QTableWidget& grid, const CodeRows& rows, int spare) {
  grid.setRowCount(int(rows.size()) + spare);
  grid.clearContents();
  for (int r = 0; r < rows.size(); ++r) {
    masters::SetTableCellText(grid, r, 0, rows[r].code);
    masters::SetTableCellText(grid, r, 1, rows[r].description);
    // A code with a capital X anywhere in it is shown in navy. The test is case-sensitive, and the
    // colour is set after the text because it belongs to the cell's item, which must exist first.
    if (rows[r].code.contains(QLatin1Char('X')))
      if (QTableWidgetItem* item = grid.item(r, 0)) item->setForeground(QColor(0x00, 0x00, 0x80));
  }
}

QPushButton* SearchButton(const QString& text) { return masters::MakePushButton(text); }

}  // namespace movement_code_forms

using namespace movement_code_forms;

// Creates the two grids without a parent; they get one when the window adds them to its layout.
// The signals connected here follow mouse clicks, so any other way of changing grid has to set the
// active one itself, as search and commitCell do.
void MovementCodeGrids::build(QWidget*, bool editable) {
  // In the 0x00BBGGRR order 0xD6FEDC is blue D6, green FE, red DC, that is a pale green (220, 254,
  // 214); 0xE1E1FF below has red FF with green and blue E1, a pale pink (255, 225, 225).
  income_ = NewCodeGrid(QStringLiteral("Descrizione Entrate"), 0xD6FEDC, editable);
  expense_ = NewCodeGrid(QStringLiteral("Descrizione Uscite"), 0xE1E1FF, editable);
  QObject::connect(income_, &QTableWidget::cellClicked, income_, [this] { activeIncome_ = true; });
  QObject::connect(expense_, &QTableWidget::cellClicked, expense_, [this] { activeIncome_ = false; });
}

// Refills both grids and puts the user back on the first income code, whatever grid and row were
// current before. The heights are fitted last because they depend on the codes just written.
void MovementCodeGrids::load(const CodeRows& income, const CodeRows& expense, int spareRows) {
  FillGrid(*income_, income, spareRows);
  FillGrid(*expense_, expense, spareRows);
  activeIncome_ = true;
  income_->setCurrentCell(0, 0);
  fitHeights();
}

// Blank rows are returned too, so the index in the list is the row in the table. save and sortBy
// rely on this when they put the rows back; callers that want only the filled part trim the end
// themselves.
CodeRows MovementCodeGrids::rows(bool income) const {
  const QTableWidget& grid = income ? *income_ : *expense_;
  CodeRows rows;
  for (int r = 0; r < grid.rowCount(); ++r)
    rows.append({masters::TableCellText(grid, r, 0), masters::TableCellText(grid, r, 1)});
  return rows;
}

// A new search forgets the old place and starts from row 1, while a continued one starts from the
// row kept in place_. The grid searched becomes the active one, so a following OK, deletion or
// code change acts on the row that was found.
void MovementCodeGrids::search(bool income, bool fromStart) {
  QTableWidget* grid = income ? income_ : expense_;
  (income ? expense_ : income_)->clearSelection();
  activeIncome_ = income;
  if (fromStart) place_ = {};
  found_ = core::FindPhraseInGrid(fromStart, *grid->model(), place_, fromStart ? 1 : place_.row, grid->rowCount());
  // Rows in place_ count from 1 and table rows from 0: a find in row 5 selects table row 4. The
  // column is used as it is.
  if (found_) grid->setCurrentCell(place_.row - 1, place_.column);
}

void MovementCodeGrids::connectSearch(QPushButton* income, QPushButton* expense, QPushButton* next) {
  // The number selects the search: 1 starts in the income codes, 0 in the expense codes, and -1
  // goes on in the grid that is active at that moment. The continue button stays enabled only
  // while the last search found something.
  const auto run = [this, next](int grid) {
    search(grid < 0 ? activeIsIncome() : grid == 1, grid >= 0);
    next->setEnabled(found_);
  };
  QObject::connect(income, &QPushButton::clicked, income, [run] { run(1); });
  QObject::connect(expense, &QPushButton::clicked, expense, [run] { run(0); });
  QObject::connect(next, &QPushButton::clicked, next, [run] { run(-1); });
}

void MovementCodeGrids::fitHeights() {
  // The grids share the height in proportion to their filled rows plus one each.
  const auto filled = [](const QTableWidget& g) {
    // Rows are counted by their code, so a row with a description alone does not count. The one
    // added keeps the sum a + b above zero when both grids are empty.
    int n = 0;
    for (int r = 0; r < g.rowCount(); ++r) n += masters::TableCellText(g, r, 0).isEmpty() ? 0 : 1;
    return n + 1;
  };
  const int a = filled(*income_), b = filled(*expense_);
  // The grids have a box layout to adjust only after the window has placed them, so both
  // constructors build their layout before the first load. Without a parent or a box nothing is
  // changed.
  if (auto* box = qobject_cast<QBoxLayout*>(income_->parentWidget() ? income_->parentWidget()->layout() : nullptr)) {
    // With 30 income and 10 expense codes a is 31 and b is 11, which gives the factors 310 / 42 =
    // 7 and 110 / 42 = 2. The minimum of 1 matters for very uneven tables: 1 against 99 would give
    // 10 / 100 = 0 and leave that grid without a share.
    box->setStretchFactor(income_, std::max(1, 10 * a / (a + b)));
    box->setStretchFactor(expense_, std::max(1, 10 * b / (a + b)));
  }
}

TFormCodMov::TFormCodMov(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCodMov"));
  setWindowTitle(Caption());
  setMinimumWidth(475);
  Grids.build(this, true);
  ComboBox1 = new QComboBox;
  ComboBox1->addItems(AccountComboItems(false));
  ComboBox1->setCurrentText(core::Customisation().ActiveAccountName);
  // The box just shows the active account; it cannot be changed from this window.
  ComboBox1->setEnabled(false);
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_Help = masters::MakePushButton(QStringLiteral("Help"));
  Button_CancRiga = masters::MakePushButton(QStringLiteral("Cancella Riga "));
  Button_OrdCod = masters::MakeToolButton(QStringLiteral("Ord. Cod."));
  Button_OrdDes = masters::MakeToolButton(QStringLiteral("Ord. Descr."));
  Button_RicE = SearchButton(QStringLiteral("nelle entrate"));
  Button_RicU = SearchButton(QStringLiteral("nelle uscite"));
  Button_Cont = masters::MakePushButton(QStringLiteral("Continua"));
  Button_Cont->setEnabled(false);
  Button_ImpSost =
      masters::MakeToolButton(QStringLiteral("Importa"),
                              QStringLiteral("Sostituisce gli attuali codici con quelli importati da un altro conto"));
  Button_ImpAgg =
      masters::MakeToolButton(QStringLiteral("Aggiungi"),
                              QStringLiteral("Importa i codici da un altro conto aggiungendoli all’attuali codici"));
  Button_Mod = masters::MakeToolButton(QStringLiteral("Modifica da .. a"),
                                       QStringLiteral("Consente la modifica dei codici da .. a su tutte le schede"));
  Button_Gruppi = masters::MakeToolButton(QStringLiteral("Gruppi"),
                                          QStringLiteral("Scelta del raggruppamento dei codici movimento"));
  Button_Stampa = masters::MakePushButton(QStringLiteral("Stampa"), QStringLiteral("Stampa l'elenco dei codici"));
  CheckBox_E = new QCheckBox(QStringLiteral("Entrate"));
  CheckBox_U = new QCheckBox(QStringLiteral("Uscite"));
  CheckBox_E->setChecked(true);
  CheckBox_U->setChecked(true);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Conto:")));
  top->addWidget(ComboBox1, 1);
  top->addWidget(new QLabel(QStringLiteral("Ricerca:")));
  for (QWidget* w : std::initializer_list<QWidget*>{Button_RicE, Button_RicU, Button_Cont}) top->addWidget(w);
  auto* tools = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_OrdCod, Button_OrdDes, Button_ImpSost, Button_ImpAgg,
                                                    Button_Mod, Button_Gruppi, Button_CancRiga})
    tools->addWidget(w);
  tools->addStretch(1);
  // The two grids have a box of their own because fitHeights takes the layout of their parent and
  // sets the stretch of both in it.
  auto* grids = new QWidget;
  auto* gridBox = new QVBoxLayout(grids);
  gridBox->setContentsMargins(0, 0, 0, 0);
  gridBox->addWidget(Grids.income_);
  gridBox->addWidget(Grids.expense_);
  auto* bottom = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Stampa, CheckBox_E, CheckBox_U}) bottom->addWidget(w);
  bottom->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{Button_OK, Button_Ann, Button_Help}) bottom->addWidget(w);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addLayout(tools);
  outer->addWidget(grids, 1);
  outer->addLayout(bottom);

  // The visibility of this button is also the switch for the double click below, which opens the
  // group tree only while the button can be seen.
  Button_Gruppi->setVisible(core::SystemData().MovementCodesMode == 2);
  gSortAscending = !gSortAscending;  // the direction flips each time the screen opens
  refreshSortHints();
  // The codes are read after the layout exists, so that the heights can be fitted, and before the
  // cell signals are connected. modified_ is still false afterwards.
  loadFile(GetMovementCodeFileName(), true);

  for (QTableWidget* grid : {Grids.income_, Grids.expense_}) {
    // A typed code's check (its box among them) runs once the cell's editor is closed.
    connect(grid, &QTableWidget::cellChanged, this, [this, grid](int row, int column) {
      // loading_ is tested when the signal arrives, not when the postponed check runs. Cells
      // written by a load, a sort or commitCell itself therefore start no check, and commitCell
      // does not call itself over and over.
      if (!loading_) core::RunAfterCellCommit(*grid, [this, grid, row, column] { commitCell(grid, row, column); });
    });
    // Enter, once a typed cell is written and its rules have run, goes from the code to its
    // description and from the description to the code of the next row.
    core::InstallCellCommit(*grid, [grid](const QKeyEvent&) {
      core::MoveToNextCell(*grid, 2);
      return true;
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
      if (Button_Gruppi->isVisible()) chooseFromTree();
    });
  }
  connect(Button_OK, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(Button_Ann, &QPushButton::clicked, this, [this] { reject(); });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("prima_nota\\codici_mov.html")); });
  connect(Button_CancRiga, &QPushButton::clicked, this, [this] { deleteRow(); });
  connect(Button_OrdCod, &QToolButton::clicked, this, [this] { sortBy(0); });
  connect(Button_OrdDes, &QToolButton::clicked, this, [this] { sortBy(1); });
  Grids.connectSearch(Button_RicE, Button_RicU, Button_Cont);
  for (QToolButton* b : {Button_ImpSost, Button_ImpAgg})
    connect(b, &QToolButton::clicked, this, [this, b] {
      // Both import buttons share this path, and the button pressed decides whether the chosen
      // file replaces the rows or joins them. Leaving the file dialog without a choice changes
      // nothing.
      if (!core::ChooseFileName({.title = QStringLiteral("Copia da ..."),
                                 .folder = core::WorkingFolders().CashBookFolder.path(),
                                 .extension = QStringLiteral("cmv"),
                                 .filter = QStringLiteral("Codici Movimenti |*.cmv")}))
        return;
      loadFile(core::FileDialogs().ChosenFileName, b == Button_ImpSost);
      // loadFile does not touch this flag, since it also serves the first load. It is set here so
      // that leaving the window asks about the imported codes.
      modified_ = true;
    });
  connect(Button_Mod, &QToolButton::clicked, this, [this] { changeCodeEverywhere(); });
  connect(Button_Gruppi, &QToolButton::clicked, this, [this] { chooseFromTree(); });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] { print(); });
  core::InvioPresses(*this, *Button_OK);
}

// Rebuilds both grids from a file, starting from empty lists when replacing and from the present
// rows when adding. Rows typed but not yet saved are kept in the second case, because they are
// taken from the grids and not from the codes file.
void TFormCodMov::loadFile(const QString& fileName, bool replace) {
  loading_ = true;
  CodeRows income = replace ? CodeRows{} : Grids.rows(true), expense = replace ? CodeRows{} : Grids.rows(false);
  // Drops the blank rows at the end before new codes are added; blank rows between codes stay. A
  // grid with 20 codes and 60 spare rows goes in as 20 rows, and the spare ones are added afresh
  // by the load instead of piling up at each import.
  const auto trim = [](CodeRows& rows) {
    while (!rows.isEmpty() && rows.last().code.isEmpty() && rows.last().description.isEmpty()) rows.removeLast();
  };
  trim(income);
  trim(expense);
  LoadCodesIntoTable(fileName, replace, income, expense);
  Grids.load(income, expense, kSpareRows);
  loading_ = false;
}

// Runs after either column of a row was edited, always under loading_ because it writes cells
// itself. It makes the edited grid active, since moving there with the keyboard raises no click.
void TFormCodMov::commitCell(QTableWidget* grid, int row, int column) {
  loading_ = true;
  const bool income = grid == Grids.income_;
  Grids.setActive(income);
  // A "+" alone in row 4 becomes the description of row 3. The first row has nothing above it, so
  // there the "+" stays as typed.
  if (column == 1 && row > 0 && masters::TableCellText(*grid, row, 1) == QLatin1String("+"))
    masters::SetTableCellText(*grid, row, 1, masters::TableCellText(*grid, row - 1, 1));
  const QString code =
      NormalizeTableCode(masters::TableCellText(*grid, row, 0), income, Grids.rows(true), Grids.rows(false));
  masters::SetTableCellText(*grid, row, 0, code);
  // The rows are read from the grids again because the code has just been rewritten there: the
  // check must see the normalised code, not the typed one.
  CheckDuplicateCode(code, Grids.rows(true), Grids.rows(false));
  modified_ = true;
  loading_ = false;
}

bool TFormCodMov::save() {
  CodeRows income = Grids.rows(true), expense = Grids.rows(false);
  // On failure the function stops here, with modified_ still set and the grids as they were, so
  // the window stays open and the user can correct the rows.
  if (!SaveCodesFromTable(income, expense)) return false;
  loading_ = true;
  // The codes are written back because the lists handed to SaveCodesFromTable can come back
  // changed. Entry r goes to table row r, so the order of the lists must be that of the grids.
  // Descriptions are not rewritten.
  for (int r = 0; r < income.size(); ++r) masters::SetTableCellText(*Grids.income_, r, 0, income[r].code);
  for (int r = 0; r < expense.size(); ++r) masters::SetTableCellText(*Grids.expense_, r, 0, expense[r].code);
  loading_ = false;
  modified_ = false;
  return true;
}

// Closing the window by its frame or with Esc comes through here as well as "Annulla". Answer 1
// saves first and stays if that fails; an answer other than 0 and 1 leaves without saving.
void TFormCodMov::reject() {
  if (modified_) {
    const int answer = core::AskSaveChanges();
    if (answer == 0) return;  // "Annulla" stays
    if (answer == 1 && !save()) return;
  }
  QDialog::reject();
}

void TFormCodMov::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown again after being hidden, and only the first time may move it; later the
  // user's own placement holds.
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, objectName(), core::WithoutPositionFile::KeepMadeSize);
  positionLoaded_ = true;
}

void TFormCodMov::done(int result) {
  // accept and reject both end in done, so the position is kept however the window closes. A
  // window that was never shown has no loaded position and writes none.
  if (positionLoaded_) core::KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(result);
}

// The hints announce what the next click will do, so this has to be called after each change of
// gSortAscending.
void TFormCodMov::refreshSortHints() {
  Button_OrdCod->setToolTip(gSortAscending ? QStringLiteral("Ordinamento per codice")
                                           : QStringLiteral("Ordinamento per codice decrescente"));
  Button_OrdDes->setToolTip(gSortAscending ? QStringLiteral("Ordinamento per descrizione")
                                           : QStringLiteral("Ordinamento per descrizione decrescente"));
}

// Sorts each grid on its own and turns the direction round for the next click. Refusing the
// question about long sorts returns before anything has changed, direction included.
void TFormCodMov::sortBy(int column) {
  CodeRows income = Grids.rows(true), expense = Grids.rows(false);
  // Counts up to the last row with any text, not the number of filled rows: with rows 0, 1 and 3
  // filled the result is 4, and the blank row 2 takes part in the sort. The blank rows after that
  // point stay at the bottom.
  const auto filledCount = [](const CodeRows& rows) {
    qsizetype last = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
      if (!rows[i].code.isEmpty() || !rows[i].description.isEmpty()) last = i + 1;
    return last;
  };
  const qsizetype a = filledCount(income), b = filledCount(expense);
  if (std::max(a, b) >= 1500 &&
      !core::AskTranslatedYesNo(QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?")))
    return;
  const bool ascending = gSortAscending;
  const auto less = [column, ascending](const CodeRow& x, const CodeRow& y) {
    const QString& p = column == 0 ? x.code : x.description;
    const QString& q = column == 0 ? y.code : y.description;
    return core::IsSortedBefore(false, ascending, p, q);  // as text, capitals and small letters alike
  };
  // A stable sort keeps rows with equal keys in their present order, so codes sharing a
  // description stay in the order of an earlier sort by code.
  std::stable_sort(income.begin(), income.begin() + a, less);
  std::stable_sort(expense.begin(), expense.begin() + b, less);
  const bool wasModified = modified_;
  loading_ = true;
  // No spare rows are added, because the lists already contain the blank ones and the tables would
  // otherwise grow by 60 at every sort. The load also makes the first income code current.
  Grids.load(income, expense, 0);
  loading_ = false;
  modified_ = wasModified;  // sorting does not mark the table modified
  gSortAscending = !gSortAscending;
  refreshSortHints();
}

// Empties the current row of the active grid instead of removing it, so the rows below keep their
// place. The cells are cleared under loading_, as an emptied code needs neither normalising nor a
// duplicate check.
void TFormCodMov::deleteRow() {
  QTableWidget* grid = Grids.active();
  const int row = grid->currentRow();
  if (row < 0) return;
  loading_ = true;
  masters::SetTableCellText(*grid, row, 0, QString());
  masters::SetTableCellText(*grid, row, 1, QString());
  loading_ = false;
  modified_ = true;
}

void TFormCodMov::putCurrentCode(const QString& code) {
  QTableWidget* grid = Grids.active();
  loading_ = true;
  // The code goes to column 0 whichever column is current, and to the first row when no cell is
  // current. Writing under loading_ skips commitCell, which is why the duplicate check is called
  // directly below.
  masters::SetTableCellText(*grid, std::max(0, grid->currentRow()), 0, code);
  loading_ = false;
  CheckDuplicateCode(code, Grids.rows(true), Grids.rows(false));
  modified_ = true;
}

void TFormCodMov::changeCodeEverywhere() {
  QTableWidget* grid = Grids.active();
  const QString code = masters::TableCellText(*grid, std::max(0, grid->currentRow()), 0);
  const QString changed = ShowQuickModification(code);
  // An unchanged code means there is nothing to put in the grid, so the table is not marked
  // modified.
  if (changed != code) putCurrentCode(changed);
}

void TFormCodMov::chooseFromTree() {
  // A negative answer means no group was chosen, and the row keeps its code.
  if (ChooseCodeGroup({.kind = GroupTreeKind::MovementCodes}) < 0) return;
  // When the tree has rewritten the codes, the grids no longer match the file, so they are read
  // again and no code is put in the current row.
  if (CodeGroups().GroupTreeRewroteCodes) {
    loadFile(GetMovementCodeFileName(), true);
    return;
  }
  putCurrentCode(GroupPathToMovementCode(AccountsServices().ChosenGroupPath));
}

// Prints what the grids hold now, saved or not, through a temporary model with one part for each
// ticked box.
void TFormCodMov::print() {
  QStandardItemModel model(0, 2);
  model.setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
  // A grid down to its last filled row: a row emptied with "Cancella Riga " keeps its place.
  const auto addPart = [&model](const QString& title, const CodeRows& rows) {
    // Each part opens with a blank row and its title. Three income and two expense codes thus make
    // 5 + 4 = 9 rows, and the report is asked for rows 1 to 9, counted from 1.
    model.appendRow({new QStandardItem, new QStandardItem});
    model.appendRow({new QStandardItem(title), new QStandardItem});
    qsizetype filled = rows.size();
    while (filled > 0 && rows[filled - 1].code.isEmpty() && rows[filled - 1].description.isEmpty()) --filled;
    for (const CodeRow& r : rows.first(filled))
      model.appendRow({new QStandardItem(r.code), new QStandardItem(r.description)});
  };
  if (CheckBox_E->isChecked()) addPart(QStringLiteral("Entrate"), Grids.rows(true));
  if (CheckBox_U->isChecked()) addPart(QStringLiteral("Uscite"), Grids.rows(false));
  printing::PrintGridReport(model, 0, core::FormatPrintDateTag() + QStringLiteral("Elenco Codici"), 1,
                            model.rowCount());
}

TFormScCod::TFormScCod(const CodeChooserRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
  setObjectName(QStringLiteral("FormScCod"));
  setWindowTitle(Caption());
  setMinimumWidth(475);
  Grids.build(this, false);
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_Gruppi = masters::MakePushButton(QStringLiteral("Gruppi"), QStringLiteral("Consente la ricerca di un gruppo"));
  Button_Ins =
      masters::MakePushButton(QStringLiteral("Ins. Codici"), QStringLiteral("Inserisci/modifica codici movimento"));
  Button_RicE = SearchButton(QStringLiteral("nelle entrate"));
  Button_RicU = SearchButton(QStringLiteral("nelle uscite"));
  Button_Cont = masters::MakePushButton(QStringLiteral("Continua"));
  Button_Cont->setEnabled(false);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Ricerca:")));
  for (QWidget* w : std::initializer_list<QWidget*>{Button_RicE, Button_RicU, Button_Cont}) top->addWidget(w);
  top->addStretch(1);
  auto* grids = new QWidget;
  auto* gridBox = new QVBoxLayout(grids);
  gridBox->setContentsMargins(0, 0, 0, 0);
  gridBox->addWidget(Grids.income_);
  gridBox->addWidget(Grids.expense_);
  auto* bottom = core::NewButtonRow({Button_Gruppi, Button_Ins}, {Button_OK, Button_Ann});
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(grids, 1);
  outer->addLayout(bottom);
  // The caller's wish is not enough for the groups: the tree must exist too. In the same way the
  // insert button needs both the caller's permission and a codes mode other than 1.
  Button_Gruppi->setVisible(request.showGroups && HasCodeTree());
  Button_Ins->setVisible(request.allowInsert && core::SystemData().MovementCodesMode != 1);
  reload();
  connect(Button_OK, &QPushButton::clicked, this, [this] { choose(); });
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  // The first click of a double click has already made its grid the active one, so choose reads
  // the row that was clicked.
  for (QTableWidget* grid : {Grids.income_, Grids.expense_})
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
  connect(Button_Gruppi, &QPushButton::clicked, this, [this] { groups(); });
  connect(Button_Ins, &QPushButton::clicked, this, [this] {
    // The grids are read again only when the codes window reports success; otherwise the list, the
    // current row and the active grid stay as they are.
    if (OpenMovementCodes()) reload();
  });
  Grids.connectSearch(Button_RicE, Button_RicU, Button_Cont);
  core::InvioPresses(*this, *Button_OK);
}

void TFormScCod::reload() {
  CodeRows income, expense;
  LoadCodesIntoTable(GetMovementCodeFileName(), true, income, expense);
  const qsizetype count = income.size() + expense.size();
  // The size depends on the codes of both grids together: 50 income and 30 expense codes give 80 +
  // 100 = 180 rows in each, while 60 codes or fewer give 100. The rows added here have no code, so
  // the heights fitted by the load stay right.
  const int rows = count > 60 ? int(count) + 100 : 100;
  Grids.load(income, expense, 0);
  Grids.income_->setRowCount(std::max(Grids.income_->rowCount(), rows));
  Grids.expense_->setRowCount(std::max(Grids.expense_->rowCount(), rows));
  // The user's first keys and clicks go to the codes, from the first income code.
  Grids.income_->setFocus();
}

// Takes the current row of the active grid and closes the window with success. A blank row, or
// none, gives an empty code, so callers must expect one even after OK. The description travels
// through the shared MovementCodeChoice, as chosenCode returns the code alone.
void TFormScCod::choose() {
  QTableWidget* grid = Grids.active();
  const int row = grid->currentRow();
  code_ = row >= 0 ? masters::TableCellText(*grid, row, 0) : QString();
  MovementCodeChoice().ChosenMovementCodeDescription = row >= 0 ? masters::TableCellText(*grid, row, 1) : QString();
  accept();
}

void TFormScCod::groups() {
  // Leaving the tree without a choice returns to the open chooser, with code_ untouched.
  if (ChooseCodeGroup({.passThroughAllowed = true, .kind = GroupTreeKind::MovementCodes}) < 0) return;
  // The chosen group path is turned into a code according to the caller's patternMode, and the
  // chooser closes at once, without going through the grids.
  code_ = CodeFromGroupPath(AccountsServices().ChosenGroupPath, request_.patternMode);
  accept();
}

}  // namespace accounts
