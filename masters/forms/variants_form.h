#pragma once
// TFormInsMis, "Inserimento Taglie e Colori": the variants of a new article typed as a list
// (one row each) or marked in a matrix of colours by sizes.
#include <QDialog>
#include <QFormLayout>

#include "core/forms/widget_classes.h"
#include "masters/variant_entry.h"

namespace masters {

class TFormInsMis : public QDialog {
  Q_OBJECT
 public:
  explicit TFormInsMis(QWidget* parent = nullptr);
  // Lays the window out for the archive's variants; rows[0] is the base article.
  void Prepare(const VariantSetup& setup, const QString& tableSuffix, const std::vector<VariantRow>& rows);
  void TypeCell(int row, int column, const QString& text);  // a cell confirmed with Enter
  void ClickCell(int row, int column);
  void Button_SetTuttiClick();
  void BitBtn2Click();  // "Azzera"
  void BitBtn1Click();  // "OK": builds the variants
  // The matrix of tables by category: the form as large as its grid where the screen allows.
  void FitMatrixToTables();
  // Enter in the list (after the cell was confirmed): on to the next cell or row.
  void KeyEnter();
  // "Misure", "Colori" or a double click: a value of the column's table into the current cell.
  void PickColumnValue(int column);
  const std::vector<VariantRow>& Rows() const { return rows_; }
  bool Confirmed() const { return confirmed_; }

  QTabWidget* PageControl1;
  QTableWidget* StringGridk2_Tgl;
  QTableWidget* StringGridk1_Arc;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4_Tgl;
  QPushButton* BitBtn4_Col;
  QPushButton* Button_SetTutti;
  QSpinBox* SpinEdit1;

  // Closing by any road keeps the parameters shown for the next time.
  void done(int result) override;

 private:
  void showEntryGrid();
  void showResultGrid();
  void colourEntryGrid();
  VariantParameters parametersShown() const;

  VariantSetup setup_;
  VariantParameters parameters_;
  VariantList list_;
  VariantGrid matrix_;
  QStringList colours_;
  QString tableSuffix_;
  std::vector<VariantRow> rows_;
  std::vector<QSpinBox*> partSpins_;  // colour code, size code, colour and size description pairs
  QFormLayout* parametersForm_ = nullptr;
  bool confirmed_ = false;
  bool filling_ = false;
};

void InstallVariantsForm();

}  // namespace masters
