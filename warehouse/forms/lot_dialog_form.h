#pragma once
// TFormLeggiLotto "Lotto": the production-lot code proposed from a date, the rules that build and
// place it.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "warehouse/lot_dialog.h"

namespace warehouse {

class TFormLeggiLotto : public QDialog {
  Q_OBJECT
 public:
  TFormLeggiLotto(const LotDialogRequest& request, QWidget* parent = nullptr);
  // Applies the rules to the controls and keeps them; with propose the name is proposed again.
  void ApplyRules(bool propose);
  void OkClick();
  void IncollaClick();
  LotChoice choice() const;

  QLabel* Label_Nome;
  QLineEdit* Edit_Nome;
  QLabel* Label_Prefisso;
  QLineEdit* Edit_Prefisso;
  QCheckBox* CheckBox_Modifica;  // "Consenti modifica"
  QGroupBox* RadioGroup1;
  QButtonGroup* CodingButtons;
  QCheckBox* CheckBox4;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox3;
  QGroupBox* RadioGroup2;
  QButtonGroup* SeparatorButtons;
  QCheckBox* CheckBox2;
  QGroupBox* RadioGroup3;
  QButtonGroup* InsertButtons;
  QLabel* Label_Desc;
  QSpinBox* SpinEdit_Desc;
  QPushButton* Button_Ok;
  QPushButton* Button_Annulla;
  QPushButton* Button_Copia;
  QPushButton* Button_Incolla;

 private:
  LotDialogRequest request_;
  bool applying_ = false;
};

void InstallLotDialogForm();

}  // namespace warehouse
