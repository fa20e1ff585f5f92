#pragma once
// TFormCntArc ("Controllo integrità degli Archivi"): what to check, with the time the last
// check took; "Controlla" confirms.
#include <QDialog>

#include "storage/archive_integrity.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace storage {

class TFormCntArc : public QDialog {
 public:
  explicit TFormCntArc(const IntegrityCheckChoice& choice, QWidget* parent = nullptr);

  QLabel* Label3;
  QCheckBox* CheckBox_Ana;
  QLabel* Label_att;
  QPushButton* BitBtn1;  // "Controlla"
  QPushButton* BitBtn2;  // "Chiudi"

  IntegrityCheckChoice choice() const;

 private:
  void showButtons();
  IntegrityCheckChoice choice_;
};

void ShowIntegrityCheckForm(IntegrityCheckChoice& choice);

}  // namespace storage
