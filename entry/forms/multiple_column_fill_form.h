#pragma once
// TFormInsCol ("Inserimento Multiplo sulla Colonna"): the list of values, the part of each line
// to keep and, for the quantity column, the deletion of rows left at zero.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "entry/multiple_column_fill.h"

namespace entry {

class TFormInsCol : public QDialog {
 public:
  explicit TFormInsCol(const MultiFillView& view, QWidget* parent = nullptr);
  MultiFillView view() const;
  void RadioGroup2Click();

  QPlainTextEdit* Memo1;
  QGroupBox* RadioGroup2;
  QButtonGroup* RadioGroup2Buttons;
  QLabel* Label12;
  QLineEdit* Edit3;
  QLabel* Label15;
  QLineEdit* Edit4;
  QCheckBox* CheckBox_sp;
  QFrame* Panel_Qta;
  QCheckBox* CheckBox_Qta;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  MultiFillView view_;
};

void InstallMultiFillForm();

}  // namespace entry
