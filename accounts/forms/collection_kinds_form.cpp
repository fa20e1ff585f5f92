// The table of collection and payment kinds.
#include "accounts/forms/collection_kinds_form.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/movement_code_table.h"
#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/grid_sort.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/tables_dates.h"
#include "core/tables_grid.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"

namespace accounts {

// Shows the kinds of collection or payment in a grid that first serves to pick a row and becomes
// an editor once unlock() has run. Until then read_ holds the full table and the grid a copy
// filtered by the search box; afterwards the grid holds the data, which rows() reads out and
// setRows() writes back. filling_ is raised around bulk writes so that the cellChanged handler
// does not take them for typing. Closing goes through done(), which saves an edited table and
// keeps the window open if that fails; answer() is read after it.
TFormTabInP::TFormTabInP(const CollectionKindsRequest& request, const KindRows& rows, QWidget* parent)
    : QDialog(parent), request_(request), read_(rows) {
  setObjectName(QStringLiteral("FormTabInP"));
  setWindowTitle(QStringLiteral("Tabella ") + request.title);
  StringGrid1 = core::NewGrid(
      {.titles = {request.clientSide ? QStringLiteral("Descrizione Incasso") : QStringLiteral("Descrizione Pagamento"),
                  QStringLiteral("Conto 1"), QStringLiteral("Cod.Mov.1"), QStringLiteral("Conto 2"),
                  QStringLiteral("Cod.Mov.2"), QStringLiteral("Commento")},
       .stretchLast = true,
       .tab = core::GridTab::NextCell});  // Enter or Tab fills a "+" and cleans the cell
  StringGrid1->setColumnWidth(kKindDescription, 200);
  for (const int c : {int(kKindAccount1), int(kKindAccount2)}) StringGrid1->setColumnWidth(c, 140);
  for (const int c : {int(kKindCode1), int(kKindCode2)}) StringGrid1->setColumnWidth(c, 80);
  Edit_Cerca = new QLineEdit;
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_Modifica = masters::MakePushButton(QStringLiteral("Modifica"));
  Button_Riga = masters::MakePushButton(QStringLiteral("Riga"));
  Button_Azzera = masters::MakePushButton(QStringLiteral("Azzera"));
  Button_Conto1 = masters::MakePushButton(QStringLiteral("Conto 1"));
  Button_Conto2 = masters::MakePushButton(QStringLiteral("Eventuale Conto 2"));
  Button_Cod1 = masters::MakePushButton(QStringLiteral("Codice Movimento 1"));
  Button_Cod2 = masters::MakePushButton(QStringLiteral("Codice Movimento 2"));
  Button_Ordina = masters::MakePushButton(QStringLiteral("Ordina"));
  Button_Stampa = masters::MakePushButton(QStringLiteral("Stampa"));
  Button_Help = masters::MakePushButton(QStringLiteral("Help"));
  Button_Importa = masters::MakePushButton(QStringLiteral("Importa"));
  Button_Su = masters::MakePushButton(QStringLiteral("Su"));
  Button_Su->setToolTip(QStringLiteral("Sposta in alto la riga del cursore"));
  Button_Giu = masters::MakePushButton(QStringLiteral("Giù"));
  Button_Giu->setToolTip(QStringLiteral("Sposta in basso la riga del cursore"));
  Button_IncollaTab = masters::MakePushButton(QStringLiteral("Incolla tabella"));
  Button_IncollaTab->setToolTip(QStringLiteral("Incolla nella tabella le righe copiate negli appunti"));
  Button_IncollaCol = masters::MakePushButton(QStringLiteral("Incolla colonna"));
  Button_IncollaCol->setToolTip(QStringLiteral("Incolla nella colonna del cursore le righe copiate negli appunti"));
  ComboBox_Trova = new QComboBox;
  ComboBox_Trova->setEditable(true);
  ComboBox_Trova->setMinimumWidth(140);
  ComboBox_Trova->setToolTip(QStringLiteral("Cerca nella tabella"));
  ComboBox_Trova->installEventFilter(this);
  // The keys typed in the box reach its line, not the box.
  ComboBox_Trova->lineEdit()->installEventFilter(this);
  Button_Continua = masters::MakePushButton(QStringLiteral("Continua"));
  Button_Continua->setToolTip(QStringLiteral("Continua la ricerca"));
  // Off until the box has text; the editTextChanged handler below switches it.
  Button_Continua->setEnabled(false);
  auto* top = new QHBoxLayout;
  top->addWidget(Edit_Cerca);
  top->addWidget(ComboBox_Trova);
  top->addWidget(Button_Continua);
  for (QPushButton* b : {Button_Conto1, Button_Cod1, Button_Conto2, Button_Cod2}) top->addWidget(b);
  top->addStretch(1);
  auto* bottom = new QHBoxLayout;
  for (QPushButton* b : {Button_Modifica, Button_Importa, Button_Riga, Button_IncollaTab, Button_IncollaCol,
                         Button_Azzera, Button_Su, Button_Giu, Button_Ordina, Button_Stampa, Button_Help})
    bottom->addWidget(b);
  bottom->addStretch(1);
  bottom->addWidget(Button_OK);
  bottom->addWidget(Button_Ann);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(StringGrid1, 1);
  outer->addLayout(bottom);
  setRows(rows);
  // Starts on the first row, so that a confirm without moving the cursor answers with that row.
  StringGrid1->setCurrentCell(0, 0);
  // As tall as its rows, within the screen.
  int filled = 0;
  // Counts up to the last row with a description or a first account, blank rows in between
  // included: rows 0, 1 and 4 filled give 5. The grid's own row count would not do, as setRows()
  // makes it at least 300.
  for (int r = 0; r < rows.size(); ++r)
    if (!(rows[r][kKindDescription] + rows[r][kKindAccount1]).trimmed().isEmpty()) filled = r + 1;
  const QRect screen = this->screen()->availableGeometry();
  // The third argument is what the window needs besides the grid: the layout's height less the
  // grid's own.
  resize(width(),
         core::TableWindowHeight(filled, StringGrid1->verticalHeader()->defaultSectionSize(),
                                 outer->sizeHint().height() - StringGrid1->sizeHint().height(), screen.height(), 0));
  // Hidden where nothing can be chosen; unlock() shows it again, because it then confirms the
  // edits.
  Button_OK->setVisible(request.selectable);
  for (QWidget* b : editModeControls()) b->setVisible(false);
  connect(Button_Importa, &QPushButton::clicked, this, [this] { importTable(); });
  connect(Button_IncollaTab, &QPushButton::clicked, this, [this] { pasteTable(); });
  connect(Button_IncollaCol, &QPushButton::clicked, this, [this] { pasteColumn(); });
  connect(Button_Su, &QPushButton::clicked, this, [this] { moveRow(false); });
  connect(Button_Giu, &QPushButton::clicked, this, [this] { moveRow(true); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { enableRowButtons(); });
  // Each change of the text starts a new search from the top of the table.
  connect(ComboBox_Trova, &QComboBox::editTextChanged, this, [this](const QString& text) {
    Button_Continua->setEnabled(!text.isEmpty());
    search(false);
  });
  // The text joins the box's list only here, once, and not at every letter typed. The search then
  // goes on from the cursor.
  connect(Button_Continua, &QPushButton::clicked, this, [this] {
    const QString text = ComboBox_Trova->currentText();
    if (ComboBox_Trova->findText(text) < 0) ComboBox_Trova->addItem(text);
    search(true);
  });
  connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { applyFilter(); });
  core::MakeSearchBox(*Edit_Cerca, [this] { applyFilter(); });
  connect(Button_OK, &QPushButton::clicked, this, [this] { choose(); });
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Modifica, &QPushButton::clicked, this, [this] { unlock(); });
  // Before unlock() a double click chooses the row, if choosing is allowed. Afterwards it opens
  // the account or code chooser in their four columns and does nothing here in the other two.
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    if (!edited_) {
      if (request_.selectable) choose();
      return;
    }
    if (column == kKindAccount1 || column == kKindAccount2) pickAccount(column);
    if (column == kKindCode1 || column == kKindCode2) pickCode(column);
  });
  // A typed cell is cleaned (or "+" copied from above) once its editor is closed.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Writes made by setRows(), a sort or a moved row come here too; they must not be cleaned as
    // if typed.
    if (filling_) return;
    core::RunAfterCellCommit(*StringGrid1, [this, row, column] {
      // Writing the cleaned text changes the cell again; without the flag the handler would call
      // itself anew.
      filling_ = true;
      // Passes the row counted from 1 and the text above it: a cell in row 4 sends 5 and the text
      // of row 3. Row 0 has nothing above and sends an empty string.
      masters::SetTableCellText(
          *StringGrid1, row, column,
          core::EnteredTableCell(masters::TableCellText(*StringGrid1, row, column), row + 1,
                                 row >= 1 ? masters::TableCellText(*StringGrid1, row - 1, column) : QString()));
      filling_ = false;
    });
  });
  // Enter, once a typed cell is written and its rules have run, goes on to the next column, after
  // the last to the first of the next row (the last row keeps it). It does so on the table not
  // edited too, and stays in the grid: a choice is "OK", a double click or Enter in the search box.
  core::InstallCellCommit(*StringGrid1, [this](const QKeyEvent&) {
    core::MoveToNextCell(*StringGrid1, kKindColumns);
    return true;
  });
  // Empties the row but leaves it in place, so the rows below do not move up. A cursor beyond the
  // last filled row changes nothing.
  connect(Button_Riga, &QPushButton::clicked, this, [this] {
    KindRows all = this->rows();
    const int row = StringGrid1->currentRow();
    if (row >= 0 && row < all.size()) all[row] = {};
    setRows(all);
  });
  // Empties the grid only; the stored table changes when the window is accepted, in done().
  connect(Button_Azzera, &QPushButton::clicked, this, [this] {
    if (core::AskTranslatedYesNo(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella"),
                                 core::DefaultButton::No))
      setRows({});
  });
  connect(Button_Conto1, &QPushButton::clicked, this, [this] { pickAccount(kKindAccount1); });
  connect(Button_Conto2, &QPushButton::clicked, this, [this] { pickAccount(kKindAccount2); });
  connect(Button_Cod1, &QPushButton::clicked, this, [this] { pickCode(kKindCode1); });
  connect(Button_Cod2, &QPushButton::clicked, this, [this] { pickCode(kKindCode2); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    // The sort window on the rows up to the last with a description or a first account.
    const KindRows all = this->rows();
    // One more than the index of the last row that counts: 5 if that is row 4, and 0 for an empty
    // table. The spare empty rows of the grid thus stay out of the sort.
    int last = 0;
    for (int r = 0; r < all.size(); ++r)
      if (core::IsFilled(all[r][kKindDescription] + all[r][kKindAccount1])) last = r + 1;
    core::GridSortDialogRequest sort;
    sort.caption = QStringLiteral("Ordina ") + windowTitle();
    sort.sort.column = std::max(0, StringGrid1->currentColumn());
    sort.sort.lastRow = last;
    // The sort writes through the grid's model, so the cleaning of typed cells is held off until
    // it ends.
    filling_ = true;
    core::SortStringGrid(*StringGrid1->model(), sort);
    filling_ = false;
  });
  // rows() leaves out the empty tail, so the spare rows are not printed; an empty table still asks
  // for one row.
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    printing::PrintGridReport(*StringGrid1->model(), 27, core::FormatPrintDateTag() + windowTitle(), 1,
                              std::max(1, int(this->rows().size())), 0, kKindColumns - 1);
  });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("anagrafica\\visualizza_tabella.html")); });
  core::InvioPresses(*this, *Button_OK);
  // The kinds carry the collections' accounts: a user who may only look at them chooses a kind.
  if (!core::ModuleAllowsChange(core::kCollectionsModule)) Button_Modifica->setEnabled(false);
}

// Cuts only the blank rows at the end. Those in between stay, so an index in the result is also
// the row number in the grid, which the callers rely on: rows 0, 1 and 4 filled give five entries.
// A row of spaces counts as blank.
KindRows TFormTabInP::rows() const {
  KindRows all(StringGrid1->rowCount());
  for (int r = 0; r < StringGrid1->rowCount(); ++r)
    for (int c = 0; c < kKindColumns; ++c) all[r][std::size_t(c)] = masters::TableCellText(*StringGrid1, r, c);
  while (!all.isEmpty() &&
         std::all_of(all.last().begin(), all.last().end(), [](const QString& t) { return t.trimmed().isEmpty(); }))
    all.removeLast();
  return all;
}

// Replaces the grid's whole content without touching read_. The old cells are cleared first
// because the new list may be shorter. 12 rows make a grid of 300, 290 rows one of 320.
void TFormTabInP::setRows(const KindRows& all) {
  filling_ = true;
  StringGrid1->clearContents();
  // At least 30 empty rows stay below the last one.
  StringGrid1->setRowCount(std::max(300, int(all.size()) + 30));
  for (int r = 0; r < all.size(); ++r)
    for (int c = 0; c < kKindColumns; ++c) masters::SetTableCellText(*StringGrid1, r, c, all[r][std::size_t(c)]);
  filling_ = false;
  // The number of rows may have changed, and with it whether the cursor is on the last one.
  if (Button_Su != nullptr) enableRowButtons();
}

void TFormTabInP::unlock() {
  // From here on applyFilter() does nothing and an accepted window is saved.
  edited_ = true;
  Button_Modifica->setVisible(false);
  // Shown even if the request does not allow choosing, as it is now the way to confirm the edits.
  Button_OK->setVisible(true);
  StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  for (QWidget* b : editModeControls()) b->setVisible(true);
  Edit_Cerca->setVisible(false);
  // Brings back the rows the search box may have filtered out. Without this, done() would save
  // only those that were showing.
  setRows(read_);
  enableRowButtons();
}

void TFormTabInP::applyFilter() {
  // The filter fills the grid from read_, which does not know the edits; running it on an edited
  // table would lose them.
  if (edited_) return;
  // Both sides are put in capitals, so case does not matter. A row stays if one of its cells
  // contains the text, and an empty text keeps them all.
  const QString wanted = core::UpperText(Edit_Cerca->text());
  KindRows shown;
  for (const KindRow& r : read_)
    if (wanted.isEmpty() ||
        std::any_of(r.begin(), r.end(), [&wanted](const QString& c) { return core::UpperText(c).contains(wanted); }))
      shown.append(r);
  setRows(shown);
}

// The chooser sets the program's active account, and its name is then copied into the cell; so a
// pick here also changes the active account. A cancel leaves the cell as it was.
void TFormTabInP::pickAccount(int column) {
  const int row = std::max(0, StringGrid1->currentRow());
  if (!ChooseActiveAccount(false)) return;
  masters::SetTableCellText(*StringGrid1, row, column, core::Customisation().ActiveAccountName);
}

void TFormTabInP::pickCode(int column) {
  const int row = std::max(0, StringGrid1->currentRow());
  // Each code column stands just right of its account column, so column - 1 is the account the
  // code belongs to. It is made active before the code chooser opens; moving the columns apart
  // would break this.
  SelectAccountByName(masters::TableCellText(*StringGrid1, row, column - 1));
  const QString code = PickMovementCode({.allowInsert = true, .showGroups = true});
  // An empty code means that none was picked, and the cell keeps its text.
  if (!code.isEmpty()) masters::SetTableCellText(*StringGrid1, row, column, code);
}

void TFormTabInP::choose() { accept(); }

// QDialog's accept() and reject() both end here, so "OK", a double click and Enter in the search
// box share the same saving step. A reject saves nothing.
void TFormTabInP::done(int result) {
  // The edits stay on screen, the failure told, rather than closing as if they were kept.
  if (result == QDialog::Accepted && edited_ && !SaveChosenCollectionKinds(request_, rows())) return;
  // Reached only when the window really closes: a failed save has returned above, without marking
  // the table as chosen.
  chosen_ = result == QDialog::Accepted;
  QDialog::done(result);
}

// The row comes from the grid as it is shown, so it is the right one under a filter too; it stays
// empty when the cursor is below the last filled row. If the table was not unlocked, rows holds
// only the filtered ones. edited remains true after a cancel, so it has to be read together with
// chosen.
CollectionKindsAnswer TFormTabInP::answer() const {
  CollectionKindsAnswer a;
  a.chosen = chosen_;
  const KindRows all = rows();
  const int row = StringGrid1->currentRow();
  if (row >= 0 && row < all.size()) a.row = all[row];
  a.edited = edited_;
  a.rows = all;
  return a;
}

void TFormTabInP::importTable() {
  core::FileNameRequest request;
  request.title = QStringLiteral("Tabella da copiare");
  request.buttonCaption = QStringLiteral("Copia");
  request.proposedName = QFileInfo(request_.path).fileName();
  request.extension = QStringLiteral("tab");
  request.folder = core::WorkingFolders().ArchivesFolder.path();
  if (!core::ChooseFileName(request)) return;
  // read_ is replaced along with the grid, but nothing is written yet: the imported rows are saved
  // with the other edits when the window is accepted.
  read_ = LoadCollectionKindsTable(core::FileDialogs().ChosenFileName);
  setRows(read_);
}

// Works on a copy of the rows and writes the result back whole, so the grid grows if the pasted
// lines need more room.
void TFormTabInP::pasteTable() { setRows(PasteLinesIntoKinds(rows(), core::ClipboardLines())); }

void TFormTabInP::pasteColumn() {
  // Without a current cell Qt gives -1, which becomes the first row or column here.
  const int row = std::max(0, StringGrid1->currentRow()), column = std::max(0, StringGrid1->currentColumn());
  setRows(PasteLinesIntoKindColumn(rows(), core::ClipboardLines(), row, column));
  StringGrid1->setCurrentCell(row, column);
}

// A new search passes 0 and 0. Continuing with the cursor on row 4, column 2 passes 5 and 2; with
// no current cell, -1 + 1 gives 0 again. The column of the find comes back through the last
// argument.
bool TFormTabInP::search(bool fromNext) {
  int column = 0;
  const int row = FindKindRow(rows(), ComboBox_Trova->currentText(), fromNext ? StringGrid1->currentRow() + 1 : 0,
                              fromNext ? std::max(0, StringGrid1->currentColumn()) : 0, column);
  // The box turns red only for a text that is not found; emptying it or finding a match takes the
  // colour away.
  ComboBox_Trova->setStyleSheet(row < 0 && !ComboBox_Trova->currentText().isEmpty()
                                    ? QStringLiteral("QComboBox { background-color: #FF8080; }")
                                    : QString());
  // The cursor stays where it was when nothing is found.
  if (row < 0) return false;
  core::SelectFoundCell(*StringGrid1, row, column);
  return true;
}

// Swaps the row with its neighbour, cell by cell. Moving row 0 up or the grid's last row down does
// nothing.
void TFormTabInP::moveRow(bool down) {
  const int row = StringGrid1->currentRow();
  const int other = down ? row + 1 : row - 1;
  if (row < 0 || other < 0 || other >= StringGrid1->rowCount()) return;
  // Without the flag every swapped cell would be cleaned as if it had been typed.
  filling_ = true;
  for (int c = 0; c < kKindColumns; ++c) {
    const QString a = masters::TableCellText(*StringGrid1, row, c);
    masters::SetTableCellText(*StringGrid1, row, c, masters::TableCellText(*StringGrid1, other, c));
    masters::SetTableCellText(*StringGrid1, other, c, a);
  }
  filling_ = false;
  // The cursor follows the row, so pressing the button again moves the same row on. The change of
  // cell also refreshes both buttons.
  StringGrid1->setCurrentCell(other, std::max(0, StringGrid1->currentColumn()));
}

// Goes by the grid's rows, blank ones included: of 300 rows, row 0 turns "Su" off and row 299
// turns "Giù" off. With no current row both are off.
void TFormTabInP::enableRowButtons() {
  const int row = StringGrid1->currentRow();
  Button_Su->setEnabled(row >= 1);
  Button_Giu->setEnabled(row >= 0 && row < StringGrid1->rowCount() - 1);
}

bool TFormTabInP::eventFilter(QObject* watched, QEvent* event) {
  // Enter or Tab in the search box is a choice.
  if (event->type() == QEvent::KeyPress && (watched == ComboBox_Trova || watched == ComboBox_Trova->lineEdit())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
      // The box is visible only after unlock(), so this choice also saves the table through
      // done().
      choose();
      // The key is used up here, so it neither moves the focus nor presses the default button as
      // well.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The constructor hides these and unlock() shows them, so a new editing control has to be added to
// this list. It must be called after the buttons are made, since it copies their pointers.
QList<QWidget*> TFormTabInP::editModeControls() const {
  return {Button_Riga,       Button_Azzera,  Button_Conto1,  Button_Conto2, Button_Cod1,
          Button_Cod2,       Button_Importa, Button_Su,      Button_Giu,    Button_IncollaTab,
          Button_IncollaCol, ComboBox_Trova, Button_Continua};
}

}  // namespace accounts
