#include "einvoice/forms/fatturapa_document_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "core/messages.h"
#include "core/forms/window_position_keeper.h"
#include "documents/current_document.h"
#include "einvoice/document_viewer.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_writer.h"
#include "entry/header_editor.h"

namespace einvoice {

namespace {

const QStringList kReferenceTitles = {QStringLiteral("Numero DdT"), QStringLiteral("Data DdT"),
                                      QStringLiteral("Numero Linea")};
const QStringList kPaymentTitles = {
    QStringLiteral("N."),        QStringLiteral("Modalità"),   QStringLiteral("Data Rif."),
    QStringLiteral("Giorni"),    QStringLiteral("Data Scad."), QStringLiteral("Importo"),
    QStringLiteral("Banca (Istituto)"), QStringLiteral("IBAN (Int.Bank Account Number)"), QStringLiteral("ABI"),
    QStringLiteral("CAB"),       QStringLiteral("BIC"),        QStringLiteral("Beneficiario"),
    QStringLiteral("Uf.Postale"), QStringLiteral("Cognome"),   QStringLiteral("Nome"),
    QStringLiteral("Cod.Fiscale"), QStringLiteral("Titolo"),   QStringLiteral("Sconto Pag. Ant."),
    QStringLiteral("Data Pag. Ant."), QStringLiteral("Penalità"), QStringLiteral("Data Pen."),
    QStringLiteral("Codice  Pagamento")};
const QStringList kAttachmentTitles = {QStringLiteral("Nome allegato"), QStringLiteral("Algoritmo "),
                                       QStringLiteral("Formattazione"), QStringLiteral("Descrizione del documento"),
                                       QStringLiteral("Nome file")};
const QStringList kSdiCaptions = {
    QStringLiteral("Tipo fattura"),          QStringLiteral("Tipo documento"), QStringLiteral("Numero documento"),
    QStringLiteral("Data emissione"),        QStringLiteral("Identificativo cliente"),
    QStringLiteral("Imponibile/Importo"),    QStringLiteral("Imposta"),        QStringLiteral("Riferimento file Sdi"),
    QStringLiteral("Consegna"),              QStringLiteral("Data consegna")};

QTableWidget* NewGrid(const QStringList& titles, int height) {
  auto* grid = new QTableWidget(0, static_cast<int>(titles.size()));
  grid->setHorizontalHeaderLabels(titles);
  core::ApplyGridStyle(*grid);
  grid->setMinimumHeight(height);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid->horizontalHeader()->setStretchLastSection(titles.size() == 1);
  return grid;
}

// The grid from a table of the page (its data rows), and back.
void ShowTable(QTableWidget& grid, const EInvoiceTable& table, bool numberRows = false) {
  QSignalBlocker block(&grid);
  grid.setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < table.rows.size(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) {
      const QString text = numberRows && c == 0 ? QString::number(r + 1) : table.cell(r, c);
      auto* item = new QTableWidgetItem(text);
      grid.setItem(r, c, item);
    }
}
void StoreTable(const QTableWidget& grid, EInvoiceTable& table) {
  table.rows.resize(grid.rowCount());
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList& row = table.rows[r];
    while (row.size() < table.columns) row.append(QString());
    for (int c = 0; c < grid.columnCount() && c < table.columns; ++c)
      row[c] = grid.item(r, c) ? grid.item(r, c)->text() : QString();
  }
}

QComboBox* NewList(EInvoiceList list) {
  auto* box = new QComboBox;
  box->addItems(EInvoiceListItems(list));
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

QGroupBox* NewGroup(const QString& title, QLayout* layout) {
  auto* group = new QGroupBox(title);
  group->setLayout(layout);
  return group;
}

void FillTree(QTreeWidgetItem* parent, const XmlTreeNode& node) {
  auto* item = new QTreeWidgetItem(parent, {node.text});
  for (const XmlTreeNode& child : node.children) FillTree(item, child);
}

}  // namespace

TFormDocXml::TFormDocXml(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormDocXml"));
  setWindowTitle(QStringLiteral("Creazione Documento Elettronico in formato Xml"));
  PageControl1 = new QTabWidget;
  PageControl1->addTab(BuildDataPage(), QStringLiteral("Dati"));
  Memo_Err = new QPlainTextEdit;
  Memo_Err->setReadOnly(true);
  PageControl1->addTab(Memo_Err, QStringLiteral("Errori"));
  auto* xmlPage = new QWidget;
  auto* xmlLayout = new QVBoxLayout(xmlPage);
  CheckBox5 = new QCheckBox(QStringLiteral("Espandi"));
  TreeView1 = new QTreeWidget;
  TreeView1->setHeaderHidden(true);
  xmlLayout->addWidget(CheckBox5);
  xmlLayout->addWidget(TreeView1);
  PageControl1->addTab(xmlPage, QStringLiteral("Xml"));
  PageControl1->addTab(BuildTextPages(), QStringLiteral("Testo"));
  PageControl1->addTab(BuildParametersPage(), QStringLiteral("Parametri"));
  PageControl1->addTab(BuildSdiPage(), QStringLiteral("Dati SdI"));

  Label_Xml = new QLabel;
  Edit_nfXml1 = new QLineEdit;
  Edit_nfXml1->setReadOnly(true);
  Edit_nfXml1->setToolTip(QStringLiteral("File Xml del documento"));
  BitBtn1 = new QPushButton(QStringLiteral("Crea &XML"));
  Button_StXml = new QPushButton(QStringLiteral("Anteprima"));
  Button_Dett = new QPushButton(QStringLiteral("&Dettaglio"));
  Button_Salva = new QPushButton(QStringLiteral("Salva doc."));
  BitBtn_St = new QPushButton(QStringLiteral("Stampa"));
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Label_Xml);
  fileRow->addWidget(Edit_nfXml1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, Button_StXml, Button_Dett, Button_Salva, BitBtn_St}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(fileRow);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormDocXml::BitBtn1Click);
  connect(Button_StXml, &QPushButton::clicked, this, [this] {
    StoreToPage();
    const FatturaPaOptionsState& o = FatturaPaOptions();
    QString path;
    FindEInvoiceFile(path);
    ViewElectronicDocument(path, o.RadioGroup_Antpr == 1, GetDocumentTitle(), true, o.CheckBox1);
  });
  connect(Button_Dett, &QPushButton::clicked, this, [this] { CodedClose(kXmlBackToLines); });
  connect(Button_Salva, &QPushButton::clicked, this, [this] { CodedClose(kXmlSave); });
  connect(BitBtn_St, &QPushButton::clicked, this, [this] { CodedClose(kXmlSaveAndPrint); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    FatturaPaForm().closeCode = kXmlClose;
    StoreToPage();
    accept();
  });
  connect(CheckBox5, &QCheckBox::toggled, this, [this](bool on) { on ? TreeView1->expandAll() : TreeView1->collapseAll(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int line) {
    DataPage().SpinEdit1 = line;
    ShowTextLineOfPage();
    Label2->setText(DataPage().Label2);
  });
  connect(CheckBox_Fis6, &QCheckBox::toggled, this, [this](bool on) {
    EInvoicePage().Data.CheckBox_Fis6 = on;
    ShowPartyLabel();
    Label_Cliente->setText(QString(DataPage().partyLabel).replace(QStringLiteral("&&"), QStringLiteral("&")));
  });
  resize(1000, 720);
}

TFormDocXml::~TFormDocXml() = default;

QWidget* TFormDocXml::BuildDataPage() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);

  Label_Cliente = new QLabel;
  RadioButton_UPA6 = new QRadioButton(QStringLiteral("Fattura verso PA"));
  RadioButton_Prv6 = new QRadioButton(QStringLiteral("Fattura verso Privati B2B e B2C"));
  CheckBox_Fis6 = new QCheckBox(QStringLiteral("Persona Fisica"));
  Label_CodUf1 = new QLabel(QStringLiteral("Codice SdI"));
  Ed_CodUf1 = new QLineEdit;
  Ed_PecCl1 = new QLineEdit;
  Ed_NumInvio1 = new QLineEdit;
  Ed_ProgrFile1 = new QLineEdit;
  auto* recipient = new QGridLayout;
  recipient->addWidget(Label_Cliente, 0, 0, 1, 4);
  recipient->addWidget(RadioButton_UPA6, 1, 0);
  recipient->addWidget(RadioButton_Prv6, 1, 1);
  recipient->addWidget(CheckBox_Fis6, 1, 2);
  recipient->addWidget(Label_CodUf1, 2, 0);
  recipient->addWidget(Ed_CodUf1, 2, 1);
  recipient->addWidget(new QLabel(QStringLiteral("PEC destinatario")), 2, 2);
  recipient->addWidget(Ed_PecCl1, 2, 3);
  recipient->addWidget(new QLabel(QStringLiteral("Progressivo invio")), 3, 0);
  recipient->addWidget(Ed_NumInvio1, 3, 1);
  recipient->addWidget(new QLabel(QStringLiteral("Progressivo file")), 3, 2);
  recipient->addWidget(Ed_ProgrFile1, 3, 3);
  column->addWidget(NewGroup(QStringLiteral("Dati Trasmissione e Destinatario"), recipient));

  Label6 = new QLabel(QStringLiteral("Tipo Documento"));
  Cb_TipDoc4 = NewList(EInvoiceList::DocumentType);
  Cbt_Divisa4 = new QLineEdit;
  CheckBox_BolVirt = new QCheckBox(QStringLiteral("Bollo Virtuale"));
  Ed_21162 = new QLineEdit;
  StringGrid_Causale = NewGrid({QStringLiteral("Causale del documento")}, 90);
  auto* document = new QGridLayout;
  document->addWidget(Label6, 0, 0);
  document->addWidget(Cb_TipDoc4, 0, 1, 1, 3);
  document->addWidget(new QLabel(QStringLiteral("Divisa")), 1, 0);
  document->addWidget(Cbt_Divisa4, 1, 1);
  document->addWidget(CheckBox_BolVirt, 1, 2);
  document->addWidget(Ed_21162, 1, 3);
  document->addWidget(StringGrid_Causale, 2, 0, 1, 4);
  column->addWidget(NewGroup(QStringLiteral("Dati Generali Documento"), document));

  CheckBox_218 = new QCheckBox(QStringLiteral("Dati DdT"));
  StringGrid_218 = NewGrid(kReferenceTitles, 110);
  auto* ddt = new QVBoxLayout;
  ddt->addWidget(CheckBox_218);
  ddt->addWidget(StringGrid_218);
  column->addLayout(ddt);

  CheckBox_24 = new QCheckBox(QStringLiteral("Dati Pagamenti"));
  Cb_TipoPag6 = NewList(EInvoiceList::PaymentConditions);
  Cb_CondPag6 = NewList(EInvoiceList::PaymentMode);
  Label_Pag = new QLabel;
  StringGrid_242 = NewGrid(kPaymentTitles, 110);
  StringGrid_242->verticalHeader()->hide();  // column "N." numbers the rows
  auto* payment = new QGridLayout;
  payment->addWidget(CheckBox_24, 0, 0);
  payment->addWidget(Cb_TipoPag6, 0, 1);
  payment->addWidget(Cb_CondPag6, 0, 2);
  payment->addWidget(Label_Pag, 0, 3);
  payment->addWidget(StringGrid_242, 1, 0, 1, 4);
  column->addLayout(payment);

  CheckBox_25 = new QCheckBox(QStringLiteral("Allegati"));
  StringGrid_25 = NewGrid(kAttachmentTitles, 90);
  column->addWidget(CheckBox_25);
  column->addWidget(StringGrid_25);

  Cb_EsigIva5 = NewList(EInvoiceList::VatChargeability);
  CheckBox_CodArt5 = new QCheckBox(QStringLiteral("Riportare il codice articolo"));
  auto* detail = new QHBoxLayout;
  detail->addWidget(new QLabel(QStringLiteral("Esigibilità IVA")));
  detail->addWidget(Cb_EsigIva5);
  detail->addWidget(CheckBox_CodArt5);
  detail->addStretch();
  column->addWidget(NewGroup(QStringLiteral("Nel dettaglio documento ..."), detail));
  column->addStretch();

  auto* scroll = new QScrollArea;
  scroll->setWidget(panel);
  scroll->setWidgetResizable(true);
  return scroll;
}

QWidget* TFormDocXml::BuildTextPages() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  Memo1 = new QPlainTextEdit;
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  SpinEdit1 = new QSpinBox;
  SpinEdit1->setRange(1, 999999);
  Label2 = new QLabel;
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral(" Visualizza la riga ... ")));
  row->addWidget(SpinEdit1);
  row->addWidget(Label2, 1);
  layout->addWidget(Memo1, 1);
  layout->addLayout(row);
  return page;
}

QWidget* TFormDocXml::BuildParametersPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* checks = new QVBoxLayout;
  CheckBox_CkPag = new QCheckBox(QStringLiteral("Se mancano i pagamenti"));
  CheckBox_PagBk = new QCheckBox(QStringLiteral("Se mancano i dati della banca quando servono"));
  CheckBox_Boll = new QCheckBox(QStringLiteral("La presenza di più bollettari senza relativo suffisso (/A, /B,...)"));
  CheckBox_Data = new QCheckBox(QStringLiteral("Se la data del documento è successiva alla data odierna"));
  CheckBox_DataDdt = new QCheckBox(QStringLiteral("La data dei DdT riportati in Fattura"));
  for (QCheckBox* c : {CheckBox_CkPag, CheckBox_PagBk, CheckBox_Boll, CheckBox_Data, CheckBox_DataDdt}) checks->addWidget(c);
  layout->addWidget(NewGroup(QStringLiteral("Controlli prima della creazione"), checks));
  CheckBox_Ok = new QCheckBox(QStringLiteral("Visualizzare il messaggio \"... XML creata con successo!\""));
  CheckBox1 = new QCheckBox(QStringLiteral("Creare una copia visualizzabile in Html quando si crea la fattura xml"));
  CheckBox_LineeDdt = new QCheckBox(QStringLiteral("Indicare le linee dettaglio legate ai DdT"));
  RadioGroup_Antpr = new QComboBox;
  RadioGroup_Antpr->addItems({QStringLiteral("Formato Ministeriale"), QStringLiteral("Formato Tabellare"),
                              QStringLiteral("Nessuna anteprima")});
  auto* other = new QFormLayout;
  other->addRow(CheckBox_Ok);
  other->addRow(CheckBox1);
  other->addRow(CheckBox_LineeDdt);
  other->addRow(QStringLiteral("Anteprima"), RadioGroup_Antpr);
  layout->addWidget(NewGroup(QStringLiteral("Opzioni"), other));
  layout->addStretch();
  return page;
}

QWidget* TFormDocXml::BuildSdiPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  for (int i = 0; i < 10; ++i) {
    SdiEdits[i] = new QLineEdit;
    SdiEdits[i]->setReadOnly(true);
    SdiEdits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    form->addRow(kSdiCaptions[i], SdiEdits[i]);
  }
  ComboBox_StatoFE = new QComboBox;
  ComboBox_StatoFE->addItems({QStringLiteral("da verificare"), QStringLiteral("Scartata"),
                              QStringLiteral("Mancata consegna"), QStringLiteral("Consegnata"),
                              QStringLiteral("Decorrenza termini")});
  form->addRow(QStringLiteral("Stato FE"), ComboBox_StatoFE);
  return page;
}

void TFormDocXml::RefreshFromPage() {
  const EInvoicePageState& page = EInvoicePage();
  const EInvoiceData& d = page.Data;
  const DataPageState& s = DataPage();
  const bool editable = entry::HeaderEditor().DocumentEditable;
  const int mode = FatturaPaForm().mode;
  setWindowTitle(s.caption);
  Label_Cliente->setText(QString(s.partyLabel).replace(QStringLiteral("&&"), QStringLiteral("&")));
  Label_Cliente->setStyleSheet(s.partyLabelIsPerson ? QStringLiteral("color: blue") : QStringLiteral("color: maroon"));
  RadioButton_UPA6->setChecked(d.RadioButton_UPA6);
  RadioButton_Prv6->setChecked(!d.RadioButton_UPA6);
  Label_CodUf1->setText(d.RadioButton_UPA6 ? QStringLiteral("Codice Ufficio") : QStringLiteral("Codice SdI"));
  Ed_PecCl1->setEnabled(!d.RadioButton_UPA6);
  Ed_CodUf1->setText(d.Ed_CodUf1);
  Ed_PecCl1->setText(d.Ed_PecCl1);
  Ed_NumInvio1->setText(d.Ed_NumInvio1);
  Ed_NumInvio1->setReadOnly(!editable);
  Ed_ProgrFile1->setText(d.Ed_ProgrFile1);
  {
    QSignalBlocker block(CheckBox_Fis6);
    CheckBox_Fis6->setChecked(d.CheckBox_Fis6);
  }
  const bool simplified = documents::DocHeader().FE_SemplificataOk;
  Cb_TipDoc4->clear();
  Cb_TipDoc4->addItems(EInvoiceListItems(simplified ? EInvoiceList::SimplifiedDocumentType : EInvoiceList::DocumentType));
  Cb_TipDoc4->setCurrentIndex(d.Cb_TipDoc4);
  Cbt_Divisa4->setText(d.Cbt_Divisa4);
  CheckBox_BolVirt->setChecked(d.CheckBox_BolVirt);
  Ed_21162->setText(d.Ed_21162);
  ShowTable(*StringGrid_Causale, d.StringGrid_Causale);
  CheckBox_218->setText(page.CheckBox_218Caption);
  CheckBox_218->setChecked(d.CheckBox_218);
  ShowTable(*StringGrid_218, d.StringGrid_218);
  StringGrid_218->setVisible(d.CheckBox_218);
  CheckBox_24->setChecked(d.CheckBox_24);
  Cb_TipoPag6->setCurrentIndex(d.Cb_TipoPag6);
  Cb_CondPag6->setCurrentIndex(d.Cb_CondPag6);
  Label_Pag->setText(documents::DocHeader().RISPOSTE3[1]);
  ShowTable(*StringGrid_242, d.StringGrid_242, true);
  StringGrid_242->setVisible(d.CheckBox_24);
  CheckBox_25->setChecked(d.CheckBox_25);
  ShowTable(*StringGrid_25, d.StringGrid_25);
  StringGrid_25->setVisible(d.CheckBox_25);
  Cb_EsigIva5->setCurrentIndex(d.Cb_EsigIva5);
  CheckBox_CodArt5->setChecked(d.CheckBox_CodArt5);
  PageControl1->setTabVisible(PageDati, mode == 0 || mode == 1);
  PageControl1->widget(PageDati)->setEnabled(editable);
  Button_Dett->setVisible(mode == 0);
  Button_Salva->setVisible(mode == 0);
  BitBtn_St->setVisible(mode == 0);

  const FatturaPaWriterState& w = FatturaPaWriter();
  Memo_Err->setPlainText(w.Memo_Err.join(QLatin1Char('\n')));
  Memo1->setPlainText(w.Memo1.join(QLatin1Char('\n')));
  {
    QSignalBlocker block(SpinEdit1);
    SpinEdit1->setValue(s.SpinEdit1);
  }
  Label2->setText(s.Label2);

  const FatturaPaOptionsState& o = FatturaPaOptions();
  CheckBox_CkPag->setChecked(o.CheckBox_CkPag);
  CheckBox_PagBk->setChecked(o.CheckBox_PagBk);
  CheckBox_Boll->setChecked(o.CheckBox_Boll);
  CheckBox_Data->setChecked(o.CheckBox_Data);
  CheckBox_DataDdt->setChecked(o.CheckBox_DataDdt);
  CheckBox_Ok->setChecked(o.CheckBox_Ok);
  CheckBox1->setChecked(o.CheckBox1);
  CheckBox_LineeDdt->setChecked(o.CheckBox_LineeDdt);
  RadioGroup_Antpr->setCurrentIndex(o.RadioGroup_Antpr);

  for (int i = 0; i < 10; ++i) SdiEdits[i]->setText(page.Sdi.edits.value(i));
  ComboBox_StatoFE->setCurrentIndex(page.Sdi.ComboBox_StatoFE);
  ComboBox_StatoFE->setEnabled(false);

  Label_Xml->setText(s.Label_Xml);
  Label_Xml->setStyleSheet(mode == 1 ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
  Edit_nfXml1->setText(s.Edit_nfXml1);
  Edit_nfXml1->setVisible(s.fileShown);
  Button_StXml->setVisible(s.fileShown);
  BitBtn1->setVisible(documents::Doc().CurrentDocKind == 1 && (editable || !s.fileShown || mode == 1));
  BitBtn2->setText(s.closeCaption);
  LoadXmlTree();
}

void TFormDocXml::StoreToPage() {
  EInvoicePageState& page = EInvoicePage();
  EInvoiceData& d = page.Data;
  d.RadioButton_UPA6 = RadioButton_UPA6->isChecked();
  d.Ed_CodUf1 = Ed_CodUf1->text();
  d.Ed_PecCl1 = Ed_PecCl1->text();
  d.Ed_NumInvio1 = Ed_NumInvio1->text();
  d.Ed_ProgrFile1 = Ed_ProgrFile1->text();
  d.CheckBox_Fis6 = CheckBox_Fis6->isChecked();
  d.Cb_TipDoc4 = Cb_TipDoc4->currentIndex();
  d.Cbt_Divisa4 = Cbt_Divisa4->text();
  d.CheckBox_BolVirt = CheckBox_BolVirt->isChecked();
  d.Ed_21162 = Ed_21162->text();
  StoreTable(*StringGrid_Causale, d.StringGrid_Causale);
  d.CheckBox_218 = CheckBox_218->isChecked();
  StoreTable(*StringGrid_218, d.StringGrid_218);
  d.CheckBox_24 = CheckBox_24->isChecked();
  d.Cb_TipoPag6 = Cb_TipoPag6->currentIndex();
  d.Cb_CondPag6 = Cb_CondPag6->currentIndex();
  StoreTable(*StringGrid_242, d.StringGrid_242);
  for (QStringList& row : d.StringGrid_242.rows) row[0].clear();
  d.CheckBox_25 = CheckBox_25->isChecked();
  StoreTable(*StringGrid_25, d.StringGrid_25);
  d.Cb_EsigIva5 = Cb_EsigIva5->currentIndex();
  d.CheckBox_CodArt5 = CheckBox_CodArt5->isChecked();
  FatturaPaOptionsState& o = FatturaPaOptions();
  o.CheckBox_CkPag = CheckBox_CkPag->isChecked();
  o.CheckBox_PagBk = CheckBox_PagBk->isChecked();
  o.CheckBox_Boll = CheckBox_Boll->isChecked();
  o.CheckBox_Data = CheckBox_Data->isChecked();
  o.CheckBox_DataDdt = CheckBox_DataDdt->isChecked();
  o.CheckBox_Ok = CheckBox_Ok->isChecked();
  o.CheckBox1 = CheckBox1->isChecked();
  o.CheckBox_LineeDdt = CheckBox_LineeDdt->isChecked();
  o.RadioGroup_Antpr = RadioGroup_Antpr->currentIndex();
}

void TFormDocXml::BitBtn1Click() {
  StoreToPage();
  const bool close = CreateXmlFile();
  RefreshFromPage();
  if (close) {
    accept();
  } else if (FatturaPaWriter().errorCount > 0) {
    PageControl1->setCurrentIndex(PageErrori);
  }
}

void TFormDocXml::LoadXmlTree() {
  TreeView1->clear();
  QString path;
  FindEInvoiceFile(path);
  if (path.isEmpty() || !QFile::exists(path)) return;
  XmlTreeNode root;
  if (!LoadXmlIntoTree(path, root) && FatturaPaForm().shown)
    core::ShowError(QStringLiteral("Nella lettura del file Xml ") + path);
  FillTree(TreeView1->invisibleRootItem(), root);
  CheckBox5->isChecked() ? TreeView1->expandAll() : TreeView1->collapseAll();
}

void TFormDocXml::CodedClose(int code) {
  StoreToPage();
  CloseWithCode(code);
}

void TFormDocXml::RunModal() {
  const core::LoadedWindowPosition loaded = core::RestoreWindowPosition(*this, objectName());
  if (const QScreen* screen = this->screen()) {
    const FormPlace place = FitFormToScreen({y(), height()}, screen->availableGeometry().height());
    if (place.height != height()) setGeometry(x(), place.top, width(), place.height);
  }
  PageControl1->setCurrentIndex(PageControl1->isTabVisible(PageDati) ? PageDati : PageXml);
  exec();
  core::KeepWindowPosition(*this, objectName(), loaded);
}

void TFormDocXml::CloseForm() { accept(); }

void TFormDocXml::ShowXmlPage() { PageControl1->setCurrentIndex(PageXml); }

void TFormDocXml::closeEvent(QCloseEvent* event) {
  StoreToPage();
  if (FatturaPaForm().closeCode == 0) FatturaPaForm().closeCode = kXmlClose;
  QDialog::closeEvent(event);
}

void InstallFatturaPaForm() {
  static TFormDocXml* form = nullptr;
  if (!form) form = new TFormDocXml;
  InstallFatturaPaFormView(form);
}

}  // namespace einvoice
