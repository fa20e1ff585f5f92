// The small choosers' windows and the one object that opens them for the logic.
#include "core/forms/small_chooser_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"

namespace core {

namespace {

// "OK" and "Annulla" at the bottom right.
QHBoxLayout* OkCancel(QDialog* form, QPushButton*& ok, QPushButton*& cancel) {
  // Both buttons go back through the reference parameters, so each form can keep them in its own
  // BitBtn members; the form is their parent and deletes them with itself.
  auto* row = new QHBoxLayout;
  row->addStretch();
  ok = new QPushButton(QStringLiteral("OK"), form);
  cancel = new QPushButton(QStringLiteral("Annulla"), form);
  // Names OK as the button for Invio, so the shown-window rules click it for a key a field lets
  // through instead of judging by the default button.
  core::InvioPresses(*form, *ok);
  row->addWidget(ok);
  row->addWidget(cancel);
  // These two slots end exec() with Accepted or Rejected, the code SmallChooserForms tests before
  // it reads a result.
  QObject::connect(ok, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
  return row;
}

}  // namespace

// Builds the controls of both uses, text and number, in one window; PrepareText or PrepareNumber
// then hides the half it does not need. Neither shows again what the other hid, so a form object
// serves one kind of prompt.
TFormLeggiStr::TFormLeggiStr(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormLeggiStr"));
  setWindowTitle(QStringLiteral("Leggi"));
  auto* main = new QVBoxLayout(this);
  LabeledEditLabel = new QLabel(this);
  LabeledEdit1 = new QLineEdit(this);
  LabeledEdit1->setMinimumWidth(320);
  auto* number = new QHBoxLayout;
  Label_Anno = new QLabel(QStringLiteral("Anno "), this);
  SpinEdit1 = new QSpinBox(this);
  // setValue clamps to this range: a starting value of 2000000000 opens as 999999999, and that is
  // what OK then returns.
  SpinEdit1->setRange(-999999999, 999999999);
  number->addWidget(Label_Anno);
  number->addWidget(SpinEdit1);
  number->addStretch();
  CheckBox1 = new QCheckBox(QStringLiteral("Non visualizzare il campo"), this);
  main->addWidget(LabeledEditLabel);
  main->addWidget(LabeledEdit1);
  main->addLayout(number);
  main->addWidget(CheckBox1);
  main->addLayout(OkCancel(this, BitBtn1, BitBtn2));
  // textEdited comes only from the user's typing, not from setText, so PrepareText can tick the
  // box and set the line without the tick being lost. Typing means the field is wanted after all.
  connect(LabeledEdit1, &QLineEdit::textEdited, this, [this] { CheckBox1->setChecked(false); });
}

// Opens the form for a text. The same string carries either the text or the marker of a hidden
// field, and the two are told apart here, to be joined again by TextResult.
void TFormLeggiStr::PrepareText(const QString& title, const QString& label, const QString& defaultText,
                                bool allowHide) {
  PaintBackground(*this, CurrentWindowColours().window);
  setWindowTitle(title);
  LabeledEditLabel->setText(label);
  Label_Anno->setHidden(true);
  SpinEdit1->setHidden(true);
  CheckBox1->setHidden(!allowHide);
  // The marker becomes a tick and an empty line, so the user never edits the marker itself. The
  // tick is set even when allowHide is false and the box is out of sight, and TextResult still
  // reads it.
  const bool hidden = defaultText == QLatin1String(kHiddenFieldMarker);
  CheckBox1->setChecked(hidden);
  LabeledEdit1->setText(hidden ? QString() : defaultText);
}

// The label goes into Label_Anno, replacing its "Anno " caption. The caller reads the number from
// SpinEdit1 itself, as TextResult covers only the text half.
void TFormLeggiStr::PrepareNumber(const QString& title, const QString& label, int value) {
  PaintBackground(*this, CurrentWindowColours().window);
  setWindowTitle(title);
  LabeledEditLabel->setHidden(true);
  LabeledEdit1->setHidden(true);
  CheckBox1->setHidden(true);
  Label_Anno->setText(label);
  SpinEdit1->setValue(value);
  SpinEdit1->setFocus();
}

QString TFormLeggiStr::TextResult() const { return PromptTextResult(LabeledEdit1->text(), CheckBox1->isChecked()); }

TFormScTipo::TFormScTipo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormScTipo"));
  auto* main = new QVBoxLayout(this);
  RadioGroup1 = new QGroupBox(this);
  // The layout attaches itself to the group and stays empty until Prepare, whose static_cast
  // relies on its being a QGridLayout.
  new QGridLayout(RadioGroup1);
  items_ = new QButtonGroup(this);
  Label_Nota = new QLabel(this);
  Label_Nota->setWordWrap(true);
  main->addWidget(RadioGroup1);
  main->addWidget(Label_Nota);
  main->addLayout(OkCancel(this, BitBtn1, BitBtn2));
}

// Adds the radio buttons without removing earlier ones, so it is called once for each form object;
// a second call would repeat the ids in items_.
void TFormScTipo::Prepare(OptionList list, int choice) {
  PaintBackground(*this, CurrentWindowColours().window);
  const OptionListContent content = OptionListOf(list);
  setWindowTitle(content.caption);
  auto* grid = static_cast<QGridLayout*>(RadioGroup1->layout());
  // Rounded up, so the first column takes the odd item: 5 items in two columns give 3 per column,
  // items 0 to 2 in the first and 3 and 4 in the second. With no items this is 0, but the loop
  // that divides by it does not run.
  const int perColumn =
      content.twoColumns ? (static_cast<int>(content.items.size()) + 1) / 2 : static_cast<int>(content.items.size());
  for (int i = 0; i < content.items.size(); ++i) {
    auto* b = new QRadioButton(content.items[i], RadioGroup1);
    items_->addButton(b, i);
    grid->addWidget(b, i % perColumn, i / perColumn);
  }
  // button() gives null for an id not in the group, so the list needs at least one item and the
  // index must be one of those added above.
  items_->button(OptionItemOfChoice(choice, static_cast<int>(content.items.size())))->setChecked(true);
  Label_Nota->setText(content.note);
  Label_Nota->setHidden(content.note.isEmpty());
}

// The ids run from 0 and the choice from 1: the third button has id 2 and gives 3. With nothing
// checked, checkedId() is -1 and the choice would be 0.
int TFormScTipo::Choice() const { return items_->checkedId() + 1; }

TFormScAllineam::TFormScAllineam(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormScAllineam"));
  setWindowTitle(QStringLiteral("Scelta Allineamento"));
  auto* main = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  RadioGroup_Spazi = new QGroupBox(QStringLiteral(" Spaziare parola "), this);
  RadioGroup_Allin = new QGroupBox(QStringLiteral(" Allinemanto "), this);
  // The groups start without buttons, as the alignments on offer depend on withSpacing, which is
  // known only in Prepare.
  new QVBoxLayout(RadioGroup_Spazi);
  new QVBoxLayout(RadioGroup_Allin);
  spacing_ = new QButtonGroup(this);
  alignment_ = new QButtonGroup(this);
  groups->addWidget(RadioGroup_Spazi);
  groups->addWidget(RadioGroup_Allin);
  main->addLayout(groups);
  CheckBox_Nome = new QCheckBox(QStringLiteral("Stampare ache il nome del campo"), this);
  main->addWidget(CheckBox_Nome);
  main->addLayout(OkCancel(this, BitBtn1, BitBtn2));
}

// The id in checked must be among those AddRadioButtons gave the group, since the button found is
// used without a null test.
void TFormScAllineam::fill(QGroupBox* group, QButtonGroup* buttons, const QStringList& items, int checked) {
  AddRadioButtons(*group, *buttons, items);
  buttons->button(checked)->setChecked(true);
}

// Decodes the code into the controls. withSpacing is kept because Code must encode with the same
// setting the code was decoded with.
void TFormScAllineam::Prepare(int code, bool withSpacing, bool showNameOption) {
  PaintBackground(*this, CurrentWindowColours().window);
  withSpacing_ = withSpacing;
  const AlignmentChoice c = AlignmentOfCode(code, withSpacing);
  // The name option appears only when it is asked for and there is no spacing to choose.
  CheckBox_Nome->setHidden(!(showNameOption && !withSpacing));
  CheckBox_Nome->setChecked(c.printName);
  RadioGroup_Spazi->setHidden(!withSpacing);
  if (withSpacing) fill(RadioGroup_Spazi, spacing_, SpacingItems(), c.spacing);
  fill(RadioGroup_Allin, alignment_, AlignmentItems(withSpacing), c.alignment);
}

// Without spacing that group has no buttons and checkedId() is -1, which the max turns into 0. The
// name box is tested with isHidden(), not isVisible(), because the dialog has closed by now and
// its children are no longer visible; a tick in a hidden box counts as false.
int TFormScAllineam::Code() const {
  return CodeOfAlignment({.alignment = alignment_->checkedId(),
                          .spacing = std::max(spacing_->checkedId(), 0),
                          .printName = !CheckBox_Nome->isHidden() && CheckBox_Nome->isChecked()},
                         withSpacing_);
}

namespace {

// Every method builds its form on the stack, prepares it and runs it modally. The caller's
// variable is written only after Accepted, so Annulla or closing the window returns false and
// leaves it as it was.
class SmallChooserForms : public SmallChooserDialogs {
 public:
  bool promptText(const QString& title, const QString& label, const QString& defaultText, bool allowHide,
                  QString& result) override {
    TFormLeggiStr form;
    form.PrepareText(title, label, defaultText, allowHide);
    if (form.exec() != QDialog::Accepted) return false;
    result = form.TextResult();
    return true;
  }
  bool promptNumber(const QString& title, const QString& label, int& value) override {
    TFormLeggiStr form;
    form.PrepareNumber(title, label, value);
    if (form.exec() != QDialog::Accepted) return false;
    value = form.SpinEdit1->value();
    return true;
  }
  bool chooseOption(OptionList list, int& choice) override {
    TFormScTipo form;
    form.Prepare(list, choice);
    if (form.exec() != QDialog::Accepted) return false;
    choice = form.Choice();
    return true;
  }
  bool chooseAlignment(int& code, bool withSpacing, bool showNameOption) override {
    TFormScAllineam form;
    form.Prepare(code, withSpacing, showNameOption);
    if (form.exec() != QDialog::Accepted) return false;
    code = form.Code();
    return true;
  }
};

}  // namespace

// Being static, the object outlives each caller of the pointer handed over here during the run,
// and a repeated call passes the same one.
void InstallSmallChooserForms() {
  static SmallChooserForms forms;  // the window, installed once for the run
  InstallSmallChooserDialogs(&forms);
}

}  // namespace core
