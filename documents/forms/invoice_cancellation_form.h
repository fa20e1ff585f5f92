#pragma once
// TFormFtCanc ("Cancella documento"): cancels an invoice with the postings the user chooses
// (stock, statement of account, cash book with its three rows, deadlines), or only its postings.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "documents/maintenance_windows.h"
#include "documents/posting_cancellation.h"

namespace documents {

class TFormFtCanc : public QDialog {
 public:
  explicit TFormFtCanc(const CancellationDialogRequest& request, QWidget* parent = nullptr);

  // One row of the cash-book postings: its box, account, code, choice button and description.
  struct CashBookRowControls {
    QCheckBox* box = nullptr;
    QComboBox* account = nullptr;  // ComboBoxA, ComboBoxB, ComboBoxC
    QLineEdit* code = nullptr;
    QPushButton* choose = nullptr;
    QLabel* description = nullptr;
  };

  QLabel* Label4;
  QGroupBox* RadioGroup1;
  QSpinBox* SpinEdit5;   // year
  QSpinBox* SpinEdit4;   // number
  QLabel* Label17;       // party
  QLabel* Label1;        // "Documento già SCARICATO"
  QCheckBox* CheckBox1;  // "Modifica"
  QCheckBox* CheckBoxMag;
  QCheckBox* CheckBoxEC;
  QCheckBox* CheckBoxPN;
  QCheckBox* CheckBoxSc;
  QGroupBox* GroupBox2;  // the cash-book rows
  std::array<CashBookRowControls, 3> Rows;
  QPushButton* DefaultButton;
  QCheckBox* CheckBox_CancXml;
  QPushButton* BitBtn1_Canc;  // "Cancella Documento"
  QPushButton* BitBtn6;       // "Cancella solo gli aggiornamenti"
  QPushButton* HelpButton;
  QPushButton* BitBtn2;  // "Annulla"

  void refresh();    // series, year or number changed
  void showBoxes();  // a box was clicked
  // The row's movement code picked from its account's codes ("..." or a double click on the code).
  void pickCode(CashBookRowControls& row);
  // The choice as the buttons would run it.
  PostingCancellation choice(bool postingsOnly) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setRows(const CashBookPostingRows& rows);
  void confirm(bool postingsOnly);
  CancellationDialogRequest request_;
  bool confirmedPostingsOnly_ = false;
  bool confirmed_ = false;
  friend void ShowDeleteInvoiceForm(const CancellationDialogRequest& request);
};

void ShowDeleteInvoiceForm(const CancellationDialogRequest& request);

}  // namespace documents
