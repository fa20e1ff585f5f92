// The monthly card's further commands: row files and the popup menu, the system clipboard,
// sort and search, calculator, prefixes, the registration's folder, the receipt on the printer
// and the preferences kept between sessions.
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card_print.h"
#include "accounts/forms/cash_book_card_form.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/forms/grid_controls.h"
#include "core/forms/printer_queue.h"
#include "core/grid_sort.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "core/small_choosers.h"
#include "core/working_folders.h"
#include "masters/forms/print_dialog.h"
#include "storage/archive_tool_hooks.h"

namespace accounts {

// Carries out the commands offered beside plain typing in the card: menu and buttons lead to
// handlers that move rows to and from files and the clipboard, sort, search, calculate, edit note
// prefixes and print the receipt. Handlers that change the card first test locked(), then write
// through typeCell or in bulk; a bulk change ends by setting modified_ and calling refreshTotals.
// Rows that leave the card through a chosen file or the printer make numbersTaken_ record their
// numbers, but only once the output has succeeded. Preferences pass between the controls and the
// shared customisation state in two mirrored methods.
QList<int> TFormpScheda::rowIndexes(bool onlyCurrentRow) const {
  QList<int> indexes;
  // With no current cell the row is -1, which is raised to 0, so the first row stands in for the
  // active one.
  if (onlyCurrentRow) return {std::max(0, JvSg->currentIndex().row())};
  for (int i = 0; i < FilledCardRowCount(rows_); ++i) indexes << i;
  return indexes;
}

void TFormpScheda::buildCommands() {
  PopupMenu1 = new QMenu(this);
  // A reading item copies the card's rows out and changes nothing of it: a read-only card keeps it.
  enum class Use { Change, Reading };
  // An item counts as a change to the card unless it is given Use::Reading, so a new command that
  // only reads must say so.
  const auto item = [this](const QString& caption, auto action, Use use = Use::Change) {
    QAction* a = PopupMenu1->addAction(caption);
    a->setProperty("reading", use == Use::Reading);
    connect(a, &QAction::triggered, this, action);
  };
  item(QStringLiteral("Cancella la Riga attiva"), [this] { deleteRow(); });
  item(QStringLiteral("Cancella Tutte le righe"), [this] { clearAllRows(); });
  PopupMenu1->addSeparator();
  item(
      QStringLiteral("Copia la Riga attiva in Appunti"), [this] { copyToTransferFile(true, false); }, Use::Reading);
  item(
      QStringLiteral("Aggiungi la Riga attiva in Appunti"), [this] { copyToTransferFile(true, true); }, Use::Reading);
  item(
      QStringLiteral("Copia TUTTE le righe in Appunti"), [this] { copyToTransferFile(false, false); }, Use::Reading);
  item(
      QStringLiteral("Aggiungi TUTTE le righe in Appunti"), [this] { copyToTransferFile(false, true); }, Use::Reading);
  item(QStringLiteral("Incolla da Appunti"), [this] { pasteFromTransferFile(); });
  PopupMenu1->addSeparator();
  item(
      QStringLiteral("Copia la Riga attiva su File"), [this] { writeRowsToChosenFile(true, false); }, Use::Reading);
  item(
      QStringLiteral("Aggiungi la Riga attiva su File"), [this] { writeRowsToChosenFile(true, true); }, Use::Reading);
  item(
      QStringLiteral("Copia TUTTE le righe su File"), [this] { writeRowsToChosenFile(false, false); }, Use::Reading);
  item(
      QStringLiteral("Aggiungi TUTTE le righe su File"), [this] { writeRowsToChosenFile(false, true); }, Use::Reading);
  item(QStringLiteral("Incolla da File"), [this] { pasteFromChosenFile(); });
  PopupMenu1->addSeparator();
  item(QStringLiteral("Sposta Riga attiva su …"), [this] { moveOrCopy(CardTransfer::Move, true); });
  item(QStringLiteral("Copia Riga attiva su …"), [this] { moveOrCopy(CardTransfer::Copy, true); });
  item(QStringLiteral("Sposta Tutte le righe su ..."), [this] { moveOrCopy(CardTransfer::Move, false); });
  item(QStringLiteral("Copia Tutte le righe su …"), [this] { moveOrCopy(CardTransfer::Copy, false); });
  PopupMenu1->addSeparator();
  item(QStringLiteral("Ordina per …"), [this] { sortRows(); });
  // Goes through the button's click(), which does nothing while the button is disabled, so the
  // menu entry follows the button's state.
  item(QStringLiteral("Tabella delle Registrazioni Standard"), [this] { Button_Tab->click(); });
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in viewport coordinates, as the grid is a scroll area; mapping it from
  // the grid itself would shift the menu by the size of the headers.
  connect(JvSg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(JvSg->viewport()->mapToGlobal(at)); });

  connect(Button_Appunti, &QToolButton::clicked, this, [this] { pasteClipboard(); });
  connect(Button_DaFile, &QToolButton::clicked, this, [this] { pasteFromChosenFile(); });
  connect(Button_Calc, &QToolButton::clicked, this, [this] { calculator(); });
  connect(Button_Ordina, &QToolButton::clicked, this, [this] { sortRows(); });
  connect(Button_Trova, &QToolButton::clicked, this, [this] { findPhrase(true); });
  connect(Button_Succ, &QToolButton::clicked, this, [this] { findPhrase(false); });
  connect(Button_Cart, &QToolButton::clicked, this, [this] { openRegistrationFolder(); });
  // Needs the menu's actions to exist already, so it stays after the items are added; a change of
  // prefix runs it again.
  applyProtection();
  connect(Button_InsPref, &QToolButton::clicked, this, [this] { insertPrefix(); });
  connect(Button_CancPref, &QToolButton::clicked, this, [this] { removePrefix(); });
  connect(ComboBox_Pref, &QComboBox::currentIndexChanged, this, [this] { applyProtection(); });
  connect(CheckBox_Cart, &QCheckBox::toggled, this, [this] { currentRowChanged(); });
  // Written to the shared state at once, without waiting for storePreferences, so that the repaint
  // asked for here already finds the new choice.
  connect(CheckBox_rcol, &QCheckBox::toggled, this, [this](bool on) {
    core::Customisation().ColouredMovementCodes = on;
    JvSg->viewport()->update();
  });
  // The running sum and the field that shows it are cleared together; clearing the field alone
  // would let the old sum_ live on.
  connect(Button_Pulisci, &QToolButton::clicked, this, [this] {
    sum_ = 0;
    Edit1->clear();
  });
}

// Mirror of storePreferences: a preference added to one must be added to the other, or it is lost
// between sessions. Setting a control can fire the handlers connected in buildCommands; the one
// for the coloured codes merely writes back the value just read.
void TFormpScheda::loadPreferences() {
  const core::CustomisationState& c = core::Customisation();
  CheckBox1->setChecked(c.CashBookCopyCodeDescriptions);
  CheckBox4->setChecked(c.CashBookLockAgainstChanges);
  CheckBox2->setChecked(c.CashBookPrintTotals);
  CheckBox6->setChecked(c.CashBookPrintAsTable);
  CheckBox7->setChecked(c.CashBookShowNumberColumn);
  CheckBox_rcol->setChecked(c.ColouredMovementCodes);
  CheckBox8->setChecked(c.CashBookSkipNote);
  CheckBox_Cart->setChecked(c.CashBookFolderPerRegistration);
  CheckBox_Mitt->setChecked(c.CashBookReceiptPrintSender);
  Spin_Vuote->setValue(c.CashBookReceiptBlankLines);
  Spin_Copie->setValue(c.CashBookReceiptCopies);
  Spin_Lung->setValue(c.CashBookReceiptMinimumLength);
  Spin_Righe->setValue(c.CashBookReceiptRows);
  // Undoes the joining done when storing: "a|b" comes back as two lines.
  Memo_Note->setPlainText(c.CashBookReceiptNotes.split(u'|').join(u'\n'));
  CheckBox_Agg->setChecked(c.CashBookCopyAppends);
  // A stored prefix that is no longer in the list gives index -1, which leaves nothing selected;
  // insertPrefix and removePrefix then do nothing.
  ComboBox_Pref->setCurrentIndex(ComboBox_Pref->findText(c.CashBookLastPrefix));
}

// Copies the controls into the customisation state in memory; no file is written here.
void TFormpScheda::storePreferences() const {
  core::CustomisationState& c = core::Customisation();
  c.CashBookCopyCodeDescriptions = CheckBox1->isChecked();
  c.CashBookLockAgainstChanges = CheckBox4->isChecked();
  c.CashBookPrintTotals = CheckBox2->isChecked();
  c.CashBookPrintAsTable = CheckBox6->isChecked();
  c.CashBookShowNumberColumn = CheckBox7->isChecked();
  c.ColouredMovementCodes = CheckBox_rcol->isChecked();
  c.CashBookSkipNote = CheckBox8->isChecked();
  c.CashBookFolderPerRegistration = CheckBox_Cart->isChecked();
  c.CashBookReceiptPrintSender = CheckBox_Mitt->isChecked();
  c.CashBookReceiptBlankLines = Spin_Vuote->value();
  c.CashBookReceiptCopies = Spin_Copie->value();
  c.CashBookReceiptMinimumLength = Spin_Lung->value();
  c.CashBookReceiptRows = Spin_Righe->value();
  // One settings line: the note lines joined by "|", as the file keeps no line breaks.
  c.CashBookReceiptNotes = Memo_Note->toPlainText().split(u'\n').join(u'|');
  c.CashBookCopyAppends = CheckBox_Agg->isChecked();
  c.CashBookLastPrefix = ComboBox_Pref->currentText();
}

void TFormpScheda::insertPrefix() {
  const int row = JvSg->currentIndex().row();
  if (row < 0 || locked() || ComboBox_Pref->currentIndex() < 0) return;
  typeCell(row, kCardNote, InsertNotePrefix(cellText(row, kCardNote), ComboBox_Pref->currentText()));
}

void TFormpScheda::removePrefix() {
  const int row = JvSg->currentIndex().row();
  if (row < 0 || locked() || ComboBox_Pref->currentIndex() < 0) return;
  typeCell(row, kCardNote, RemoveNotePrefix(cellText(row, kCardNote), ComboBox_Pref->currentText()));
}

void TFormpScheda::calculator() {
  const int row = JvSg->currentIndex().row(), column = JvSg->currentIndex().column();
  if (row < 0 || column < 0 || locked()) return;
  const QString cell = cellText(row, column);
  // Code and note take the result after their text; the figures start from the cell's value.
  const bool appends = column == kCardCode || column == kCardNote;
  QString result;
  // For a code or note the calculator opens empty, since the cell's text is no figure to start
  // from.
  storage::OpenCalculator(appends ? QString() : cell, true, result);
  // An empty result leaves the cell as it was.
  if (result.trimmed().isEmpty()) return;
  // A note "Affitto" with the result 12 becomes "Affitto 12"; in an empty cell the trim drops the
  // joining space.
  typeCell(row, column, appends ? (cell + QLatin1Char(' ') + result).trimmed() : result);
}

void TFormpScheda::sortRows() {
  // The sort reorders the card from its first row down, hence the test with row 0.
  if (locked() || reachesLoadedRows(0)) return;
  core::GridSortDialogRequest sort;
  sort.caption = QStringLiteral("Ordina ") + CardCaption();
  sort.sort.column = std::max(0, JvSg->currentIndex().column());
  // The count serves as the last row's number because the grid routines count rows from 1, as in
  // findPhrase: three filled rows give 3, and the blank rows below stay out of the sort.
  sort.sort.lastRow = FilledCardRowCount(rows_);
  // Columns from kCardIncome onwards are compared as numbers, those before it are not.
  sort.sort.numericKind = sort.sort.column >= kCardIncome ? core::SortKind::Yes : core::SortKind::No;
  sort.sort.dateKind = core::SortKind::No;
  // filling_ is up only while the sort writes to the model, and is lowered before the result is
  // looked at, so a sort given up does not leave it set.
  filling_ = true;
  const bool sorted = core::SortStringGrid(*JvSg->model(), sort);
  filling_ = false;
  if (!sorted) return;
  // Marked before refreshTotals is called, as in pasteClipboard; where whole rows are replaced,
  // setRows or rowsReplaced runs first instead.
  totalsStale_ = true;
  modified_ = true;
  refreshTotals();
}

// With ask the user gives a new phrase; without it the search goes on with the previous one from
// the current cell.
bool TFormpScheda::findPhrase(bool ask) {
  const int current = std::max(0, JvSg->currentIndex().row());
  // Search rows count from 1 and model rows from 0: current row 0 is passed as 1, and a hit on
  // search row 5 selects model row 4.
  core::GridSearchPlace place{.column = std::max(JvSg->currentIndex().column(), 0), .row = current + 1};
  const bool found = core::FindPhraseInGrid(ask, *JvSg->model(), place, 1, FilledCardRowCount(rows_));
  if (found) setCurrentCell(place.row - 1, place.column);
  // "Next" is available only after a hit; a miss switches it off until another search finds
  // something.
  Button_Succ->setEnabled(found);
  JvSg->setFocus();
  return found;
}

void TFormpScheda::pasteClipboard() {
  if (locked()) return;
  filling_ = true;
  core::PasteClipboardIntoGrid(*JvSg, true, 0, kCardNumber);
  filling_ = false;
  totalsStale_ = true;
  modified_ = true;
  refreshTotals();
}

void TFormpScheda::writeRowsToChosenFile(bool onlyCurrentRow, bool append) {
  if (!core::ChooseFileName({.title = QStringLiteral("Salvare su..."),
                             .buttonCaption = QStringLiteral("Salva"),
                             .folder = core::WorkingFolders().CashBookFolder.path(),
                             .extension = QStringLiteral("~29"),
                             .filter = QStringLiteral("Lista Prima Nota|*.~29"),
                             .save = true}))
    return;
  // Either the command or the ticked box is enough to append, so with the box ticked the "Copia"
  // commands also add to the file instead of replacing it.
  if (WriteCardRowsToFile(core::FileDialogs().ChosenFileName, rows_, rowIndexes(onlyCurrentRow),
                          append || CheckBox_Agg->isChecked()))
    numbersTaken_.recorded();
}

void TFormpScheda::pasteFromChosenFile() {
  if (locked()) return;
  if (!core::ChooseFileName({.title = QStringLiteral("Incollare da..."),
                             .buttonCaption = QStringLiteral("Apri"),
                             .folder = core::WorkingFolders().CashBookFolder.path(),
                             .extension = QStringLiteral("~29"),
                             .filter = QStringLiteral("Lista Prima Nota|*.~29")}))
    return;
  // The file's rows are added to a copy, so when none is read the card and its modified_ flag stay
  // untouched.
  CardRows all = rows_;
  if (AppendCardRowsFromFile(core::FileDialogs().ChosenFileName, all) > 0) {
    setRows(all);
    modified_ = true;
  }
  refreshTotals();
}

void TFormpScheda::clearAllRows() {
  if (locked() || !core::ConfirmDeleteAllRows()) return;
  // With loaded_ at 4 and seven filled rows, an append-only user empties indexes 4 to 6, another
  // user 0 to 6.
  const int filled = FilledCardRowCount(rows_);
  // An append-only user empties the rows added, not those found at opening.
  for (int i = appendOnly_ ? loaded_ : 0; i < filled; ++i) rows_[i] = {};
  // The loop writes straight into rows_, past the grid's model, so the replacement has to be
  // announced before the totals are refreshed.
  rowsReplaced();
  modified_ = true;
  refreshTotals();
}

void TFormpScheda::openRegistrationFolder() {
  const int row = JvSg->currentIndex().row();
  if (row < 0) return;
  core::OpenCashBookAttachmentFolder(cellText(row, kCardNumber).trimmed());
}

bool TFormpScheda::printReceipt() {
  QPrinter printer;
  if (!masters::ChoosePrinter(printer, this)) return false;
  // Stored once a printer is chosen: cancelling the choice leaves the preferences alone, while a
  // print that fails afterwards still keeps them.
  storePreferences();
  // A receipt handed out carries the rows' numbers: they are taken for good.
  const bool printed = printReceiptOn(printer);
  if (printed) numbersTaken_.recorded();
  return printed;
}

bool TFormpScheda::printReceiptOn(QPrinter& printer) {
  return core::PrintOnPrinter(printer, [&] {
    // A fixed-width font lets a line's length in characters stand for its width on paper, which
    // the separator's measure relies on.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setFont(font);
    // Measured against the printer, so that widths and heights are in the same units as the
    // painter's viewport.
    const QFontMetrics metrics(font, &printer);
    const int pageWidth = painter.viewport().width(), pageHeight = painter.viewport().height();
    // The line grows while narrower than 95% of the page and shorter than 240 characters.
    QString separator = QStringLiteral("___");
    while (metrics.horizontalAdvance(separator) < pageWidth * 95 / 100 && separator.size() < 240) separator += u'_';
    // drawText takes y as the baseline; starting at 0 would put the first line's letters above the
    // page.
    int y = metrics.ascent();
    // The receipt's lines are laid out one character shorter than the separator: a separator of
    // 114 gives lines of 113.
    for (const QString& line : receiptLines(int(separator.size()) - 1)) {
      // Tested before drawing, so a new page starts only when a line is left to print. With height
      // 1000, ascent 80 and spacing 100, baselines run from 80 to 980; the next, 1080, goes back
      // to 80 on a new page.
      if (y > pageHeight) {
        printer.newPage();
        y = metrics.ascent();
      }
      painter.drawText(0, y, line);
      y += metrics.lineSpacing();
    }
    // The outcome of closing the painter is the outcome of the print, and it decides whether
    // printReceipt records the numbers.
    return painter.end();
  });
}

}  // namespace accounts
