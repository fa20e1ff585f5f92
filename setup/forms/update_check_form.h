#pragma once
// TFormTestAgg "Controllo Aggiornamenti": the check on request and the periodic reminder.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "setup/update_check.h"

namespace setup {

class TFormTestAgg : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTestAgg(const UpdateDialogValues& values, QWidget* parent = nullptr);
  UpdateDialogValues Values() const;
  void ShowInterval(bool shown);

  QCheckBox* CheckBox1 = nullptr;
  QLabel* LabelEvery = nullptr;
  QDoubleSpinBox* JvSpinEdit1 = nullptr;
  QLabel* LabelDays = nullptr;
  QPushButton* ButtonStart = nullptr;
  QPushButton* ButtonClose = nullptr;

 private:
  bool answer_ = false;
};

// The dialog opened by the update check.
void InstallUpdateCheckForm();

}  // namespace setup
