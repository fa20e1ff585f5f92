// The documents-to-transfer list window.
#include "documents/forms/transfer_list_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/text_rows_model.h"
#include "core/grid_sort.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_editor_hook.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/grid_report_hook.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_modes.h"

namespace documents {

namespace transfer_list_form {

QString Amount(double value) { return core::FormatNumber(core::SystemData().TotalsFormat, false, value); }

constexpr int kSampledRows = 1000;

}  // namespace transfer_list_form

using namespace transfer_list_form;

TFormTrasfR::TFormTrasfR(const TransferListRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
  setWindowTitle(QStringLiteral("Documenti da ") + request.verbLower);
  const int kind = TransferModeOf(request.mode).sourceKind;
  rows_ = BuildTransferListRows(request.mode);
  headings_ = TransferListHeadings(kind);
  const TransferListSettings saved = LoadTransferListSettings(kind, GetCurrentSeriesIndex(), request.mode);
  Doc().CurrentDocKind = kind;
  widthsPrefix_ = GetDocumentTypeCode() + QStringLiteral("_FormTrasfR_");
  order_ = TransferColumnOrder(saved.customOrder ? saved.order : QString(), int(headings_.size()));
  if (core::Customisation().SummaryReverseOrder) std::reverse(rows_.begin(), rows_.end());

  auto* main = new QVBoxLayout(this);
  auto* split = new QHBoxLayout;
  GroupBox3 = new QGroupBox(QStringLiteral(" Documenti da ") + request.verbLower + QLatin1Char(' '), this);
  JvSg = new QTableView(GroupBox3);
  core::SetUpGrid(*JvSg, {.selection = core::GridSelection::Rows});
  const int sourceKind = TransferModeOf(request.mode).sourceKind;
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
  fillOrderGrid(order_);
  Button_ClSu = new QPushButton(QStringLiteral("Su"), GroupBox_ClOrd);
  Button_ClGiu = new QPushButton(QStringLiteral("Giù"), GroupBox_ClOrd);
  Button_ClDef = new QPushButton(QStringLiteral("Ripristina"), GroupBox_ClOrd);
  Button_Agg = new QPushButton(QStringLiteral("Rivisualizza"), GroupBox_ClOrd);
  Button_Sav1 = new QPushButton(QStringLiteral("Salva"), GroupBox_ClOrd);
  orderBox->addWidget(CheckBox_ClPers);
  orderBox->addWidget(StringGrid_ClOrd);
  auto* orderButtons = new QGridLayout;
  orderButtons->addWidget(Button_ClSu, 0, 0);
  orderButtons->addWidget(Button_ClGiu, 0, 1);
  orderButtons->addWidget(Button_ClDef, 0, 2);
  orderButtons->addWidget(Button_Agg, 1, 0, 1, 2);
  orderButtons->addWidget(Button_Sav1, 1, 2);
  orderBox->addLayout(orderButtons);
  GroupBox_ClOrd->setVisible(false);
  split->addWidget(GroupBox_ClOrd, 1);
  main->addLayout(split, 3);

  GroupBox4 = new QGroupBox(QStringLiteral(" Dettaglio "), this);
  JvSg2 = core::NewGrid({.titles = {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"),
                                    QStringLiteral("Prezzo")}},
                        GroupBox4);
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
    run_ = true;
    accept();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this, [this] { toggleRow(currentRow()); });
  connect(JvSg, &QTableView::doubleClicked, this, [this](const QModelIndex& at) { toggleRow(at.row()); });
  connect(JvSg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { showDetail(at.row()); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { selectAll(); });
  connect(Button_OrInv, &QPushButton::clicked, this, [this] {
    model_->beginReplace();
    std::reverse(rows_.begin(), rows_.end());
    model_->endReplace();
    showRows();
  });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { sortRows(); });
  connect(CheckBox_OrdCol, &QCheckBox::toggled, GroupBox_ClOrd, &QWidget::setVisible);
  for (const auto& [button, step] : {std::pair{Button_ClSu, -1}, std::pair{Button_ClGiu, 1}}) {
    connect(button, &QPushButton::clicked, this, [this, step = step] {
      const int r = StringGrid_ClOrd->currentRow(), to = r + step;
      if (r < 0 || to < 0 || to >= StringGrid_ClOrd->rowCount()) return;
      for (int c = 0; c < 2; ++c) {
        QTableWidgetItem* a = StringGrid_ClOrd->takeItem(r, c);
        QTableWidgetItem* b = StringGrid_ClOrd->takeItem(to, c);
        StringGrid_ClOrd->setItem(r, c, b);
        StringGrid_ClOrd->setItem(to, c, a);
      }
      StringGrid_ClOrd->setCurrentCell(to, 1);
    });
  }
  connect(Button_ClDef, &QPushButton::clicked, this,
          [this] { fillOrderGrid(TransferColumnOrder({}, int(headings_.size()))); });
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
    SaveTransferListSettings(TransferModeOf(request_.mode).sourceKind, GetCurrentSeriesIndex(), request_.mode,
                             {CheckBox_ClPers->isChecked(), CheckBox1->isChecked(), shownOrder()});
  });
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    const int row = currentRow();
    if (row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)].number <= 0) return;
    showDetail(row);  // the row's document becomes current
    OpenEditorOnDocument(Doc().CurrentDocKind, 3, DocHeader().NOMECLIFATT,
                         {.modify = true, .numberKnown = true, .keepSeries = true});
    showDetail(row);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    refreshTotals();
    int last = 0;  // the last filled row
    for (int r = 0; r < int(rows_.size()); ++r)
      if (rows_[std::size_t(r)].number > 0) last = r + 1;
    GridReport report{.reportNumber = 21, .title = core::FormatPrintDateTag() + windowTitle(), .lastRow = last};
    for (int c = 0; c < order_.size(); ++c) {
      const int id = order_[c];
      if (id == 1 || (id >= 10 && id <= 12)) report.rightColumns.insert(c + 1);
      if (id == 2 || id == 3 || id == 4 || id == 6 || id == 7 || id == 8) report.centredColumns.insert(c + 1);
    }
    report.centredColumns.insert(0);
    if (CheckBox1->isChecked()) {
      const TransferListTotals totals = ComputeTransferListTotals(rows_, request_.mode);
      report.endNote = [totals](int lineWidth) { return TransferListTotalsNote(totals, lineWidth); };
    }
    PrintGridAsReport(core::TitledRowsView(*model_, last), report);
  });
  connect(SpeedButton5, &QPushButton::clicked, this, [this] { core::ShowHelpPage(request_.helpPage); });
  JvSg->installEventFilter(this);
  installWidthsMenu(JvSg, QStringLiteral("JvSg"), [this] { fitListColumns(); });
  installWidthsMenu(JvSg2, QStringLiteral("JvSg2"), [this] { core::FitColumnsToEdge(*JvSg2); });
  fillGrid();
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
  if (widthsLoaded_) return;
  widthsLoaded_ = true;
  core::LoadSavedWidthsOrFit(JvSg, widthsKey(JvSg->objectName()), [this] { fitListColumns(); });
  core::TableColumnWidths g(JvSg2);
  core::LoadJvGridColumnWidths(g, widthsKey(JvSg2->objectName()));
  sizeDetailColumns();
}

int TFormTrasfR::currentRow() const { return JvSg->currentIndex().isValid() ? JvSg->currentIndex().row() : -1; }

// Enter toggles the current row like a double click and moves to the next one.
bool TFormTrasfR::eventFilter(QObject* watched, QEvent* event) {
  if (watched == JvSg && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      const int row = currentRow();
      toggleRow(row);
      if (row + 1 < model_->rowCount())
        JvSg->setCurrentIndex(model_->index(row + 1, std::max(JvSg->currentIndex().column(), 0)));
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

// Saved widths stay as the user froze them; otherwise the columns follow their texts and the
// description takes the room the detail's other columns leave.
void TFormTrasfR::sizeDetailColumns() {
  if (core::TableColumnWidths(JvSg2).savedWidthsMarker() == 1) return;
  JvSg2->resizeColumnsToContents();
  int used = 0;
  for (int c = 0; c < JvSg2->columnCount(); ++c) used += JvSg2->columnWidth(c);
  const int spare = JvSg2->viewport()->width() - used;
  if (spare > 0) JvSg2->setColumnWidth(1, JvSg2->columnWidth(1) + spare);
}

void TFormTrasfR::installWidthsMenu(QTableView* grid, const QString& gridName, const std::function<void()>& fit) {
  grid->setObjectName(gridName);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, fit](const QPoint& at) {
    QMenu menu(grid);
    core::AddColumnWidthsMenu(menu, grid, widthsKey(grid->objectName()), fit);
    menu.exec(grid->viewport()->mapToGlobal(at));
  });
}

void TFormTrasfR::fillOrderGrid(const QList<int>& order) {
  StringGrid_ClOrd->setRowCount(int(order.size()));
  for (int r = 0; r < order.size(); ++r) {
    StringGrid_ClOrd->setItem(r, 0, new QTableWidgetItem(QString::number(order[r])));
    StringGrid_ClOrd->setItem(r, 1, new QTableWidgetItem(headings_.value(order[r] - 1)));
  }
  StringGrid_ClOrd->resizeColumnToContents(0);
}

void TFormTrasfR::fillGrid() {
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
    showDetail(0);
  }
}

// "Ordina": the sort window on the rows' texts, numbers and dates by value; each document's row
// moves whole (the texts alone tell the rows apart: two equal rows are the same document or two
// empty rows). The rows after the last filled one stay where they are.
void TFormTrasfR::sortRows() {
  const int column = std::max(JvSg->currentIndex().column(), 1);
  int last = 0;
  for (int r = 0; r < int(rows_.size()); ++r)
    if (rows_[std::size_t(r)].number > 0) last = r + 1;
  if (last < 1) return;
  QList<QStringList> texts;
  texts.reserve(last + 1);
  QStringList titles;
  for (int c = 0; c < model_->columnCount(); ++c)
    titles << model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  texts.append(titles);
  for (int r = 0; r < last; ++r) {
    QStringList row;
    for (int c = 0; c < model_->columnCount(); ++c) row << model_->index(r, c).data().toString();
    texts.append(row);
  }
  core::TextRowsModel sorted(texts, int(titles.size()));
  const int id = order_.value(column - 1);
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowTitle();
  request.sort.column = column;
  request.sort.firstRow = 1;
  request.sort.lastRow = last;
  request.sort.numericKind = id == 1 || id == 5 || (id >= 10 && id <= 12) ? core::SortKind::Yes : core::SortKind::No;
  request.sort.dateKind = id == 4 ? core::SortKind::Yes : core::SortKind::No;
  if (!core::SortStringGrid(sorted, request)) return;
  // Each sorted row takes the document whose row showed the same texts before the sort.
  QHash<QStringList, QList<int>> placeOf;
  std::vector<TransferListRow> before(rows_.begin(), rows_.begin() + last);
  for (int r = 0; r < last; ++r) {
    QStringList row;
    for (int c = 0; c < model_->columnCount(); ++c) row << model_->index(r, c).data().toString();
    placeOf[row].append(r);
  }
  model_->beginReplace();
  for (int r = 0; r < last; ++r) {
    QList<int>& places = placeOf[texts[r + 1]];
    if (places.isEmpty()) continue;  // cannot happen: the sort only moves rows
    rows_[std::size_t(r)] = before[std::size_t(places.takeFirst())];
  }
  model_->endReplace();
  showRows();
}

void TFormTrasfR::toggleRow(int row) {
  if (row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)].number <= 0) return;
  TransferListRow& r = rows_[std::size_t(row)];
  r.selected = !r.selected;
  model_->rowChanged(row);
  refreshTotals();
}

void TFormTrasfR::selectAll() {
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
    sums[i + 3]->setText(Amount(t.unselected[i]));
  }
  BitBtn3->setText(request_.verb + QStringLiteral(" N. ") + QString::number(t.selectedCount));
  BitBtn3->setEnabled(t.selectedCount > 0);
  if (!t.mixedStockWarning.isEmpty() && isVisible()) core::ShowMessageText(t.mixedStockWarning);
}

void TFormTrasfR::showDetail(int row) {
  JvSg2->setRowCount(0);
  const bool known = row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].number > 0;
  BitBtn4->setVisible(known);
  BitBtn6->setVisible(known);
  if (!known) return;
  const TransferListRow& r = rows_[std::size_t(row)];
  DocumentState& d = Doc();
  d.CurrentDocKind = TransferModeOf(request_.mode).sourceKind;
  d.CurrentDocYear = r.year;
  SetCurrentSeriesIndex(r.series);
  d.CurrentDocNumber = r.number;
  if (!ReadCurrentDocument() || !CheckDocumentAccessSilently()) return;
  for (const ARTC* p = d.CurrentDocLines; p; p = p->Pasucc) {
    const int n = JvSg2->rowCount();
    JvSg2->insertRow(n);
    JvSg2->setItem(n, 0, new QTableWidgetItem(p->REC.CODART));
    JvSg2->setItem(n, 1, new QTableWidgetItem(p->REC.DSCR));
    for (const auto& [column, value] : {std::pair{2, p->REC.QTA1}, std::pair{3, p->REC.PRZ}}) {
      auto* item = new QTableWidgetItem(core::FormatNumber(core::SystemData().TotalsFormat, true, value));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      JvSg2->setItem(n, column, item);
    }
  }
  sizeDetailColumns();
}

bool ShowTransferListForm(const TransferListRequest& request) {
  const int year = Doc().CurrentDocYear;
  TFormTrasfR form(request);
  form.exec();
  ApplyTransferListSelection(form.rows(), form.runPressed());
  Doc().CurrentDocYear = year;
  return form.runPressed();
}

}  // namespace documents
