// TFormMfat3, the line editor.
#include "entry/forms/line_editor_form.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <initializer_list>

#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "entry/forms/line_grid_keys.h"
#include "entry/line_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_lines.h"
#include "masters/analysis_categories.h"
#include "masters/forms/category_controls.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace {

// Menu items: menu, control name, caption.
struct MenuItem {
  const char* menu;
  const char* name;
  const char* caption;
};
constexpr MenuItem kMenuItems[] = {
    {"&Documento", "Salvaecontinua1", "Salva e continua"},
    {"&Documento", "SalvacomeNuovoDoc1", "Salva come Nuovo Doc."},
    {"&Documento", "SalvasualtroBollettario1", "Salva su altro Bollettario"},
    {"&Documento", "Salvasualtrotipo1", "Salva su altro tipo ..."},
    {"&Documento", "Esportaperonline1", "Esporta per \"on-line\""},
    {"&Documento", "Stampa1", "Salva e &Stampa"},
    {"&Documento", "ContabilizzaDocumento1", "Contabilizza Documento"},
    {"&Documento", "PassaaVendita1", "Passa a Vendita al Dettaglio"},
    {"&Documento", "CartellaAssociata1", "Cartella Associata al Documento"},
    {"&Documento", "DatiAggiuntivi1", "&Dati Aggiuntivi"},
    {"&Documento", "DatiPrimaNota1", "Dati ... Prima Nota Contabile"},
    {"&Documento", "SbloccaDocumento1", "Sblocca il documento"},
    {"&Documento", "StoricoDettaglio1", "Storico del Dettaglio Documento"},
    {"&Documento", "LogDocumenti1", "Log Documenti"},
    {"&Articoli", "Ricerca1", "&Ricerca"},
    {"&Articoli", "CreaeInserisci1", "&Crea e inserisci"},
    {"&Articoli", "RicercaRapida1", "Ricerca Rapida"},
    {"&Articoli", "RicercaAltroArchivio1", "Ricerca su altro Archivio"},
    {"&Articoli", "ApriAltroArchivio1", "Apri altro Archivio"},
    {"&Articoli", "AnagraficaArticolo1", "Visualizza/Modifica Anagrafica"},
    {"&Articoli", "FotoArticolo1", "Foto Articolo"},
    {"&Articoli", "ListaArticoliPers1", "Lista Articoli Personalizzabile"},
    {"&Articoli", "ElencoArticoliPredefiniti1", "Elenco Articoli Predefiniti"},
    {"&Articoli", "CaricaArticoli1", "Carica Articoli"},
    {"&Articoli", "RicercaSottoscorta1", "Ricerca Articoli Sottoscorta"},
    {"&Articoli", "RaggruppaArticoli1", "Raggruppa Articoli"},
    {"&Articoli", "ArticoloDuplicato1", "Articolo Duplicato nel Dettaglio"},
    {"&Articoli", "AggiornaCostoUltimo1", "Aggiorna Costo Ultimo in Anagrafica"},
    {"&Articoli", "PrezziQuantita1", "Prezzi x Quantità"},
    {"&Articoli", "TabellaPrezziQuantita1", "Tabella Prezzi x Quantità"},
    {"&Articoli", "ListinoPersonaledelCliente1", "Listino Personale Cliente"},
    {"&Articoli", "AggiornaListinoPersonale1", "Aggiorna Listino Personale"},
    {"&Righe", "Copia1", "Copia"},
    {"&Righe", "IncollaDa1", "Incolla da"},
    {"&Righe", "Inserisci1", "Inserisci riga"},
    {"&Righe", "CancellaRiga1", "Cancella riga"},
    {"&Righe", "AzzeraDettaglio1", "Azzera dettaglio"},
    {"&Righe", "InvertiQuantita1", "Inverti Quantità"},
    {"&Righe", "ModificaDatiColonna1", "Modifica dati colonna"},
    {"&Righe", "DigitaDescrizioneLunga1", "Digita descrizione lunga"},
    {"&Righe", "SegnaTogliOmaggio1", "Segna/Togli Omaggio"},
    {"&Righe", "ContrassegnaRiga1", "Contrassegna riga attiva del dettaglio"},
    {"&Righe", "AssegnaTotale1", "Assegna il totale uguale a ..."},
    {"&Strumenti", "AnalisideiCosti1", "Analisi dei Costi"},
    {"&Strumenti", "ControlloAumentoCosti1", "Controllo aumento dei Costi"},
    {"&Strumenti", "Analisi1", "Analisi"},
    {"&Strumenti", "MultiMagazzino1", "Multi-Magazzino"},
    {"&Strumenti", "SceltaMagazzini1", "Scelta Magazzini"},
    {"&Strumenti", "StampaEtichette1", "Stampa Etichette"},
    {"&Strumenti", "CatalogoFoto1", "Catalogo Foto"},
    {"&Strumenti", "SceltaListino1", "Scelta Listino"},
    {"&Strumenti", "Cliente1", "Cliente"},
};

// Toolbar buttons: control name, caption.
constexpr std::pair<const char*, const char*> kToolButtons[] = {
    {"ToolButton_Stampa", "Stampa"}, {"ToolButton_Ricerca", "Ricerca"}, {"ToolButton_Altro", "Altro"},
    {"ToolButton_Rapida", "Rapida"}, {"ToolButton_Copia", "Copia"},     {"ToolButton_Incolla", "Incolla"},
    {"ToolButton_Importa", "Importa"}, {"ToolButton_Cancella", "Cancella"}, {"ToolButton_Azzera", "Azzera"},
    {"ToolButton_Analisi", "Analisi"}, {"ToolButton_Etc", "Etc"},       {"ToolButton_Tot", "Tot"},
    {"ToolButton_Omg", "Omg"},       {"ToolButton_utl", "Costi"},       {"ToolButton_Riga", "Riga"},
    {"ToolButton_Lunga", "Lunga"},   {"ToolButton_Anag", "Anag"},       {"ToolButton_VD", "V.D"},
    {"ToolButton_Sblocca", "Sblocca"},
};

// The category lists of the four combos of " Per l'analisi dei dati " (the columns J to M).
constexpr int kComboLists[] = {6, 3, 4, 5};

constexpr const char* kTotalCaptions[] = {"Imponibile", "IVA", "Esente", "Sconti", "Ritenuta", "Totale"};

QLabel* NamedLabel(const char* name, const QString& text = QString()) {
  auto* l = new QLabel(text);
  l->setObjectName(QLatin1String(name));
  return l;
}
QCheckBox* NamedCheck(const char* name, const QString& text) {
  auto* c = new QCheckBox(text);
  c->setObjectName(QLatin1String(name));
  return c;
}
QPushButton* NamedButton(const char* name, const QString& text) {
  QPushButton* b = masters::MakePushButton(text);
  b->setObjectName(QLatin1String(name));
  return b;
}

// The editor's cell painting: its colours and alignment over the system's cell painter.
class EditorCellPainter : public QStyledItemDelegate {
 public:
  EditorCellPainter(QTableView* view, bool deadlines) : QStyledItemDelegate(view), view_(view), deadlines_(deadlines) {
    for (int i = 0; i < 4; ++i) {
      painters_[i] = new core::GridCellPainter(view);
      painters_[i]->alignRight = (i & 1) != 0;
      painters_[i]->centre = (i & 2) != 0;
    }
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row() + 1, column = index.column();
    const int stripe = LineEditorSetup().EditorSalesSide ? core::SystemData().SalesGridColor
                                                         : core::SystemData().PurchaseGridColor;
    int background = 0, text = 0;
    bool right = false, centre = false;
    if (deadlines_) {
      background = DeadlineCellColor(row, stripe);
      text = DeadlineFontColor(column);
      centre = true;
    } else {
      EditorCellPlace place;
      place.currentRow = view_->currentIndex().row() + 1;
      place.column = column;
      place.row = row;
      place.documentKind = documents::Doc().CurrentDocKind;
      place.stripeColour = stripe;
      place.mayShowCosts = EditorColumns().MayShowCosts;
      place.rowState = EditorLines().cell(kRowStateColumn, row);
      place.description = EditorLines().field(kFieldDescription, row);
      background = EditorCellColor(place);
      text = EditorFontColor(column, place.mayShowCosts);
      right = IsEditorRightAligned(column);
      centre = IsEditorCentred(column) && !right;
    }
    QStyleOptionViewItem o(option);
    o.palette.setColor(QPalette::Base, core::ColourFromWindows(background));
    o.palette.setColor(QPalette::Text, core::ColourFromWindows(text));
    painters_[(right ? 1 : 0) + (centre ? 2 : 0)]->paint(painter, o, index);
  }

 private:
  QTableView* view_;
  bool deadlines_;
  std::array<core::GridCellPainter*, 4> painters_{};
};

class LineWindow : public LineEditorWindow {
 public:
  int showLineEditor() override {
    TFormMfat3& form = LineEditorForm();
    form.ShowPreparedDocument();
    form.exec();
    return form.closeCode();
  }
};

}  // namespace

TFormMfat3& LineEditorForm() {
  static TFormMfat3* form = new TFormMfat3;
  return *form;
}

void InstallLineEditorForm() {
  static LineWindow window;
  InstallLineEditorWindow(&window);
  InstallLineGridHooks();
}

TFormMfat3::TFormMfat3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormMfat3"));
  setWindowTitle(QStringLiteral("Dati dettaglio documento"));
  setMinimumSize(900, 620);
  buildMenus();
  buildToolBar();
  JvSg = new QTableView;
  JvSg->setObjectName(QStringLiteral("JvSg"));
  core::ApplyGridStyle(*JvSg);
  JvSg->setItemDelegate(new EditorCellPainter(JvSg, false));
  JvSg->verticalHeader()->hide();
  InstallLineGridKeys(*this);
  PageControl1 = new QTabWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto addPage = [this](int page, QWidget* content, const QString& title) {
    content->setObjectName(EditorPageName(page));
    PageControl1->addTab(content, title);
  };
  addPage(kPageTotals, buildTotalsPage(), QStringLiteral("Totali"));
  auto* info = new QWidget;
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->addWidget(NamedLabel("Label_Info", QStringLiteral("Prezzi, costi e fornitori dell'articolo della riga")));
  infoLayout->addStretch(1);
  addPage(kPageInfo, info, QStringLiteral("Info"));
  addPage(kPageVarious, buildVariousPage(), QStringLiteral("Vari"));
  addPage(kPageCashBook, new QWidget, QStringLiteral("Prima Nota"));
  addPage(kPageDeadlines, buildDeadlinesPage(), QStringLiteral("Scadenze"));
  addPage(kPageSummary, new QWidget, QStringLiteral("Riepilogo"));
  addPage(kPageTouch, new QWidget, QStringLiteral("Touch-screen"));
  addPage(kPageKeyboard, new QWidget, QStringLiteral("Tastiera"));
  addPage(kPageOptions, buildOptionsPage(), QStringLiteral("Parametri"));
  // A grid on a page has its size only once the page shows.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { sizeColumns(); });
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(JvSg);
  split->addWidget(PageControl1);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(ToolBar1);
  layout->addWidget(split, 1);
  layout->addWidget(buildButtonPanel());
  resize(1100, 720);
}

void TFormMfat3::buildMenus() {
  MainMenu1 = new QMenuBar(this);
  QMap<QString, QMenu*> menus;
  for (const MenuItem& item : kMenuItems) {
    const QString title = QString::fromUtf8(item.menu);
    QMenu*& menu = menus[title];
    if (!menu) {
      menu = MainMenu1->addMenu(title);
      if (title == QLatin1String("&Articoli")) menu->menuAction()->setObjectName(QStringLiteral("Articoli1"));
    }
    QAction* a = menu->addAction(QString::fromUtf8(item.caption));
    a->setObjectName(QLatin1String(item.name));
  }
}

void TFormMfat3::buildToolBar() {
  ToolBar1 = new QToolBar;
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  for (const auto& [name, caption] : kToolButtons) {
    QAction* a = ToolBar1->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
  }
}

QWidget* TFormMfat3::buildButtonPanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(panel);
  QPushButton* cancel = NamedButton("BitBtn_Annulla", QStringLiteral("Chiudi"));
  QPushButton* save = NamedButton("BitBtn_Salva", QStringLiteral("Salva"));
  QPushButton* print = NamedButton("BitBtn_Stampa", QStringLiteral("Stampa"));
  QPushButton* header = NamedButton("BitBtn_Testata", QStringLiteral("&Dati Testata"));
  QPushButton* post = NamedButton("BitBtn7", QStringLiteral("Contabilizza doc. (M/E/P/S)"));
  QPushButton* einvoice = NamedButton("Button_FtPa", QStringLiteral("Fat.&Elettronica"));
  QPushButton* folder = NamedButton("Button_Cart", QStringLiteral("Cartella"));
  QPushButton* load = NamedButton("Button_CpIniz", QStringLiteral("Carica"));
  for (QPushButton* b : {cancel, save, print, header, post, einvoice, folder, load}) row->addWidget(b);
  row->addStretch(1);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseLineEditor(kLinesClose); });
  connect(save, &QPushButton::clicked, this, [this] { CloseLineEditor(kLinesSave); });
  connect(print, &QPushButton::clicked, this, [this] { CloseLineEditor(kLinesPrint); });
  connect(header, &QPushButton::clicked, this, [this] { CloseLineEditor(kLinesHeader); });
  connect(einvoice, &QPushButton::clicked, this, [this] { CloseLineEditor(kLinesEInvoice); });
  return panel;
}

QWidget* TFormMfat3::buildTotalsPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  GroupBox_Totali = new QGroupBox(QStringLiteral(" Totali "));
  GroupBox_Totali->setObjectName(QStringLiteral("GroupBox_Totali"));
  auto* totals = new QGridLayout(GroupBox_Totali);
  for (int i = 0; i < 6; ++i) {
    totals->addWidget(new QLabel(QString::fromUtf8(kTotalCaptions[i])), i % 3, (i / 3) * 2);
    TotalValues[size_t(i)] = new QLabel;
    TotalValues[size_t(i)]->setMinimumWidth(90);
    TotalValues[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(TotalValues[size_t(i)], i % 3, (i / 3) * 2 + 1);
  }
  totals->setRowStretch(3, 1);
  auto* prices = new QGridLayout;
  Label9 = NamedLabel("Label9", QStringLiteral("Prezzo di vendita"));
  Label10 = NamedLabel("Label10", QStringLiteral("Prezzo scontato"));
  prices->addWidget(Label9, 0, 0);
  prices->addWidget(Label10, 1, 0);
  prices->addWidget(NamedLabel("Label15", QStringLiteral("Q.tà attuale")), 2, 0);
  prices->addWidget(NamedLabel("Label16", QStringLiteral("Q.tà minima")), 3, 0);
  prices->addWidget(NamedLabel("Label67", QStringLiteral("Impegnato")), 4, 0);
  auto* checks = new QVBoxLayout;
  checks->addWidget(NamedCheck("CheckBox_ss", QStringLiteral("Sottoscorta")));
  checks->addWidget(NamedCheck("CheckBox_Iva", QStringLiteral("IVA")));
  checks->addWidget(NamedCheck("CheckBox_Nasc", QStringLiteral("Nascondi dati")));
  Label_InfoCli1 = NamedLabel("Label_InfoCli1");
  Label_InfoCli1->setStyleSheet(QStringLiteral("color: red;"));
  checks->addWidget(Label_InfoCli1);
  checks->addStretch(1);
  prices->setRowStretch(5, 1);
  GroupBox_Analisi = new QGroupBox(QStringLiteral(" Per l'analisi dei dati "));
  GroupBox_Analisi->setObjectName(QStringLiteral("GroupBox_Analisi"));
  auto* analysis = new QGridLayout(GroupBox_Analisi);
  for (int i = 0; i < 4; ++i) {
    CategoryLabels[size_t(i)] = new QLabel;
    CategoryLabels[size_t(i)]->setObjectName(QStringLiteral("Label_Cat%1").arg(i + 1));
    CategoryCombos[size_t(i)] = new QComboBox;
    CategoryCombos[size_t(i)]->setMinimumWidth(140);
    analysis->addWidget(CategoryLabels[size_t(i)], i, 0);
    analysis->addWidget(CategoryCombos[size_t(i)], i, 1);
  }
  analysis->setRowStretch(4, 1);
  row->addWidget(GroupBox_Totali);
  row->addLayout(prices);
  row->addLayout(checks);
  row->addWidget(GroupBox_Analisi, 1);
  return page;
}

QWidget* TFormMfat3::buildVariousPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  GroupBox4 = new QGroupBox(QStringLiteral(" Date "));
  GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
  auto* dates = new QGridLayout(GroupBox4);
  dates->addWidget(NamedLabel("Label_Data1", QStringLiteral("Data di Registrazione")), 0, 0);
  auto* date1 = new QLineEdit;
  date1->setObjectName(QStringLiteral("DateTimePicker1"));
  dates->addWidget(date1, 0, 1);
  dates->addWidget(NamedButton("Button_Data1", QStringLiteral("=")), 0, 2);
  dates->addWidget(NamedLabel("Label_Data2", QStringLiteral("Data di Competenza")), 1, 0);
  auto* date2 = new QLineEdit;
  date2->setObjectName(QStringLiteral("DateTimePicker2"));
  dates->addWidget(date2, 1, 1);
  dates->addWidget(NamedButton("Button_Data2", QStringLiteral("=")), 1, 2);
  dates->addWidget(NamedLabel("Label_Pagato"), 2, 0, 1, 3);
  auto* rounding = new QGroupBox(QStringLiteral(" Arrotondamento sui diversi imponibili "));
  auto* roundingLayout = new QVBoxLayout(rounding);
  JvSg_Arrot = new QTableWidget(2, 5);
  JvSg_Arrot->setObjectName(QStringLiteral("JvSg_Arrot"));
  JvSg_Arrot->verticalHeader()->hide();
  JvSg_Arrot->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  JvSg_Arrot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  JvSg_Arrot->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  JvSg_Arrot->setFixedHeight(JvSg_Arrot->horizontalHeader()->sizeHint().height() +
                             2 * JvSg_Arrot->verticalHeader()->defaultSectionSize() + 2 * JvSg_Arrot->frameWidth() + 2);
  roundingLayout->addWidget(JvSg_Arrot);
  auto* totalRounding = new QHBoxLayout;
  totalRounding->addWidget(new QLabel(QStringLiteral("sul totale documento")));
  Edit_ArrtoTot = new QLineEdit;
  Edit_ArrtoTot->setObjectName(QStringLiteral("Edit_ArrtoTot"));
  totalRounding->addWidget(Edit_ArrtoTot);
  roundingLayout->addLayout(totalRounding);
  auto* posting = new QGroupBox(QStringLiteral(" Contabilizzazione "));
  posting->setObjectName(QStringLiteral("GroupBox_Contab"));
  auto* postingLayout = new QVBoxLayout(posting);
  postingLayout->addWidget(NamedLabel("Label_Contab", QStringLiteral("Durante la contabilizzazione aggiornare:")));
  const std::pair<const char*, const char*> boxes[] = {{"CheckBox_Mag", "Magazzino"},
                                                       {"CheckBox_EC", "Estratto Conto"},
                                                       {"CheckBox_PN", "Prima nota contabile"},
                                                       {"CheckBox_Scad", "Scadenze"}};
  for (int i = 0; i < 4; ++i) {
    PostingBoxes[size_t(i)] = NamedCheck(boxes[i].first, QString::fromUtf8(boxes[i].second));
    postingLayout->addWidget(PostingBoxes[size_t(i)]);
    connect(PostingBoxes[size_t(i)], &QCheckBox::toggled, this, [this, name = QString::fromUtf8(boxes[i].first)](bool on) {
      LineEditorSetup().Controls[name].checked = on;
      ApplyPostingOptions();
      ApplyControlStates();
    });
  }
  postingLayout->addWidget(NamedCheck("CheckBox_Conferma", QStringLiteral("Chiedi conferma prima della contabilizzazione")));
  auto* linked = new QGroupBox(QStringLiteral(" Documenti collegati "));
  linked->setObjectName(QStringLiteral("GroupBox5"));
  auto* linkedLayout = new QVBoxLayout(linked);
  linkedLayout->addWidget(NamedLabel("Label37", QStringLiteral("Restano")));
  linkedLayout->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox4);
  left->addWidget(linked);
  row->addLayout(left);
  row->addWidget(rounding, 1);
  row->addWidget(posting);
  return page;
}

QWidget* TFormMfat3::buildDeadlinesPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  auto* group = new QGroupBox(QStringLiteral(" Importi scadenze "));
  group->setObjectName(QStringLiteral("GroupBox_ImpScad"));
  auto* form = new QGridLayout(group);
  form->addWidget(new QLabel(QStringLiteral("Codice scadenze")), 0, 0);
  Edit1 = new QLineEdit;
  Edit1->setObjectName(QStringLiteral("Edit1"));
  form->addWidget(Edit1, 0, 1);
  form->addWidget(NamedButton("Button_ScCl", QStringLiteral("Da anagrafica")), 0, 2);
  form->addWidget(NamedLabel("Label_Scadenzario", QStringLiteral("Scadenzario")), 1, 0);
  auto* schedule = new QSpinBox;
  schedule->setObjectName(QStringLiteral("SpinEdit5"));
  form->addWidget(schedule, 1, 1);
  auto* mode = new QGroupBox(QStringLiteral(" Calcolo rate "));
  mode->setObjectName(QStringLiteral("RadioGroup2"));
  auto* modeLayout = new QHBoxLayout(mode);
  auto* automatic = new QRadioButton(QStringLiteral("automatico"));
  auto* manual = new QRadioButton(QStringLiteral("manuale"));
  automatic->setChecked(true);
  modeLayout->addWidget(automatic);
  modeLayout->addWidget(manual);
  form->addWidget(mode, 2, 0, 1, 3);
  form->addWidget(NamedCheck("CheckBox_BlocScad", QStringLiteral("Blocca il ricalcolo delle scadenze")), 3, 0, 1, 3);
  form->addWidget(NamedLabel("Label_Iva1rata", QStringLiteral("Riporta l’Imposta:")), 4, 0);
  ComboBox_Iva1rata = new QComboBox;
  ComboBox_Iva1rata->setObjectName(QStringLiteral("ComboBox_Iva1rata"));
  ComboBox_Iva1rata->addItems({QStringLiteral("su tutte le rate"), QStringLiteral("solo sulla prima rata"),
                               QStringLiteral("prima rata = imposta")});
  form->addWidget(ComboBox_Iva1rata, 4, 1);
  form->addWidget(NamedCheck("CheckBox_Memo", QStringLiteral("memorizza")), 4, 2);
  Button3_CalcSc = NamedButton("Button3_CalcSc", QStringLiteral("Calcola"));
  form->addWidget(Button3_CalcSc, 5, 0);
  JvSg_scad = new QTableView;
  JvSg_scad->setObjectName(QStringLiteral("JvSg_scad"));
  core::ApplyGridStyle(*JvSg_scad);
  JvSg_scad->setItemDelegate(new EditorCellPainter(JvSg_scad, true));
  JvSg_scad->verticalHeader()->hide();
  JvSg_scad->setModel(&DeadlineGrid());
  row->addWidget(group);
  row->addWidget(JvSg_scad, 1);
  connect(automatic, &QRadioButton::toggled, this, [this](bool on) {
    LineEditorDeadlines().AutomaticCalculation = on;
    Button3_CalcSc->setVisible(IsInstalmentButtonVisible(true, on, Edit1->text()));
  });
  connect(ComboBox_Iva1rata, &QComboBox::currentIndexChanged, this, [](int index) {
    LineEditorDeadlines().VatChoice = std::max(index, 0);
    ComputeInstalments(true, false);
  });
  connect(Button3_CalcSc, &QPushButton::clicked, this, [] { ComputeInstalments(true, true); });
  return page;
}

QWidget* TFormMfat3::buildOptionsPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(NamedCheck("CheckBox_RicParz", QStringLiteral("Ricerca con parte del codice")));
  boxes->addWidget(NamedCheck("CheckBox_RicDesc", QStringLiteral("Ricerca con parte della descrizione")));
  boxes->addWidget(NamedCheck("CheckBox_RicQm0", QStringLiteral("Ricerca solo i prodotti con quantità > 0")));
  boxes->addWidget(NamedCheck("CheckBox_InsNvo", QStringLiteral("Inserisci un nuovo Articolo se il codice digitato non esiste")));
  boxes->addWidget(NamedCheck("CheckBox_CalTot", QStringLiteral("Calcola il totale complessivo che si avrà nella stampa")));
  boxes->addWidget(NamedCheck("CheckBox_ModImp", QStringLiteral("Quando si modifica l'importo ricalcolare ... ")));
  auto* modes = new QHBoxLayout;
  auto* discount = new QRadioButton(QStringLiteral("lo Sconto"));
  discount->setObjectName(QStringLiteral("RadioButton_ModImpSc"));
  auto* price = new QRadioButton(QStringLiteral("il Prezzo"));
  price->setObjectName(QStringLiteral("RadioButton_ModImpPr"));
  modes->addWidget(discount);
  modes->addWidget(price);
  modes->addWidget(NamedCheck("CheckBox_ModImpSc2", QStringLiteral("10+5...")));
  modes->addStretch(1);
  boxes->addLayout(modes);
  boxes->addStretch(1);
  RichEdit1p = new QTextEdit;
  RichEdit1p->setObjectName(QStringLiteral("RichEdit1p"));
  RichEdit1p->setReadOnly(true);
  row->addLayout(boxes);
  row->addWidget(RichEdit1p, 1);
  return page;
}

void TFormMfat3::ApplyControlStates() {
  for (auto it = LineEditorSetup().Controls.cbegin(); it != LineEditorSetup().Controls.cend(); ++it) {
    const ControlState& s = it.value();
    if (it.key().startsWith(QLatin1String("TabSheet_"))) {
      for (int i = 0; i < PageControl1->count(); ++i) {
        if (PageControl1->widget(i)->objectName() == it.key() && s.visible) PageControl1->setTabVisible(i, *s.visible);
      }
      continue;
    }
    if (auto* a = findChild<QAction*>(it.key())) {
      if (s.visible) a->setVisible(*s.visible);
      if (s.enabled) a->setEnabled(*s.enabled);
      if (s.caption) a->setText(*s.caption);
      if (s.hint) a->setToolTip(*s.hint);
      if (s.checked) {
        a->setCheckable(true);
        a->setChecked(*s.checked);
      }
      continue;
    }
    auto* w = findChild<QWidget*>(it.key());
    if (!w) continue;
    if (s.visible) w->setVisible(*s.visible);
    if (s.enabled) w->setEnabled(*s.enabled);
    if (s.hint) w->setToolTip(*s.hint);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (s.caption) b->setText(*s.caption);
      if (s.checked) {
        const QSignalBlocker quiet(b);
        b->setChecked(*s.checked);
      }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (s.caption) l->setText(*s.caption);
      if (s.textColour) {
        l->setStyleSheet(*s.textColour < 0 ? QString()
                                           : QStringLiteral("color: %1;").arg(core::ColourFromWindows(*s.textColour).name()));
      }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (s.caption) g->setTitle(*s.caption);
    }
  }
}

void TFormMfat3::ShowPreparedDocument() {
  closeCode_ = 0;
  JvSg->setModel(&EditorLines());
  JvSg_scad->setModel(&DeadlineGrid());
  disconnect(linesEdited_);
  linesEdited_ = connect(&EditorLines(), &QAbstractItemModel::dataChanged, this,
                         [this](const QModelIndex& from, const QModelIndex&) { lineEdited(from.row() + 1); });
  JvSg->setColumnHidden(kRowStateColumn, true);
  JvSg->setColumnHidden(kBillColumn, true);
  ApplyControlStates();
  // The posting group shows only with its label (the posting kinds).
  findChild<QWidget*>(QStringLiteral("GroupBox_Contab"))->setVisible(IsControlVisible(QStringLiteral("Label_Contab")));
  setWindowTitle(LineEditorSetup().Title);
  const int start = LineEditorSetup().StartPage;
  for (int i = 0; i < PageControl1->count(); ++i) {
    if (PageControl1->widget(i)->objectName() == EditorPageName(start)) PageControl1->setCurrentIndex(i);
  }
  const RoundingGrid rounding = FillRoundingGrid(documents::DocHeader());
  JvSg_Arrot->setHorizontalHeaderLabels(rounding.rows[0]);
  for (int r = 1; r < 3; ++r) {
    for (int c = 0; c < 5; ++c) JvSg_Arrot->setItem(r - 1, c, new QTableWidgetItem(rounding.rows[size_t(r)][c]));
  }
  Edit_ArrtoTot->setText(rounding.totalRounding);
  Edit1->setText(QString::number(documents::DocHeader().COPASC9));
  const bool vatBox = IsFirstInstalmentVatBoxVisible(Edit1->text(), documents::DocHeader().SplitPaymentOk);
  for (QWidget* w : {static_cast<QWidget*>(ComboBox_Iva1rata), findChild<QWidget*>(QStringLiteral("Label_Iva1rata")),
                     findChild<QWidget*>(QStringLiteral("CheckBox_Memo"))})
    w->setVisible(vatBox);
  Button3_CalcSc->setVisible(IsInstalmentButtonVisible(true, LineEditorDeadlines().AutomaticCalculation, Edit1->text()));
  for (int i = 0; i < 4; ++i) {
    const bool shown = masters::FillCategoryCombo(*CategoryCombos[size_t(i)], kComboLists[i], 0, false, true);
    CategoryLabels[size_t(i)]->setVisible(shown);
  }
  disconnect(rowChanged_);
  rowChanged_ = connect(JvSg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                        [this](const QModelIndex& current) { ShowRowCategories(current.row() + 1); });
  ShowTotals();
  position_ = core::RestoreWindowPosition(*this, QStringLiteral("FormMfat3"));
  sizeColumns();
  core::SetCurrentGridCell(*JvSg, 1, 1);
}

void TFormMfat3::ShowRowCategories(int row) {
  for (int i = 0; i < 4; ++i) {
    const int list = kComboLists[i];
    const int n = masters::ParseCategoryNumber(EditorLines().field(kFieldCategory6 + i, row));
    QComboBox& combo = *CategoryCombos[size_t(i)];
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(n > 0 ? combo.findText(masters::FormatCategoryItem(list, n, 0)) : -1);
  }
}

void TFormMfat3::ShowTotals() {
  const GridTotalsState& t = GridTotals();
  const int code = core::SystemData().TotalsFormat;
  const double values[] = {t.GridTaxable, t.GridVat, t.GridExempt, t.GridDiscount, t.GridWithholding,
                           t.GridDocumentTotal};
  for (int i = 0; i < 6; ++i) TotalValues[size_t(i)]->setText(core::FormatNumber(code, false, values[i]));
}

void TFormMfat3::sizeColumns() {
  const std::array<int, kEditorGridColumns> widths =
      EditorColumnWidths(JvSg->viewport()->width(), EditorColumns().MayShowCosts);
  for (int c = 0; c < kEditorGridColumns; ++c) {
    const QString title = EditorLines().cell(c, 0);
    JvSg->setColumnWidth(c, std::max(widths[size_t(c)], title.isEmpty() ? 0 : core::HeaderTitleWidth(JvSg->horizontalHeader(), title)));
  }
  const std::array<int, 4> deadlines = DeadlineColumnWidths(JvSg_scad->viewport()->width());
  for (int c = 0; c < 4; ++c) {
    const QString title = DeadlineGrid().cell(c, 0);
    JvSg_scad->setColumnWidth(c, std::max(deadlines[size_t(c)], core::HeaderTitleWidth(JvSg_scad->horizontalHeader(), title)));
  }
}

void TFormMfat3::lineEdited(int row) {
  if (recalculating_) return;
  recalculating_ = true;
  RecalcRowFormulas(EditorLines(), row);
  ComputeGridTotals();
  RefreshRowCommands();
  ApplyControlStates();
  ShowTotals();
  recalculating_ = false;
}

void TFormMfat3::CloseLineEditor(int code) {
  closeCode_ = code;
  close();
}

void TFormMfat3::closeEvent(QCloseEvent* event) {
  if (closeCode_ == 0) closeCode_ = kLinesClose;
  core::KeepWindowPosition(*this, QStringLiteral("FormMfat3"), position_);
  QDialog::closeEvent(event);
}

void TFormMfat3::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(EditorTabWidth(width()) - 16));
  sizeColumns();
}

}  // namespace entry
