#pragma once
// TFormCancDc ("Cancella Documenti"): deletes one document, a range or all the documents of a
// kind, year and series; the same window checks the documents' data (MaintenanceMode::Check) or
// updates it from the master files and the document parameters (MaintenanceMode::Update).
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "documents/documents_maintenance.h"

namespace documents {

class TFormCancDc : public QDialog {
 public:
  TFormCancDc(int kind, MaintenanceMode mode, QWidget* parent = nullptr);

  QLabel* Label4;
  QGroupBox* RadioGroup1;  // series
  QSpinBox* SpinEdit3;     // year
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QSpinBox* SpinEdit4;  // the single number
  QLabel* Label5;       // its party
  QLabel* Label1;
  QSpinBox* SpinEdit1;  // "dal N."
  QLabel* Label2;
  QSpinBox* SpinEdit2;  // "al N."
  QCheckBox* CheckBox_CancXml;
  QGroupBox* RadioGroup2;  // what the update changes
  QButtonGroup* UpdateItems;
  QLineEdit* Edit_Ric;
  QLineEdit* Edit_Sost;
  QGroupBox* GroupBox1;  // the checks
  QCheckBox* CheckBox_Piva;
  QCheckBox* CheckBox_Num;
  QCheckBox* CheckBox_Data;
  QPushButton* BitBtn1;       // "Cancella"
  QPushButton* BitBtn3;       // "Aggiorna"
  QPushButton* Button_Contr;  // "Controlla"
  QPushButton* HelpButton;
  QPushButton* BitBtn2;  // "Annulla"

  // The choice as the button would run it.
  MaintenanceAction action() const;
  void refreshNumbers();  // series or year changed
  void refreshSingle();   // the single number changed
  void refreshLayout();   // a radio button or an update item changed

 private:
  void runAction();
  int kind_;
  MaintenanceMode mode_;
};

void ShowDocumentsMaintenanceForm(int kind, MaintenanceMode mode);

}  // namespace documents
