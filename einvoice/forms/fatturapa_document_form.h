#pragma once
// TFormDocXml, "Creazione Documento Elettronico in formato Xml": the pages "Dati", "Errori",
// "Xml", "Testo", "Parametri" and "Dati SdI" over the e-invoice data page of the current
// document. The widgets show EInvoicePage() and the form's options; every command stores them
// back and calls the logic of einvoice/fatturapa_form.h. Made once, installed at start.
#include <QDialog>

#include "einvoice/fatturapa_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace einvoice {

class TFormDocXml : public QDialog, public FatturaPaFormView {
  Q_OBJECT
 public:
  explicit TFormDocXml(QWidget* parent = nullptr);
  ~TFormDocXml() override;

  // FatturaPaFormView
  void RunModal() override;
  void CloseForm() override;
  void RefreshFromPage() override;
  void ShowXmlPage() override;

  void StoreToPage();     // the widgets into the page and the options
  void BitBtn1Click();    // "Crea XML"
  void LoadXmlTree();     // the "Xml" page from the document's file

  enum Page { PageDati, PageErrori, PageXml, PageTesto, PageParametri, PageSdi };

  QTabWidget* PageControl1;
  // "Dati"
  QLabel* Label_Cliente;
  QRadioButton* RadioButton_UPA6;
  QRadioButton* RadioButton_Prv6;
  QLabel* Label_CodUf1;
  QLineEdit* Ed_CodUf1;
  QLineEdit* Ed_PecCl1;
  QLineEdit* Ed_NumInvio1;
  QLineEdit* Ed_ProgrFile1;
  QCheckBox* CheckBox_Fis6;
  QLabel* Label6;
  QComboBox* Cb_TipDoc4;
  QLineEdit* Cbt_Divisa4;
  QCheckBox* CheckBox_BolVirt;
  QLineEdit* Ed_21162;
  QTableWidget* StringGrid_Causale;
  QCheckBox* CheckBox_218;
  QTableWidget* StringGrid_218;
  QCheckBox* CheckBox_24;
  QComboBox* Cb_TipoPag6;
  QComboBox* Cb_CondPag6;
  QLabel* Label_Pag;
  QTableWidget* StringGrid_242;
  QCheckBox* CheckBox_25;
  QTableWidget* StringGrid_25;
  QComboBox* Cb_EsigIva5;
  QCheckBox* CheckBox_CodArt5;
  // "Errori", "Xml", "Testo"
  QPlainTextEdit* Memo_Err;
  QTreeWidget* TreeView1;
  QCheckBox* CheckBox5;
  QPlainTextEdit* Memo1;
  QSpinBox* SpinEdit1;
  QLabel* Label2;
  // "Parametri"
  QCheckBox* CheckBox_CkPag;
  QCheckBox* CheckBox_PagBk;
  QCheckBox* CheckBox_Boll;
  QCheckBox* CheckBox_Data;
  QCheckBox* CheckBox_DataDdt;
  QCheckBox* CheckBox_Ok;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox_LineeDdt;
  QComboBox* RadioGroup_Antpr;
  // "Dati SdI"
  QLineEdit* SdiEdits[10];
  QComboBox* ComboBox_StatoFE;
  // Buttons
  QLabel* Label_Xml;
  QLineEdit* Edit_nfXml1;
  QPushButton* BitBtn1;
  QPushButton* Button_StXml;
  QPushButton* Button_Dett;
  QPushButton* Button_Salva;
  QPushButton* BitBtn_St;
  QPushButton* BitBtn2;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildDataPage();
  QWidget* BuildTextPages();
  QWidget* BuildParametersPage();
  QWidget* BuildSdiPage();
  void CodedClose(int code);
};

void InstallFatturaPaForm();

}  // namespace einvoice
