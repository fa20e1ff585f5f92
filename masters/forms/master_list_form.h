#pragma once
// TFormStAnag, "Stampa Anagrafica": the chosen records in a grid, the columns to print, their
// order, the table fields and numbers, the print as a table or as text, the other prints on
// the same records and page "Stampa su File" with the export.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/master_list.h"

class QStandardItemModel;

namespace core {
class TextRowsModel;
}

namespace masters {

// The list's page of the print dialog: the print mode, switched there as well, and the text
// report's line spacing and font size, shown while the mode is the text print.
class MasterListPrintOptions : public QWidget {
  Q_OBJECT
 public:
  MasterListPrintOptions(bool tablePrint, int lineSpacing, int fontSize);
  QCheckBox* CheckBox3;  // "Stampa Tabellare"
  QGroupBox* GroupBox1;
  QSpinBox *SpinEdit1, *SpinEdit2;
};

class TFormStAnag : public QDialog, public MasterListDialog {
  Q_OBJECT
 public:
  explicit TFormStAnag(QWidget* parent = nullptr);
  ~TFormStAnag() override;

  void run(MasterList& list) override;
  // Shows the list in the window without running it modally.
  void prepare(MasterList& list);

  QTabWidget* PageControl1;
  QTableView* StringGrid1;
  QListWidget* CheckListBox1;
  QLabel *Label2, *Label4, *Label_Col;
  QCheckBox *CheckBox1, *CheckBox3, *CheckBox_ClPers;
  QGroupBox* GroupBox1;
  QSpinBox *SpinEdit1, *SpinEdit2;
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn7, *Button_Sel, *Button_Desel, *Button_OptCol,
      *Button_Help, *Button_Rivis, *Button_Sav, *Button_Sav2, *Button_ClDef, *Button_ClRivis, *Button1, *BitBtn6;
  QToolButton *Button_Su, *Button_Giu;
  QGroupBox *RadioGroup_Cat, *RadioGroup5_Nm, *RadioGroup1_Tp, *RadioGroup2_Qu, *RadioGroup3_Del;
  QButtonGroup *catButtons, *numberButtons, *layoutButtons, *qualifierButtons, *delimiterButtons;
  QTableView* StringGrid_ClOrd;
  QLineEdit *Edit1, *Edit2;
  QCheckBox *CheckBox_ExpStd, *CheckBox2, *CheckBox_MinCmp, *CheckBox_riga;

 public Q_SLOTS:
  void BitBtn1Click();         // "Stampa"
  void BitBtn3Click();         // "Ordina"
  void Button_RivisClick();    // "Rivisualizza"
  void Button_ClRivisClick();  // "Rivisualizza" of the column order
  void Button_SavClick();      // "Salva Parametri"
  void BitBtn6Click();         // "Stampa su file"
  void Button1Click();         // "Sfoglia ..."

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void readControls();
  void showSettings();
  void fillColumnList();
  void fillOrderGrid();
  void readOrderGrid();
  void updateOrderArrows();
  void refreshLabel();
  void updateControls();
  void updateExportControls();
  void sizeColumns();
  MasterList* list_ = nullptr;
  core::TextRowsModel* rows_ = nullptr;  // the grid's view of the list's rows
  QStandardItemModel* orderModel_ = nullptr;
  bool updating_ = false;
  bool sizeOverAllRows_ = true;
};

void InstallMasterListForm();

}  // namespace masters
