#pragma once
// The receipt of a retail sale between the sale screen and the register: its lines as the
// register sees them (merged, or one line per department), the totals, the write-off and up to
// three payments, and PrintFiscalReceipt, the one entry that shows the receipt form (or the
// touch cash form) and sends the receipt.
#include <QList>
#include <QString>
#include <QStringList>

#include "retail/register_protocols.h"

namespace documents {
struct Rec_DettFatt2v;
}

namespace retail {

// The payments of the last receipt: kinds 0..5, amounts, and the change.
struct ReceiptPaymentRecord {
  int kinds[3] = {0, 0, 0};
  double amounts[3] = {0, 0, 0};
  double change = 0;
};

struct ReceiptFormState {
  bool ReceiptPrinted = false;
  double ReceiptWriteOff = 0;
  double ReceiptPaidTotal = 0;
  double ReceiptDiscountFactor = 1;  // 1 - write-off / subtotal
  int ReceiptExpectedCents = 0;
  int ReceiptPaymentCount = 1;  // 1..3, shared with the cash form
  ReceiptPaymentRecord ReceiptPayments;
  bool SaleIsReturn = false;  // set by the sale screen for a return sale
};
ReceiptFormState& ReceiptState();

inline constexpr int kReceiptAmountCode = 12;    // amounts and prices
inline constexpr int kReceiptQuantityCode = 10;  // quantities
inline const QString kReceiptLinesFile = QStringLiteral("ArtcRegCas.tmp");

// The line's Importo3: its price times the factor of its discounts, with VAT when asked and the
// sale prices exclude it.
double ComputeReceiptUnitPrice(documents::Rec_DettFatt2v& line, double& importo3, bool withVat);
// The current line list turned into one line "Reparto n" per department with a total, in
// department order; the other nodes are left cleared.
void ConvertLinesToDepartmentTotals();

struct ReceiptRow {
  QString text;
  double quantity = 0;
  double unitPrice = 0;
  double vatCode = 0;
};
// What the receipt grid shows of the current lines (merged first).
struct ReceiptLinesView {
  QList<ReceiptRow> rows;
  double subtotal = 0;
  double quantityTotal = 0;
  QString caption;        // " Riepilogo " or " Quantità totale n "
  bool mismatch = false;  // the subtotal differs from the sale's (outside department mode)
};
ReceiptLinesView BuildReceiptLines(bool departmentMode, bool isReturn, int expectedCents);

// The texts of the receipt form's boxes (the cash form edits the same).
struct ReceiptValues {
  double subtotal = 0;
  QString writeOff, total, change;
  QString payments[3];
  int kinds[3] = {0, 0, 0};
  int paymentCount = 1;
  QString taxCode, lotteryCode;
  bool closeReceipt = true;
  bool printTaxCode = true;
  bool unloadStock = false;
  bool departmentOnly = false;
  bool showFromTouch = true;
  bool lastEditedPayment = false;  // a payment box was clicked last (else the write-off)
};
double ReceiptAmount(const QString& text);  // by code 12, empty or bad text 0
QString ReceiptAmountText(double value);    // by code 12, empty for zero
// Total, paid, change and the discount factor from the boxes (into ReceiptState() too).
void RecalcReceiptTotals(ReceiptValues& v);
// "=": the amount still due into the current payment box.
void SettleReceipt(ReceiptValues& v);
// What the payments typed leave unpaid of the receipt's total, a cent allowed, in the receipt's
// own direction (a return's refund is negative); 0 when no payment is typed (the first kind takes
// the whole) or when a sale's payment among several is empty (it takes the rest).
double ReceiptAmountMissing(const ReceiptValues& v, bool isReturn);
// Before a receipt is sent: one paid short would reach the register and the books short, so it
// is refused with the amount missing; `writeOffHint` says how the window writes the rest off.
bool ReceiptPaidWhole(const ReceiptValues& v, bool isReturn, const QString& writeOffHint);
void StoreReceiptPayments(const ReceiptValues& v);
// The receipt handed to the register.
Receipt BuildReceipt(const ReceiptLinesView& lines, const ReceiptValues& v, bool isReturn);
// "Registratore con collegamento XON-XOFF su COMn" ... the caption of the register's menu item.
QString RegisterMenuCaption();
bool LotteryBoxVisible();

// One call of PrintFiscalReceipt: the lines, the values, and the sending.
class FiscalReceiptSession {
 public:
  FiscalReceiptSession(const QString& taxCode, const QString& lotteryCode, int paymentIndex);
  ReceiptLinesView lines;
  ReceiptValues values;
  QStringList memo;  // the commands sent last
  // "Visualizza Istruzioni" ticked: the memo also says how much reached a serial register.
  ReceiptMemo memoShown = ReceiptMemo::Commands;
  bool ready = false;
  // Rebuilds the lines from "ArtcRegCas.tmp" (department mode or not) and resets the boxes.
  void showLines();
  // "Stampa solo totale reparto" clicked while ready.
  void setDepartmentMode(bool on);
  // Sends the receipt; ReceiptPrinted when the register took it.
  bool send();
};

// The receipt form (TFormRegCas) and the touch cash form (TFormCassa) as the logic sees them.
class ReceiptWindows {
 public:
  virtual ~ReceiptWindows() = default;
  // The receipt form shown modally over the session.
  virtual void showReceiptForm(FiscalReceiptSession& session) = 0;
  // The cash form over the values; true when "Stampa lo scontrino" was pressed.
  virtual bool showCashForm(FiscalReceiptSession& session) = 0;
};
void InstallReceiptWindows(ReceiptWindows* windows);  // not owned; nullptr for none
// "Cassa" (and the opening when RegisterShowCashForm): the cash form, then the receipt sent when
// it asked; true when sent.
bool OpenCashFormFromReceipt(FiscalReceiptSession& session);

// "Gestire la stampa dello scontrino su stampante fiscale" (system data, "Stampante Fiscale"):
// off, the sale screen offers no receipt command and no receipt is sent; sales are closed with
// "Aggiorna".
bool FiscalReceiptsManaged();

// The sale's receipt: true when the register took it. The caller reads ReceiptState() and the
// payment index; the current line list is emptied. Nothing is sent, and false, while the fiscal
// printer is not managed.
bool PrintFiscalReceipt(const QString& subtotalText, const QString& taxCode, const QString& lotteryCode,
                        int& paymentIndex, bool fromTouchScreen);

}  // namespace retail
