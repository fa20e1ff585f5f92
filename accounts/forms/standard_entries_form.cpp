// The standard entries window.
#include "accounts/forms/standard_entries_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/cash_book_accounts.h"
#include "accounts/movement_code_table.h"
#include "accounts/movement_codes.h"
#include "core/char_filters.h"
#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/grid_sort.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/tables_dates.h"
#include "core/tables_grid.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"

namespace accounts {

namespace standard_entries_form {

// Shows a list of entries in a grid that starts locked and filterable and, once unlocked, is
// edited and written back to the request's path when the window is accepted. While it is locked,
// all_ holds the whole list and the grid only the rows that pass the filter. unlock() puts the
// whole list back, and from then on the grid itself is the data: entries() reads it and done()
// saves it. filling_ is raised around writes made by code, so that cellChanged starts commitCell()
// for the user's typing and not for them. The values below are the grid's column numbers, in the
// order of its titles.
enum EntryColumn { kDay, kCode, kNote, kIncome, kExpense, kComment, kEntryColumns };

// The order must follow EntryColumn, because showEntries() picks cells[c] for every column up to
// kEntryColumns: a column added to the enum without a text here would read past the end of the
// list.
QStringList CellsOf(const StandardEntry& e) { return {e.day, e.code, e.note, e.income, e.expense, e.comment}; }

// The note of a code: its description without the bracketed part.
QString NoteOfCode(const QString& code) {
  // Load, search and clear belong together: the note is taken as a text of its own before the
  // codes are cleared, and the lookup does not depend on what was loaded earlier.
  LoadMovementCodes(GetMovementCodeFileName(), true);
  const QString note = core::RemoveBracketedPart(FindMovementDescription(code)).trimmed();
  ClearMovementCodes();
  return note;
}

}  // namespace standard_entries_form

using namespace standard_entries_form;

TFormTabSch::TFormTabSch(const StandardEntriesRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
  setObjectName(QStringLiteral("FormTabSch"));
  setWindowTitle(request.title);
  StringGrid1 =
      core::NewGrid({.titles = {ActiveCard().ActiveAccountSingleFile ? QStringLiteral("data") : QStringLiteral("gg"),
                                QStringLiteral("Codice"), QStringLiteral("Annotazione"), QStringLiteral("Entrate"),
                                QStringLiteral("Uscite"), QStringLiteral("Commento")},
                     .amountColumns = {kIncome, kExpense},
                     .stretchLast = true,
                     // Enter or Tab in a cell fills a "+" and normalises the code or amount.
                     .tab = core::GridTab::NextCell});
  Edit_Cerca = new QLineEdit;
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Edit_Cerca->setToolTip(QStringLiteral("Consente di ricercare un testo all'interno dell'elenco"));
  Button_ContRic = masters::MakeToolButton(QStringLiteral("Cerca"),
                                           QStringLiteral("Applica il filtro “Cerca” sui dati visualizzati"));
  ComboBox_Ric = new QComboBox;
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->setToolTip(QStringLiteral("Consente di ricercare un valore in tabella"));
  ComboBox_Ric->installEventFilter(this);
  // The keys typed in the box may reach its line rather than the box.
  ComboBox_Ric->lineEdit()->installEventFilter(this);
  JvXPButton_Ric = masters::MakeToolButton(QStringLiteral(">>"), QStringLiteral("Consente di continuare la ricerca"));
  JvXPButton_Ric->setEnabled(false);
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_Stampa = masters::MakePushButton(QStringLiteral("Stampa"));
  Button_Modifica =
      masters::MakePushButton(QStringLiteral("Modifica"), QStringLiteral("Consente la modifica dei dati in tabella"));
  Button_Importa = masters::MakePushButton(QStringLiteral("Importa"),
                                           QStringLiteral("Consente di importare i dati da un’altra tabella"));
  Button_Ordina = masters::MakePushButton(QStringLiteral("Ordina"));
  Button_Su = masters::MakeToolButton(QStringLiteral("Su"));
  Button_Giu = masters::MakeToolButton(QStringLiteral("Giù"));
  Button_Azzera = masters::MakePushButton(QStringLiteral("Azzera"), QStringLiteral("Cancella tutti i dati in tabella"));
  Button_Riga = masters::MakePushButton(QStringLiteral("Riga"), QStringLiteral("Cancella i dati sulla riga attiva"));
  Button_Codici = masters::MakePushButton(QStringLiteral("Codici"), QStringLiteral("Visualizza i Codici Movimento"));
  Button_Incolla = masters::MakeToolButton(
      QStringLiteral("Incolla"),
      QStringLiteral(
          "Consente di incollare i dati dagli appunti di Windows nella colonna a partire dalla posizione del cursore"));
  auto* search = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Cerca, Button_ContRic, ComboBox_Ric, JvXPButton_Ric, Button_Su,
                                                    Button_Giu, Button_Incolla})
    search->addWidget(w);
  search->addStretch(1);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Modifica, Button_Importa, Button_Ordina, Button_Azzera,
                                                    Button_Riga, Button_Codici, Button_Stampa})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(Button_OK);
  buttons->addWidget(Button_Ann);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(search);
  outer->addWidget(StringGrid1, 1);
  outer->addLayout(buttons);
  // These nine controls act on an unlocked table, so they start hidden. unlock() shows the same
  // nine, and a control added to one list has to go into the other too.
  for (QWidget* w :
       std::initializer_list<QWidget*>{ComboBox_Ric, JvXPButton_Ric, Button_Importa, Button_Riga, Button_Codici,
                                       Button_Su, Button_Giu, Button_Azzera, Button_Incolla})
    w->setVisible(false);

  // The filter starts from this full copy and not from the grid, so shortening the text in the
  // search box brings back the rows that a longer text had removed.
  all_ = LoadStandardEntries(request.path);
  showEntries(all_);
  StringGrid1->setCurrentCell(0, 0);
  Edit_Cerca->setFocus();
  // As tall as its rows, within the screen.
  const QRect screen = this->screen()->availableGeometry();
  // What the window needs besides the table: a layout hint of 300 with a grid hint of 190 leaves
  // 110. The row count beside it comes from entries(), so the spare empty rows do not make the
  // window taller.
  const int rest = outer->sizeHint().height() - StringGrid1->sizeHint().height();
  resize(width(), core::TableWindowHeight(int(entries().size()), StringGrid1->verticalHeader()->defaultSectionSize(),
                                          rest, screen.height(), 0));

  connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { applyFilter(); });
  core::MakeSearchBox(*Edit_Cerca, [this] { applyFilter(); });
  connect(Button_ContRic, &QToolButton::clicked, this, [this] { applyFilter(); });
  // A typed cell is cleaned (or "+" copied from above) once its editor is closed.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Row and column are captured by value because the commit runs later, when the cursor may
    // already be on another cell. Changes made while filling_ is up are ignored; without that test
    // the writes of commitCell() would start it again.
    if (!filling_) core::RunAfterCellCommit(*StringGrid1, [this, row, column] { commitCell(row, column); });
  });
  // While the table is edited, Enter (once a typed cell is written and its rules have run) goes on
  // to the next column, after the last to the first of the next row; on the locked table it leaves
  // the cursor on its row. Either way it stays in the grid: the row is chosen by "OK", a double
  // click, or Enter in the search box.
  core::InstallCellCommit(*StringGrid1, [this](const QKeyEvent& key) {
    if (!unlocked_) return core::EnterStaysOnCell(key);
    core::MoveToNextCell(*StringGrid1, kEntryColumns);
    return true;
  });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
    // In the unlocked table a double click opens the cell's editor, so there it must not close the
    // window as well.
    if (!unlocked_) accept();
  });
  const auto search1 = [this](bool fromStart) {
    int found = 0;
    // A search from the top passes 1 as its start row, and a continued one currentRow() + 2. With
    // the cursor on grid row 4, which is the fifth row, it passes 6, the row below it counted from
    // 1; with + 1 it would find the same row again.
    const bool hit = core::FindTextInGrid(1, 0, fromStart ? 1 : StringGrid1->currentRow() + 2, 0, found, *StringGrid1,
                                          *ComboBox_Ric);
    JvXPButton_Ric->setEnabled(hit);
  };
  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [search1] { search1(true); });
  connect(JvXPButton_Ric, &QToolButton::clicked, this, [search1] { search1(false); });
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Modifica, &QPushButton::clicked, this, [this] { unlock(); });
  connect(Button_Importa, &QPushButton::clicked, this, [this] {
    // A cancelled choice returns before anything is loaded, so the table stays as it is. A chosen
    // file replaces both all_ and the grid, but the request's own file changes only when the
    // window is accepted.
    if (!core::ChooseFileName({.title = QStringLiteral("Tabella da copiare"),
                               .buttonCaption = QStringLiteral("Copia"),
                               .folder = core::WorkingFolders().ArchivesFolder.path(),
                               .extension = QStringLiteral("tab")}))
      return;
    all_ = LoadStandardEntries(core::FileDialogs().ChosenFileName);
    showEntries(all_);
  });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    // entries() leaves out the blank rows at the end, so the spare rows stay outside the sort: 12
    // entries give a last row of 12 although the grid has more rows. Without a current cell the
    // column is -1, and the first one is proposed.
    const int last = int(entries().size());
    core::GridSortDialogRequest sort;
    sort.caption = QStringLiteral("Ordina ") + windowTitle();
    sort.sort.column = std::max(0, StringGrid1->currentColumn());
    sort.sort.lastRow = last;
    core::SortStringGrid(*StringGrid1->model(), sort);
  });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    printing::PrintGridReport(*StringGrid1->model(), 0, core::FormatPrintDateTag() + windowTitle(), 1,
                              std::max(1, int(entries().size())));
  });
  connect(Button_Su, &QToolButton::clicked, this, [this] { core::MoveGridRow(*StringGrid1, false); });
  connect(Button_Giu, &QToolButton::clicked, this, [this] { core::MoveGridRow(*StringGrid1, true); });
  connect(Button_Riga, &QPushButton::clicked, this, [this] {
    // The flag keeps commitCell() from running on the emptied cells; for the code column it would
    // look up a note and write into the row just cleared. The row itself stays in place, and in
    // the middle of the table it is kept as an empty entry.
    filling_ = true;
    for (int c = 0; c < kEntryColumns; ++c)
      masters::SetTableCellText(*StringGrid1, std::max(0, StringGrid1->currentRow()), c, QString());
    filling_ = false;
  });
  connect(Button_Azzera, &QPushButton::clicked, this, [this] {
    // Only the grid is emptied, leaving the spare rows to type in. The file keeps its entries
    // until the window is accepted, so "Annulla" still brings them back.
    if (core::AskTranslatedYesNo(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella"),
                                 core::DefaultButton::No))
      showEntries({});
  });
  connect(Button_Codici, &QPushButton::clicked, this, [this] {
    const QString code = PickMovementCode({.allowInsert = true, .showGroups = true});
    if (code.isEmpty()) return;
    const int row = std::max(0, StringGrid1->currentRow());
    // The picked code is written as it comes, without the rules of commitCell(). Its description
    // goes into the note only when that cell is blank, so a note typed before the code was chosen
    // survives.
    filling_ = true;
    masters::SetTableCellText(*StringGrid1, row, kCode, code);
    if (masters::TableCellText(*StringGrid1, row, kNote).trimmed().isEmpty())
      masters::SetTableCellText(*StringGrid1, row, kNote, NoteOfCode(code));
    filling_ = false;
  });
  connect(Button_Incolla, &QToolButton::clicked, this, [this] { core::PasteClipboardIntoColumn(*StringGrid1); });
  core::InvioPresses(*this, *Button_OK);
}

void TFormTabSch::showEntries(const StandardEntries& list) {
  filling_ = true;
  // Needed because setRowCount() only cuts rows off the end. When 3 entries replace 10, the grid
  // goes from 41 rows to 34, and rows 3 to 9 would otherwise keep their old texts.
  StringGrid1->clearContents();
  // The 31 extra rows are empty ones to type new entries in; entries() drops those left blank at
  // the end.
  StringGrid1->setRowCount(int(list.size()) + 31);
  for (int r = 0; r < list.size(); ++r) {
    const QStringList cells = CellsOf(list[r]);
    for (int c = 0; c < kEntryColumns; ++c) masters::SetTableCellText(*StringGrid1, r, c, cells[c]);
  }
  StringGrid1->resizeColumnsToContents();
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  filling_ = false;
}

// Reads the grid back into entries, giving the fields in the order of StandardEntry, which starts
// with the note, and not in that of the columns. Blank rows between filled ones are kept, so an
// index in the list is also the grid's row number, which confirm() relies on.
StandardEntries TFormTabSch::entries() const {
  StandardEntries list;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    QStringList c;
    for (int col = 0; col < kEntryColumns; ++col) c << masters::TableCellText(*StringGrid1, r, col);
    list.append({c[kNote], c[kDay], c[kCode], c[kIncome], c[kExpense], c[kComment]});
  }
  // The comment is tested apart from the entry string, so a last row that holds only a comment is
  // kept. The loop stops at the first row from the bottom with something in it.
  while (!list.isEmpty() && StandardEntryString(list.last()) == QLatin1String("|||||") && list.last().comment.isEmpty())
    list.removeLast();
  return list;
}

// Does nothing once the table is unlocked: showing the filtered copy would overwrite the edits in
// the grid, and done() would then save only the rows that passed the filter.
void TFormTabSch::applyFilter() {
  if (!unlocked_) showEntries(FilterStandardEntries(all_, Edit_Cerca->text()));
}

void TFormTabSch::unlock() {
  unlocked_ = true;
  StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  Button_Modifica->setVisible(false);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Button_Importa, Button_Riga, Button_Codici, ComboBox_Ric, JvXPButton_Ric,
                                       Button_Su, Button_Giu, Button_Azzera, Button_Incolla})
    w->setVisible(true);
  Edit_Cerca->setVisible(false);
  Button_ContRic->setVisible(false);
  // The grid may still hold a filtered view. The whole list has to return before editing starts,
  // because saving writes what the grid holds: with 3 of 40 entries in view, the other 37 would be
  // lost.
  showEntries(all_);
}

// Applies the entry rules to a cell the user has just typed. All its writes happen with filling_
// up, so neither the corrected text nor the note it may add starts another commit.
void TFormTabSch::commitCell(int row, int column) {
  filling_ = true;
  // The text of the cell above is passed along for the "+" that copies it. The first row has none
  // above and passes an empty text.
  QString text = core::EnteredTableCell(masters::TableCellText(*StringGrid1, row, column), row + 1,
                                        row >= 1 ? masters::TableCellText(*StringGrid1, row - 1, column) : QString());
  if (column == kCode) {
    // The code is normalised before the lookup, so the note is searched under the same code that
    // is then written in the cell. A note already there is left alone.
    text = NormalizeMovementCode(text, true);
    if (masters::TableCellText(*StringGrid1, row, kNote).trimmed().isEmpty())
      masters::SetTableCellText(*StringGrid1, row, kNote, NoteOfCode(text));
  }
  masters::SetTableCellText(*StringGrid1, row, column, text);
  filling_ = false;
}

// The row counts in the table as shown, filtered or not. A cursor on one of the spare rows, say
// row 20 of a list of 12 entries, gives the string of an empty entry, and no cursor at all counts
// as the first row.
QString TFormTabSch::confirm() {
  const StandardEntries list = entries();
  const int row = std::max(0, StringGrid1->currentRow());
  return StandardEntryString(row < list.size() ? list[row] : StandardEntry{});
}

bool TFormTabSch::eventFilter(QObject* watched, QEvent* event) {
  // Tab in the search box chooses the row found, as Invio does.
  if ((watched == ComboBox_Ric || watched == ComboBox_Ric->lineEdit()) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
    // accept() goes through done(), so from an unlocked table Tab saves the entries as well.
    // Returning true swallows the key, which would otherwise move the focus on.
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Both accept() and reject() end here. A locked table is never written, so a filtered view cannot
// replace the full list on disk, and a cancelled window drops its edits.
void TFormTabSch::done(int result) {
  // The edits stay on screen, the failure told, rather than closing as if they were kept.
  if (result == QDialog::Accepted && unlocked_ && !SaveStandardEntries(request_.path, entries())) return;
  QDialog::done(result);
}

}  // namespace accounts
