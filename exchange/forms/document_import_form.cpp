// TFormImpDoc: the document import window.
#include "exchange/forms/document_import_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_edit.h"
#include "core/forms/window_colours_form.h"
#include "core/help_window.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "exchange/document_import.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/exchange_services.h"

namespace exchange {

namespace document_import_form {

// "Max Abbuono" is shown and read with format code 24.
constexpr int kToleranceFormat = 24;

// Button ids are the item positions, so the state can hold a choice as a plain index. The group is
// handed back through the reference and belongs to the box, which deletes it. An empty item list
// gives an empty box that SetRadioItems can fill later.
QGroupBox* RadioBox(QWidget* parent, const QString& title, const QStringList& items, QButtonGroup*& group) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], box);
    group->addButton(r, i);
    layout->addWidget(r);
  }
  return box;
}

// An id without a button is ignored and the present choice stays. setChecked does not emit
// idClicked, so loading the state this way does not run the click handlers.
void Check(QButtonGroup* group, int id) {
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// The group's radios take new texts (more or fewer than before: the extra ones are hidden).
void SetRadioItems(QGroupBox* box, QButtonGroup* group, const QStringList& items) {
  // Existing radios are reused by id and only missing ones are created. With 3 radios and 5 items,
  // ids 0 to 2 get new texts and ids 3 and 4 are added at the bottom of the box.
  for (int i = 0; i < items.size(); ++i) {
    QAbstractButton* b = group->button(i);
    if (!b) {
      b = new QRadioButton(box);
      group->addButton(b, i);
      box->layout()->addWidget(b);
    }
    b->setText(items[i]);
    b->setVisible(true);
  }
  // Extra radios are hidden, not deleted, and keep their ids. Going from 7 items to 5 hides ids 5
  // and 6; a later list of 7 shows them again with its own texts.
  for (QAbstractButton* b : group->buttons())
    if (group->id(b) >= items.size()) b->setVisible(false);
}

// Each element's node under its parent's, fully expanded.
void FillTree(QStandardItemModel* model) {
  // Clearing deletes the items of the tree shown before, which the model owns.
  model->clear();
  const XmlTree& tree = ImportXmlTree().Tree;
  // Item pointers by node index, so that a child finds its parent's item directly. This needs each
  // parent to come before its children in the tree: its slot is still null until the loop reaches
  // it.
  std::vector<QStandardItem*> items(std::size_t(tree.count()), nullptr);
  for (int i = 0; i < tree.count(); ++i) {
    auto* item = new QStandardItem(tree.node(i).text);
    item->setEditable(false);
    items[std::size_t(i)] = item;
    const int parent = tree.node(i).parent;
    // A negative parent marks a top node. With node 0 at parent -1 and node 1 at parent 0, node 0
    // becomes a row of the model and node 1 a row under it.
    if (parent < 0)
      model->appendRow(item);
    else
      items[std::size_t(parent)]->appendRow(item);
  }
}

}  // namespace document_import_form

using namespace document_import_form;

// The window holds no data of its own: LoadControls copies ImportWindow() into the controls and
// StoreControls copies them back. A handler that needs the state recomputed stores first, calls
// the import logic, then shows the result through RefreshShownParts or LoadControls. The pages are
// built with their controls unset, and the load near the end fills them all, so it must come after
// the three build calls.
TFormImpDoc::TFormImpDoc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormImpDoc"));
  // Without this Qt sends the dialog no drag or drop events, and files could not be dropped on it.
  setAcceptDrops(true);
  PageControl1 = new QTabWidget(this);
  // What the own format shows (the source kinds, its options) would take the window past a small
  // screen: the pages scroll instead.
  PageControl1->addTab(core::ScrollingPage(buildImportPage(), core::PageRoom::AsItNeeds), QStringLiteral("Importa"));
  PageControl1->addTab(core::ScrollingPage(buildParametersPage(), core::PageRoom::AsItNeeds),
                       QStringLiteral("Parametri"));
  // Not wrapped in a scrolling page as the other two are: the tree view scrolls by itself.
  PageControl1->addTab(buildXmlPage(), QStringLiteral("XML"));
  Button_Importa = new QPushButton(QStringLiteral("Leggi e Importa"), this);
  Button_Importa->setToolTip(QStringLiteral("Legge e Importa il documento"));
  Button_Help = new QPushButton(QStringLiteral("Help"), this);
  Button_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  auto* buttons = core::NewButtonRow({Button_Importa}, {Button_Help, Button_Chiudi});
  // The button row sits in a widget of its own so that it can be painted with the panel colour.
  auto* buttonPanel = new QWidget(this);
  buttonPanel->setLayout(buttons);
  buttons->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(buttonPanel);
  // The window colours of the system data.
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  core::PaintBackground(*buttonPanel, core::WindowColours().PanelColor);

  connect(Button_Importa, &QPushButton::clicked, this, &TFormImpDoc::Button_ImportaClick);
  // The page name is read at the click, so the help follows the state of that moment.
  connect(Button_Help, &QPushButton::clicked, this, [] { core::ShowHelpPage(ImportWindow().HelpPage); });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  // Entering "Parametri" (1) renews the caption of the splitting option. Going back to "Importa"
  // (0) first stores what was set on the other page, so that the parts shown are refreshed against
  // a current state. "XML" (2) needs nothing here.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 1) {
      UpdateSplitCaption();
      CheckBox_DscrLung->setText(ImportWindow().SplitCaption);
    } else if (page == 0) {
      StoreControls();
      RefreshShownParts();
    }
  });
  LoadControls();
  resize(760, 470);
  core::InvioPressesNothing(*this);
}

// Creates the controls and their connections only; LoadControls gives them values. The member
// pointers set here are used by LoadControls and StoreControls without a null check, so a control
// taken out here must go from those as well.
QWidget* TFormImpDoc::buildImportPage() {
  auto* page = new QWidget(this);
  SpinEdit_Anno = new QSpinBox(page);
  // The spin box clamps a year outside this range, and StoreControls would then write the clamped
  // year into the state.
  SpinEdit_Anno->setRange(1980, 2100);
  GroupBox_Boll = new QGroupBox(page);
  ComboBox_Boll = new QComboBox(GroupBox_Boll);
  (new QVBoxLayout(GroupBox_Boll))->addWidget(ComboBox_Boll);
  RadioGroup2Box = RadioBox(
      page, QStringLiteral(" Data e numero del documento "),
      {QStringLiteral("lasciare la data e il numero letto"), QStringLiteral("aggiornare con la data")}, RadioGroup2);
  // Put in the box of the date choice, so it is shown and hidden together with the two radios.
  DateTimePicker1 = new core::TypedDateEdit(RadioGroup2Box);
  RadioGroup2Box->layout()->addWidget(DateTimePicker1);
  RadioGroup1Box =
      RadioBox(page, QStringLiteral(" Importa da file esportati da una delle seguenti tipologie ... "),
               {QStringLiteral("Fatture di Vendita"), QStringLiteral("DdT di Vendita"),
                QStringLiteral("Ordini Clienti"), QStringLiteral("Preventivi"), QStringLiteral("Fatture di Acquisto"),
                QStringLiteral("DdT di Acquisto"), QStringLiteral("Ordini a Fornitore")},
               RadioGroup1);
  CheckBox3 = new QCheckBox(QStringLiteral("Importa più documenti in successione"), page);
  // Starts without radios: the formats come from the state's FormatItems when the controls are
  // loaded.
  RadioGroup_EDIBox = RadioBox(page, QStringLiteral(" Formato del file da importare "), {}, RadioGroup_EDI);
  Label_FatturePA = new QLabel(QStringLiteral("Fatture Elettroniche"), page);
  QFont big = Label_FatturePA->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  Label_FatturePA->setFont(big);
  CheckBox_Arc = new QCheckBox(QStringLiteral("Archivia la Fattura Elettronica importata"), page);
  Button_ParCsv = new QPushButton(QStringLiteral("Parametri  doc. in csv"), page);
  Label_NumDoc = new QLabel(page);
  QFont numberFont = Label_NumDoc->font();
  numberFont.setBold(true);
  numberFont.setPointSize(numberFont.pointSize() + 2);
  Label_NumDoc->setFont(numberFont);
  Label_Duplicati = new QLabel(QStringLiteral("Attenzione! I documenti duplicati non vengono importati"), page);
  Label_Duplicati->setStyleSheet(QStringLiteral("color: #c00000;"));

  auto* yearRow = new QHBoxLayout;
  yearRow->addWidget(new QLabel(QStringLiteral("Anno documento"), page));
  yearRow->addWidget(SpinEdit_Anno);
  yearRow->addStretch(1);
  yearRow->addWidget(Label_FatturePA);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(yearRow);
  layout->addWidget(GroupBox_Boll);
  layout->addWidget(RadioGroup2Box);
  layout->addWidget(RadioGroup_EDIBox);
  layout->addWidget(RadioGroup1Box);
  layout->addWidget(Button_ParCsv, 0, Qt::AlignLeft);
  layout->addWidget(CheckBox_Arc);
  layout->addWidget(CheckBox3);
  layout->addSpacing(12);
  layout->addWidget(Label_NumDoc);
  layout->addWidget(Label_Duplicati);
  layout->addStretch(1);

  // Stores first, because UpdateImportFormControls works on the state and not on the controls; in
  // another order it would use the format chosen before this click. The date choice and the
  // archive box follow the same three steps.
  connect(RadioGroup_EDI, &QButtonGroup::idClicked, this, [this] {
    StoreControls();
    UpdateImportFormControls();
    RefreshShownParts();
  });
  connect(RadioGroup2, &QButtonGroup::idClicked, this, [this] {
    StoreControls();
    UpdateImportFormControls();
    RefreshShownParts();
  });
  connect(CheckBox_Arc, &QCheckBox::clicked, this, [this] {
    StoreControls();
    UpdateImportFormControls();
    RefreshShownParts();
  });
  // Year and book are stored before the next number is worked out, and only the label is
  // refreshed, so the rest of the page is left as it is.
  const auto numberAgain = [this] {
    StoreControls();
    ShowNextImportNumber();
    Label_NumDoc->setText(QStringLiteral("Importa nel N. ") + ImportWindow().NextNumberText);
  };
  // valueChanged also fires when the program sets the year, which is why LoadControls blocks the
  // spin box's signals.
  connect(SpinEdit_Anno, &QSpinBox::valueChanged, this, numberAgain);
  // activated fires only on a user's choice, so refilling the list in LoadControls does not start
  // this handler.
  connect(ComboBox_Boll, &QComboBox::activated, this, numberAgain);
  connect(Button_ParCsv, &QPushButton::clicked, this, [this] {
    StoreControls();
    ShowImportCsvParameters();
  });
  return page;
}

// Changes on this page stay in the controls until the next StoreControls. Only "Salva Parametri"
// passes them on to SaveImportOptions.
QWidget* TFormImpDoc::buildParametersPage() {
  auto* page = new QWidget(this);
  Edit2 = new QLineEdit(page);
  Button_Cartella = new QPushButton(QStringLiteral("..."), page);
  Button_Cartella->setMaximumWidth(40);
  Button_Default = new QPushButton(QStringLiteral("Riporta il percorso di Default"), page);
  Edit1 = new QLineEdit(page);
  Edit1->setMaximumWidth(90);
  CheckBox_Arch = new QCheckBox(QStringLiteral("Archivi origine e destinazione uguali"), page);
  // The order of these texts fixes the number kept in Options.RadioGroup3: 0 for "Nessuna" up to 3
  // for the move to the folder. Reordering them would change the meaning of numbers already
  // stored.
  QGroupBox* fileBox = RadioBox(page, QStringLiteral(" Operazioni da fare sul file dopo l’importazione "),
                                {QStringLiteral("Nessuna"), QStringLiteral("Cancellare il file "),
                                 QStringLiteral("Chiedi prima conferma se cancellare"),
                                 QStringLiteral("Spostarlo nella cartella ") + QStringLiteral("\"Archivio Storico\"")},
                                RadioGroup3);
  CheckBox_CpXml =
      new QCheckBox(QStringLiteral("Copia la Fattura importata nella cartella XML\\Archivio Storico"), page);
  CheckBox_DscrLung = new QCheckBox(QStringLiteral("Suddividere le descrizioni lunghe"), page);
  CheckBox5 = new QCheckBox(QStringLiteral("Riportare il riferimento ai DdT nel dettaglio del documento"), page);
  CheckBox_PV = new QCheckBox(QStringLiteral("Leggere il Punto Vendita da <AltriDatiGestionali>"), page);
  CheckBox6 = new QCheckBox(QStringLiteral("Controlla i Codici Articoli Fornitori duplicati"), page);
  CheckBox7 = new QCheckBox(QStringLiteral("Inserire i nuovi Clienti in modo automatico"), page);
  QGroupBox* duplicates = RadioBox(page, QStringLiteral(" Controlla i documenti duplicati ... "),
                                   {QStringLiteral("Si, con conferma"), QStringLiteral("No, importa sempre"),
                                    QStringLiteral("Si, escludendo i duplicati")},
                                   RadioGroup4);
  CheckBox1 =
      new QCheckBox(QStringLiteral("Decodificare gli Articoli anche per ") + QStringLiteral("\"Descrizione\""), page);
  QGroupBox* after =
      RadioBox(page, QStringLiteral(" Dopo l'importazione visualizza ..."),
               {QStringLiteral("il documento"), QStringLiteral("un messaggio"), QStringLiteral("niente")}, RadioGroup5);
  Button_SalvaPar = new QPushButton(QStringLiteral("Salva Parametri"), page);

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(Edit2, 1);
  folderRow->addWidget(Button_Cartella);
  folderRow->addWidget(Button_Default);
  auto* toleranceRow = new QHBoxLayout;
  toleranceRow->addWidget(new QLabel(QStringLiteral("Max Abbuono"), page));
  toleranceRow->addWidget(Edit1);
  toleranceRow->addStretch(1);
  toleranceRow->addWidget(CheckBox_Arch);
  auto* left = new QVBoxLayout;
  for (QWidget* w :
       {static_cast<QWidget*>(CheckBox_CpXml), static_cast<QWidget*>(CheckBox_DscrLung),
        static_cast<QWidget*>(CheckBox5), static_cast<QWidget*>(CheckBox_PV), static_cast<QWidget*>(CheckBox6),
        static_cast<QWidget*>(CheckBox7), static_cast<QWidget*>(CheckBox1)})
    left->addWidget(w);
  left->addWidget(fileBox);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(duplicates);
  right->addWidget(after);
  right->addStretch(1);
  right->addWidget(Button_SalvaPar, 0, Qt::AlignRight);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(
      QStringLiteral("Cartella da dove importare i documenti (spazio indica la cartella di scambio)"), page));
  layout->addLayout(folderRow);
  layout->addLayout(toleranceRow);
  layout->addLayout(columns, 1);

  connect(Button_Cartella, &QPushButton::clicked, this, [this] {
    QString folder = Edit2->text();
    core::ChooseFolder(folder, QStringLiteral("Cartella da dove importare i documenti"), folder);
    Edit2->setText(folder);
  });
  // Stores first, so that ImportFormatCode sees the format now chosen. Any format other than
  // kEdiFormat gets the folder of kOwnFormat. The result goes only into the edit.
  connect(Button_Default, &QPushButton::clicked, this, [this] {
    StoreControls();
    const int format = ImportFormatCode();
    Edit2->setText(DefaultImportFolder(format == kEdiFormat ? kEdiFormat : kOwnFormat));
  });
  // Rewrites the typed amount in the same format StoreControls reads it with, so the user sees the
  // text that will be parsed.
  connect(Edit1, &QLineEdit::editingFinished, this,
          [this] { Edit1->setText(core::ReformatNumberText(Edit1->text(), kToleranceFormat, true)); });
  connect(RadioGroup4, &QButtonGroup::idClicked, this, [this] {
    StoreControls();
    UpdateImportFormControls();
    RefreshShownParts();
  });
  // Saves from the state just stored. FormatListShown goes along with the format index, which
  // StoreControls leaves untouched while the list is hidden.
  connect(Button_SalvaPar, &QPushButton::clicked, this, [this] {
    StoreControls();
    const DocumentImportWindowState& w = ImportWindow();
    SaveImportOptions(w.SalesSide, w.Options, w.RadioGroup_EDI, w.FormatListShown);
  });
  return page;
}

QWidget* TFormImpDoc::buildXmlPage() {
  auto* page = new QWidget(this);
  Panel_Xml = new QLabel(page);
  Panel_Xml->setFrameShape(QFrame::Panel);
  Panel_Xml->setFrameShadow(QFrame::Sunken);
  JvTreeView1 = new QTreeView(page);
  JvTreeView1->setHeaderHidden(true);
  // Belongs to the dialog: setModel does not make the view its owner.
  TreeModel = new QStandardItemModel(this);
  JvTreeView1->setModel(TreeModel);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Panel_Xml);
  layout->addWidget(JvTreeView1, 1);
  return page;
}

// Brings the state up to date, then copies it into the controls. Whatever was set and not yet
// stored is lost, so Button_ImportaClick and ImportDroppedFiles call StoreControls beforehand.
void TFormImpDoc::LoadControls() {
  UpdateImportFormControls();
  const DocumentImportWindowState& w = ImportWindow();
  const ImportOptions& o = w.Options;
  setWindowTitle(core::TranslateText(w.Caption));
  // Setting the year would otherwise start numberAgain, whose StoreControls would copy the
  // controls not yet loaded below, unset at the first load, over the state being shown.
  SpinEdit_Anno->blockSignals(true);
  SpinEdit_Anno->setValue(w.Year);
  SpinEdit_Anno->blockSignals(false);
  GroupBox_Boll->setTitle(w.BookCaption);
  ComboBox_Boll->clear();
  ComboBox_Boll->addItems(w.Books);
  ComboBox_Boll->setCurrentIndex(w.Book);
  Check(RadioGroup2, w.RadioGroup2);
  DateTimePicker1->setDate(w.DatePicker);
  // The radios are brought in line with the items before Check, because a radio that does not
  // exist yet cannot be checked.
  SetRadioItems(RadioGroup1Box, RadioGroup1, w.SourceKindItems);
  Check(RadioGroup1, w.RadioGroup1);
  SetRadioItems(RadioGroup_EDIBox, RadioGroup_EDI, w.FormatItems);
  Check(RadioGroup_EDI, w.RadioGroup_EDI);
  CheckBox3->setChecked(o.CheckBox3);
  CheckBox_Arc->setChecked(w.ArchiveChecked);
  Edit2->setText(o.Edit2);
  Edit2->setPlaceholderText(w.FolderHint);
  // Formatted with the code that StoreControls parses with; the two must stay the same for the
  // amount to survive a load and a store.
  Edit1->setText(core::FormatNumber(kToleranceFormat, true, o.Edit1));
  CheckBox_Arch->setChecked(w.SameArchives);
  Check(RadioGroup3, o.RadioGroup3);
  CheckBox_CpXml->setChecked(o.CheckBox_CpXml);
  CheckBox_DscrLung->setChecked(o.CheckBox_DscrLung);
  CheckBox5->setChecked(o.CheckBox5);
  CheckBox_PV->setChecked(o.CheckBox_PV);
  CheckBox6->setChecked(o.CheckBox6);
  CheckBox7->setChecked(o.CheckBox7);
  CheckBox7->setText(w.InsertCaption);
  CheckBox7->setToolTip(w.InsertHint);
  Check(RadioGroup4, o.RadioGroup4);
  CheckBox1->setChecked(o.CheckBox1);
  Check(RadioGroup5, o.RadioGroup5);
  Label_NumDoc->setText(QStringLiteral("Importa nel N. ") + w.NextNumberText);
  Button_Importa->setEnabled(w.ImportButtonEnabled);
  RefreshShownParts();
  LoadXmlTreeView();
}

// The counterpart of LoadControls: a control added to one needs its line in the other, or its
// value is lost at the next load.
void TFormImpDoc::StoreControls() {
  DocumentImportWindowState& w = ImportWindow();
  ImportOptions& o = w.Options;
  w.Year = SpinEdit_Anno->value();
  // An empty list has index -1 and a group with nothing checked has id -1; both are stored as 0,
  // the first choice, here and in the lines below.
  w.Book = qMax(0, ComboBox_Boll->currentIndex());
  w.RadioGroup2 = qMax(0, RadioGroup2->checkedId());
  w.DatePicker = DateTimePicker1->date();
  w.RadioGroup1 = qMax(0, RadioGroup1->checkedId());
  // While the format list is hidden its radios do not count, and the state keeps the format it
  // already has.
  if (w.FormatListShown) w.RadioGroup_EDI = qMax(0, RadioGroup_EDI->checkedId());
  o.CheckBox3 = CheckBox3->isChecked();
  w.ArchiveChecked = CheckBox_Arc->isChecked();
  o.Edit2 = Edit2->text();
  o.Edit1 = core::TextToFloatDef0(Edit1->text(), kToleranceFormat);
  w.SameArchives = CheckBox_Arch->isChecked();
  o.RadioGroup3 = qMax(0, RadioGroup3->checkedId());
  o.CheckBox_CpXml = CheckBox_CpXml->isChecked();
  o.CheckBox_DscrLung = CheckBox_DscrLung->isChecked();
  o.CheckBox5 = CheckBox5->isChecked();
  o.CheckBox_PV = CheckBox_PV->isChecked();
  o.CheckBox6 = CheckBox6->isChecked();
  o.CheckBox7 = CheckBox7->isChecked();
  o.RadioGroup4 = qMax(0, RadioGroup4->checkedId());
  o.CheckBox1 = CheckBox1->isChecked();
  o.RadioGroup5 = qMax(0, RadioGroup5->checkedId());
}

// Only shows and hides from flags already in the state and works nothing out, so the flags must be
// current when it is called. The handlers that change them run UpdateImportFormControls first.
void TFormImpDoc::RefreshShownParts() {
  const DocumentImportWindowState& w = ImportWindow();
  Label_FatturePA->setVisible(w.EInvoice);
  RadioGroup_EDIBox->setVisible(w.FormatListShown);
  GroupBox_Boll->setVisible(w.BooksShown);
  RadioGroup1Box->setVisible(w.SourceKindShown);
  CheckBox_Arc->setVisible(w.ArchiveShown);
  CheckBox_CpXml->setVisible(w.CopyXmlShown);
  CheckBox5->setVisible(w.DdtShown);
  CheckBox_DscrLung->setVisible(w.SplitShown);
  CheckBox_PV->setVisible(w.SalePointShown);
  RadioGroup2Box->setVisible(w.DateShown);
  Label_Duplicati->setVisible(w.DuplicateWarningShown);
  Button_ParCsv->setVisible(w.CsvParametersShown);
  Edit2->setPlaceholderText(w.FolderHint);
}

void TFormImpDoc::LoadXmlTreeView() {
  Panel_Xml->setText(ImportXmlTree().LoadedFile);
  FillTree(TreeModel);
  // Needed after each fill: new items start collapsed.
  JvTreeView1->expandAll();
}

// The empty file name and the third argument set to true tell this run apart from that of a
// dropped file. The controls are loaded again before CloseRequested is looked at, so the window
// shows the outcome even when it stays open.
void TFormImpDoc::Button_ImportaClick() {
  StoreControls();
  StartImport(QString(), QString(), true, false);
  LoadControls();
  if (ImportWindow().CloseRequested) accept();
}

// Stores once for the whole batch and shows the state again after the last file. CloseRequested is
// not looked at, so a drop leaves the window open.
void TFormImpDoc::ImportDroppedFiles(const QStringList& files) {
  StoreControls();
  for (const QString& f : files) StartImport(f, QString(), false, false);
  LoadControls();
}

// Accepts whatever carries URLs, since an unaccepted drag would never reach dropEvent; the choice
// of real files is made there.
void TFormImpDoc::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Keeps only local paths that are files. Dropping two files, a folder and a web link gives a list
// of two names; if nothing is left, no import runs.
void TFormImpDoc::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files << url.toLocalFile();
  event->acceptProposedAction();
  ImportDroppedFiles(files);
}

// The dialog lives only for one call, so each showing starts from ImportWindow() and what must
// last has to be stored there.
void InstallDocumentImportForm() {
  InstallDocumentImportWindow([] {
    TFormImpDoc form;
    form.exec();
  });
}

}  // namespace exchange
