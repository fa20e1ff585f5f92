#pragma once
// TFormDatiAz, "Dati Azienda": one company of the list typed in (name, active, working folder).
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "setup/company_list.h"

namespace setup {

class TFormDatiAz : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDatiAz(QWidget* parent = nullptr);
  void Prepare(const CompanyEntryValues& values);
  CompanyEntryValues Entered() const;

  void CustomFolderChanged();  // the folder edit and its buttons follow "personalizzata"
  void BitBtn_SelClick();      // choose the folder, then derive the name
  void BitBtn3Click();         // the name derived from the folder
  void OkClick();

  QLabel* Label_Nome;
  QLineEdit* Edit_Nome;
  QCheckBox* CheckBox_AttAz;
  QCheckBox* CheckBox2;
  QLabel* Label_Cart;
  QLineEdit* Edit_Cart;
  QPushButton* BitBtn_Sel;
  QPushButton* BitBtn3;
  QPushButton* Button_OK;
  QPushButton* Button_Annulla;

 private:
  void deriveName();
};

void InstallCompanyEntryForm();

}  // namespace setup
