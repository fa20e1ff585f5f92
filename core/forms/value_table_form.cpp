// The value-table window.
#include "core/forms/value_table_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/char_filters.h"
#include "core/deadline_code_hook.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/search_box.h"
#include "core/forms/shell_dialogs.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_sort.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/window_positions.h"
#include "core/working_folders.h"

namespace core {

namespace value_table_form {

// Builds and runs the modal window on a two-column value table. The rows come in from
// ValueTables().Rows, are kept in loaded_ and drawn into the grid, and the user's result goes back
// as a ValueTableChoice. Prepare has to run before exec, because it fills the grid, sets the flags
// that the handlers test and sizes the window. The window starts in view mode, where the filter
// redraws the grid from loaded_. Button1_ModClick turns on edit mode, after which the grid itself
// holds the current text and "OK" writes it out. TwoColumnView and SearchTexts live in
// ValueTables(), so they outlast the window.
constexpr int kSpareRows = 30;

// The button is made without a parent; the layout it is added to gives it one, and with it an
// owner, once that layout is set on Panel1.
QToolButton* ToolButton(const QString& text, const QString& hint) {
  auto* b = new QToolButton;
  b->setText(text);
  b->setToolTip(hint);
  // The text has to be set first, since the size hint is measured from it; a crowded row then
  // cannot squeeze the button below its label.
  b->setMinimumWidth(b->sizeHint().width());
  return b;
}

QPushButton* PushButton(const QString& text, const QString& hint = QString()) {
  auto* b = new QPushButton(text);
  b->setToolTip(hint);
  // In a QDialog push buttons are auto-default, so Enter in a text field would otherwise click one
  // of them.
  b->setAutoDefault(false);
  return b;
}

// A cell that was never filled has no item, and item() gives null for it; such a cell reads as an
// empty string, so callers need no check of their own.
QString CellText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

// An existing item is reused, which keeps its other properties; a new item becomes the property of
// the table.
void SetCellText(QTableWidget& grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid.item(row, column)) {
    item->setText(text);
  } else {
    grid.setItem(row, column, new QTableWidgetItem(text));
  }
}

// The search combo lists its texts in alphabetical order.
QStringList SortedSearchTexts(QStringList texts) {
  // The list was passed by value, so the caller's own order is untouched.
  texts.sort(Qt::CaseInsensitive);
  return texts;
}

// One object serves every request, but each run builds a fresh TFormTabell on the stack, so flags
// and widgets do not carry over from one table to the next.
class ValueTableFormDialog : public ValueTableDialog {
 public:
  ValueTableChoice run(const ValueTableRequest& request) override {
    TFormTabell form;
    form.Prepare(request);
    const QRect main = WindowPositions().MainWindowBounds;  // placed at the centre of the main window
    // Prepare has already resized the form, so its width and height can be used here. With the
    // main window's centre at (500, 400) and a form of 520 x 400, the top left corner goes to
    // (240, 200). With no valid bounds the placement is left to Qt.
    if (main.isValid()) form.move(main.center() - QPoint(form.width() / 2, form.height() / 2));
    // Blocks until the window closes. The result code is not needed, because Choice carries
    // confirmed_, which stays false on "Annulla".
    form.exec();
    // The texts searched stay in the combo's list for the run.
    AddComboTextToList(*form.ComboBox_Ric);
    QStringList texts;
    for (int i = 0; i < form.ComboBox_Ric->count(); ++i) texts << form.ComboBox_Ric->itemText(i);
    ValueTables().SearchTexts = SortedSearchTexts(texts);
    return form.Choice();
  }
};

}  // namespace value_table_form

using namespace value_table_form;

// Creates the widgets, lays them out and then connects them. The connections come last so that
// filling the widgets here does not set off handlers that expect a prepared table.
TFormTabell::TFormTabell(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTabell"));
  setWindowTitle(QStringLiteral("Tabella"));
  setMinimumWidth(462);

  StringGrid1_Vis = NewGrid({.titles = {QStringLiteral("Valore"), QStringLiteral("Commento")},
                             .readOnly = false,
                             .styled = true,
                             .selection = GridSelection::OneCell,
                             // Enter or Tab in a cell fills a "+" and cleans the cell; Tab goes on to the next.
                             .tab = GridTab::NextCell});
  // Lets SetColumnWidths narrow the value column to 3 pixels; with the style's usual minimum the
  // column would stay wider.
  StringGrid1_Vis->horizontalHeader()->setMinimumSectionSize(0);
  StringGrid1_Vis->installEventFilter(this);
  core::InstallCellCommit(*StringGrid1_Vis);  // a typed cell is written before Enter moves on

  Panel1 = MakeGradientPanel(QStringLiteral("Panel1"));

  ComboBox_Ric = new QComboBox;
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->setToolTip(QStringLiteral("Consente di ricercare un valore in tabella"));
  ComboBox_Ric->setMinimumWidth(120);
  ComboBox_Ric->addItems(SortedSearchTexts(ValueTables().SearchTexts));
  // Filling an empty editable combo selects its first entry, which would look like a search
  // already typed, so the text is cleared.
  ComboBox_Ric->setEditText(QString());
  JvXPButton_Ric = ToolButton(QStringLiteral(">>"), QStringLiteral("Consente di continuare la ricerca"));
  JvXPButton_Ric->setEnabled(false);
  Edit_Cerca = new QLineEdit;
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Edit_Cerca->setToolTip(QStringLiteral("Consente di ricercare un testo all'interno dell'elenco"));
  Edit_Cerca->setMinimumWidth(140);
  Button_ContRic =
      ToolButton(QStringLiteral("Filtra"), QStringLiteral("Applica il filtro “Cerca” sui dati visualizzati"));
  CheckBox_RipComm = new QCheckBox(QStringLiteral("commento"));
  CheckBox_RipComm->setToolTip(QStringLiteral("Indica se riportare il commento invece del valore"));
  CheckBox_Integra = new QCheckBox(QStringLiteral("aggiungi"));
  CheckBox_Integra->setToolTip(
      QStringLiteral("Il valore della riga che verrà selezionata viene aggiunto al contenuto della riga esistente"));
  JvXPButton_su = ToolButton(QStringLiteral("▲"), QStringLiteral("Sposta la riga attuale nella posizione precedente"));
  JvXPButton_giu = ToolButton(QStringLiteral("▼"), QStringLiteral("Sposta la riga attuale nella posizione successiva"));
  Button_azz = ToolButton(QStringLiteral("Azzera"), QStringLiteral("Cancella tutti i dati in tabella"));
  Button1_colr = ToolButton(QStringLiteral("Colore"),
                            QStringLiteral("Consente di aggiungere il codice di un colore nella casella attiva"));
  Button_2col = ToolButton(QStringLiteral("2 colonne"), QStringLiteral("Visualizza le due colonne della tabella"));
  Button_Scambio = ToolButton(QStringLiteral("Scambia"),
                              QStringLiteral("Consente lo scambio dei dati fra le due colonne della tabella"));
  Button_copy = ToolButton(QStringLiteral("Copia"), QStringLiteral("Copia il contenuto della tabella negli appunti"));
  Button_Inc2 = ToolButton(QStringLiteral("Incolla tab."),
                           QStringLiteral("Incolla nell’attuale tabella una tabella precedentemente copiata"));
  Button_CpSu = ToolButton(QStringLiteral("Salva su"), QStringLiteral("Salva su file il contenuto della tabella"));
  Button_IncDa = ToolButton(QStringLiteral("Leggi da"), QStringLiteral("Legge da file e lo inserisce nella tabella"));
  Button_Inc =
      ToolButton(QStringLiteral("Incolla"), QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  Button_IncCol = ToolButton(
      QStringLiteral("Incolla col."),
      QStringLiteral(
          "Consente di incollare i dati dagli appunti di Windows nella colonna a partire dalla posizione del "
          "cursore"));
  Button_Def = ToolButton(QStringLiteral("Default"), QStringLiteral("Carica la tabella di default"));
  BitBtn6 = ToolButton(QStringLiteral("Importa"), QStringLiteral("Consente di importare i dati da un’altra tabella"));

  BitBtn1 = PushButton(QStringLiteral("OK"));
  BitBtn2 = PushButton(QStringLiteral("Annulla"));
  BitBtn4 = PushButton(QStringLiteral("Scadenze"),
                       QStringLiteral("Consente di aprire la finestra per la creazione del Codice Scadenze"));
  BitBtn5_Help = PushButton(QStringLiteral("Help"));
  BitBtn3 = PushButton(QStringLiteral("Stampa"));
  Button1_Mod = PushButton(QStringLiteral("Modifica"), QStringLiteral("Consente la modifica dei dati in tabella"));
  Button_Ordina =
      PushButton(QStringLiteral("Ordina"), QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));

  // The tools are grouped in four rows, and the stretch at the end of the first three keeps their
  // buttons to the left when others in the row are hidden. In the last row the stretch stands
  // before "OK" and "Annulla" and pushes them to the right.
  auto* tools = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Cerca, Button_ContRic, ComboBox_Ric, JvXPButton_Ric,
                                                    CheckBox_RipComm, CheckBox_Integra})
    tools->addWidget(w);
  tools->addStretch(1);
  auto* editTools = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Scambio, Button_azz, JvXPButton_su, JvXPButton_giu,
                                                    Button1_colr, Button_2col})
    editTools->addWidget(w);
  editTools->addStretch(1);
  auto* fileTools = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_copy, Button_Inc2, Button_Inc, Button_IncCol, Button_Def,
                                                    BitBtn6, Button_CpSu, Button_IncDa})
    fileTools->addWidget(w);
  fileTools->addStretch(1);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn5_Help, BitBtn3, BitBtn4, Button_Ordina, Button1_Mod})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(6, 4, 6, 6);
  panelLayout->addLayout(tools);
  panelLayout->addLayout(editTools);
  panelLayout->addLayout(fileTools);
  panelLayout->addLayout(buttons);
  core::StackPanels(*this, {StringGrid1_Vis, Panel1}, StringGrid1_Vis);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Leaves by reject without saving: the grid's edits are dropped and confirmed_ stays false.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1_Mod, &QPushButton::clicked, this, [this] { Button1_ModClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5_Help, &QPushButton::clicked, this, [this] { BitBtn5_HelpClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { Button_OrdinaClick(); });
  connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { Edit_CercaChange(); });
  MakeSearchBox(*Edit_Cerca, [this] { Edit_CercaChange(); });
  connect(Button_ContRic, &QToolButton::clicked, this, [this] { Edit_CercaChange(); });
  // The search text is typed in capitals, as the values it looks for are kept.
  connect(ComboBox_Ric->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    QLineEdit& edit = *ComboBox_Ric->lineEdit();
    // setText moves the cursor to the end, so its place is kept and put back: "b" typed between
    // "A" and "C" gives "ABC" with the cursor still after the B. The handler does not call itself,
    // since textEdited is not sent for setText.
    const int cursor = edit.cursorPosition();
    edit.setText(text.toUpper());
    edit.setCursorPosition(cursor);
  });
  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this] { ComboBox_RicChange(); });
  connect(ComboBox_Ric->lineEdit(), &QLineEdit::returnPressed, this, [this] { BitBtn1Click(); });
  connect(JvXPButton_Ric, &QToolButton::clicked, this, [this] { JvXPButton_RicClick(); });
  connect(JvXPButton_su, &QToolButton::clicked, this, [this] {
    MoveGridRow(*StringGrid1_Vis, false);
    enableRowButtons();
  });
  connect(JvXPButton_giu, &QToolButton::clicked, this, [this] {
    MoveGridRow(*StringGrid1_Vis, true);
    enableRowButtons();
  });
  connect(Button_azz, &QToolButton::clicked, this, [this] { Button_azzClick(); });
  connect(Button_Scambio, &QToolButton::clicked, this, [this] { Button_ScambioClick(); });
  connect(Button_copy, &QToolButton::clicked, this, [this] { Button_copyClick(); });
  connect(Button_Inc2, &QToolButton::clicked, this, [this] { Button_Inc2Click(); });
  connect(Button_CpSu, &QToolButton::clicked, this, [this] { Button_CpSuClick(); });
  connect(Button_IncDa, &QToolButton::clicked, this, [this] { Button_IncDaClick(); });
  connect(Button_Def, &QToolButton::clicked, this, [this] { Button_DefClick(); });
  connect(Button_2col, &QToolButton::clicked, this, [this] { Button_2colClick(); });
  connect(Button1_colr, &QToolButton::clicked, this, [this] { Button1_colrClick(); });
  connect(Button_Inc, &QToolButton::clicked, this, [this] { PasteClipboardIntoGrid(*StringGrid1_Vis, false, 0, 1); });
  connect(Button_IncCol, &QToolButton::clicked, this, [this] { PasteClipboardIntoColumn(*StringGrid1_Vis); });
  connect(BitBtn6, &QToolButton::clicked, this, [this] { BitBtn6Click(); });
  connect(StringGrid1_Vis, &QTableWidget::cellDoubleClicked, this, [this] {
    // In view mode a double click picks the row. In edit mode it opens the cell's editor, so it
    // must not close the window.
    if (!editMode_) BitBtn1Click();
  });
  // On the press: in edit mode a click on another cell opens its editor, and the view then reports
  // no click.
  connect(StringGrid1_Vis, &QTableWidget::cellPressed, this,
          [this] { JvXPButton_Ric->setEnabled(!ComboBox_Ric->currentText().isEmpty()); });
  // The arrows depend on the current row, which also changes through the keyboard and through
  // code.
  connect(StringGrid1_Vis, &QTableWidget::currentCellChanged, this, [this] { enableRowButtons(); });
  core::InvioPresses(*this, *BitBtn1);
}

// Resets the state and loads the table for one request. The steps depend on each other: the rows
// must be in place before the height is worked out, and the visibility of "OK" before it is tested
// for the jump into edit mode.
void TFormTabell::Prepare(const ValueTableRequest& request) {
  request_ = request;
  editMode_ = false;
  confirmed_ = false;
  saved_ = false;
  CheckBox_Integra->setChecked(false);
  StringGrid1_Vis->setHorizontalHeaderLabels({request.columnTitle, QStringLiteral("Commento")});
  // For a table in the system folder the plain "Tabella" set by the constructor stays.
  if (!request.inSysFolder) setWindowTitle(QStringLiteral("Tabella ") + request.title);
  ApplyGridStyle(*StringGrid1_Vis, request.bigRows);
  StringGrid1_Vis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A copy of the loaded table: the filter can shrink the grid and still find all the rows here.
  loaded_ = ValueTables().Rows;
  showRows(loaded_);
  BitBtn1->setHidden(!request.chooseMode);
  Button1_Mod->setHidden(request.readOnly);
  BitBtn4->setHidden(!request.deadlineMode);

  const QRect screen =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const int rowHeight = StringGrid1_Vis->verticalHeader()->defaultSectionSize();
  // The height follows the filled rows, not the spare ones, and the screen height is passed in as
  // well. The width is at least 520.
  resize(std::max(width(), 520),
         ValueTableFormHeight(LastFilledTableRow(loaded_), rowHeight, Panel1->sizeHint().height(), 0, screen.height()));
  // A choice is asked from a table with no filled row, so there is nothing to pick: if the table
  // may be changed, the window opens straight in edit mode. Button1_ModClick applies the
  // visibility rules and widths itself, hence the else.
  if (!BitBtn1->isHidden() && LastFilledTableRow(loaded_) == 0 && request.category < 0 && !request.readOnly) {
    Button1_ModClick();
  } else {
    ApplyVisibilityRules();
    SetColumnWidths();
  }
  // Rows count from 1 here. When the comment is shown alone, the value column is too narrow to
  // use, so the cursor starts in the comment column. TwoColumnView is read at this point because
  // Button1_ModClick may just have changed it.
  SetCurrentGridCell(*StringGrid1_Vis, 1, ValueTables().TwoColumnView ? 0 : 1);
  // isHidden is asked because the window is not shown yet: isVisible would be false for every
  // widget, while isHidden tells which ones the rules have hidden.
  if (!Edit_Cerca->isHidden())
    Edit_Cerca->setFocus();
  else if (!ComboBox_Ric->isHidden())
    ComboBox_Ric->setFocus();
}

// Reads the grid as it stands, spare blank rows included, so callers that want filled rows must
// skip the blanks. With a filter on, it returns the filtered rows, not the whole of loaded_.
ValueTableRows TFormTabell::GridRows() const {
  ValueTableRows rows;
  for (int r = 0; r < StringGrid1_Vis->rowCount(); ++r)
    rows.push_back({CellText(*StringGrid1_Vis, r, 0), CellText(*StringGrid1_Vis, r, 1)});
  return rows;
}

ValueTableChoice TFormTabell::Choice() const {
  ValueTableChoice c;
  c.confirmed = confirmed_;
  c.editMode = editMode_;
  c.rows = GridRows();
  // Counted from 1 and matching c.rows, so row n is c.rows[n - 1], also under a filter. With no
  // current row the first one is given.
  c.currentRow = std::max(1, CurrentGridRow(*StringGrid1_Vis));
  c.addToInitial = IsCheckBoxOn(*CheckBox_Integra);
  c.commentInstead = IsCheckBoxOn(*CheckBox_RipComm);
  c.saved = saved_;
  return c;
}

void TFormTabell::showRows(const ValueTableRows& rows) {
  // Without this, old text would survive below a shorter table: going from 40 rows to 5 leaves 35
  // grid rows, and rows 6 to 35 would keep the old values.
  StringGrid1_Vis->clearContents();
  // The blank rows at the end give room for new entries: a table of 12 rows gets a grid of 42.
  StringGrid1_Vis->setRowCount(int(rows.size()) + kSpareRows);
  for (int r = 0; r < int(rows.size()); ++r) {
    SetCellText(*StringGrid1_Vis, r, 0, rows[r].value);
    SetCellText(*StringGrid1_Vis, r, 1, rows[r].comment);
  }
}

// loaded_ is replaced along with the grid, otherwise the next filter would bring the former table
// back. Nothing is written to the table's own file until "OK".
void TFormTabell::replaceRows(const ValueTableRows& rows) {
  loaded_ = rows;
  showRows(rows);
  SetColumnWidths();
}

// Works out which tools are shown from the mode, the request and TwoColumnView, so it must be
// called again whenever one of these changes. editing() is false for a category above 0 even in
// edit mode, which is why some rules test editMode_ directly.
void TFormTabell::ApplyVisibilityRules() {
  const bool e = editing();
  for (QWidget* w :
       std::initializer_list<QWidget*>{JvXPButton_su, JvXPButton_giu, Button_azz, Button_copy, Button_Inc2, Button_Inc,
                                       Button_IncCol, Button_Def, ComboBox_Ric, JvXPButton_Ric})
    w->setHidden(!e);
  Button_Scambio->setHidden(!(e && StringGrid1_Vis->columnCount() == 2));
  Button1_colr->setHidden(!(e && !request_.deadlineMode));
  Edit_Cerca->setHidden(e);
  Button_ContRic->setHidden(e);
  // Offered outside editing while the comment is shown alone; once both columns are visible the
  // button has no more use and disappears.
  Button_2col->setHidden(!(!e && !ValueTables().TwoColumnView));
  const bool ordinary = request_.category < 0;
  CheckBox_RipComm->setHidden(
      !(request_.chooseMode && ordinary && !BitBtn1->isHidden() && (e || request_.deadlineMode)));
  // A tick the user can no longer see must not reach Choice as commentInstead.
  if (CheckBox_RipComm->isHidden()) CheckBox_RipComm->setChecked(false);
  CheckBox_Integra->setHidden(!(request_.chooseMode && ordinary));
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn6, Button_CpSu, Button_IncDa}) w->setHidden(!editMode_);
  BitBtn4->setHidden(!request_.deadlineMode);
  // Edit mode needs "OK" even when no choice was asked, because the edited table is saved there.
  BitBtn1->setHidden(!(request_.chooseMode || editMode_));
}

// Has two layouts: both columns sized to their contents, or the comment alone across the grid. It
// is run again on show and on resize, since the second layout depends on the viewport's width.
void TFormTabell::SetColumnWidths() {
  if (ValueTables().TwoColumnView || editMode_) {
    TableColumnWidths widths(StringGrid1_Vis);
    AutoSizeGridColumnsLimited(widths, -1, -1, -1, -1, 1, 30, false);
    QFont bold = StringGrid1_Vis->horizontalHeader()->font();
    bold.setBold(true);
    // The title is measured in bold with 24 pixels to spare, and the column takes the larger
    // width: a title of 60 pixels asks for 84, so a column fitted to 50 grows to 84.
    const int header = QFontMetrics(bold).horizontalAdvance(StringGrid1_Vis->horizontalHeaderItem(0)->text()) + 24;
    StringGrid1_Vis->setColumnWidth(0, std::max(StringGrid1_Vis->columnWidth(0), header));
    StringGrid1_Vis->horizontalHeader()->setStretchLastSection(true);
  } else {
    // Stretching has to be off first, or the header would set the last column's width itself and
    // override the one given below.
    StringGrid1_Vis->horizontalHeader()->setStretchLastSection(false);
    StringGrid1_Vis->setColumnWidth(0, 3);
    // The two widths add up to one pixel less than the viewport, 3 + 496 = 499 of 500, so no
    // horizontal scroll bar appears.
    StringGrid1_Vis->setColumnWidth(1, StringGrid1_Vis->viewport()->width() - 4);
  }
}

// The row is counted from 1: in a grid of 42 rows "up" is off on row 1 and "down" is off on row
// 42.
void TFormTabell::enableRowButtons() {
  const int row = CurrentGridRow(*StringGrid1_Vis);
  JvXPButton_su->setEnabled(row > 1);
  JvXPButton_giu->setEnabled(row < StringGrid1_Vis->rowCount());
}

// Turns the window to edit mode. editMode_ and TwoColumnView are set first because the visibility
// rules and the column widths read them. There is no way back to view mode within the same window.
void TFormTabell::Button1_ModClick() {
  if (request_.readOnly) return;
  editMode_ = true;
  // Editing needs both columns. The setting is shared, so it still holds for tables opened later.
  ValueTables().TwoColumnView = true;
  StringGrid1_Vis->setEditTriggers(QAbstractItemView::AllEditTriggers);
  if (request_.category > 0) {
    EditCategoryTable(request_.category);
    // EditCategoryTable works on the shared table, so the rows are fetched again after it.
    loaded_ = ValueTables().Rows;
  } else {
    Button1_Mod->setHidden(true);
  }
  Edit_Cerca->clear();  // filter off: every row shown
  // Needed besides the clear above: clearing a box that is already empty sends no signal, so the
  // grid would not be redrawn with the rows just fetched.
  showRows(loaded_);
  ApplyVisibilityRules();
  SetColumnWidths();
  enableRowButtons();
}

// Finds the open editor as the focused widget lying inside the grid. If focus is on the grid
// itself or elsewhere, or there is no current cell, no editor is open and nothing is done. The
// text goes through the delegate, and the editor stays open.
void TFormTabell::commitOpenEditor() {
  QWidget* editor = QApplication::focusWidget();
  const QModelIndex current = StringGrid1_Vis->currentIndex();
  if (editor == nullptr || editor == StringGrid1_Vis || !StringGrid1_Vis->isAncestorOf(editor) || !current.isValid())
    return;
  StringGrid1_Vis->itemDelegate()->setModelData(editor, StringGrid1_Vis->model(), current);
}

void TFormTabell::BitBtn1Click() {
  commitOpenEditor();  // "OK" reached without leaving the cell keeps what was typed in it
  // An edited table is saved before the window closes: a write that fails has been told, and the
  // edits stay here to be tried again or copied elsewhere.
  if (editMode_ && !request_.readOnly) {
    if (!SaveEditedValueTable(GridRows())) return;
    saved_ = true;
  }
  // Reached in view mode, or after a successful save; after a failed one the window stays open and
  // unconfirmed.
  confirmed_ = true;
  accept();
}

// Filters from loaded_, not from the grid, so rows hidden by a longer text come back when it is
// shortened. A hidden search box counts as an empty filter.
void TFormTabell::Edit_CercaChange() {
  const QString filter = Edit_Cerca->isHidden() ? QString() : Edit_Cerca->text();
  showRows(FilterTableRows(loaded_, filter));
  SetColumnWidths();
}

// Each change of the text starts the search again from the first row and remembers the column of
// the match for the ">>" button, which stays enabled only while something is found.
void TFormTabell::ComboBox_RicChange() {
  if (!editMode_) return;
  int found = 0;
  JvXPButton_Ric->setEnabled(FindTextInGrid(1, 0, 1, 0, found, *StringGrid1_Vis, *ComboBox_Ric));
  searchColumn_ = found;
}

void TFormTabell::JvXPButton_RicClick() {
  int found = searchColumn_;
  // Goes on from the row below the current one: with row 5 current the search gets row 6.
  JvXPButton_Ric->setEnabled(FindTextInGrid(1, 0, CurrentGridRow(*StringGrid1_Vis) + 1, searchColumn_, found,
                                            *StringGrid1_Vis, *ComboBox_Ric));
  searchColumn_ = found;
}

void TFormTabell::Button_azzClick() {
  // "No" is the default answer, so a hasty Enter does not empty the table.
  if (!AskYesNo(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella"), DefaultButton::No))
    return;
  // Empties the cells but keeps the rows and the titles. The saved table is untouched until "OK".
  StringGrid1_Vis->clearContents();
}

void TFormTabell::Button_ScambioClick() {
  for (int r = 0; r < StringGrid1_Vis->rowCount(); ++r) {
    // The value is kept aside because the next line overwrites its cell.
    const QString value = CellText(*StringGrid1_Vis, r, 0);
    SetCellText(*StringGrid1_Vis, r, 0, CellText(*StringGrid1_Vis, r, 1));
    SetCellText(*StringGrid1_Vis, r, 1, value);
  }
}

void TFormTabell::Button_copyClick() {
  // The table is copied to a file under a fixed name rather than to the system clipboard.
  // Button_Inc2Click reads the same file, so a table can be copied in one window and pasted in
  // another.
  WriteValueTableFile(ValueTableFilePath(kTableClipboardName, false), GridRows());
}

void TFormTabell::Button_Inc2Click() {
  bool opened = false;
  replaceRows(ReadValueTableFile(ValueTableFilePath(kTableClipboardName, false), false, opened));
}

void TFormTabell::Button_CpSuClick() {
  const QString chosen =
      Ui().chooseSaveFile({QStringLiteral("Salvare su:"), FolderOrDataFolder(WorkingFolders().ExchangeFolder),
                           QString(), DialogFilterOf(QStringLiteral("Tabelle|*.tab"))});
  // An empty path means the file dialog was cancelled.
  if (chosen.isEmpty()) return;
  if (!WriteValueTableFile(ReplaceExtension(chosen, QStringLiteral("tab")), GridRows()))
    ShowError(QStringLiteral("Impossibile scrivere ") + chosen);
}

void TFormTabell::Button_IncDaClick() {
  const QString chosen =
      Ui().chooseOpenFile({QStringLiteral("Leggi"), FolderOrDataFolder(WorkingFolders().ExchangeFolder), QString(),
                           DialogFilterOf(QStringLiteral("Tabelle|*.tab"))});
  if (chosen.isEmpty()) return;
  bool opened = false;
  replaceRows(ReadValueTableFile(ReplaceExtension(chosen, QStringLiteral("tab")), false, opened));
}

void TFormTabell::BitBtn6Click() {
  // The list returns its pick through TableList().ChosenTableFile, to be read only after a true
  // answer.
  if (!ChooseTableFromList(QStringLiteral("File tabella da copiare"), ValueTables().CurrentTableFile,
                           QStringLiteral("tab")))
    return;
  bool opened = false;
  replaceRows(ReadValueTableFile(TableList().ChosenTableFile, false, opened));
}

void TFormTabell::Button_DefClick() {
  bool opened = false;
  replaceRows(ReadValueTableFile(DefaultTableFilePath(ValueTables().CurrentTableFile), false, opened));
}

void TFormTabell::Button_OrdinaClick() {
  // The sort stops at the last filled row; in ascending order the spare blank rows would otherwise
  // come to the top.
  const int last = LastFilledTableRow(GridRows());
  SortStringGrid(*StringGrid1_Vis->model(), {.caption = QStringLiteral("Ordina ") + windowTitle(),
                                             .description = windowTitle(),
                                             .sort = {.column = 0,
                                                      .firstMovedColumn = 0,
                                                      .firstRow = 1,
                                                      .lastRow = last,
                                                      .order = SortOrder::Ascending,
                                                      .numericKind = SortKind::No,
                                                      .dateKind = SortKind::No}});
}

void TFormTabell::Button_2colClick() {
  ValueTables().TwoColumnView = true;
  ApplyVisibilityRules();
  SetColumnWidths();
}

// Writes a colour number into the current cell and keeps any description before it. With 128
// picked, "Rosso  #255" becomes "Rosso  #128", "Rosso" becomes "Rosso  #128", and a bare "255"
// becomes "128".
void TFormTabell::Button1_colrClick() {
  const int row = StringGrid1_Vis->currentRow();
  const int column = std::max(StringGrid1_Vis->currentColumn(), 0);
  if (row < 0) return;
  const QString cell = CellText(*StringGrid1_Vis, row, column);
  const QString digits = KeepDigits(cell);
  // "Annulla" leaves the cell as it was.
  const std::optional<int> chosen = PickColour(digits.isEmpty() ? -1 : digits.toInt(), this);
  if (!chosen) return;
  const int colour = *chosen;
  // Takes the text before the last "#". Without one, lastIndexOf gives -1, which is raised to 0
  // and yields an empty text; the next line then takes the whole cell instead.
  QString t = TrimControls(cell.left(std::max<qsizetype>(0, cell.lastIndexOf(QLatin1Char('#')))));
  if (!cell.contains(QLatin1Char('#'))) t = TrimControls(cell);
  // A cell made of digits alone is an old colour number, not a description, so it is replaced
  // rather than kept in front of the new one.
  if (!t.isEmpty() && KeepDigits(t) == t) t.clear();
  SetCellText(*StringGrid1_Vis, row, column,
              t.isEmpty() ? QString::number(colour) : t + QStringLiteral("  #") + QString::number(colour));
}

void TFormTabell::BitBtn4Click() {
  const int row = StringGrid1_Vis->currentRow();
  if (row < 0) return;
  QString code;
  BuildDeadlineCode(CellText(*StringGrid1_Vis, row, 0), editMode_, code);
  // In view mode the code can be looked at in the deadline window, but the cell is not changed.
  if (editMode_) SetCellText(*StringGrid1_Vis, row, 0, code);
}

void TFormTabell::BitBtn5_HelpClick() {
  const bool vat = TrimUpper(request_.title) == QLatin1String("IVA");
  ShowHelpPage(vat ? QStringLiteral("anagrafica\\campo_iva.html")
                   : QStringLiteral("anagrafica\\visualizza_tabella.html"));
}

void TFormTabell::BitBtn3Click() {
  QString html = QStringLiteral("<h3>") + windowTitle().toHtmlEscaped() + QStringLiteral("</h3><table>");
  for (const ValueTableRow& row : GridRows()) {
    // GridRows includes the spare rows, which would print as empty lines. Cell texts are escaped
    // because they go into HTML: "A<B" would otherwise be read as the start of a tag.
    if (IsBlank(row.value + row.comment)) continue;
    html += QStringLiteral("<tr><td>") + row.value.toHtmlEscaped() + QStringLiteral("</td><td>") +
            row.comment.toHtmlEscaped() + QStringLiteral("</td></tr>");
  }
  QTextDocument listing;
  listing.setHtml(html + QStringLiteral("</table>"));
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintOnPrinter(printer, [&] {
    listing.print(&printer);
    return true;
  });
}

void TFormTabell::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ApplyShownWindowColours(*this, {Panel1});
  // Before the window is shown its layout is not final, so the widths set by Prepare may not fit
  // the real viewport.
  SetColumnWidths();
}

void TFormTabell::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SetColumnWidths();
}

// Handles Enter and Tab ahead of the grid. Both complete the cell from its own text and the text
// of the cell above. Tab is then passed on for the grid to move, while Enter is moved here and
// consumed.
bool TFormTabell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1_Vis && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter || key->key() == Qt::Key_Tab) {
      // Enter in an open cell editor reaches the grid before the editor's text is in the cell:
      // take it first, or the cell written below would put the old text back into the editor.
      commitOpenEditor();
      const int row = StringGrid1_Vis->currentRow();
      const int column = StringGrid1_Vis->currentColumn();
      if (row >= 0 && column >= 0) {
        // The row is passed counted from 1, and the first row gets an empty text as its upper
        // neighbour.
        SetCellText(*StringGrid1_Vis, row, column,
                    EnteredTableCell(CellText(*StringGrid1_Vis, row, column), row + 1,
                                     row > 0 ? CellText(*StringGrid1_Vis, row - 1, column) : QString()));
      }
      if (enter && row >= 0) {
        // Enter goes right, then to the next row; Ctrl+Enter goes left, then to the row above.
        const bool two = ValueTables().TwoColumnView;
        // With two columns, Enter goes from row 4 value to row 4 comment, then to row 5 value;
        // Ctrl+Enter takes the same path backwards. With the comment alone, Enter goes from
        // comment to comment. At either end of the grid the cell stays the same.
        int r = row, c = column;
        if (key->modifiers() & Qt::ControlModifier) {
          if (c > 0) {
            --c;
          } else if (r > 0) {
            --r;
            c = two ? 1 : 0;
          }
        } else if (c < 1) {
          ++c;
        } else if (r + 1 < StringGrid1_Vis->rowCount()) {
          ++r;
          c = two ? 0 : 1;
        }
        StringGrid1_Vis->setCurrentCell(r, c);
        // Stops the grid from handling the same Enter a second time.
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void InstallValueTableForm() {
  // Static, because only its address is handed over: the object has to stay alive as long as table
  // windows can be opened.
  static ValueTableFormDialog dialog;  // the window, installed once for the run
  InstallValueTableDialog(&dialog);
}

}  // namespace core
