/*
 * Edits the layout of a form for preprinted paper, fills in its values and prints or previews it.
 * Screen and engine share the state behind PreprintedForm(): LoadFormIntoScreen reads a file into
 * its model and ShowModel copies that to the controls, while CollectFormFromScreen goes the other
 * way and has to run before a print or preview. Row commands take a snapshot with DesignFromView,
 * change it and write it back with PutDesignRows. filling_ marks cell writes made by code, so that
 * the cellChanged handlers skip them. Form rows count from 1 and table rows from 0, hence the many
 * steps of one between them.
 */
#include "printing/forms/preprinted_form_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/small_choosers.h"
#include "core/tables_codes.h"
#include "core/tables_grid.h"
#include "core/ui_port.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "documents/long_description.h"
#include "printing/forms/form_anteprima_st3.h"
#include "printing/forms/printer_device.h"
#include "printing/page_preview.h"
#include "printing/preprinted_print.h"
#include "printing/preprinted_values.h"
#include "printing/preprinted_window.h"
#include "storage/archive_names.h"

namespace printing {

namespace {

const QString kStModuName = QStringLiteral("TFormStModu");
// The values are tab positions and must follow the order of the addTab calls in the constructor;
// TabShown and setCurrentIndex rely on it.
enum StModuTab { StampaTab = 0, DatiTab = 1, DimensioniTab = 2, VisualizzaTab = 3 };

// setValue clamps to the range: a stored 2500 is shown as 2000, and the next CollectFormFromScreen
// puts 2000 into the model.
QSpinBox* StModuMmBox(int maximum = 2000) {
  auto* box = new QSpinBox;
  box->setRange(0, maximum);
  box->setMinimumWidth(70);
  return box;
}

QTableWidget* StModuGrid(const QStringList& titles, int rows) {
  auto* grid = new QTableWidget(rows, int(titles.size()));
  grid->setHorizontalHeaderLabels(titles);
  grid->verticalHeader()->hide();
  core::ApplyGridStyle(*grid);
  core::SetGridTab(*grid, core::GridTab::NextControl);
  return grid;
}

// Replaces the whole item; the table owns the new one and deletes the old. setItem fires
// cellChanged as typing does, so callers raise filling_ around it.
void StModuSetCell(QTableWidget* grid, int row, int column, const QString& text, bool editable) {
  auto* item = new QTableWidgetItem(text);
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  grid->setItem(row, column, item);
}

QString StModuCell(const QTableWidget* grid, int row, int column) {
  // A cell that was never given an item has a null pointer here and reads as empty text.
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

}  // namespace

// Builds controls and connections only. No form is read before Init, which needs the archive, so
// Init has to come before exec.
TFormStModu::TFormStModu(QWidget* parent) : QDialog(parent) {
  setObjectName(kStModuName);
  setWindowTitle(QStringLiteral("Stampa Modulo"));
  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget;
  root->addWidget(PageControl1, 1);

  // "Stampa"
  auto* stampa = new QWidget;
  auto* stampaLayout = new QHBoxLayout(stampa);
  auto* left = new QVBoxLayout;
  ModuloGroup = new QGroupBox(QStringLiteral(" Modulo "));
  auto* moduli = new QGridLayout(ModuloGroup);
  ModuloButtons = new QButtonGroup(this);
  // The button id is the slot number, so idClicked hands ChooseForm its slot directly. Slots run
  // downwards, ten to a column: slot 12 lands in row 2 of column 1.
  for (int i = 0; i < kPreprintedFormsPerGroup; ++i) {
    ModuloItems[i] = new QRadioButton;
    ModuloItems[i]->setMinimumWidth(110);
    ModuloButtons->addButton(ModuloItems[i], i);
    moduli->addWidget(ModuloItems[i], i % 10, i / 10);
  }
  left->addWidget(ModuloGroup);
  auto* amount = new QGridLayout;
  amount->addWidget(new QLabel(QStringLiteral("Importo")), 0, 0);
  Importo = new QLineEdit;
  amount->addWidget(Importo, 0, 1);
  amount->addWidget(new QLabel(QStringLiteral("Copie")), 1, 0);
  Copie = new QSpinBox;
  Copie->setRange(1, 999);
  amount->addWidget(Copie, 1, 1);
  SfogliaModulo = new QPushButton(QStringLiteral("Sfoglia ..."));
  amount->addWidget(SfogliaModulo, 2, 1);
  left->addLayout(amount);
  left->addStretch();
  stampaLayout->addLayout(left);
  StampaGrid =
      StModuGrid({QStringLiteral("N."), QStringLiteral("Costante"), QStringLiteral("Valore")}, kPreprintedFormRows);
  stampaLayout->addWidget(StampaGrid, 1);
  PageControl1->addTab(stampa, QStringLiteral("Stampa"));

  // "Dati"
  auto* dati = new QWidget;
  auto* datiLayout = new QVBoxLayout(dati);
  DesignGridView = StModuGrid(DesignGridTitles(), kPreprintedFormRows);
  // Enter or Tab fills a "+" and normalises the design cell: Tab goes through the cells.
  core::SetGridTab(*DesignGridView, core::GridTab::NextCell);
  DesignGridView->installEventFilter(this);
  datiLayout->addWidget(DesignGridView, 1);
  auto* datiBar = new QHBoxLayout;
  datiBar->addWidget(new QLabel(QStringLiteral("Campo:")));
  Campo = new QComboBox;
  Campo->setMinimumWidth(160);
  datiBar->addWidget(Campo);
  RiportaCampo = new QPushButton(QStringLiteral("Riporta Campo"));
  datiBar->addWidget(RiportaCampo);
  DuplicaRiga = new QPushButton(QStringLiteral("Duplica riga"));
  CopiaRiga = new QPushButton(QStringLiteral("Copia riga"));
  IncollaRiga = new QPushButton(QStringLiteral("Incolla riga"));
  datiBar->addWidget(DuplicaRiga);
  datiBar->addWidget(CopiaRiga);
  datiBar->addWidget(IncollaRiga);
  SpostaDato = new QGroupBox(QStringLiteral(" Sposta dato "));
  auto* sposta = new QHBoxLayout(SpostaDato);
  sposta->addWidget(new QLabel(QStringLiteral("+/- mm")));
  SpostaMm = new QLineEdit;
  SpostaMm->setMaximumWidth(60);
  sposta->addWidget(SpostaMm);
  SoloRigaAttiva = new QPushButton(QStringLiteral("Solo riga attiva"));
  TutteLeRighe = new QPushButton(QStringLiteral("Tutte le righe"));
  sposta->addWidget(SoloRigaAttiva);
  sposta->addWidget(TutteLeRighe);
  datiBar->addWidget(SpostaDato);
  datiBar->addStretch();
  datiLayout->addLayout(datiBar);
  PageControl1->addTab(dati, QStringLiteral("Dati"));

  // "Dimensioni"
  auto* dimensioni = new QWidget;
  auto* dim = new QGridLayout(dimensioni);
  AltezzaUtile = StModuMmBox();
  LarghezzaUtile = StModuMmBox();
  SpazioIniziale = StModuMmBox();
  SpazioSinistra = StModuMmBox();
  const std::pair<const char*, QSpinBox*> sizes[] = {{"Altezza utile pagina", AltezzaUtile},
                                                     {"Larghezza utile pagina", LarghezzaUtile},
                                                     {"Spazio iniziale", SpazioIniziale},
                                                     {"Spazio a sinistra", SpazioSinistra}};
  int r = 0;
  for (const auto& [caption, box] : sizes) {
    dim->addWidget(new QLabel(QString::fromUtf8(caption)), r, 0);
    dim->addWidget(box, r++, 1);
  }
  auto* decimals = new QGroupBox(QStringLiteral(" Trattamento decimali "));
  auto* decimalsLayout = new QHBoxLayout(decimals);
  Decimali = new QButtonGroup(this);
  const char* styles[] = {"uno/10", "uno,dieci", "uno,10", "uno/dieci"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(styles[i]));
    Decimali->addButton(b, i);
    decimalsLayout->addWidget(b);
  }
  dim->addWidget(decimals, r++, 0, 1, 4);
  InserireImmagine = new QCheckBox(QStringLiteral("Inserire immagine di sfondo"));
  dim->addWidget(InserireImmagine, r++, 0, 1, 2);
  auto* nameLabel = new QLabel(QStringLiteral("Nome file immagine (bmp)"));
  NomeImmagine = new QLineEdit;
  SfogliaImmagine = new QPushButton(QStringLiteral("Sfoglia ..."));
  dim->addWidget(nameLabel, r, 0);
  dim->addWidget(NomeImmagine, r, 1, 1, 2);
  dim->addWidget(SfogliaImmagine, r++, 3);
  ImmagineDaX = StModuMmBox();
  ImmagineAX = StModuMmBox();
  ImmagineDaY = StModuMmBox();
  ImmagineAY = StModuMmBox();
  // The widgets that UpdateImageControls shows and hides together. InserireImmagine stays out of
  // the list, since hiding it would leave no way to switch the image on again.
  ImageControls = {nameLabel, NomeImmagine, SfogliaImmagine};
  const std::pair<const char*, QSpinBox*> box[] = {
      {"da X", ImmagineDaX}, {"a X", ImmagineAX}, {"da Y", ImmagineDaY}, {"a Y", ImmagineAY}};
  // Two label and box pairs to a line: i = 3 ("a Y") puts its label at row r + 1, column 2, and
  // its box in column 3. The two lines used are why r grows by 2 afterwards.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(QString::fromUtf8(box[i].first));
    dim->addWidget(label, r + i / 2, (i % 2) * 2);
    dim->addWidget(box[i].second, r + i / 2, (i % 2) * 2 + 1);
    ImageControls << label << box[i].second;
  }
  r += 2;
  NonStampareImmagine = new QCheckBox(QStringLiteral("Non stampare immagine "));
  dim->addWidget(NonStampareImmagine, r++, 0, 1, 2);
  ImageControls << NonStampareImmagine;
  StampareDimensioni =
      new QCheckBox(QStringLiteral("Stampare dimensioni dati (utile solo nella fase di creazione del modulo)"));
  dim->addWidget(StampareDimensioni, r++, 0, 1, 4);
  TogliereVirgola = new QCheckBox(QStringLiteral("Togliere la virgola dai decimali"));
  dim->addWidget(TogliereVirgola, r++, 0, 1, 4);
  dim->setRowStretch(r, 1);
  dim->setColumnStretch(4, 1);
  PageControl1->addTab(dimensioni, QStringLiteral("Dimensioni"));

  // "Visualizza"
  VisualizzaPage = new QWidget;
  auto* vis = new QVBoxLayout(VisualizzaPage);
  PageScroll = new QScrollArea;
  PageImage = new QLabel;
  PageImage->installEventFilter(this);
  PageScroll->setWidget(PageImage);
  vis->addWidget(PageScroll);
  // As a child of the picture, the editor is placed in page pixels and scrolls along with the
  // page.
  FieldEditor = new QLineEdit(PageImage);
  FieldEditor->setFrame(false);
  FieldEditor->setStyleSheet(QStringLiteral("background-color: #87CEEB;"));
  FieldEditor->installEventFilter(this);
  PageControl1->addTab(VisualizzaPage, QStringLiteral("Visualizza"));

  // The bottom bar.
  auto* bar = new QHBoxLayout;
  auto button = [&](const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    bar->addWidget(b);
    return b;
  };
  Chiudi = button("Chiudi", nullptr);
  Stampa = button("Stampa", "Stampa modulo");
  Help = button("Help", nullptr);
  Salva = button("Salva", "Salva i dati del modulo");
  Anteprima = button("Anteprima", "Anteprima di stampa");
  Setup = button("Setup", "Consente la scelta della stampante");
  Importa = button("Importa ", "Importa da altro modulo");
  Aggiorna = button("Aggiorna", nullptr);
  Lunga = button("Lunga", nullptr);
  Allineamento = button("Allineamento", nullptr);
  Carattere = button("Carattere", nullptr);
  CancellaRiga = button("Cancella riga", nullptr);
  bar->addStretch();
  root->addLayout(bar);

  connect(Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(Stampa, &QPushButton::clicked, this, &TFormStModu::StampaClick);
  connect(Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("anagrafica\\stampa_moduli.html")); });
  connect(Salva, &QPushButton::clicked, this, &TFormStModu::SalvaClick);
  connect(Anteprima, &QPushButton::clicked, this, &TFormStModu::AnteprimaClick);
  connect(Setup, &QPushButton::clicked, this, &TFormStModu::SetupClick);
  connect(Importa, &QPushButton::clicked, this, &TFormStModu::ImportaClick);
  connect(Aggiorna, &QPushButton::clicked, this, &TFormStModu::AggiornaClick);
  connect(Lunga, &QPushButton::clicked, this, &TFormStModu::LungaClick);
  connect(Allineamento, &QPushButton::clicked, this, &TFormStModu::AllineamentoClick);
  connect(Carattere, &QPushButton::clicked, this, &TFormStModu::CarattereClick);
  connect(CancellaRiga, &QPushButton::clicked, this, &TFormStModu::CancellaRigaClick);
  connect(DuplicaRiga, &QPushButton::clicked, this, &TFormStModu::DuplicaRigaClick);
  connect(CopiaRiga, &QPushButton::clicked, this, &TFormStModu::CopiaRigaClick);
  connect(IncollaRiga, &QPushButton::clicked, this, &TFormStModu::IncollaRigaClick);
  connect(RiportaCampo, &QPushButton::clicked, this, &TFormStModu::RiportaCampoClick);
  connect(SoloRigaAttiva, &QPushButton::clicked, this, [this] { SpostaDatoClick(MoveScope::CurrentRow); });
  connect(TutteLeRighe, &QPushButton::clicked, this, [this] { SpostaDatoClick(MoveScope::AllRows); });
  connect(SfogliaModulo, &QPushButton::clicked, this, &TFormStModu::SfogliaModuloClick);
  connect(SfogliaImmagine, &QPushButton::clicked, this, &TFormStModu::SfogliaImmagineClick);
  connect(Importo, &QLineEdit::editingFinished, this, &TFormStModu::AmountLeft);
  connect(Decimali, &QButtonGroup::idClicked, this, &TFormStModu::DecimalsClicked);
  connect(ModuloButtons, &QButtonGroup::idClicked, this, &TFormStModu::ChooseForm);
  connect(InserireImmagine, &QCheckBox::toggled, this, &TFormStModu::UpdateImageControls);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormStModu::TabShown);
  connect(DesignGridView, &QTableWidget::cellClicked, this, &TFormStModu::DesignCellClicked);
  // Moving with the keys gives no cellClicked, so this signal keeps designRow_ and designColumn_
  // in step. With no current cell the row is -1, which becomes design row 0, the value the row
  // commands refuse.
  connect(DesignGridView, &QTableWidget::currentCellChanged, this,
          [this](int row, int column) { DesignCellClicked(row, column); });
  // In a font column a double click opens the font chooser; in the other columns from
  // kDesignKindColumn on it opens the alignment chooser. Elsewhere it only selects the cell.
  connect(DesignGridView, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    DesignCellClicked(row, column);
    if (DesignFontPlace(column) >= 0)
      CarattereClick();
    else if (column >= kDesignKindColumn)
      AllineamentoClick();
  });
  // A typed cell's check (its box among them) runs once its editor is closed.
  connect(DesignGridView, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Without this test the write at the end of DesignCellTyped would start the same check again,
    // and filling the grid would start it for every cell.
    if (!filling_)
      core::RunAfterCellCommit(*DesignGridView, [this, row, column] {
        DesignCellTyped(row + 1, column, StModuCell(DesignGridView, row, column));
      });
  });
  // Enter in a typed cell leaves the cursor on it, as Qt's own does, once the cell is written and
  // its rules have run; Enter on the grid stays Qt's.
  core::InstallCellCommit(*DesignGridView, core::EnterStaysOnCell);
  connect(StampaGrid, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // A typed value goes straight into the shared state, which is why CollectFormFromScreen does
    // not read this grid.
    if (!filling_ && column == 2) PreprintedForm().value(row + 1) = StModuCell(StampaGrid, row, column);
  });
  connect(StampaGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditLongTextForRow(row + 1); });
  resize(1080, 640);
  core::InvioPressesNothing(*this);
}

// Binds the window to an archive. archive_ is set first because CurrentFormName, and with it the
// loading of the form, depends on it.
void TFormStModu::Init(storage::PArchivio archive, bool printMode) {
  archive_ = archive;
  printMode_ = printMode;
  PreprintedFormState& s = PreprintedForm();
  s.Archive = archive;
  setWindowTitle(QStringLiteral("Moduli ") + storage::GetElementNamePlural(archive));
  for (int i = 0; i < kPreprintedFormsPerGroup; ++i) ShowFormName(i, PreprintedFormName(archive, i));
  // Checking a button by code emits no idClicked, so ChooseForm does not run and the form is
  // loaded explicitly below.
  ModuloItems[std::clamp(s.ChosenForm, 0, kPreprintedFormsPerGroup - 1)]->setChecked(true);
  // Decides whether CollectFormFromScreen also writes the form's file. Design mode starts with it
  // on; print mode gets it once a design tab is shown.
  formEditFlag_ = !printMode;
  LoadFormIntoScreen();
  for (QPushButton* b : {Stampa, Anteprima, Setup, Aggiorna}) b->setVisible(printMode);
  Campo->clear();
  // Fields are numbered from 1 to Arita, so position 0 of DatiCampi is left out, while the combo
  // itself counts from 0.
  for (int f = 1; f <= archive->Arita; ++f) Campo->addItem(archive->DatiCampi[std::size_t(f)].NomeCampo);
  Campo->setCurrentIndex(0);
  // The copied row lives in the shared state and not in the window, so a row copied in an earlier
  // window can be pasted in this one.
  IncollaRiga->setEnabled(!PreprintedForm().StoredRow.isEmpty());
  PageControl1->setCurrentIndex(StampaTab);
  // currentChanged is silent when the tab is already the current one, as it is in a new window, so
  // the button states are set by hand.
  TabShown(StampaTab);
  UpdateImageControls();
}

QString TFormStModu::CurrentFormName() const { return PreprintedFormName(archive_, PreprintedForm().ChosenForm); }

void TFormStModu::LoadFormIntoScreen() {
  LoadPreprintedFormFile(CurrentFormName());
  ShowModel();
}

void TFormStModu::ShowModel() {
  PreprintedFormState& s = PreprintedForm();
  // No design cell counts as chosen after a load: the row commands test for row 0 and do nothing
  // until a cell is clicked.
  designRow_ = designColumn_ = 0;
  const PreprintedFormModel& m = s.Model;
  filling_ = true;
  AltezzaUtile->setValue(m.PageHeight);
  LarghezzaUtile->setValue(m.PageWidth);
  SpazioIniziale->setValue(m.TopSpace);
  SpazioSinistra->setValue(m.LeftSpace);
  // A style outside 0 to 3 is brought to the nearest button: 7 checks the last one, "uno/dieci".
  if (QAbstractButton* b = Decimali->button(std::clamp(m.DecimalsStyle, 0, 3))) b->setChecked(true);
  NomeImmagine->setText(m.ImageFile);
  InserireImmagine->setChecked(m.ImageOn);
  ImmagineDaX->setValue(m.ImageX1);
  ImmagineAX->setValue(m.ImageX2);
  ImmagineDaY->setValue(m.ImageY1);
  ImmagineAY->setValue(m.ImageY2);
  NonStampareImmagine->setChecked(m.ImageNotPrinted);
  TogliereVirgola->setChecked(m.NoDecimalComma);
  StampareDimensioni->setChecked(s.ShowDataBoxes);
  Copie->setValue(std::max(1, s.Copies));
  // Lowered before the calls below, because filling_ is a plain flag and not a counter: each grid
  // filler raises it and lowers it itself.
  filling_ = false;
  FillDesignView();
  // The order matters: the print values are filled first, then UpdateAmountBox works out the
  // amount rows and ends by drawing the values in the grid.
  FillPrintValues(archive_, archive_ ? archive_->PElemtr : nullptr);
  UpdateAmountBox(true);
}

// With reset false the typed amount goes into the state before the amount rows are worked out.
// With reset true the typed text is ignored and the box is overwritten with the state's amount.
void TFormStModu::UpdateAmountBox(bool reset) {
  PreprintedFormState& s = PreprintedForm();
  if (!reset) s.AmountBox = Importo->text();
  UpdateAmountRows(reset);
  Importo->setText(s.AmountBox);
  FillStampaGrid();
}

void TFormStModu::FillStampaGrid() {
  const PreprintedFormState& s = PreprintedForm();
  filling_ = true;
  for (int n = 1; n <= kPreprintedFormRows; ++n) {
    StModuSetCell(StampaGrid, n - 1, 0, QString::number(n), false);
    StModuSetCell(StampaGrid, n - 1, 1, s.RowCaptions[std::size_t(n - 1)], false);
    StModuSetCell(StampaGrid, n - 1, 2, s.PrintValues[std::size_t(n - 1)], true);
  }
  filling_ = false;
}

// Row 0 of a DesignGrid holds the titles, so its row n goes to table row n - 1. Column 0 is made
// read-only.
void TFormStModu::PutDesignRows(const DesignGrid& grid) {
  filling_ = true;
  for (int n = 1; n <= kPreprintedFormRows; ++n)
    for (int c = 0; c < kDesignColumns; ++c) StModuSetCell(DesignGridView, n - 1, c, grid[n][c], c > 0);
  filling_ = false;
}

void TFormStModu::FillDesignView() { PutDesignRows(DesignGridFromModel(PreprintedForm().Model)); }

// The reverse of PutDesignRows. The titles go in first so that index n of the result is again
// design row n, as the row helpers expect.
DesignGrid TFormStModu::DesignFromView() const {
  DesignGrid grid{DesignGridTitles()};
  for (int n = 1; n <= kPreprintedFormRows; ++n) {
    QStringList cells;
    for (int c = 0; c < kDesignColumns; ++c) cells << StModuCell(DesignGridView, n - 1, c);
    grid << cells;
  }
  return grid;
}

// Brings the shared state up to date with the screen. Printing, previewing and showing the page
// image call it first, since the engine reads the state and not the controls.
void TFormStModu::CollectFormFromScreen() {
  PreprintedFormState& s = PreprintedForm();
  PreprintedFormModel& m = s.Model;
  m.PageHeight = AltezzaUtile->value();
  m.PageWidth = LarghezzaUtile->value();
  m.TopSpace = SpazioIniziale->value();
  m.LeftSpace = SpazioSinistra->value();
  // checkedId is -1 when no button is checked, which is stored as style 0.
  m.DecimalsStyle = std::max(0, Decimali->checkedId());
  m.ImageFile = NomeImmagine->text().trimmed();
  m.ImageOn = InserireImmagine->isChecked();
  m.ImageX1 = ImmagineDaX->value();
  m.ImageX2 = ImmagineAX->value();
  m.ImageY1 = ImmagineDaY->value();
  m.ImageY2 = ImmagineAY->value();
  m.ImageNotPrinted = NonStampareImmagine->isChecked();
  m.NoDecimalComma = TogliereVirgola->isChecked();
  s.ShowDataBoxes = StampareDimensioni->isChecked();
  s.Copies = Copie->value();
  bool numericError = false;
  CollectDesignGrid(DesignFromView(), m, numericError);
  core::ReportNumericErrors(numericError, windowTitle());
  // With the flag up, printing or previewing also writes the file, under the name of the chosen
  // form. An imported layout reaches the disk the same way.
  if (formEditFlag_) SavePreprintedFormFile(CurrentFormName());
}

// An empty result means that no file was chosen; both callers then leave the form as it is.
QString TFormStModu::ChooseFormFile(const QString& title) {
  core::FileChoice choice;
  choice.title = title;
  choice.folder = core::FolderOrDataFolder(core::WorkingFolders().DocumentsFolder);
  choice.filter = QStringLiteral("File parametri (*.mdl)");
  return core::Ui().chooseOpenFile(choice);
}

void TFormStModu::ShowFormName(int slot, const QString& name) {
  // A slot with no form yet says it is free, and what choosing it does.
  ModuloItems[slot]->setText(name.isEmpty() ? QStringLiteral("(libero)") : name);
  ModuloItems[slot]->setToolTip(name.isEmpty() ? QStringLiteral("Nessun modulo: sceglierlo per indicarne il file")
                                               : QString());
}

void TFormStModu::ChooseForm(int index) {
  PreprintedFormState& s = PreprintedForm();
  // A radio button reports a click even when it is already checked. Loading again here would
  // replace what is on the screen with the file's content.
  if (index == s.ChosenForm) return;
  s.ChosenForm = index;
  // A free slot has no file to load, so the user is asked for one first.
  if (CurrentFormName().isEmpty()) SfogliaModuloClick();
  LoadFormIntoScreen();
  UpdateImageControls();
  // Comes after UpdateImageControls, which makes the tab visible. The page image opens at once
  // when the form has a background that is also printed; other forms stay on the current tab.
  if (s.Model.ImageOn && !s.Model.ImageNotPrinted && viewTabAvailable()) PageControl1->setCurrentIndex(VisualizzaTab);
}

void TFormStModu::SfogliaModuloClick() {
  const QString chosen = ChooseFormFile(QStringLiteral("File parametri"));
  if (chosen.isEmpty()) return;
  const int slot = PreprintedForm().ChosenForm;
  // The slot keeps the bare name without folder, and just the last extension is cut:
  // "modulo.a.mdl" becomes "modulo.a".
  const QString name = QFileInfo(chosen).completeBaseName();
  SetPreprintedFormName(archive_, slot, name);
  ShowFormName(slot, name);
  LoadFormIntoScreen();
}

// Copies another form's layout into the model and leaves the slot's name alone. The button is
// shown on the design tabs, where formEditFlag_ is already on, so the next collect stores the
// layout under the current name.
void TFormStModu::ImportaClick() {
  const QString chosen = ChooseFormFile(QStringLiteral("File da copiare"));
  if (chosen.isEmpty()) return;
  // The other form's parameters under the current form's name.
  LoadPreprintedFormFile(QFileInfo(chosen).completeBaseName());
  ShowModel();
  UpdateImageControls();
}

void TFormStModu::SfogliaImmagineClick() {
  core::FileChoice choice;
  choice.title = QStringLiteral("File Immagine di sfondo");
  choice.filter = QStringLiteral(
      "File Immagine (*.jpg *.jpeg *.bmp *.png);;File jpeg (*.jpg *.jpeg);;File PNG (*.png);;File BitMap (*.bmp)");
  const QString chosen = core::Ui().chooseOpenFile(choice);
  if (!chosen.isEmpty()) NomeImmagine->setText(core::AddExtensionIfMissing(chosen, QStringLiteral("bmp")));
}

// Runs at each toggle of the image box, and again after loads and imports, because setChecked
// gives no signal when the state stays the same. The "Visualizza" tab needs print mode as well as
// the image.
void TFormStModu::UpdateImageControls() {
  for (QWidget* w : ImageControls) w->setVisible(InserireImmagine->isChecked());
  PageControl1->setTabVisible(VisualizzaTab, viewTabAvailable());
}

bool TFormStModu::viewTabAvailable() const { return printMode_ && InserireImmagine->isChecked(); }

void TFormStModu::TabShown(int index) {
  const bool design = index == DatiTab || index == DimensioniTab;
  for (QPushButton* b : {CancellaRiga, Carattere, Importa, Allineamento}) b->setVisible(design);
  Lunga->setVisible(index == StampaTab);
  Aggiorna->setEnabled(index == StampaTab);
  if (design) {
    // Stays on after the user goes back to another tab, so later prints and previews from this
    // window save the form too.
    formEditFlag_ = true;
    designRow_ = designColumn_ = 0;
  }
  if (index == VisualizzaTab) ShowPageImage();
}

// Every way of choosing a design cell ends here. Table row 4 becomes design row 5, and "Riporta
// Campo" is enabled for column 2 alone because that is the column it writes to.
void TFormStModu::DesignCellClicked(int row, int column) {
  designRow_ = row + 1;
  designColumn_ = column;
  SpostaDato->setEnabled(IsDesignXYColumn(column));
  CancellaRiga->setEnabled(designRow_ >= 1);
  RiportaCampo->setEnabled(column == 2);
}

// Takes a design row, counted from 1. The whole grid goes along with the typed text, and the
// normalised result replaces the cell under filling_, so the check does not run a second time.
void TFormStModu::DesignCellTyped(int row, int column, const QString& text) {
  const QString cell = NormalizeDesignCell(DesignFromView(), row, column, text);
  filling_ = true;
  StModuSetCell(DesignGridView, row - 1, column, cell, column > 0);
  filling_ = false;
}

void TFormStModu::CarattereClick() {
  if (designRow_ < 1) return;
  // A column that belongs to no font place gives a negative number, and the first place is used
  // instead.
  const int place = std::max(0, DesignFontPlace(designColumn_));
  // With a place starting at column s, the font name is in s + 3, the style number in s + 4, the
  // size in s + 5 and the colour in s + 6.
  const int c = DesignPlaceColumn(place) + 3;
  const int row = designRow_ - 1;
  QFont start;
  const QString name = StModuCell(DesignGridView, row, c);
  if (!name.isEmpty()) {
    start.setFamily(name);
    const core::FontStyles st =
        core::ConvertIntToFontStyles(core::TextToIntDef0(StModuCell(DesignGridView, row, c + 1)));
    start.setBold(st.bold);
    start.setItalic(st.italic);
    start.setUnderline(st.underline);
    start.setStrikeOut(st.strikeOut);
    // Text that is no number counts as 0, so an empty size cell opens the chooser at 6 points; 100
    // would open it at 72.
    start.setPointSize(std::clamp(core::TextToIntDef0(StModuCell(DesignGridView, row, c + 2)), 6, 72));
  }
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, start, this);
  if (!ok) return;
  const QColor colour = QColorDialog::getColor(
      core::ColourFromWindows(core::TextToIntDef0(StModuCell(DesignGridView, row, c + 3))), this);
  core::FontStyles st;
  st.bold = font.bold();
  st.italic = font.italic();
  st.underline = font.underline();
  st.strikeOut = font.strikeOut();
  filling_ = true;
  StModuSetCell(DesignGridView, row, c, font.family(), true);
  StModuSetCell(DesignGridView, row, c + 1, QString::number(core::ConvertFontStylesToInt(st)), true);
  StModuSetCell(DesignGridView, row, c + 2, QString::number(font.pointSize()), true);
  // Cancelling the colour chooser gives an invalid colour. The font cells are written all the same
  // and the colour cell keeps its old number.
  if (colour.isValid())
    StModuSetCell(DesignGridView, row, c + 3, QString::number(std::clamp(core::WindowsColourOf(colour), 0, 16777216)),
                  true);
  filling_ = false;
}

void TFormStModu::AllineamentoClick() {
  if (designRow_ < 1) return;
  // Each alignment place has its own column from kDesignKindColumn on; the column of the chosen
  // cell decides which one is changed.
  const int c = kDesignKindColumn + DesignAlignmentPlace(designColumn_);
  int code = core::TextToIntDef0(StModuCell(DesignGridView, designRow_ - 1, c));
  if (!core::ChooseAlignment(code, true, false)) return;
  filling_ = true;
  StModuSetCell(DesignGridView, designRow_ - 1, c, QString::number(code), true);
  filling_ = false;
}

void TFormStModu::CancellaRigaClick() {
  if (designRow_ < 1) return;
  // The helper gets the complete grid, and all rows are written back afterwards. The model does
  // not change until the next collect.
  DesignGrid grid = DesignFromView();
  DeleteDesignRow(grid, designRow_);
  PutDesignRows(grid);
}

void TFormStModu::DuplicaRigaClick() {
  if (designRow_ < 1) return;
  DesignGrid grid = DesignFromView();
  DuplicateDesignRow(grid, designRow_);
  PutDesignRows(grid);
}

void TFormStModu::CopiaRigaClick() {
  // The last form row is refused along with row 0, so StoredRow keeps its former content in both
  // cases.
  if (designRow_ < 1 || designRow_ >= kPreprintedFormRows) return;
  PreprintedForm().StoredRow = CopyDesignRow(DesignFromView(), designRow_);
  IncollaRiga->setEnabled(true);
}

void TFormStModu::IncollaRigaClick() {
  if (designRow_ < 1) return;
  DesignGrid grid = DesignFromView();
  PasteDesignRow(grid, designRow_, PreprintedForm().StoredRow);
  PutDesignRows(grid);
}

// The distance is passed on as typed and MoveDesignValues judges it; false is reported under the
// box's own caption. The scope decides between the chosen row and all rows, the column says which
// coordinate moves.
void TFormStModu::SpostaDatoClick(MoveScope scope) {
  DesignGrid grid = DesignFromView();
  if (!MoveDesignValues(grid, designRow_, designColumn_, SpostaMm->text(), scope))
    core::ReportNumericErrors(true, QStringLiteral("+/- mm"));
  PutDesignRows(grid);
}

void TFormStModu::RiportaCampoClick() {
  if (designRow_ < 1 || Campo->currentIndex() < 0) return;
  // Adds the field to what the cell already holds: "Sig. " with field "Nome" becomes "Sig. [Nome]
  // ". The closing blank separates it from a field added next.
  const QString cell =
      StModuCell(DesignGridView, designRow_ - 1, 2) + QLatin1Char('[') + Campo->currentText() + QStringLiteral("] ");
  filling_ = true;
  StModuSetCell(DesignGridView, designRow_ - 1, 2, cell, true);
  filling_ = false;
}

void TFormStModu::SalvaClick() {
  CollectFormFromScreen();
  // In design mode saving ends the window; in print mode it stays open, so that the form can still
  // be printed.
  if (!printMode_) accept();
}

void TFormStModu::StampaClick() {
  CollectFormFromScreen();
  RunPreprintedFormPrint(false);
}

void TFormStModu::AnteprimaClick() {
  CollectFormFromScreen();
  RunPreprintedFormPrint(true);
  const PreprintedFormModel& m = PreprintedForm().Model;
  // The canvas is made from the model just collected, so the scales and the left and top spaces
  // handed to the preview belong to the page it shows.
  const PreprintedCanvas c = PreviewCanvas(m);
  ShowPagePreview(false, QString(), {c.scaleX, c.scaleY, double(m.LeftSpace), double(m.TopSpace), 0});
}

// The printer chosen here is the one "Stampa" prints on.
void TFormStModu::SetupClick() {
  QPrintDialog dialog(&ProgramPrinter(), this);
  RunPrintDialog(dialog);
}

void TFormStModu::AggiornaClick() {
  // Fills the values anew from the archive's current element and then resets the amount, just as
  // loading a form does.
  FillPrintValues(archive_, archive_ ? archive_->PElemtr : nullptr);
  UpdateAmountBox(true);
}

void TFormStModu::AmountLeft() { UpdateAmountBox(false); }

void TFormStModu::DecimalsClicked(int style) {
  // Put into the model at once, without waiting for a collect, because the amount rows are worked
  // out again on the next line.
  PreprintedForm().Model.DecimalsStyle = style;
  UpdateAmountBox(false);
}

// With no current row the grid gives -1, which becomes 0 and then row 1.
void TFormStModu::LungaClick() { EditLongTextForRow(std::max(1, StampaGrid->currentRow() + 1)); }

void TFormStModu::EditLongTextForRow(int row) {
  PreprintedFormState& s = PreprintedForm();
  // A stored width below 15 counts as not set and opens the editor at 60. Afterwards the width is
  // held between 15 and 180, so 200 is kept as 180.
  int width = s.Model.LongTextWidth < 15 ? 60 : s.Model.LongTextWidth;
  if (!documents::EditLongDescription(s.value(row), width, false)) return;
  width = std::clamp(width, 15, 180);
  s.Model.LongTextWidth = width;
  const QStringList& lines = documents::LongDescription().Memo;
  // With line breaks kept, each line starts on a row of its own. SpreadLongDescription returns the
  // row it ended on, so if the first line fills rows 4 and 5, the second starts on row 6.
  if (documents::LongDescription().LastKeepLineBreaks) {
    int current = row;
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) {
        const int next = current + 1;
        // A further line may use the next row only if that row exists and its caption holds a
        // double quote. Otherwise the spreading stops, so the text does not run into a row with a
        // caption of its own.
        if (next > kPreprintedFormRows || !s.RowCaptions[std::size_t(next - 1)].contains(QLatin1Char('"'))) break;
        current = next;
      }
      current = SpreadLongDescription(current, QLatin1Char(' ') + lines[i], width);
    }
  } else {
    // Without kept breaks the lines become one text, so "a" and "b" give " a b", and the width
    // alone decides where it is divided.
    QString text;
    for (const QString& line : lines) text += QLatin1Char(' ') + line;
    SpreadLongDescription(row, text, width);
  }
  // The spreading changes the values in the shared state, so the grid has to be drawn again from
  // there.
  FillStampaGrid();
}

// Renders the page as the preview does, but puts the bitmap into the tab. The label takes the
// bitmap's size, so positions on it are page pixels for PlaceFieldEditor and PickFieldAt.
void TFormStModu::ShowPageImage() {
  CollectFormFromScreen();
  RunPreprintedFormPrint(true);
  PageImage->setPixmap(QPixmap::fromImage(PagePreview().PreviewPageBitmap));
  PageImage->resize(PagePreview().PreviewPageBitmap.size());
  PlaceFieldEditor();
}

void TFormStModu::PlaceFieldEditor() {
  const PreprintedFormState& s = PreprintedForm();
  // A new window, or a step past the last row, can leave no valid field here; the search then
  // supplies a used row.
  if (currentField_ < 1 || currentField_ > kPreprintedFormRows) currentField_ = NextUsedFormRow(s.Model, currentField_);
  const PreprintedCanvas c = PreviewCanvas(s.Model);
  const RecParModu& p = s.Model.row(currentField_).Positions[0];
  const int left = std::clamp(c.FormX(s.Model, p.x1), 1, 3000);
  // The field's length times the scale gives pixels: 40 at scale 4 makes 160. The lower limit of 6
  // keeps a field of length 0 visible and clickable.
  const int width = std::clamp(core::RoundToInt(p.Lung1 * c.scaleX), 6, 3000);
  const int height = FieldEditor->sizeHint().height();
  // The editor is centred on the field's y: with a height of 20 and y at 100, its top is at 90.
  FieldEditor->setGeometry(left, c.FormY(s.Model, p.y1) - height / 2, width, height);
  FieldEditor->setToolTip(s.RowCaptions[std::size_t(currentField_ - 1)]);
  FieldEditor->setText(s.PrintValues[std::size_t(currentField_ - 1)]);
  FieldEditor->show();
}

void TFormStModu::CommitFieldEditor() {
  PreprintedFormState& s = PreprintedForm();
  if (currentField_ < 1 || currentField_ > kPreprintedFormRows) return;
  // An unchanged text ends here, which spares a new rendering each time Enter just steps through
  // the fields.
  if (FieldEditor->text() == s.value(currentField_)) return;
  // The value must be in the state before the page is rendered, since the rendering takes its text
  // from there.
  s.value(currentField_) = FieldEditor->text();
  RunPreprintedFormPrint(true);
  PageImage->setPixmap(QPixmap::fromImage(PagePreview().PreviewPageBitmap));
  FillStampaGrid();
}

void TFormStModu::PickFieldAt(int x, int y) {
  const PreprintedFormModel& m = PreprintedForm().Model;
  const PreprintedCanvas c = PreviewCanvas(m);
  const int row = PickFieldAtPoint(m, c.scaleX, c.scaleY, x, y);
  if (row == 0) return;
  // Commits before currentField_ moves on; the other way round, the text typed for the old field
  // would be written into the new one.
  CommitFieldEditor();
  currentField_ = row;
  PlaceFieldEditor();
}

bool TFormStModu::eventFilter(QObject* watched, QEvent* event) {
  // Enter and Tab commit the field and step to the next used one. Returning true keeps Tab from
  // moving the focus out of the editor and Enter from reaching the dialog.
  if (watched == FieldEditor && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
      CommitFieldEditor();
      currentField_ = NextUsedFormRow(PreprintedForm().Model, currentField_);
      PlaceFieldEditor();
      return true;
    }
  }
  if (watched == PageImage && event->type() == QEvent::MouseButtonPress) {
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
    PickFieldAt(p.x(), p.y());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Shares the visible width among the columns. BeginColumnWidths starts a new sharing, so the first
// grid has to be finished before the second begins, and the remaining width is asked for last.
void TFormStModu::SetColumnWidths() {
  const int stampaWidth = StampaGrid->viewport()->width();
  core::BeginColumnWidths(stampaWidth);
  StampaGrid->setColumnWidth(0, core::TakeColumnWidthShare(0.04));
  StampaGrid->setColumnWidth(1, core::TakeColumnWidthShare(0.20));
  StampaGrid->setColumnWidth(2, core::GetRemainingColumnWidth());
  const int designWidth = DesignGridView->viewport()->width();
  core::BeginColumnWidths(designWidth);
  const double first[] = {0.04, 0.25};
  DesignGridView->setColumnWidth(0, core::TakeColumnWidthShare(first[0]));
  DesignGridView->setColumnWidth(1, core::TakeColumnWidthShare(first[1]));
  const int p1 = DesignPlaceColumn(0);
  for (int c = p1; c < p1 + 3; ++c) DesignGridView->setColumnWidth(c, core::TakeColumnWidthShare(0.06));
  DesignGridView->setColumnWidth(p1 + 3, core::TakeColumnWidthShare(0.20));
  // The text column takes what the shares leave: 0.04, 0.25, three times 0.06 and 0.20 make 0.67,
  // so in a view 1000 pixels wide about 330 remain.
  DesignGridView->setColumnWidth(2, core::GetRemainingColumnWidth());
  // The columns from here on lie beyond the visible width and are reached by scrolling, so they
  // are sized straight from designWidth and not from the sharing.
  for (int c = p1 + 4; c < kDesignColumns; ++c) {
    // A place has seven columns. The first three get 0.06, the font name 0.20 and the last three
    // 0.04: column p1 + 8 is number 1 of the second place and gets 60 pixels out of 1000.
    const int within = (c - p1) % 7;
    const double share = c >= kDesignKindColumn ? 0.04 : within == 3 ? 0.20 : within < 3 ? 0.06 : 0.04;
    DesignGridView->setColumnWidth(c, core::RoundToInt(designWidth * share));
  }
  // A column never narrower than its title.
  const QFontMetrics metrics = DesignGridView->horizontalHeader()->fontMetrics();
  for (QTableWidget* grid : {StampaGrid, DesignGridView})
    for (int c = 0; c < grid->columnCount(); ++c) {
      const int title = metrics.horizontalAdvance(grid->horizontalHeaderItem(c)->text()) + 14;
      if (grid->columnWidth(c) < title) grid->setColumnWidth(c, title);
    }
  // The columns in view end at the grid's edge, so that none shows half its title.
  core::EndColumnsAtEdge(*DesignGridView);
}

void TFormStModu::showEvent(QShowEvent* event) {
  // Applied before the window appears. loaded_ is in the order width, height, top, left, so the
  // indexes are turned round for setGeometry.
  if (core::LoadWindowPosition(kStModuName, loaded_[0], loaded_[1], loaded_[2], loaded_[3]) && loaded_[0] > 0 &&
      loaded_[1] > 0)
    setGeometry(loaded_[3], loaded_[2], loaded_[0], loaded_[1]);
  QDialog::showEvent(event);
  // After the base call, because the widths depend on the size the grids really have on the
  // screen.
  SetColumnWidths();
}

void TFormStModu::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The widths are shares of the view, so they are worked out again at every change of size.
  SetColumnWidths();
}

void TFormStModu::done(int result) {
  // Runs for accept and reject alike. The loaded numbers go along with the current ones.
  core::SaveWindowPosition(kStModuName, width(), height(), y(), x(), loaded_[0], loaded_[1], loaded_[2], loaded_[3]);
  QDialog::done(result);
}

void InstallPreprintedFormWindow() {
  // Calls the overload that takes a function, not itself. Each opening builds a new window, and
  // what has to outlast it is kept in PreprintedForm().
  InstallPreprintedFormWindow([](storage::PArchivio archive, bool printMode) {
    TFormStModu form(QApplication::activeWindow());
    form.Init(archive, printMode);
    form.exec();
  });
}

}  // namespace printing
