#pragma once
// TFormLegTot ("Assegna Totale"): the wanted total, the scope, price or discount, the
// roundings of the current total and the calculator.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "entry/assign_total_dialog.h"

namespace entry {

class TFormLegTot : public QDialog {
 public:
  explicit TFormLegTot(const AssignTotalView& view, QWidget* parent = nullptr);
  AssignTotalView view();  // the controls as the user leaves them

  void RoundingClick(TotalRounding rounding);
  void Button_RipristinaClick();
  void Button_CalcClick();
  void Edit1Exit();

  QLabel* Label1;
  QLineEdit* Edit1;
  QGroupBox* RadioGroup1;
  QButtonGroup* RadioGroup1Buttons;
  QGroupBox* RadioGroup2;
  QButtonGroup* RadioGroup2Buttons;
  QCheckBox* CheckBox_ScPiu;
  QLabel* Label3;
  std::array<QPushButton*, 6> RoundingButtons{};
  QPushButton* Button_Ripristina;
  QPushButton* Button_Calc;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void showDiscountBox();
  AssignTotalView view_;
};

void InstallAssignTotalForm();

}  // namespace entry
