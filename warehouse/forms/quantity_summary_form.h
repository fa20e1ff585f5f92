#pragma once
// TFormRp_Qta "Riepilogo Quantità" (an article's stock, committed, arriving and available
// quantities) and TFormQtaSsc "Calcolo Quantità per gli articoli Sottoscorta".
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "warehouse/quantity_summary.h"

namespace warehouse {

class TFormRp_Qta : public QDialog {
  Q_OBJECT
 public:
  explicit TFormRp_Qta(QWidget* parent = nullptr);
  void Prepare(const QuantitySummaryTexts& texts);

  QLabel* Label9;
  QList<QLabel*> Values;  // stock, committed, in arrival, available
  QList<QLabel*> Names;
  QPushButton* Button_Chiudi;
  QPushButton* Button_Calc;
};

class TFormQtaSsc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormQtaSsc(QWidget* parent = nullptr);
  void Prepare(const UnderStockDialog& dialog);
  UnderStockDialog Answer(UnderStockDialog dialog) const;

  QLabel* Label4;
  QGroupBox* RadioGroup1;
  QButtonGroup* RadioButtons;
  QLineEdit* Edit_Valore;
  QComboBox* ComboBox_Campo;
  QCheckBox* CheckBox_Molt;
  QLineEdit* Edit_Fattore;
  QCheckBox* CheckBox_Sottr;
  QPushButton* Button_OK;
  QPushButton* Button_Annulla;

 private:
  void refreshVisibility();
};

void InstallQuantitySummaryForms();

}  // namespace warehouse
