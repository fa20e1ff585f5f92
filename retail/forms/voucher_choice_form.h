#pragma once
// TFormPuntCl, "Riepilogo Punti Fedeltà": the card holder, the points and a panel a voucher.
#include <QDialog>

#include "retail/voucher_choice.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace retail {

class TFormPuntCl : public QDialog {
 public:
  TFormPuntCl();
  void fill(const VoucherChoiceView& view);
  int choice() const { return choice_; }

  QLabel* LabelCliente;
  QLabel* LabelPunti;
  QPushButton* PanelBuono[5];
  QGroupBox* GroupNessuno;
  QPushButton* PanelNessuno;

 private:
  int choice_ = -1;
};

void InstallVoucherChoiceForm();

}  // namespace retail
