// The window of the quick modification.
#include "storage/forms/quick_modification_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/folder_checks.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/program_log.h"
#include "core/tables_currency.h"
#include "core/value_tables.h"
#include "storage/archive_names.h"
#include "storage/archive_structure_editor.h"
#include "storage/archive_structure_services.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace storage {

namespace quick_modification_form {

// Collects one bulk change to a field of the selected archive elements, logs it and has
// RunQuickModification carry it out behind a progress bar. One index ties the window together:
// radio button ids, tabs, captions, endings and QuickMode values follow the same order, and
// modification() takes the mode from the checked radio button. Radio buttons and tabs therefore
// keep each other in step through selectMode and the tab handler. refreshTexts rewrites the
// sentence describing the change, and showControls enables what the choices allow. The target
// field and one tick are remembered when the dialog ends.
const char* const kQuickModes[] = {
    "Inserire un Valore Costante",         "Inserire un Numero, Progressivo, ...",
    "Inserire un Numero Casuale",          "Copiare il contenuto di un Campo in un altro",
    "Calcolare il contenuto di più Campi", "Sostituisci ... nel Campo",
    "Crea Regione dalla Provincia"};
const char* const kTabs[] = {"Costante", "Progressivo", "Casuale", "Copia", "Calcola", "Sostituisci", "Regione"};
// NOLINTBEGIN(bugprone-suspicious-missing-comma): the last ending is one text in two literals
const char* const kEndings[] = {"il seguente valore",
                                "un valore progressivo",
                                "un valore causale compreso fra i due numeri espressi di seguito",
                                "il campo origine opportunamente modificato",
                                "il risultato della seguente formula",
                                "il risultato della sostituzione effettuata",
                                ("la sigla della regione di appartenenza. Questa viene creata in base al contenuto "
                                 "del campo Provincia.")};
// NOLINTEND(bugprone-suspicious-missing-comma)
constexpr int kProvinceField = 5;

// A whole number box built on the double type: an int spin box stops at 2147483647, while the
// values here may reach 1000000000000 in either direction.
QDoubleSpinBox* NumberBox(QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setDecimals(0);
  box->setRange(-1e12, 1e12);
  return box;
}

}  // namespace quick_modification_form

using namespace quick_modification_form;

// Builds the controls, fills them and only then connects the signals, so the starting values do
// not run the handlers on half built pages; the first refreshTexts and showControls are called by
// hand at the end. The archive pointer is kept, so the archive must outlive the dialog.
TFormArModR::TFormArModR(PArchivio archive, QWidget* parent) : QDialog(parent), archive_(archive) {
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* labels = new QVBoxLayout;
  labels->addWidget(new QLabel(QStringLiteral("Campo da modificare"), this));
  Label2 = new QLabel(this);
  labels->addWidget(Label2);
  top->addLayout(labels);
  ComboBox1 = new QComboBox(this);
  top->addWidget(ComboBox1, 1);
  main->addLayout(top);
  QStringList modes;
  for (int i = 0; i < 6; ++i) modes << QString::fromUtf8(kQuickModes[i]);
  RadioGroup1 = core::NewRadioGroup(QStringLiteral(" Tipo di modifica del campo "), modes, modeGroup_, this);
  // The region mode is left out for article archives, here as a button and below as a tab. It
  // comes last, so ids and tab positions 0 to 5 are the same in both cases.
  if (!archive->DAT.TipoArchArticoliOk)
    core::AddRadioButtons(*RadioGroup1, *modeGroup_, QStringList{QString::fromUtf8(kQuickModes[6])});
  auto* body = new QHBoxLayout;
  body->addWidget(RadioGroup1);
  auto* right = new QVBoxLayout;
  Label_descr = new QLabel(this);
  Label_descr->setWordWrap(true);
  Label_descr->setStyleSheet(QStringLiteral("color: navy"));
  right->addWidget(Label_descr);
  PageControl1 = new QTabWidget(this);
  PageControl1->setUsesScrollButtons(false);  // every kind of change in sight
  right->addWidget(PageControl1, 1);
  body->addLayout(right, 1);
  main->addLayout(body, 1);

  // Tabs are appended, so the page calls must run in order from 0 to 6: a tab's position is its
  // mode number.
  const auto page = [this](int index) {
    auto* w = new QWidget;
    auto* form = new QFormLayout(w);
    // The fields scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
    PageControl1->addTab(core::ScrollingPage(w), QString::fromUtf8(kTabs[index]));
    return form;
  };
  QFormLayout* p0 = page(0);
  Edit1 = new QLineEdit;
  SpeedButton1 = new QPushButton(QStringLiteral("..."));
  SpeedButton1->setToolTip(QStringLiteral("Visualizza tabella associata al campo"));
  auto* constantRow = new QHBoxLayout;
  constantRow->addWidget(Edit1, 1);
  constantRow->addWidget(SpeedButton1);
  Label27 = new QLabel;
  p0->addRow(new QLabel(QStringLiteral("Valore Costante da inserire nel campo:")));
  p0->addRow(Label27);
  p0->addRow(constantRow);
  QFormLayout* p1 = page(1);
  SpinEdit1 = NumberBox(nullptr);
  SpinEdit2 = NumberBox(nullptr);
  SpinEdit2->setValue(1);
  SpinEdit3 = new QSpinBox;
  CheckBox2 = new QCheckBox(QStringLiteral("Codice Interno"));
  CheckBox3 = new QCheckBox(QStringLiteral("Codice a Barre"));
  p1->addRow(QStringLiteral("Numero iniziale"), SpinEdit1);
  p1->addRow(QStringLiteral("Incremento"), SpinEdit2);
  p1->addRow(QStringLiteral("Lunghezza minima"), SpinEdit3);
  p1->addRow(CheckBox2);
  p1->addRow(CheckBox3);
  QFormLayout* p2 = page(2);
  SpinEdit4 = NumberBox(nullptr);
  SpinEdit5 = NumberBox(nullptr);
  SpinEdit6 = new QSpinBox;
  p2->addRow(QStringLiteral("Da numero"), SpinEdit4);
  p2->addRow(QStringLiteral("A numero"), SpinEdit5);
  p2->addRow(QStringLiteral("Lunghezza minima"), SpinEdit6);
  QFormLayout* p3 = page(3);
  ComboBox2 = new QComboBox;
  p3->addRow(QStringLiteral("Campo origine:"), ComboBox2);
  RadioGroup2 = core::NewRadioGroup(
      QStringLiteral(" Tipo di copia "),
      {"Copiare Tutto", "Copiare la Prima Parola", "Copiare l'Ultima Parola", "Trasferire la Prima Parola",
       "Trasferire l'Ultima Parola", "Aggiungere Prefisso e/o Suffisso", "Trasformare in Maiuscolo",
       "Trasformare in Minuscolo", "Trasformare in Minuscolo (tranne l'iniziale)", "Trasferire solo i numeri",
       "Decodifica Tabella"},
      copyGroup_, nullptr);
  // showControls and modification() add one to the checked id, so a group without a checked button
  // would give kind 0.
  copyGroup_->button(0)->setChecked(true);
  p3->addRow(RadioGroup2);
  Edit2 = new QLineEdit;
  Edit3 = new QLineEdit;
  Edit4 = new QLineEdit;
  CheckBox_sp = new QCheckBox(QStringLiteral("Inserire spazio"));
  CheckBox_sp->setChecked(true);
  CheckBox_Nosp = new QCheckBox(QStringLiteral("Togliere gli spazi dal campo modificato"));
  p3->addRow(QStringLiteral("Carattere separatore parole"), Edit2);
  p3->addRow(QStringLiteral("Prefisso"), Edit3);
  p3->addRow(QStringLiteral("Suffisso"), Edit4);
  p3->addRow(CheckBox_sp);
  p3->addRow(CheckBox_Nosp);
  QFormLayout* p4 = page(4);
  RadioButton1 = new QRadioButton(QStringLiteral("Formula:"));
  Edit5 = new QLineEdit;
  Button_Campo = new QPushButton(QStringLiteral("Campo"));
  Button_Campo->setToolTip(
      QStringLiteral("Consente di selezionare un campo dell'anagrafica ed inserirlo nella formula"));
  auto* formulaRow = new QHBoxLayout;
  formulaRow->addWidget(RadioButton1);
  formulaRow->addWidget(Edit5, 1);
  formulaRow->addWidget(Button_Campo);
  p4->addRow(formulaRow);
  CheckBox1 = new QCheckBox(QStringLiteral("Sostituire solo i campi dell'anagrafica senza calcolare il risultato"));
  CheckBox1->setChecked(QuickModificationMemory().SubstituteOnly);
  p4->addRow(CheckBox1);
  Label18 = new QLabel(QStringLiteral("Usare: @nn  ( ) / * - + ^  SQRT SQR SIN COS ARCTAN LN LOG EXP FATT ABS PI POS"));
  p4->addRow(Label18);
  RadioButton2_Lire = new QRadioButton(QStringLiteral("Convertire in ") + core::GetLireName());
  // With the reserved commands on, neither formula button starts checked and ModificaClick insists
  // on a choice; without them the conversion is hidden and the formula, the single choice left, is
  // checked here.
  RadioButton2_Lire->setVisible(core::CompanyNaming().ReservedCommandsEnabled);
  if (!core::CompanyNaming().ReservedCommandsEnabled) RadioButton1->setChecked(true);
  p4->addRow(RadioButton2_Lire);
  QFormLayout* p5 = page(5);
  Edit_daStr = new QLineEdit;
  Edit_aStr = new QLineEdit;
  p5->addRow(QStringLiteral("Ricercare"), Edit_daStr);
  p5->addRow(QStringLiteral("e sostituire con"), Edit_aStr);
  QFormLayout* p6 = page(6);
  ComboBox3 = new QComboBox;
  p6->addRow(QStringLiteral("Campo contenente la provincia"), ComboBox3);
  // removeTab takes the page out of sight but does not delete it, so ComboBox3 can still be filled
  // and read below.
  if (archive->DAT.TipoArchArticoliOk) PageControl1->removeTab(6);

  auto* bottom = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Modifica"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  Button_calc = new QPushButton(QStringLiteral("Calcolatrice"), this);
  Button_calc->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->hide();
  CheckBox_succ = new QCheckBox(QStringLiteral("Effettuare più modifiche in successione"), this);
  bottom->addWidget(CheckBox_succ);
  bottom->addWidget(ProgressBar1, 1);
  bottom->addStretch();
  bottom->addWidget(Button_calc);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  bottom->addWidget(BitBtn3);
  main->addLayout(bottom);

  const QStringList items = QuickModificationFieldItems(archive);
  for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) c->addItems(items);
  // Each archive kind slot has its own remembered position. One that does not fit falls back to
  // the last item: with 12 items a stored 4 is used, while -1 or 12 selects item 11. An empty list
  // gives 0, which selects nothing.
  const int remembered = QuickModificationMemory().LastTargetIndex[std::size_t(QuickModificationKindSlot(archive))];
  ComboBox1->setCurrentIndex(remembered >= 0 && remembered < items.size() ? remembered
                                                                          : qMax(0, int(items.size()) - 1));
  ComboBox2->setCurrentIndex(-1);
  // Proposes the archive's province field as the region source. A number of 0 or below matches
  // nothing and leaves the first item; of several matching items the last one wins.
  const int province = GetPredefinedFieldNumber(archive, kProvinceField);
  int provinceIndex = 0;
  for (int i = 0; i < items.size(); ++i)
    if (FieldOfQuickItem(archive, items[i]) == province && province > 0) provinceIndex = i;
  ComboBox3->setCurrentIndex(provinceIndex);
  selected_ = CountSelectedElements(archive->PElemtr);
  modeGroup_->button(0)->setChecked(true);

  // idClicked comes from the user's clicks and not from setChecked, so the calls in selectMode and
  // in the tab handler do not come back here and the two cannot call each other endlessly.
  connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int id) { selectMode(QuickMode(id)); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    // modification() reads the mode from the buttons, so a page chosen by its tab has to check its
    // button as well.
    if (QAbstractButton* b = modeGroup_->button(index)) b->setChecked(true);
    refreshTexts();
  });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { refreshTexts(); });
  connect(copyGroup_, &QButtonGroup::idClicked, this, [this] { showControls(); });
  for (QCheckBox* c : {CheckBox2, CheckBox3}) connect(c, &QCheckBox::toggled, this, [this] { showControls(); });
  for (QRadioButton* r : {RadioButton1, RadioButton2_Lire})
    connect(r, &QRadioButton::toggled, this, [this] { showControls(); });
  // An upper limit at 0 counts as not filled in: leaving the lower box with 500 puts 501 in the
  // upper one, and another value already there is kept.
  connect(SpinEdit4, &QDoubleSpinBox::editingFinished, this, [this] {
    if (SpinEdit5->value() == 0) SpinEdit5->setValue(SpinEdit4->value() + 1);
  });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] {
    QString value;
    if (PickQuickConstant(archive_, FieldOfQuickItem(archive_, ComboBox1->currentText()), Edit1->text(), value))
      Edit1->setText(value);
  });
  connect(Button_Campo, &QPushButton::clicked, this, [this] {
    ShowArchiveStructureEditor(archive_, int(StructureOperation::Choose));
    const QString chosen = StructureEditor().ChosenFieldNumberText;
    // The field goes to the end of the formula, wherever the cursor stands: choosing field 7 after
    // 2* gives 2*@07, the @nn form named in Label18. An empty number leaves the formula alone.
    if (!chosen.isEmpty()) Edit5->setText(Edit5->text() + u'@' + core::PadLeftZeros(chosen, 2));
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ModificaClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("anagrafica\\modifica_rapida.html")); });
  connect(Button_calc, &QPushButton::clicked, this, [] {
    QString unused;
    OpenCalculator(QString(), false, unused);
  });
  // finished is sent on accept and on reject alike, so the target and the tick are remembered
  // after Chiudi as well. The slot has to be the one the constructor reads.
  connect(this, &QDialog::finished, this, [this] {
    QuickModificationMemory().LastTargetIndex[std::size_t(QuickModificationKindSlot(archive_))] =
        ComboBox1->currentIndex();
    QuickModificationMemory().SubstituteOnly = CheckBox1->isChecked();
  });
  resize(900, 560);
  refreshTexts();
  showControls();
  core::InvioPressesNothing(*this);
}

// Moving to another page already runs refreshTexts through currentChanged; the last call covers a
// click on the mode whose page is open.
void TFormArModR::selectMode(QuickMode mode) {
  modeGroup_->button(int(mode))->setChecked(true);
  PageControl1->setCurrentIndex(int(mode));
  refreshTexts();
}

void TFormArModR::refreshTexts() {
  const QString title = GetArchiveTitle(archive_);
  setWindowTitle(QStringLiteral("Modifica rapida dell'anagrafica ") + title);
  Label2->setText(QStringLiteral("dell'anagrafica ") + title);
  const QString field = ComboBox1->currentText().mid(3).trimmed();
  Label27->setText(field);
  // The wording turns plural from two elements on: 25 selected give "dei 25 elementi ricercati",
  // while 0 and 1 use the singular.
  const QString beginning = QStringLiteral("Inserisce nel campo \"") + field + u'"' +
                            (selected_ < 2 ? QStringLiteral(" dell'elemento ricercato ")
                                           : QStringLiteral(" dei ") + core::FormatInteger(selected_) +
                                                 QStringLiteral(" elementi ricercati "));
  // checkedId is -1 when nothing is checked; qMax keeps the index into kEndings in range.
  const int mode = qMax(0, modeGroup_->checkedId());
  Label_descr->setText((mode == 3 ? QStringLiteral("  ") : QString()) + beginning + QString::fromUtf8(kEndings[mode]));
  // The button shows only for an item with a field number above 0; ModificaClick relies on this
  // and does not test the target again.
  BitBtn1->setVisible(FieldOfQuickItem(archive_, ComboBox1->currentText()) > 0);
}

void TFormArModR::showControls() {
  // Button ids start at 0 and the copy kinds at 1. The separator is open only for copying or
  // moving a first or last word, the prefix, suffix and space only for the kind that adds them.
  const int kind = copyGroup_->checkedId() + 1;
  Edit2->setEnabled(kind >= kCopyFirstWord && kind <= kMoveLastWord);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit4, CheckBox_sp}) w->setEnabled(kind == kPrefixSuffix);
  // Either code box closes start and increment, but only the barcode closes the minimum length, so
  // with CheckBox2 alone it can still be set.
  SpinEdit1->setEnabled(!CheckBox2->isChecked() && !CheckBox3->isChecked());
  SpinEdit2->setEnabled(SpinEdit1->isEnabled());
  SpinEdit3->setEnabled(!CheckBox3->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit5, Label18, Button_Campo, CheckBox1})
    w->setEnabled(RadioButton1->isChecked());
}

// A snapshot of the controls whatever the mode, so values from pages not on show travel along and
// the mode tells which of them count.
QuickModification TFormArModR::modification() const {
  QuickModification m;
  m.mode = QuickMode(qMax(0, modeGroup_->checkedId()));
  m.target = FieldOfQuickItem(archive_, ComboBox1->currentText());
  m.source = m.mode == QuickMode::Copy     ? FieldOfQuickItem(archive_, ComboBox2->currentText())
             : m.mode == QuickMode::Region ? FieldOfQuickItem(archive_, ComboBox3->currentText())
                                           : m.target;
  m.constant = Edit1->text();
  m.start = SpinEdit1->value();
  m.increment = SpinEdit2->value();
  // Two pages have a length box but the structure has one value, so random takes SpinEdit6 and the
  // other modes SpinEdit3.
  m.minimumLength = m.mode == QuickMode::Random ? SpinEdit6->value() : SpinEdit3->value();
  m.internalCode = CheckBox2->isChecked();
  m.barcode = CheckBox3->isChecked();
  m.lower = SpinEdit4->value();
  m.upper = SpinEdit5->value();
  m.copyKind = copyGroup_->checkedId() + 1;
  // Trimming comes before the cut, so a blank followed by ;x gives ; and a box holding only blanks
  // gives an empty separator.
  m.separator = Edit2->text().trimmed().left(1);
  m.prefix = Edit3->text();
  m.suffix = Edit4->text();
  m.insertSpace = CheckBox_sp->isChecked();
  m.removeBlanks = CheckBox_Nosp->isChecked();
  m.formula = RadioButton1->isChecked() ? Edit5->text() : QString();
  m.substituteOnly = CheckBox1->isChecked();
  m.convertLire = RadioButton2_Lire->isChecked();
  m.search = Edit_daStr->text();
  m.replacement = Edit_aStr->text();
  return m;
}

// Returns true only when the run was completed; a missing formula choice, a No or an unfinished
// run gives false and leaves the window open. The settings are read once at the start, so the
// question and the run use the same target.
bool TFormArModR::ModificaClick() {
  const QuickModification m = modification();
  if (m.mode == QuickMode::Formula && !RadioButton1->isChecked() && !RadioButton2_Lire->isChecked()) {
    core::ShowTranslatedError(QStringLiteral("Nessuna scelta effettuata"));
    return false;
  }
  const QString question = QuickModificationQuestion(archive_, m.target);
  if (!question.isEmpty() && !core::AskTranslatedYesNo(question, core::DefaultButton::No)) return false;
  QString description = Label_descr->text();
  switch (m.mode) {
    case QuickMode::Constant: description += QStringLiteral(" Costante: ") + m.constant; break;
    // The copy ending holds the word origine as a placeholder, which the quoted text of the chosen
    // source item replaces.
    case QuickMode::Copy: description.replace(QStringLiteral("origine"), u'"' + ComboBox2->currentText() + u'"'); break;
    case QuickMode::Formula: description += u' ' + m.formula; break;
    case QuickMode::Replace:
      description += QStringLiteral(". Ricercare ") + m.search + QStringLiteral(" e sostituire con ") + m.replacement;
      break;
    case QuickMode::Region: description.clear(); break;
    default: break;
  }
  // Logged before the run, so a change that does not complete has its entry too.
  core::AddModuleLog(1, windowTitle() + QStringLiteral(" - ") + description, 53);
  const int selected = CountSelectedElements(archive_->PElemtr);
  // The bar counts elements, so the reached values from the callback are on a scale of 0 to the
  // selected count. With nothing selected the range 0 to 0 makes Qt show a busy bar.
  ProgressBar1->setRange(0, selected);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  // The random source is passed in as a function giving numbers from 0 up to but not including 1.
  const QuickModificationResult result = RunQuickModification(
      archive_, m, [] { return QRandomGenerator::global()->generateDouble(); },
      [this](int reached) { ProgressBar1->setValue(reached); });
  ProgressBar1->setValue(selected);
  ProgressBar1->hide();
  // With the tick for successive changes set, the window stays open after a completed run, ready
  // for the next one.
  if (result.completed && !CheckBox_succ->isChecked()) accept();
  return result.completed;
}

// Runs modally and returns when the window closes; whether a change was made is not passed on.
void ShowQuickModificationForm(PArchivio archive) {
  TFormArModR form(archive);
  form.exec();
}

}  // namespace storage
