// TFormTabOrd: the grid sort's window.
#include "core/forms/grid_sort_form.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_utilities.h"

namespace core {

namespace {

// Asks for the column, direction and kind of a sort and works out the new row order as a plan,
// leaving the caller's rows in place meanwhile. Prepare has to come first: it stores the grid and
// the request and sets the controls, which RunSort then reads back to build the plan. The preview
// model holds only pointers to the grid and the plan and maps each row as it is read, so both must
// outlive its use of them. The dialog object at the end runs this sequence and moves the caller's
// rows only when a plan exists.
QGroupBox* Group(const QString& title, const QStringList& items, const QString& hint, QButtonGroup*& group,
                 QWidget* parent) {
  QGroupBox* box = NewRadioGroup(title, items, group, parent);
  box->setToolTip(hint);
  return box;
}

// The caller's grid seen with its rows in a sort's order (none yet: as they are).
class SortedRowsView final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  // Both pointers are borrowed, and a null plan shows the rows in their own order. The model reset
  // makes attached views drop what they had read, since every row may now map elsewhere.
  void show(const QAbstractItemModel* grid, const GridSortPlan* plan) {
    beginResetModel();
    grid_ = grid;
    plan_ = plan;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !grid_ ? 0 : grid_->rowCount();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !grid_ ? 0 : grid_->columnCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!grid_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const int row = index.row() + 1, column = index.column();  // program rows: 0 the titles
    if (plan_ != nullptr) {
      // i is the row's place within the sorted range. With firstRow 1 and order {2, 0, 1}, the
      // first view row is program row 1, so i is 0 and its cells come from program row 1 + 2 = 3.
      // Rows before or after the range fall through to their own cells.
      const int i = row - plan_->firstRow;
      if (i >= 0 && i < int(plan_->order.size())) {
        // The date texts are indexed by the new position i, not through order, so they must
        // already stand in sorted order.
        if (plan_->dates() && column == plan_->column) return plan_->dateTexts.value(i);
        // Columns left of firstMovedColumn stay where they are while the rest of the row moves.
        if (column >= plan_->firstMovedColumn) return GridCell(*grid_, column, plan_->firstRow + plan_->order[i]);
      }
    }
    return GridCell(*grid_, column, row);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    return grid_ && orientation == Qt::Horizontal ? grid_->headerData(section, orientation, role) : QVariant();
  }

 private:
  const QAbstractItemModel* grid_ = nullptr;
  const GridSortPlan* plan_ = nullptr;
};

}  // namespace

TFormTabOrd::TFormTabOrd(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTabOrd"));
  setWindowTitle(QStringLiteral("Ordinamento Dati"));
  StringGrid1 = new SortedRowsView(this);
  auto* main = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label2 = new QLabel(QStringLiteral("Colonna rispetto a cui ordinare:"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setMaxVisibleItems(22);
  main->addWidget(Label1);
  main->addWidget(Label2);
  main->addWidget(ComboBox1);
  auto* groups = new QHBoxLayout;
  // The order of the items matters: the buttons are numbered from 0 and those numbers are cast to
  // and from SortOrder, so an item moved or inserted here changes which sort is run.
  RadioGroup_Cre = Group(QStringLiteral(" Ordinamento della colonna ..."),
                         {QStringLiteral("Decrescente  (9 - 1;   Z - A)"),
                          QStringLiteral("Crescente  (1 - 9;   A - Z)"), QStringLiteral("Auto")},
                         QStringLiteral("Indica se ordinare con valore crescente (1, 2, 3, … A, B, C, …), decrescente "
                                        "o auto (decrescente se numerico, crescente altrimenti)"),
                         order_, this);
  // These positions are likewise the numbers that TypeItemOfSortKinds and SortKindsOfTypeItem
  // exchange with the two kind flags.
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
  // The window closes even when RunSort refuses the request; the caller learns the outcome from
  // Sorted, not from the dialog's result.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    RunSort(true);
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTabOrd::Prepare(const QAbstractItemModel& grid, const GridSortDialogRequest& request) {
  PaintBackground(*this, CurrentWindowColours().window);
  grid_ = &grid;
  plan_.reset();
  static_cast<SortedRowsView*>(StringGrid1)->show(&grid, nullptr);
  request_ = request.sort;
  if (!request.caption.isEmpty()) setWindowTitle(request.caption);
  Label1->setText(request.description);
  ComboBox1->clear();
  // The names come from the row just above the sorted range: with firstRow 1 that is program row
  // 0, the titles. One item is added per column, so an item's index is its column number.
  for (int c = 0; c < grid.columnCount(); ++c) ComboBox1->addItem(GridCell(grid, c, request_.firstRow - 1));
  ComboBox1->setCurrentIndex(request_.column);
  order_->button(static_cast<int>(request_.order))->setChecked(true);
  type_->button(TypeItemOfSortKinds(request_.numericKind, request_.dateKind))->setChecked(true);
  const int n = std::max(request_.lastRow - request_.firstRow + 1, 1);
  Label4->setText(QString::number(n) + QStringLiteral(" elementi da ordinare"));
  ProgressBar1->setHidden(true);
}

bool TFormTabOrd::RunSort(bool withBar) {
  // A copy takes the user's choices, so the stored request keeps the values it was prepared with.
  GridSortRequest q = request_;
  q.column = ComboBox1->currentIndex();
  // checkedId is -1 when no button is checked; that counts as the first item.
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
  plan_.reset();
  static_cast<SortedRowsView*>(StringGrid1)->show(grid_, nullptr);
  // A refusal leaves the plan empty, so Sorted stays false and the preview keeps the original
  // order.
  if (grid_ == nullptr || !GridSortRequestPasses(*grid_, q, true)) return false;
  plan_ = PlanGridSort(*grid_, q);
  // The preview points into the optional member itself, so the plan must be assigned before it is
  // shown.
  static_cast<SortedRowsView*>(StringGrid1)->show(grid_, &*plan_);
  const int n = std::max(q.lastRow - q.firstRow + 1, 1);
  if (progress) progress(n, n);
  return true;
}

namespace {

class GridSortFormDialog : public GridSortDialog {
 public:
  bool run(QAbstractItemModel& grid, const GridSortDialogRequest& request) override {
    TFormTabOrd form;
    form.Prepare(grid, request);
    // An immediate sort uses the choices Prepare set from the request and never opens the window.
    if (request.sortAtOnce)
      form.RunSort(false);
    else
      form.exec();
    if (!form.Sorted()) return false;
    // The caller's rows move once, into the order the window showed.
    ApplyGridSort(grid, form.Plan());
    return true;
  }
};

}  // namespace

void InstallGridSortForm() {
  // Static because the installed pointer is used after this function returns.
  static GridSortFormDialog dialog;  // the window, installed once for the run
  InstallGridSortDialog(&dialog);
}

}  // namespace core
