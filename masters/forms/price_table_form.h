#pragma once
// TFormTabPrz, "Tabella Prezzi x Quantità": one price table by quantity in a grid of thresholds
// and prices, with the pages that create, update and import it.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/price_tables.h"

namespace masters {

class TFormTabPrz : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabPrz(QWidget* parent = nullptr);
  void Prepare(const PriceTableEditorRequest& request);
  PriceTableEditorResult Result() const;
  PriceTable GridTable() const;  // the grid and the edit boxes as they stand
  void ShowTable(const PriceTable& table);

  void SpinEdit1Change();  // a new number in the box: its table loaded
  void Button_ModClick();  // edit mode
  void Button_SavClick();
  void Button_siClick();
  void Button_AzzClick();
  void Button_CancClick();
  void BitBtn2_QtaClick();  // "Crea" with quantities
  void BitBtn_CreaTabClick();
  void BitBtn6_AggTabClick();
  void BitBtn_RicalcClick();
  void ImportClick(bool createTable);
  void BitBtn3Click();                  // "Stampa"
  void Button_CopyClick();              // "Copia su": a named copy
  void Button_incClick();               // "Incolla": a named copy loaded
  void Button_IncColClick();            // the clipboard into the current column from the current cell on
  void LeaveCell(int row, int column);  // the cell the cursor leaves, while editable
  void MoveToNextCell();                // Enter

  QTableWidget* JvSg_TabPrz;
  QFrame* Panel1;
  QPushButton* Button4_annulla;
  QPushButton* Button_si;
  QPushButton* Button_Azz;
  QPushButton* Button_Mod;
  QPushButton* BitBtn3;
  QPushButton* Button_Sav;
  QPushButton* Button_Copy;
  QPushButton* Button_inc;
  QPushButton* Button_Canc;
  QPushButton* Button_IncCol;
  QLabel* Label1;
  QSpinBox* SpinEdit1;
  QPushButton* BitBtn1_Carica;
  QLineEdit* Edit1;
  QToolButton* BitBtn5;
  QTabWidget* PageControl1;
  QWidget* TabSheet3_Qta;
  QLineEdit* Edit_daQ;
  QLineEdit* Edit_aQ;
  QLineEdit* Edit_incQ;
  QCheckBox* CheckBox2;
  QPushButton* BitBtn2_Qta;
  QWidget* TabSheet4;
  QSpinBox* SpinEdit2;
  QPushButton* BitBtn_CreaTab;
  QPushButton* BitBtn6_AggTab;
  QCheckBox* CheckBox3;
  QWidget* TabSheet1_Agg;
  QLineEdit* Edit2;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QLineEdit* Edit2_Arr;
  QToolButton* SpeedButton2;
  QPushButton* BitBtn_Ricalc;
  QWidget* TabSheet1;
  QPlainTextEdit* Memo1;
  QLineEdit* Edit_Sep;
  QToolButton* BitBtn1;
  QToolButton* BitBtn2;
  QLabel* Label21;
  QPushButton* BitBtn_ImpPrz;
  QPushButton* BitBtn_ImpMis;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool thresholdsEditable() const;
  void loadTable();  // the table of the number in the box, or the default one when it has no file
  void applyEditMode(bool on);
  void sizeColumns();
  void refreshImportSize();
  void applyThresholdEditing();
  QStringList otherRecordFields_ = QStringList(kPriceTableFieldCount);  // widths and heights kept as read
  QString description_;
  PriceTableMode mode_ = PriceTableMode::ViewAndEdit;
  int priceCode_ = 12;
  bool selected_ = false;
  bool editMode_ = false;
};

void InstallPriceTableForm();

}  // namespace masters
