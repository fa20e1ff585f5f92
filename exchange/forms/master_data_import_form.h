#pragma once
// Window TFormImpTxt: the import of new elements of a master archive from a text file, or the
// update of the chosen ones; the layout, the key, the line filter, the articles' price options
// and the METEL layout, the ".fpi" parameter file, and the run.
#include <QDialog>

#include "exchange/master_data_import.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace exchange {

class ImportDataFileRow;
class ImportParameterFileBox;
class TextLayoutOptionsBox;
class TextLayoutView;

class TFormImpTxt : public QDialog {
  Q_OBJECT
 public:
  explicit TFormImpTxt(MasterImportWindowRequest& request, QWidget* parent = nullptr);
  void Collect();
  void BitBtn1Click();  // "Importa" / "Aggiorna"
  void BitBtn4_SavParClick();
  void Button4Click();        // "Listini   METEL°"
  void BitBtn_TabClick();     // "Visualizza in tabella"
  void Button_RicPosClick();  // "Ricava posizione"

  QTabWidget* PageControl1;
  QLabel* Label_Mode;
  ImportDataFileRow* Edit1_NfImp;
  QCheckBox* CheckBox3;
  QSpinBox* SpinEdit1;
  TextLayoutOptionsBox* LayoutOptions;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox1;
  QGroupBox* RadioGroup1;
  QButtonGroup* ImportKindButtons;
  QGroupBox* RadioGroup2;
  QButtonGroup* SearchKeyButtons;
  QCheckBox* CheckBox_Frase;
  QCheckBox* CheckBox1_Iniz;
  QLineEdit* Edit_Iniz1;
  QCheckBox* CheckBox2_Cont;
  QLineEdit* Edit_Cont2a;
  QLineEdit* Edit_Cont2b;
  QLineEdit* Edit_Cont2c;
  QGroupBox* GroupBox_Prices;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox7;
  QLineEdit* Edit4;
  QCheckBox* CheckBox13;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QCheckBox* CheckBox6;
  QPushButton* Button4;
  QCheckBox* CheckBox9;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit4;
  QCheckBox* CheckBox_Succ;
  QLineEdit* Edit_Riga;  // the record being read ("Chiedere conferma")
  QLabel* Label_Lette;   // "Lette N. di righe: "
  QWidget* TabSheet3;    // "Anteprima"
  QPushButton* BitBtn_Tab;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox12;
  QGroupBox* GroupBox_Ricerca;
  QPushButton* Button_Inizio;
  QPushButton* Button_Continua;
  QTableWidget* StringGrid2;  // the records shown in a table
  QPushButton* Button_RicPos;
  TextLayoutView* StringGrid1;
  QPlainTextEdit* Results;
  ImportParameterFileBox* ParameterFile;
  QPushButton* BitBtn1;
  QPushButton* BitBtn4_SavPar;
  QPushButton* BitBtn_Chiudi;
  QPushButton* Button_Help;

 private:
  void Show();
  void RefreshShown();
  void PassSkipToView();
  QString ElementsName() const;
  MasterImportWindowRequest& r_;
};

void InstallMasterDataImportForm();

}  // namespace exchange
