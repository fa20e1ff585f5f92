// The lookup table window.
#include "masters/forms/lookup_table_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/grid_sort.h"
#include "core/messages.h"
#include "core/tables_dates.h"
#include "core/value_tables.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "documents/grid_report_hook.h"
#include "masters/forms/table_form_widgets.h"

namespace masters {

namespace lookup_table_form {

// Each request gets a new window on the stack, so no filter text, edit mode or answer passes from
// one table to the next. The class holds no data of its own, which lets one installed object serve
// request after request.
class LookupTableFormDialog : public LookupTableDialog {
 public:
  LookupTableAnswer run(const LookupTableRequest& request) override {
    TFormTabGlo form;
    // The window's place is kept under the file name without its last suffix: a path ending in
    // "cond.pag.tab" gives "cond.pag". Two tables with the same base name in different folders
    // therefore share one place.
    form.Prepare(request.caption, request.titles, request.rows, QFileInfo(request.path).completeBaseName(),
                 request.append);
    form.SetSave(request.save);
    form.exec();
    // The answer is built from the live widgets, so it must be taken after exec() returns and
    // before the form goes out of scope. A cancelled window still answers, with its confirmed flag
    // false.
    return form.Answer();
  }
};

}  // namespace lookup_table_form

TFormTabGlo::TFormTabGlo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTabGlo"));
  setWindowTitle(QStringLiteral("Tabella ..."));
  setMinimumWidth(640);

  // Enter or Tab in a cell fills a "+" and cleans the cell; Tab goes on to the next.
  StringGrid1 =
      core::NewGrid({.readOnly = false, .selection = core::GridSelection::OneCell, .tab = core::GridTab::NextCell});
  StringGrid1->setColumnCount(2);
  StringGrid1->setFont(QFont(QStringLiteral("Arial"), StringGrid1->font().pointSize()));
  StringGrid1->installEventFilter(this);
  core::InstallCellCommit(*StringGrid1);  // a typed cell is written before Enter moves on
  core::ApplyGridStyle(*StringGrid1);

  Panel1 = MakeGradientPanel(QStringLiteral("Panel1"));
  Label2 = new QLabel(QStringLiteral("Cerca"));
  Edit_Cerca = new QLineEdit;
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Edit_Cerca->setMinimumWidth(140);
  Button_ContRic = MakeToolButton(QStringLiteral("Filtra"), QStringLiteral("Applica il filtro"));
  ComboBox_Ric = new QComboBox;
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->setMinimumWidth(120);
  ComboBox_Ric->setToolTip(QStringLiteral("Consente di ricercare un valore in tabella"));
  JvXPButton_Ric = MakeToolButton(QStringLiteral(">>"), QStringLiteral("Consente di continuare la ricerca"));
  JvXPButton_su =
      MakeToolButton(QStringLiteral("▲"), QStringLiteral("Sposta la riga attuale nella posizione precedente"));
  JvXPButton_giu =
      MakeToolButton(QStringLiteral("▼"), QStringLiteral("Sposta la riga attuale nella posizione successiva"));
  Button_azz = MakeToolButton(QStringLiteral("Azzera"), QStringLiteral("Cancella tutti i dati in tabella"));
  Button_IncCol =
      MakeToolButton(QStringLiteral("Incolla col."),
                     QStringLiteral("Incolla gli appunti nella colonna a partire dalla posizione del cursore"));
  CheckBox2 = new QCheckBox(QStringLiteral("Colonne"));
  CheckBox2->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("Aggiungi"));
  Button_Canc = MakeToolButton(QStringLiteral("Riga"), QStringLiteral("Cancella la riga attuale"));
  Label_Lung = new QLabel;
  Label_Lung->setMinimumWidth(Label_Lung->fontMetrics().horizontalAdvance(QStringLiteral("0000 car.")));
  Button_Ordina = MakePushButton(QStringLiteral("Ordina"));
  Button1 = MakePushButton(QStringLiteral("Modifica"), QStringLiteral("Consente la modifica dei dati in tabella"));
  BitBtn6 = MakeToolButton(QStringLiteral("Importa"), QStringLiteral("Copia i dati da un'altra tabella"));
  BitBtn3 = MakePushButton(QStringLiteral("Stampa"));
  BitBtn1 = MakePushButton(QStringLiteral("OK"));
  BitBtn2 = MakePushButton(QStringLiteral("Annulla"));

  auto* tools = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label2, Edit_Cerca, Button_ContRic, ComboBox_Ric, JvXPButton_Ric, JvXPButton_su,
                                       JvXPButton_giu, Button_azz, Button_IncCol, BitBtn6, Button_Canc, Label_Lung})
    tools->addWidget(w);
  tools->addStretch(1);
  extraTools = new QHBoxLayout;
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox1, Button_Ordina, Button1, BitBtn3})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(6, 4, 6, 6);
  panelLayout->addLayout(tools);
  panelLayout->addLayout(extraTools);
  panelLayout->addLayout(buttons);
  core::StackPanels(*this, {StringGrid1, Panel1}, StringGrid1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { Button_OrdinaClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn6, &QToolButton::clicked, this, [this] { BitBtn6Click(); });
  connect(Button_azz, &QToolButton::clicked, this, [this] { Button_azzClick(); });
  connect(Button_Canc, &QToolButton::clicked, this, [this] { Button_CancClick(); });
  connect(Button_IncCol, &QToolButton::clicked, this, [this] { core::PasteClipboardIntoColumn(*StringGrid1); });
  connect(JvXPButton_su, &QToolButton::clicked, this, [this] {
    core::MoveGridRow(*StringGrid1, false);
    enableRowButtons();
  });
  connect(JvXPButton_giu, &QToolButton::clicked, this, [this] {
    core::MoveGridRow(*StringGrid1, true);
    enableRowButtons();
  });
  connect(JvXPButton_Ric, &QToolButton::clicked, this, [this] { JvXPButton_RicClick(); });
  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this] { ComboBox_RicChange(); });
  connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { Edit_CercaChange(); });
  core::MakeSearchBox(*Edit_Cerca, [this] { Edit_CercaChange(); });
  connect(Button_ContRic, &QToolButton::clicked, this, [this] { Edit_CercaChange(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { sizeColumns(); });
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this] {
    enableRowButtons();
    showCellLength();
  });
  // In edit mode a click opens the cell's editor, which takes the release: the click is seen
  // as the current cell it moves to.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
    enableRowButtons();
    showCellLength();
  });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
    if (doubleClickConfirms()) BitBtn1Click();
  });
  core::InvioPresses(*this, *BitBtn1);
}

// The order matters: the column count and titles_ come before showRows, which fills by column and
// sizes by title, and editMode_ is cleared before applyMode reads it. The virtual applyMode is
// called here and not in the constructor, where a subclass's override would not yet run. The last
// line puts the cursor on the first cell, so the row buttons follow a real row.
void TFormTabGlo::Prepare(const QString& caption, const QStringList& titles, const LookupRows& rows,
                          const QString& placeName, bool append) {
  titles_ = titles;
  loaded_ = rows;
  placeName_ = placeName;
  setWindowTitle(caption);
  StringGrid1->setColumnCount(int(titles.size()));
  StringGrid1->setHorizontalHeaderLabels(titles);
  CheckBox1->setChecked(append);
  editMode_ = false;
  saved_ = false;
  showRows(rows);
  applyMode();
  StringGrid1->setCurrentCell(0, 0);
}

// Replaces what the grid shows and leaves loaded_ alone. The heading is not a row of a
// QTableWidget, so row 0 is the first table row, and the row count must be set before the cells
// are written. A row with fewer values than the grid has columns gives empty cells at its end.
void TFormTabGlo::showRows(const LookupRows& rows) {
  StringGrid1->clearContents();
  StringGrid1->setRowCount(LookupGridRowCount(int(rows.size())) - 1);
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < StringGrid1->columnCount(); ++c) SetTableCellText(*StringGrid1, r, c, rows[size_t(r)].value(c));
  sizeColumns();
  StringGrid1->scrollToTop();
}

// Reads the grid as it stands, blank rows included. In view mode with a filter typed, these are
// the filtered rows and not the whole table.
LookupRows TFormTabGlo::GridRows() const {
  LookupRows rows;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    LookupRow row;
    for (int c = 0; c < StringGrid1->columnCount(); ++c) row << TableCellText(*StringGrid1, r, c);
    rows.push_back(row);
  }
  return rows;
}

// The row number counts within the rows of the same answer, not within the table as read: with a
// filter leaving three rows and the last one current, the answer holds three rows and the number
// 2. With no current cell Qt gives -1, which becomes 0.
LookupTableAnswer TFormTabGlo::Answer() const {
  return {confirmed_, editMode_, CheckBox1->isChecked(), GridRows(), std::max(0, StringGrid1->currentRow()), saved_};
}

// Shows either the editing tools or the filter, after editMode_ has been set by the caller.
// "Continue search" starts disabled in both modes, because it needs a first match from
// ComboBox_RicChange to go on from.
void TFormTabGlo::applyMode() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{ComboBox_Ric, JvXPButton_Ric, JvXPButton_su, JvXPButton_giu, Button_azz,
                                       Button_IncCol, CheckBox2, BitBtn6, Button_Canc, Label_Lung})
    w->setVisible(editMode_);
  Label2->setVisible(!editMode_);
  Edit_Cerca->setVisible(!editMode_);
  Button_ContRic->setVisible(!editMode_);
  Button1->setVisible(!editMode_);
  JvXPButton_Ric->setEnabled(false);
  StringGrid1->setEditTriggers(editMode_ ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  enableRowButtons();
}

// The whole table goes back into the grid before editing starts. "OK" saves what GridRows reads,
// so editing a filtered grid would drop the rows the filter hid. There is no way back to view mode
// in the window: only Prepare clears the flag.
void TFormTabGlo::Button1Click() {
  editMode_ = true;
  Edit_Cerca->blockSignals(true);
  Edit_Cerca->clear();
  Edit_Cerca->blockSignals(false);
  showRows(loaded_);
  applyMode();
}

// In view mode, or with no save function set, this only confirms. In edit mode the save gets the
// rows first, and a false result returns before confirmed_ is set, so the answer still reads as
// not confirmed if the user then cancels.
void TFormTabGlo::BitBtn1Click() {
  if (editMode_ && save_) {
    if (!save_(GridRows())) return;  // told by the save; the rows typed stay in the window
    saved_ = true;
  }
  confirmed_ = true;
  accept();
}

// Filters from loaded_ each time and not from the rows on show, so deleting a letter brings rows
// back. In edit mode it must do nothing, since showRows would overwrite what was typed.
void TFormTabGlo::Edit_CercaChange() {
  if (!editMode_) showRows(FilterLookupRows(loaded_, Edit_Cerca->text()));
}

// Each change of the text starts the search again from the top. The column the search leaves is
// kept in searchColumn_ for JvXPButton_RicClick, and the result decides whether that button can be
// pressed.
void TFormTabGlo::ComboBox_RicChange() {
  int column = 0;
  JvXPButton_Ric->setEnabled(core::FindTextInGrid(1, 0, 1, 0, column, *StringGrid1, *ComboBox_Ric));
  searchColumn_ = column;
}

void TFormTabGlo::JvXPButton_RicClick() {
  int column = searchColumn_;
  // The search goes on from the row after the current one and from the column kept by the last
  // search; starting at the current row could find the same cell again. When nothing more is found
  // the button is disabled until the text changes.
  const int next = core::CurrentGridRow(*StringGrid1) + 1;
  JvXPButton_Ric->setEnabled(core::FindTextInGrid(1, 0, next, searchColumn_, column, *StringGrid1, *ComboBox_Ric));
  searchColumn_ = column;
}

// The rows stay in the grid with empty cells, and the headings are kept. The table on disk is not
// touched here: the change goes out through the save that "OK" calls.
void TFormTabGlo::Button_azzClick() {
  if (core::AskYesNo(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella"),
                     core::DefaultButton::No))
    StringGrid1->clearContents();
}

// Empties the cells and leaves the row in place, so the rows below keep their numbers.
void TFormTabGlo::Button_CancClick() {
  const int row = StringGrid1->currentRow();
  if (row < 0) return;
  for (int c = 0; c < StringGrid1->columnCount(); ++c) SetTableCellText(*StringGrid1, row, c, QString());
}

// The program's sort window on the rows up to the last filled one: as text, numbers or dates,
// either way.
void TFormTabGlo::Button_OrdinaClick() {
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowTitle();
  request.sort = {.column = std::max(0, StringGrid1->currentColumn()), .firstRow = 1, .lastRow = lastRowToPrint()};
  core::SortStringGrid(*StringGrid1->model(), request);
}

void TFormTabGlo::BitBtn6Click() {
  core::FileNameRequest request;
  request.title = QStringLiteral("Tabella da copiare");
  request.buttonCaption = QStringLiteral("Copia");
  request.proposedName = placeName_ + QStringLiteral(".tab");
  request.extension = QStringLiteral("tab");
  request.folder = core::WorkingFolders().ArchivesFolder.path();
  if (!core::ChooseFileName(request)) return;
  LookupRows rows;
  ReadLookupTableFile(core::FileDialogs().ChosenFileName, valueColumns(), rows);
  // The copied rows go into the grid only. loaded_ still holds the table as it was opened, and
  // cancelling the file choice returns earlier with the grid unchanged.
  showRows(rows);
}

int TFormTabGlo::lastRowToPrint() const { return core::FindLastFilledGridRow(*StringGrid1->model(), 0, -1); }

void TFormTabGlo::BitBtn3Click() {
  documents::PrintGridAsReport(*StringGrid1->model(),
                               {reportNumber(), core::FormatPrintDateTag() + windowTitle(), 0, lastRowToPrint()});
}

bool TFormTabGlo::enterGoesDown(int) const { return false; }

// Columns get the width of their contents, are widened to fit their title plus 24 pixels, and the
// stretch column takes what is left. With columns of 80 and 200 in a view of 500, the spare 220
// makes the second one 420. An unticked "Colonne" keeps the user's widths, but only while the box
// is visible, so view mode is sized regardless.
void TFormTabGlo::sizeColumns() {
  if (!CheckBox2->isChecked() && CheckBox2->isVisible()) return;
  StringGrid1->resizeColumnsToContents();
  QHeaderView* header = StringGrid1->horizontalHeader();
  for (int c = 0; c < StringGrid1->columnCount(); ++c)
    header->resizeSection(
        c, std::max(header->sectionSize(c), header->fontMetrics().horizontalAdvance(titles_.value(c)) + 24));
  int used = 0;
  for (int c = 0; c < StringGrid1->columnCount(); ++c) used += header->sectionSize(c);
  const int spare = StringGrid1->viewport()->width() - used;
  const int stretch = stretchColumn();
  // A grid with no columns gives a stretch column of -1, hence the range test. With no spare width
  // the columns keep their size.
  if (spare > 0 && stretch >= 0 && stretch < StringGrid1->columnCount())
    header->resizeSection(stretch, header->sectionSize(stretch) + spare);
}

int TFormTabGlo::stretchColumn() const { return StringGrid1->columnCount() - 1; }

// With three rows, the first can only go down, the last only up and the middle one both ways.
// Without a current row Qt gives -1 and both buttons are disabled.
void TFormTabGlo::enableRowButtons() {
  const int row = StringGrid1->currentRow();
  JvXPButton_su->setEnabled(row > 0);
  JvXPButton_giu->setEnabled(row >= 0 && row < StringGrid1->rowCount() - 1);
}

void TFormTabGlo::showCellLength() {
  Label_Lung->setText(QStringLiteral("%1 car.").arg(
      TableCellText(*StringGrid1, StringGrid1->currentRow(), StringGrid1->currentColumn()).size()));
}

int TFormTabGlo::formHeight(int rowHeight, int screenHeight) const {
  return LookupFormHeight(lastRowToPrint(), rowHeight, Panel1->sizeHint().height(), screenHeight);
}

// The kept place is tried first, and a size is worked out from the rows only when no place was
// read. The columns are sized again at the end because the grid's view has its real width only
// once the window is shown. place_ is held for done(), which needs it to store the new place.
void TFormTabGlo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  place_ = core::RestoreWindowPosition(*this, placeName_);
  if (!place_.fileRead) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : 768;
    resize(std::max(width(), 640), formHeight(StringGrid1->verticalHeader()->defaultSectionSize(), screenHeight));
  }
  sizeColumns();
  if (Edit_Cerca->isVisible()) Edit_Cerca->setFocus();
}

void TFormTabGlo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

// accept() and reject() both end here, so the place is kept whether the table is confirmed or
// cancelled. Without a name there is nothing to keep it under.
void TFormTabGlo::done(int result) {
  if (!placeName_.isEmpty()) core::KeepWindowPosition(*this, placeName_, place_);
  QDialog::done(result);
}

bool TFormTabGlo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter || key->key() == Qt::Key_Tab) {
      const int row = StringGrid1->currentRow();
      const int column = StringGrid1->currentColumn();
      // The helper gets the typed text, the row counted from 1 and the cell above: on the first
      // row that means 1 and an empty text. In view mode the cell is left as it is.
      if (row >= 0 && column >= 0 && editMode_)
        SetTableCellText(*StringGrid1, row, column,
                         core::EnteredTableCell(TableCellText(*StringGrid1, row, column), row + 1,
                                                row > 0 ? TableCellText(*StringGrid1, row - 1, column) : QString()));
      showCellLength();
      if (enter && row >= 0) {
        if (editMode_) sizeColumns();
        // Enter goes down if the subclass says so, otherwise right, and from the last column to
        // the start of the next row: with three columns, row 2 column 2 leads to row 3 column 0.
        // On the last cell it stays, but the key is still consumed, or the dialog would go on to
        // handle Enter itself. Tab is not consumed here, so the grid moves the cursor.
        if (enterGoesDown(row))
          StringGrid1->setCurrentCell(row + 1, column);
        else if (column + 1 < StringGrid1->columnCount())
          StringGrid1->setCurrentCell(row, column + 1);
        else if (row + 1 < StringGrid1->rowCount())
          StringGrid1->setCurrentCell(row + 1, 0);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The object is static because the installed pointer is used after this function has returned.
void InstallLookupTableForm() {
  static lookup_table_form::LookupTableFormDialog dialog;  // the window, installed once for the run
  InstallLookupTableDialog(&dialog);
}

}  // namespace masters
