// TFormRicer: the search dialog's widgets, and the commands that turn into calls of the search.
#include "masters/forms/search_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_sort.h"
#include "core/help_window.h"
#include "core/window_colours.h"
#include "masters/forms/photo_frame.h"
#include "masters/forms/results_grid.h"
#include "masters/quick_search.h"
#include "masters/record_photos.h"
#include "masters/search.h"
#include "masters/search_captions.h"
#include "masters/search_conditions.h"
#include "masters/search_parameters.h"
#include "masters/search_photos.h"
#include "masters/search_results.h"
#include "masters/search_run.h"
#include "masters/search_services.h"
#include "masters/search_state.h"
#include "masters/search_widths.h"
#include "storage/archive_names.h"

namespace masters {

namespace search_form_detail {

// With a null layout the button is created only as a child of parent and the caller places it, as
// for those that need a grid cell of their own.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QLayout* layout) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  if (layout) layout->addWidget(b);
  return b;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, QLayout* layout) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromLatin1(name));
  if (layout) layout->addWidget(c);
  return c;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// The list is rebuilt only when its texts differ, since clearing it also moves the current index
// and emits signals. The index is held between -1 and the last item, so an empty list ends at -1.
// Callers set updating_ around it.
void SetComboItems(QComboBox* combo, const QStringList& items, int index) {
  bool same = combo->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
  if (!same) {
    combo->clear();
    combo->addItems(items);
  }
  combo->setCurrentIndex(std::clamp(index, -1, int(items.size()) - 1));
}

void SetLabelColour(QLabel* label, bool plain) {
  label->setStyleSheet(plain ? QStringLiteral("color: navy") : QStringLiteral("color: red"));
}

}  // namespace search_form_detail

using namespace search_form_detail;

// All widgets are created before the signals are connected, because the handlers reach across the
// whole dialog: a tick box refreshes the grid, the photo panel and the menus. The window is
// installed as the search's dialog only at the end, when a call from the search finds everything
// in place.
TFormRicer::TFormRicer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRicer"));
  setWindowTitle(QStringLiteral("Ricerca"));
  resize(1340, 690);  // the room of a small office screen: more of the results in view
  // Runs after the resize, so that the wished size is what gets fitted to the screen.
  core::FitWindowToScreen(*this);
  auto* outer = new QVBoxLayout(this);

  Panel_ric = new QWidget(this);
  Panel_ric->setObjectName(QStringLiteral("Panel_ric"));
  auto* top = new QHBoxLayout(Panel_ric);
  auto* quick = new QGroupBox(QStringLiteral(" Ric. veloce "), Panel_ric);
  quick->setObjectName(QStringLiteral("GroupBox_rs"));
  auto* quickLayout = new QVBoxLayout(quick);
  BitBtn9 = MakeButton(quick, "BitBtn9", QStringLiteral("Vis. tutti"), quickLayout);
  Button_RicGruppi = MakeButton(quick, "Button_RicGruppi", QStringLiteral("Gruppi"), quickLayout);
  Button_disb = MakeButton(quick, "Button_disb", QStringLiteral("D. Base"), quickLayout);
  Button_RicRapida = MakeButton(quick, "Button_RicRapida", QStringLiteral("Rapida"), quickLayout);
  top->addWidget(quick);

  auto* advanced = new QGroupBox(QStringLiteral(" Ricerca avanzata "), Panel_ric);
  advanced->setObjectName(QStringLiteral("GroupBox_ir"));
  auto* grid = new QGridLayout(advanced);
  Label1 = MakeLabel(advanced, "Label1", QStringLiteral("campo"));
  Label2 = MakeLabel(advanced, "Label2", QStringLiteral("condizione"));
  Label7 = MakeLabel(advanced, "Label7", QStringLiteral("valore"));
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(Label7, 0, 2);
  // A QLabel has no clicked signal; eventFilter catches the mouse release on it.
  Label7->installEventFilter(this);
  // Grid row 0 holds the titles, so term 0 stands in row 1 and term 2 in row 3.
  for (int t = 0; t < 3; ++t) buildTermRow(t, grid, t + 1);
  grid->setColumnStretch(2, 1);  // the value boxes take the room left
  // Created without a layout and placed in column 4 further down, each beside the term after which
  // it opens the next.
  Button_and = MakeButton(advanced, "Button_and", QStringLiteral("+"), nullptr);
  Button_and3 = MakeButton(advanced, "Button_and3", QStringLiteral("+"), nullptr);
  for (QPushButton* b : {Button_and, Button_and3})
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QLatin1Char('+')) + 20);
  grid->addWidget(Button_and, 1, 4);
  grid->addWidget(Button_and3, 2, 4);
  Label_tutti = MakeButton(advanced, "Label_tutti", QStringLiteral("T u t t i    i    c a m p i"), nullptr);
  Label_tutti->setFlat(true);
  // Shares grid row 2 with the second term. refreshControls shows it only while that term is
  // hidden, so the two never overlap.
  grid->addWidget(Label_tutti, 2, 0, 1, 3);

  RadioGroup_gia = new QGroupBox(QStringLiteral(" Giacenza "), advanced);
  RadioGroup_gia->setObjectName(QStringLiteral("RadioGroup_gia"));
  auto* stockLayout = new QVBoxLayout(RadioGroup_gia);
  const QStringList stockItems = {QStringLiteral("qualsiasi"), QStringLiteral("solo > 0")};
  // The position in the array is the value of stockChoice: 0 for any stock, 1 for more than zero.
  for (int i = 0; i < 2; ++i)
    stockLayout->addWidget(stockButtons[size_t(i)] = new QRadioButton(stockItems[i], RadioGroup_gia));
  RadioGroup1_Attv = new QGroupBox(QStringLiteral(" Attivi "), advanced);
  RadioGroup1_Attv->setObjectName(QStringLiteral("RadioGroup1_Attv"));
  auto* activeLayout = new QVBoxLayout(RadioGroup1_Attv);
  // The order must match activeChoice, which readControls and refreshControls use as an index: 0
  // si, 1 no, 2 tutti.
  const QStringList activeItems = {QStringLiteral("si"), QStringLiteral("no"), QStringLiteral("tutti")};
  for (int i = 0; i < 3; ++i)
    activeLayout->addWidget(activeButtons[size_t(i)] = new QRadioButton(activeItems[i], RadioGroup1_Attv));
  grid->addWidget(RadioGroup_gia, 0, 5, 4, 1);
  grid->addWidget(RadioGroup1_Attv, 0, 6, 4, 1);

  auto* searchButtons = new QVBoxLayout;
  BitBtn1 = MakeButton(advanced, "BitBtn1", QStringLiteral("Ricerca su archivio"), searchButtons);
  BitBtn2 = MakeButton(advanced, "BitBtn2", QStringLiteral("Ricerca su tabella"), searchButtons);
  Button_RicAll = MakeButton(advanced, "Button_RicAll", QStringLiteral("*"), searchButtons);
  Button_RicAll->setToolTip(
      QStringLiteral("Ricerca su tutto l’archivio il valore inserito eliminando tutti i filtri impostati"));
  Button_Inc = MakeButton(advanced, "Button_Inc", QStringLiteral("Incolla"), searchButtons);
  Button_IncVai = MakeButton(advanced, "Button_IncVai", QStringLiteral("Incolla e vai"), searchButtons);
  grid->addLayout(searchButtons, 0, 7, 4, 1);

  auto* panel2 = new QWidget(advanced);
  panel2->setObjectName(QStringLiteral("Panel2"));
  auto* panel2Layout = new QHBoxLayout(panel2);
  CheckBox1 = MakeCheck(panel2, "CheckBox1", QStringLiteral("Seleziona un solo"), panel2Layout);
  BitBtn_Prec = MakeButton(panel2, "BitBtn_Prec", QStringLiteral("<< Prec."), panel2Layout);
  BitBtn_Prec->setToolTip(QStringLiteral("Mostra Precedente Ricerca"));
  BitBtn_Succ = MakeButton(panel2, "BitBtn_Succ", QStringLiteral("Succ. >>"), panel2Layout);
  BitBtn_Succ->setToolTip(QStringLiteral("Mostra Ricerca Successiva"));
  Button_SavConf = MakeButton(panel2, "Button_SavConf", QStringLiteral("Memorizza"), panel2Layout);
  Button_SavConf->setToolTip(QStringLiteral("Memorizza gli attuali Parametri"));
  Button_LegConf = MakeButton(panel2, "Button_LegConf", QStringLiteral("Carica"), panel2Layout);
  Button_LegConf->setToolTip(QStringLiteral("Carica i Parametri memorizzati"));
  Button_DefConf = MakeButton(panel2, "Button_DefConf", QStringLiteral("Default"), panel2Layout);
  Button_DefConf->setToolTip(
      QStringLiteral("Carica i parametri della ricerca \"Default\" precedentemente memorizzata"));
  CheckBox_RicA1 = MakeCheck(panel2, "CheckBox_RicA1", QStringLiteral("Ricerca solo lettere e numeri"), panel2Layout);
  CheckBox_Blocca = MakeCheck(panel2, "CheckBox_Blocca", QStringLiteral("Blocca"), panel2Layout);
  grid->addWidget(panel2, 4, 0, 1, 8);
  top->addWidget(advanced, 1);
  outer->addWidget(Panel_ric);

  Label8 = MakeLabel(this, "Label8", QString());
  outer->addWidget(Label8);
  auto* middle = new QHBoxLayout;
  DrawGrid1 = new TResultsGrid(this);
  middle->addWidget(DrawGrid1, 1);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto* page2 = new QWidget;
  page2->setObjectName(QStringLiteral("TabSheet2"));
  auto* p2 = new QVBoxLayout(page2);
  p2->setSpacing(3);  // the page's column of buttons fits a laptop's screen
  Label3 = MakeLabel(page2, "Label3", QString());
  Label5 = MakeLabel(page2, "Label5", QString());
  Label4 = MakeLabel(page2, "Label4", QStringLiteral("Selezionati:"));
  Label6 = MakeLabel(page2, "Label6", QString());
  Label_Tempo = MakeLabel(page2, "Label_Tempo", QString());
  Label_Pos = MakeLabel(page2, "Label_Pos", QString());
  // Found above, then "Selezionati:" with its count, then the time beside the cell position.
  p2->addWidget(Label3);
  p2->addWidget(Label5);
  for (const auto& [left, right] : {std::pair{Label4, Label6}, std::pair{Label_Tempo, Label_Pos}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(right, 1);
    p2->addLayout(row);
  }
  SpeedButton1 = MakeButton(page2, "SpeedButton1", QStringLiteral("Seleziona"), p2);
  // "Nuovo" with the small picture button of the bill-of-materials tree beside it.
  auto* newRow = new QHBoxLayout;
  SpeedButton3 = MakeButton(page2, "SpeedButton3", QStringLiteral("Nuovo"), newRow);
  SpeedButton6 = MakeButton(page2, "SpeedButton6", QString(), newRow);
  SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  SpeedButton6->setToolTip(QStringLiteral("Grafico dell'esplosione della Distinta Base"));
  SpeedButton6->setFixedWidth(SpeedButton6->sizeHint().height() + 8);
  newRow->setStretch(0, 1);
  p2->addLayout(newRow);
  BitBtn4 = MakeButton(page2, "BitBtn4", QStringLiteral("Annulla"), p2);
  BitBtn6 = MakeButton(page2, "BitBtn6", QStringLiteral("Catalogo"), p2);
  JvXPButton1 = MakeButton(page2, "JvXPButton1", QStringLiteral("Parametri"), p2);
  GroupBox2 = new QGroupBox(QStringLiteral(" Seleziona "), page2);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* choose = new QVBoxLayout(GroupBox2);
  choose->setSpacing(3);
  BitBtn3 = MakeButton(GroupBox2, "BitBtn3", QStringLiteral("Ok elemento attivo"), choose);
  BitBtn5 = MakeButton(GroupBox2, "BitBtn5", QStringLiteral("Tutti tab."), choose);
  BitBtn7 = MakeButton(GroupBox2, "BitBtn7", QStringLiteral("Tutto l'archivio"), choose);
  p2->addWidget(GroupBox2);
  auto* find = new QGroupBox(QStringLiteral(" Trova "), page2);
  auto* findLayout = new QVBoxLayout(find);
  findLayout->setSpacing(3);
  Button_trovE = MakeButton(find, "Button_trovE", QStringLiteral("Trova ..."), findLayout);
  Button_succE = MakeButton(find, "Button_succE", QStringLiteral("Trova successivo"), findLayout);
  // There is nothing to continue from until a first search for a phrase has found something;
  // Button_succEClick then sets the state.
  Button_succE->setEnabled(false);
  p2->addWidget(find);
  Button_OptCol = MakeButton(page2, "Button_OptCol", QStringLiteral("Ottimizza larghezza colonne"), p2);
  Button_Ord = MakeButton(page2, "Button_Ord", QStringLiteral("Ordina i risultati"), p2);
  p2->addStretch();
  // The column of buttons scrolls on a screen too low for it, so the window keeps within the screen.
  PageControl1->addTab(core::ScrollingPage(page2), QStringLiteral("Ricerca"));

  auto* page1 = new QWidget;
  page1->setObjectName(QStringLiteral("TabSheet1"));
  auto* p1 = new QVBoxLayout(page1);
  auto* params = new QGroupBox(QStringLiteral(" Parametri er la ricerca "), page1);
  params->setObjectName(QStringLiteral("GroupBox1"));
  auto* pl = new QVBoxLayout(params);
  CheckBox_VisFoto = MakeCheck(params, "CheckBox_VisFoto", QStringLiteral("Visualizza Foto"), pl);
  CheckBox_VisColr = MakeCheck(params, "CheckBox_VisColr", QStringLiteral("Visualizza Colori"), pl);
  CheckBox3 = MakeCheck(params, "CheckBox3", QStringLiteral("Visualizza Risultati"), pl);
  CheckBox_RicCat = MakeCheck(params, "CheckBox_RicCat", QStringLiteral("Attiva Ricerca per Gruppi"), pl);
  CheckBox_dpl =
      MakeCheck(params, "CheckBox_dpl", QStringLiteral("Nella ricerca dei duplicati visualizza anche l'originale"), pl);
  CheckBox2 = MakeCheck(params, "CheckBox2", QStringLiteral("Vai all'inizio dopo ogni ricerca"), pl);
  CheckBox_Otmz =
      MakeCheck(params, "CheckBox_Otmz", QStringLiteral("Ottimizza la larghezza delle colonne ad ogni ricerca"), pl);
  CheckBox_VisArtCmp =
      MakeCheck(params, "CheckBox_VisArtCmp", QStringLiteral("Vis. Articoli Composti con giacenza = 0"), pl);
  CheckBox4 = MakeCheck(params, "CheckBox4", QStringLiteral("Seleziona se trovato uno solo"), pl);
  Button_InsFoto = MakeButton(params, "Button_InsFoto", QStringLiteral("Inserisci Foto"), pl);
  Button_ExpFoto = MakeButton(params, "Button_ExpFoto", QStringLiteral("Esporta Foto"), pl);
  p1->addWidget(params);
  JvXPButton2 = MakeButton(page1, "JvXPButton2", QStringLiteral("OK"), p1);
  p1->addStretch();
  PageControl1->addTab(core::ScrollingPage(page1), QStringLiteral("Parametri"));
  middle->addWidget(PageControl1);
  outer->addLayout(middle, 1);

  // The photo of the current row floats over the grid's right side.
  Panel_VisFoto = new QWidget(this);
  Panel_VisFoto->setObjectName(QStringLiteral("Panel_VisFoto"));
  Panel_VisFoto->setAutoFillBackground(true);
  auto* photoLayout = new QVBoxLayout(Panel_VisFoto);
  photoLayout->setContentsMargins(2, 2, 2, 2);
  FrameVsFt1 = new TFrameVsFt(Panel_VisFoto);
  FrameVsFt1->setObjectName(QStringLiteral("FrameVsFt1"));
  photoLayout->addWidget(FrameVsFt1);
  // No layout manages this panel, so it needs a size of its own; placePhotoPanel works out its
  // position from it.
  Panel_VisFoto->setFixedSize(240, 220);
  Panel_VisFoto->hide();
  // Comes after the check boxes and the term rows, because the menu copies the text of CheckBox1
  // and connects an entry to the first term's table button.
  buildMenus();

  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("PopupMenu1"));
  // An entry with a null slot is connected to the marking of the current row in the loop below;
  // the others call the same methods as the buttons and the menu bar.
  const std::pair<const char*, void (TFormRicer::*)()> items[] = {
      {"Seleziona riga attiva", nullptr},
      {"Copia", &TFormRicer::Copia1Click},
      {"Ordina i risultati", &TFormRicer::Button_OrdClick},
      {"Ottimizza larghezza colonne", &TFormRicer::Button_OptColClick},
      {"Larghezza colonne di default", &TFormRicer::Larghezzacolonnedidefault2Click},
      {"Analisi dati campo", &TFormRicer::Analisidaticampo1Click},
      {"Crea tabella ass. al campo", &TFormRicer::Creatabellaassalcampo1Click},
      {"Assegna valore = \"Dato\" attivo", &TFormRicer::AssegnavaloreDatoattivo1Click},
      {"Ricerca il \"Dato\" attivo su tutti", &TFormRicer::RicercaquestoDato1Click},
      {"Visualizza Foto", &TFormRicer::VisualizzaFoto1Click},
  };
  for (const auto& [caption, slot] : items) {
    QAction* action = popup->addAction(QString::fromUtf8(caption));
    if (slot) {
      connect(action, &QAction::triggered, this, slot);
    } else {
      connect(action, &QAction::triggered, this, [this] {
        // The mark is toggled directly here, without the grid's markToggled signal, so afterMarks
        // has to be called by hand.
        ToggleRowMark(DrawGrid1->currentGridRow());
        afterMarks();
      });
    }
  }
  DrawGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DrawGrid1, &QWidget::customContextMenuRequested, this,
          [popup, this](const QPoint& p) { popup->popup(DrawGrid1->viewport()->mapToGlobal(p)); });

  connect(BitBtn1, &QPushButton::clicked, this, &TFormRicer::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormRicer::BitBtn2Click);
  connect(BitBtn9, &QPushButton::clicked, this, &TFormRicer::BitBtn9Click);
  connect(Button_RicAll, &QPushButton::clicked, this, &TFormRicer::Button_RicAllClick);
  connect(Button_Inc, &QPushButton::clicked, this, &TFormRicer::Button_IncClick);
  connect(Button_IncVai, &QPushButton::clicked, this, &TFormRicer::Button_IncVaiClick);
  connect(Button_and, &QPushButton::clicked, this, &TFormRicer::Button_andClick);
  connect(Button_and3, &QPushButton::clicked, this, &TFormRicer::Button_and3Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormRicer::BitBtn3Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormRicer::BitBtn5Click);
  connect(BitBtn7, &QPushButton::clicked, this, &TFormRicer::BitBtn7Click);
  connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFormRicer::SpeedButton1Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TFormRicer::SpeedButton3Click);
  connect(SpeedButton6, &QPushButton::clicked, this, &TFormRicer::SpeedButton6Click);
  connect(Button_Ord, &QPushButton::clicked, this, &TFormRicer::Button_OrdClick);
  connect(Button_OptCol, &QPushButton::clicked, this, &TFormRicer::Button_OptColClick);
  connect(Button_trovE, &QPushButton::clicked, this, &TFormRicer::Button_trovEClick);
  connect(Button_succE, &QPushButton::clicked, this, &TFormRicer::Button_succEClick);
  // Page 1 holds the parameters and page 0 the search commands; the OK button of the parameters
  // leads back.
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(1); });
  connect(JvXPButton2, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(0); });
  connect(Label_tutti, &QPushButton::clicked, this, [this] {
    // Field 0 stands for all the fields. The state is written first, then the chooser, whose
    // change runs onChooserChanged and reads the same 0 back.
    Search().controls.terms[0].fieldIndex = 0;
    terms[0].field->setCurrentIndex(0);
  });
  const std::pair<QPushButton*, void (TFormRicer::*)()> commands[] = {
      {Button_RicGruppi, &TFormRicer::Button_RicGruppiClick}, {Button_disb, &TFormRicer::Button_disbClick},
      {Button_RicRapida, &TFormRicer::Button_RicRapidaClick}, {BitBtn6, &TFormRicer::BitBtn6Click},
      {BitBtn_Prec, &TFormRicer::BitBtn_PrecClick},           {BitBtn_Succ, &TFormRicer::BitBtn_SuccClick},
      {Button_SavConf, &TFormRicer::Button_SavConfClick},     {Button_LegConf, &TFormRicer::Button_LegConfClick},
      {Button_DefConf, &TFormRicer::Button_DefConfClick},     {Button_InsFoto, &TFormRicer::Button_InsFotoClick},
      {Button_ExpFoto, &TFormRicer::Button_ExpFotoClick}};
  for (const auto& [button, slot] : commands) connect(button, &QPushButton::clicked, this, slot);
  // The dialog's "Visualizza Foto" and the frame's own box stay equal.
  connect(CheckBox_VisFoto, &QCheckBox::toggled, this, [this](bool on) {
    // A box that already has the value is left alone, so the two handlers stop after one exchange.
    if (FrameVsFt1->CheckBox_VisFoto->isChecked() != on) FrameVsFt1->CheckBox_VisFoto->setChecked(on);
    layOutPhotoPanel();
  });
  connect(FrameVsFt1->CheckBox_VisFoto, &QCheckBox::toggled, this, [this](bool on) {
    if (CheckBox_VisFoto->isChecked() != on) CheckBox_VisFoto->setChecked(on);
  });
  for (QCheckBox* c : {CheckBox1, CheckBox_RicA1, CheckBox_Blocca, CheckBox_VisFoto, CheckBox_VisColr, CheckBox3,
                       CheckBox_RicCat, CheckBox_dpl, CheckBox2, CheckBox_Otmz, CheckBox_VisArtCmp, CheckBox4})
    connect(c, &QCheckBox::toggled, this, [this] {
      // refreshControls sets these boxes from the state with updating_ on. Without this test its
      // first change would read the boxes back while the rest still show old values.
      if (updating_) return;
      readControls();
      refreshControls();
      // The rows have not changed, only how they may be painted, so a repaint is enough.
      DrawGrid1->gridModel()->refreshCells();
    });
  // One choice emits toggled twice, for the button going off and for the one going on.
  // readControls reads the whole group, so the last of the two calls leaves the state right.
  for (QRadioButton* r : {stockButtons[0], stockButtons[1], activeButtons[0], activeButtons[1], activeButtons[2]})
    connect(r, &QRadioButton::toggled, this, [this] {
      if (!updating_) readControls();
    });

  connect(DrawGrid1, &TResultsGrid::markToggled, this, &TFormRicer::afterMarks);
  // The current row's background differs from the others, so the cells are repainted on each
  // click, and the photo follows the new row.
  connect(DrawGrid1, &TResultsGrid::cellClicked, this, [this] {
    updatePosLabel();
    refreshControls();
    DrawGrid1->gridModel()->refreshCells();
    showRowPhoto();
  });
  connect(DrawGrid1, &TResultsGrid::headerFieldChosen, this, [this](int column) {
    // The last term shown takes the clicked field. Result column 2 is the first field of the list,
    // so column 5 gives fieldIndex 4; position 0 is kept for all the fields.
    const int term = Search().thirdTermShown ? 2 : Search().secondTermShown ? 1 : 0;
    Search().controls.terms[size_t(term)].fieldIndex = column - 1;
    Search().grid.highlightedColumn = column;
    refreshControls();  // the chooser shows the column's field before its change reads it back
    onChooserChanged();
  });
  connect(DrawGrid1, &TResultsGrid::typedCharacter, this, [this](const QString& text) {
    // Typing in the grid starts a new value in the last term shown. The character replaces what
    // the box held, and with the focus moved there the next keys go on in the box. When the first
    // term takes no value the key is dropped.
    if (terms[0].value->isHidden()) return;
    const int term = Search().thirdTermShown ? 2 : Search().secondTermShown ? 1 : 0;
    terms[size_t(term)].value->setCurrentText(text);
    terms[size_t(term)].value->setFocus();
  });
  connect(DrawGrid1, &TResultsGrid::rightButtonOnCell, this, &TFormRicer::assignActiveCell);
  // Measured here, before refreshControls has hidden any term row, so it is the height with all
  // three terms. Button_and3Click derives the lower height from it.
  fullPanelHeight_ = Panel_ric->sizeHint().height();
  InstallSearchDialog(this);
  // Return has its own uses here: in the grid it marks the row, and in a value box it starts the
  // search. A button that also answered it would act a second time.
  core::InvioPressesNothing(*this);
}

// The installed dialog is cleared only when it is still this one, so a window installed later is
// not taken away.
TFormRicer::~TFormRicer() {
  if (InstalledSearchDialog() == this) InstallSearchDialog(nullptr);
}

// Builds the row of one term, 0 to 2. The suffix keeps the object names of the three rows apart,
// and the widgets go into columns 0 to 3 of the given grid row.
void TFormRicer::buildTermRow(int term, QGridLayout* layout, int row) {
  static const char* const kSuffix[] = {"", "_and", "_and3"};
  TermRow& t = terms[size_t(term)];
  QWidget* parent = layout->parentWidget();
  t.field = new QComboBox(parent);
  t.field->setObjectName(QStringLiteral("ComboBox3_campo") + QLatin1String(kSuffix[term]));
  t.field->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the longest field name stays whole
  t.condition = new QComboBox(parent);
  t.condition->setObjectName(QStringLiteral("ComboBox1_condz") + QLatin1String(kSuffix[term]));
  for (int i = 0; i < kConditionCount; ++i) t.condition->addItem(SearchConditionCaption(i));
  t.value = new QComboBox(parent);
  t.value->setObjectName(QStringLiteral("ComboBox2_sRic") + QLatin1String(kSuffix[term]));
  t.value->setEditable(true);
  // Without this Qt would add the typed text to the list on Return; the list is filled by
  // refreshControls from the recent values alone.
  t.value->setInsertPolicy(QComboBox::NoInsert);
  t.table = new QToolButton(parent);
  t.table->setObjectName(QStringLiteral("SpeedButton2") + QLatin1String(kSuffix[term]));
  t.table->setText(QStringLiteral("..."));
  t.table->setToolTip(QStringLiteral("Visualizza tabella associata al campo"));
  layout->addWidget(t.field, row, 0);
  layout->addWidget(t.condition, row, 1);
  layout->addWidget(t.value, row, 2);
  layout->addWidget(t.table, row, 3);
  connect(t.field, &QComboBox::currentIndexChanged, this, &TFormRicer::onChooserChanged);
  connect(t.condition, &QComboBox::currentIndexChanged, this, &TFormRicer::onChooserChanged);
  // The line edit exists only because the box was made editable above, so this connection must
  // stay after that call.
  connect(t.value->lineEdit(), &QLineEdit::returnPressed, this, &TFormRicer::BitBtn1Click);
  connect(t.table, &QToolButton::clicked, this, [this, term] {
    // The table to open depends on the field chosen, so the state is brought up to date first.
    readControls();
    SearchState& s = Search();
    const SearchTermRow& r = s.controls.terms[size_t(term)];
    // Position 0 means all the fields and has no table of its own; a position beyond the archive's
    // list is refused before it is turned into a field number.
    if (r.fieldIndex <= 0 || r.fieldIndex > SearchListCount(s.archive)) return;
    QString value = r.value;
    // Works on a copy of the value, so when nothing is picked the term keeps the one it had.
    if (PickFieldTableValue(FieldOfListPosition(s.archive, r.fieldIndex), value)) {
      s.controls.terms[size_t(term)].value = value;
      refreshControls();
    }
  });
}

// Copies the widgets into the search state; refreshControls goes the other way. The commands that
// work with the terms call it first, since a typed value stays only in its box until then. While
// updating_ is on it does nothing, or a half-filled dialog would overwrite the state.
void TFormRicer::readControls() {
  if (updating_) return;
  SearchControls& c = Search().controls;
  for (int t = 0; t < 3; ++t) {
    // An empty chooser reports -1, which becomes 0.
    c.terms[size_t(t)].fieldIndex = std::max(0, terms[size_t(t)].field->currentIndex());
    c.terms[size_t(t)].conditionIndex = std::max(0, terms[size_t(t)].condition->currentIndex());
    c.terms[size_t(t)].value = terms[size_t(t)].value->currentText();
  }
  c.singleSelection = CheckBox1->isChecked();
  c.onlyLettersDigits = CheckBox_RicA1->isChecked();
  c.showPhotos = CheckBox_VisFoto->isChecked();
  c.showColours = CheckBox_VisColr->isChecked();
  c.showResults = CheckBox3->isChecked();
  c.groupSearchFirst = CheckBox_RicCat->isChecked();
  c.showOriginalDuplicates = CheckBox_dpl->isChecked();
  c.goToTop = CheckBox2->isChecked();
  c.optimiseColumns = CheckBox_Otmz->isChecked();
  c.composedZeroStock = CheckBox_VisArtCmp->isChecked();
  c.selectIfOnlyOne = CheckBox4->isChecked();
  c.lockTicked = CheckBox_Blocca->isChecked();
  c.stockChoice = stockButtons[1]->isChecked() ? 1 : 0;
  // When none of the three buttons is checked, activeChoice keeps its previous value.
  for (int i = 0; i < 3; ++i)
    if (activeButtons[size_t(i)]->isChecked()) c.activeChoice = i;
}

// The path of a changed field or condition: the boxes go into the state, the rules of the terms
// may correct it, and the result is shown again.
void TFormRicer::onChooserChanged() {
  if (updating_) return;
  readControls();
  SearchState& s = Search();
  // The choosers can change while no search is active; the boxes have been read, but there are no
  // terms or results to adjust.
  if (!s.active) return;
  // The three terms are gone through even when only one chooser changed, since the signal does not
  // say which one it was.
  for (int t = 0; t < 3; ++t) ApplyTermRules(t);
  // With no main field column the highlight stays where it was.
  if (const int column = MainFieldColumn(); column > 0) s.grid.highlightedColumn = column;
  refreshControls();
  DrawGrid1->gridModel()->refreshCells();
}

// Item 0 is the caption for all the fields and item k the field at list position k, so a chooser's
// index can be stored as fieldIndex without conversion.
void TFormRicer::refreshFieldChoosers() {
  SearchState& s = Search();
  QStringList items = {AllFieldsCaption()};
  for (int k = 1; k <= SearchListCount(s.archive); ++k)
    items << s.archive->DatiCampi[FieldOfListPosition(s.archive, k)].NomeCampo;
  updating_ = true;
  // Each chooser keeps its index, held within the new list when the archive has fewer fields.
  for (TermRow& t : terms) SetComboItems(t.field, items, t.field->currentIndex());
  updating_ = false;
}

// Shows the whole search state in the dialog: terms, filters, options, captions and menus. Any
// change to the state that must be seen ends here. Values still only in the boxes are lost unless
// readControls ran before.
void TFormRicer::refreshControls() {
  SearchState& s = Search();
  // Before a search has an archive there are no fields or captions to show.
  if (s.archive == nullptr) return;
  SearchControls& c = s.controls;
  // Must come before updating_ is set below, because it leaves updating_ false when it returns.
  refreshFieldChoosers();
  updating_ = true;
  // The third term needs the second: if its flag stayed on alone, its row would still be hidden.
  const bool shown[3] = {true, s.secondTermShown, s.secondTermShown && s.thirdTermShown};
  for (int t = 0; t < 3; ++t) {
    TermRow& w = terms[size_t(t)];
    const SearchTermRow& r = c.terms[size_t(t)];
    w.field->setCurrentIndex(std::clamp(r.fieldIndex, -1, w.field->count() - 1));
    w.condition->setCurrentIndex(std::clamp(r.conditionIndex, 0, kConditionCount - 1));
    // The window serves every archive: the box is filled again whenever its texts are not this
    // archive's, even when it holds as many.
    QStringList offered;
    for (int i = 0; i < w.value->count(); ++i) offered << w.value->itemText(i);
    if (offered != c.recentValues) {
      w.value->clear();
      w.value->addItems(c.recentValues);
    }
    // Comes after the refill, since clearing the box and adding items change its edit text as
    // well.
    w.value->setCurrentText(r.value);
    const TermRowStates st = ComputeTermRowStates(t);
    w.field->setHidden(!shown[t]);
    w.condition->setHidden(!shown[t]);
    w.condition->setEnabled(st.conditionEnabled);
    // Some conditions take no value; the box and its table button then disappear together, while
    // the field and condition stay.
    w.value->setHidden(!shown[t] || !st.valueShown);
    w.table->setHidden(!shown[t] || !st.valueShown);
    w.table->setEnabled(st.tableButtonEnabled);
  }
  Label7->setHidden(terms[0].value->isHidden());
  // The same button opens and closes the next term, and its sign shows what the next press will
  // do.
  Button_and->setText(s.secondTermShown ? QStringLiteral("-") : QStringLiteral("+"));
  Button_and3->setText(s.thirdTermShown ? QStringLiteral("-") : QStringLiteral("+"));
  Button_and3->setHidden(!s.secondTermShown);
  // Offered only with a single term whose condition can be chosen; with two terms its place in the
  // grid is taken by the second row.
  Label_tutti->setHidden(!(ComputeTermRowStates(0).conditionEnabled && !s.secondTermShown));
  for (QLabel* l : {Label1, Label2, Label7}) SetLabelColour(l, TermLabelsPlain());
  Button_Inc->setHidden(!PasteButtonsShown());
  Button_IncVai->setHidden(!PasteButtonsShown());

  RadioGroup_gia->setHidden(!c.stockShown);
  // Checking one radio button unchecks the others of its group box, so one call sets the whole
  // group.
  stockButtons[size_t(c.stockChoice == 1 ? 1 : 0)]->setChecked(true);
  RadioGroup1_Attv->setHidden(!c.activeShown);
  RadioGroup1_Attv->setTitle(c.activeCaption);
  RadioGroup1_Attv->setToolTip(c.activeHint);
  activeButtons[size_t(std::clamp(c.activeChoice, 0, 2))]->setChecked(true);
  const std::pair<QCheckBox*, bool> checks[] = {{CheckBox1, c.singleSelection},
                                                {CheckBox_RicA1, c.onlyLettersDigits},
                                                {CheckBox_VisFoto, c.showPhotos},
                                                {CheckBox_VisColr, c.showColours},
                                                {CheckBox3, c.showResults},
                                                {CheckBox_RicCat, c.groupSearchFirst},
                                                {CheckBox_dpl, c.showOriginalDuplicates},
                                                {CheckBox2, c.goToTop},
                                                {CheckBox_Otmz, c.optimiseColumns},
                                                {CheckBox_VisArtCmp, c.composedZeroStock},
                                                {CheckBox4, c.selectIfOnlyOne},
                                                {CheckBox_Blocca, c.lockTicked}};
  // updating_ keeps the general handler quiet here. The handler of the photo box does not look at
  // updating_, so the photo panel appears or goes as soon as its box is set.
  for (const auto& [box, value] : checks) box->setChecked(value);
  CheckBox_Blocca->setHidden(!c.lockShown);
  CheckBox_VisArtCmp->setHidden(!c.composedZeroStockShown);
  Button_RicGruppi->setHidden(!c.groupButtonShown);
  Button_RicRapida->setHidden(!c.quickButtonShown);
  CheckBox_RicCat->setHidden(!c.groupCheckShown);
  // One box serves two kinds of first step: group search where the group button is shown, quick
  // search otherwise.
  CheckBox_RicCat->setText(c.groupButtonShown ? QStringLiteral("Attiva Ricerca per Gruppi")
                                              : QStringLiteral("Attiva Ricerca Rapida"));
  CheckBox_RicCat->setToolTip(c.groupButtonShown ? QStringLiteral("Indica se aprire prima la ricerca per gruppi")
                                                 : QStringLiteral("Indica se aprire prima la Ricerca Rapida"));
  for (QWidget* w : {static_cast<QWidget*>(BitBtn6), static_cast<QWidget*>(CheckBox_VisFoto)})
    w->setHidden(!c.photoToolsShown);
  // Two conditions are needed: the archive shows photo tools at all, and the state allows this
  // operation.
  Button_InsFoto->setHidden(!c.photoToolsShown || !s.photoInsertAllowed);
  Button_ExpFoto->setHidden(!c.photoToolsShown || !s.photoExportAllowed);
  BitBtn_Prec->setEnabled(s.historyBackEnabled);
  BitBtn_Succ->setEnabled(s.historyForwardEnabled);
  Button_DefConf->setHidden(!s.defaultConfigurationShown);
  SpeedButton3->setHidden(!c.newShown);
  SpeedButton3->setToolTip(QStringLiteral("Inserisci un nuovo ") + storage::GetElementNameSingular(s.archive));
  setWindowTitle(c.caption);
  Label8->setText(QStringLiteral("Seleziona ") + c.caption);
  GroupBox2->setTitle(QLatin1Char(' ') + c.caption + QLatin1Char(' '));
  CheckBox1->setText(SingleSelectionCaption());
  DrawGrid1->setToolTip(GridHint());

  // These captions depend on the results, such as how many rows were found and marked, and are
  // computed together from the state.
  const SearchCaptions k = ComputeSearchCaptions();
  Label5->setText(k.foundText);
  Label6->setText(k.markedText);
  Label4->setHidden(!k.markedLabelShown);
  Label3->setHidden(!k.foundLabelShown);
  Label3->setText(k.foundLabel);
  BitBtn9->setHidden(!k.showAllShown);
  BitBtn5->setHidden(!k.allInTableShown);
  BitBtn5->setText(k.allInTableCaption);
  BitBtn5->setToolTip(k.allInTableHint);
  BitBtn7->setHidden(!k.wholeArchiveShown);
  BitBtn2->setHidden(!k.searchInTableShown);
  BitBtn2->setText(k.searchInTableCaption);
  BitBtn3->setHidden(!k.confirmShown);
  BitBtn3->setText(k.confirmCaption);
  BitBtn3->setToolTip(k.confirmHint);
  Button_Ord->setHidden(!k.confirmShown);
  SpeedButton6->setHidden(!k.bomTreeShown);
  Button_disb->setHidden(!k.bomFilterShown);
  // With no time measured the label keeps its text; runModal clears it when the dialog opens.
  if (s.elapsedHundredths > 0) Label_Tempo->setText(k.elapsedText);
  updating_ = false;
  // Must be last: the menu entries copy the hidden and enabled states that the lines above have
  // just given to the buttons.
  refreshMenuStates();
}

// The photo comes after the reload, since it is looked up from the current row that the reload
// sets.
void TFormRicer::refreshGrid() {
  DrawGrid1->reload();
  showRowPhoto();
}

// A search can end before the dialog is open, as when its widths are prepared in advance; there is
// then no exec to end, and accepting would only leave a result behind.
void TFormRicer::closeDialog() {
  if (isVisible()) accept();
}

// The widths logic adds 7 pixels to a measured text, the margins of a cell of the original grid.
// Qt's cells keep wider margins, so a cell's text is measured with the part of them beyond those
// 7 pixels: a column made to fit its widest text then shows it whole. Only row 0 is a header
// section, measured through the style.
int TFormRicer::textWidth(const QString& text) const { return cellWidthMeasure()(text); }

// With a style margin of 2, textMargin is 3 and margins is 2 * 3 + 2 - 7 = 1. A text 41.2 wide
// then measures 42 + 1 = 43, and the 7 added later give a column of 50. The returned function
// holds its own font metrics, so many texts can be measured without asking the style again; a
// change of the grid's font needs a new one.
std::function<int(const QString&)> TFormRicer::cellWidthMeasure() const {
  const int textMargin = DrawGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DrawGrid1) + 1;
  // The text's exact advance rounded up, its margins, the grid line and one pixel that the
  // eliding of a cell needs to keep a text of exactly the room's width.
  const int margins = 2 * textMargin + 2 - 7;
  return [metrics = QFontMetricsF(DrawGrid1->font()), margins](const QString& text) {
    return int(std::ceil(metrics.horizontalAdvance(text))) + margins;
  };
}

int TFormRicer::titleWidth(const QString& text) const {
  // The 7 pixels are taken off because the widths logic adds them back: a title that needs 90
  // counts as 83. The larger of header and cell measure is used, so the title fits in both roles.
  return std::max(core::HeaderTitleWidth(DrawGrid1->horizontalHeader(), text) - 7, textWidth(text));
}

// The grid's room is measured on the laid-out window, also before it is first shown (an entry
// prepares the grid and its widths before the dialog opens).
int TFormRicer::gridClientWidth() const {
  layOutBeforeShowing();
  // A floor of 100 keeps the widths logic from working with a room of zero or nearly so.
  return std::max(100, DrawGrid1->viewport()->width());
}
int TFormRicer::gridClientHeight() const {
  layOutBeforeShowing();
  return std::max(100, DrawGrid1->viewport()->height());
}

// Gives the grid its real size while the dialog is still closed. On a visible window Qt has
// already done this, so nothing happens.
void TFormRicer::layOutBeforeShowing() const {
  if (isVisible() || layout() == nullptr) return;
  // Forces the pending layout now; Qt would otherwise wait until the window is shown.
  layout()->activate();
  // The grid's scroll bars and viewport follow its new size.
  QResizeEvent resize(DrawGrid1->size(), DrawGrid1->size());
  // sendEvent delivers at once, so the viewport has its new size when this returns and the callers
  // can read it.
  QCoreApplication::sendEvent(DrawGrid1, &resize);
}

// Applies the colours and restores the window's place. What RestoreWindowPosition returns is kept
// in place_, which runModal passes on when the dialog closes.
void TFormRicer::prepareWindow() {
  core::PaintBackground(*this, core::CurrentWindowColours().window);
  core::ApplyGridLook(*DrawGrid1, false);
  place_ = core::RestoreWindowPosition(*this, objectName(), core::WithoutPositionFile::KeepMadeSize);
}

// The same window serves one search after another, so the page and the time left by the last one
// are reset before it opens.
void TFormRicer::runModal() {
  PageControl1->setCurrentIndex(0);
  Label_Tempo->clear();
  refreshControls();
  // Follows refreshControls because showRowPhoto looks at the photo box and at whether it is
  // hidden, both set there.
  refreshGrid();
  DrawGrid1->setFocus();
  // Blocks until closeDialog accepts or the user leaves; the position is kept in both cases.
  exec();
  core::KeepWindowPosition(*this, objectName(), place_);
}

void TFormRicer::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

bool TFormRicer::eventFilter(QObject* watched, QEvent* event) {
  // A click on the "valore" title applies the term rules again. The event still goes on to the
  // base class, so the label behaves as usual.
  if (watched == Label7 && event->type() == QEvent::MouseButtonRelease) onChooserChanged();
  return QDialog::eventFilter(watched, event);
}

// The common end of the commands that may replace the results. The focus goes to the grid, where
// Return marks rows and a typed character starts a new value.
void TFormRicer::afterSearchCommand() {
  refreshControls();
  refreshGrid();
  DrawGrid1->setFocus();
}

// The common end of whatever may change marks. A toggle can confirm the search, as in single
// selection mode; the grid then no longer answers, so the dialog closes instead of being redrawn.
void TFormRicer::afterMarks() {
  if (Search().confirmed) {
    closeDialog();
    return;
  }
  refreshControls();
  DrawGrid1->gridModel()->refreshCells();
}

// Shows the position as the store counts it: the first result is row 1, and columns start at 0.
void TFormRicer::updatePosLabel() {
  Label_Pos->setText(
      QStringLiteral("c %1   r %2").arg(DrawGrid1->currentGridColumn()).arg(DrawGrid1->currentGridRow()));
}

void TFormRicer::BitBtn1Click() {
  readControls();
  // Differs from BitBtn2Click in wholeArchive alone: here the terms are applied to the archive,
  // there to the rows already in the table.
  RunSearch({.wholeArchive = true, .interactive = true, .withTerms = true});
  afterSearchCommand();
}

void TFormRicer::BitBtn2Click() {
  readControls();
  RunSearch({.interactive = true, .withTerms = true});
  afterSearchCommand();
}

void TFormRicer::BitBtn9Click() {
  readControls();
  // Without withTerms or interactive: the terms stay in their boxes but take no part.
  RunSearch({.showAll = true});
  afterSearchCommand();
}

void TFormRicer::Button_RicAllClick() {
  readControls();
  RunSearchWithoutFilters();
  afterSearchCommand();
}

void TFormRicer::Button_IncClick() {
  readControls();
  // When the clipboard holds nothing that can be used, the call returns false and the boxes keep
  // their content.
  if (PasteIntoValue(QApplication::clipboard()->text())) refreshControls();
}

void TFormRicer::Button_IncVaiClick() {
  readControls();
  if (!PasteIntoValue(QApplication::clipboard()->text())) return;
  // The box shows the pasted text first: the search reads the boxes back.
  refreshControls();
  // Ends in the search that drops the filters set, so the pasted value is looked for in the whole
  // archive.
  Button_RicAllClick();
}

void TFormRicer::Button_andClick() {
  readControls();
  SearchState& s = Search();
  s.secondTermShown = !s.secondTermShown;
  // Closing the second term closes the third as well; reopening the second later therefore starts
  // with two terms, not three.
  if (!s.secondTermShown) s.thirdTermShown = false;
  refreshControls();
  DrawGrid1->setFocus();
}

void TFormRicer::Button_and3Click() {
  readControls();
  SearchState& s = Search();
  // The third term can only be opened below a second one.
  if (!s.secondTermShown) return;
  s.thirdTermShown = !s.thirdTermShown;
  // The panel is as high as measured at the start with three terms and lower with two: a full
  // height of 260 gives 260 * 107 / 130 = 214.
  Panel_ric->setFixedHeight(s.thirdTermShown ? fullPanelHeight_
                                             : int(std::nearbyint(fullPanelHeight_ * 107.0 / 130.0)));
  refreshControls();
  DrawGrid1->setFocus();
}

void TFormRicer::BitBtn3Click() {
  readControls();
  // ConfirmSingleFound takes no row, so the current one is handed over through the state.
  Search().grid.currentRow = DrawGrid1->currentGridRow();
  ConfirmSingleFound();
  closeDialog();
}

void TFormRicer::BitBtn5Click() {
  ChooseWholeResult();
  closeDialog();
}

void TFormRicer::BitBtn7Click() {
  ChooseWholeArchive();
  // Unlike the choice of the whole result, this one closes the dialog only when the state says
  // confirmed; otherwise the user stays in the search.
  if (Search().confirmed) closeDialog();
}

void TFormRicer::SpeedButton1Click() {
  // Takes the current row as its starting point; afterMarks then closes the dialog or shows the
  // new marks.
  SelectFoundRows(DrawGrid1->currentGridRow());
  afterMarks();
}

void TFormRicer::SpeedButton3Click() {
  // The dialog's own result is just a rejection, so the wish for a new element travels in the
  // state and must be set before closing.
  Search().insertRequested = true;
  reject();
}

// Sorts the found rows by the current column: they are copied to a model, sorted there in the sort
// window and written back. The store's header row and the rows after the last filled one take no
// part.
void TFormRicer::Button_OrdClick() {
  SearchState& s = Search();
  SearchGrid& g = s.grid;
  const int last = LastFilledRow(2);
  const int column = DrawGrid1->currentGridColumn();
  // No filled row, or a current column outside the store, leaves nothing to sort.
  if (last < 1 || column < 0 || column >= g.columnCount) return;
  // The rows go through the sort window on a copy; whole rows move, their numbers with them.
  ReadAllGridRows();
  // The copy has no header row, so store row r is row r - 1 of the copy here and in the writing
  // back below.
  QStandardItemModel copy(last, g.columnCount);
  for (int c = 0; c < g.columnCount; ++c) {
    copy.setHeaderData(c, Qt::Horizontal, g.cells[0][c]);
    for (int r = 1; r <= last; ++r) copy.setData(copy.index(r - 1, c), g.cells[size_t(r)][c]);
  }
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina Tabella ") + s.controls.caption;
  request.sort.column = column;
  request.sort.lastRow = last;
  // Kind 1 sorts as numbers and kind 2 as dates. For other kinds both are No, which leaves the
  // comparison as text.
  const int kind = ColumnDataKind(column);
  request.sort.numericKind = kind == 1 ? core::SortKind::Yes : core::SortKind::No;
  request.sort.dateKind = kind == 2 ? core::SortKind::Yes : core::SortKind::No;
  // Leaving the sort window loses nothing, because only the copy was handed to it.
  if (!core::SortStringGrid(copy, request)) return;
  // Whole rows are written back across all columns, including the first ones, so each number stays
  // with its element.
  for (int r = 1; r <= last; ++r)
    for (int c = 0; c < g.columnCount; ++c) g.cells[size_t(r)][c] = copy.index(r - 1, c).data().toString();
  s.sorted = true;
  refreshGrid();
}

void TFormRicer::Button_OptColClick() {
  // Turned over at each press, so pressing the button again switches between the two ways of
  // fitting the columns. It must change before the call, which reads the state.
  Search().optimiseHeaderFlag = !Search().optimiseHeaderFlag;
  OptimiseColumnWidthsInDialog(this);
  // The widths are computed into the state; this brings them to the grid without reloading its
  // rows.
  DrawGrid1->applyWidths();
}

void TFormRicer::Larghezzacolonnedidefault2Click() {
  DefaultColumnWidths();
  DrawGrid1->applyWidths();
}

void TFormRicer::Button_trovEClick() {
  bool ok = false;
  const QString phrase = QInputDialog::getText(this, QStringLiteral("Trova"), QStringLiteral("Trova"),
                                               QLineEdit::Normal, Search().findPhrase, &ok);
  if (!ok) return;
  Search().findPhrase = phrase;
  // Row 0 and column -1 lie before the first cell, so the new phrase is looked for from the start
  // of the results. Cancelling leaves the old phrase and position, and the next "Trova successivo"
  // goes on from there.
  Search().findRow = 0;
  Search().findColumn = -1;
  Button_succEClick();
}

void TFormRicer::Button_succEClick() {
  SearchState& s = Search();
  int row = s.findRow, column = s.findColumn;
  // row and column go in as the last hit and come out as the new one. They are copies, so a failed
  // search does not move the stored position; it only disables the button until a new phrase is
  // found.
  const bool found = FindPhraseInResults(s.findPhrase, row, column);
  Button_succE->setEnabled(found);
  if (!found) return;
  s.findRow = row;
  s.findColumn = column;
  // Moves the grid's cursor to the hit, and later commands on the current row then act on it.
  DrawGrid1->setCurrentGridCell(row, column);
  updatePosLabel();
}

void TFormRicer::Analisidaticampo1Click() {
  readControls();
  FieldAnalysis analysis;
  AnalyseFieldData(analysis);
}

void TFormRicer::Creatabellaassalcampo1Click() {
  readControls();
  CreateFieldTable();
}

void TFormRicer::Copia1Click() {
  const SearchGrid& g = Search().grid;
  const int row = DrawGrid1->currentGridRow(), column = DrawGrid1->currentGridColumn();
  // The current cell may come from the state when the grid has no valid index, so it is checked
  // against the store before the text is read.
  if (row >= 0 && row < g.rowCount && column >= 0 && column < g.columnCount)
    QApplication::clipboard()->setText(GridText(row, column));
}

// Builds the menu bar, where nearly all the entries call the slots of the buttons. Entries that
// depend on the state of a button are kept in members for refreshMenuStates.
void TFormRicer::buildMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  layout()->setMenuBar(MainMenu1);
  using Slot = void (TFormRicer::*)();
  // A null slot leaves the action unconnected, for the entries that the caller connects itself
  // through the returned action.
  auto add = [this](QMenu* menu, const char* name, const QString& caption, Slot slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* search = MainMenu1->addMenu(QStringLiteral("Ricerca"));
  search->setObjectName(QStringLiteral("Ricerca1"));
  add(search, "Cercasututtolarchivio1", QStringLiteral("Cerca su tutto l'archivio"), &TFormRicer::BitBtn1Click);
  Cercasuglielementiintabella1 = add(search, "Cercasuglielementiintabella1",
                                     QStringLiteral("Cerca sugli elementi in tabella"), &TFormRicer::BitBtn2Click);
  add(search, "Vistuttolarchivio1", QStringLiteral("Vis. tutto l'archivio"), &TFormRicer::BitBtn9Click);
  RicercaperGruppi1 =
      add(search, "RicercaperGruppi1", QStringLiteral("Ricerca per Gruppi"), &TFormRicer::Button_RicGruppiClick);
  search->addSeparator();
  MostraPrecedenteRicerca1 = add(search, "MostraPrecedenteRicerca1", QStringLiteral("Mostra Precedente Ricerca"),
                                 &TFormRicer::BitBtn_PrecClick);
  MostraRicercaSuccessiva1 = add(search, "MostraRicercaSuccessiva1", QStringLiteral("Mostra Ricerca Successiva"),
                                 &TFormRicer::BitBtn_SuccClick);
  add(search, "Memorizzagliattualiparametri1", QStringLiteral("Memorizza gli attuali Parametri"),
      &TFormRicer::Button_SavConfClick);
  add(search, "CaricaiParametrimemorizzati1", QStringLiteral("Carica i Parametri memorizzati"),
      &TFormRicer::Button_LegConfClick);
  search->addSeparator();
  add(search, "Selezionadeseleziona1", QStringLiteral("Seleziona / deseleziona"), &TFormRicer::SpeedButton1Click);
  Selezionaunosolo1 = add(search, "Selezionaunosolo1", CheckBox1->text(), nullptr);
  Selezionaunosolo1->setCheckable(true);
  // A checkable action turns its own tick, and this turns the box. The box's handler then goes
  // through refreshControls, which sets the action from the box again, so the two cannot drift
  // apart.
  connect(Selezionaunosolo1, &QAction::triggered, this, [this] { CheckBox1->setChecked(!CheckBox1->isChecked()); });
  Scegliglielementiselezionati1 = add(search, "Scegliglielementiselezionati1",
                                      QStringLiteral("Scegli gli elementi selezionati"), &TFormRicer::BitBtn3Click);
  Sceglituttiglielementiintabella1 =
      add(search, "Sceglituttiglielementiintabella1", QStringLiteral("Scegli tutti gli elementi in tabella"),
          &TFormRicer::BitBtn5Click);
  add(search, "Sceglituttolarchivio1", QStringLiteral("Scegli tutto l'archivio"), &TFormRicer::BitBtn7Click);
  add(search, "Inseriscinuovoelemento1", QStringLiteral("Inserisci nuovo elemento"), &TFormRicer::SpeedButton3Click);

  QMenu* find = MainMenu1->addMenu(QStringLiteral("Trova"));
  find->setObjectName(QStringLiteral("rova1"));
  add(find, "rova2", QStringLiteral("Trova ..."), &TFormRicer::Button_trovEClick);
  add(find, "rovasuccessivo1", QStringLiteral("Trova successivo"), &TFormRicer::Button_succEClick);

  QMenu* tools = MainMenu1->addMenu(QStringLiteral("Utilità"));
  tools->setObjectName(QStringLiteral("Utilit1"));
  add(tools, "Incolla1", QStringLiteral("Incolla"), &TFormRicer::Button_IncClick);
  add(tools, "Incollaevai1", QStringLiteral("Incolla e vai"), &TFormRicer::Button_IncVaiClick);
  abellaassociataalcampo1 =
      add(tools, "abellaassociataalcampo1", QStringLiteral("Tabella associata al campo"), nullptr);
  // Goes through the button, so the entry does just what a click on it would, and nothing while
  // the button is disabled.
  connect(abellaassociataalcampo1, &QAction::triggered, terms[0].table, &QToolButton::click);
  Ordinairisultati1 =
      add(tools, "Ordinairisultati1", QStringLiteral("Ordina i risultati"), &TFormRicer::Button_OrdClick);
  add(tools, "Ottimizzalarghezzacolonne1", QStringLiteral("Ottimizza larghezza colonne"),
      &TFormRicer::Button_OptColClick);
  Analisidaticampo1 =
      add(tools, "Calcoladaticolonna1", QStringLiteral("Analisi dati campo"), &TFormRicer::Analisidaticampo1Click);
  Creatabellaassalcampo1 = add(tools, "Creatabellaassalcampo1", QStringLiteral("Crea tabella ass. al campo"),
                               &TFormRicer::Creatabellaassalcampo1Click);
  VisualizzaFoto1 = add(tools, "VisualizzaFoto1", QStringLiteral("Visualizza Foto"), &TFormRicer::VisualizzaFoto1Click);

  QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("Help1"));
  QAction* show = add(help, "Visualizza1", QStringLiteral("Visualizza"), nullptr);
  connect(show, &QAction::triggered, this, [] { core::ShowHelpPage(QStringLiteral("finestraricerca.html")); });
}

// The menu takes its state from the buttons, never from the search directly. isHidden is asked
// instead of isVisible, because it tells what was set on the button itself, even while the window
// is closed or the other page is in front.
void TFormRicer::refreshMenuStates() {
  Selezionaunosolo1->setText(CheckBox1->text());
  Selezionaunosolo1->setChecked(CheckBox1->isChecked());
  Cercasuglielementiintabella1->setEnabled(!BitBtn2->isHidden());
  Sceglituttiglielementiintabella1->setEnabled(!BitBtn5->isHidden());
  Scegliglielementiselezionati1->setEnabled(!BitBtn3->isHidden());
  Ordinairisultati1->setEnabled(!BitBtn3->isHidden());
  MostraPrecedenteRicerca1->setEnabled(BitBtn_Prec->isEnabled());
  MostraRicercaSuccessiva1->setEnabled(BitBtn_Succ->isEnabled());
  RicercaperGruppi1->setVisible(!Button_RicGruppi->isHidden());
  VisualizzaFoto1->setVisible(!BitBtn6->isHidden());
  // These tools work on one field, so they need a first term with a value box and a condition that
  // can be chosen.
  const bool fieldTools = !terms[0].value->isHidden() && terms[0].condition->isEnabled();
  for (QAction* a : {abellaassociataalcampo1, Analisidaticampo1, Creatabellaassalcampo1}) a->setVisible(fieldTools);
}

// Called when the photo box changes and when the window is resized.
void TFormRicer::layOutPhotoPanel() {
  if (!CheckBox_VisFoto->isChecked()) {
    Panel_VisFoto->hide();
    return;
  }
  placePhotoPanel();
  showRowPhoto();
}

void TFormRicer::placePhotoPanel() {
  // Over the right side of the grid, so that it covers none of the dialog's commands.
  const QRect grid = DrawGrid1->geometry();
  // With the grid from 0 to 899 and a panel 240 wide, the left edge is 899 - 240 - 24 = 635. On a
  // grid too narrow for that it starts at the grid's left edge. Vertically it is centred: 400
  // against 220 gives 90 from the top.
  Panel_VisFoto->move(std::max(grid.left(), grid.right() - Panel_VisFoto->width() - 24),
                      grid.top() + std::max(0, (grid.height() - Panel_VisFoto->height()) / 2));
}

// Shows the photo of the current row, or hides the panel when photos are not wanted, the row has
// no element or the element has no picture.
void TFormRicer::showRowPhoto() {
  SearchState& s = Search();
  // A hidden box may still be ticked from another archive with photos, so the tick alone is not
  // enough.
  const bool wanted = CheckBox_VisFoto->isChecked() && !CheckBox_VisFoto->isHidden() && CheckBox3->isChecked();
  const storage::PuntElem e = wanted ? RowToElement(DrawGrid1->currentGridRow()) : nullptr;
  if (e == nullptr) {
    Panel_VisFoto->hide();
    return;
  }
  placePhotoPanel();
  Panel_VisFoto->show();
  Panel_VisFoto->raise();
  FrameVsFt1->LeggiFoto(s.archive, e, true);
  // Known only after the photo has been read, so the panel shown above is hidden again when there
  // is no picture.
  Panel_VisFoto->setVisible(FrameVsFt1->HasPicture());
}

void TFormRicer::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The photo panel belongs to no layout and would stay at its old place while the grid moves
  // under it.
  layOutPhotoPanel();
}

// Copies the current cell into the last term shown: its field always, its text only with
// withValue.
void TFormRicer::assignActiveCell(bool withValue) {
  SearchState& s = Search();
  const int term = s.thirdTermShown ? 2 : s.secondTermShown ? 1 : 0;
  const int column = DrawGrid1->currentGridColumn();
  const int row = DrawGrid1->currentGridRow();
  SearchTermRow& r = s.controls.terms[size_t(term)];
  // Result column 2 is field 1, so the offset is one. The first two columns are no fields and
  // select all the fields, position 0.
  r.fieldIndex = column >= 2 ? column - 1 : 0;
  if (withValue && row >= 0 && row < s.grid.rowCount && column >= 0 && column < s.grid.columnCount)
    r.value = GridText(row, column);
  // Must come before onChooserChanged, which reads the boxes back: without it their old content
  // would overwrite the term just assigned.
  refreshControls();
  onChooserChanged();
}

void TFormRicer::AssegnavaloreDatoattivo1Click() { assignActiveCell(true); }

void TFormRicer::RicercaquestoDato1Click() {
  assignActiveCell(true);
  // Reads the boxes again, which by now show the assigned field and value, and searches the whole
  // archive.
  BitBtn1Click();
}

void TFormRicer::Button_RicGruppiClick() {
  readControls();
  // The results may be new or unchanged afterwards; the dialog is refreshed in both cases.
  SearchByGroup();
  afterSearchCommand();
}

void TFormRicer::Button_disbClick() {
  readControls();
  FilterBillOfMaterials(true);
  afterSearchCommand();
}

void TFormRicer::SpeedButton6Click() {
  readControls();
  // The tree is opened for the row in the state, so the grid's current row is stored first.
  Search().grid.currentRow = DrawGrid1->currentGridRow();
  ShowCurrentRowBomTree();
}

void TFormRicer::Button_RicRapidaClick() {
  readControls();
  // A true result ends the command here without a refresh; on false the dialog shows the state
  // again.
  if (!QuickSearch(true)) afterSearchCommand();
}

void TFormRicer::BitBtn6Click() {
  readControls();
  Search().grid.currentRow = DrawGrid1->currentGridRow();
  // On false the catalogue may have left changed marks or a confirmed search, and afterMarks
  // handles both.
  if (!ShowSearchCatalogue()) afterMarks();
}

void TFormRicer::BitBtn_PrecClick() {
  readControls();
  // True steps back in the history and false, in BitBtn_SuccClick, forward. The reading beforehand
  // puts the present boxes into the state.
  StepHistory(true);
  afterSearchCommand();
}

void TFormRicer::BitBtn_SuccClick() {
  readControls();
  StepHistory(false);
  afterSearchCommand();
}

void TFormRicer::Button_SavConfClick() {
  // What is stored is the state, so the boxes must be read first or the latest changes would be
  // missing.
  readControls();
  StoreSearchConfiguration();
  refreshControls();
}

void TFormRicer::Button_LegConfClick() {
  // The boxes are not read first: the loaded parameters replace what they hold, and reading them
  // after the load would undo it.
  LoadSearchConfiguration();
  refreshControls();
}

void TFormRicer::Button_DefConfClick() {
  LoadDefaultSearchConfiguration();
  refreshControls();
  // The cursor goes to the first value box, ready for typing, unless the loaded condition takes no
  // value.
  if (!terms[0].value->isHidden() && terms[0].value->isEnabled()) terms[0].value->setFocus();
}

void TFormRicer::Button_InsFotoClick() {
  readControls();
  Search().grid.currentRow = DrawGrid1->currentGridRow();
  // The photo is read again only when one was really inserted.
  if (InsertPhoto()) showRowPhoto();
}

void TFormRicer::Button_ExpFotoClick() { ExportPhotos(); }

void TFormRicer::VisualizzaFoto1Click() {
  SearchState& s = Search();
  // A row without an element, as in an empty grid, opens nothing.
  if (const storage::PuntElem e = RowToElement(DrawGrid1->currentGridRow()))
    OpenPhotoViewer(storage::GetElementPhotoPath(s.archive, e));
}

TFormRicer* SearchForm() {
  static QPointer<TFormRicer> form;  // the window, installed once for the run
  // The pointer turns null by itself if the window is destroyed, and the next call then makes a
  // new one instead of using a dead object.
  if (form.isNull()) form = new TFormRicer;
  // Installed at each call, not only on creation, so this window answers the search even if
  // another dialog was installed in the meantime.
  InstallSearchDialog(form.data());
  return form.data();
}

bool OpenArchiveSearch(storage::PArchivio archive) {
  // Called for its effect: the window must exist and be installed before the search starts,
  // because the search reaches it as the installed dialog.
  SearchForm();
  return SearchArchive(archive, storage::GetArchiveDisplayName(archive), {.multipleAllowed = true, .allowNew = true});
}

}  // namespace masters
