/*
 * Builds and runs the dialog that exports archives or restores them, with one set of widgets
 * serving both directions. The constructor creates the widgets, then RefreshControls sets their
 * values and visibility from the caller's ArchiveCopyWindow. A handler that repaints keeps a fixed
 * order: TakeEdits stores the typed fields, the new choice goes into window_, and RefreshControls
 * draws the result; without the first step the repaint would overwrite typed text. refreshing_ is
 * true during the repaint, so signals it raises are not taken for user input.
 * InstallArchiveCopyForm registers the object whose run shows the form modally.
 */
#include "exchange/forms/archive_export_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/rich_text.h"
#include "core/working_folders.h"
#include "documents/document_labels.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"

namespace exchange {

namespace archive_export_form {

// A label whose click toggles its group of boxes.
class GroupLabel : public QLabel {
 public:
  // The callback must not be empty, since mousePressEvent calls it unchecked and an empty
  // std::function throws. The pointing hand and bold type are the signs that this label can be
  // clicked.
  GroupLabel(const QString& text, std::function<void()> click, QWidget* parent)
      : QLabel(text, parent), click_(std::move(click)) {
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    setFont(f);
  }

 protected:
  // Acts on the press itself, without waiting for the release, and for whichever mouse button is
  // used. QLabel gets the event first because the callback repaints the whole form.
  void mousePressEvent(QMouseEvent* event) override {
    QLabel::mousePressEvent(event);
    click_();
  }

 private:
  std::function<void()> click_;
};

// The groups of the labels: the first box decides, the others follow it.
const std::vector<int> kGroups[4] = {
    {kChoiceArticles, kChoiceClients, kChoiceSuppliers, kChoiceContacts, kChoiceLinkedData},
    {kChoiceClientStatements, kChoiceSupplierStatements},
    {kChoiceQuotes, kChoiceDdt, kChoiceInvoices, kChoiceOrders},
    {kChoiceSupplierOrders, kChoicePurchaseDdt, kChoicePurchaseInvoices}};

// The fallback is used both for a null archive and for a name that is empty or only spaces. The
// trimming serves the test alone: a usable name is returned as it was read.
QString PluralOr(storage::PArchivio archive, const QString& fallback) {
  const QString name = archive != nullptr ? storage::GetElementNamePlural(archive) : QString();
  return name.trimmed().isEmpty() ? fallback : name;
}

}  // namespace archive_export_form

using namespace archive_export_form;

// The window is held by reference, so it must outlive the form, and changes made here reach the
// caller even when the dialog is closed without running. Captions depend on the mode read at this
// point and are not rebuilt later; what may change while the form is open is left to
// RefreshControls.
TFormCpxPer::TFormCpxPer(ArchiveCopyWindow& window, QWidget* parent) : QDialog(parent), window_(window) {
  const bool exporting = window_.mode == ArchiveCopyMode::Export;
  setWindowTitle(window_.caption());

  GroupBox1 =
      new QGroupBox(exporting ? QStringLiteral(" Dati da Esportare ") : QStringLiteral(" Dati da Ripristinare "), this);
  // Entries are picked by choice position, so their order must follow the kChoice constants;
  // moving one would put its caption on a box that drives another tick.
  const QString captions[kChoicePositions] = {PluralOr(storage::ClientsArchive(), QStringLiteral("Clienti")),
                                              PluralOr(storage::SuppliersArchive(), QStringLiteral("Fornitori")),
                                              PluralOr(storage::ArticlesArchive(), QStringLiteral("Articoli")),
                                              QStringLiteral("E/C Clienti"),
                                              QStringLiteral("E/C Fornitori"),
                                              documents::GetQuotesLabel(),
                                              documents::GetDdtsLabel(),
                                              documents::GetInvoicesLabel(),
                                              QStringLiteral("Fatture"),
                                              documents::GetOrdersLabel(),
                                              QStringLiteral("Ordini"),
                                              QStringLiteral("DdT"),
                                              QStringLiteral("Ripristina tutti gli archivi"),
                                              PluralOr(storage::ContactsArchive(), QStringLiteral("Personale")),
                                              QString(),
                                              QStringLiteral("Esporta tutti gli archivi"),
                                              QStringLiteral("Dati collegati all’anagrafica")};
  for (int i = 0; i < kChoicePositions; ++i) {
    // This position has a slot in the arrays but no check box, so its pointer stays null and code
    // that walks Boxes has to test for that.
    if (i == kChoiceSeriesPosition) continue;
    // The two "all archives" boxes belong to the dialog and not to GroupBox1, because they sit
    // below it and must stay visible when RefreshControls hides the group.
    Boxes[i] = new QCheckBox(captions[i],
                             i == kChoiceRestoreAll || i == kChoiceExportAll ? static_cast<QWidget*>(this) : GroupBox1);
    connect(Boxes[i], &QCheckBox::toggled, this, [this, i](bool on) { BoxToggled(i, on); });
  }
  // The order matches kGroups, as the index g given to GroupLabelClick selects the boxes there:
  // label 2, "Documenti Vendita", drives quotes, DdT, invoices and orders.
  const char* const groupCaptions[4] = {"Anagrafica", "Estratto Conto", "Documenti Vendita", "Documenti Acquisto"};
  for (int g = 0; g < 4; ++g)
    GroupLabels[g] = new GroupLabel(
        QString::fromUtf8(groupCaptions[g]), [this, g] { GroupLabelClick(g); }, GroupBox1);
  LabelYears = new QLabel(QStringLiteral("Anni doc."), GroupBox1);
  SpinEdit1 = new QSpinBox(GroupBox1);
  SpinEdit2 = new QSpinBox(GroupBox1);
  for (QSpinBox* s : {SpinEdit1, SpinEdit2}) {
    // A QSpinBox stops at 99 by default, so a year such as 2024 would be cut to 99. The wider
    // range has to be in place before RefreshControls sets the values.
    s->setRange(0, 9999);
    connect(s, &QSpinBox::valueChanged, this, [this] {
      if (refreshing_) return;
      TakeEdits();
      RefreshControls();
    });
  }
  LabelSeries = new QLabel(QStringLiteral("Bollettario"), GroupBox1);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->setMinimumContentsLength(12);
  // Clearing the list during a repaint reports index -1, which qMax would turn into 0. Without the
  // refreshing_ test a stored seriesIndex of 3 would become 0 just before RefreshControls reads it
  // back to select the entry.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!refreshing_) window_.seriesIndex = qMax(0, i);
  });

  // Two columns of nine rows, with the headings in rows 0 and 6 on the left and 0 and 5 on the
  // right. Row 9 spans both columns for the years and the series.
  auto* boxes = new QGridLayout(GroupBox1);
  boxes->addWidget(GroupLabels[0], 0, 0);
  boxes->addWidget(Boxes[kChoiceArticles], 1, 0);
  boxes->addWidget(Boxes[kChoiceClients], 2, 0);
  boxes->addWidget(Boxes[kChoiceSuppliers], 3, 0);
  boxes->addWidget(Boxes[kChoiceContacts], 4, 0);
  boxes->addWidget(Boxes[kChoiceLinkedData], 5, 0);
  boxes->addWidget(GroupLabels[1], 6, 0);
  boxes->addWidget(Boxes[kChoiceClientStatements], 7, 0);
  boxes->addWidget(Boxes[kChoiceSupplierStatements], 8, 0);
  boxes->addWidget(GroupLabels[2], 0, 1);
  boxes->addWidget(Boxes[kChoiceQuotes], 1, 1);
  boxes->addWidget(Boxes[kChoiceDdt], 2, 1);
  boxes->addWidget(Boxes[kChoiceInvoices], 3, 1);
  boxes->addWidget(Boxes[kChoiceOrders], 4, 1);
  boxes->addWidget(GroupLabels[3], 5, 1);
  boxes->addWidget(Boxes[kChoiceSupplierOrders], 6, 1);
  boxes->addWidget(Boxes[kChoicePurchaseDdt], 7, 1);
  boxes->addWidget(Boxes[kChoicePurchaseInvoices], 8, 1);
  auto* years = new QHBoxLayout;
  years->addWidget(LabelYears);
  years->addWidget(SpinEdit1);
  years->addWidget(SpinEdit2);
  years->addSpacing(12);
  years->addWidget(LabelSeries);
  years->addWidget(ComboBox1, 1);
  boxes->addLayout(years, 9, 0, 1, 2);

  RichEditBox = new QGroupBox(QStringLiteral(" Info "), this);
  RichEdit1 = new QTextEdit(RichEditBox);
  RichEdit1->setReadOnly(true);
  RichEdit1->setMinimumWidth(300);
  (new QVBoxLayout(RichEditBox))->addWidget(RichEdit1);
  const QString help = core::GetHelpFolderFile(exporting ? QStringLiteral("FormCpxPer_Copy.rtf")
                                                         : QStringLiteral("FormCpxPer_Ripr.rtf"));
  // A missing help file leaves the box empty. The text loaded here stays until window_.lines has
  // something to show, when RefreshControls replaces it.
  if (QFileInfo::exists(help)) core::LoadRichTextFile(help, *RichEdit1->document());

  RadioGroup2 =
      core::NewRadioGroup(QString(),
                          {exporting ? QStringLiteral("Esporta archivi") : QStringLiteral("Ripristina archivi"),
                           QStringLiteral("Scambio dati fra programmi")},
                          ModeButtons, this);
  // idClicked comes from a click and not from setChecked, so the repaint can select a button
  // without coming back to ModeItemChosen.
  connect(ModeButtons, &QButtonGroup::idClicked, this, [this](int item) { ModeItemChosen(item); });

  GroupBox2 = new QGroupBox(exporting ? QStringLiteral(" Cartella su dove esportare i dati  ")
                                      : QStringLiteral(" Cartella da dove leggere gli Archivi  "),
                            this);
  Edit_DirPrec = new QLineEdit(GroupBox2);
  Edit_DirPrec->setMinimumWidth(380);
  // textEdited is raised by typing but not by setText, which is why this handler needs no
  // refreshing_ test although RefreshControls writes the same field.
  connect(Edit_DirPrec, &QLineEdit::textEdited, this, [this] {
    TakeEdits();
    RefreshControls();
  });
  Button_DirPrec = new QPushButton(QStringLiteral("..."), GroupBox2);
  CheckBox_s = new QCheckBox(QStringLiteral("Ripristina da precedenti salvataggi"), GroupBox2);
  Label_s = new QLabel(QStringLiteral("Salvataggio:"), GroupBox2);
  // The backup and version buttons share GroupBox2 as parent, and Qt would make them one exclusive
  // set of twelve. A button group for each set lets one backup and one version be selected
  // together.
  auto* backupButtons = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    RadioButton_s[i] = new QRadioButton(GroupBox2);
    // Ids start at 1 to match window_.backup: the first button reports 1 and the third 3.
    // RefreshControls makes the same shift when it compares with i + 1.
    backupButtons->addButton(RadioButton_s[i], i + 1);
  }
  connect(backupButtons, &QButtonGroup::idClicked, this, [this](int b) { BackupChosen(b); });
  CheckBox_v = new QCheckBox(QStringLiteral("Importa da versioni precedenti"), GroupBox2);
  Label_v = new QLabel(QStringLiteral("Versione:"), GroupBox2);
  auto* versionButtons = new QButtonGroup(this);
  for (int i = 0; i < 9; ++i) {
    RadioButton_v[i] = new QRadioButton(QString::number(i + 1), GroupBox2);
    versionButtons->addButton(RadioButton_v[i], i + 1);
  }
  connect(versionButtons, &QButtonGroup::idClicked, this, [this](int v) { VersionChosen(v); });
  // The flag is set after TakeEdits and before UpdateArchiveCopyWindow, so the update works on the
  // typed folder and the new choice together, and the repaint shows whatever it changed.
  connect(CheckBox_s, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    TakeEdits();
    window_.fromBackups = on;
    UpdateArchiveCopyWindow(window_);
    RefreshControls();
  });
  connect(CheckBox_v, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    TakeEdits();
    window_.fromVersions = on;
    UpdateArchiveCopyWindow(window_);
    RefreshControls();
  });
  CheckBox13 = new QCheckBox(QStringLiteral("anche i \"Dati Sistema\""), GroupBox2);
  connect(CheckBox13, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    TakeEdits();
    window_.systemData = on;
    RefreshControls();
  });
  Label1 = new QLabel(QStringLiteral("Cartella dove leggere i \"Dati Sistema\""), GroupBox2);
  // No signal is connected to this field. Its text reaches window_ when some other action calls
  // TakeEdits, so an action that reads or repaints the system folder must call it first.
  Edit_DirSys = new QLineEdit(GroupBox2);
  Button_DirSys = new QPushButton(QStringLiteral("..."), GroupBox2);
  Button_Riporta = new QPushButton(QStringLiteral("Riporta lo stesso percorso"), GroupBox2);
  auto* folders = new QGridLayout(GroupBox2);
  folders->addWidget(Edit_DirPrec, 0, 0, 1, 3);
  folders->addWidget(Button_DirPrec, 0, 3);
  auto* backupRow = new QHBoxLayout;
  backupRow->addWidget(CheckBox_s);
  backupRow->addWidget(Label_s);
  for (QRadioButton* b : RadioButton_s) backupRow->addWidget(b);
  backupRow->addStretch();
  folders->addLayout(backupRow, 1, 0, 1, 4);
  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(CheckBox_v);
  versionRow->addWidget(Label_v);
  for (QRadioButton* b : RadioButton_v) versionRow->addWidget(b);
  versionRow->addStretch();
  folders->addLayout(versionRow, 2, 0, 1, 4);
  folders->addWidget(CheckBox13, 3, 0);
  folders->addWidget(Label1, 3, 1, 1, 2);
  folders->addWidget(Edit_DirSys, 4, 0, 1, 2);
  folders->addWidget(Button_DirSys, 4, 2);
  folders->addWidget(Button_Riporta, 4, 3);
  folders->setColumnStretch(0, 1);
  connect(Button_DirPrec, &QPushButton::clicked, this, [this] { Button_DirPrecClick(); });
  connect(Button_DirSys, &QPushButton::clicked, this, [this] { Button_DirSysClick(); });
  connect(Button_Riporta, &QPushButton::clicked, this, [this] { Button_RiportaClick(); });

  CheckBox14 = new QCheckBox(QStringLiteral("Ottimizzare controllando la data di archiviazione"), this);
  // Only the flag is stored; no update or repaint follows this box.
  connect(CheckBox14, &QCheckBox::toggled, this, [this](bool on) {
    if (!refreshing_) window_.onlyChanged = on;
  });
  // The text is read once, when the form is built. RefreshControls hides the label if it is empty
  // or if the form is restoring.
  Label6 = new QLabel(LastArchiveCopyText(), this);
  Label8 = new QLabel((exporting ? QStringLiteral("Origine: ") : QStringLiteral("Destinazione: ")) +
                          core::WorkingFolders().ServerFolder.path(),
                      this);
  Label8->setWordWrap(true);

  BitBtn1 = new QPushButton(exporting ? QStringLiteral("Esporta") : QStringLiteral("Ripristina"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  Button_Default = new QPushButton(QStringLiteral("Salva in default"), this);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Closing this way runs no copy, but it undoes nothing either: ticks and choices already written
  // to window_ remain in the caller's object.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // The mode flag is captured by value because the click comes after the constructor has returned
  // and its local variable is gone.
  connect(BitBtn3, &QPushButton::clicked, this, [exporting] {
    core::ShowHelpPage(exporting ? QStringLiteral("utilita/esporta_archivi.html")
                                 : QStringLiteral("utilita/ripristina_archivi.html"));
  });
  connect(Button_Default, &QPushButton::clicked, this, [this] { Button_DefaultClick(); });

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox1);
  left->addWidget(Boxes[kChoiceExportAll]);
  left->addWidget(Boxes[kChoiceRestoreAll]);
  left->addStretch();
  top->addLayout(left);
  top->addWidget(RichEditBox, 1);
  auto* buttons = core::NewButtonRow({Button_Default}, {BitBtn1, BitBtn2, BitBtn3});
  // The choices scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  auto* choices = new QWidget(this);
  choices->setObjectName(QStringLiteral("Scelte"));
  auto* body = new QVBoxLayout(choices);
  body->setContentsMargins(0, 0, 0, 0);
  body->addLayout(top, 1);
  body->addWidget(RadioGroup2);
  body->addWidget(GroupBox2);
  body->addWidget(CheckBox14);
  body->addWidget(Label6);
  body->addWidget(Label8);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(core::ScrollingPage(choices), 1);
  layout->addLayout(buttons);
  // Has to come before the resize below, since hidden widgets take no room in a layout and
  // sizeHint would otherwise count controls that this mode does not show.
  RefreshControls();
  // As large as its fields ask, where Qt would open it at two thirds of the screen's height and
  // scroll them; a short screen fits it as it shows.
  resize(sizeHint());
  core::InvioPressesNothing(*this);
}

// Repaints the form from window_ and does not read the fields, so typed text must already have
// been stored by TakeEdits. The flag is raised around the whole body because setChecked, setValue
// and the combo box calls raise the same signals as the user's own changes; a return added midway
// would leave the form deaf to input.
void TFormCpxPer::RefreshControls() {
  refreshing_ = true;
  const ArchiveCopyWindow& w = window_;
  const bool exporting = w.mode == ArchiveCopyMode::Export;
  // Visibility and enabling are worked out in one go from the current window, so the widgets below
  // follow a single consistent answer.
  const ArchiveCopyControls c = ArchiveCopyControlsOf(w);
  for (int i = 0; i < kChoicePositions; ++i)
    if (Boxes[i] != nullptr) Boxes[i]->setChecked(w.ticks[i]);
  // These five boxes are exactly those of kGroups[1] and kGroups[3], whose headings are hidden
  // with them. A box added to either group must be added here too.
  for (int b : {kChoicePurchaseInvoices, kChoiceSupplierOrders, kChoicePurchaseDdt, kChoiceClientStatements,
                kChoiceSupplierStatements})
    Boxes[b]->setVisible(c.purchaseVisible);
  GroupLabels[1]->setVisible(c.purchaseVisible);
  GroupLabels[3]->setVisible(c.purchaseVisible);
  Boxes[kChoiceExportAll]->setVisible(exporting);
  Boxes[kChoiceRestoreAll]->setVisible(!exporting);
  Boxes[kChoiceExportAll]->setEnabled(c.sourceChoicesEnabled);
  Boxes[kChoiceRestoreAll]->setEnabled(c.sourceChoicesEnabled);
  GroupBox1->setVisible(c.groupVisible);
  for (QWidget* x :
       {static_cast<QWidget*>(LabelYears), static_cast<QWidget*>(SpinEdit1), static_cast<QWidget*>(SpinEdit2),
        static_cast<QWidget*>(LabelSeries), static_cast<QWidget*>(ComboBox1)})
    x->setVisible(c.yearsVisible);
  SpinEdit1->setValue(w.firstYear);
  SpinEdit2->setValue(w.secondYear);
  ComboBox1->clear();
  ComboBox1->addItems(w.seriesItems);
  ComboBox1->setCurrentIndex(w.seriesIndex);
  // modeItem has to be the id of an existing button, because button() returns null for an unknown
  // id and the result is used at once.
  ModeButtons->button(w.modeItem)->setChecked(true);
  Edit_DirPrec->setText(w.folder);
  // Button_DirPrecClick also uses this tooltip as the title of the folder chooser, so changing the
  // wording changes both.
  Button_DirPrec->setToolTip(exporting ? QStringLiteral("Selezionare la cartella sul Palmare")
                                       : QStringLiteral("Selezionare la cartella da dove leggere i dati"));
  CheckBox_s->setVisible(c.backupsVisible);
  CheckBox_s->setChecked(w.fromBackups);
  CheckBox_s->setEnabled(c.sourceChoicesEnabled);
  Label_s->setVisible(c.backupButtonsVisible);
  for (int i = 0; i < 3; ++i) {
    // A backup button needs both conditions: with backupExists at true, false, true, the first and
    // third appear when the row is visible, and none when it is not.
    RadioButton_s[i]->setVisible(c.backupButtonsVisible && c.backupExists[i]);
    RadioButton_s[i]->setText(c.backupCaptions[i]);
    // With w.backup at 2 the second button is turned on, and its exclusive group turns off the one
    // selected before.
    RadioButton_s[i]->setChecked(w.backup == i + 1);
  }
  CheckBox_v->setVisible(c.versionsVisible);
  CheckBox_v->setChecked(w.fromVersions);
  CheckBox_v->setEnabled(c.sourceChoicesEnabled);
  Label_v->setVisible(c.versionButtons > 0);
  for (int i = 0; i < 9; ++i) {
    // With versionButtons at 4 the indexes 0 to 3 pass, which shows the buttons captioned 1 to 4;
    // at 0 the row's label and its nine buttons are hidden.
    RadioButton_v[i]->setVisible(i < c.versionButtons);
    RadioButton_v[i]->setChecked(w.version == i + 1);
  }
  CheckBox13->setVisible(c.systemDataVisible);
  CheckBox13->setChecked(w.systemData);
  CheckBox13->setEnabled(c.sourceChoicesEnabled);
  for (QWidget* x : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit_DirSys),
                     static_cast<QWidget*>(Button_DirSys), static_cast<QWidget*>(Button_Riporta)})
    x->setVisible(c.systemFolderVisible);
  Edit_DirSys->setText(w.systemFolder);
  CheckBox14->setVisible(exporting);
  CheckBox14->setChecked(w.onlyChanged);
  Label6->setVisible(exporting && !Label6->text().isEmpty());
  // An empty list leaves the box as it is, which keeps the help text in view until there are lines
  // to report.
  if (w.lines.size() > 0) RichEdit1->setPlainText(w.lines.join(QLatin1Char('\n')));
  BitBtn1->setEnabled(c.runEnabled);
  refreshing_ = false;
}

// Gathers the fields that are typed into. Check boxes, radio buttons and the series list are
// absent because their own handlers store them.
void TFormCpxPer::TakeEdits() {
  window_.folder = Edit_DirPrec->text();
  window_.systemFolder = Edit_DirSys->text();
  window_.firstYear = SpinEdit1->value();
  window_.secondYear = SpinEdit2->value();
}

// The update can change other ticks as a consequence of this one, so the form is repainted from
// window_ as a whole. Those secondary changes raise toggled again, and the first test stops them
// from recursing.
void TFormCpxPer::BoxToggled(int position, bool on) {
  if (refreshing_) return;
  TakeEdits();
  window_.ticks[position] = on;
  UpdateArchiveCopyWindow(window_);
  RefreshControls();
}

// The first box's opposite state is given to the whole group. With articles ticked and clients
// not, a click on "Anagrafica" clears all five; a second click ticks all five. Ticks are changed
// directly in window_, so the update runs once for the group and not once per box.
void TFormCpxPer::GroupLabelClick(int group) {
  TakeEdits();
  const std::vector<int>& boxes = kGroups[group];
  const bool on = !window_.ticks[boxes.front()];
  for (int b : boxes) window_.ticks[b] = on;
  UpdateArchiveCopyWindow(window_);
  RefreshControls();
}

void TFormCpxPer::ModeItemChosen(int item) {
  if (refreshing_) return;
  TakeEdits();
  SetArchiveCopyModeItem(window_, item);
  RefreshControls();
}

void TFormCpxPer::BackupChosen(int backup) {
  if (refreshing_) return;
  TakeEdits();
  ChooseRestoreBackup(window_, backup);
  RefreshControls();
}

void TFormCpxPer::VersionChosen(int version) {
  if (refreshing_) return;
  TakeEdits();
  ChooseRestoreVersion(window_, version);
  RefreshControls();
}

// The chooser starts from the folder as typed, even if it was not confirmed in any way. On a
// cancel window_.folder keeps that text, and the repaint simply shows it again.
void TFormCpxPer::Button_DirPrecClick() {
  TakeEdits();
  QString folder;
  if (core::ChooseFolder(ArchiveCopyChooserFolder(window_.folder), Button_DirPrec->toolTip(), folder))
    window_.folder = folder;
  RefreshControls();
}

void TFormCpxPer::Button_DirSysClick() {
  TakeEdits();
  QString folder;
  if (core::ChooseFolder(ArchiveCopyChooserFolder(window_.systemFolder),
                         QStringLiteral("Selezionare la cartella da dove leggere i \"Dati Sistema\""), folder))
    window_.systemFolder = folder;
  RefreshControls();
}

// TakeEdits comes first so that the path copied is the one now in the field.
void TFormCpxPer::Button_RiportaClick() {
  TakeEdits();
  CopyFolderToSystemFolder(window_);
  RefreshControls();
}

// A false result keeps the dialog open with the user's entries in place, so they can be corrected
// and run again. Only a true result repaints and closes it as accepted.
void TFormCpxPer::BitBtn1Click() {
  TakeEdits();
  if (!RunArchiveCopyButton(window_)) return;
  RefreshControls();
  accept();
}

// Stores the typed fields first so the defaults include them; the dialog stays open and nothing is
// copied.
void TFormCpxPer::Button_DefaultClick() {
  TakeEdits();
  SaveArchiveCopyDefaults(window_);
}

namespace archive_export_form {

class ArchiveCopyFormDialog : public ArchiveCopyDialog {
 public:
  // The form lives on the stack and exec blocks until it closes, so the window reference held by
  // the form stays valid and the caller finds the user's choices in it on return.
  void run(ArchiveCopyWindow& window) override {
    TFormCpxPer form(window);
    form.exec();
  }
};

}  // namespace archive_export_form

void InstallArchiveCopyForm() {
  // It must be static because its address is handed over and used after this function ends; a
  // plain local would leave a dangling pointer.
  static archive_export_form::ArchiveCopyFormDialog dialog;  // the window, installed once for the run
  InstallArchiveCopyDialog(&dialog);
}

}  // namespace exchange
