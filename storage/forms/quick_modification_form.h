#pragma once
// TFormArModR ("Modifica rapida dell'anagrafica"): the field to change, the kind of change with
// its page of parameters, and "Modifica", which runs the pass over the selected elements.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "storage/quick_modification.h"

namespace storage {

class TFormArModR : public QDialog {
 public:
  explicit TFormArModR(PArchivio archive, QWidget* parent = nullptr);

  QComboBox* ComboBox1;  // the target field
  QLabel* Label2;        // "dell'anagrafica ..."
  QGroupBox* RadioGroup1;
  QTabWidget* PageControl1;
  QLabel* Label_descr;  // the page's description
  QLineEdit* Edit1;     // constant
  QLabel* Label27;
  QPushButton* SpeedButton1;
  QDoubleSpinBox* SpinEdit1;  // start
  QDoubleSpinBox* SpinEdit2;  // increment
  QSpinBox* SpinEdit3;        // minimum length
  QCheckBox* CheckBox2;       // "Codice Interno"
  QCheckBox* CheckBox3;       // "Codice a Barre"
  QDoubleSpinBox* SpinEdit4;  // from
  QDoubleSpinBox* SpinEdit5;  // to
  QSpinBox* SpinEdit6;        // minimum length
  QComboBox* ComboBox2;       // source field
  QGroupBox* RadioGroup2;     // copy kind
  QLineEdit* Edit2;           // separator
  QLineEdit* Edit3;           // prefix
  QLineEdit* Edit4;           // suffix
  QCheckBox* CheckBox_sp;
  QCheckBox* CheckBox_Nosp;
  QRadioButton* RadioButton1;  // "Formula:"
  QLineEdit* Edit5;
  QPushButton* Button_Campo;
  QCheckBox* CheckBox1;  // "Sostituire solo i campi..."
  QLabel* Label18;
  QRadioButton* RadioButton2_Lire;
  QLineEdit* Edit_daStr;
  QLineEdit* Edit_aStr;
  QComboBox* ComboBox3;  // the province field
  QPushButton* BitBtn1;  // "Modifica"
  QPushButton* BitBtn2;  // "Chiudi"
  QPushButton* BitBtn3;  // "Help"
  QPushButton* Button_calc;
  QProgressBar* ProgressBar1;
  QCheckBox* CheckBox_succ;

  QuickModification modification() const;
  // "Modifica": the question for the key fields, then the pass.
  bool ModificaClick();
  void selectMode(QuickMode mode);

 private:
  void refreshTexts();
  void showControls();
  PArchivio archive_;
  QButtonGroup* modeGroup_ = nullptr;
  QButtonGroup* copyGroup_ = nullptr;
  int selected_ = 0;
};

void ShowQuickModificationForm(PArchivio archive);

}  // namespace storage
