#pragma once
// "Seleziona Utente": the operator of a retail sale, as radio items or, past six, a list.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "retail/operator_choice.h"

namespace retail {

class OperatorChoiceForm : public QDialog, public OperatorChoiceDialog {
 public:
  OperatorChoiceForm();
  // Fills the window with the choices (the test looks at it without showing it modally).
  void fill(const QStringList& choices, bool autoSelect);
  bool listMode() const;
  bool choose(const QStringList& choices, bool& autoSelect, QString& chosen) override;

 private:
  void select(const QString& text);
  QVBoxLayout* radios_;
  QButtonGroup* group_;
  QComboBox* list_;
  QLabel* listLabel_;
  QCheckBox* auto_;
  QPushButton* select_;
  QString chosen_;
};

void InstallOperatorChoiceForm();

}  // namespace retail
