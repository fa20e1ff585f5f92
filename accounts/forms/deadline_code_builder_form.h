#pragma once
// TFormCreaCodScad "Crea codice scadenze": a payment-terms code composed, shown and tested.
#include <QDialog>

#include "accounts/deadline_code_builder.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class TFormCreaCodScad : public QDialog {
 public:
  TFormCreaCodScad(const QString& initialText, bool allowTransfer, QWidget* parent = nullptr);
  DeadlineCodeChoices choices() const;
  void compute();  // "Calcola"
  void refreshTest();
  void refreshVisibility();
  // The initial text, or the code box's text after "Riporta".
  QString codeText() const;

  QRadioButton* Radio_Con;
  QRadioButton* Radio_Nessuna;
  QGroupBox* Group_Scelte;
  QSpinBox* Spin_Rate;
  QRadioButton* Radio_Base[3];
  QComboBox* Combo_Giorni;
  QComboBox* Combo_Salta;
  QSpinBox* Spin_Agg;
  QCheckBox* CheckBox_Ant;
  QLineEdit* Edit_Cod;
  QGroupBox* Group_Prova;
  core::TypedDateEdit* Edit_Data;
  QLabel* Label_Scad;
  QPushButton* Button_Calcola;
  QPushButton* Button_Riporta;
  QPushButton* Button_Fine;
  QPushButton* Button_Help;

 private:
  QString initialText_;
  bool allowTransfer_;
  bool transferred_ = false;
  int lastCode_ = 0;
};

}  // namespace accounts
