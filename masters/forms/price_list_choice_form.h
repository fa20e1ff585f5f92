#pragma once
// TFormListSc: the choice of the price list (or discount band) from the parties' price-list
// table ("Tabella") or from the fixed list of choices with their names ("Lista").
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/price_list_choice.h"

namespace masters {

class TFormListSc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormListSc(QWidget* parent = nullptr);
  void Prepare(const PriceListChoiceRequest& request);
  PriceListChoiceAnswer Answer() const;

  void Button_OKClick();

  QTabWidget* PageControl1;
  QTableWidget* StringGrid1;
  QGroupBox* RadioGroup1;
  QButtonGroup* RadioButtons;
  QList<QRadioButton*> Buttons;  // "1°" .. "10°", then the party discount
  QList<QLineEdit*> Edits;       // the names 1..10
  QCheckBox* CheckBox1;
  QPushButton* Button_OK;
  QPushButton* Button_Annulla;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void sizeColumns();
  bool confirmed_ = false;
};

void InstallPriceListChoiceForm();

}  // namespace masters
