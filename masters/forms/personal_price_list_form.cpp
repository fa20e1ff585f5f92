// The personal price list window.
#include "masters/forms/personal_price_list_form.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/column_edit.h"
#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/read_only_window.h"
#include "core/forms/typed_date_cells.h"
#include "core/forms/window_position_keeper.h"
#include "core/grid_sort.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/tables_dates.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/document_lookup.h"
#include "documents/grid_report_hook.h"
#include "documents/line_pricing.h"
#include "masters/article_stock_hooks.h"
#include "masters/forms/price_cell_painter.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/master_edit_walk.h"
#include "masters/master_records.h"
#include "masters/masters_services.h"
#include "masters/price_list_choice.h"
#include "masters/record_photos.h"
#include "storage/archive_tool_hooks.h"
#include "storage/field_access.h"

namespace masters {

namespace personal_price_list_form {

// Edits a party's own article prices in a modal grid and hands the edited rows back to the caller.
// A request fills the grid through Prepare and SetGridRows; bulk commands read it with GridRows,
// change that copy and refill the grid, while typed cells pass through CommitCell one at a time.
// The filling_ flag separates the two: while it is set, cell changes made by the code are not
// treated as typing. Answer is read after the window closes, and its saved flag is set only by the
// save button. The applied price list lives outside the window in PersonalPriceList(), so it
// outlasts one opening.
class PersonalPriceListFormDialog : public PersonalPriceListDialog {
 public:
  // Builds a new window for each call, so no rows or saved flag carry over from an earlier
  // opening. The answer has to be taken before return, while the form on the stack still exists.
  PersonalPriceListAnswer run(const PersonalPriceListRequest& request) override {
    TFormLiPers form;
    form.Prepare(request);
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, QStringLiteral("FormLiPers"));
    form.exec();
    core::KeepWindowPosition(form, QStringLiteral("FormLiPers"), place);
    return form.Answer();
  }
};

// The order follows the kPp column numbers, since cells are addressed by those numbers and never
// by title.
const char* const kTitles[] = {"N.", "Codice", "Descrizione", "Prezzo", "Sconto", "Data", "Costo", "Ric.%"};
// Indexed by column alongside kTitles. The shares given add up to 53, so the description column,
// marked 0, receives about 47 percent. sizeColumns gives the whole remainder to a 0 entry, so
// there must be exactly one.
const int kWidthShares[] = {3, 13, 0, 8, 6, 8, 8, 7};  // percent; 0 the rest
const QString kLacFilter = QStringLiteral("Lista Articoli|*.Lac");

// "Title: value" of a predefined article field, empty when blank; the average sale price is titled "Medio".
QString ArticleInfo(storage::PuntElem article, int predefined) {
  // Trimmed so that a value of spaces counts as blank, and the caller can drop the empty result
  // instead of showing a title with nothing after it.
  const QString value =
      storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), article, predefined).trimmed();
  if (value.isEmpty()) return {};
  const QString title = predefined == 36 ? QStringLiteral("Medio")
                                         : storage::GetPredefinedFieldName(storage::ArticlesArchive(), predefined);
  return title + QStringLiteral(": ") + value;
}

}  // namespace personal_price_list_form

// Builds the widgets, lays them out and then connects them. The grid starts with blank spare rows
// only; the request's rows, caption and read-only state come later from Prepare.
TFormLiPers::TFormLiPers(QWidget* parent) : QDialog(parent) {
  using namespace personal_price_list_form;
  setObjectName(QStringLiteral("FormLiPers"));
  setWindowTitle(QStringLiteral("Listini Personali"));
  resize(1000, 600);
  QStringList titles;
  for (const char* t : kTitles) titles << QString::fromUtf8(t);
  StringGrid1 = core::NewGrid({.titles = titles, .readOnly = false, .selection = core::GridSelection::OneCell});
  StringGrid1->setRowCount(kPersonalPriceExtraRows);
  // Set before the closeEditor connection further down, which attaches to whatever itemDelegate()
  // returns at that moment. Replacing the delegate after that would leave Enter in an editor
  // without its move to the next cell.
  StringGrid1->setItemDelegate(new PriceCellPainter(
      *StringGrid1,
      [](int row, int column, int, int, const QString& text) { return PersonalPriceCellColours(row, column, text); },
      false));
  core::ApplyGridStyle(*StringGrid1);
  core::AlignAmountColumns(*StringGrid1, {kPpPrice, kPpDiscount, kPpCost, kPpMarkup});
  // A date cell left blank stays blank instead of receiving a default date.
  core::SetTypedDateColumns(*StringGrid1, {.columns = {kPpDate}, .empty = core::EmptyTypedDate::StaysEmpty});

  Panel_Info = MakeGradientPanel(QStringLiteral("Panel_Info"));
  Label_Note = new QLabel(QStringLiteral("*Queste colonne non vengono memorizzate"));
  Label_Prezzi = new QLabel;
  Label_Costi = new QLabel;
  Label_Fornitori = new QLabel;
  Label_Listino = new QLabel;
  auto* info = new QVBoxLayout(Panel_Info);
  info->setContentsMargins(6, 4, 6, 4);
  for (QLabel* l : {Label_Note, Label_Prezzi, Label_Costi, Label_Fornitori, Label_Listino}) info->addWidget(l);

  Panel1 = MakeGradientPanel(QStringLiteral("Panel1"));
  Button_Ricerca = MakePushButton(QStringLiteral("Ricerca"));
  Button_InsRiga = MakePushButton(QStringLiteral("Ins.riga"));
  Button_Cancella = MakePushButton(QStringLiteral("Cancella"));
  Button_Azzera = MakePushButton(QStringLiteral("Azzera"));
  Button_Ricalcola =
      MakePushButton(QStringLiteral("Ricalcola"), QStringLiteral("Ricalcola il ricarico per tutti gli articoli"));
  Button_Copia = MakePushButton(QStringLiteral("Copia su"));
  Button_Incolla = MakePushButton(QStringLiteral("Incolla da"));
  Button_Stampa = MakePushButton(QStringLiteral("Stampa"));
  Button_Listino = MakePushButton(QStringLiteral("Listino aplicato"));
  Button_Ordina = MakePushButton(QStringLiteral("Ordina Listino"));
  const core::GridFindButtons find = core::MakeGridFindButtons(*StringGrid1, 1, Panel1);
  Button_Trova = find.find;
  Button_TrovaSucc = find.next;
  Button_TrovaSucc->setText(QStringLiteral("Trova succ."));
  // Push buttons in a QDialog are auto-default, so Enter could press one. Here Enter must move
  // through the grid cells instead.
  for (QPushButton* b : {Button_Trova, Button_TrovaSucc}) b->setAutoDefault(false);
  Button_ModCol = MakePushButton(QStringLiteral("Modifica dati colonna"));
  Button_Appunti = MakePushButton(QStringLiteral("Incolla da appunti"));
  auto* pasteMenu = new QMenu(Button_Appunti);
  Action_IncollaSostituendo = pasteMenu->addAction(QStringLiteral("Incolla da appunti - Sostituendo"));
  Action_IncollaAggiungendo = pasteMenu->addAction(QStringLiteral("Incolla da appunti - Aggiungendo"));
  Action_IncollaColonna = pasteMenu->addAction(QStringLiteral("Incolla nella Colonna Attiva"));
  Button_Appunti->setMenu(pasteMenu);
  // The grid's own menu: the article list files.
  PopupMenu1 = new QMenu(this);
  Action_CopiaTutte = PopupMenu1->addAction(QStringLiteral("Copia tutte le righe su"));
  Action_IncollaDa = PopupMenu1->addAction(QStringLiteral("Incolla da"));
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scrolling widget such as the grid, Qt reports the position in viewport coordinates.
  // Mapping from the grid itself would shift the menu by the size of the headers.
  connect(StringGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at)); });
  // The context menu shares the handlers of the Copia and Incolla buttons, so a change to either
  // handler affects both ways in.
  connect(Action_CopiaTutte, &QAction::triggered, this, [this] { Button_CopiaClick(); });
  connect(Action_IncollaDa, &QAction::triggered, this, [this] { Button_IncollaClick(); });
  Button_Calc = MakePushButton(QStringLiteral("Calcolatr."));
  Button_Analisi = MakePushButton(QStringLiteral("Analisi"));
  Button_Foto = MakePushButton(QStringLiteral(" Foto "));
  Button_Help = MakePushButton(QStringLiteral("Visualizza"));
  Button_Anagrafica = MakePushButton(QStringLiteral("Anagrafica"));
  auto* recordMenu = new QMenu(Button_Anagrafica);
  Action_Inserisci = recordMenu->addAction(QStringLiteral("Inserisci"));
  Action_Modifica = recordMenu->addAction(QStringLiteral("Modifica"));
  Action_VisualizzaAnagrafica = recordMenu->addAction(QStringLiteral("Visualizza/Modifica Anagrafica"));
  Button_Anagrafica->setMenu(recordMenu);
  Button_OK = MakePushButton(QStringLiteral("Salva ed esci"));
  Button_Esci = MakePushButton(QStringLiteral("Esci"));
  auto* rows = new QVBoxLayout(Panel1);
  rows->setContentsMargins(6, 4, 6, 4);
  rows->setSpacing(4);
  auto* first = new QHBoxLayout;
  for (QPushButton* b : {Button_Ricerca, Button_InsRiga, Button_Cancella, Button_Azzera, Button_Ordina, Button_Trova,
                         Button_TrovaSucc, Button_ModCol, Button_Calc, Button_Analisi, Button_Foto})
    first->addWidget(b);
  first->addStretch(1);
  auto* second = new QHBoxLayout;
  for (QPushButton* b : {Button_Copia, Button_Incolla, Button_Appunti, Button_Ricalcola, Button_Stampa, Button_Listino,
                         Button_Anagrafica, Button_Help})
    second->addWidget(b);
  second->addStretch(1);
  second->addWidget(Button_OK);
  second->addWidget(Button_Esci);
  rows->addLayout(first);
  rows->addLayout(second);

  core::StackPanels(*this, {StringGrid1, Panel_Info, Panel1}, StringGrid1);

  connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
  // Leaves through reject without touching saved_, so the caller sees an unsaved answer even
  // though the rows are still returned.
  connect(Button_Esci, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Ricerca, &QPushButton::clicked, this, [this] { Button_RicercaClick(); });
  connect(Button_InsRiga, &QPushButton::clicked, this, [this] { Button_InsRigaClick(); });
  connect(Button_Cancella, &QPushButton::clicked, this, [this] { Button_CancellaClick(); });
  connect(Button_Azzera, &QPushButton::clicked, this, [this] { Button_AzzeraClick(); });
  connect(Button_Ricalcola, &QPushButton::clicked, this, [this] { Button_RicalcolaClick(); });
  connect(Button_Copia, &QPushButton::clicked, this, [this] { Button_CopiaClick(); });
  connect(Button_Incolla, &QPushButton::clicked, this, [this] { Button_IncollaClick(); });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] { Button_StampaClick(); });
  connect(Button_Listino, &QPushButton::clicked, this, [this] { Button_ListinoClick(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { Button_OrdinaClick(); });
  connect(Button_ModCol, &QPushButton::clicked, this, [this] { Button_ModColClick(); });
  connect(Action_IncollaSostituendo, &QAction::triggered, this, [this] { PasteClick(false); });
  connect(Action_IncollaAggiungendo, &QAction::triggered, this, [this] { PasteClick(true); });
  connect(Action_IncollaColonna, &QAction::triggered, this, [this] { PasteColumnClick(); });
  connect(Button_Calc, &QPushButton::clicked, this, [this] { Button_CalcClick(); });
  connect(Button_Analisi, &QPushButton::clicked, this, [this] { Button_AnalisiClick(); });
  connect(Button_Foto, &QPushButton::clicked, this, [this] { Button_FotoClick(); });
  // Inserisci and Modifica work on the article archive as a whole and ignore the current grid row;
  // only the third action looks up the row's article.
  connect(Action_Inserisci, &QAction::triggered, this, [] { InsertMasterRecord(storage::ArticlesArchive(), {}); });
  connect(Action_Modifica, &QAction::triggered, this,
          [] { EditMasterRecords(storage::ArticlesArchive(), MasterEditMode::Modify); });
  connect(Action_VisualizzaAnagrafica, &QAction::triggered, this, [this] { VisualizzaAnagraficaClick(); });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("magazzino\\listino_personalizzato.html")); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int r) { ShowRowArticle(r); });
  // QTableWidget emits cellChanged for changes made by code as well as by the user, which is why
  // every bulk fill has to set filling_ first.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CommitCell(r, c); });
  // Double-clicking a row with no code opens the article search; on a row with a code it adds
  // nothing to the grid's own behaviour.
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r) {
    if (core::IsBlank(TableCellText(*StringGrid1, r, kPpCode))) Button_RicercaClick();
  });
  // Enter in an open cell editor commits it and moves on, as Enter on the grid does.
  connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // Qt's delegate sends this hint when Enter closes the editor. Tab, Escape and loss of
            // focus send other hints, so they do not cause a second or unwanted move.
            if (hint == QAbstractItemDelegate::SubmitModelCache) MoveToNextCell();
          });
  // This catches Enter when the grid itself has the focus. While a cell editor is open the keys go
  // to the editor, and the closeEditor connection above does the same job.
  StringGrid1->installEventFilter(this);
  core::InstallCellCommit(*StringGrid1);  // a typed cell is written before Enter moves on
  core::InvioPressesNothing(*this);
}

// Completes a typed row: the whole row is copied out, CommitPersonalPriceCell may change any of
// its cells, and the whole row is written back. The number column is left out, being set by the
// fill and numbering code and not by typing.
void TFormLiPers::CommitCell(int row, int column) {
  if (filling_ || column == kPpNumber) return;
  // Without this, each write below would raise cellChanged and enter this method again.
  filling_ = true;
  PersonalPriceRow cells = EmptyPersonalPriceRow();
  for (int c = kPpCode; c < kPpColumnCount; ++c) cells[c] = TableCellText(*StringGrid1, row, c);
  // The text of the same column one row up goes along as well. Row 0 has no row above it, so it
  // passes false and an empty string.
  CommitPersonalPriceCell(cells, column, row > 0, row > 0 ? TableCellText(*StringGrid1, row - 1, column) : QString());
  for (int c = kPpCode; c < kPpColumnCount; ++c) SetTableCellText(*StringGrid1, row, c, cells[c]);
  filling_ = false;
}

// NextPersonalPriceCell changes row and column in place. When it steps past the last row the
// current cell stays where it is, as no row is added here.
void TFormLiPers::MoveToNextCell() {
  int row = StringGrid1->currentRow(), column = StringGrid1->currentColumn();
  if (row < 0) return;
  NextPersonalPriceCell(row, column);
  if (row < StringGrid1->rowCount()) StringGrid1->setCurrentCell(row, column);
}

bool TFormLiPers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad; both have to be
    // tested.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      MoveToNextCell();
      // Returning true swallows the key, so neither the grid nor the dialog reacts to it a second
      // time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Gives a number counted from 1, while the table's own rows count from 0: when the last filled row
// has index 4, the result is 5. Sorting and column editing take it as their last row, and the sort
// pairs it with a first row of 1.
int TFormLiPers::lastFilledRow() const { return LastFilledPersonalPriceRow(GridRows()) + 1; }

// Empty both when no cell is current and when the current row has no code, so callers need a
// single test for the two cases.
QString TFormLiPers::currentCode() const {
  const int row = StringGrid1->currentRow();
  return row < 0 ? QString() : TableCellText(*StringGrid1, row, kPpCode).trimmed();
}

// Recomputes the markup column alone, for rows with a code, after a bulk edit has bypassed
// CommitCell. It leaves filling_ false on return, since the flag is a plain bool and not a
// counter; a caller that still needs it must set it again.
void TFormLiPers::refreshMarkups() {
  filling_ = true;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    if (core::IsBlank(TableCellText(*StringGrid1, r, kPpCode))) continue;
    PersonalPriceRow cells = EmptyPersonalPriceRow();
    for (int c = kPpCode; c < kPpColumnCount; ++c) cells[c] = TableCellText(*StringGrid1, r, c);
    SetTableCellText(*StringGrid1, r, kPpMarkup, ComputePersonalPriceMarkup(cells));
  }
  filling_ = false;
}

void TFormLiPers::Button_OrdinaClick() {
  // With no current cell the column is -1, and the number column also lies before the code; both
  // cases fall back to sorting by code.
  const int column = std::max(StringGrid1->currentColumn(), int(kPpCode));
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowTitle();
  // Moving starts at the code column, so the row numbers stay in place while the articles change
  // rows. The spare rows after the last filled one are left out.
  request.sort = {.column = column, .firstMovedColumn = kPpCode, .firstRow = 1, .lastRow = lastFilledRow()};
  filling_ = true;
  core::SortStringGrid(*StringGrid1->model(), request);
  filling_ = false;
}

void TFormLiPers::Button_ModColClick() {
  const int column = StringGrid1->currentColumn();
  // Covers both the number column and the case of no current cell, where the column is -1.
  if (column < kPpCode) return;
  filling_ = true;
  const bool changed =
      core::QuickEditGridColumn(*StringGrid1->model(), column, core::CurrentGridRow(*StringGrid1),
                                PersonalPriceColumnFormat(column), lastFilledRow(), PersonalPriceTextColumns());
  filling_ = false;
  // The edit ran with filling_ set, so no row was completed by CommitCell; a changed price or cost
  // would otherwise leave an old markup beside it.
  if (changed) refreshMarkups();
}

// With append false the clipboard lines replace, with true they are added. Pasted cells do not go
// through CommitCell, so they stay as pasted until a later edit or recalculation. Rows are
// numbered afterwards because pasting can change how many there are.
void TFormLiPers::PasteClick(bool append) {
  filling_ = true;
  core::PasteLinesIntoGrid(*StringGrid1->model(), core::ClipboardLines(), append, kPpCode, -1);
  core::NumberGridRows(*StringGrid1->model());
  filling_ = false;
}

void TFormLiPers::PasteColumnClick() {
  filling_ = true;
  core::PasteClipboardIntoColumn(*StringGrid1);
  core::NumberGridRows(*StringGrid1->model());
  filling_ = false;
}

void TFormLiPers::Button_CalcClick() {
  const int row = StringGrid1->currentRow(), column = StringGrid1->currentColumn();
  if (row < 0 || column < kPpCode) return;
  QString result;
  storage::OpenCalculator(TableCellText(*StringGrid1, row, column), true, result);
  // filling_ stays off here, unlike in the bulk fills, so the result can reach CommitCell in the
  // same way as a typed value.
  SetTableCellText(*StringGrid1, row, column, result);
}

// partyName_ is empty when the request named no client, and the analysis then opens without a
// party name.
void TFormLiPers::Button_AnalisiClick() { OpenArticleMovementAnalysis(currentCode(), partyName_, true); }

void TFormLiPers::VisualizzaAnagraficaClick() {
  const QString code = currentCode();
  storage::PuntElem article = core::IsFilled(code) ? documents::FindArticle(code, 1) : nullptr;
  // A blank code and a code that finds no article both end here, without a message.
  if (article == nullptr) return;
  ShowMasterRecord(storage::ArticlesArchive(), article, MasterFormMode::Modify, false, false);
  // The article may have been changed in its own window, so the price and cost labels are read
  // again.
  ShowRowArticle(StringGrid1->currentRow());
}

void TFormLiPers::Button_FotoClick() {
  if (core::IsFilled(currentCode())) ShowArticlePhoto(currentCode());
}

// Must run before exec, because the constructor leaves the grid without the request's data. The
// order inside matters too: the rows are set before the current cell, since choosing the cell
// makes ShowRowArticle read the code in row 0.
void TFormLiPers::Prepare(const PersonalPriceListRequest& request) {
  setWindowTitle(request.caption);
  constexpr int kPartyName = 1;
  // Both the archive and the element are needed to read the name; if either is missing the name
  // stays empty.
  partyName_ = request.clients && request.client
                   ? storage::GetElementPredefinedFieldValue(request.clients, request.client, kPartyName).trimmed()
                   : QString();
  Button_Foto->setVisible(storage::ArticlesArchive()->DAT.GestFotoOk);
  SetGridRows(request.rows);
  refreshListLabel();
  StringGrid1->setCurrentCell(0, kPpCode);
  if (request.readOnly) {
    core::MakeReadOnly(*this, {Button_OK, Button_InsRiga, Button_Cancella, Button_Azzera, Button_Ricalcola,
                               Button_Copia, Button_Incolla, Button_ModCol, Button_Appunti});
    // These menu actions are not among the buttons listed above, yet they run the same copy and
    // paste handlers, so they are disabled separately.
    for (QAction* a : {Action_CopiaTutte, Action_IncollaDa}) a->setEnabled(false);
  }
}

// Replaces the whole grid content and adds kPersonalPriceExtraRows blank rows for typing. With 12
// rows given, table rows 0 to 11 hold them, numbered 1 to 12, and the blank rows continue from 13.
void TFormLiPers::SetGridRows(const PersonalPriceRows& rows) {
  filling_ = true;
  StringGrid1->setRowCount(int(rows.size()) + kPersonalPriceExtraRows);
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    const PersonalPriceRow row = r < rows.size() ? rows[r] : EmptyPersonalPriceRow();
    SetTableCellText(*StringGrid1, r, kPpNumber, QString::number(r + 1));
    // value(c) yields an empty text for a cell the row does not have, so a row shorter than the
    // grid still fills safely and old text is cleared.
    for (int c = kPpCode; c < kPpColumnCount; ++c) SetTableCellText(*StringGrid1, r, c, row.value(c));
  }
  filling_ = false;
}

// Reads the grid as text and drops the blank rows at the end. Blank rows between filled ones are
// kept, so an index in the result is also the grid row. The number cell is not read; it stays as
// EmptyPersonalPriceRow made it.
PersonalPriceRows TFormLiPers::GridRows() const {
  PersonalPriceRows rows;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    PersonalPriceRow row = EmptyPersonalPriceRow();
    for (int c = kPpCode; c < kPpColumnCount; ++c) row[c] = TableCellText(*StringGrid1, r, c);
    rows.append(row);
  }
  rows = rows.mid(0, LastFilledPersonalPriceRow(rows) + 1);
  return rows;
}

// The rows are filled in whether or not the user saved, so the caller must check saved before
// using them.
PersonalPriceListAnswer TFormLiPers::Answer() const { return {.saved = saved_, .rows = GridRows()}; }

void TFormLiPers::Button_OKClick() {
  saved_ = true;
  accept();
}

void TFormLiPers::Button_RicercaClick() {
  storage::PArchivio articles = storage::ArticlesArchive();
  // Giving up the search leaves the grid untouched. Otherwise the choice is not returned here;
  // FillPersonalPriceRowsFromChosenArticles picks it up by itself.
  if (!SelectArchiveElements(articles, articles->DAT.NomeElementi2p + QStringLiteral(" da inserire"))) return;
  PersonalPriceRows rows = GridRows();
  // Filling starts at the current row, or at the first when there is none, with the price list
  // last chosen through Button_ListinoClick.
  FillPersonalPriceRowsFromChosenArticles(rows, std::max(StringGrid1->currentRow(), 0),
                                          PersonalPriceList().PriceListShown);
  SetGridRows(rows);
}

void TFormLiPers::Button_InsRigaClick() {
  PersonalPriceRows rows = GridRows();
  const int at = std::max(StringGrid1->currentRow(), 0);
  // GridRows has dropped the trailing blanks, so the current row can lie beyond the list. With
  // three filled rows, positions 0 to 3 insert a blank row, 3 being an append; from 4 on the row
  // is already blank and nothing is inserted.
  if (at <= rows.size()) rows.insert(at, EmptyPersonalPriceRow());
  SetGridRows(rows);
}

// Empties the row but does not remove it: the rows below keep their places and numbers. If it was
// the last filled row, GridRows no longer returns it; elsewhere it stays as a gap.
void TFormLiPers::Button_CancellaClick() {
  const int r = StringGrid1->currentRow();
  if (r < 0) return;
  for (int c = kPpCode; c < kPpColumnCount; ++c) SetTableCellText(*StringGrid1, r, c, QString());
}

void TFormLiPers::Button_AzzeraClick() {
  // After confirmation the grid keeps only its numbered blank rows. Nothing outside the window
  // changes, so leaving with Esci still discards the clearing.
  if (core::ConfirmDeleteAllRows()) SetGridRows({});
}

// Refreshes whole rows through RefreshPersonalPriceRow, whereas refreshMarkups writes back a
// single column. The work is done on a copy, and SetGridRows puts it back without triggering
// CommitCell.
void TFormLiPers::Button_RicalcolaClick() {
  PersonalPriceRows rows = GridRows();
  for (PersonalPriceRow& row : rows) RefreshPersonalPriceRow(row);
  SetGridRows(rows);
}

void TFormLiPers::Button_CopiaClick() {
  const core::FileNameRequest request{.title = QStringLiteral("Salvare su..."),
                                      .folder = core::WorkingFolders().DocumentsFolder.path(),
                                      .extension = QStringLiteral("Lac"),
                                      .filter = personal_price_list_form::kLacFilter,
                                      .save = true};
  if (!core::ChooseFileName(request)) return;
  // The dialog's result is kept in the shared FileDialogs() object, so it is copied before
  // anything else can choose another file.
  const QString path = core::FileDialogs().ChosenFileName;
  if (!WriteArticleListFile(path, GridRows()))
    core::ShowError(QStringLiteral("Impossibile salvare la lista articoli [") + path + QLatin1Char(']'));
}

void TFormLiPers::Button_IncollaClick() {
  const core::FileNameRequest request{.title = QStringLiteral("Incollare da..."),
                                      .folder = core::WorkingFolders().DocumentsFolder.path(),
                                      .extension = QStringLiteral("Lac"),
                                      .filter = personal_price_list_form::kLacFilter};
  if (!core::ChooseFileName(request)) return;
  core::Ui().setBusyCursor(true);
  // The reader receives the current rows and works on this copy. If reading fails the copy is
  // dropped and the grid keeps what it had.
  PersonalPriceRows rows = GridRows();
  if (ReadArticleListFile(core::FileDialogs().ChosenFileName, rows)) SetGridRows(rows);
  core::Ui().setBusyCursor(false);
}

void TFormLiPers::Button_StampaClick() {
  // The last argument turns the index of the last filled row into a count, so the blank spare rows
  // are not printed.
  documents::PrintGridAsReport(*StringGrid1->model(), {0, core::FormatPrintDateTag() + windowTitle(), 0,
                                                       LastFilledPersonalPriceRow(GridRows()) + 1});
}

void TFormLiPers::Button_ListinoClick() {
  bool reprice = false;
  int choice = PersonalPriceList().PriceListShown;
  // The choice is stored only when confirmed. It becomes the list used by later article searches;
  // the rows already in the grid are not touched here.
  if (ChoosePriceList(reprice, choice, false, true)) PersonalPriceList().PriceListShown = choice;
  refreshListLabel();
}

void TFormLiPers::refreshListLabel() {
  Label_Listino->setText(QStringLiteral("Listino applicato: ") +
                         documents::GetPriceListLabel(PersonalPriceList().PriceListShown, false));
}

// Runs each time the current row changes and fills three labels from the article archive, not from
// the grid, so prices typed in the row do not appear in them. Label_Listino is left alone because
// it does not depend on the row.
void TFormLiPers::ShowRowArticle(int row) {
  using personal_price_list_form::ArticleInfo;
  const QString code = TableCellText(*StringGrid1, row, kPpCode);
  storage::PuntElem article = core::IsFilled(code) ? documents::FindArticle(code, 1) : nullptr;
  if (article == nullptr) {
    for (QLabel* l : {Label_Prezzi, Label_Costi, Label_Fornitori}) l->clear();
    return;
  }
  QStringList prices, costs;
  for (int p : {6, 7, 8, 9, 10, 36}) prices << ArticleInfo(article, p);
  for (int p : {28, 24, 29, 25, 30, 26, 31, 52}) costs << ArticleInfo(article, p);
  // ArticleInfo returns an empty text for a blank field; removing those before joining avoids runs
  // of separators with nothing between them.
  prices.removeAll(QString());
  costs.removeAll(QString());
  Label_Prezzi->setText(prices.join(QStringLiteral("   ")));
  Label_Costi->setText(costs.join(QStringLiteral("   ")));
  QStringList rest = {ArticleInfo(article, 23), ArticleInfo(article, 4)};
  rest.removeAll(QString());
  Label_Fornitori->setText(rest.join(QStringLiteral("   ")));
}

void TFormLiPers::sizeColumns() {
  const int width = StringGrid1->viewport()->width();
  int used = 0;
  // Added up with the same rounding down as the widths set below, so the columns fill the viewport
  // exactly. At 950 pixels the fixed columns take 28, 123, 76, 57, 76, 76 and 66, together 502,
  // and the description gets 448.
  for (int c = 0; c < kPpColumnCount; ++c) used += width * personal_price_list_form::kWidthShares[c] / 100;
  for (int c = 0; c < kPpColumnCount; ++c) {
    const int share = personal_price_list_form::kWidthShares[c];
    StringGrid1->setColumnWidth(c, share == 0 ? width - used : width * share / 100);
  }
}

void TFormLiPers::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

void TFormLiPers::showEvent(QShowEvent* event) {
  ApplyShownWindowColours(*this, {Panel_Info, Panel1});
  QDialog::showEvent(event);
  // Sized again on showing, because the viewport may not have had its final width at an earlier
  // resize.
  sizeColumns();
}

void InstallPersonalPriceListForm() {
  // Being static, the object outlives this call, so the pointer handed over next stays valid until
  // the program ends. It holds no data of its own; each run builds its own window.
  static personal_price_list_form::PersonalPriceListFormDialog dialog;  // the window, installed once for the run
  InstallPersonalPriceListDialog(&dialog);
}

}  // namespace masters
