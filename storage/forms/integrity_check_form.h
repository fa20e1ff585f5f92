#pragma once
// TFormCntArc ("Controllo integrità degli Archivi"): what to check, with the time the last
// check took, the masters and the documents (by years) to check; "Controlla" confirms. A second
// page, opened by a double click on the warning while the reserved commands are on, lists a
// document lines file record by record.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "storage/archive_integrity.h"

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
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;      // the lines file viewer
  QSpinBox* SpinEdit1;     // "Anno"
  QGroupBox* RadioGroup1;  // " Bollettario " A..F
  QGroupBox* RadioGroup2;  // " Docmento ": kinds 1..7
  QPushButton* Button1;    // "Leggi"
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QTableWidget* StringGrid1;

  IntegrityCheckChoice choice() const;
  void Button1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showButtons();
  QWidget* makeViewer();
  QButtonGroup* seriesGroup_ = nullptr;
  QButtonGroup* kindGroup_ = nullptr;
  IntegrityCheckChoice choice_;
  QWidget* years_;  // the two years, shown while the documents are checked
};

void ShowIntegrityCheckForm(IntegrityCheckChoice& choice);

}  // namespace storage
