#pragma once
// The receipt form as a cashier uses it: the amount handed over (50,00 unless told) typed in the
// first payment, its kind chosen (cash unless told), then "Stampa Scontrino - F12"; whether the
// form closed accepted is kept.
#include <QComboBox>
#include <QLineEdit>

#include "retail/fiscal_receipt.h"
#include "retail/forms/receipt_form.h"

namespace retail_testing {

class PayingReceiptForm : public retail::ReceiptWindows {
 public:
  void showReceiptForm(retail::FiscalReceiptSession& session) override {
    retail::TFormRegCas form(session);
    form.showLines();
    form.showValues();
    form.Boxes.kinds[0]->setCurrentIndex(kind);
    form.Boxes.payments[0]->setText(amount);
    form.readValues();
    form.printReceipt();
    accepted = form.result() == QDialog::Accepted;
  }
  bool showCashForm(retail::FiscalReceiptSession&) override { return false; }
  QString amount = QStringLiteral("50,00");
  int kind = 0;  // "Contanti"
  bool accepted = false;
};

}  // namespace retail_testing
