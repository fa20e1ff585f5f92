#pragma once
// TFormDocXml, "Creazione Documento Elettronico in formato Xml": the pages "Dati", "Errori",
// "Xml", "Testo", "Parametri" and "Dati SdI" over the e-invoice data page of the current
// document. The widgets show EInvoicePage() and the form's options through binding tables;
// every command stores them back and calls the logic of einvoice/fatturapa_form.h and its
// companions. The data page is built in fatturapa_document_form_data_page.cpp. Made once,
// installed at start.
#include <QDialog>
#include <initializer_list>
#include <vector>

#include "core/forms/widget_classes.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_page_layout.h"
#include "einvoice/fatturapa_form.h"

namespace documents {
struct EInvoiceData;
}  // namespace documents

namespace einvoice {

using EInvoiceData = documents::EInvoiceData;
struct FatturaPaOptionsState;
struct PageGridRules;

class TFormDocXml : public QDialog, public FatturaPaFormView {
  Q_OBJECT
 public:
  explicit TFormDocXml(QWidget* parent = nullptr);
  ~TFormDocXml() override;

  // FatturaPaFormView
  void RunModal() override;
  void CloseForm() override;
  void reject() override;  // Esc: as "Chiudi"
  void RefreshFromPage() override;
  void ShowXmlPage() override;

  void StoreToPage();                               // the widgets into the page and the options
  void BitBtn1Click();                              // "Crea XML"
  void LoadXmlTree();                               // the "Xml" page from the document's file
  void ApplyLayout();                               // PageLayout() onto the widgets
  QAction* MenuItem(const QString& caption) const;  // the main menu's item of that caption

  enum Page { PageDati, PageErrori, PageXml, PageTesto, PageParametri, PageSdi };

  QTabWidget* PageControl1;
  // "Dati"
  QWidget* DataPanel;
  QTextBrowser* RichEdit_Test;  // the help pane
  QSplitter* HelpSplitter;      // the page above, the help pane below
  QLabel* Label_Cliente;
  QRadioButton* RadioButton_UPA6;
  QRadioButton* RadioButton_Prv6;
  QLabel* Label_CodUf1;
  QLineEdit* Ed_CodUf1;
  QLineEdit* Ed_PecCl1;
  QLineEdit* Ed_NumInvio1;
  QLineEdit* Ed_ProgrFile1;
  QSpinBox* SpinEdit_Inv;
  QToolButton* Button_IndPA;
  QToolButton* SpeedButton_Ninv;
  QToolButton* SpeedButton_PrFile;
  QCheckBox* CheckBox_Fis6;
  QComboBox* RadioGroup_16;
  QCheckBox* CheckBox_Autofat;
  QLabel* Label6;
  QComboBox* Cb_TipDoc4;
  QCheckBox* CheckBox_AltriDoc;
  QTableWidget* StringGrid_Causale;
  QGroupBox* WithholdingPanel;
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
  QCheckBox* CheckBox_Dett;
  QCheckBox* CheckBox_Parm;
  // "Errori", "Xml", "Testo"
  QPlainTextEdit* Memo_Err;
  QTreeWidget* TreeView1;
  QCheckBox* CheckBox5;
  QPlainTextEdit* Memo1;
  QSpinBox* SpinEdit1;
  QLabel* Label2;
  // "Parametri"
  QButtonGroup* RadioGroup_Antpr;
  QButtonGroup* RadioGroup_Link;
  // "Dati SdI"
  QLineEdit* SdiEdits[10];
  QCheckBox* CheckBox_ModSdi;
  QPushButton* Button_AzzeraSdi;
  QLabel* Label_StatoFE;
  QComboBox* ComboBox_StatoFE;
  // File fields and buttons
  QLabel* Label_Xml;
  QLabel* Label19;
  QLineEdit* Edit_nfXml1;
  QPushButton* BitBtn1;
  QPushButton* Button_StXml;
  QPushButton* Button_Archivia;
  QPushButton* Button_CopiaXml;
  QPushButton* Button_CopiaPercorso;
  QPushButton* Button_contr1;
  QPushButton* Button_Firma;
  QPushButton* Button_pec;
  QPushButton* Button_AllPdf;
  QPushButton* Button_Dett;
  QPushButton* Button_Salva;
  QPushButton* BitBtn_St;
  QPushButton* BitBtn2;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Bindings between the widgets and the page's fields.
  struct TextBinding {
    QLineEdit* edit;
    QString EInvoiceData::*field;
  };
  struct CheckBinding {
    QCheckBox* box;
    bool EInvoiceData::*field;
  };
  struct ListBinding {
    QComboBox* list;
    int EInvoiceData::*field;
  };
  struct GridBinding {
    QTableWidget* grid;
    const PageGridRules* rules;
    bool numberRows;
  };
  struct OptionBinding {
    QCheckBox* box;
    bool FatturaPaOptionsState::*option;
  };
  struct PanelBinding {
    PagePanel panel;
    QWidget* frame;
    QCheckBox* box;
    QWidget* body;
  };
  std::vector<TextBinding> texts_;
  std::vector<CheckBinding> checks_;
  std::vector<ListBinding> lists_;
  std::vector<GridBinding> grids_;
  std::vector<OptionBinding> options_;
  std::vector<PanelBinding> panels_;
  std::vector<std::pair<QAction*, QString>> menuItems_;
  std::vector<std::pair<QWidget*, bool DataPageLayout::*>> shownByLayout_;
  bool refreshing_ = false;
  QMenuBar* menuBar_ = nullptr;

  QWidget* BuildDataPage();
  QWidget* BuildRecipientGroup();
  QWidget* BuildDocumentGroup();
  QWidget* BuildWithholdingPanel();
  QWidget* BuildTransportPanel();
  QWidget* BuildReverseChargePanel();
  QWidget* BuildPaymentPanel();
  QWidget* BuildDetailPanel();
  QWidget* BuildAttachmentPanel();
  QWidget* BuildParametersPanel();
  QWidget* BuildTextPages();
  QWidget* BuildParametersPage();
  QWidget* BuildSdiPage();
  void BuildMenu();
  void BuildButtons(QVBoxLayout* layout);

  // Widget makers that register their binding (the name is the control's name, its digits the
  // help topic).
  QLineEdit* AddText(QGridLayout* grid, int row, int column, const char* name, QString EInvoiceData::*field,
                     const QString& caption);
  // A labelled field of a group: its place in the group's grid and, when given, the layout flag
  // that shows it.
  struct FieldPlace {
    int row, column;
    const char* name;
    QString EInvoiceData::*field;
    const char* caption;
    bool DataPageLayout::*shown;
  };
  void AddTexts(QGridLayout* grid, std::initializer_list<FieldPlace> fields);
  // The date button inside a date field: the date calculator in pick mode on the field.
  void AddDateButton(QString EInvoiceData::*field, const char* buttonName);
  QCheckBox* AddCheck(const char* name, bool EInvoiceData::*field, const QString& caption);
  QComboBox* AddList(const char* name, int EInvoiceData::*field, int list);
  QTableWidget* AddGrid(int gridNumber, const QStringList& titles, bool numberRows = false);
  QCheckBox* AddOption(QVBoxLayout* layout, bool FatturaPaOptionsState::*option, const QString& caption);
  QWidget* AddPanel(PagePanel panel, QCheckBox* box, QWidget* body, QWidget* header = nullptr);
  QWidget* GridCommands(QTableWidget* grid, const PageGridRules& rules, const QString& title);
  void ShownWithLayout(QWidget* widget, bool DataPageLayout::*flag);

  void CodedClose(int code);
  void Rearrange();  // store, ArrangeDataPage, show
  void ShowTableOf(const GridBinding& binding);
  void ShowHelpPane();
  void GridCellEdited(const GridBinding& binding, int row, int column);
  void GridDoubleClicked(const GridBinding& binding, int row, int column, const QString& title);
};

void InstallFatturaPaForm();

}  // namespace einvoice
