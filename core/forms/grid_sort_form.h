#pragma once
// TFormTabOrd, "Ordinamento Dati": the sort column, order and kind of a grid sort
// (core/grid_sort.h), run on a copy of the caller's grid.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/grid_sort.h"

class QStandardItemModel;

namespace core {

class TFormTabOrd : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabOrd(QWidget* parent = nullptr);
  void Prepare(const QAbstractItemModel& grid, const GridSortDialogRequest& request);
  bool RunSort(bool withBar);  // true when the sort ran
  QStandardItemModel& WorkingGrid() { return *StringGrid1; }
  bool Sorted() const { return sorted_; }

  QLabel* Label1;
  QLabel* Label2;
  QComboBox* ComboBox1;
  QGroupBox* RadioGroup_Cre;
  QGroupBox* RadioGroup_Tp;
  QLabel* Label4;
  QStandardItemModel* StringGrid1;  // hidden working grid
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  QButtonGroup* order_;
  QButtonGroup* type_;
  GridSortRequest request_;
  bool sorted_ = false;
};

void InstallGridSortForm();

}  // namespace core
