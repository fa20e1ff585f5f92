#pragma once
// TFormCassa, "Stampa scontrino": the touch-screen till over the receipt's values: keypad,
// banknotes and coins, payment keys and counts, vouchers, and the receipt preview.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "retail/cash_till.h"
#include "retail/forms/receipt_form.h"

namespace retail {

class TFormCassa : public QDialog {
 public:
  explicit TFormCassa(FiscalReceiptSession& session);
  // Steps 1 to 5 of the opening: grid, count, loyalty group, boxes.
  void prepare();
  // Step 6: the remembered boxes, the payment record, the values handed back.
  void finish();
  CashTill& till() { return till_; }
  void refresh();  // the boxes from the values, colours by the change

  QTableWidget* Grid;
  ReceiptBoxes Boxes;
  QGroupBox* GroupTotals;
  QPushButton* PaymentKeys[6];
  QPushButton* CountKeys[3];
  QAction* CountItems[3];  // "Uno (1)", "Due  (2)", "Tre    (3)"
  QGroupBox* GroupPunti;
  QLabel* VoucherLabels[5];
  QPushButton* ButtonNoVoucher;
  QCheckBox* CheckAutoPayment;
  QCheckBox* CheckAutoSettle;
  QLineEdit* EditCodiceFiscale;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  core::LoadedWindowPosition position_;
  QPushButton* key(const QString& caption, const QString& hint = QString());
  void press(const std::function<void()>& action);
  void fillLoyalty();
  FiscalReceiptSession& session_;
  CashTill till_;
  QWidget* left_;
  QLabel* clientLabel_;
  QLabel* pointsLabel_;
  QLabel* voucherChosen_;
  QCheckBox* checks_[5];
  QPushButton* taxCodeButton_;
};

}  // namespace retail
