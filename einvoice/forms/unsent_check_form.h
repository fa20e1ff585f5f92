#pragma once
// TFormContr_FE: the customer invoices of a span of days not yet sent to the exchange system.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "einvoice/unsent_invoices_check.h"

namespace einvoice {

class TFormContr_FE : public QDialog {
  Q_OBJECT
 public:
  TFormContr_FE(const UnsentCheckRequest& request, const UnsentCheckResult& result, QWidget* parent = nullptr);
  void Check();
  void ShowResult(const UnsentCheckResult& result);
  // The five settings back from the controls.
  void TakeSettings() const;

  core::TypedDateEdit* Date_Dal = nullptr;
  QSpinBox* SpinEdit_Giorni = nullptr;
  QRadioButton* Radio_DatiSdi = nullptr;
  QRadioButton* Radio_InvioSdi = nullptr;
  QCheckBox* CheckBox_Avvio = nullptr;
  QListWidget* CheckList_Serie = nullptr;
  QPushButton* Button_Tutti = nullptr;
  QLabel* Label_Conteggio = nullptr;
  QTableWidget* Grid = nullptr;
  QPushButton* Button_Stampa = nullptr;
  QPushButton* Button_Cerca = nullptr;
  QPushButton* Button_CercaSucc = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintRows();
  void PaintRow(int row);
  void FillNameColumn();
  QDate referenceDate_;
  bool allSeries_ = false;
};

}  // namespace einvoice
