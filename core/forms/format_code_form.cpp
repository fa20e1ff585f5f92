// TFormArroSc: the rounding chooser's window.
#include "core/forms/format_code_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/forms/window_colours_form.h"
#include "core/help_window.h"
#include "core/number_format_texts.h"

namespace core {

namespace {

// Lets the user build a number format code from radio buttons and see its effect on a sample
// number. Prepare splits the given code into choices and ticks the matching buttons; each later
// change gathers them again through Choices and recomputes the example. OK stores the code of the
// current choices and "Nessuno" stores 0, while a cancelled window keeps the code it was given.
// The caller reads the outcome from the chosen flag, not from the dialog's result.
void CheckItem(QButtonGroup* group, int id) {
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

}  // namespace

// Leaves the display group without buttons, so Prepare has to run before the window is shown.
TFormArroSc::TFormArroSc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormArroSc"));
  setWindowTitle(QStringLiteral("Arrotondamento"));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, QStringLiteral("Interi"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Decimali"));
  main->addWidget(PageControl1);

  auto* integers = new QHBoxLayout(TabSheet1);
  // The order matters, since applyVisibility goes by position: 0 is "Senza punti migliaia" and 1
  // to 4 run from "Unità" to "Migliaia".
  RadioGroup1 =
      NewRadioGroup(QString(),
                    {QStringLiteral("Senza punti migliaia"), QStringLiteral("Unità"), QStringLiteral("Decine"),
                     QStringLiteral("Centinaia"), QStringLiteral("Migliaia"), QStringLiteral("Altro")},
                    group1_, TabSheet1);
  integers->addWidget(RadioGroup1);
  auto* right = new QVBoxLayout;
  RadioGroup4 = NewRadioGroup(
      QString(), {QStringLiteral("Senza cifre decimali"), QStringLiteral("Con due zeri (...,00)")}, group4_, TabSheet1);
  right->addWidget(RadioGroup4);
  Label_Altro = new QLabel(QStringLiteral("Arrotondare esattamente di"), TabSheet1);
  Edit1 = new QLineEdit(TabSheet1);
  right->addWidget(Label_Altro);
  right->addWidget(Edit1);
  right->addStretch();
  integers->addLayout(right);

  auto* decimals = new QHBoxLayout(TabSheet2);
  RadioGroup2 = NewRadioGroup(QStringLiteral(" Cifre "),
                              {QStringLiteral("uno"), QStringLiteral("due "), QStringLiteral("tre  "),
                               QStringLiteral("quattro"), QStringLiteral("sei"), QStringLiteral("otto")},
                              group2_, TabSheet2);
  decimals->addWidget(RadioGroup2);
  // Only the frame is made here; rebuildDisplay puts in the buttons, as they depend on the number
  // of digits chosen.
  RadioGroup3 = new QGroupBox(QStringLiteral(" Visualizzare le cifre decimali "), TabSheet2);
  new QVBoxLayout(RadioGroup3);
  group3_ = new QButtonGroup(RadioGroup3);
  decimals->addWidget(RadioGroup3, 1);

  CheckBox1 = new QCheckBox(QStringLiteral("Utilizza i decimali"), this);
  // Kept out of sight, it serves as the flag for the decimals page, which Choices reads.
  CheckBox1->setHidden(true);
  auto* example = new QHBoxLayout;
  example->addWidget(new QLabel(QStringLiteral("Esempio: il numero"), this));
  Edit2 = new QLineEdit(this);
  example->addWidget(Edit2);
  example->addWidget(new QLabel(QStringLiteral("risulterà"), this));
  Edit3 = new QLineEdit(this);
  Edit3->setReadOnly(true);
  Edit3->setToolTip(QStringLiteral("Ricalcola"));
  example->addWidget(Edit3);
  main->addLayout(example);

  auto* buttons = new QHBoxLayout;
  BitBtn_Ok = new QPushButton(QStringLiteral("&OK"), this);
  BitBtn_Ok->setToolTip(QStringLiteral("Conferma e riporta l’arrotondamento selezionato"));
  BitBtn_Annulla = new QPushButton(QStringLiteral("&Annulla"), this);
  BitBtn_Nessuno = new QPushButton(QStringLiteral("Nessuno"), this);
  BitBtn_Nessuno->setToolTip(QStringLiteral("Imposta nessun arrotondamento (intero senza punti)"));
  BitBtn_Help = new QPushButton(QStringLiteral("Help"), this);
  for (QPushButton* b : {BitBtn_Ok, BitBtn_Annulla, BitBtn_Nessuno, BitBtn_Help}) buttons->addWidget(b);
  main->addLayout(buttons);
  core::InvioPresses(*this, *BitBtn_Ok);

  connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn_Nessuno, &QPushButton::clicked, this, [this] { NessunoClick(); });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [] { ShowHelpPage(QStringLiteral("utilita\\arrotondamenti.html")); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    // Page 1 is "Decimali". The flag must change before the example is recomputed, or the code
    // would still be built for the page just left.
    CheckBox1->setChecked(page == 1);
    RecomputeExample();
  });
  connect(group1_, &QButtonGroup::idClicked, this, [this] {
    applyVisibility();
    RecomputeExample();
  });
  connect(group4_, &QButtonGroup::idClicked, this, [this] { RecomputeExample(); });
  connect(group2_, &QButtonGroup::idClicked, this, [this] {
    // The display buttons must be replaced first, because the example reads which of them is
    // ticked.
    rebuildDisplay();
    RecomputeExample();
  });
  connect(group3_, &QButtonGroup::idClicked, this, [this] { RecomputeExample(); });
  // Invio in the two numbers works on them and goes no further: the window is confirmed by "&OK".
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { RecomputeExample(); });
  TakeInvioIn(*Edit2, [this] { RecomputeExample(); });
  // The text is rewritten before the example is recomputed, so that Choices picks up the
  // reformatted multiple.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] {
    Edit1->setText(ReformatNumberText(Edit1->text(), 17, true));
    RecomputeExample();
  });
  TakeInvioIn(*Edit1, [this] {
    Edit1->setText(ReformatNumberText(Edit1->text(), 1, true));
    RecomputeExample();
  });
}

// Replaces the display buttons with those for the chosen digits and ticks the first, so an earlier
// display choice is lost. With no digits ticked, the id -1 is raised to 0.
void TFormArroSc::rebuildDisplay() {
  // buttons() returns a list of its own, so removing from the group does not disturb the loop.
  for (QAbstractButton* b : group3_->buttons()) {
    group3_->removeButton(b);
    delete b;
  }
  const QStringList items = DisplayItemsForDigits(std::max(group2_->checkedId(), 0));
  AddRadioButtons(*RadioGroup3, *group3_, items);
  CheckItem(group3_, 0);
}

// The free multiple shows only for "Altro", and the choice of the two zeros only for items 1 to 4;
// with item 0 both are hidden.
void TFormArroSc::applyVisibility() {
  const int item = group1_->checkedId();
  Label_Altro->setHidden(item != kOtherMultipleItem);
  Edit1->setHidden(item != kOtherMultipleItem);
  RadioGroup4->setHidden(item < 1 || item > 4);
}

void TFormArroSc::Prepare(const QString& caption, int code) {
  PaintBackground(*this, CurrentWindowColours().window);
  setWindowTitle(caption);
  code_ = code;
  // Together with code_ this prepares for a cancel: if neither OK nor "Nessuno" is pressed, the
  // given code comes back marked as not chosen.
  chosen_ = false;
  const FormatChoices c = ChoicesFromFormatCode(code);
  CheckBox1->setChecked(c.decimals);
  // The sample has thousands and four decimals, so both pages have something to change in it.
  Edit2->setText(QStringLiteral("1263,4264"));
  Edit1->setText(c.multiple);
  // CheckItem ignores an id that has no button, so such a value leaves the group as it was.
  CheckItem(group1_, c.integerItem);
  CheckItem(group4_, c.zerosItem);
  CheckItem(group2_, c.digitsItem);
  // Has to stand between the digits and the display item: it reads the first and would reset the
  // second to 0.
  rebuildDisplay();
  CheckItem(group3_, c.displayItem);
  // Silenced because the page handler would recompute the example midway; the flag it sets is
  // already set above.
  PageControl1->blockSignals(true);
  PageControl1->setCurrentIndex(c.decimals ? 1 : 0);
  PageControl1->blockSignals(false);
  applyVisibility();
  RecomputeExample();
}

// Gathers both pages whichever is in front, with decimals telling them apart. An empty group gives
// -1, raised to 0 here except for integerItem.
FormatChoices TFormArroSc::Choices() const {
  FormatChoices c;
  c.decimals = CheckBox1->isChecked();
  c.integerItem = group1_->checkedId();
  c.zerosItem = std::max(group4_->checkedId(), 0);
  c.multiple = Edit1->text();
  c.digitsItem = std::max(group2_->checkedId(), 0);
  c.displayItem = std::max(group3_->checkedId(), 0);
  return c;
}

// Goes through the same encoding as OkClick, so the example shows the code that OK would return.
void TFormArroSc::RecomputeExample() {
  QString result;
  FormatChooserExample(Edit2->text(), FormatCodeFromChooser(Choices()), result);
  Edit3->setText(result);
}

void TFormArroSc::OkClick() {
  code_ = FormatCodeFromChooser(Choices());
  chosen_ = true;
  accept();
}

void TFormArroSc::NessunoClick() {
  // The ticked choices are ignored. As 0 can also be the code passed in, chosen_ is what tells
  // "Nessuno" from a cancel.
  code_ = 0;
  chosen_ = true;
  accept();
}

namespace {

class FormatCodeFormDialog : public FormatCodeDialog {
 public:
  int run(const QString& caption, int code, bool& chosen) override {
    TFormArroSc form;
    form.Prepare(caption, code);
    // The dialog's result is not needed: chosen_ is set just before accept in both confirming
    // handlers.
    form.exec();
    chosen = form.Chosen();
    return form.Code();
  }
};

}  // namespace

void InstallFormatCodeForm() {
  // Static so that the address handed over stays valid; each run builds its own window.
  static FormatCodeFormDialog dialog;  // the window, installed once for the run
  InstallFormatCodeDialog(&dialog);
}

}  // namespace core
