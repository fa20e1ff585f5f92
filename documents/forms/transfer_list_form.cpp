// The documents-to-transfer list window.
#include "documents/forms/transfer_list_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/text_rows_model.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_editor_hook.h"
#include "documents/document_kinds.h"
#include "documents/document_lines_grid_hook.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/grid_report_hook.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_modes.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"

namespace documents {

namespace transfer_list_form {

QString Amount(double value) { return core::FormatNumber(core::SystemData().TotalsFormat, false, value); }

// Upper bound on the rows fitListColumns has measured, so that fitting the columns of a very long
// list does not grow with the list.
constexpr int kSampledRows = 1000;

}  // namespace transfer_list_form

using namespace transfer_list_form;

// Loads rows, headings and saved settings first, then builds the controls, connects them and only
// at the end fills the list. That last step writes to the total labels and the buttons, so it must
// stay below their creation.
TFormTrasfR::TFormTrasfR(const TransferListRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
  setWindowTitle(QStringLiteral("Documenti da ") + request.verbLower);
  const int kind = TransferModeOf(request.mode).sourceKind;
  rows_ = BuildTransferListRows(request.mode);
  headings_ = TransferListHeadings(kind);
  const TransferListSettings saved = LoadTransferListSettings(kind, GetCurrentSeriesIndex(), request.mode);
  // The type code is asked for without an argument, so the kind goes into the shared document
  // state first. The code then begins the prefix of the column width keys, which keeps the widths
  // of one document type apart from another's.
  Doc().CurrentDocKind = kind;
  widthsPrefix_ = GetDocumentTypeCode() + QStringLiteral("_FormTrasfR_");
  // An order is a list of heading numbers counted from 1. With the custom order off an empty text
  // is passed, the same request "Ripristina" makes for the standard order.
  order_ = TransferColumnOrder(saved.customOrder ? saved.order : QString(), int(headings_.size()));
  // Done before the model exists, so nobody has to be told; later reversals go through the
  // "Inverti" handler, which notifies the model.
  if (core::Customisation().SummaryReverseOrder) std::reverse(rows_.begin(), rows_.end());

  auto* main = new QVBoxLayout(this);
  auto* split = new QHBoxLayout;
  GroupBox3 = new QGroupBox(QStringLiteral(" Documenti da ") + request.verbLower + QLatin1Char(' '), this);
  JvSg = new QTableView(GroupBox3);
  core::SetUpGrid(*JvSg, {.selection = core::GridSelection::Rows});
  const int sourceKind = TransferModeOf(request.mode).sourceKind;
  // The model works on the window's own rows_ and order_: later handlers change these in place and
  // then merely notify it, without handing them over again. A change without a notification would
  // leave the grid showing old rows.
  model_ = new TransferRowsModel(rows_, order_, headings_, sourceKind == 1 || sourceKind == 5, this);
  JvSg->setModel(model_);
  (new QVBoxLayout(GroupBox3))->addWidget(JvSg);
  split->addWidget(GroupBox3, 3);
  GroupBox_ClOrd = new QGroupBox(QStringLiteral(" Personalizza l’ordine delle colonne del riepilogo "), this);
  auto* orderBox = new QVBoxLayout(GroupBox_ClOrd);
  CheckBox_ClPers = new QCheckBox(QStringLiteral("Utilizza l’ordine personalizzato delle colonne"), GroupBox_ClOrd);
  CheckBox_ClPers->setChecked(saved.customOrder);
  StringGrid_ClOrd = core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Colonna")}}, GroupBox_ClOrd);
  StringGrid_ClOrd->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // The order grid is filled before its currentCellChanged signal is connected, because
  // refreshOrderPanel touches buttons that are created only further down.
  fillOrderGrid(order_);
  Button_ClSu = new QPushButton(QStringLiteral("Su"), GroupBox_ClOrd);
  Button_ClGiu = new QPushButton(QStringLiteral("Giù"), GroupBox_ClOrd);
  Button_ClDef = new QPushButton(QStringLiteral("Ripristina"), GroupBox_ClOrd);
  Button_Agg = new QPushButton(QStringLiteral("Rivisualizza"), GroupBox_ClOrd);
  Button_Sav1 = new QPushButton(QStringLiteral("Salva"), GroupBox_ClOrd);
  orderBox->addWidget(CheckBox_ClPers);
  orderBox->addWidget(StringGrid_ClOrd, 1);
  auto* orderButtons = new QGridLayout;
  orderButtons->addWidget(Button_ClSu, 0, 0);
  orderButtons->addWidget(Button_ClGiu, 0, 1);
  orderButtons->addWidget(Button_ClDef, 0, 2);
  orderButtons->addWidget(Button_Agg, 1, 0, 1, 2);
  orderButtons->addWidget(Button_Sav1, 1, 2);
  orderBox->addLayout(orderButtons);
  orderBox->addStretch();  // without the order grid the tick and "Salva" stay at the top
  GroupBox_ClOrd->setVisible(false);
  split->addWidget(GroupBox_ClOrd, 1);
  main->addLayout(split, 3);

  GroupBox4 = new QGroupBox(QStringLiteral(" Dettaglio "), this);
  JvSg2 = core::NewGrid({}, GroupBox4);
  (new QVBoxLayout(GroupBox4))->addWidget(JvSg2);
  auto* lower = new QHBoxLayout;
  lower->addWidget(GroupBox4, 3);

  auto* totals = new QGridLayout;
  Label12 = new QLabel(this);
  totals->addWidget(Label12, 0, 0);
  totals->addWidget(new QLabel(QStringLiteral("Selezionati"), this), 0, 1);
  const char* const heads[] = {"Imponibile", "Imposta", "Totale"};
  for (int c = 0; c < 3; ++c) {
    auto* l = new QLabel(QString::fromLatin1(heads[c]), this);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(l, 1, c + 1);
  }
  totals->addWidget(new QLabel(QStringLiteral("Trasferiti"), this), 2, 0);
  totals->addWidget(new QLabel(QStringLiteral("Non trasferiti"), this), 3, 0);
  // Addresses of the label members, so that one loop can create all six. Index i goes to grid row
  // 2 + i / 3 and column 1 + i % 3: i = 4 is Label10, in row 3 and column 2, the tax of the
  // documents not transferred. refreshTotals relies on the same sequence.
  QLabel** sums[] = {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11};
  for (int i = 0; i < 6; ++i) {
    *sums[i] = new QLabel(this);
    (*sums[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*sums[i])->setMinimumWidth(90);
    totals->addWidget(*sums[i], 2 + i / 3, 1 + i % 3);
  }
  totals->setRowStretch(4, 1);
  lower->addLayout(totals, 2);
  main->addLayout(lower, 2);

  auto* buttons = new QHBoxLayout;
  // Created without a caption: refreshTotals writes the verb and the number of selected documents
  // on it, and enables it only when that number is above zero.
  BitBtn3 = new QPushButton(this);
  BitBtn3->setToolTip(QStringLiteral("Consente di ") + request.verbLower + QStringLiteral(" i documenti selezionati"));
  BitBtn4 = new QPushButton(QStringLiteral("Seleziona"), this);
  BitBtn5 = new QPushButton(QStringLiteral("Selez. tutti"), this);
  BitBtn5->setToolTip(QStringLiteral("Consente di selezionare tutti i documenti"));
  BitBtn6 = new QPushButton(QStringLiteral("Visualizza doc."), this);
  BitBtn2 = new QPushButton(QStringLiteral("Stampa"), this);
  Button_Ordina = new QPushButton(QStringLiteral("Ordina"), this);
  Button_OrInv = new QPushButton(QStringLiteral("Inverti"), this);
  CheckBox1 = new QCheckBox(QStringLiteral("St. totali"), this);
  CheckBox1->setChecked(saved.printTotals);
  CheckBox_OrdCol = new QCheckBox(QStringLiteral("Definire ordine colonne"), this);
  SpeedButton5 = new QPushButton(QStringLiteral("Help"), this);
  BitBtn1 = new QPushButton(QStringLiteral("Chiudi"), this);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn2, CheckBox1, Button_Ordina,
                                       Button_OrInv, CheckBox_OrdCol, SpeedButton5, BitBtn1})
    buttons->addWidget(w);
  main->addLayout(buttons);

  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    // ShowTransferListForm ignores the result of exec, so this flag is what tells a run from a
    // plain close.
    run_ = true;
    accept();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this, [this] { toggleRow(currentRow()); });
  connect(JvSg, &QTableView::doubleClicked, this, [this](const QModelIndex& at) { toggleRow(at.row()); });
  // Must follow setModel, which gives the view a new selection model; a connection made earlier
  // would listen to the wrong one. When the cursor leaves the rows the index is invalid and
  // showDetail receives -1, which empties the detail.
  connect(JvSg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { showDetail(at.row()); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { selectAll(); });
  connect(Button_OrInv, &QPushButton::clicked, this, [this] {
    ReverseTransferListRows(rows_);
    model_->allRowsChanged();
    showRows();
  });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    // The column under the cursor is passed to the sort, or -1 if there is no cursor. When the
    // sort returns false, the grid, the cursor and the totals are left as they are.
    if (!SortTransferListRows(rows_, order_, headings_, JvSg->currentIndex().column(), windowTitle())) return;
    model_->allRowsChanged();
    showRows();
  });
  connect(CheckBox_OrdCol, &QCheckBox::toggled, GroupBox_ClOrd, &QWidget::setVisible);
  connect(CheckBox_ClPers, &QCheckBox::toggled, this, [this] { refreshOrderPanel(); });
  connect(StringGrid_ClOrd, &QTableWidget::currentCellChanged, this, [this] { refreshOrderPanel(); });
  for (const auto& [button, step] : {std::pair{Button_ClSu, -1}, std::pair{Button_ClGiu, 1}}) {
    // The step is copied into the lambda under its own name because a structured binding cannot be
    // captured directly in C++17, and the loop variable is gone by the time the button is pressed.
    connect(button, &QPushButton::clicked, this, [this, step = step] {
      const int r = StringGrid_ClOrd->currentRow(), to = r + step;
      // Covers no current row as well as both ends: "Su" on row 0 gives to = -1, and "Giù" on the
      // last row gives to = rowCount. In either case nothing moves.
      if (r < 0 || to < 0 || to >= StringGrid_ClOrd->rowCount()) return;
      for (int c = 0; c < 2; ++c) {
        // Both items are taken out before either is put back. A table refuses an item it still
        // owns, and setItem deletes whatever occupies the target cell. With "Su" on row 2, rows 1
        // and 2 trade number and heading.
        QTableWidgetItem* a = StringGrid_ClOrd->takeItem(r, c);
        QTableWidgetItem* b = StringGrid_ClOrd->takeItem(to, c);
        StringGrid_ClOrd->setItem(r, c, b);
        StringGrid_ClOrd->setItem(to, c, a);
      }
      // The cursor follows the moved heading, so pressing the button again carries the same
      // heading further.
      StringGrid_ClOrd->setCurrentCell(to, 1);
      refreshOrderPanel();
    });
  }
  // Refills only the order grid. The list keeps its present columns until "Rivisualizza" copies
  // the shown order into order_.
  connect(Button_ClDef, &QPushButton::clicked, this,
          [this] { fillOrderGrid(TransferColumnOrder({}, int(headings_.size()))); });
  // Writes the order grid as text, each heading number followed by a bar: rows 3, 1, 2 become
  // "3|1|2|". TransferColumnOrder reads this form back, and it is also what gets saved. The
  // handlers below hold copies of this lambda, since the local one ends with the constructor.
  auto shownOrder = [this] {
    QString text;
    for (int r = 0; r < StringGrid_ClOrd->rowCount(); ++r)
      text += StringGrid_ClOrd->item(r, 0)->text() + QLatin1Char('|');
    return text;
  };
  connect(Button_Agg, &QPushButton::clicked, this, [this, shownOrder] {
    order_ = TransferColumnOrder(shownOrder(), int(headings_.size()));
    fillGrid();
  });
  connect(Button_Sav1, &QPushButton::clicked, this, [this, shownOrder] {
    // Saves the order as the order grid shows it now, even if "Rivisualizza" has not yet applied
    // it to the list.
    SaveTransferListSettings(TransferModeOf(request_.mode).sourceKind, GetCurrentSeriesIndex(), request_.mode,
                             {CheckBox_ClPers->isChecked(), CheckBox1->isChecked(), shownOrder()});
  });
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    const int row = currentRow();
    if (row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)].number <= 0) return;
    showDetail(row);  // the row's document becomes current
    OpenEditorOnDocument(Doc().CurrentDocKind, 3, DocHeader().NOMECLIFATT,
                         {.modify = true, .numberKnown = true, .keepSeries = true});
    // Shown again after the editor closes, so that the detail and the shared document state come
    // from the row's document as now stored. The rebuilding of the row below depends on that
    // state.
    showDetail(row);
    // The row shows the document as the editor left it; its book and year stay.
    TransferListRow& shown = rows_[std::size_t(row)];
    if (Doc().CurrentDocNumber == shown.number && CheckDocumentAccessSilently()) {
      TransferListRow fresh = TransferListRowOfCurrent(shown.series, headings_);
      // The new row is built from the document alone, which knows nothing of the user's tick, so
      // the tick is carried over before the old row is replaced.
      fresh.selected = shown.selected;
      fresh.cells[1] = shown.cells.value(1);
      fresh.cells[2] = shown.cells.value(2);
      shown = fresh;
      model_->rowChanged(row);
      refreshTotals();
    }
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    refreshTotals();
    PrintTransferList(rows_, order_, headings_, windowTitle(), request_.mode, CheckBox1->isChecked());
  });
  connect(SpeedButton5, &QPushButton::clicked, this, [this] { core::ShowHelpPage(request_.helpPage); });
  JvSg->installEventFilter(this);
  installWidthsMenu(JvSg, QStringLiteral("JvSg"), [this] { fitListColumns(); });
  installWidthsMenu(JvSg2, QStringLiteral("JvSg2"), [this] { core::FitColumnsToEdge(*JvSg2); });
  fillGrid();
  refreshOrderPanel();
  resize(1340, 660);
  core::InvioPressesNothing(*this);
}

TFormTrasfR::~TFormTrasfR() {
  // The grid reads rows the window holds, which go before the dialog and its children.
  JvSg->setModel(nullptr);
}

// The saved widths are checked against the grids' real widths, known once the window shows.
void TFormTrasfR::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can receive several show events. Loading only at the first keeps widths and position
  // the user has changed since from being overwritten.
  if (widthsLoaded_) return;
  widthsLoaded_ = true;
  // The size and place the user left; the first time, room for the whole list.
  const QSize first = size();
  position_ = core::RestoreWindowPosition(*this, QStringLiteral("FormTrasfR"));
  if (!position_.fileRead) {
    resize(first);
    core::FitWindowToScreen(*this);
  }
  core::LoadSavedWidthsOrFit(JvSg, widthsKey(JvSg->objectName()), [this] { fitListColumns(); });
  // The saved widths are loaded before sizeDetailColumns is called, because that method looks at
  // the saved-widths marker to decide whether it may fit the columns itself.
  core::TableColumnWidths g(JvSg2);
  core::LoadJvGridColumnWidths(g, widthsKey(JvSg2->objectName()));
  sizeDetailColumns();
}

void TFormTrasfR::done(int result) {
  // Accept, reject and closing the window all pass through here, so the position is kept however
  // the dialog ends. Without a first show there is no restored position_ to compare with or write
  // back. It runs before the base call, which hides the window.
  if (widthsLoaded_) core::KeepWindowPosition(*this, QStringLiteral("FormTrasfR"), position_);
  QDialog::done(result);
}

int TFormTrasfR::currentRow() const { return JvSg->currentIndex().isValid() ? JvSg->currentIndex().row() : -1; }

// The order grid and its buttons serve while the custom order is in use; a row moves up or down
// only when there is room.
void TFormTrasfR::refreshOrderPanel() {
  const bool custom = CheckBox_ClPers->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{StringGrid_ClOrd, Button_ClSu, Button_ClGiu, Button_ClDef, Button_Agg})
    w->setVisible(custom);
  const int row = StringGrid_ClOrd->currentRow();
  Button_ClSu->setEnabled(row > 0);
  // With 8 rows, row 0 enables only "Giù", row 7 only "Su", and no current row (-1) neither.
  Button_ClGiu->setEnabled(row >= 0 && row < StringGrid_ClOrd->rowCount() - 1);
}

// Enter toggles the current row like a double click and moves to the next one.
bool TFormTrasfR::eventFilter(QObject* watched, QEvent* event) {
  if (watched == JvSg && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      const int row = currentRow();
      toggleRow(row);
      // On the last row the cursor stays put. Without a current row, row is -1 and the cursor
      // enters at row 0; the column would then be -1 too, hence the lower limit of 0.
      if (row + 1 < model_->rowCount())
        JvSg->setCurrentIndex(model_->index(row + 1, std::max(JvSg->currentIndex().column(), 0)));
      // The key is consumed, so neither the table nor the dialog acts on Enter as well.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The list's widths hang on its texts, not on the window: only the lines of the document under
// the cursor follow the window's width.
void TFormTrasfR::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeDetailColumns();
}

void TFormTrasfR::fitListColumns() { core::FitColumnsToSample(*JvSg, {.sampleRows = kSampledRows}); }

// Saved widths stay as the user froze them; otherwise the columns follow their texts.
void TFormTrasfR::sizeDetailColumns() {
  if (core::TableColumnWidths(JvSg2).savedWidthsMarker() == 1) return;
  core::FitColumnsToEdge(*JvSg2);
}

void TFormTrasfR::installWidthsMenu(QTableView* grid, const QString& gridName, const std::function<void()>& fit) {
  // The name is set first because the width key is built from it, here and in showEvent; both
  // places must arrive at the same key.
  grid->setObjectName(gridName);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, fit](const QPoint& at) {
    QMenu menu(grid);
    core::AddColumnWidthsMenu(menu, grid, widthsKey(grid->objectName()), fit);
    // A scroll area such as a table reports the menu position in viewport coordinates, so the
    // viewport does the mapping; the grid itself would be off by its headers.
    menu.exec(grid->viewport()->mapToGlobal(at));
  });
}

void TFormTrasfR::fillOrderGrid(const QList<int>& order) {
  StringGrid_ClOrd->setRowCount(int(order.size()));
  for (int r = 0; r < order.size(); ++r) {
    StringGrid_ClOrd->setItem(r, 0, new QTableWidgetItem(QString::number(order[r])));
    // Heading numbers count from 1 and the list from 0, so number 3 shows headings_[2]. A number
    // outside the list gives an empty text instead of failing.
    StringGrid_ClOrd->setItem(r, 1, new QTableWidgetItem(headings_.value(order[r] - 1)));
  }
  StringGrid_ClOrd->resizeColumnToContents(0);
}

void TFormTrasfR::fillGrid() {
  // Nothing stands between the two calls because order_ has already been changed by then; the pair
  // only makes the grid read everything anew.
  model_->beginReplace();
  model_->endReplace();
  model_->refreshLook();
  if (core::TableColumnWidths(JvSg).savedWidthsMarker() != 1) fitListColumns();
  showRows();
}

void TFormTrasfR::showRows() {
  refreshTotals();
  if (!rows_.empty()) {
    JvSg->setCurrentIndex(model_->index(0, 1));
    // Called explicitly because after a sort or reversal the cursor may already be on row 0. The
    // row change signal then stays silent, although another document now stands there.
    showDetail(0);
  }
}

void TFormTrasfR::toggleRow(int row) {
  // A row whose number is not above zero stands for no document: it cannot be ticked here,
  // selectAll passes over it, and showDetail shows nothing for it.
  if (row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)].number <= 0) return;
  TransferListRow& r = rows_[std::size_t(row)];
  r.selected = !r.selected;
  model_->rowChanged(row);
  refreshTotals();
}

void TFormTrasfR::selectAll() {
  // The button alternates by its own flag and does not look at the ticks. With some rows ticked by
  // hand, the first press still selects all the documents and the second clears them.
  allSelected_ = !allSelected_;
  for (TransferListRow& r : rows_)
    if (r.number > 0) r.selected = allSelected_;
  BitBtn5->setText(allSelected_ ? QStringLiteral("Desel. tutti") : QStringLiteral("Selez. tutti"));
  BitBtn5->setToolTip(allSelected_ ? QStringLiteral("Consente di deselezionare tutti i documenti")
                                   : QStringLiteral("Consente di selezionare tutti i documenti"));
  model_->allRowsChanged();
  refreshTotals();
}

void TFormTrasfR::refreshTotals() {
  const TransferListTotals t = ComputeTransferListTotals(rows_, request_.mode);
  Label12->setText(QString::number(t.selectedCount));
  QLabel* const sums[] = {Label6, Label7, Label8, Label9, Label10, Label11};
  for (int i = 0; i < 3; ++i) {
    sums[i]->setText(Amount(t.selected[i]));
    // The labels come in two groups of three, so i = 1 writes the selected tax to Label7 and the
    // unselected tax to Label10.
    sums[i + 3]->setText(Amount(t.unselected[i]));
  }
  BitBtn3->setText(request_.verb + QStringLiteral(" N. ") + QString::number(t.selectedCount));
  BitBtn3->setEnabled(t.selectedCount > 0);
  // The constructor also arrives here through fillGrid, before the window is on screen; the
  // visibility test holds the message back until the user can see the list it speaks of.
  if (!t.mixedStockWarning.isEmpty() && isVisible()) core::ShowMessageText(t.mixedStockWarning);
}

// Makes the row's document the current one in the shared state and copies its lines into the lower
// grid. Opening the editor depends on this side effect. An unknown row empties the grid, hides the
// two row buttons and leaves the shared state alone.
void TFormTrasfR::showDetail(int row) {
  JvSg2->clearContents();
  JvSg2->setRowCount(2);  // emptied to two rows, as a grid of the program
  const bool known = row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].number > 0;
  BitBtn4->setVisible(known);
  BitBtn6->setVisible(known);
  if (!known) return;
  const TransferListRow& r = rows_[std::size_t(row)];
  DocumentState& d = Doc();
  // Kind, year, series and number together identify the document, so all four are set before
  // ReadCurrentDocument, which takes no argument. If the read or the access check fails, the grid
  // stays at its two empty rows.
  d.CurrentDocKind = TransferModeOf(request_.mode).sourceKind;
  d.CurrentDocYear = r.year;
  SetCurrentSeriesIndex(r.series);
  d.CurrentDocNumber = r.number;
  if (!ReadCurrentDocument() || !CheckDocumentAccessSilently()) return;
  QStandardItemModel lines;
  FillDocumentLinesGridOf(lines, d.CurrentDocLines, d.CurrentDocKind);
  JvSg2->setColumnCount(lines.columnCount());
  JvSg2->setRowCount(lines.rowCount());
  for (int c = 0; c < lines.columnCount(); ++c) {
    JvSg2->setHorizontalHeaderItem(c, new QTableWidgetItem(lines.headerData(c, Qt::Horizontal).toString()));
    // This r counts lines and hides the list row of the same name above.
    for (int r = 0; r < lines.rowCount(); ++r) {
      auto* item = new QTableWidgetItem;
      // The model is local and ends with this method, so the table gets items of its own, with
      // text, alignment and colours copied; other roles are not carried over.
      for (const int role :
           {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::ForegroundRole), int(Qt::BackgroundRole)})
        item->setData(role, lines.index(r, c).data(role));
      JvSg2->setItem(r, c, item);
    }
  }
  sizeDetailColumns();
}

// Runs the list as a modal window and returns true only if the run button was pressed. It returns
// false without opening anything when the archives cannot be loaded.
bool ShowTransferListForm(const TransferListRequest& request) {
  // The rows name the parties and the lines their articles.
  if (!storage::EnsureArchivesLoaded(storage::AArtCli7)) return false;
  // Moving through the list overwrites the current year with that of each row shown, so the
  // caller's year is kept here and put back after the selection has been applied.
  const int year = Doc().CurrentDocYear;
  TFormTrasfR form(request);
  form.exec();
  // Called after a plain close too, with the flag telling the two endings apart. It needs the
  // form's rows, so it must run while the form still exists.
  ApplyTransferListSelection(form.rows(), form.runPressed());
  Doc().CurrentDocYear = year;
  return form.runPressed();
}

}  // namespace documents
