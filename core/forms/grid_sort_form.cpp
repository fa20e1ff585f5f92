// TFormTabOrd: the grid sort's window.
#include "core/forms/grid_sort_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/grid_utilities.h"

namespace core {

namespace {

QGroupBox* Group(const QString& title, const QStringList& items, const QString& hint, QButtonGroup*& group,
                 QWidget* parent) {
  QGroupBox* box = NewRadioGroup(title, items, group, parent);
  box->setToolTip(hint);
  return box;
}

void CopyGrid(const QAbstractItemModel& from, QAbstractItemModel& to) {
  to.removeRows(0, to.rowCount());
  to.removeColumns(0, to.columnCount());
  to.insertColumns(0, from.columnCount());
  to.insertRows(0, from.rowCount());
  for (int c = 0; c < from.columnCount(); ++c)
    for (int r = 0; r < GridRowCount(from); ++r) SetGridCell(to, c, r, GridCell(from, c, r));
}

}  // namespace

TFormTabOrd::TFormTabOrd(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTabOrd"));
  setWindowTitle(QStringLiteral("Ordinamento Dati"));
  StringGrid1 = new QStandardItemModel(this);
  auto* main = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label2 = new QLabel(QStringLiteral("Colonna rispetto a cui ordinare:"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setMaxVisibleItems(22);
  main->addWidget(Label1);
  main->addWidget(Label2);
  main->addWidget(ComboBox1);
  auto* groups = new QHBoxLayout;
  RadioGroup_Cre = Group(QStringLiteral(" Ordinamento della colonna ..."),
                         {QStringLiteral("Decrescente  (9 - 1;   Z - A)"),
                          QStringLiteral("Crescente  (1 - 9;   A - Z)"), QStringLiteral("Auto")},
                         QStringLiteral("Indica se ordinare con valore crescente (1, 2, 3, … A, B, C, …), decrescente "
                                        "o auto (decrescente se numerico, crescente altrimenti)"),
                         order_, this);
  RadioGroup_Tp =
      Group(QStringLiteral(" Tipo colonna ..."),
            {QStringLiteral("Alfanumerica"), QStringLiteral("Numerica"), QStringLiteral("Data (gg/mm/aaaa)"),
             QStringLiteral("Auto")},
            QStringLiteral("Indica il tipo di dati che sono contenuti nella colonna ordinare"), type_, this);
  groups->addWidget(RadioGroup_Cre);
  groups->addWidget(RadioGroup_Tp);
  main->addLayout(groups);
  Label4 = new QLabel(this);
  main->addWidget(Label4);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setHidden(true);
  main->addWidget(ProgressBar1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  BitBtn1 = new QPushButton(QStringLiteral("Ordina"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  main->addLayout(bottom);
  core::InvioPresses(*this, *BitBtn1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    RunSort(true);
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTabOrd::Prepare(const QAbstractItemModel& grid, const GridSortDialogRequest& request) {
  CopyGrid(grid, *StringGrid1);
  request_ = request.sort;
  sorted_ = false;
  if (!request.caption.isEmpty()) setWindowTitle(request.caption);
  Label1->setText(request.description);
  ComboBox1->clear();
  for (int c = 0; c < grid.columnCount(); ++c) ComboBox1->addItem(GridCell(grid, c, request_.firstRow - 1));
  ComboBox1->setCurrentIndex(request_.column);
  order_->button(static_cast<int>(request_.order))->setChecked(true);
  type_->button(TypeItemOfSortKinds(request_.numericKind, request_.dateKind))->setChecked(true);
  const int n = std::max(request_.lastRow - request_.firstRow + 1, 1);
  Label4->setText(QString::number(n) + QStringLiteral(" elementi da ordinare"));
  ProgressBar1->setHidden(true);
}

bool TFormTabOrd::RunSort(bool withBar) {
  GridSortRequest q = request_;
  q.column = ComboBox1->currentIndex();
  q.order = static_cast<SortOrder>(std::max(order_->checkedId(), 0));
  SortKindsOfTypeItem(type_->checkedId(), q.numericKind, q.dateKind);
  std::function<void(int, int)> progress;
  if (withBar) {
    ProgressBar1->setHidden(false);
    progress = [this](int done, int total) {
      ProgressBar1->setMaximum(total);
      ProgressBar1->setValue(done);
    };
  }
  sorted_ = RunGridSort(*StringGrid1, q, true, progress);
  return sorted_;
}

namespace {

class GridSortFormDialog : public GridSortDialog {
 public:
  bool run(QAbstractItemModel& grid, const GridSortDialogRequest& request) override {
    TFormTabOrd form;
    form.Prepare(grid, request);
    if (request.sortAtOnce)
      form.RunSort(false);
    else
      form.exec();
    if (!form.Sorted()) return false;
    for (int c = 0; c < grid.columnCount(); ++c)
      for (int r = 1; r < GridRowCount(grid); ++r) SetGridCell(grid, c, r, GridCell(form.WorkingGrid(), c, r));
    return true;
  }
};

}  // namespace

void InstallGridSortForm() {
  static GridSortFormDialog dialog;  // the window, installed once for the run
  InstallGridSortDialog(&dialog);
}

}  // namespace core
