#pragma once
// TFormCodFis, "Calcolo Codice Fiscale": surname, name, place and date of birth and sex give
// the fiscal code, which "Riporta" takes back when the place was found in the cadastral list.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/fiscal_code.h"

namespace masters {

class TFormCodFis : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCodFis(QWidget* parent = nullptr);
  void Prepare(const FiscalCodeRequest& request);
  FiscalPerson Person() const;

  void Button_CalcolaClick();
  void Button_SfogliaClick();
  void Button_RiportaClick();
  bool Returned() const { return returned_; }
  QString Code() const { return code_; }

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QRadioButton* RadioMaschile;
  QRadioButton* RadioFemminile;
  QLabel* StaticText1;
  QPushButton* Button_Calcola;
  QPushButton* Button_Riporta;
  QPushButton* Button_Chiudi;
  QPushButton* Button_Sfoglia;

 private:
  QString code_;
  bool allowReturn_ = false;
  bool returned_ = false;
};

void InstallFiscalCodeForm();

}  // namespace masters
