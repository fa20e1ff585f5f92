#pragma once
// TFormMergDoc ("Elimina dagli ordini gli articoli già consegnati"): an order compared with the
// DdT or invoice that delivered it, and the order brought up to date.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "documents/partial_fulfilment.h"

namespace documents {

class TFormMergDoc : public QDialog {
 public:
  // year: the one proposed for the order and the delivery document.
  TFormMergDoc(int orderKind, int year, QWidget* parent = nullptr);

  QGroupBox* GroupBox1;  // the order
  QGroupBox* RadioGroup1_BolOrd;
  QSpinBox* SpinEdit2;  // the order's year
  QSpinBox* SpinEdit1_nOrd;
  QLabel* Label7;
  QLabel* Label9;
  QGroupBox* GroupBox2;  // the delivery document
  QGroupBox* RadioGroup2_BolDdt;
  QSpinBox* SpinEdit4;  // the delivery's year
  QLabel* Label6;
  QSpinBox* SpinEdit3_nDdT;
  QLabel* Label8;
  QLabel* Label10;
  QGroupBox* RadioGroup4_DocCons;
  QButtonGroup* DeliveryChoice;
  QGroupBox* RadioGroup3;
  QButtonGroup* OrderAction;
  QCheckBox* CheckBox2;      // "Tieni conto del differente prezzo di vendita"
  QCheckBox* CheckBoxNames;  // "Visualizza Ragione Sociale"
  QLabel* Label_Cons;
  QPushButton* BitBtn1;
  QPushButton* HelpButton;
  QPushButton* BitBtn2;  // "Annulla"

  PartialFulfilmentChoice choice() const;
  // The choices of "Nell'Ordine:" and "Articoli consegnati con" kept for the next use.
  void rememberChoices() const;
  void refreshNames();
  void refreshDeliveryKind();  // "DdT" or "Fattura" chosen: groups, numbers and captions
  void refreshAction();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int orderKind_;
};

void ShowPartialFulfilmentForm(int orderKind, int year);

}  // namespace documents
