#pragma once
// TFormInser: the master-record form. One row per field (name and value) on the page
// "Anagrafica", the form's options and the consecutive insertion on "Parametri"; Save and the
// close test call the logic of masters/master_entry.h.
#include <QDialog>

#include "masters/master_records.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace masters {

class TFormInser : public QDialog, public MasterEntryDialog {
 public:
  TFormInser();
  ~TFormInser() override;

  void runModal(bool allowStatementButton) override;
  // Fills the grid and the controls from the form's state (exposed for the pictures).
  void Prepare();
  void BitBtn_SalvaClick();

  QLabel* Label_Pos = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QCheckBox* CheckBox_CancTutti = nullptr;
  QCheckBox* CheckBox_SegnSalv = nullptr;
  QCheckBox* CheckBox_Azzera = nullptr;
  QCheckBox* CheckBox_InsSucc = nullptr;
  QCheckBox* CheckBox_AzzQta = nullptr;
  QCheckBox* CheckBox_InsN = nullptr;
  QSpinBox* SpinEdit_InsN = nullptr;
  QLabel* Label_InsN = nullptr;
  QCheckBox* CheckBox_CodAut = nullptr;
  QSpinBox* SpinEdit_CodAut = nullptr;
  QCheckBox* CheckBox_Cod = nullptr;
  QCheckBox* CheckBox_Bar = nullptr;
  QPushButton* BitBtn_Salva = nullptr;
  QPushButton* BitBtn_Chiudi = nullptr;

 protected:
  void reject() override;

 private:
  void takeGridAndOptions();
  void updateVisibility();
  bool editable() const;
  // The checks of the row the cursor leaves; the cell shows the value they leave.
  void leaveRow(int row);
  void showRowValue(int row);
  bool filling_ = false;
  QList<int> fields_;    // the field of each grid row
  QString enteredText_;  // the value the current cell had when the cursor came to it
};

// The form, made once and installed as the program's master-record form.
TFormInser* MasterEntryForm();

}  // namespace masters
