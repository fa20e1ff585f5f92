#pragma once
// The touch cash form's keys over the receipt's values: digits, banknotes and coins, payment
// kinds and counts, settling, write-offs and vouchers; and the text preview of the receipt.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "retail/fiscal_receipt.h"

namespace retail {

struct CashFormState {
  bool CashFormResult = false;          // "Stampa lo scontrino" was pressed
  bool CashActivePayment = true;        // the keypad writes into the payment (else the write-off)
  bool CashPrintedFromPreview = false;  // the preview was printed and closed the form
};
CashFormState& CashForm();

enum class ChangeLook { Positive, Zero, Negative };  // light green; info colour with a red total; light red

class CashTill {
 public:
  CashTill(ReceiptValues& values, bool isReturn);
  ReceiptValues& values;
  bool isReturn;
  bool autoPayment = false;  // "Pagamento aut."
  bool autoSettle = false;   // "Saldo automat."
  QStringList history;       // the banknotes pressed, shown joined by "+"

  QString& currentPayment() { return values.payments[qBound(1, values.paymentCount, 3) - 1]; }
  QString historyText() const { return history.join(QLatin1Char('+')); }
  ChangeLook changeLook() const;

  void recalc(bool reformat);
  void selectField(bool toPayment);
  void setPaymentCount(int n);
  void keypadInput(const QString& text);
  void addBanknote(int cents);
  void choosePaymentKind(int kind);
  void settle();
  void roundOffCents();  // ",12" "Abbona i centesimi"
  void writeOffRest();   // "Abbuona la rimanente parte del totale"
  void deleteLastCharacter();
  void clearActiveField(bool force);
  void clearAll();
  // A voucher label clicked (1..5), or 0 "Non utilizzare buoni sconto".
  void chooseVoucher(int n);
  // Before the receipt (or the preview that stands for it) closes the till: ReceiptPaidWhole,
  // the rest to be written off with "Abbuona".
  bool paidWhole() const;

 private:
  double paidTotal() const;
};

// How a cell of the receipt lines is painted (row 1 = the first line; colours 0x00BBGGRR): text
// black, navy, maroon and red for "N", the text, "Q.tà" and "Prezzo", the last two bold; rows
// alternately white and a light stripe, the quantity column slightly darker than its row.
struct ReceiptCellLook {
  int text = 0;
  int background = 0xFFFFFF;
  bool bold = false;
};
ReceiptCellLook ReceiptGridCellLook(int row, int column);

// The preview of the receipt, line by line (heading, lines, totals, payments, tax code, points,
// date and time).
QStringList BuildReceiptPreviewText(const ReceiptLinesView& lines, const ReceiptValues& values, bool isReturn,
                                    const QDateTime& now);
// "Anteprima di Stampa": settles when asked, the default payment when asked, the preview shown
// (printed at once by the setting); true when it was printed and the form is to close.
bool PrintCashPreview(CashTill& till, const ReceiptLinesView& lines);

}  // namespace retail
