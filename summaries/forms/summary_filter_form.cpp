// The summary filter dialog.
#include "summaries/forms/summary_filter_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/accounts_services.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/dialog_services.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/forms/series_controls.h"
#include "documents/header_answers.h"
#include "documents/line_routines.h"
#include "masters/search.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "summaries/document_summary.h"

namespace summaries {

// Makes the three choices with ids 0 "tutti", 1 "Si" and 2 "No". The id is the value that index()
// returns, that setIndex() takes and that controls() copies into the saved configurations, so the
// order of the captions must not change.
TriStateGroup::TriStateGroup(const QString& title) : QGroupBox(title) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  group_ = new QButtonGroup(this);
  int id = 0;
  for (const char* text : {"tutti", "Si", "No"}) {
    auto* b = new QRadioButton(QString::fromLatin1(text));
    group_->addButton(b, id++);
    layout->addWidget(b);
  }
  setIndex(0);
  // idClicked comes from a click on a button, not from setChecked(), so setIndex() never calls
  // `changed`. Code that sets the group itself has to refresh the window afterwards, as
  // applyControls() does at its end.
  connect(group_, &QButtonGroup::idClicked, this, [this](int) {
    if (changed) changed();
  });
}

// checkedId() is -1 when no button is checked; that counts as 0, "tutti", so callers need not
// handle a missing choice.
int TriStateGroup::index() const { return group_->checkedId() < 0 ? 0 : group_->checkedId(); }

// A value outside 0..2, for instance a 7 or a -1 from the parameters or from a stored
// configuration, selects "tutti", which is the choice that filters nothing out.
void TriStateGroup::setIndex(int i) {
  if (QAbstractButton* b = group_->button(i < 0 || i > 2 ? 0 : i)) b->setChecked(true);
}

namespace {

// The button is made without a parent; the layout it is added to gives it one, and with it an
// owner. An empty hint sets no tooltip.
QToolButton* ToolButton(const QString& text, const QString& hint = {}) {
  auto* b = new QToolButton;
  b->setText(text);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

core::TypedDateEdit* DateBox() { return new core::TypedDateEdit; }

// The same TodayYear, TodayMonth and TodayDay give the captions of the three "Oggi" buttons in
// prepare(), so what a button shows and the dates it sets agree.
QDate Today() { return QDate(core::TodayYear(), core::TodayMonth(), core::TodayDay()); }

void SetShown(std::initializer_list<QWidget*> widgets, bool shown) {
  for (QWidget* w : widgets) w->setVisible(shown);
}

// isHidden() tells whether the control itself was hidden, while isVisible() would also be false
// before exec(), after the window has closed and on the tab page not in front. prepare() and
// finish() run outside exec(), so the tests here must stay on isHidden().
bool Shown(const QWidget* w) { return !w->isHidden(); }
bool ShownAndChecked(const QAbstractButton* b) { return !b->isHidden() && b->isChecked(); }

}  // namespace

// Builds the window once, empty of data: prepare() gives it the kind, the series and the start
// values. The handlers connected in buildMainPanel() reach controls that are made later, in the
// tabs and in the button bar, so nothing may be toggled after its connection until the constructor
// is through.
TFormRiepDt::TFormRiepDt() {
  setWindowTitle(QStringLiteral("Dati  Riepilogo"));
  // All but the buttons scroll where the screen is short (a 125 % scale), so they stay in reach.
  auto* filters = new QWidget;
  filters->setObjectName(QStringLiteral("Filtri"));
  auto* layout = new QVBoxLayout(filters);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget;
  buildMainPanel(panel);
  layout->addWidget(panel);
  Pagine = new QTabWidget;
  AltriFiltri = buildOtherFilters();
  FiltriDettaglio = buildDetailTab();
  // The order of the two pages matters: UpdateVisibility() and prepare() address the detail page
  // as tab 1.
  Pagine->addTab(AltriFiltri, QStringLiteral("Altri Filtri"));
  Pagine->addTab(FiltriDettaglio, QStringLiteral("Filtri Dettaglio"));
  layout->addWidget(Pagine);

  auto* bar = new QHBoxLayout;
  Memorizza = ToolButton(QStringLiteral("Memorizza"),
                         QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Carica =
      ToolButton(QStringLiteral("Carica"), QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  SalvaDefault = new QPushButton(QStringLiteral("Salva in default"));
  Blocca = new QCheckBox(QStringLiteral("Blocca"));
  Blocca->setToolTip(QStringLiteral(
      "Consente di memorizzare l’attuale parametrizzazione della finestra e riproporla successivamente"));
  PiuRicerche = new QCheckBox(QStringLiteral("Più ricerche in successione"));
  MostraAltri = new QCheckBox(QStringLiteral("Mostra Altri Filtri"));
  OK = new QPushButton(QStringLiteral("OK"));
  core::InvioPresses(*this, *OK);
  Annulla = new QPushButton(QStringLiteral("Annulla"));
  Help = new QPushButton(QStringLiteral("Help"));
  for (QWidget* w : std::initializer_list<QWidget*>{Memorizza, Carica, SalvaDefault, Blocca, PiuRicerche, MostraAltri})
    bar->addWidget(w);
  bar->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{OK, Annulla, Help}) bar->addWidget(w);
  auto* main = new QVBoxLayout(this);
  main->addWidget(core::ScrollingPage(filters), 1);
  main->addLayout(bar);

  // OK and Annulla just close the window. The controls keep their values after that, and runFor()
  // has finish() read them.
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(Help, &QPushButton::clicked, this, [this] {
    if (!helpPage_.isEmpty()) core::ShowHelpPage(helpPage_);
  });
  connect(Memorizza, &QToolButton::clicked, this, [this] { MemorizzaClick(); });
  connect(Carica, &QToolButton::clicked, this, [this] { CaricaClick(); });
  connect(SalvaDefault, &QPushButton::clicked, this, [this] { SalvaDefaultClick(); });
  connect(MostraAltri, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
}

// Lays out the period, the series, the three states and the search box, and connects them. Most
// handlers end in UpdatePeriodControls() or UpdateVisibility(), which decide what is shown, so no
// control is hidden here.
void TFormRiepDt::buildMainPanel(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);

  auto* period = new QGroupBox(QStringLiteral(" Periodo "));
  auto* p = new QGridLayout(period);
  Tutti = new QRadioButton(QStringLiteral("tutti"));
  Tutti->setToolTip(QStringLiteral("Considera tutti i documenti relativi all'anno selezionato"));
  DaNumero = new QRadioButton(QStringLiteral("da N."));
  DaNumero->setToolTip(
      QStringLiteral("Considera solo i documenti il cui numero è contenuto nell'intervallo selezionato"));
  DaData = new QRadioButton(QStringLiteral("da data"));
  DaData->setToolTip(QStringLiteral("Considera solo i documenti la cui data è contenuta nell'intervallo selezionato"));
  // Checked before the three buttons are connected further down: UpdatePeriodControls() would
  // otherwise run while the controls it shows and hides do not exist yet.
  Tutti->setChecked(true);
  AnnoLabel = new QLabel(QStringLiteral("Anno di riferimento"));
  Anno = new QSpinBox;
  Anno->setRange(0, 9999);
  NumeroDa = new QLineEdit;
  NumeroDa->setMaximumWidth(90);
  NumeroALabel = new QLabel(QStringLiteral("a N."));
  NumeroA = new QLineEdit;
  NumeroA->setMaximumWidth(90);
  Uno = ToolButton(QStringLiteral("1"), QStringLiteral("Inserisce il valore 1 nel campo “da N.”"));
  auto* last = new QHBoxLayout;
  // Just the first caption is final. UpdatePeriodControls() rewrites the other five with the sizes
  // it computes from the last number, so these texts hold the place until then.
  const char* captions[] = {" 1 ", " 10 ", " 30 ", " 100 ", " 300 ", " 1000 "};
  for (int i = 0; i < 6; ++i) {
    Ultimi[i] = ToolButton(QString::fromLatin1(captions[i]));
    Ultimi[i]->setAutoRaise(true);
    last->addWidget(Ultimi[i]);
    connect(Ultimi[i], &QToolButton::clicked, this, [this, i] { UltimiClick(i); });
  }
  last->addStretch();
  Data1 = DateBox();
  DataALabel = new QLabel(QStringLiteral("a data"));
  Data2 = DateBox();
  Periodo = new QComboBox;
  Periodo->addItems(PeriodListItems());
  Periodo->setToolTip(QStringLiteral("Consente di scegliere un determinato periodo"));
  // The three buttons get their captions in prepare(), from the day, the month and the year of
  // today.
  OggiGiorno = ToolButton(QString(), QStringLiteral("Imposta la data odierna"));
  OggiMese = ToolButton(QString(), QStringLiteral("Imposta come intervallo il mese attuale"));
  OggiAnno = ToolButton(QString(), QStringLiteral("Imposta come intervallo l’anno attuale"));
  for (QToolButton* b : {OggiGiorno, OggiMese, OggiAnno}) b->setAutoRaise(true);
  Meno1 = ToolButton(QStringLiteral(" -1"));
  Piu1 = ToolButton(QStringLiteral("+1"));
  p->addWidget(Tutti, 0, 0);
  p->addWidget(DaNumero, 1, 0);
  p->addWidget(DaData, 2, 0);
  p->addWidget(AnnoLabel, 0, 1);
  p->addWidget(Anno, 0, 2);
  auto* numbers = new QHBoxLayout;
  numbers->addWidget(NumeroDa);
  numbers->addWidget(Uno);
  numbers->addWidget(NumeroALabel);
  numbers->addWidget(NumeroA);
  numbers->addStretch();
  p->addLayout(numbers, 1, 1, 1, 4);
  auto* dates = new QHBoxLayout;
  dates->addWidget(Data1);
  dates->addWidget(DataALabel);
  dates->addWidget(Data2);
  dates->addWidget(Meno1);
  dates->addWidget(Piu1);
  dates->addStretch();
  p->addLayout(dates, 2, 1, 1, 4);
  p->addLayout(last, 3, 1, 1, 4);
  auto* quick = new QHBoxLayout;
  quick->addWidget(Periodo);
  quick->addWidget(OggiGiorno);
  quick->addWidget(OggiMese);
  quick->addWidget(OggiAnno);
  quick->addStretch();
  p->addLayout(quick, 4, 1, 1, 4);
  grid->addWidget(period, 0, 0, 1, 2);

  auto* series = new QVBoxLayout;
  PiuBollettari = new QCheckBox(QStringLiteral("Utilizza più bollettari"));
  Bollettario = new QGroupBox(QStringLiteral(" Bollettario "));
  DaiBollettari = new QGroupBox(QStringLiteral("dai Bollettari"));
  auto* checkList = new QVBoxLayout(DaiBollettari);
  ListaBollettari = new QListWidget;
  ListaBollettari->setMaximumHeight(120);
  TuttiBollettari = new QPushButton(QStringLiteral("Tutti"));
  TuttiBollettari->setToolTip(QStringLiteral("Consente di attivare o disattivare i diversi bollettari"));
  checkList->addWidget(ListaBollettari);
  checkList->addWidget(TuttiBollettari);
  series->addWidget(PiuBollettari);
  series->addWidget(Bollettario);
  series->addWidget(DaiBollettari);
  series->addStretch();
  grid->addLayout(series, 0, 2, 2, 1);

  auto* states = new QHBoxLayout;
  Stato = new TriStateGroup(QStringLiteral(" Stato "));
  Incassati = new TriStateGroup(QStringLiteral(" Incassati "));
  Scaricati = new TriStateGroup(QStringLiteral(" Contabilizzati "));
  ConsentiModifica = new QCheckBox(QStringLiteral("Consenti Modifica"));
  states->addWidget(Stato);
  states->addWidget(Incassati);
  states->addWidget(Scaricati);
  states->addWidget(ConsentiModifica);
  states->addStretch();
  grid->addLayout(states, 1, 0, 1, 2);

  Ricerca = new QGroupBox(QStringLiteral("Seleziona i documenti ... "));
  auto* r = new QGridLayout(Ricerca);
  CheContengono = new QCheckBox(QStringLiteral("che contengono su"));
  Campi1 = new QComboBox;
  Campi1->setToolTip(QStringLiteral("Indica su quali campi effettuare la ricerca del dato"));
  Valore1 = new QComboBox;
  Valore1->setEditable(true);
  Valore1->setMinimumWidth(200);
  const QString tableHint = QStringLiteral("Visualizza una tabella per delle ricerche personalizzabili");
  Tabella1 = ToolButton(QStringLiteral("..."), tableHint);
  Esattamente = new QCheckBox(QStringLiteral("esattamente"));
  ESu = new QCheckBox(QStringLiteral("e su"));
  Campi2 = new QComboBox;
  Valore2 = new QComboBox;
  Valore2->setEditable(true);
  Valore2->setMinimumWidth(200);
  Tabella2 = ToolButton(QStringLiteral("..."), tableHint);
  CercaParte = new QPushButton(QStringLiteral("Cerca"));
  DelCliente = new QCheckBox(QStringLiteral("del Cliente"));
  ParteLabel = new QLabel;
  ParteLabel->setMinimumWidth(200);
  Fase = new QCheckBox(QStringLiteral("Fase"));
  Fase->setToolTip(QStringLiteral(
      "Spuntare se si vuole il riepilogo dei soli documenti che si trovano ad una determinata Fase di Lavorazione"));
  TipoLav = new QLineEdit;
  TipoLav->setMaximumWidth(60);
  TipoLavButton = ToolButton(QStringLiteral("..."),
                             QStringLiteral("Visualizza la tabella dei Tipi di Fase di lavorazione del documento"));
  TipoLavLabel = new QLabel;
  NumFase = new QLineEdit;
  NumFase->setMaximumWidth(60);
  NumFaseButton = ToolButton(QStringLiteral("..."), QStringLiteral("Visualizza la tabella delle Fasi di Lavorazione"));
  NumFaseLabel = new QLabel;
  FasiConcluse = new TriStateGroup(QStringLiteral(" Fasi concluse "));
  r->addWidget(CheContengono, 0, 0);
  r->addWidget(Campi1, 0, 1);
  r->addWidget(Valore1, 0, 2);
  r->addWidget(Tabella1, 0, 3);
  r->addWidget(Esattamente, 0, 4);
  r->addWidget(ESu, 1, 0);
  r->addWidget(Campi2, 1, 1);
  r->addWidget(Valore2, 1, 2);
  r->addWidget(Tabella2, 1, 3);
  r->addWidget(CercaParte, 2, 0);
  r->addWidget(DelCliente, 2, 1);
  r->addWidget(ParteLabel, 2, 2, 1, 3);
  auto* phases = new QHBoxLayout;
  phases->addWidget(Fase);
  phases->addWidget(TipoLav);
  phases->addWidget(TipoLavButton);
  phases->addWidget(TipoLavLabel);
  phases->addWidget(NumFase);
  phases->addWidget(NumFaseButton);
  phases->addWidget(NumFaseLabel);
  phases->addWidget(FasiConcluse);
  phases->addStretch();
  r->addLayout(phases, 3, 0, 1, 5);
  grid->addWidget(Ricerca, 2, 0, 1, 3);

  // The number boxes use it as well as the radio buttons, because the quick buttons for the last
  // documents and the state of OK depend on the numbers typed.
  const auto period_changed = [this] { UpdatePeriodControls(); };
  for (QRadioButton* b : {Tutti, DaNumero, DaData}) connect(b, &QRadioButton::toggled, this, period_changed);
  connect(NumeroDa, &QLineEdit::textChanged, this, period_changed);
  connect(NumeroA, &QLineEdit::textChanged, this, period_changed);
  connect(Uno, &QToolButton::clicked, this, [this] { NumeroDa->setText(QStringLiteral("1")); });
  connect(Anno, &QSpinBox::valueChanged, this, [this] { AnnoChange(); });
  // activated is sent for a choice by the user and not for setCurrentIndex(), so the reset of the
  // list in prepare() leaves the two dates alone.
  connect(Periodo, &QComboBox::activated, this, [this] { PeriodoChange(); });
  connect(Meno1, &QToolButton::clicked, this, [this] { StepClick(-1); });
  connect(Piu1, &QToolButton::clicked, this, [this] { StepClick(1); });
  // Each of the three buttons sets both dates and also the unit by which -1 and +1 move them
  // afterwards: after this one a step is a day, after the next a month, after the last a year.
  connect(OggiGiorno, &QToolButton::clicked, this, [this] {
    Data1->setDate(Today());
    Data2->setDate(Today());
    setStepUnit(DateStepUnit::Day);
  });
  connect(OggiMese, &QToolButton::clicked, this, [this] {
    const QDate t = Today();
    Data1->setDate(QDate(t.year(), t.month(), 1));
    // daysInMonth() gives the true end of the month, 29 in February 2024 and 28 in February 2023.
    Data2->setDate(QDate(t.year(), t.month(), t.daysInMonth()));
    setStepUnit(DateStepUnit::Month);
  });
  connect(OggiAnno, &QToolButton::clicked, this, [this] {
    Data1->setDate(QDate(Today().year(), 1, 1));
    Data2->setDate(QDate(Today().year(), 12, 31));
    setStepUnit(DateStepUnit::Year);
  });
  // clicked, not toggled: the setChecked() calls in prepare(), UpdateSeriesControls() and
  // applyControls() must not reload the numbers. Where the reload is wanted, applyControls() calls
  // PiuBollettariClick() itself.
  connect(PiuBollettari, &QCheckBox::clicked, this, [this] { PiuBollettariClick(); });
  connect(TuttiBollettari, &QPushButton::clicked, this, [this] { TuttiBollettariClick(); });
  connect(CheContengono, &QCheckBox::toggled, this, period_changed);
  connect(ESu, &QCheckBox::toggled, this, period_changed);
  // Any change of the text counts, typed or set by code, so setEditText() also ticks or clears
  // CheContengono and can move the first number to 1.
  connect(Valore1, &QComboBox::editTextChanged, this, [this] { MatchChecksToTexts(); });
  // The second text ticks its box when it is filled; emptying it leaves the tick as it is.
  connect(Valore2, &QComboBox::editTextChanged, this, [this] {
    if (!Valore2->currentText().isEmpty()) ESu->setChecked(true);
  });
  connect(Valore1->lineEdit(), &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(Valore2->lineEdit(), &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(Tabella1, &QToolButton::clicked, this, [this] { TabellaClick(0); });
  connect(Tabella2, &QToolButton::clicked, this, [this] { TabellaClick(1); });
  connect(CercaParte, &QPushButton::clicked, this, [this] { CercaParteClick(); });
  connect(Fase, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  connect(TipoLav, &QLineEdit::editingFinished, this, [this] { PhaseBoxExit(TipoLav); });
  connect(NumFase, &QLineEdit::editingFinished, this, [this] { PhaseBoxExit(NumFase); });
  // The table with index -1 lists the types of work. The phases below have one table for each
  // type, chosen by the number in TipoLav, so the type has to be filled in first to get the right
  // list; an empty type reads as 0. An empty answer leaves the box unchanged.
  connect(TipoLavButton, &QToolButton::clicked, this, [this] {
    QString value;
    core::PickTableValueFirstField({.title = QStringLiteral("Tipo di lavorazione del documento"),
                                    .columnTitle = QStringLiteral("Tipo di Lavorazione"),
                                    .tableName = documents::WorkPhaseTableNameOf(kind_, -1),
                                    .initial = TipoLav->text(),
                                    .readOnly = tablesReadOnly()},
                                   value);
    if (!value.isEmpty()) TipoLav->setText(value);
    refreshPhaseLabels();
  });
  connect(NumFaseButton, &QToolButton::clicked, this, [this] {
    QString value;
    core::PickTableValueFirstField(
        {.title = QStringLiteral("Fasi di lavorazione del documento(") + TipoLavLabel->text() + u')',
         .columnTitle = QStringLiteral("NumeroFase"),
         .tableName = documents::WorkPhaseTableNameOf(kind_, core::TextToIntDef0(TipoLav->text())),
         .initial = NumFase->text(),
         .readOnly = tablesReadOnly()},
        value);
    if (!value.isEmpty()) NumFase->setText(value);
    refreshPhaseLabels();
  });
  // Ticked before its connection, since UpdateVisibility() would use the pages that the
  // constructor builds after this panel.
  ConsentiModifica->setChecked(true);
  connect(ConsentiModifica, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  // Of the state groups this one alone has a callback, because the filters on the collection date
  // are offered while it stands on "tutti" and vanish with "Si" or "No".
  Incassati->changed = [this] { UpdateVisibility(); };
}

// Builds the page "Altri Filtri": six groups of three choices, the special summaries and the
// filter by collection date. The page is returned without a parent and passes to the tab widget
// when it is added.
QWidget* TFormRiepDt::buildOtherFilters() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  Stampati = new TriStateGroup(QStringLiteral(" Stampati "));
  CreatiPdf = new TriStateGroup(QStringLiteral(" Creati i pdf "));
  InviatiMail = new TriStateGroup(QStringLiteral(" Inviati per mail "));
  InviatiPec = new TriStateGroup(QStringLiteral(" Inviati tramite pec "));
  FattureElettroniche = new TriStateGroup(QStringLiteral("Fatture Elettroniche "));
  NoteCredito = new TriStateGroup(QStringLiteral(" Note di Credito "));
  grid->addWidget(Stampati, 0, 0);
  grid->addWidget(CreatiPdf, 0, 1);
  grid->addWidget(InviatiMail, 0, 2);
  grid->addWidget(InviatiPec, 1, 0);
  grid->addWidget(FattureElettroniche, 1, 1);
  grid->addWidget(NoteCredito, 1, 2);

  RiepiloghiParticolari = new QGroupBox(QStringLiteral(" Riepiloghi particolari "));
  auto* special = new QGridLayout(RiepiloghiParticolari);
  Dettaglio = new QCheckBox(QStringLiteral("Dettaglio documento"));
  Dettaglio->setToolTip(QStringLiteral("Consente di visualizzare e filtrare il dettaglio di tutti i documenti"));
  PerCategoria = new QCheckBox(QStringLiteral("Per Categoria"));
  PerCategoria->setToolTip(
      QStringLiteral("Effettua un riepilogo per una delle Categorie relativa all’analisi dei dati"));
  Margine = new QCheckBox(QStringLiteral("Margine e Ricarico"));
  Margine->setToolTip(
      QStringLiteral("Visualizza solo i totali: importo, costo, margine e ricarico per ogni documento"));
  SoloConai = new QCheckBox(QStringLiteral("Solo CONAI"));
  SoloConai->setToolTip(QStringLiteral("Visualizza solo i documenti che hanno il contributo CONAI"));
  Esenti = new QRadioButton(QStringLiteral("esenti"));
  NonEsenti = new QRadioButton(QStringLiteral("non esenti"));
  ConaiTutti = new QRadioButton(QStringLiteral("tutti"));
  ConaiTutti->setChecked(true);
  auto* conai = new QButtonGroup(this);
  for (QRadioButton* b : {Esenti, NonEsenti, ConaiTutti}) conai->addButton(b);
  Iva = new QCheckBox(QStringLiteral("IVA"));
  Iva->setToolTip(QStringLiteral(
      "Visualizza il riepilogo differenziando i documenti per aliquota IVA ed inserendo dei campi aggiuntivi utili per "
      "l’esportazione dati per il Commercialista."));
  special->addWidget(Dettaglio, 0, 0);
  special->addWidget(PerCategoria, 0, 1);
  special->addWidget(Margine, 0, 2);
  special->addWidget(Iva, 0, 3);
  special->addWidget(SoloConai, 1, 0);
  special->addWidget(Esenti, 1, 1);
  special->addWidget(NonEsenti, 1, 2);
  special->addWidget(ConaiTutti, 1, 3);
  grid->addWidget(RiepiloghiParticolari, 2, 0, 1, 3);
  for (QCheckBox* b : {Dettaglio, PerCategoria, Margine, SoloConai, Iva})
    connect(b, &QCheckBox::toggled, this, [this] {
      // The order matters: UpdateVisibility() settles whether Margine is shown, and
      // UpdateDetailTab() then reads that to decide on the margin layout.
      UpdateVisibility();
      UpdateDetailTab();
    });

  auto* collection = new QHBoxLayout;
  Altri = new QCheckBox(QStringLiteral("Altri ..."));
  Altri->setToolTip(QStringLiteral("Consente di visualizzare gli atri filtri relativi alla data di incasso/pagamento"));
  IncassatiData = new QRadioButton(QStringLiteral("Incassati"));
  NonIncassatiData = new QRadioButton(QStringLiteral("NON incassati"));
  auto* dates = new QButtonGroup(this);
  // In an exclusive group a checked radio button can't be cleared by clicking it again. The group
  // is therefore not exclusive, and the two handlers below clear the other button themselves. They
  // listen to clicked, so clearing one does not call the other's handler.
  dates->setExclusive(false);
  dates->addButton(IncassatiData);
  dates->addButton(NonIncassatiData);
  NelPeriodo = new QLabel(QStringLiteral("nel periodo dal "));
  Incasso1 = DateBox();
  IncassoALabel = new QLabel(QStringLiteral("al"));
  Incasso2 = DateBox();
  for (QWidget* w : std::initializer_list<QWidget*>{Altri, IncassatiData, NonIncassatiData, NelPeriodo, Incasso1,
                                                    IncassoALabel, Incasso2})
    collection->addWidget(w);
  collection->addStretch();
  grid->addLayout(collection, 3, 0, 1, 3);
  connect(Altri, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  // The two buttons behave as one choice that a second click can clear.
  connect(IncassatiData, &QRadioButton::clicked, this, [this](bool on) {
    if (on) NonIncassatiData->setChecked(false);
    UpdateVisibility();
  });
  connect(NonIncassatiData, &QRadioButton::clicked, this, [this](bool on) {
    if (on) IncassatiData->setChecked(false);
    UpdateVisibility();
  });
  // A double click clears the button: left to the two clicks, it would end as it started.
  IncassatiData->installEventFilter(this);
  NonIncassatiData->installEventFilter(this);
  return page;
}

// A double click arrives as press, release, double click, release. The first release toggles the
// button, then this handler clears it whatever its state was: unchecked goes on and off, checked
// goes off and stays off. Returning true keeps the event from the button, so the last release does
// not toggle it once more.
bool TFormRiepDt::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && (watched == IncassatiData || watched == NonIncassatiData)) {
    static_cast<QRadioButton*>(watched)->setChecked(false);
    UpdateVisibility();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Builds the page "Filtri Dettaglio": one line each for code, description and recipient, kept in
// Linee under the indexes 0, 1 and 2, then the options for grouping and amounts. The other methods
// address the lines by these indexes.
QWidget* TFormRiepDt::buildDetailTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const char* captions[] = {"Codice", "Descrizione", "Destinatario"};
  for (int i = 0; i < 3; ++i) {
    DetailLine& l = Linee[i];
    l.check = new QCheckBox(QString::fromLatin1(captions[i]));
    l.starts = new QCheckBox(QStringLiteral("inizia"));
    l.contains = new QCheckBox(QStringLiteral("contiene"));
    l.value = new QLineEdit;
    l.value->setMinimumWidth(180);
    l.button = ToolButton(QStringLiteral("..."));
    grid->addWidget(l.check, i, 0);
    grid->addWidget(l.starts, i, 1);
    grid->addWidget(l.contains, i, 2);
    grid->addWidget(l.value, i, 3);
    grid->addWidget(l.button, i, 4);
    connect(l.check, &QCheckBox::toggled, this, [this] { UpdateDetailTab(); });
    connect(l.button, &QToolButton::clicked, this, [this, i] {
      const bool supplier = IsSupplierKind(kind_);
      const storage::PArchivio archive =
          i < 2 ? storage::ArticlesArchive() : (supplier ? storage::SuppliersArchive() : storage::ClientsArchive());
      QString value;
      // The description is field 3 of the articles, the same field that gives its line a caption
      // in prepare(); the code and the recipient use field 1 of their archives.
      if (masters::PickArchiveFieldValue(i == 1 ? 3 : 1, archive, Linee[i].value->text(), value, false))
        Linee[i].value->setText(value);
    });
  }
  Raggruppa = new QCheckBox(QStringLiteral("Raggruppare gli Articoli uguali"));
  Raggruppa->setToolTip(QStringLiteral("Raggruppa gli articoli uguali visualizzando il totale per ogni articolo"));
  ParteCodice = new QCheckBox(QStringLiteral("Nel raggruppamento utilizza solo una parte del codice"));
  Lunghezza = new QSpinBox;
  Lunghezza->setRange(0, 99);
  LunghezzaLabel = new QLabel(QStringLiteral("N. caratteri iniziali da prendere in considerazione"));
  CampiAggiuntivi = new QCheckBox(QStringLiteral("Visualizza campi aggiuntivi (Peso, Prezzi, ...)"));
  SoloColonne = new QCheckBox(QStringLiteral("Visualizza solo Colonne con dati significativi"));
  SoloRighe = new QCheckBox(QStringLiteral("Visualizza solo Righe con dati significativi"));
  Sommare = new QCheckBox(QStringLiteral("Sommare i dati relativi ai singoli documenti"));
  Importo = new QGroupBox(QStringLiteral(" Viusualizzare il dettaglio con importo ... "));
  auto* amounts = new QHBoxLayout(Importo);
  ImportoScelta = new QButtonGroup(this);
  int id = 0;
  // The ids 0, 1 and 2 are what DetailAmountFilter and the saved configurations hold, so the order
  // of the three texts is fixed.
  for (const char* text : {"qualsiasi", "diverso da zero", "uguale a zero"}) {
    auto* b = new QRadioButton(QString::fromLatin1(text));
    ImportoScelta->addButton(b, id++);
    amounts->addWidget(b);
  }
  grid->addWidget(Raggruppa, 3, 0, 1, 3);
  grid->addWidget(ParteCodice, 4, 0, 1, 3);
  auto* length = new QHBoxLayout;
  length->addWidget(Lunghezza);
  length->addWidget(LunghezzaLabel);
  length->addStretch();
  grid->addLayout(length, 4, 3, 1, 2);
  grid->addWidget(SoloColonne, 5, 0, 1, 3);
  grid->addWidget(SoloRighe, 5, 3, 1, 2);
  grid->addWidget(CampiAggiuntivi, 6, 0, 1, 3);
  grid->addWidget(Sommare, 6, 3, 1, 2);
  grid->addWidget(Importo, 7, 0, 1, 5);
  grid->setRowStretch(8, 1);
  // Raggruppa and Sommare rule each other out: UpdateDetailTab() hides one while the other is
  // ticked, so both have to trigger it.
  for (QCheckBox* b : {Raggruppa, ParteCodice, Sommare})
    connect(b, &QCheckBox::toggled, this, [this] { UpdateDetailTab(); });
  return page;
}

// ---- Series and number range ---------------------------------------------------------------

int TFormRiepDt::seriesRadioIndex() const {
  // The position of the checked button among the direct children is the series number, counted
  // from 0. With no button checked, or none there at all, the answer is series 0.
  const auto buttons = Bollettario->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
  for (int i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked()) return i;
  return 0;
}

void TFormRiepDt::setSeriesRadioIndex(int index) {
  // An index with no button is ignored and the present choice stays. setChecked() sends no clicked
  // signal, so BollettarioClick() does not run; a caller that needs the new number range must
  // start it.
  const auto buttons = Bollettario->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (index >= 0 && index < buttons.size()) buttons[index]->setChecked(true);
}

QString TFormRiepDt::seriesMask() const {
  // One letter for each series in the order of the list: with three series and the first and third
  // ticked the mask is "SNS". applyControls() reads the letters back by position.
  QString mask;
  for (int i = 0; i < ListaBollettari->count(); ++i)
    mask += ListaBollettari->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return mask;
}

// Fills both forms of the series choice, the check list and the radio buttons, for the current
// kind. The radio buttons are made by this call, so their connections belong here and not in the
// constructor.
void TFormRiepDt::fillSeries() {
  documents::FillSeriesCheckListOf(*DaiBollettari, *ListaBollettari, kind_, series_);
  documents::FillSeriesRadioGroupOf(*Bollettario, kind_, 239, true);
  for (QRadioButton* b : Bollettario->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
    connect(b, &QRadioButton::clicked, this, [this] { BollettarioClick(); });
  // A kind with a single series gets no box for several; UpdateSeriesControls() then hides both
  // series groups too.
  PiuBollettari->setVisible(!documents::IsSingleSeriesOf(kind_));
  // The shared filler fixes a height a little short for our font: the group takes its own.
  Bollettario->setMaximumHeight(QWIDGETSIZE_MAX);
  Bollettario->setMinimumHeight(Bollettario->sizeHint().height());
}

// Loads the parameters, the number range and the default dates for the current year, kind and
// series. It does nothing while these three are unchanged, so the user's numbers survive repeated
// calls. Callers that need a reload spoil the remembered key first: prepare() sets its three parts
// to -1 and PiuBollettariClick() sets the year.
void TFormRiepDt::InitDocumentNumberRange() {
  const int year = year_;
  const int series = series_;
  if (year == rangeYear_ && kind_ == rangeKind_ && series == rangeSeries_) return;
  rangeYear_ = year;
  rangeKind_ = kind_;
  rangeSeries_ = series;
  bool fileThere = true;
  // Several series have no common last number, so kAllNumbers stands for "up to the end" and no
  // file is read.
  if (ShownAndChecked(PiuBollettari)) {
    lastNumber_ = kAllNumbers;
  } else {
    // The last number of the kind's files of the year and series, read from them.
    int next = 0;
    documents::NextDocumentNumberOf({kind_, year, series, 0}, next);
    // A next number of 1 means that nothing has been numbered yet, and the last number is then
    // shown as 0.
    fileThere = next > 1;
    lastNumber_ = std::clamp(documents::ComputeLastUsedNumber(next, true), 0, kAllNumbers);
  }
  // The parameters depend on the series. They are read before the captions, the first number, the
  // phases and the start values that use them.
  params_ = documents::ReadDocumentParametersOf(kind_, series);
  refreshQuestionCaptions();
  // The last number goes in before the first, because InitialFirstNumber() takes it from the text
  // of NumeroA.
  NumeroA->setText(QString::number(fileThere ? lastNumber_ : 0));
  NumeroDa->setText(QString::number(
      InitialFirstNumber(params_.DocSummaryInterval, NumeroA->text().toInt(), mode_, CheContengono->isChecked())));
  // The box is silenced because it just shows a year that is already in force; its signal would
  // lead through AnnoChange() back into this method.
  const QSignalBlocker block(Anno);
  Anno->setValue(year);
  if (year >= 1900 && year <= 2400) {
    // The range runs from the first day of today's month, placed in the chosen year, to the end of
    // that year: with today in May and the year 2023 it is 1 May to 31 December 2023. The
    // collection dates get the same range. The test on the year keeps values such as 3 or 9999
    // from reaching the date boxes.
    const QDate first(year, Today().month(), 1), second(year, 12, 31);
    Data1->setDate(first);
    Data2->setDate(second);
    Incasso1->setDate(first);
    Incasso2->setDate(second);
  }
}

void TFormRiepDt::BollettarioClick() {
  // Follows a choice of one series: the number first, then the ticks, the range and the start
  // values.
  series_ = seriesRadioIndex();
  if (!Bollettario->isHidden()) {
    // The check list mirrors the radio buttons while a single series is in use, because
    // seriesMask() reads the list in both cases. With three series and the second chosen the mask
    // becomes "NSN".
    for (int i = 0; i < ListaBollettari->count(); ++i)
      ListaBollettari->item(i)->setCheckState(i == seriesRadioIndex() ? Qt::Checked : Qt::Unchecked);
  }
  InitDocumentNumberRange();
  // Runs after the range is loaded, since in the Summary mode the start values of Incassati and
  // Scaricati come from the parameters just read for this series. In the other modes the call
  // changes nothing.
  applyModeStart(true);
  UpdateVisibility();
}

void TFormRiepDt::PiuBollettariClick() {
  if (PiuBollettari->isChecked()) {
    // Every number of every series; the period the user chose stays.
    NumeroDa->setText(QStringLiteral("1"));
    NumeroA->setText(QString::number(kAllNumbers));
    lastNumber_ = kAllNumbers;
    // As "Tutti": here always to every series, so a second tick does not search none.
    allSeries_ = false;
    TuttiBollettariClick();
  } else {
    // The year, kind and series may be the same as before the tick, and InitDocumentNumberRange()
    // would then return at once and leave 1 to kAllNumbers in the boxes. The false year forces it
    // to read the real range again.
    rangeYear_ = -1;
    BollettarioClick();
  }
  UpdateSeriesControls();
  UpdatePeriodControls();
  UpdateVisibility();
}

// For a kind with several series either the check list or the radio buttons are shown, never both;
// for a single series neither is.
void TFormRiepDt::UpdateSeriesControls() {
  const bool several = !documents::IsSingleSeriesOf(kind_);
  // A tick on a hidden box would keep the window in the mode for several series with no means to
  // leave it, so hiding clears it.
  if (PiuBollettari->isHidden()) PiuBollettari->setChecked(false);
  DaiBollettari->setVisible(several && PiuBollettari->isChecked());
  Bollettario->setVisible(several && !PiuBollettari->isHidden() && !PiuBollettari->isChecked());
}

void TFormRiepDt::TuttiBollettariClick() {
  if (!PiuBollettari->isChecked() || ListaBollettari->count() < 2) return;
  // The button goes by allSeries_, not by the ticks in the list: if it last ticked everything, the
  // next click clears everything, even when the user has changed single series in between. Its
  // caption names what the next click will do.
  allSeries_ = !allSeries_;
  for (int i = 0; i < ListaBollettari->count(); ++i)
    ListaBollettari->item(i)->setCheckState(allSeries_ ? Qt::Checked : Qt::Unchecked);
  TuttiBollettari->setText(allSeries_ ? QStringLiteral("Disattiva tutti") : QStringLiteral("Attiva tutti"));
  TuttiBollettari->setToolTip(allSeries_ ? QStringLiteral("Consente di disattivare tutti i bollettari")
                                         : QStringLiteral("Consente di attivare tutti i bollettari"));
}

void TFormRiepDt::AnnoChange() {
  // The spin box starts at 0, which is no year; such a value is ignored and year_ keeps the last
  // good one.
  if (Anno->value() <= 0) return;
  year_ = Anno->value();
  InitDocumentNumberRange();
}

// ---- Period ---------------------------------------------------------------------------------

void TFormRiepDt::UpdatePeriodControls() {
  // Shows the controls of the chosen kind of period, offers the quick buttons that make sense and
  // decides whether OK can be pressed. It is called after each change of the period, the numbers
  // or the search ticks, and can be repeated without harm.
  const bool numbers = DaNumero->isChecked(), dates = DaData->isChecked();
  SetShown({AnnoLabel, Anno}, !dates);
  SetShown({NumeroDa, NumeroA, NumeroALabel}, numbers);
  // The button that writes 1 is of use only while the first number is something else.
  Uno->setVisible(numbers && NumeroDa->text().trimmed() != QStringLiteral("1"));
  SetShown({Data1, DataALabel, Data2, Periodo, OggiGiorno, OggiMese, OggiAnno, Meno1, Piu1}, dates);
  const int last = core::TextToIntDef0(NumeroA->text());
  for (int i = 0; i < 6; ++i) {
    // Button 0 is always the last document alone; the others ask for size number i + 1, and
    // UltimiClick() has to ask with the same argument to set what the caption promises.
    const int n = i == 0 ? 1 : core::GetLastDocumentsRangeSize(i + 1, last);
    // A button is shown only if it narrows the range: a size of 30 is offered with a last number
    // of 40, but not with 30, where it would give 1 to 30 again. kAllNumbers is no real last
    // number, so nothing can be counted back from it.
    const bool shown = numbers && last < kAllNumbers && (i == 0 ? last > 1 : last > n);
    Ultimi[i]->setVisible(shown);
    if (i > 0) {
      Ultimi[i]->setText(u' ' + QString::number(n) + u' ');
      Ultimi[i]->setToolTip(QStringLiteral("Imposta come intervallo gli ultimi") + u' ' + QString::number(n) +
                            QStringLiteral(" documenti"));
    } else {
      Ultimi[i]->setToolTip(QStringLiteral("Imposta come intervallo solo l’ultimo documento"));
    }
  }
  // The search controls depend on one another in this order: Esattamente needs the first search
  // ticked, and the second search needs Esattamente shown, so this line must come before the next.
  Esattamente->setVisible(Shown(CheContengono) && CheContengono->isChecked());
  SetShown({ESu, Campi2, Valore2, Tabella2}, Shown(Esattamente));
  // OK is off while the first number is above the last, as with 120 and 57. An empty first box
  // counts as 0 and passes. With the other two kinds of period the numbers are not looked at.
  OK->setEnabled(!(numbers && core::TextToIntDef0(NumeroDa->text()) > last));
}

void TFormRiepDt::UltimiClick(int button) {
  const int last = core::TextToIntDef0(NumeroA->text());
  const int n = button == 0 ? 1 : core::GetLastDocumentsRangeSize(button + 1, last);
  // Both ends count, hence the + 1: with a last number of 57 and a size of 10 the range is 48 to
  // 57, ten documents. The result never falls below 1.
  NumeroDa->setText(QString::number(std::max(1, last - n + 1)));
}

void TFormRiepDt::PeriodoChange() {
  QDate from, to;
  // The chosen period is placed in the year of the first date, not in the current one, so a user
  // working on an earlier year stays there. An item without dates changes nothing.
  if (Periodo->isHidden() || !PeriodItemDates(Periodo->currentIndex(), Data1->date().year(), from, to)) return;
  Data1->setDate(from);
  Data2->setDate(to);
}

void TFormRiepDt::setStepUnit(DateStepUnit unit) {
  // The unit is kept in SummaryRun() and not in the window, and StepClick() reads it from there.
  // The tooltips are set together with it so that they name the step that will be made.
  SummaryRun().stepUnit = unit;
  Meno1->setToolTip(StepDownHint(unit));
  Piu1->setToolTip(StepUpHint(unit));
}

void TFormRiepDt::StepClick(int delta) {
  // Both dates move by the same unit and in the same direction.
  Data1->setDate(StepPeriodDate(Data1->date(), SummaryRun().stepUnit, delta));
  Data2->setDate(StepPeriodDate(Data2->date(), SummaryRun().stepUnit, delta));
}

// ---- Search --------------------------------------------------------------------------------

void TFormRiepDt::fillFieldLists() {
  const QStringList items = SearchFieldCaptions(SummaryQuestionLabels(params_));
  for (QComboBox* list : {Campi1, Campi2}) {
    // clear() resets the chosen item, so prepare() selects the remembered fields after this call
    // and not before. The signals stay blocked while the list is rebuilt.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
  }
  refreshQuestionCaptions();
}

void TFormRiepDt::refreshQuestionCaptions() {
  // During prepare() the number range is loaded before the lists are filled, and this method is
  // called with them still empty; the count tells the two states apart.
  if (Campi1->count() != kSearchFieldItems) return;
  const QStringList items = SearchFieldCaptions(SummaryQuestionLabels(params_));
  const int used = documents::CountDocumentQuestionsOf(params_);
  for (QComboBox* list : {Campi1, Campi2}) {
    auto* view = qobject_cast<QListView*>(list->view());
    for (int item = 0; item < kSearchFieldItems; ++item) {
      // The text is replaced in place, so a change of series renames the questions without losing
      // the field the user has chosen.
      list->setItemText(item, items[item]);
      if (view != nullptr)
        view->setRowHidden(item, !SearchFieldOffered(item, kind_, documents::HasGoodsDestinationOf(kind_), used));
    }
  }
}

void TFormRiepDt::MatchChecksToTexts() {
  // The ticks follow the texts: a party name ticks DelCliente, a search text ticks CheContengono,
  // and empty texts clear them.
  DelCliente->setChecked(!ParteLabel->text().isEmpty());
  CheContengono->setChecked(!Valore1->currentText().isEmpty());
  // A search is meant to cover the documents from the first one on, while the window may have
  // proposed a later first number; so it goes back to 1. The last number is left as it is.
  if (DelCliente->isChecked() || CheContengono->isChecked()) NumeroDa->setText(QStringLiteral("1"));
  if (!Valore2->currentText().isEmpty()) ESu->setChecked(true);
  UpdatePeriodControls();
}

SearchTable TFormRiepDt::searchTableOf(int which) const {
  const QComboBox* list = which == 0 ? Campi1 : Campi2;
  // A hidden list, or one without a choice, counts as item 0.
  const int item = list->isHidden() || list->currentIndex() < 0 ? 0 : list->currentIndex();
  const storage::PArchivio archive = IsSupplierKind(kind_) ? storage::SuppliersArchive() : storage::ClientsArchive();
  int field = SearchItemArchiveField(item);
  QString questionLabel, answerTable;
  if (item >= kFirstQuestionItem && item < kDeadlinesItem) {
    // Items in the question range are turned into an index by taking away 14, so item 14 is
    // question 0. Such an item brings its own label and answer table, and its archive field is the
    // one the question is linked to instead of the one found above.
    questionLabel = params_.DocParamQuestions[item - 14].trimmed();
    answerTable = documents::AnswerTableFileNameOf(kind_, series_, item - 14);
    field = QuestionLinkedArchiveField(archive, params_.DocParamAnswers[item - 14]);
  }
  QString fieldName, fieldTable;
  // The field is checked against 1 and the archive's field count before its name and table are
  // read, since an item need not have an archive field and the archive can be null.
  if (archive != nullptr && field >= 1 && field <= archive->Arita) {
    fieldName = storage::GetFieldName(archive, field).trimmed();
    fieldTable = archive->DatiCampi[field].NFTAB.trimmed();
  }
  return SearchItemTable(item, fieldName, fieldTable, questionLabel, answerTable);
}

bool TFormRiepDt::tablesReadOnly() const { return SummaryIsReadOnly(kind_, mode_); }

void TFormRiepDt::TabellaClick(int which) {
  QComboBox* value = which == 0 ? Valore1 : Valore2;
  const SearchTable t = searchTableOf(which);
  QString chosen;
  // Collection and payment types have their own chooser; its answer can carry more text from a "["
  // on, and only the part before it is searched: "Contanti[2]" becomes "Contanti".
  if (t.collectionTypes) {
    const storage::PArchivio archive = IsSupplierKind(kind_) ? storage::SuppliersArchive() : storage::ClientsArchive();
    accounts::ChooseCollectionPaymentType(archive, true, true, value->currentText(), chosen);
    chosen = chosen.section(u'[', 0, 0);
  } else {
    core::ValueTableRequest request;
    request.title = t.title;
    request.tableName = t.table;
    request.initial = value->currentText();
    request.readOnly = tablesReadOnly();
    core::PickTableValueFirstField(request, chosen);
  }
  // An empty answer or the text already there changes nothing, so the first number isn't set back
  // to 1 without need.
  if (chosen.isEmpty() || chosen == value->currentText()) return;
  value->setEditText(chosen);
  MatchChecksToTexts();
}

void TFormRiepDt::CercaParteClick() {
  const bool supplier = IsSupplierKind(kind_);
  const storage::PArchivio archive = supplier ? storage::SuppliersArchive() : storage::ClientsArchive();
  QString value;
  if (archive == nullptr) return;
  masters::PickArchiveFieldValue(1, archive, Valore1->currentText(), value, false);
  if (archive->PElemtr == nullptr) return;
  // The party is remembered by the CodiceInt of the archive's current element, read right after
  // the choice. The label shows the text and makes DelCliente ticked; the code is what
  // shownControls() hands on.
  partyCode_ = archive->PElemtr->CodiceInt;
  ParteLabel->setText(value);
  MatchChecksToTexts();
}

// ---- Work phases ---------------------------------------------------------------------------

void TFormRiepDt::PhaseBoxExit(QLineEdit* box) {
  // The number is put in order first, because the lookup of the labels uses the text of the box as
  // its key.
  box->setText(core::ReformatIntegerText(box->text(), 0, 65025));
  refreshPhaseLabels();
}

void TFormRiepDt::refreshPhaseLabels() {
  // Both labels are emptied first, so a description of an earlier code cannot remain when the new
  // one finds nothing or the kind does not use these phases.
  TipoLavLabel->clear();
  NumFaseLabel->clear();
  const int phaseMode = params_.DocWorkPhases;
  if (phaseMode != 1 && phaseMode != 2) return;
  const auto lookUp = [](QLabel* label, const QString& table, const QString& key) {
    if (label->isHidden() || key.trimmed().isEmpty()) return;
    // The lookup names no table itself, so the list has to be loaded right before it. The two
    // labels use different tables, and each call loads its own.
    core::LoadTableValueList(table);
    QString comment;
    core::LookUpTableComment(QString(), key, QString(), comment);
    label->setText(comment);
  };
  lookUp(TipoLavLabel, documents::WorkPhaseTableNameOf(kind_, -1), TipoLav->text());
  // The table of the phases depends on the type of work, so a change in TipoLav can change this
  // label although NumFase is the same.
  lookUp(NumFaseLabel, documents::WorkPhaseTableNameOf(kind_, core::TextToIntDef0(TipoLav->text())), NumFase->text());
}

// ---- Visibility ----------------------------------------------------------------------------

void TFormRiepDt::UpdateVisibility() {
  // Some lines below set checks whose toggled signal calls this method again, such as the clearing
  // of Fase. The flag turns those inner calls into no-ops, and the outer run finishes with the new
  // values.
  if (updating_) return;
  updating_ = true;
  const bool invoices = kind_ == 1 || kind_ == 5;
  const bool supplier = IsSupplierKind(kind_);
  const int phaseMode = params_.DocWorkPhases;
  // The filter by collection date is offered for invoices in the plain summary, without detail or
  // category and with Incassati on "tutti". Any of these changing takes it away together with its
  // buttons and dates.
  const bool others = invoices && mode_ == SummaryMode::Summary && !Dettaglio->isChecked() &&
                      !PerCategoria->isChecked() && Incassati->index() == 0;
  // Altri is shown until it is ticked, then the two buttons take its place.
  Altri->setVisible(others && !Altri->isChecked());
  SetShown({IncassatiData, NonIncassatiData}, others && Altri->isChecked());
  // Read after the buttons have been shown or hidden, so a check left on a hidden button does not
  // count.
  const bool collectedChosen = ShownAndChecked(IncassatiData), notCollectedChosen = ShownAndChecked(NonIncassatiData);
  SetShown({NelPeriodo, Incasso1}, collectedChosen && Altri->isChecked());
  // Collected documents have a period with two ends, "dal" and "al". Those not collected have one
  // date, so the second box stays alone and its label reads "prima del".
  SetShown({IncassoALabel, Incasso2}, (collectedChosen || notCollectedChosen) && Altri->isChecked());
  IncassoALabel->setText(collectedChosen ? QStringLiteral("al") : QStringLiteral("prima del"));
  const bool collectionButton = collectedChosen || notCollectedChosen;
  Incassati->setVisible(!collectionButton);
  // A choice by collection date already says whether a document is collected, so the group is
  // hidden and set back to "tutti"; otherwise both conditions would apply together.
  if (collectionButton) Incassati->setIndex(0);
  // The special summaries hang on this line: PerCategoria, Margine and their group box ask whether
  // Dettaglio is shown, so it must come first.
  Dettaglio->setVisible(mode_ == SummaryMode::Summary && !collectionButton);
  PerCategoria->setVisible(Shown(Dettaglio));
  // Costs and margins are for sales documents and need the right to see purchase costs.
  Margine->setVisible(Shown(Dettaglio) && !supplier && core::CheckPurchaseCostAccess());
  SoloConai->setVisible(documents::IsConaiOnWeightEnabledOf(params_));
  SetShown({Esenti, NonEsenti, ConaiTutti},
           ShownAndChecked(SoloConai) && documents::IsConaiExemptionEnabledOf(params_));
  RiepiloghiParticolari->setVisible(Shown(Dettaglio));
  FattureElettroniche->setVisible(invoices);
  ConsentiModifica->setVisible(mode_ == SummaryMode::Collections);
  // The state groups are enabled by this tick further down. Outside the Collections mode the user
  // cannot see the box, so it has to be on or the groups would stay locked.
  if (ConsentiModifica->isHidden()) ConsentiModifica->setChecked(true);
  Ricerca->setVisible(mode_ != SummaryMode::VatRegister && mode_ != SummaryMode::OrderedQuantities &&
                      !PerCategoria->isChecked());
  // The phase filter belongs to the search box, so it can be placed only after Ricerca has been
  // shown or hidden. Hiding it also clears its tick, which keeps an unseen phase out of the
  // filter.
  Fase->setVisible((phaseMode == 1 || phaseMode == 2) && mode_ != SummaryMode::Collections && Shown(Ricerca));
  if (Fase->isHidden()) Fase->setChecked(false);
  SetShown({TipoLav, TipoLavLabel, TipoLavButton}, Fase->isChecked() && (phaseMode == 1 || phaseMode == 2));
  // Mode 1 asks for the type of work and the phase, mode 2 for the type alone. Mode 3 has neither
  // and uses FasiConcluse under another title.
  SetShown({NumFase, NumFaseLabel, NumFaseButton}, Fase->isChecked() && phaseMode == 1);
  FasiConcluse->setVisible(Fase->isChecked() || phaseMode == 3);
  FasiConcluse->setTitle(phaseMode == 3 ? QStringLiteral(" Provvigioni Liquidate ")
                                        : QStringLiteral(" Fasi concluse "));
  NoteCredito->setVisible(kind_ == 1 || kind_ == 2 || kind_ == 5 || kind_ == 6);
  NoteCredito->setTitle(kind_ == 2 || kind_ == 6 ? QStringLiteral(" DdT di Reso ")
                                                 : QStringLiteral(" Note di Credito "));
  // The five special summaries exclude each other.
  const std::array<QCheckBox*, 5> specials{Dettaglio, PerCategoria, Margine, SoloConai, Iva};
  for (QCheckBox* b : specials) {
    bool othersOff = true;
    // A box stays enabled while none of the others is ticked. With Iva ticked the other four are
    // off, while Iva itself can still be cleared, which frees them all.
    for (QCheckBox* o : specials) othersOff = othersOff && (o == b || !o->isChecked());
    b->setEnabled(othersOff);
  }
  for (QWidget* g : std::initializer_list<QWidget*>{Stato, Incassati, Scaricati, FattureElettroniche, Stampati,
                                                    InviatiMail, CreatiPdf, InviatiPec})
    g->setEnabled(ConsentiModifica->isChecked());
  const bool detailTab = ShownAndChecked(Margine) || ShownAndChecked(Dettaglio);
  // Taken before the tab is changed: the detail page comes to the front at the moment it appears,
  // and later runs do not pull the user back from the other page.
  const bool detailWasHidden = Pagine->indexOf(FiltriDettaglio) < 0 || !Pagine->isTabVisible(1);
  Pagine->setTabVisible(1, detailTab);
  Pagine->setVisible(detailTab || MostraAltri->isChecked());
  if (detailTab && detailWasHidden) Pagine->setCurrentIndex(1);
  (void)supplier;
  // As large as the filters ask, where Qt would take it to two thirds of the screen and scroll
  // them; a short screen fits it as it shows.
  resize(sizeHint());
  updating_ = false;
}

void TFormRiepDt::UpdateDetailTab() {
  // The conditions for a detail line are shown when the line is ticked. The options below depend
  // on one another, so each change of Raggruppa, ParteCodice or Sommare runs the whole method.
  for (DetailLine& l : Linee) SetShown({l.starts, l.contains, l.value, l.button}, l.check->isChecked());
  // This writes to the state of the run, not just to the window: showDetailOptions() and
  // storeDetailOptions() choose their branch by MarginOnly. It is true only while Margine is both
  // shown and ticked.
  SummaryRun().options.MarginOnly = ShownAndChecked(Margine);
  const bool margin = SummaryRun().options.MarginOnly;
  Raggruppa->setVisible(!margin && !Sommare->isChecked());
  Importo->setVisible(!margin);
  CampiAggiuntivi->setVisible(!margin);
  const bool grouping = Raggruppa->isChecked();
  SetShown({ParteCodice, SoloColonne, SoloRighe}, grouping);
  SetShown({Lunghezza, LunghezzaLabel}, grouping && ParteCodice->isChecked());
  // Summing needs the full detail and no grouping. It looks at Importo, which was shown or hidden
  // just above according to the margin.
  Sommare->setVisible(Shown(Importo) && Dettaglio->isChecked() && !grouping);
}

void TFormRiepDt::showDetailOptions() {
  // Fills the detail page from the options kept in SummaryRun(), which outlive the window;
  // storeDetailOptions() writes them back after OK.
  const SummaryDetailOptions& d = SummaryRun().detail;
  const bool flags[3][3] = {{d.FilterByCode, d.CodeStarts, d.CodeContains},
                            {d.FilterByDescription, d.DescriptionStarts, d.DescriptionContains},
                            {d.FilterByRecipient, d.RecipientStarts, d.RecipientContains}};
  const QString texts[3] = {d.CodeText, d.DescriptionText, d.RecipientText};
  for (int i = 0; i < 3; ++i) {
    Linee[i].check->setChecked(flags[i][0]);
    Linee[i].starts->setChecked(flags[i][1]);
    Linee[i].contains->setChecked(flags[i][2]);
    Linee[i].value->setText(texts[i]);
  }
  // The margin summary has no article lines to group, so these options are cleared in place of
  // being restored.
  if (SummaryRun().options.MarginOnly) {
    for (QCheckBox* b : {Raggruppa, ParteCodice, SoloColonne, SoloRighe}) b->setChecked(false);
    Lunghezza->setValue(0);
  } else {
    Raggruppa->setChecked(false);  // grouping starts unchecked at every opening
    bool partial = d.GroupByCodePrefix;
    int length = d.GroupCodePrefixLength;
    // With no length chosen earlier the one from the system settings is proposed and the box
    // ticked: a stored 0 and a setting of 5 give "ticked, 5". A stored length of 3 wins over the
    // setting.
    if (length == 0 && core::SystemData().GroupArticlesCodeLength > 0) {
      partial = true;
      length = core::SystemData().GroupArticlesCodeLength;
    }
    ParteCodice->setChecked(partial);
    Lunghezza->setValue(length);
    CampiAggiuntivi->setChecked(d.ShowExtraFields);
    SoloColonne->setChecked(d.OnlySignificantColumns);
    SoloRighe->setChecked(d.OnlySignificantRows);
    Sommare->setChecked(d.SumPerDocument);
  }
  if (QAbstractButton* b = ImportoScelta->button(core::ClampItemIndex(core::Customisation().DetailAmountFilter, 3)))
    b->setChecked(true);
  UpdateDetailTab();
}

void TFormRiepDt::storeDetailOptions() {
  SummaryDetailOptions& d = SummaryRun().detail;
  bool* flags[3][3] = {{&d.FilterByCode, &d.CodeStarts, &d.CodeContains},
                       {&d.FilterByDescription, &d.DescriptionStarts, &d.DescriptionContains},
                       {&d.FilterByRecipient, &d.RecipientStarts, &d.RecipientContains}};
  QString* texts[3] = {&d.CodeText, &d.DescriptionText, &d.RecipientText};
  // The texts are trimmed and put in capitals before they are kept, so " ab1 " is stored as "AB1"
  // and is shown that way at the next opening.
  for (int i = 0; i < 3; ++i) {
    *flags[i][0] = Linee[i].check->isChecked();
    *flags[i][1] = Linee[i].starts->isChecked();
    *flags[i][2] = Linee[i].contains->isChecked();
    *texts[i] = core::TrimUpper(Linee[i].value->text());
  }
  if (SummaryRun().options.MarginOnly) {
    d.GroupEqualArticles = d.GroupByCodePrefix = d.ShowExtraFields = d.OnlySignificantColumns = d.SumPerDocument =
        false;
  } else {
    // Grouping counts only while its box is shown, and it decides two lines further down: the
    // significant columns need it, and summing per document is dropped when it is on.
    const bool grouping = ShownAndChecked(Raggruppa);
    d.GroupEqualArticles = grouping;
    d.GroupByCodePrefix = ParteCodice->isChecked();
    d.GroupCodePrefixLength = Lunghezza->value();
    d.ShowExtraFields = CampiAggiuntivi->isChecked();
    d.OnlySignificantRows = SoloRighe->isChecked();
    d.OnlySignificantColumns = SoloColonne->isChecked() && grouping;
    d.SumPerDocument = ShownAndChecked(Sommare) && !grouping;
  }
  // A hidden group or a missing choice gives 0, "qualsiasi", so an amount condition that the user
  // cannot see does not remain in force.
  core::Customisation().DetailAmountFilter = Shown(Importo) ? std::max(0, ImportoScelta->checkedId()) : 0;
  documents::ClearLineGroupedMarks();
}

// ---- Default period, configurations ---------------------------------------------------------

void TFormRiepDt::SalvaDefaultClick() {
  core::CustomisationState& c = core::Customisation();
  // Two references pick the pair of settings for the kind, one pair for suppliers and one for the
  // others, and the branches below write through them. The type is 1 for all, 2 for a first number
  // and 3 for a first date; the value is 0, the number or the packed date. prepare() reads the
  // same pair back in the Collections mode.
  int& type = IsSupplierKind(kind_) ? c.CollectionSummaryOption445 : c.CollectionDefaultPeriodType;
  int& value = IsSupplierKind(kind_) ? c.CollectionSummarySaveDefault : c.CollectionDefaultPeriodValue;
  if (DaNumero->isChecked()) {
    type = 2;
    value = core::TextToIntDef0(NumeroDa->text());
  } else if (DaData->isChecked()) {
    type = 3;
    const QDate d = Data1->date();
    value = core::PackDate(d.day(), d.month(), d.year());
  } else {
    type = 1;
    value = 0;
  }
}

void TFormRiepDt::MemorizzaClick() {
  QString file;
  core::ChooseConfiguration(windowTitle(), QString(), QString(), QStringLiteral("~17"), QString(), QString(), QString(),
                            {.storeMode = true, .deleteAllowed = true}, file);
  // The whole state of the window is saved through controls(), including the controls that are
  // hidden at this moment.
  SaveSummaryFilterFile(file, controls());
}

void TFormRiepDt::CaricaClick() {
  QString file;
  core::ChooseConfiguration(windowTitle(), QString(), QString(), QStringLiteral("~17"), QString(), QString(), QString(),
                            {.deleteAllowed = true}, file);
  // The structure starts with the present state of the window, so whatever the loading does not
  // set stays as it is on the screen. When the loading fails, nothing is applied.
  SummaryFilterControls c = controls();
  if (!LoadSummaryFilterFile(file, c)) return;
  applyControls(c);
  // Brings the search ticks back in line with the texts just loaded; a text or a party also sets
  // the first number to 1.
  MatchChecksToTexts();
}

// Copies the raw state of the controls, whether shown or not. finish() passes shownControls()
// beside it, so that the hidden ones can be told apart when the filter is made.
SummaryFilterControls TFormRiepDt::controls() const {
  SummaryFilterControls c;
  c.firstFieldIndex = Campi1->currentIndex();
  c.searchChecked = CheContengono->isChecked();
  c.detail = Dettaglio->isChecked();
  c.category = PerCategoria->isChecked();
  c.firstValue = Valore1->currentText();
  c.firstDate = Data1->date();
  c.secondDate = Data2->date();
  c.collectionFrom = Incasso1->date();
  c.collectionTo = Incasso2->date();
  c.periodAll = Tutti->isChecked();
  c.periodNumbers = DaNumero->isChecked();
  c.periodDates = DaData->isChecked();
  c.collectedButton = IncassatiData->isChecked();
  c.notCollectedButton = NonIncassatiData->isChecked();
  c.einvoiceIndex = FattureElettroniche->index();
  c.stateIndex = Stato->index();
  c.collectedIndex = Incassati->index();
  c.seriesIndex = seriesRadioIndex();
  c.unloadedIndex = Scaricati->index();
  c.firstNumber = core::TextToFloatDef0(NumeroDa->text(), 0);
  c.lastNumber = core::TextToFloatDef0(NumeroA->text(), 0);
  c.year = Anno->value();
  c.workType = TipoLav->text();
  c.workPhase = NumFase->text();
  c.phaseDoneIndex = FasiConcluse->index();
  c.margin = Margine->isChecked();
  c.conaiOnly = SoloConai->isChecked();
  c.exempt = Esenti->isChecked();
  c.notExempt = NonEsenti->isChecked();
  c.conaiAll = ConaiTutti->isChecked();
  c.vat = Iva->isChecked();
  c.multiSeries = PiuBollettari->isChecked();
  c.seriesMask = seriesMask();
  c.exact = Esattamente->isChecked();
  c.printedIndex = Stampati->index();
  c.pdfIndex = CreatiPdf->index();
  c.mailIndex = InviatiMail->index();
  c.pecIndex = InviatiPec->index();
  bool* lineFlags[3][3] = {{&c.codeFilter, &c.codeStarts, &c.codeContains},
                           {&c.descriptionFilter, &c.descriptionStarts, &c.descriptionContains},
                           {&c.recipientFilter, &c.recipientStarts, &c.recipientContains}};
  QString* lineTexts[3] = {&c.codeText, &c.descriptionText, &c.recipientText};
  for (int i = 0; i < 3; ++i) {
    *lineFlags[i][0] = Linee[i].check->isChecked();
    *lineFlags[i][1] = Linee[i].starts->isChecked();
    *lineFlags[i][2] = Linee[i].contains->isChecked();
    *lineTexts[i] = Linee[i].value->text();
  }
  // With no button checked the id is -1, which is stored as 0.
  c.amountIndex = std::max(0, ImportoScelta->checkedId());
  c.grouping = Raggruppa->isChecked();
  c.partialCode = ParteCodice->isChecked();
  c.extraFields = CampiAggiuntivi->isChecked();
  c.prefixLength = Lunghezza->value();
  c.showOtherFilters = MostraAltri->isChecked();
  c.sumPerDocument = Sommare->isChecked();
  c.onlySignificantColumns = SoloColonne->isChecked();
  c.creditNoteIndex = NoteCredito->index();
  c.onlySignificantRows = SoloRighe->isChecked();
  c.secondFieldIndex = Campi2->currentIndex();
  c.secondSearchChecked = ESu->isChecked();
  c.secondValue = Valore2->currentText();
  return c;
}

// Puts a saved state back into the window. Several setters start the same handlers as the user's
// clicks, so the order of the steps decides which value is left at the end.
void TFormRiepDt::applyControls(const SummaryFilterControls& c) {
  // A saved index beyond the list is brought to its nearest end.
  Campi1->setCurrentIndex(std::clamp(c.firstFieldIndex, 0, Campi1->count() - 1));
  CheContengono->setChecked(c.searchChecked);
  Dettaglio->setChecked(c.detail);
  PerCategoria->setChecked(c.category);
  Valore1->setEditText(c.firstValue);
  Data1->setDate(c.firstDate);
  Data2->setDate(c.secondDate);
  Incasso1->setDate(c.collectionFrom);
  Incasso2->setDate(c.collectionTo);
  if (c.periodNumbers)
    DaNumero->setChecked(true);
  else if (c.periodDates)
    DaData->setChecked(true);
  else
    Tutti->setChecked(true);
  IncassatiData->setChecked(c.collectedButton);
  NonIncassatiData->setChecked(c.notCollectedButton);
  FattureElettroniche->setIndex(c.einvoiceIndex);
  Stato->setIndex(c.stateIndex);
  Incassati->setIndex(c.collectedIndex);
  Scaricati->setIndex(c.unloadedIndex);
  // Year and series as the user would change them: the number range follows.
  if (c.year > 0) Anno->setValue(qRound(c.year));
  if (!Bollettario->isHidden() && c.seriesIndex != seriesRadioIndex()) {
    // setChecked() sends no clicked signal, so the handler is called by hand to load the range of
    // the series. An unchanged series is skipped to spare the reload.
    setSeriesRadioIndex(c.seriesIndex);
    BollettarioClick();
  }
  // Comes after the year and the series, because loading their range writes this box too. The
  // saved last number is not put back, so NumeroA stays as the window has it.
  NumeroDa->setText(QString::number(qRound(c.firstNumber)));
  TipoLav->setText(c.workType);
  NumFase->setText(c.workPhase);
  FasiConcluse->setIndex(c.phaseDoneIndex);
  Margine->setChecked(c.margin);
  SoloConai->setChecked(c.conaiOnly);
  Esenti->setChecked(c.exempt);
  NonEsenti->setChecked(c.notExempt);
  // If the saved state holds none of the three choices, "tutti" is selected, so the group always
  // has one.
  ConaiTutti->setChecked(c.conaiAll || (!c.exempt && !c.notExempt));
  Iva->setChecked(c.vat);
  if (!PiuBollettari->isHidden() && PiuBollettari->isChecked() != c.multiSeries) {
    PiuBollettari->setChecked(c.multiSeries);
    PiuBollettariClick();
  }
  // The ticks are set after the two series handlers, which write the whole list themselves. An
  // empty mask ticks every series; a series beyond the end of a shorter mask is left out, so "SN"
  // on three series ticks the first alone.
  for (int i = 0; i < ListaBollettari->count(); ++i)
    ListaBollettari->item(i)->setCheckState(
        c.seriesMask.isEmpty() || (i < c.seriesMask.size() && c.seriesMask[i] == u'S') ? Qt::Checked : Qt::Unchecked);
  Esattamente->setChecked(c.exact);
  Stampati->setIndex(c.printedIndex);
  CreatiPdf->setIndex(c.pdfIndex);
  InviatiMail->setIndex(c.mailIndex);
  InviatiPec->setIndex(c.pecIndex);
  const bool lineFlags[3][3] = {{c.codeFilter, c.codeStarts, c.codeContains},
                                {c.descriptionFilter, c.descriptionStarts, c.descriptionContains},
                                {c.recipientFilter, c.recipientStarts, c.recipientContains}};
  const QString lineTexts[3] = {c.codeText, c.descriptionText, c.recipientText};
  for (int i = 0; i < 3; ++i) {
    Linee[i].check->setChecked(lineFlags[i][0]);
    Linee[i].starts->setChecked(lineFlags[i][1]);
    Linee[i].contains->setChecked(lineFlags[i][2]);
    Linee[i].value->setText(lineTexts[i]);
  }
  if (QAbstractButton* b = ImportoScelta->button(core::ClampItemIndex(c.amountIndex, 3))) b->setChecked(true);
  Raggruppa->setChecked(c.grouping);
  ParteCodice->setChecked(c.partialCode);
  CampiAggiuntivi->setChecked(c.extraFields);
  Lunghezza->setValue(qRound(c.prefixLength));
  MostraAltri->setChecked(c.showOtherFilters);
  Sommare->setChecked(c.sumPerDocument);
  SoloColonne->setChecked(c.onlySignificantColumns);
  NoteCredito->setIndex(c.creditNoteIndex);
  SoloRighe->setChecked(c.onlySignificantRows);
  Campi2->setCurrentIndex(std::clamp(c.secondFieldIndex, 0, Campi2->count() - 1));
  ESu->setChecked(c.secondSearchChecked);
  Valore2->setEditText(c.secondValue);
  // Setting a TriStateGroup sends no signal, so the window is brought up to date here once. The
  // visibility comes first, because the detail page depends on whether Margine is shown.
  UpdateVisibility();
  UpdatePeriodControls();
  UpdateDetailTab();
}

// ---- Opening and closing --------------------------------------------------------------------

void TFormRiepDt::applyModeStart(bool collectedAndUnloadedOnly) {
  // In the Summary mode the two start choices come from the parameters of the series, so they are
  // set at the opening and again at each change of series.
  if (mode_ == SummaryMode::Summary) {
    Incassati->setIndex(params_.DocSummaryFilterFirst);
    Scaricati->setIndex(params_.DocSummaryFilterSecond);
    return;
  }
  // In the other modes the start values depend on the mode and the kind alone. A change of series
  // passes true and stops here, which keeps what the user has chosen since the opening.
  if (collectedAndUnloadedOnly) return;
  const ModeStartValues v = ModeStart(mode_, kind_);
  Stato->setIndex(0);
  Incassati->setIndex(v.collected);
  Scaricati->setIndex(v.unloaded);
  // 0 means that the mode has no wish for this group, and its value stays.
  if (v.einvoice != 0) FattureElettroniche->setIndex(v.einvoice);
}

// Sets up the window for one kind and mode before it is shown. The order is: kind and year,
// series, number range with the parameters, captions and start values that need those parameters,
// detail options, locked configuration, and visibility last. A step moved ahead of the parameters
// would use those of an earlier state.
void TFormRiepDt::prepare(const SummaryScope& scope, SummaryMode mode) {
  mode_ = mode;
  kind_ = scope.kind;
  year_ = scope.year;
  partyCode_ = -1;
  allSeries_ = false;
  // No year, kind or series is -1, so the first InitDocumentNumberRange() cannot take the range
  // for already loaded.
  rangeYear_ = rangeKind_ = rangeSeries_ = -1;
  ParteLabel->clear();
  // Series: the e-invoice series in modes 3 and 6 for sales invoices, else the kind's default.
  int series = documents::DefaultSeriesOf(kind_);
  if ((mode == SummaryMode::EInvoiceActions || mode == SummaryMode::EInvoicePosting) && kind_ == 1 &&
      documents::EInvoiceDefaultSeries() > 0)
    series = documents::EInvoiceDefaultSeries() - 1;
  // A default that the kind has no series for falls back to the first one.
  if (series >= documents::SeriesCountOf(kind_)) series = 0;
  series_ = series;
  PiuBollettari->setChecked(false);
  fillSeries();
  // This checks the button without running BollettarioClick(); the range is loaded by the direct
  // call a few lines below.
  setSeriesRadioIndex(series);
  UpdateSeriesControls();
  TuttiBollettari->setText(QStringLiteral("Tutti"));
  Stato->setTitle(documents::IsProductionOrderKind(kind_) ? QStringLiteral(" In Prod. ") : QStringLiteral(" Stato "));
  InitDocumentNumberRange();
  UpdatePeriodControls();
  Incassati->setTitle(CollectedGroupCaptionOf(kind_, params_));
  Scaricati->setTitle(UnloadedGroupCaption(kind_));

  SalvaDefault->setVisible(mode == SummaryMode::Collections);
  setWindowTitle(GetSummaryTitleOf(scope, mode, false));
  const bool supplier = IsSupplierKind(kind_);
  for (TriStateGroup* g : {Stampati, CreatiPdf, InviatiMail, InviatiPec, FattureElettroniche, NoteCredito})
    g->setIndex(0);
  applyModeStart(false);
  if (mode == SummaryMode::Collections) {
    SalvaDefault->setToolTip(supplier ? QStringLiteral("Salva le impostazioni e li ripropone per i prossimi pagamenti")
                                      : QStringLiteral("Salva le impostazioni e li ripropone per i prossimi incassi"));
    const core::CustomisationState& c = core::Customisation();
    const int type = supplier ? c.CollectionSummaryOption445 : c.CollectionDefaultPeriodType;
    const int value = supplier ? c.CollectionSummarySaveDefault : c.CollectionDefaultPeriodValue;
    // Restores what SalvaDefaultClick() stored, with the same three types. Any other type, as
    // before the first saving, leaves the period as it was.
    if (type == 2) {
      DaNumero->setChecked(true);
      NumeroDa->setText(QString::number(value));
    } else if (type == 3) {
      DaData->setChecked(true);
      // The stored date becomes a count of days from 30 December 1899, with the time of day cut
      // off: 45292 is 1 January 2024.
      const QDate d = QDate(1899, 12, 30).addDays(qint64(core::PackedDateToDateTime(value)));
      Data1->setDate(d);
    } else if (type == 1) {
      Tutti->setChecked(true);
    }
    // Collections open with the state groups locked on the start values of the mode; the user has
    // to tick the box to change them.
    ConsentiModifica->setChecked(false);
  }
  CheContengono->setChecked(false);
  ESu->setChecked(false);
  CheContengono->setVisible(mode != SummaryMode::VatRegister);
  Valore1->setVisible(mode != SummaryMode::VatRegister);
  MostraAltri->setChecked(core::Customisation().SummaryShowOtherFilters);
  helpPage_ = GetSummaryHelpPageOf(kind_, mode);
  InviatiPec->setTitle(core::SystemData().SendEInvoiceViaPortal ? QStringLiteral(" Caricati sul portale ")
                                                                : QStringLiteral(" Inviati tramite pec "));
  // One number holds the two chosen fields, the second multiplied by 1000: 5012 means field 12 in
  // the first list and field 5 in the second. finish() packs them the same way.
  const int firstLine = std::max(0, core::Customisation().SummarySearchFields % 1000);
  const int secondLine = std::max(0, core::Customisation().SummarySearchFields / 1000);
  // Detail captions.
  const storage::PArchivio articles = storage::ArticlesArchive();
  Linee[0].check->setText(QStringLiteral("Codice"));
  if (articles != nullptr) {
    const QString description = storage::GetPredefinedFieldName(articles, 3).trimmed();
    if (!description.isEmpty()) Linee[1].check->setText(description);
  }
  Linee[2].check->setText(supplier ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
  IncassatiData->setText(supplier ? QStringLiteral("Pagati") : QStringLiteral("Incassati"));
  NonIncassatiData->setText(supplier ? QStringLiteral("NON pagati") : QStringLiteral("NON incassati"));
  CercaParte->setToolTip(supplier ? QStringLiteral("Ricerca Fornitore") : QStringLiteral("Ricerca Cliente"));
  DelCliente->setText(supplier ? QStringLiteral("del Fornitore") : QStringLiteral("del Cliente"));
  Periodo->setCurrentIndex(0);
  OggiGiorno->setText(u' ' + QStringLiteral("%1").arg(core::TodayDay(), 2, 10, QLatin1Char('0')) + u' ');
  OggiMese->setText(core::MonthName(core::TodayMonth()));
  OggiAnno->setText(QString::number(core::TodayYear()));
  for (QComboBox* value : {Valore1, Valore2}) {
    // Filling the list can put a text in the box, which would tick the search boxes and move the
    // first number. The signals are blocked while the earlier searches are loaded, and the box is
    // then emptied.
    const QSignalBlocker block(value);
    value->clear();
    core::FillComboFromText(*value, SummaryRun().options.SearchHistory);
    value->setEditText(QString());
  }
  fillFieldLists();
  Campi1->setCurrentIndex(std::min(firstLine, kSearchFieldItems - 1));
  Campi2->setCurrentIndex(std::min(secondLine, kSearchFieldItems - 1));
  showDetailOptions();
  Blocca->setVisible(mode == SummaryMode::Summary);
  Blocca->setChecked(FilterLockedForKind(kind_));
  PiuRicerche->setVisible(mode == SummaryMode::Summary);
  PiuRicerche->setChecked(SummaryRun().options.RepeatSearch);
  if (mode == SummaryMode::Summary && Blocca->isChecked()) {
    // The locked configuration is applied after all defaults, so it wins over them. Without its
    // file the window keeps the defaults although Blocca is ticked.
    SummaryFilterControls c = controls();
    if (QFile::exists(LockedFilterFileNameOf(kind_)) && LoadSummaryFilterFile(LockedFilterFileNameOf(kind_), c))
      applyControls(c);
  }
  setStepUnit(DateStepUnit::Month);
  UpdateVisibility();
  UpdatePeriodControls();
  // UpdateVisibility() may have brought the detail page to the front for Margine as well; the
  // window opens on it only for Dettaglio.
  Pagine->setCurrentIndex(Pagine->isTabVisible(1) && Dettaglio->isChecked() ? 1 : 0);
  // The text to search is typed at once, and Invio confirms it.
  if (Shown(Ricerca) && Shown(Valore1) && Valore1->isEnabled()) Valore1->setFocus();
  // The wish to repeat is now shown in the check box, so it is dropped from the run. finish() sets
  // it again only after OK, which means that leaving with Annulla ends the series of searches.
  SummaryRun().options.RepeatSearch = false;
}

ShownControls TFormRiepDt::shownControls() const {
  // Tells ConfirmedFilter() which controls the user could see, since controls() reports hidden
  // ones with their old values. It can still be called after the window has closed because Shown()
  // goes by isHidden().
  ShownControls s;
  s.pec = Shown(InviatiPec);
  s.einvoice = Shown(FattureElettroniche);
  s.creditNote = Shown(NoteCredito);
  s.search = Shown(Ricerca) && Shown(CheContengono);
  s.secondSearch = s.search && Shown(ESu);
  s.phase = ShownAndChecked(Fase);
  s.phaseMode = params_.DocWorkPhases;
  s.party = Shown(DelCliente) && DelCliente->isChecked();
  s.partyCode = partyCode_;
  s.margin = Shown(Margine);
  s.conai = Shown(SoloConai);
  s.exempt = Shown(Esenti);
  s.notExempt = Shown(NonEsenti);
  s.vat = Shown(Iva);
  s.detail = Shown(Dettaglio);
  s.category = Shown(PerCategoria);
  s.collectedButton = ShownAndChecked(IncassatiData);
  s.notCollectedButton = ShownAndChecked(NonIncassatiData);
  s.exactMatch = Shown(Esattamente);
  return s;
}

bool TFormRiepDt::finish(bool ok, SummaryFilter& filter) {
  core::CustomisationState& custom = core::Customisation();
  // The preferences down to the ok test are kept after Annulla as well: the other filters shown,
  // the lock with its configuration, the two search fields and the exact match.
  custom.SummaryShowOtherFilters = MostraAltri->isChecked();
  if (Shown(Blocca)) {
    SetFilterLockForKind(kind_, Blocca->isChecked());
    if (Blocca->isChecked()) SaveSummaryFilterFile(LockedFilterFileNameOf(kind_), controls());
  }
  custom.SummarySearchFields = std::max(0, Campi1->currentIndex()) + 1000 * std::max(0, Campi2->currentIndex());
  SummaryOptions& options = SummaryRun().options;
  options.ExactMatch = ShownAndChecked(Esattamente);
  if (!ok) return false;
  SummaryFilterControls c = controls();
  const SummaryFilter f = ConfirmedFilter(c, shownControls(), year_, options);
  // A filter without any series can find nothing, so it ends like Annulla. This is decided before
  // the run's detail options are overwritten and before `filter` is touched.
  if (f.SeriesLetters.isEmpty()) return false;
  options.RepeatSearch = ShownAndChecked(PiuRicerche);
  storeDetailOptions();
  // With a period by date the year of the first date becomes the year of the window, whatever the
  // year box held.
  if (DaData->isChecked()) year_ = f.YearFrom;
  if (Shown(Ricerca) && CheContengono->isChecked()) {
    // The text goes into the list first, and the joined list then becomes the history offered at
    // the next opening.
    core::AddComboTextToList(*Valore1);
    options.SearchHistory = core::JoinComboItems(*Valore1);
  }
  // The caller's filter is written only here, so after a false result it still holds what it held
  // before.
  filter = f;
  if (f.NumberTo < f.NumberFrom || f.DateTo < f.DateFrom)
    core::ShowTranslatedError(QStringLiteral("Intervallo errato"));
  return true;
}

bool TFormRiepDt::runFor(const SummaryScope& scope, SummaryFilter& filter, SummaryMode mode) {
  prepare(scope, mode);
  const bool ok = exec() == QDialog::Accepted;
  // Called for Annulla too, because finish() also stores the preferences that do not depend on OK.
  return finish(ok, filter);
}

void InstallSummaryFilterForm() {
  struct Fresh : SummaryFilterDialog {
    // The dialog exists only during one call.
    bool runFor(const SummaryScope& scope, SummaryFilter& filter, SummaryMode mode) override {
      // Each call starts with a new window, so nothing carries over in its controls. What has to
      // last between two calls goes through SummaryRun(), Customisation() and the locked
      // configuration file.
      TFormRiepDt form;
      return form.runFor(scope, filter, mode);
    }
  };
  static Fresh fresh;  // installed once for the run; it makes a new window at each call
  InstallSummaryFilterDialog(&fresh);
}

}  // namespace summaries
