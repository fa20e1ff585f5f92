// TFormShaXml: the preservation window.
#include "einvoice/forms/preservation_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/date_text.h"
#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/read_only_window.h"
#include "core/forms/typed_date_edit.h"
#include "core/globals.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/program_version.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/forms/date_pick_button.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/preservation_manual.h"
#include "einvoice/purchase_archiving_record.h"
#include "einvoice/signing_wizard.h"
#include "einvoice/utility_windows.h"
#include "printing/forms/form_anteprima_st3.h"

namespace einvoice {

namespace {

// Takes one document kind through electronic preservation: Search fills found_, the user ticks
// documents, CreateReport and CreateIndex write the ticked rows to files in the year folder, and
// the signature, the time stamp and ArchiveIndex follow. The ticks stand for rows of found_.grid,
// so the list and that grid must come from the same search. Refresh derives what is shown from the
// controls, the ticks and the index file on disk; handlers that change these call it last. A new
// year or series goes through yearOrSeriesStep, which resets the number range and the lot's file
// names.
QPushButton* Button(const QString& caption, QWidget* parent) { return new QPushButton(caption, parent); }

// Building the item with the list as parent appends it and gives the list its ownership. Setting
// the tick fires the list's itemChanged, which is why Search blocks signals while it fills
// CheckList_Doc.
QListWidgetItem* CheckItem(QListWidget* list, const QString& text, bool ticked) {
  auto* item = new QListWidgetItem(text, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  return item;
}

void TickAll(QListWidget* list, bool ticked) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// 7 gives "07" and 12 stays "12"; a longer number is not cut.
QString Two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

// The order matters. The page builders come first because they create the controls that the rest
// uses, and the bar's buttons must exist before anything can call Refresh. The year and series
// handlers are connected after the first values are in, so opening runs yearOrSeriesStep once, by
// the direct call.
TFormShaXml::TFormShaXml(int kind, QWidget* parent)
    : QDialog(parent), kind_(kind), readOnly_(!core::ModuleAllowsChange(documents::GetDocumentAccessModule(kind))) {
  setWindowTitle(QStringLiteral("Conservazione documenti in formato elettronico"));
  Pages = new QTabWidget(this);
  // The order fixes the page numbers used throughout the class: 0 documents, 1 report, 2 index, 3
  // manual, 4 duplicates. Refresh counts the same pages from 1.
  Pages->addTab(documentsPage(), QStringLiteral("Documenti da conservare"));
  Pages->addTab(reportPage(), QStringLiteral("Rapporto di Versamento"));
  Pages->addTab(indexPage(), QStringLiteral("Indice Pacchetto di Archiviazione"));
  Pages->addTab(manualPage(), QStringLiteral("Manuale di Conservazione"));
  Pages->addTab(duplicatesPage(), QStringLiteral("File cdx Duplicati"));
  Button_Ricerca = Button(QStringLiteral("Ricerca "), this);
  Button_Rapporto = Button(QStringLiteral("Crea Rapporto "), this);
  Button_Indice = Button(QStringLiteral("Crea Indice PdA"), this);
  Button_Firma = Button(QStringLiteral("Firma Indice"), this);
  Button_Marca = Button(QStringLiteral("Marca Temporale"), this);
  Button_Archivia = Button(QStringLiteral("Archivia Indice"), this);
  Button_Avanti = Button(QStringLiteral("&Avanti"), this);
  auto* folder = Button(QStringLiteral("Cartella"), this);
  auto* help = Button(QStringLiteral("Help"), this);
  auto* close = Button(QStringLiteral("Chiudi"), this);
  auto* bar = new QHBoxLayout;
  for (QPushButton* b :
       {Button_Ricerca, Button_Rapporto, Button_Indice, Button_Firma, Button_Marca, Button_Archivia, Button_Avanti})
    bar->addWidget(b);
  bar->addStretch();
  for (QPushButton* b : {folder, help, close}) bar->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Pages);
  main->addLayout(bar);
  connect(Button_Ricerca, &QPushButton::clicked, this, &TFormShaXml::Search);
  connect(Button_Rapporto, &QPushButton::clicked, this, &TFormShaXml::CreateReport);
  connect(Button_Indice, &QPushButton::clicked, this, &TFormShaXml::CreateIndex);
  connect(Button_Archivia, &QPushButton::clicked, this, &TFormShaXml::ArchiveIndex);
  // The path is put together at the click, so a name typed or picked in Edit_NomeIndice is the one
  // signed. The time stamp button below works the same way and differs in the number passed to the
  // wizard.
  connect(Button_Firma, &QPushButton::clicked, this, [this] {
    RunEInvoiceSendWizardOf(documents::Document{}, 4, QDir(yearFolder()).filePath(Edit_NomeIndice->text()));
  });
  connect(Button_Marca, &QPushButton::clicked, this, [this] {
    RunEInvoiceSendWizardOf(documents::Document{}, 5, QDir(yearFolder()).filePath(Edit_NomeIndice->text()));
  });
  // Has no upper bound of its own: Refresh shows the button on the first three pages only, so the
  // furthest it leads is the manual.
  connect(Button_Avanti, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(Pages->currentIndex() + 1); });
  connect(folder, &QPushButton::clicked, this, [this] { core::OpenWithItsProgram(yearFolder()); });
  connect(help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("vendite\\conservazione_fatture_pa.html")); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Connected after the tabs were added, so filling them does not load the manual. It is read when
  // its page is first shown, and again after a change of year, which empties manualFile_.
  connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
    // Shown again, the page keeps the manual being edited unless its file is gone.
    if (page == 3 && (manualFile_.isEmpty() || !QFileInfo::exists(manualFile_))) loadManual();
    Refresh();
  });

  // Opening: the window keeps its own year and series, from the working year; the editor's document
  // keeps its own.
  const int year = core::TodayYear() > 0 ? core::TodayYear() : core::GetReferenceDate().year();
  // Comes before the settings are put into the controls: ticking CheckBox_IndiceXml already fires
  // Refresh, which looks for the index file in the year folder.
  EnsureEInvoiceYearFolderOf(year);
  const PreservationAgent agent = PreservationAgentSettings();
  Edit_AgentNome->setText(agent.firstName);
  Edit_AgentCognome->setText(agent.surname);
  Edit_AgentEnte->setText(agent.formalName);
  CheckBox_PersonaFisica->setChecked(agent.isPerson);
  CheckBox_IndiceXml->setChecked(core::SharedCustomisation().PreservationIndexInXml);
  const int count = documents::SeriesCountOf(kind_);
  for (int i = 0; i < count; ++i) {
    ComboBox_Serie->addItem(documents::SeriesNameOf(kind_, i));
    CheckItem(CheckList_Serie, documents::SeriesNameOf(kind_, i), false);
  }
  // The stored preference counts from 1. With three series, 2 selects index 1, while 0 or 4 falls
  // back to the kind's default series; if that is out of range too, the first series is taken.
  const int preferred = core::SharedCustomisation().EInvoiceDefaultSeries;
  int series = preferred >= 1 && preferred <= count ? preferred - 1 : documents::DefaultSeriesOf(kind_);
  if (series < 0 || series >= count) series = 0;
  ComboBox_Serie->setCurrentIndex(series);
  // Set by hand because the combo's handler is not connected yet, and that handler ignores changes
  // while the combo is not visible.
  series_ = series;
  SpinEdit_Anno->setValue(year);
  Radio_Bollettario->setChecked(true);
  if (count < 2) Radio_PiuBollettari->setChecked(false);
  yearOrSeriesStep();
  const QDate today = core::GetReferenceDate();
  Edit_DataChiusura->setText(core::DateText(today.day(), today.month(), today.year()));
  // Runs the handler of "Adesso", so creation date, hour and minute are filled at opening by the
  // same code as a user's click.
  Button_Inizializza->click();
  const core::Globals& g = core::G();
  Edit_Produttore->setText(g.SellerIsPerson ? g.SellerSurname + QLatin1Char(' ') + g.SellerFirstName
                                            : g.SellerCompanyName);
  // The box accepts 0, which is ignored here. The folder is prepared before yearOrSeriesStep
  // because the Refresh inside it looks for the index file there. Emptying manualFile_ makes the
  // manual page read the new year's manual at its next showing.
  connect(SpinEdit_Anno, &QSpinBox::valueChanged, this, [this](int y) {
    if (y <= 0) return;
    manualFile_.clear();
    EnsureEInvoiceYearFolderOf(y);
    yearOrSeriesStep();
  });
  connect(ComboBox_Serie, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!ComboBox_Serie->isVisible() || index < 0) return;
    series_ = index;
    yearOrSeriesStep();
  });
  // A switch toggles both buttons, so this runs twice and must give the same result each time.
  for (QRadioButton* r : {Radio_PiuBollettari, Radio_Bollettario})
    connect(r, &QRadioButton::toggled, this, [this] {
      // The ticks start again from the series shown in the combo, so a selection left from an
      // earlier switch does not slip into the next search.
      if (ComboBox_Serie->currentIndex() >= 0)
        for (int i = 0; i < CheckList_Serie->count(); ++i)
          CheckList_Serie->item(i)->setCheckState(i == ComboBox_Serie->currentIndex() ? Qt::Checked : Qt::Unchecked);
      if (Radio_PiuBollettari->isChecked()) {
        // The range set by yearOrSeriesStep may end at the last number of a single series, which
        // says nothing about the others, so several series start from the full range.
        SpinEdit_Da->setValue(1);
        SpinEdit_A->setValue(99999999);
      }
      Refresh();
    });
  for (QCheckBox* c : {CheckBox_Tutti, CheckBox_Lotto}) connect(c, &QCheckBox::toggled, this, &TFormShaXml::Refresh);
  // The lot chosen is the one whose files the window names and offers, by keys as by mouse.
  connect(SpinEdit_Lotto, &QSpinBox::valueChanged, this, [this] {
    showLotNames();
    Refresh();
  });
  // Refresh shows the report, index and "Avanti" buttons as soon as one document is ticked and
  // hides them when the last tick goes.
  connect(CheckList_Doc, &QListWidget::itemChanged, this, &TFormShaXml::Refresh);
  resize(1040, 640);
  // Follows resize(), so a restored position is not overwritten by the starting size. position_ is
  // handed back to KeepWindowPosition in done().
  position_ = core::RestoreWindowPosition(*this, QStringLiteral("TFormShaXml"));
  Refresh();
  core::InvioPressesNothing(*this);
  // Read only: the documents are searched and the manual read; no report, index, signature,
  // manual or setting is made or changed, and no file deleted.
  if (readOnly_)
    core::MakeReadOnly(*this, {Button_Rapporto, Button_Indice, Button_Firma, Button_Marca, Button_Archivia,
                               CheckBox_Modifica, Button_Salva, Button_Compila, Button_CancellaCdx, Edit_AgentNome,
                               Edit_AgentCognome, Edit_AgentEnte, CheckBox_PersonaFisica, CheckBox_IndiceXml});
}

// Like the other page builders, makes a page without a parent that addTab then takes over. Refresh
// uses controls of several pages without testing for null, so all the builders must have run
// before its first call.
QWidget* TFormShaXml::documentsPage() {
  auto* page = new QWidget;
  SpinEdit_Anno = new QSpinBox(page);
  SpinEdit_Anno->setRange(0, 9999);
  CheckBox_Tutti = new QCheckBox(QStringLiteral("tutti"), page);
  CheckBox_Tutti->setChecked(true);
  Label_Da = new QLabel(QStringLiteral("da N."), page);
  Label_A = new QLabel(QStringLiteral("a N."), page);
  SpinEdit_Da = new QSpinBox(page);
  SpinEdit_A = new QSpinBox(page);
  // 99999999 doubles as "no upper limit": yearOrSeriesStep falls back to it and the choice of
  // several series sets it.
  for (QSpinBox* s : {SpinEdit_Da, SpinEdit_A}) s->setRange(1, 99999999);
  Radio_PiuBollettari = new QRadioButton(QStringLiteral("Più bollettari"), page);
  Radio_Bollettario = new QRadioButton(QStringLiteral("Bollettario"), page);
  ComboBox_Serie = new QComboBox(page);
  Group_Serie = new QGroupBox(QStringLiteral(" dai Bollettari "), page);
  CheckList_Serie = new QListWidget(Group_Serie);
  auto* seriesAll = Button(QStringLiteral("Tutti"), Group_Serie);
  auto* seriesNone = Button(QStringLiteral("Nessuno"), Group_Serie);
  auto* sl = new QGridLayout(Group_Serie);
  sl->addWidget(CheckList_Serie, 0, 0, 1, 2);
  sl->addWidget(seriesAll, 1, 0);
  sl->addWidget(seriesNone, 1, 1);
  connect(seriesAll, &QPushButton::clicked, this, [this] { TickAll(CheckList_Serie, true); });
  connect(seriesNone, &QPushButton::clicked, this, [this] { TickAll(CheckList_Serie, false); });
  CheckBox_SoloFE = new QCheckBox(QStringLiteral("solo Fatture El."), page);
  CheckBox_SoloFE->setChecked(true);
  CheckBox_SoloFE->setToolTip(
      QStringLiteral("Togliere la spunta se si vogliono archiviare non solo le elettroniche ma anche le altre fatture "
                     "in formato Pdf"));
  CheckBox_Lotto = new QCheckBox(QStringLiteral("Lotto"), page);
  CheckBox_Lotto->setChecked(true);
  SpinEdit_Lotto = new QSpinBox(page);
  SpinEdit_Lotto->setRange(1, 999);
  Button_Duplicati = Button(QStringLiteral("Controlla duplicati cdx"), page);
  // The flag asks for a message when nothing is found, since the user expects an answer to this
  // button; the recheck after a deletion passes false.
  connect(Button_Duplicati, &QPushButton::clicked, this, [this] { ShowStrays(true); });
  Group_Griglia = new QGroupBox(QStringLiteral(" Nessun documento trovato "), page);
  Grid = core::NewGrid({.titles = PreservationGridTitles(), .amountColumns = {kPresTotal}}, Group_Griglia);
  Grid->viewport()->installEventFilter(this);  // the file columns follow the grid's width
  (new QVBoxLayout(Group_Griglia))->addWidget(Grid);
  Group_Lista = new QGroupBox(QStringLiteral(" Non esistono documenti da Conservare "), page);
  CheckList_Doc = new QListWidget(Group_Lista);
  Label_Mancanti = new QLabel(page);
  Label_Mancanti->setStyleSheet(QStringLiteral("color: red"));
  auto* ll = new QVBoxLayout(Group_Lista);
  ll->addWidget(CheckList_Doc);
  ll->addWidget(Label_Mancanti);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Anno"), page));
  top->addWidget(SpinEdit_Anno);
  top->addWidget(CheckBox_Tutti);
  top->addWidget(Label_Da);
  top->addWidget(SpinEdit_Da);
  top->addWidget(Label_A);
  top->addWidget(SpinEdit_A);
  top->addWidget(Radio_PiuBollettari);
  top->addWidget(Radio_Bollettario);
  top->addWidget(ComboBox_Serie);
  top->addWidget(CheckBox_SoloFE);
  top->addWidget(CheckBox_Lotto);
  top->addWidget(SpinEdit_Lotto);
  top->addStretch();
  top->addWidget(Button_Duplicati);
  auto* body = new QHBoxLayout;
  body->addWidget(Group_Lista, 2);
  body->addWidget(Group_Serie, 0);
  auto* v = new QVBoxLayout(page);
  v->addLayout(top);
  v->addWidget(Group_Griglia, 3);
  v->addLayout(body, 2);
  return page;
}

QWidget* TFormShaXml::reportPage() {
  auto* page = new QWidget;
  Edit_Produttore = new QLineEdit(page);
  Edit_DataCreazione = new QLineEdit(page);
  core::TakeTypedDates(*Edit_DataCreazione, core::EmptyTypedDate::StaysEmpty);
  Edit_Ora = new QLineEdit(page);
  Edit_Min = new QLineEdit(page);
  Button_Inizializza = Button(QStringLiteral("Adesso"), page);
  Button_Inizializza->setToolTip(QStringLiteral(
      "Inizializza i campi Data, Ore e Minuti di Creazione con la data e l’orario rilevati sul computer"));
  // The date is the program's reference date while hour and minute come from the clock.
  // CreateIndex pairs the two in the same way for its time reference.
  connect(Button_Inizializza, &QPushButton::clicked, this, [this] {
    const QDate d = core::GetReferenceDate();
    const QTime t = core::Now().time();
    Edit_DataCreazione->setText(core::DateText(d.day(), d.month(), d.year()));
    Edit_Ora->setText(Two(t.hour()));
    Edit_Min->setText(Two(t.minute()));
  });
  Edit_NomeRapporto = new QLineEdit(page);
  // Locked because the name comes from the lot: showLotNames and CreateReport write it, and
  // "Visualizza" reads the file of that name.
  Edit_NomeRapporto->setReadOnly(true);
  auto* view = Button(QStringLiteral("Visualizza"), page);
  connect(view, &QPushButton::clicked, this,
          [this] { showFile(Edit_NomeRapporto->text(), Memo_Rapporto, QStringLiteral("Rapporto di Versamento [")); });
  Memo_Rapporto = new QPlainTextEdit(page);
  Memo_Rapporto->setReadOnly(true);
  auto* when = new QHBoxLayout;
  when->addWidget(Edit_DataCreazione);
  when->addWidget(NewDatePickButton(Edit_DataCreazione, page));
  when->addWidget(Button_Inizializza);
  when->addWidget(new QLabel(QStringLiteral("Ora"), page));
  when->addWidget(Edit_Ora);
  when->addWidget(new QLabel(QStringLiteral("Min"), page));
  when->addWidget(Edit_Min);
  auto* file = Button(QStringLiteral("File ..."), page);
  connect(file, &QPushButton::clicked, this, &TFormShaXml::chooseIndexFile);
  auto* name = new QHBoxLayout;
  name->addWidget(Edit_NomeRapporto);
  name->addWidget(file);
  name->addWidget(view);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Produttore"), Edit_Produttore);
  form->addRow(QStringLiteral("Data di Creazione"), when);
  form->addRow(QStringLiteral("Nome file Rapporto di Versamento"), name);
  auto* v = new QVBoxLayout(page);
  v->addLayout(form);
  v->addWidget(Memo_Rapporto);
  return page;
}

QWidget* TFormShaXml::indexPage() {
  auto* page = new QWidget;
  // Unlike the report's name this one can be typed or picked. Viewing, copying the path, signing
  // and stamping use it as it stands, but CreateIndex replaces it with the lot's own name.
  Edit_NomeIndice = new QLineEdit(page);
  Edit_FileMarca = new QLineEdit(page);
  Edit_FileMarca->setReadOnly(true);
  Edit_DataChiusura = new QLineEdit(page);
  core::TakeTypedDates(*Edit_DataChiusura, core::EmptyTypedDate::StaysEmpty);
  CheckBox_IndiceXml = new QCheckBox(QStringLiteral("File Indice in Xml"), page);
  connect(CheckBox_IndiceXml, &QCheckBox::toggled, this, &TFormShaXml::Refresh);
  auto* agentBox = new QGroupBox(QStringLiteral(" Responsabile della Conservazione (Agent) "), page);
  CheckBox_PersonaFisica = new QCheckBox(QStringLiteral("Persona Fisica"), agentBox);
  Edit_AgentNome = new QLineEdit(agentBox);
  Edit_AgentCognome = new QLineEdit(agentBox);
  Edit_AgentEnte = new QLineEdit(agentBox);
  auto* af = new QFormLayout(agentBox);
  af->addRow(CheckBox_PersonaFisica);
  af->addRow(QStringLiteral("Nome"), Edit_AgentNome);
  af->addRow(QStringLiteral("Cognome"), Edit_AgentCognome);
  af->addRow(QStringLiteral("Denominazione Ente"), Edit_AgentEnte);
  auto* view = Button(QStringLiteral("Visualizza"), page);
  auto* copy = Button(QStringLiteral("Copia percorso"), page);
  connect(view, &QPushButton::clicked, this,
          [this] { showFile(Edit_NomeIndice->text(), Memo_Indice, QStringLiteral("File Indice PdA [")); });
  connect(copy, &QPushButton::clicked, this,
          [this] { core::Ui().setClipboardText(QDir(yearFolder()).filePath(Edit_NomeIndice->text())); });
  Memo_Indice = new QPlainTextEdit(page);
  Memo_Indice->setReadOnly(true);
  auto* file = Button(QStringLiteral("File ..."), page);
  connect(file, &QPushButton::clicked, this, &TFormShaXml::chooseIndexFile);
  // Measured with the field's own font on a sample of a full name, so that such a name stays
  // readable at other font sizes.
  Edit_NomeIndice->setMinimumWidth(
      Edit_NomeIndice->fontMetrics().horizontalAdvance(QStringLiteral("File_di_chiusura_Vendite_001_Anno_2026.Xml")) +
      16);
  auto* name = new QHBoxLayout;
  name->addWidget(Edit_NomeIndice);
  name->addWidget(file);
  name->addWidget(view);
  name->addWidget(copy);
  auto* closing = new QHBoxLayout;
  closing->addWidget(Edit_DataChiusura);
  closing->addWidget(NewDatePickButton(Edit_DataChiusura, page));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nome file Indice Pacchetto di Archiviazione"), name);
  form->addRow(QStringLiteral("File contenente la validazione temporale"), Edit_FileMarca);
  form->addRow(QStringLiteral("Data chiusura"), closing);
  form->addRow(CheckBox_IndiceXml);
  // The agent under the index's fields: beside them it made the window wider than a screen at 125 %.
  auto* v = new QVBoxLayout(page);
  v->addLayout(form);
  v->addWidget(agentBox);
  v->addWidget(Memo_Indice, 1);
  return page;
}

QWidget* TFormShaXml::manualPage() {
  auto* page = new QWidget;
  Rich_Manuale = new QTextEdit(page);
  CheckBox_Modifica = new QCheckBox(QStringLiteral("Modifica Anteprima"), page);
  Button_Salva = Button(QStringLiteral("Salva"), page);
  Button_Stampa = Button(QStringLiteral("Stampa"), page);
  Button_ApriManuale = Button(QStringLiteral("Apri Manuale"), page);
  connect(CheckBox_Modifica, &QCheckBox::toggled, this, &TFormShaXml::Refresh);
  // Writes back to the file the text came from, in the format it was read in; both were noted by
  // loadManual. Refresh shows the button only when a manual is loaded and editing is ticked.
  connect(Button_Salva, &QPushButton::clicked, this, [this] {
    SavePreservationManual({.path = manualFile_, .readAsRichText = manualReadAsRichText_, .loaded = true},
                           *Rich_Manuale->document());
  });
  connect(Button_Stampa, &QPushButton::clicked, this, &TFormShaXml::PrintManual);
  Button_Compila = Button(QStringLiteral("Compila"), page);
  Button_Compila->hide();
  connect(Button_Compila, &QPushButton::clicked, this, [this] {
    createManual();
    Refresh();
  });
  // Works in three steps: read the manual if none is loaded or its file is gone, create it if
  // there is still none and changes are allowed, then open it if the file exists. With a read-only
  // window and no manual, nothing is opened.
  connect(Button_ApriManuale, &QPushButton::clicked, this, [this] {
    if (manualFile_.isEmpty() || !QFileInfo::exists(manualFile_)) loadManual();
    if (manualFile_.isEmpty() && !readOnly_) createManual();
    if (!manualFile_.isEmpty() && QFileInfo::exists(manualFile_)) core::OpenWithItsProgram(manualFile_);
    Refresh();
  });
  auto* bar = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Modifica, Button_Salva, Button_Stampa, Button_Compila,
                                                    Button_ApriManuale})
    bar->addWidget(w);
  bar->addStretch();
  Group_Anteprima = new QGroupBox(page);
  auto* preview = new QVBoxLayout(Group_Anteprima);
  preview->addWidget(Rich_Manuale);
  auto* v = new QVBoxLayout(page);
  v->addWidget(Group_Anteprima, 1);
  v->addLayout(bar);
  return page;
}

QWidget* TFormShaXml::duplicatesPage() {
  auto* page = new QWidget;
  CheckBox_RicercaTutti = new QCheckBox(QStringLiteral("Ricerca tutti (anni e bollettari)"), page);
  CheckList_Cdx = new QListWidget(page);
  Label_Cdx = new QLabel(page);
  auto* all = Button(QStringLiteral("Seleziona tutti"), page);
  auto* none = Button(QStringLiteral("Deseleziona tutti"), page);
  // Kept in a member, unlike its neighbours, because the constructor must lock it in a read-only
  // window.
  auto* del = Button_CancellaCdx = Button(QStringLiteral("Cancella tutti i file selezionati"), page);
  auto* again = Button(QStringLiteral("Ricontrolla duplicati cdx"), page);
  connect(all, &QPushButton::clicked, this, [this] { TickAll(CheckList_Cdx, true); });
  connect(none, &QPushButton::clicked, this, [this] { TickAll(CheckList_Cdx, false); });
  connect(again, &QPushButton::clicked, this, [this] { ShowStrays(true); });
  connect(del, &QPushButton::clicked, this, [this] {
    // The names are gathered before deleting because ShowStrays empties the list. Files that could
    // not be deleted are named in a single error, and the new search then looks at the folder
    // again.
    QStringList names;
    for (int i = 0; i < CheckList_Cdx->count(); ++i)
      if (CheckList_Cdx->item(i)->checkState() == Qt::Checked) names << CheckList_Cdx->item(i)->text();
    const QStringList left = DeleteStrayRecordFiles(yearFolder(), names);
    if (!left.isEmpty())
      core::ShowError(QStringLiteral("Impossibile cancellare i file: ") + left.join(QStringLiteral(", ")));
    ShowStrays(false);
  });
  auto* bar = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{all, none, del, again}) bar->addWidget(w);
  bar->addStretch();
  auto* v = new QVBoxLayout(page);
  v->addWidget(CheckBox_RicercaTutti);
  v->addWidget(Label_Cdx);
  v->addWidget(CheckList_Cdx);
  v->addLayout(bar);
  return page;
}

// The prefix brings its own opening bracket, so "File Indice PdA [" and a name give "File Indice
// PdA [name] non trovato". When the read fails, the preview keeps its earlier text.
void TFormShaXml::showFile(const QString& name, QPlainTextEdit* preview, const QString& missingPrefix) {
  QByteArray bytes;
  if (!core::ReadFileBytes(QDir(yearFolder()).filePath(name), bytes))
    core::ShowWarning(missingPrefix + name + QStringLiteral("] non trovato"));
  else
    preview->setPlainText(QString::fromUtf8(bytes));
}

// This is the program's shared folder, not one held by the window or computed from SpinEdit_Anno,
// so a change of year must call EnsureEInvoiceYearFolderOf before anything builds a path.
QString TFormShaXml::yearFolder() const { return core::WorkingFolders().EInvoiceYearFolder.path(); }

PreservationLot TFormShaXml::Lot() const {
  return MakePreservationLot(IsSalesSide(kind_), SpinEdit_Anno->value(), SpinEdit_Lotto->value());
}

PreservationAgent TFormShaXml::Agent() const {
  return {Edit_AgentNome->text(), Edit_AgentCognome->text(), Edit_AgentEnte->text(),
          CheckBox_PersonaFisica->isChecked()};
}

// The grid row is read back from the item's own text, as no other data is kept in the item. The
// texts must therefore stay as the search made them; rewording them here would break the link to
// found_.grid.
QList<int> TFormShaXml::TickedRows() const {
  QList<int> rows;
  for (int i = 0; i < CheckList_Doc->count(); ++i)
    if (CheckList_Doc->item(i)->checkState() == Qt::Checked)
      rows << RowOfPreservationItem(CheckList_Doc->item(i)->text());
  return rows;
}

// Ticking the first and third series gives "AC", and no tick gives an empty string. Refresh hides
// the radio button when the kind has a single series, so that case falls through to the letter of
// series_.
QString TFormShaXml::seriesLetters() const {
  if (Radio_PiuBollettari->isChecked() && Radio_PiuBollettari->isVisibleTo(this)) {
    QString letters;
    for (int i = 0; i < CheckList_Serie->count(); ++i)
      if (CheckList_Serie->item(i)->checkState() == Qt::Checked) letters += QChar('A' + i);
    return letters;
  }
  return QString(documents::SeriesLetterFromIndex(series_));
}

void TFormShaXml::yearOrSeriesStep() {
  const int year = SpinEdit_Anno->value(), series = series_;
  // Without a real change nothing is reset, so a number range typed by the user survives.
  if (year == lastYear_ && series == lastSeries_) return;
  lastYear_ = year;
  lastSeries_ = series;
  int next = 99999999;
  // The next free number is looked up for a single series only. With several series, or when the
  // lookup fails, the full upper limit stays in place.
  if (int found = 0; Radio_Bollettario->isChecked() && documents::NextDocumentNumberOf({kind_, year, series, 0}, found))
    next = found;
  // The next number is turned into the last one used. The clamp keeps it inside the box's range,
  // so a series without documents that gives 0 shows 1.
  SpinEdit_A->setValue(std::clamp(documents::ComputeLastUsedNumber(next, true), 1, 99999999));
  SpinEdit_Da->setValue(1);
  showLotNames();
  Refresh();
}

// Does nothing until Search has set lotNamed_; from then on the names follow year, series and lot.
// The index takes its extension from the format box, while the report is .Xml in either case.
void TFormShaXml::showLotNames() {
  if (!lotNamed_) return;
  const PreservationLot lot = Lot();
  Edit_NomeIndice->setText(lot.indexBase +
                           (CheckBox_IndiceXml->isChecked() ? QStringLiteral(".Xml") : QStringLiteral(".txt")));
  Edit_NomeRapporto->setText(lot.reportBase + QStringLiteral(".Xml"));
}

void TFormShaXml::Search() {
  core::Ui().showWaitWindow(QStringLiteral("Leggo i dati"), false);
  PreservationSearch s;
  s.kind = kind_;
  s.year = SpinEdit_Anno->value();
  // With "tutti" ticked the two limits keep the defaults of PreservationSearch, whatever the
  // hidden boxes hold.
  if (!CheckBox_Tutti->isChecked()) {
    s.fromNumber = SpinEdit_Da->value();
    s.toNumber = SpinEdit_A->value();
  }
  s.seriesLetters = seriesLetters();
  s.onlyElectronic = CheckBox_SoloFE->isChecked();
  core::Ui().setWaitText(QStringLiteral("Elaboro ..."));
  found_ = SearchPreservationDocuments(s);
  // Kept because found_ covers just these series: ShowStrays uses them for its wider search even
  // if the ticks have changed since.
  searchedLetters_ = s.seriesLetters;
  core::Ui().hideWaitWindow();
  // Row 0 of found_.grid is not a document, so 6 rows there give 5 in the table and row r is shown
  // at r - 1.
  Grid->setRowCount(int(found_.grid.size()) - 1);
  for (int r = 1; r < found_.grid.size(); ++r)
    for (int c = 0; c < kPresColumnCount; ++c) Grid->setItem(r - 1, c, new QTableWidgetItem(found_.grid[r][c]));
  sizeGridColumns();
  // Each item added would otherwise fire itemChanged and run Refresh, which goes through the whole
  // list and looks on disk. One Refresh at the end does the work once.
  CheckList_Doc->blockSignals(true);
  CheckList_Doc->clear();
  for (const PreservationItem& item : found_.items) CheckItem(CheckList_Doc, item.text, item.ticked);
  CheckList_Doc->blockSignals(false);
  const PreservationSearchTexts t = PreservationSearchCaptions(found_);
  Label_Mancanti->setText(t.warning);
  Group_Griglia->setTitle(t.gridTitle);
  Group_Lista->setTitle(t.listTitle);
  // Must be set before the next call, which would otherwise return without writing the names.
  lotNamed_ = true;
  showLotNames();
  Refresh();
}

// Shared last step of CreateReport and CreateIndex. The preview is filled from the bytes produced,
// not from the file, so it shows them even if writing fails; the failure is reported and the
// remaining steps still run. The closing Refresh finds a newly written index and offers signature
// and time stamp.
void TFormShaXml::writeFile(const PreservationWrite& written, const QString& path, QPlainTextEdit* preview, int page) {
  preview->setPlainText(QString::fromUtf8(written.bytes));
  if (!core::WriteFileBytes(path, written.bytes))
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
  Pages->setCurrentIndex(page);
  const QString missing = MissingFilesMessage(written.missingRows);
  if (!missing.isEmpty()) core::ShowError(missing);
  Refresh();
}

// The name is taken from the lot again, so the file matches the year and lot shown now even if
// they changed after the search. The contents come from the rows ticked in the last search, and
// date, hour and minute are passed as typed.
void TFormShaXml::CreateReport() {
  DepositReportInput in;
  in.lot = Lot();
  in.creationDate = Edit_DataCreazione->text();
  in.hours = Edit_Ora->text();
  in.minutes = Edit_Min->text();
  in.producer = Edit_Produttore->text();
  in.software = core::G().ApplicationTitle + QLatin1Char(' ') + core::ProgramVersionText();
  Edit_NomeRapporto->setText(in.lot.reportBase + QStringLiteral(".Xml"));
  writeFile(DepositReportXml(in, found_.grid, TickedRows()), QDir(yearFolder()).filePath(Edit_NomeRapporto->text()),
            Memo_Rapporto, 1);
}

void TFormShaXml::CreateIndex() {
  const bool xml = CheckBox_IndiceXml->isChecked();
  const PreservationLot lot = Lot();
  // Replaces a name typed or picked earlier, so the file written carries the lot's name and the
  // extension of the chosen format.
  Edit_NomeIndice->setText(lot.indexBase + (xml ? QStringLiteral(".Xml") : QStringLiteral(".txt")));
  PreservationWrite written;
  if (xml) {
    PreservationIndexInput in;
    in.lot = lot;
    in.year = SpinEdit_Anno->value();
    in.sales = IsSalesSide(kind_);
    in.onlyElectronic = CheckBox_SoloFE->isChecked();
    in.closingDate = Edit_DataChiusura->text();
    in.agent = Agent();
    in.timeReference = QDateTime(core::GetReferenceDate(), core::Now().time());
    in.productName = in.producer = core::G().ApplicationTitle;
    in.productVersion = core::ProgramVersionText();
    written = PreservationIndexXml(in, found_.grid, TickedRows());
  } else {
    // The plain text index is made from the ticked rows alone; the agent, the closing date and the
    // time reference go into the Xml form only.
    written = PreservationIndexText(found_.grid, TickedRows());
  }
  writeFile(written, QDir(yearFolder()).filePath(Edit_NomeIndice->text()), Memo_Indice, 2);
}

// Sales and purchases keep separate records, so the chooser and the record read afterwards must
// belong to the same side. The file name is read only after the chooser has said yes; a cancelled
// choice changes neither the field nor the documents.
void TFormShaXml::ArchiveIndex() {
  const bool sales = IsSalesSide(kind_);
  const bool chosen = sales ? ChooseTimeValidationFile(yearFolder()) : ChoosePurchaseTimeValidationFile(yearFolder());
  if (!chosen) return;
  const QString file = sales ? LifeCycle().record.phase5File : PurchaseArchiving().record.phase3File;
  Edit_FileMarca->setText(file);
  const TimeStampRecording r = RecordPreservationTimeStamp(sales, found_.grid, TickedRows(), file);
  // An error does not replace the closing message: it is shown first and r.message follows in both
  // cases.
  if (!r.error.isEmpty()) core::ShowError(r.error);
  core::ShowMessageText(r.message);
}

void TFormShaXml::ShowStrays(bool emptyMessage) {
  CheckList_Cdx->clear();
  // The wider search takes the letters of the last search, not the current ticks, to stay in step
  // with found_.grid. Otherwise the single series in use is checked.
  const QString letters =
      CheckBox_RicercaTutti->isChecked() ? searchedLetters_ : QString(documents::SeriesLetterFromIndex(series_));
  const QStringList strays = FindStrayRecordFiles(yearFolder(), documents::DocumentTypeCodeOf(kind_),
                                                  SpinEdit_Anno->value(), letters, found_.grid);
  for (const QString& name : strays) CheckItem(CheckList_Cdx, name, false);
  Label_Cdx->setText(QString::number(strays.size()) + QStringLiteral(" File cdx Duplicati"));
  if (strays.isEmpty() && emptyMessage) core::ShowMessageText(QStringLiteral("Non ci sono file cdx duplicati"));
  // With a number range, the documents outside it are missing from found_.grid, so the page is
  // offered only when the search covers the whole year. The tab is made visible before it is
  // brought to the front.
  Pages->setTabVisible(4, CheckBox_Tutti->isChecked());
  if (!strays.isEmpty() && CheckBox_Tutti->isChecked()) Pages->setCurrentIndex(4);
}

// Fills the editor and notes path and format, which "Salva" needs later. The title changes only
// when a manual was found. Unsaved edits are replaced, which is why the callers first check
// whether one is already loaded.
void TFormShaXml::loadManual() {
  const core::RichTextFile manual =
      LoadPreservationManual(PreservationManualFile(yearFolder(), SpinEdit_Anno->value()), *Rich_Manuale->document());
  manualFile_ = manual.path;
  manualReadAsRichText_ = manual.readAsRichText;
  if (!manualFile_.isEmpty())
    Group_Anteprima->setTitle(QStringLiteral(" Anteprima: ") + QFileInfo(manualFile_).completeBaseName() + u' ');
}

// Writes the new manual to disk and then reads it like any other, so path, format and title are
// set in one place.
void TFormShaXml::createManual() {
  const int year = SpinEdit_Anno->value();
  CreatePreservationManual(PreservationManualFile(yearFolder(), year), year);
  loadManual();
}

void TFormShaXml::PrintManual() {
  QPrinter& printer = printing::TextPrinter();
  QPrintDialog dialog(&printer, this);
  // Cancelling leaves before the printer's title is touched, so there is nothing to put back.
  if (!printing::RunPrintDialog(dialog)) return;
  // The title is this print's: the printer, kept for the run, gives the next print its own.
  const QString title = printer.docName();
  printer.setDocName(windowTitle());
  // The job counts as printed when at least one page was painted.
  core::PrintOnPrinter(printer,
                       [&] { return printing::PaintTextPages(*Rich_Manuale->document(), printer, false) > 0; });
  printer.setDocName(title);
}

// Can be called at any time and as often as needed, since it derives visibility afresh and leaves
// the search results and ticks alone. A new control that depends on page, ticks or files belongs
// here rather than in a single handler.
void TFormShaXml::Refresh() {
  const bool all = CheckBox_Tutti->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Da, Label_A, SpinEdit_Da, SpinEdit_A}) w->setVisible(!all);
  const int page = Pages->currentIndex() + 1;
  const bool ticked = !TickedRows().isEmpty();
  const int seriesCount = documents::SeriesCountOf(kind_);
  Radio_PiuBollettari->setVisible(seriesCount > 1);
  Radio_Bollettario->setVisible(seriesCount > 1);
  // Combo and tick list exclude each other: one series is chosen in the combo, several in the
  // list. With a single series both stay hidden.
  ComboBox_Serie->setVisible(seriesCount > 1 && Radio_Bollettario->isChecked());
  Group_Serie->setVisible(seriesCount > 1 && !Radio_Bollettario->isChecked());
  SpinEdit_Lotto->setVisible(CheckBox_Lotto->isChecked());
  Button_Ricerca->setToolTip(
      all ? QStringLiteral("Consente la ricerca di tutti i documenti relativi all’anno %1").arg(SpinEdit_Anno->value())
          : QStringLiteral("Consente la ricerca e la visualizzazione dei documenti"));
  Button_Ricerca->setVisible(page == 1);
  Button_Indice->setVisible(page == 3 && ticked);
  Button_Archivia->setVisible(page == 3 && ticked);
  Button_Rapporto->setVisible(page == 2 && ticked);
  // The test for a blank name is needed because filePath("") gives the folder itself, which exists
  // and would offer signature and time stamp without an index.
  const bool indexExists = !Edit_NomeIndice->text().trimmed().isEmpty() &&
                           QFileInfo::exists(QDir(yearFolder()).filePath(Edit_NomeIndice->text()));
  Button_Firma->setVisible(page == 3 && indexExists);
  Button_Marca->setVisible(page == 3 && indexExists);
  Button_Avanti->setVisible(page <= 3 && ticked);
  const bool loaded = !manualFile_.isEmpty();
  // The text can be edited only while this box is ticked. The constructor locks the box in a
  // read-only window, and so the manual stays locked too.
  Rich_Manuale->setReadOnly(!CheckBox_Modifica->isChecked());
  CheckBox_Modifica->setVisible(loaded);
  Button_Salva->setVisible(loaded && CheckBox_Modifica->isChecked());
  Button_Stampa->setVisible(CheckBox_Modifica->isChecked());
  Button_Duplicati->setVisible(all && CheckList_Doc->count() > 0);
  // Follows the list's contents: the tab goes when "tutti" is cleared or no duplicate is listed.
  // ShowStrays brings it back.
  Pages->setTabVisible(4, all && CheckList_Cdx->count() > 0);
  Grid->setVisible(Grid->rowCount() > 0);
}

// "Chiudi", Esc and the window's own close button all end here, so the agent and the index format
// are stored however the window is left, and there is no way out that discards them. A read-only
// window stores nothing but its position.
void TFormShaXml::done(int result) {
  if (!readOnly_) StorePreservationSettings(Agent(), CheckBox_IndiceXml->isChecked());
  core::KeepWindowPosition(*this, QStringLiteral("TFormShaXml"), position_);
  QDialog::done(result);
}

// The event is only observed: it goes on to the base class, so the grid still handles its own
// resize.
bool TFormShaXml::eventFilter(QObject* watched, QEvent* event) {
  if (Grid != nullptr && watched == Grid->viewport() && event->type() == QEvent::Resize) sizeGridColumns();
  return QDialog::eventFilter(watched, event);
}

// Columns 7 and 8 each get 60 % of the visible width, so a 1000 pixel viewport gives 600 to each
// and the grid scrolls sideways. The fit to contents has to come first, as it would undo these
// widths.
void TFormShaXml::sizeGridColumns() {
  if (Grid == nullptr) return;
  Grid->resizeColumnsToContents();
  const int wide = Grid->viewport()->width() * 60 / 100;
  for (int c = 7; c <= 8 && c < Grid->columnCount(); ++c) Grid->setColumnWidth(c, wide);
}

void TFormShaXml::chooseIndexFile() {
  const bool xml = CheckBox_IndiceXml->isChecked();
  if (!core::ChooseFileToOpen(QStringLiteral("Nome file Indice"), Edit_NomeIndice->text(), yearFolder(),
                              xml ? QStringLiteral("Xml") : QStringLiteral("txt")))
    return;
  // The dialog leaves its result in a shared object, read here at once. Only the file name is
  // kept, because the code that uses the field joins it to yearFolder(). A cancelled dialog leaves
  // the field as it was.
  Edit_NomeIndice->setText(QFileInfo(core::FileDialogs().ChosenFileName).fileName());
}

}  // namespace einvoice
