#pragma once
// TFormRegCas, "Stampa scontrino fiscale": the receipt's lines as the register sees them, the
// totals, the write-off, up to three payments, the tax and lottery codes and the options.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "retail/fiscal_receipt.h"

namespace retail {

// The boxes both receipt windows show, laid out in a grid: "Subtotale", "Abbuono", "Totale",
// "Pagamento 1".."3" with their kinds, "Resto".
struct ReceiptBoxes {
  QLineEdit* subtotal;
  QLineEdit* writeOff;
  QLineEdit* total;
  QLineEdit* change;
  QLabel* changeLabel;  // "Resto"
  QLabel* paymentLabels[3];
  QLineEdit* payments[3];
  QComboBox* kinds[3];
};
ReceiptBoxes AddReceiptBoxes(QGridLayout& grid);
// The payment names of the user in kind order, the choice kept.
void FillPaymentCombo(QComboBox& combo);
// The look of both receipt windows' grids, and the painter that colours the receipt's rows as
// ReceiptGridCellLook says (the columns' text colours and bold, the alternate rows).
void ApplyReceiptGridLook(QTableWidget& grid);
// The receipt's rows: "N", the text, "Q.tà", "Prezzo".
void FillReceiptGrid(QTableWidget& grid, const ReceiptLinesView& lines, const QString& textTitle);

class TFormRegCas : public QDialog {
 public:
  explicit TFormRegCas(FiscalReceiptSession& session);
  // The boxes and the grid from the session.
  void showValues();
  void showLines();
  // The boxes back into the session, the totals recalculated.
  void readValues();
  void setPaymentCount(int n);
  void settle();        // "="
  void printReceipt();  // "Stampa Scontrino - F12"
  void openCashForm();  // "Cassa"

  QTableWidget* Grid;
  ReceiptBoxes Boxes;
  QGroupBox* GroupLines;
  QLineEdit* EditLotteria;
  QLabel* LabelLotteria;
  QLineEdit* EditCodiceFiscale;
  QCheckBox* CheckCodiceFiscale;
  QPushButton* ButtonCodiceFiscale;
  QCheckBox* CheckChiudi;
  QCheckBox* CheckScarica;
  QCheckBox* CheckReparto;
  QCheckBox* CheckTouch;
  QPushButton* ButtonCount[3];
  QPlainTextEdit* MemoIstruzioni;
  QAction* ActionIstruzioni;
  QAction* ActionRegistratore;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  core::LoadedWindowPosition position_;
  void refreshPaymentLists();
  void applyTaxCodeVisibility();
  FiscalReceiptSession& session_;
  bool filling_ = false;
};

// Builds the receipt and cash forms for each receipt (retail/forms/cash_form.cpp).
void InstallReceiptForms();

}  // namespace retail
