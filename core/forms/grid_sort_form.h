#pragma once
// TFormTabOrd, "Ordinamento Dati": the sort column, order and kind of a grid sort
// (core/grid_sort.h). The sort is planned on the caller's grid and seen in the window's working
// grid (the caller's rows in the new order, nothing copied); the caller's rows move once, when
// the window closes after a sort.
#include <QAbstractTableModel>
#include <QDialog>
#include <optional>

#include "core/forms/widget_classes.h"
#include "core/grid_sort.h"

namespace core {

class TFormTabOrd : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabOrd(QWidget* parent = nullptr);
  void Prepare(const QAbstractItemModel& grid, const GridSortDialogRequest& request);
  bool RunSort(bool withBar);  // true when the sort ran
  const QAbstractItemModel& WorkingGrid() const { return *StringGrid1; }
  bool Sorted() const { return plan_.has_value(); }
  const GridSortPlan& Plan() const { return *plan_; }  // when sorted

  QLabel* Label1;
  QLabel* Label2;
  QComboBox* ComboBox1;
  QGroupBox* RadioGroup_Cre;
  QGroupBox* RadioGroup_Tp;
  QLabel* Label4;
  QAbstractTableModel* StringGrid1;  // hidden working grid: the caller's rows as the sort puts them
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  QButtonGroup* order_;
  QButtonGroup* type_;
  const QAbstractItemModel* grid_ = nullptr;
  GridSortRequest request_;
  std::optional<GridSortPlan> plan_;
};

void InstallGridSortForm();

}  // namespace core
