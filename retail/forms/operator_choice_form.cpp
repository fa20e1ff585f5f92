// The operator choice window.
#include "retail/forms/operator_choice_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/forms/form_kit.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/invio_button.h"

namespace retail {

// Asks which operator makes a sale and hands back the text picked, from radio buttons when the
// choices are few and from a drop-down list otherwise. choose() clears the last answer, has fill()
// rebuild the choices, runs the window modally and copies out the text and the "Auto" tick. A
// radio button, the list and "Seleziona" all end in select(), which stores the text before
// accepting.
OperatorChoiceForm::OperatorChoiceForm() {
  setWindowTitle(QStringLiteral("Seleziona Utente"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Selezionare l’Utente che effettua la vendita")));
  radios_ = new QVBoxLayout;
  layout->addLayout(radios_);
  group_ = new QButtonGroup(this);
  listLabel_ = new QLabel(QStringLiteral("Elenco degli Utenti attivi"));
  layout->addWidget(listLabel_);
  auto* row = new QHBoxLayout;
  list_ = new QComboBox;
  list_->setMinimumWidth(220);
  auto_ = new QCheckBox(QStringLiteral("Auto"));
  auto_->setToolTip(QStringLiteral("Indica se la selezione deve avvenire in modo automatico dopo la scelta"));
  select_ = new QPushButton(QStringLiteral("Seleziona"));
  row->addWidget(list_, 1);
  row->addWidget(auto_);
  row->addWidget(select_);
  layout->addLayout(row);
  auto* close = new QPushButton(QStringLiteral("Chiudi"));
  auto* bottom = core::NewButtonRow({}, {close});
  layout->addLayout(bottom);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(select_, &QPushButton::clicked, this, [this] { select(list_->currentText()); });
  // activated comes only from the user's choice, so filling the list while "Auto" is ticked cannot
  // close the window.
  connect(list_, &QComboBox::activated, this, [this] {
    if (auto_->isChecked()) select(list_->currentText());
  });
  connect(group_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) { select(b->text()); });
  core::InvioPresses(*this, *select_);
}

void OperatorChoiceForm::fill(const QStringList& choices, bool autoSelect) {
  // The window is reused, so the buttons of the last call go first; buttons() returns a copy of
  // the list, which lets the group shrink during the loop.
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  list_->clear();
  // Six choices still give radio buttons; the seventh brings the list.
  const bool asList = choices.size() > 6;
  if (asList) {
    list_->addItems(choices);
  } else {
    for (const QString& text : choices) {
      auto* radio = new QRadioButton(text);
      group_->addButton(radio);
      radios_->addWidget(radio);
    }
  }
  // With radio buttons a click already chooses, so these controls are hidden.
  for (QWidget* w : {static_cast<QWidget*>(listLabel_), static_cast<QWidget*>(list_), static_cast<QWidget*>(auto_),
                     static_cast<QWidget*>(select_)})
    w->setVisible(asList);
  auto_->setChecked(autoSelect);
  if (asList) list_->setFocus();
  adjustSize();
}

bool OperatorChoiceForm::listMode() const { return !list_->isHidden(); }

void OperatorChoiceForm::select(const QString& text) {
  chosen_ = text;
  accept();
}

bool OperatorChoiceForm::choose(const QStringList& choices, bool& autoSelect, QString& chosen) {
  // Without this a cancelled run would hand back the previous operator's text.
  chosen_.clear();
  fill(choices, autoSelect);
  const bool ok = exec() == QDialog::Accepted;
  // Copied out even when the window was cancelled, so a changed tick is not lost.
  autoSelect = auto_->isChecked();
  chosen = chosen_;
  return ok;
}

void InstallOperatorChoiceForm() {
  static core::FormOnFirstUse<OperatorChoiceForm> form;  // the window, made at first use and kept for the run
  struct Lazy : OperatorChoiceDialog {
    bool choose(const QStringList& c, bool& a, QString& s) override { return form.get()->choose(c, a, s); }
  };
  static Lazy lazy;  // installed once for the run
  InstallOperatorChoiceDialog(&lazy);
}

}  // namespace retail
