#pragma once
// TFormCntArc ("Controllo integrità degli Archivi"): what to check, with the time the last
// check took, the masters and the documents (by years) to check; "Controlla" confirms.
#include <QDialog>

#include "storage/archive_integrity.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace storage {

class TFormCntArc : public QDialog {
 public:
  explicit TFormCntArc(const IntegrityCheckChoice& choice, QWidget* parent = nullptr);

  QLabel* Label3;
  QCheckBox* CheckBox_Ana;
  QCheckBox* CheckBox_Doc;
  QSpinBox* SpinEdit_da;  // "dall'anno"
  QSpinBox* SpinEdit_a;   // "all'anno"
  QLabel* Label_att;
  QPushButton* BitBtn1;  // "Controlla"
  QPushButton* BitBtn2;  // "Chiudi"

  IntegrityCheckChoice choice() const;

 private:
  void showButtons();
  IntegrityCheckChoice choice_;
  QWidget* years_;  // the two years, shown while the documents are checked
};

void ShowIntegrityCheckForm(IntegrityCheckChoice& choice);

}  // namespace storage
