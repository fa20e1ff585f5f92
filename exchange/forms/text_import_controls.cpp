/*
 * Builds the controls that the text-import windows share and turns what the user does in them into
 * plain values and callbacks. The options box translates between its buttons and a
 * TextLayoutOptions, while the two file controls hold a name that can be typed or picked in a
 * dialog. The hosts are told through std::function members, which are tested before each call, so
 * a host may leave them empty. Values set from code do not trigger these callbacks: a host that
 * calls a setter must itself do whatever follows from the new value.
 */
#include "exchange/forms/text_import_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "exchange/text_import_files.h"

namespace exchange {

TextLayoutOptionsBox::TextLayoutOptionsBox(DelimiterSet set, QWidget* parent) : QWidget(parent), set_(set) {
  RadioGroup3_DefFix =
      core::NewRadioGroup(QStringLiteral(" Riga testo dell'archivio su disco: "), LayoutKindItems(), KindButtons, this);
  RadioGroup4_Del = new QGroupBox(QStringLiteral(" Delimitatore di campo "), this);
  DelimiterButtons = new QButtonGroup(this);
  auto* delimiters = new QGridLayout(RadioGroup4_Del);
  const QStringList items = FieldDelimiterItems(set);
  // The item's index becomes the button's id, so checkedId() is directly the delimiterIndex of the
  // options. The buttons fill columns of six from top to bottom: item 7 lands in row 1, column 1.
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items.at(i), RadioGroup4_Del);
    DelimiterButtons->addButton(b, i);
    delimiters->addWidget(b, i % 6, i / 6);
  }
  RadioGroup5_Qu =
      core::NewRadioGroup(QStringLiteral(" Qualificatore di testo "), TextQualifierItems(), QualifierButtons, this);
  Label_SpinEdit2 = new QLabel(QStringLiteral("Numero di campi che compongono un record su disco"), this);
  SpinEdit2 = new QSpinBox(this);
  SpinEdit2->setRange(1, 999);
  auto* spin = new QHBoxLayout;
  spin->addWidget(Label_SpinEdit2);
  spin->addWidget(SpinEdit2);
  spin->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(RadioGroup4_Del, 2);
  row->addWidget(RadioGroup5_Qu, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(RadioGroup3_DefFix);
  layout->addLayout(row);
  layout->addLayout(spin);
  // idClicked comes only from a click, not from setChecked(), so the checks made by setOptions()
  // stay silent. The spin box below has no such distinction and relies on refreshing_.
  for (QButtonGroup* g : {KindButtons, DelimiterButtons, QualifierButtons})
    connect(g, &QButtonGroup::idClicked, this, [this] { Changed(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { Changed(); });
  // Checks the default buttons and hides what does not apply to them. It has to stay last, because
  // it touches all the controls created above.
  setOptions({});
}

// Starts from kept_, so the settings without a control here come back as setOptions() received
// them. The delimiter set is the one given at construction, whatever the stored options say.
// checkedId() is -1 when no button is checked, which becomes choice 0.
TextLayoutOptions TextLayoutOptionsBox::options() const {
  TextLayoutOptions o = kept_;
  o.delimiterSet = set_;
  o.kind = qMax(0, KindButtons->checkedId());
  o.delimiterIndex = qMax(0, DelimiterButtons->checkedId());
  o.qualifier = qMax(0, QualifierButtons->checkedId());
  o.linesPerRecord = SpinEdit2->value();
  return o;
}

// Loads the controls with refreshing_ raised, since SpinEdit2->setValue() emits valueChanged and
// would otherwise report a user change to the host.
void TextLayoutOptionsBox::setOptions(const TextLayoutOptions& options) {
  refreshing_ = true;
  kept_ = options;
  // An id without a button is ignored, and the group keeps its earlier choice.
  const auto check = [](QButtonGroup* g, int id) {
    if (QAbstractButton* b = g->button(id)) b->setChecked(true);
  };
  check(KindButtons, options.kind);
  check(DelimiterButtons, options.delimiterIndex);
  check(QualifierButtons, options.qualifier);
  // A count of 0 or less is shown as 1, and the spin box's range caps it at 999; options() then
  // returns the adjusted number.
  SpinEdit2->setValue(qMax(1, options.linesPerRecord));
  refreshing_ = false;
  // Changed() returned early during the load, so the visibility is brought up to date here.
  RefreshShown();
}

void TextLayoutOptionsBox::RefreshShown() {
  const TextLayoutOptions o = options();
  const bool delimited = o.kind == kDelimitedLayout;
  RadioGroup4_Del->setVisible(delimited);
  RadioGroup5_Qu->setVisible(delimited);
  Label_SpinEdit2->setVisible(o.invio());
  SpinEdit2->setVisible(o.invio());
}

// The visibility is settled before the host is called, so the host finds the box already in its
// new state.
void TextLayoutOptionsBox::Changed() {
  if (refreshing_) return;
  RefreshShown();
  if (changed) changed();
}

ImportParameterFileBox::ImportParameterFileBox(const QString& extension, const QString& initialiseCaption,
                                               bool withAutomatic, QWidget* parent)
    : QGroupBox(QStringLiteral(" Nome File Parametri "), parent), extension_(extension) {
  Edit2_NfPar = new QLineEdit(this);
  Edit2_NfPar->setToolTip(QStringLiteral("Nome del file contenente i parametri per l’importazione"));
  CheckBox10_Mod = new QCheckBox(QStringLiteral("Modifica"), this);
  CheckBox10_Mod->setToolTip(QStringLiteral("Consente la modifica di alcuni dati relativi al File Parametri"));
  BitBtn3_LegPar = new QPushButton(QStringLiteral("Leggi"), this);
  CheckBox11_Prcs = new QCheckBox(QStringLiteral("Anche percorso"), this);
  CheckBox11_Prcs->setToolTip(
      QStringLiteral("Indica se riportare anche il percorso completo del file altrimenti lo "
                     "considera locale alla cartella di lavoro"));
  Label10 = new QLabel(QStringLiteral("<a href=\"#\">") + initialiseCaption + QStringLiteral("</a>"), this);
  CheckBox_Auto =
      withAutomatic ? new QCheckBox(QStringLiteral("Carica e salva i parametri in modo automatico"), this) : nullptr;
  auto* layout = new QGridLayout(this);
  layout->addWidget(Edit2_NfPar, 0, 0, 1, 3);
  layout->addWidget(CheckBox10_Mod, 0, 3);
  layout->addWidget(BitBtn3_LegPar, 1, 0);
  layout->addWidget(CheckBox11_Prcs, 1, 1);
  layout->addWidget(Label10, 1, 2);
  if (CheckBox_Auto) {
    CheckBox_Auto->setToolTip(QStringLiteral("Consente di caricare e salvare i parametri in modo automatico"));
    layout->addWidget(CheckBox_Auto, 2, 0, 1, 4);
  }
  layout->setColumnStretch(2, 1);
  connect(CheckBox10_Mod, &QCheckBox::toggled, this, [this] { CheckBox10_ModClick(); });
  connect(BitBtn3_LegPar, &QPushButton::clicked, this, [this] { BitBtn3_LegParClick(); });
  connect(Label10, &QLabel::linkActivated, this, [this] { Label10Click(); });
  // Applies the unticked state at once: the box opens with the name disabled and the other
  // controls hidden until "Modifica" is ticked.
  CheckBox10_ModClick();
}

QString ImportParameterFileBox::fileName() const { return Edit2_NfPar->text(); }
void ImportParameterFileBox::setFileName(const QString& name) { Edit2_NfPar->setText(name); }

void ImportParameterFileBox::CheckBox10_ModClick() {
  const bool on = CheckBox10_Mod->isChecked();
  Edit2_NfPar->setEnabled(on);
  for (QWidget* w :
       {static_cast<QWidget*>(BitBtn3_LegPar), static_cast<QWidget*>(CheckBox11_Prcs), static_cast<QWidget*>(Label10)})
    w->setVisible(on);
  if (CheckBox_Auto) CheckBox_Auto->setVisible(on);
}

// An empty result leaves the name and the parameters as they were. Otherwise the name is stored
// before load runs and stays in the field even when load returns false, because its result is not
// used here.
void ImportParameterFileBox::BitBtn3_LegParClick() {
  const QString chosen = ChooseImportParameterFile(fileName(), extension_, CheckBox11_Prcs->isChecked());
  if (chosen.isEmpty()) return;
  setFileName(chosen);
  if (load) load(chosen);
}

// Only proposes a name: nothing is read until the host or "Leggi" does so.
void ImportParameterFileBox::Label10Click() {
  if (defaultName) setFileName(defaultName());
}

ImportDataFileRow::ImportDataFileRow(QWidget* parent) : QWidget(parent) {
  Edit_File = new QLineEdit(this);
  Button_Scegli = new QPushButton(QStringLiteral("Scegli ..."), this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Edit_File, 1);
  layout->addWidget(Button_Scegli);
  connect(Button_Scegli, &QPushButton::clicked, this, [this] { ScegliClick(); });
  // editingFinished waits for Enter or the loss of focus, so the host does not reload the file at
  // every keystroke.
  connect(Edit_File, &QLineEdit::editingFinished, this, [this] {
    if (changed) changed();
  });
}

QString ImportDataFileRow::fileName() const { return Edit_File->text(); }
void ImportDataFileRow::setFileName(const QString& name) { Edit_File->setText(name); }

void ImportDataFileRow::ScegliClick() {
  const QString chosen = ChooseImportDataFile(fileName());
  if (chosen.isEmpty()) return;
  setFileName(chosen);
  // setText() does not emit editingFinished, so a chosen file has to be announced explicitly.
  if (changed) changed();
}

}  // namespace exchange
