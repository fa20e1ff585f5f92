#pragma once
// TFormAnlDtt ("Analisi ..."): net prices, costs, profit, markup and margin of the document's
// lines, the options, the repricing from a price list and the print.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "entry/document_analysis.h"

namespace entry {

class TFormAnlDtt : public QDialog {
 public:
  TFormAnlDtt(const QString& caption, bool sales, QWidget* parent = nullptr);
  void ComputeRows();
  void RepriceClick(int priceList);
  void BitBtn_StampaClick();
  bool Repriced() const { return repriced_; }

  QTableWidget* StringGrid1;
  QCheckBox* CheckBox_Raggruppa;
  QCheckBox* CheckBox_Totali;
  QCheckBox* CheckBox_Zero;
  QLabel* Label_Iva;
  QLabel* Label_Listino;
  std::array<QPushButton*, 5> PriceListButtons{};
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Chiudi;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The columns fitted to their texts unless the user froze their widths.
  void fitColumnsUnlessSaved();
  bool sales_;
  bool repriced_ = false;
};

void InstallDocumentAnalysisForm();

}  // namespace entry
