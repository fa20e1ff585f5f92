#pragma once
// The receipt form as a cashier uses it: 50,00 handed over typed in the first payment, then
// "Stampa Scontrino - F12"; whether the form closed accepted is kept.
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
    form.Boxes.payments[0]->setText(QStringLiteral("50,00"));
    form.readValues();
    form.printReceipt();
    accepted = form.result() == QDialog::Accepted;
  }
  bool showCashForm(retail::FiscalReceiptSession&) override { return false; }
  bool accepted = false;
};

}  // namespace retail_testing
