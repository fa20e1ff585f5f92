/*
 * Runs the modal window that imports new master records from a text file, or updates existing
 * ones, with pages for parameters, field layout, preview and results. The request's parameters are
 * the shared state: Show copies them into the controls and Collect copies the controls back, so
 * the handlers that run, save, preview or apply the METEL layout call Collect first.
 * PassSkipToView and RefreshShown answer the control signals without writing to the request: the
 * first hands the reading options to the layout view, the second decides what is visible or
 * enabled. The reading of records is left to RunMasterImport, which gets the archive and the
 * collected parameters.
 */
#include "exchange/forms/master_data_import_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/window_colours_form.h"
#include "core/help_window.h"
#include "core/program_log.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "exchange/forms/text_import_controls.h"
#include "exchange/forms/text_layout_view.h"
#include "storage/archive_names.h"

namespace exchange {
namespace {

// The wide range is needed because a QSpinBox stops at 99 by default: setValue(1500) would
// silently become 99, and Collect would then store the wrong line number. Negative numbers are
// ruled out for the same reason, as these boxes hold line counts and line numbers.
QSpinBox* NewSpin(QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(0, 9999999);
  return spin;
}

// The archive's fields are counted from 1 to Arita, while the two lists start at 0, so field 1
// lands at index 0 and field Arita at Arita - 1. Names and lengths are added in pairs and must
// stay the same size. An Arita of 0 gives two empty lists.
LayoutDefaults DefaultsOf(storage::PArchivio archive) {
  LayoutDefaults d;
  for (int f = 1; f <= archive->Arita; ++f) {
    d.names << archive->DatiCampi[std::size_t(f)].NomeCampo;
    d.archiveLengths << archive->DatiCampi[std::size_t(f)].LunghCampo;
  }
  return d;
}

}  // namespace

QString TFormImpTxt::ElementsName() const { return storage::GetElementNamePlural(r_.archive); }

// The window keeps a reference to the request, not a copy, so the request must outlive it and what
// Collect writes is seen by the caller even after "Chiudi". The import flag and the kind of
// archive are read here to choose texts and layout form, so neither can change while the window is
// open.
TFormImpTxt::TFormImpTxt(MasterImportWindowRequest& request, QWidget* parent) : QDialog(parent), r_(request) {
  const bool import = r_.parameters.import;
  const bool articles = IsArticlesArchive(r_.archive);
  setWindowTitle(core::TranslateText(import ? QStringLiteral("Importa Nuovi ") + ElementsName()
                                            : QStringLiteral("Aggiorna Dati ") + ElementsName()));
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  PageControl1 = new QTabWidget(this);

  auto* page = new QWidget;
  Label_Mode = new QLabel(
      import ? QStringLiteral("Consente di importare ") + ElementsName() + QStringLiteral(" da un file di testo")
             : QStringLiteral("Consente di aggiornare i dati degli elementi ricercati leggendoli "
                              "da un file di testo"),
      page);
  Edit1_NfImp = new ImportDataFileRow(page);
  CheckBox3 = new QCheckBox(QStringLiteral("Salta le prime"), page);
  SpinEdit1 = NewSpin(page);
  LayoutOptions = new TextLayoutOptionsBox(DelimiterSet::MasterData, page);
  CheckBox4 = new QCheckBox(QStringLiteral("Anteprima file txt"), page);
  CheckBox2 = new QCheckBox(QStringLiteral("Chiedere conferma per ogni elemento"), page);
  CheckBox1 = new QCheckBox(QStringLiteral("Monitorare il risultato"), page);
  CheckBox1->setToolTip(QStringLiteral("Spuntare se si vuole monitorare il risultato"));
  RadioGroup1 = core::NewRadioGroup(QStringLiteral(" Importare: "),
                                    {QStringLiteral("solo i nuovi"), QStringLiteral("tutti")}, ImportKindButtons, page);
  // Only the id of the checked button reaches the parameters, not its text. Both label lists
  // therefore keep three entries, and adding or moving one in a single list would make the two
  // kinds of archive read the same searchKey differently.
  RadioGroup2 = core::NewRadioGroup(
      QStringLiteral(" Ricerca gli elementi per: "),
      articles
          ? QStringList{QStringLiteral("Cod. Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Cod. a Barre")}
          : QStringList{QStringLiteral("Codice"), QStringLiteral("Nome"), QStringLiteral("Partita IVA")},
      SearchKeyButtons, page);
  CheckBox_Frase = new QCheckBox(QStringLiteral("Leggi solo le righe che ..."), page);
  CheckBox1_Iniz = new QCheckBox(QStringLiteral("iniziano con"), page);
  Edit_Iniz1 = new QLineEdit(page);
  CheckBox2_Cont = new QCheckBox(QStringLiteral("contengono"), page);
  Edit_Cont2a = new QLineEdit(page);
  Edit_Cont2b = new QLineEdit(page);
  Edit_Cont2c = new QLineEdit(page);
  GroupBox_Prices = new QGroupBox(QStringLiteral(" Prezzi "), page);
  CheckBox8 = new QCheckBox(QStringLiteral("Elimina caratteri non numerici dai prezzi"), GroupBox_Prices);
  CheckBox7 = new QCheckBox(QStringLiteral("Moltiplicare i prezzi per"), GroupBox_Prices);
  Edit4 = new QLineEdit(GroupBox_Prices);
  CheckBox13 = new QCheckBox(QStringLiteral("Divisore prezzi"), GroupBox_Prices);
  CheckBox13->setToolTip(QStringLiteral("Divisore prezzi per l’importazione dei listini Metel"));
  Edit5 = new QLineEdit(GroupBox_Prices);
  Edit6 = new QLineEdit(GroupBox_Prices);
  CheckBox6 = new QCheckBox(QStringLiteral("Importazione listini METEL°"), GroupBox_Prices);
  Button4 = new QPushButton(QStringLiteral("Listini   METEL°"), GroupBox_Prices);
  auto* prices = new QGridLayout(GroupBox_Prices);
  prices->addWidget(CheckBox8, 0, 0, 1, 3);
  prices->addWidget(CheckBox7, 1, 0);
  prices->addWidget(Edit4, 1, 1, 1, 2);
  prices->addWidget(CheckBox13, 2, 0);
  prices->addWidget(Edit5, 2, 1);
  prices->addWidget(Edit6, 2, 2);
  prices->addWidget(CheckBox6, 3, 0);
  prices->addWidget(Button4, 3, 1, 1, 2);
  // Built with the parameters page as parent but left out of its layout: it moves to the preview
  // page further down, where the range row takes it.
  CheckBox9 = new QCheckBox(import ? QStringLiteral("Per l'importazione utilizza solo le righe dalla")
                                   : QStringLiteral("Per l'aggiornamento utilizza solo le righe dalla"),
                            page);
  SpinEdit3 = NewSpin(page);
  SpinEdit4 = NewSpin(page);
  CheckBox_Succ = new QCheckBox(
      import ? QStringLiteral("Importa in successione") : QStringLiteral("Aggiorna in successione"), page);
  CheckBox_Succ->setToolTip(import ? QStringLiteral("Consente di importare in successione senza uscire dalla finestra "
                                                    "d'importazione")
                                   : QStringLiteral("Consente di aggiornare in successione senza uscire"));

  auto* grid = new QGridLayout(page);
  grid->addWidget(Label_Mode, 0, 0, 1, 4);
  grid->addWidget(Edit1_NfImp, 1, 0, 1, 4);
  auto* skip = new QHBoxLayout;
  skip->addWidget(CheckBox3);
  skip->addWidget(SpinEdit1);
  skip->addWidget(new QLabel(QStringLiteral("righe"), page));
  skip->addStretch(1);
  grid->addLayout(skip, 2, 0, 1, 2);
  grid->addWidget(CheckBox4, 2, 2);
  grid->addWidget(LayoutOptions, 3, 0, 1, 4);
  auto* checks = new QVBoxLayout;
  checks->addWidget(CheckBox2);
  checks->addWidget(CheckBox1);
  checks->addWidget(CheckBox_Frase);
  auto* starts = new QHBoxLayout;
  starts->addWidget(CheckBox1_Iniz);
  starts->addWidget(Edit_Iniz1);
  checks->addLayout(starts);
  auto* contains = new QHBoxLayout;
  contains->addWidget(CheckBox2_Cont);
  for (QLineEdit* e : {Edit_Cont2a, Edit_Cont2b, Edit_Cont2c}) contains->addWidget(e);
  checks->addLayout(contains);
  // Stays empty until a run: the recordRead callback in BitBtn1Click writes the current record
  // here, and nothing reads the text back.
  Edit_Riga = new QLineEdit(page);
  Edit_Riga->setReadOnly(true);
  Label_Lette = new QLabel(page);
  checks->addWidget(Label_Lette);
  checks->addWidget(Edit_Riga);
  grid->addLayout(checks, 4, 0, 2, 2);
  grid->addWidget(RadioGroup1, 4, 2);
  grid->addWidget(RadioGroup2, 4, 3);
  grid->addWidget(GroupBox_Prices, 5, 2, 1, 2);
  // Rows 0 to 5 hold the controls. The empty row 6 takes the spare height, so the controls stay
  // packed at the top when the window grows.
  grid->setRowStretch(6, 1);
  // The long page of options scrolls on a low screen, so the window keeps within it.
  PageControl1->addTab(core::ScrollingPage(page), QStringLiteral("Parametri Importazione"));

  // Created without a parent because addTab below takes ownership. It must exist before the first
  // Show, which passes it the layout, the data file and the reading options.
  StringGrid1 =
      new TextLayoutView(import ? LayoutForm::MasterImport : LayoutForm::MasterUpdate, DefaultsOf(r_.archive));
  StringGrid1->setElementsName(ElementsName());
  // "Anteprima file txt" is the parameters page's box: the grid's own would change the view only.
  StringGrid1->CheckBox4->hide();
  PageControl1->addTab(StringGrid1, QStringLiteral("Campi"));
  Button_RicPos = new QPushButton(QStringLiteral("Ricava posizione"));
  Button_RicPos->setToolTip(QStringLiteral("Ricava le posizioni dei campi"));
  StringGrid1->addGridButton(Button_RicPos);

  TabSheet3 = new QWidget;
  BitBtn_Tab = new QPushButton(QStringLiteral("Visualizza in tabella"), TabSheet3);
  BitBtn_Tab->setToolTip(
      QStringLiteral("I dati vengono solo visualizzati in tabella senza essere importati nell’archivio"));
  CheckBox5 = new QCheckBox(QStringLiteral("Nome campi sulla prima riga"), TabSheet3);
  CheckBox12 = new QCheckBox(QStringLiteral("Visualizza solo i primi 1000"), TabSheet3);
  // Neither Show nor Collect touches this box, so it starts ticked in each new window and its
  // state is not kept with the parameters. The same goes for "in successione", which starts
  // unticked.
  CheckBox12->setChecked(true);
  // These four controls move together to the preview page, since the line range is chosen by
  // looking at the table. RefreshShown still governs the visibility of the first three.
  CheckBox9->setParent(TabSheet3);
  SpinEdit3->setParent(TabSheet3);
  SpinEdit4->setParent(TabSheet3);
  CheckBox_Succ->setParent(TabSheet3);
  GroupBox_Ricerca = new QGroupBox(QStringLiteral(" Ricerca "), TabSheet3);
  StringGrid2 = new QTableWidget(TabSheet3);
  // The cells are a copy of the preview table and are not read back, so typing in them would have
  // no effect on the import.
  StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  core::SetGridTab(*StringGrid2, core::GridTab::NextControl);
  StringGrid2->verticalHeader()->hide();
  const core::GridFindButtons find = core::MakeGridFindButtons(*StringGrid2, 1, GroupBox_Ricerca);
  Button_Inizio = find.find;
  Button_Continua = find.next;
  Button_Inizio->setText(QStringLiteral("Inizio"));
  Button_Continua->setText(QStringLiteral("Continua"));
  auto* search = new QHBoxLayout(GroupBox_Ricerca);
  search->addWidget(Button_Inizio);
  search->addWidget(Button_Continua);
  auto* previewTop = new QHBoxLayout;
  previewTop->addWidget(BitBtn_Tab);
  previewTop->addWidget(CheckBox5);
  previewTop->addWidget(CheckBox12);
  previewTop->addStretch(1);
  previewTop->addWidget(GroupBox_Ricerca);
  auto* range = new QHBoxLayout;
  range->addWidget(CheckBox9);
  range->addWidget(SpinEdit3);
  range->addWidget(new QLabel(QStringLiteral(" alla "), TabSheet3));
  range->addWidget(SpinEdit4);
  range->addSpacing(24);
  range->addWidget(CheckBox_Succ);
  range->addStretch(1);
  auto* previewPage = new QVBoxLayout(TabSheet3);
  previewPage->addLayout(previewTop);
  previewPage->addLayout(range);
  previewPage->addWidget(StringGrid2, 1);
  PageControl1->addTab(TabSheet3, QStringLiteral("Anteprima"));
  Results = new QPlainTextEdit;
  Results->setReadOnly(true);
  PageControl1->addTab(Results, QStringLiteral(" Risultati "));

  ParameterFile = new ImportParameterFileBox(QStringLiteral("fpi"), QStringLiteral("Inizializza"), true, this);
  // Collect comes first so that loading starts from what is on screen. When loading fails, the
  // name in the request and the controls stay as they are and the caller gets false. After a
  // success the name must be set before Show, because Show writes the request's name into the box
  // and sets the automatic tick from it.
  ParameterFile->load = [this](const QString& name) {
    Collect();
    if (!LoadMasterImportParameters(r_.parameters, r_.archive, name)) return false;
    r_.parameterFile = name;
    Show();
    return true;
  };
  BitBtn1 = new QPushButton(import ? QStringLiteral("Importa") : QStringLiteral("Aggiorna"), this);
  BitBtn4_SavPar = new QPushButton(QStringLiteral("Salva"), this);
  BitBtn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  Button_Help = new QPushButton(QStringLiteral("Help"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button_Help);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn4_SavPar);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn_Chiudi);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(ParameterFile);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormImpTxt::BitBtn1Click);
  connect(BitBtn4_SavPar, &QPushButton::clicked, this, &TFormImpTxt::BitBtn4_SavParClick);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button4, &QPushButton::clicked, this, &TFormImpTxt::Button4Click);
  connect(BitBtn_Tab, &QPushButton::clicked, this, &TFormImpTxt::BitBtn_TabClick);
  connect(Button_RicPos, &QPushButton::clicked, this, &TFormImpTxt::Button_RicPosClick);
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { PassSkipToView(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { PassSkipToView(); });
  for (QCheckBox* c : {CheckBox1, CheckBox2}) connect(c, &QCheckBox::toggled, this, [this] { RefreshShown(); });
  // Goes through the same callback as a change of file name, because ticking or unticking the
  // preview decides whether the view gets the file at all. The callback is assigned a few lines
  // below, before anything can toggle the box.
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { Edit1_NfImp->changed(); });
  // Worked out once and captured by value, so the button's handler does not depend on a local of
  // the constructor.
  const QString help = MasterImportHelpPage(r_.archive, import);
  connect(Button_Help, &QPushButton::clicked, this, [help] { core::ShowHelpPage(help); });
  for (QCheckBox* c : {CheckBox4, CheckBox6, CheckBox_Frase, CheckBox9})
    connect(c, &QCheckBox::toggled, this, [this] { RefreshShown(); });
  connect(ImportKindButtons, &QButtonGroup::idClicked, this, [this] { RefreshShown(); });
  LayoutOptions->changed = [this] { PassSkipToView(); };
  // The view receives the file name only while the preview is ticked, otherwise an empty one.
  // RefreshShown must follow, as the preview tab and the 1000-line box depend on the line count
  // the view then reports.
  Edit1_NfImp->changed = [this] {
    StringGrid1->setDataFile(CheckBox4->isChecked() ? Edit1_NfImp->fileName() : QString());
    RefreshShown();
  };
  // However the window closes, the archive remembers the parameter file only while it is loaded
  // and saved automatically.
  connect(this, &QDialog::finished, this, [this] {
    // CheckBox_Auto may be null, so it is tested before use here and wherever else it is read.
    // This handler does not call Collect: entries changed since the last Collect are dropped when
    // the window closes, and only the parameter file name is settled.
    const bool automatic = ParameterFile->CheckBox_Auto && ParameterFile->CheckBox_Auto->isChecked();
    r_.parameterFile = automatic ? ParameterFile->fileName() : QString();
  });
  // Comes after all the connections and callbacks, because filling the controls fires their
  // signals, and the preview box calls Edit1_NfImp->changed.
  Show();
  // The preferred size is set before the fit to the screen; in the opposite order it would undo
  // the fit.
  resize(1000, 660);
  core::FitWindowToScreen(*this);
  core::InvioPressesNothing(*this);
}

// Copies the request into every stored control. Setting the controls fires handlers while the
// window is half filled, so those handlers must not call Collect: it would overwrite parameters
// not yet shown with the old contents of the controls. The two calls at the end bring the view and
// the visibility in line with the complete set.
void TFormImpTxt::Show() {
  const MasterImportParameters& p = r_.parameters;
  Edit1_NfImp->setFileName(p.dataFile);
  CheckBox3->setChecked(p.skipFirst);
  SpinEdit1->setValue(p.options.skipLines);
  LayoutOptions->setOptions(p.options);
  CheckBox4->setChecked(p.preview);
  CheckBox5->setChecked(p.namesOnFirstLine);
  CheckBox2->setChecked(p.confirmEach);
  CheckBox1->setChecked(p.monitor);
  // The stored numbers are used as button ids, so each must match a button of its group:
  // QButtonGroup::button returns null for an unknown id. Collect keeps to this by never storing
  // the -1 of an empty choice.
  ImportKindButtons->button(p.importKind)->setChecked(true);
  SearchKeyButtons->button(p.searchKey)->setChecked(true);
  CheckBox_Frase->setChecked(p.filterOn);
  CheckBox1_Iniz->setChecked(p.startsOn);
  Edit_Iniz1->setText(p.startsWith);
  CheckBox2_Cont->setChecked(p.containsOn);
  // QStringList::value gives an empty string past the end, so a parameter set with fewer than
  // three phrases still fills all three boxes.
  Edit_Cont2a->setText(p.contains.value(0));
  Edit_Cont2b->setText(p.contains.value(1));
  Edit_Cont2c->setText(p.contains.value(2));
  CheckBox8->setChecked(p.cleanPrices);
  CheckBox7->setChecked(p.multiplyPrices);
  Edit4->setText(p.multiplier);
  CheckBox13->setChecked(p.divisorOn);
  Edit5->setText(p.divisorPosition);
  Edit6->setText(p.divisorLength);
  CheckBox6->setChecked(p.metel);
  CheckBox9->setChecked(p.rangeOn);
  SpinEdit3->setValue(p.rangeFrom);
  SpinEdit4->setValue(p.rangeTo);
  ParameterFile->setFileName(r_.parameterFile);
  // The automatic tick is not a parameter of its own: it is derived from the name. A remembered
  // file means it was loaded with automatic saving on, which matches what the finished handler
  // leaves in the request.
  if (ParameterFile->CheckBox_Auto) ParameterFile->CheckBox_Auto->setChecked(!core::IsBlank(r_.parameterFile));
  StringGrid1->setFieldLayout(p.layout);
  StringGrid1->setDataFile(p.preview ? p.dataFile : QString());
  PassSkipToView();
  RefreshShown();
}

// The position grid starts at the last line skipped: the view follows "Salta le prime".
void TFormImpTxt::PassSkipToView() {
  // Starts from the box's options and replaces two of them: the delimiter set comes from the
  // request, and the skip counts only when ticked. With 3 in the spin box the view skips 3 lines
  // while "Salta le prime" is ticked and 0 when it is not, though the 3 stays in the box.
  TextLayoutOptions options = LayoutOptions->options();
  options.delimiterSet = r_.parameters.options.delimiterSet;
  options.skipLines = CheckBox3->isChecked() ? SpinEdit1->value() : 0;
  StringGrid1->setOptions(options);
}

// Works out visibility and enabling from the current controls alone, so it can be called at any
// time and in any number. Hiding or disabling a control does not clear it: Collect still reads its
// value.
void TFormImpTxt::RefreshShown() {
  const bool import = r_.parameters.import;
  RadioGroup1->setVisible(import);
  // An update always needs a key to find the existing elements. An import offers the choice only
  // for "solo i nuovi", so switching to "tutti" hides the group but keeps the checked key.
  RadioGroup2->setVisible(!import || ImportKindButtons->checkedId() == kOnlyNewElements);
  GroupBox_Prices->setVisible(IsArticlesArchive(r_.archive));
  // The METEL box and its button take turns. The box is visible only while ticked, so the user can
  // untick it but not tick it: the tick comes from the parameters through Show.
  CheckBox6->setVisible(CheckBox6->isChecked());
  Button4->setVisible(!CheckBox6->isChecked());
  for (QWidget* w :
       {static_cast<QWidget*>(CheckBox1_Iniz), static_cast<QWidget*>(Edit_Iniz1), static_cast<QWidget*>(CheckBox2_Cont),
        static_cast<QWidget*>(Edit_Cont2a), static_cast<QWidget*>(Edit_Cont2b), static_cast<QWidget*>(Edit_Cont2c)})
    w->setVisible(CheckBox_Frase->isChecked());
  BitBtn1->setVisible(!core::IsBlank(Edit1_NfImp->fileName()));
  BitBtn4_SavPar->setVisible(!core::IsBlank(ParameterFile->fileName()));
  // A METEL list has its own fixed layout and heading line: those controls rest until unticked.
  const bool metel = CheckBox6->isChecked();
  LayoutOptions->RadioGroup3_DefFix->setEnabled(!metel);
  CheckBox3->setEnabled(!metel);
  SpinEdit1->setEnabled(!metel);
  const int lines = StringGrid1->previewLineCount();
  // The tab is hidden rather than removed, so the page keeps its place and indexOf still finds it
  // at the next refresh.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), lines > 0);
  // Uses the same limit as BitBtn_TabClick, so the box appears exactly when its tick can have an
  // effect.
  CheckBox12->setVisible(lines > kMasterWaitLines);
  for (QWidget* w :
       {static_cast<QWidget*>(CheckBox9), static_cast<QWidget*>(SpinEdit3), static_cast<QWidget*>(SpinEdit4)})
    w->setVisible(!CheckBox_Frase->isChecked());
  Edit_Riga->setVisible(CheckBox2->isChecked());
  Label_Lette->setVisible(CheckBox1->isChecked() || CheckBox2->isChecked());
}

// Overwrites the request with the controls, the reverse of Show. A new parameter must be added to
// both, or it would be lost at the next load, METEL layout or run.
void TFormImpTxt::Collect() {
  MasterImportParameters& p = r_.parameters;
  p.dataFile = Edit1_NfImp->fileName();
  // The assignment below replaces the whole options structure, so the delimiter set is saved first
  // and put back afterwards.
  const DelimiterSet set = p.options.delimiterSet;
  p.options = LayoutOptions->options();
  p.options.delimiterSet = set;
  // The number is stored even when the skip is unticked, with the tick kept apart in skipFirst: an
  // unticked 3 is stored as 3 and false, and comes back the same way in Show.
  p.options.skipLines = SpinEdit1->value();
  p.skipFirst = CheckBox3->isChecked();
  p.confirmEach = CheckBox2->isChecked();
  p.monitor = CheckBox1->isChecked();
  // checkedId returns -1 when no button is checked; qMax turns that into 0, so Show always finds
  // an id to look up. An id of 1 passes unchanged.
  p.importKind = qMax(0, ImportKindButtons->checkedId());
  p.searchKey = qMax(0, SearchKeyButtons->checkedId());
  p.filterOn = CheckBox_Frase->isChecked();
  p.startsOn = CheckBox1_Iniz->isChecked();
  // The phrases are stored in upper case, but the boxes keep what was typed until the next Show.
  p.startsWith = Edit_Iniz1->text().toUpper();
  p.containsOn = CheckBox2_Cont->isChecked();
  p.contains = {Edit_Cont2a->text().toUpper(), Edit_Cont2b->text().toUpper(), Edit_Cont2c->text().toUpper()};
  p.cleanPrices = CheckBox8->isChecked();
  p.multiplyPrices = CheckBox7->isChecked();
  p.multiplier = Edit4->text();
  p.divisorOn = CheckBox13->isChecked();
  p.divisorPosition = Edit5->text();
  p.divisorLength = Edit6->text();
  p.metel = CheckBox6->isChecked();
  p.rangeOn = CheckBox9->isChecked();
  p.rangeFrom = SpinEdit3->value();
  p.rangeTo = SpinEdit4->value();
  p.preview = CheckBox4->isChecked();
  p.namesOnFirstLine = CheckBox5->isChecked();
  p.layout = StringGrid1->fieldLayout();
  r_.parameterFile = ParameterFile->fileName();
}

// Collects, runs, reports, then saves and closes. The run is a plain call, so the handler goes on
// only when the result is back, and the watch can live on the stack and write to this window's
// controls.
void TFormImpTxt::BitBtn1Click() {
  Collect();
  MasterImportWatch watch;
  watch.recordRead = [this](const QString& record, int count) {
    Edit_Riga->setText(record);
    Label_Lette->setText(QStringLiteral("Lette N. di righe: ") + QString::number(count));
  };
  const MasterImportResult result = RunMasterImport(r_.archive, r_.parameters, watch);
  Results->setPlainText((QStringList{QStringLiteral("Inizio - ") + windowTitle()} + result.log +
                         QStringList{QStringLiteral("Fine - ") + windowTitle()})
                            .join(u'\n'));
  PageControl1->setCurrentWidget(StringGrid1);
  core::AddModuleLog(1, windowTitle(), 62);
  const bool automatic = ParameterFile->CheckBox_Auto && ParameterFile->CheckBox_Auto->isChecked();
  // Saving needs both the automatic tick and a name, and takes place after the run.
  if (automatic && !core::IsBlank(r_.parameterFile)) SaveMasterImportParameters(r_.parameters, r_.parameterFile);
  // With "in successione" ticked the window stays open for another file. Otherwise accept closes
  // it and the finished handler settles the remembered parameter file name.
  if (!CheckBox_Succ->isChecked()) accept();
}

// Has no test for a blank name: it counts on RefreshShown hiding the button while the parameter
// file box is blank.
void TFormImpTxt::BitBtn4_SavParClick() {
  Collect();
  SaveMasterImportParameters(r_.parameters, r_.parameterFile);
}

// The order matters: Collect saves what was typed, the METEL layout is applied over it, and Show
// brings the result back to the controls. Without Collect, Show would bring back older values for
// everything the layout leaves alone.
void TFormImpTxt::Button4Click() {
  Collect();
  ApplyMetelLayout(r_.parameters, r_.archive);
  Show();
}

// Fills the preview table without importing. Collect supplies the parameters and LoadPreview must
// run before previewLines is read, so the table reflects the current settings and file.
void TFormImpTxt::BitBtn_TabClick() {
  Collect();
  StringGrid1->LoadPreview();
  PageControl1->setCurrentWidget(TabSheet3);
  QStringList names;
  const int nameColumn = r_.parameters.layout.columns.indexOf(LayoutColumn::Name);
  for (int row = 0; row < r_.parameters.layout.rows.size(); ++row) {
    // The place of the name column in the layout is also used as its column in the grid. If the
    // layout has no such column, indexOf gives -1, item returns null and the name falls back to
    // the layout's own cell.
    const QTableWidgetItem* shown = StringGrid1->FieldGrid->item(row, nameColumn);
    names << (CheckBox5->isChecked() && shown ? shown->text() : r_.parameters.layout.cell(row, LayoutColumn::Name));
  }
  const QStringList& lines = StringGrid1->previewLines();
  // The last argument limits the table only when the file is longer than kMasterWaitLines and the
  // box is ticked. The length test is needed because the box starts ticked and is merely hidden
  // for short files.
  const MasterPreviewTable table = PreviewMasterImport(r_.archive, r_.parameters, lines, names,
                                                       lines.size() > kMasterWaitLines && CheckBox12->isChecked());
  // clear deletes the old cells and headings but keeps the size, so both counts are set again from
  // the new table before the cells are filled.
  StringGrid2->clear();
  StringGrid2->setColumnCount(int(table.titles.size()));
  StringGrid2->setHorizontalHeaderLabels(table.titles);
  StringGrid2->setRowCount(int(table.rows.size()));
  for (int row = 0; row < table.rows.size(); ++row)
    for (int column = 0; column < table.rows.at(row).size(); ++column)
      StringGrid2->setItem(row, column, new QTableWidgetItem(table.rows.at(row).at(column)));
  StringGrid2->resizeColumnsToContents();
  SpinEdit3->setValue(1);
  SpinEdit4->setValue(table.rangeTo);
  const bool automatic = ParameterFile->CheckBox_Auto && ParameterFile->CheckBox_Auto->isChecked();
  if (automatic && !core::IsBlank(r_.parameterFile)) SaveMasterImportParameters(r_.parameters, r_.parameterFile);
}

// The samples are read only if there are none yet. The positions are derived on a local copy of
// the layout, which includes the user's latest edits, and setFieldLayout then shows the result;
// the request gets it at the next Collect.
void TFormImpTxt::Button_RicPosClick() {
  if (StringGrid1->positionSamples().isEmpty()) StringGrid1->RefreshPositions();
  FieldLayout layout = StringGrid1->fieldLayout();
  DeriveFieldPositions(layout, StringGrid1->positionSamples());
  StringGrid1->setFieldLayout(layout);
}

// Puts the form behind the MasterImportWindow hook, so callers need not know the class. exec
// blocks until the window closes, which keeps the request alive for as long as the form refers to
// it. Its return value is dropped: the caller finds the outcome in the request.
void InstallMasterDataImportForm() {
  MasterImportWindow() = [](MasterImportWindowRequest& request) {
    TFormImpTxt form(request);
    form.exec();
  };
}

}  // namespace exchange
