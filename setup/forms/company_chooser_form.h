#pragma once
// TFormMultAz, "Elenco Aziende": the company to work on, chosen among the active companies,
// and on the page "Parametri" the company list options.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "setup/company_list_chooser.h"

namespace setup {

class TFormMultAz : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMultAz(CompanyChooser& chooser, QWidget* parent = nullptr);

  void RefreshControls();
  void EditingChanged(bool editing);  // "Modifica"
  void BitBtn_SvParClick();           // "Salva parametri"
  void SelezionaClick();

  QTabWidget* PageControl1;
  QLabel* Label1;
  QComboBox* ComboBox1_Vis;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox_AttPar;
  QPushButton* BitBtn_SvPar;
  QPushButton* Button_Seleziona;
  QPushButton* Button_Chiudi;
  QPushButton* Button_Help;

 private:
  CompanyChooser& chooser_;
};

void InstallCompanyChooserForm();

}  // namespace setup
