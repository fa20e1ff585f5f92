// The document status window.
#include "entry/forms/document_state_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace document_state_form {

// Ties the installed status dialog to the form: each run builds a fresh modal form on the stack.
// The caller's choice is overwritten only after "OK"; on "Annulla" or Esc it keeps the values it
// came with and run returns false.
class StateWindow : public DocumentStateWindow {
 public:
  bool run(DocumentStateChoice& choice) override {
    TFormScaric form(choice);
    if (form.exec() != QDialog::Accepted) return false;
    choice = form.choice();
    return true;
  }
};

}  // namespace document_state_form

TFormScaric::TFormScaric(const DocumentStateChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setObjectName(QStringLiteral("FormScaric"));
  setWindowTitle(QStringLiteral("Dati"));
  Label1 = new QLabel;
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = new QLabel;
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  // Each slot is taken by reference to its pointer, so the new box lands in the array; with a
  // copied pointer the slots would stay null and show() would use them.
  for (QCheckBox*& box : CheckBoxes) {
    box = new QCheckBox;
    layout->addWidget(box);
  }
  layout->addWidget(Label2);
  JvXPButton1 = masters::MakePushButton(QStringLiteral("Tutti"));
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));
  auto* buttons = core::NewButtonRow({JvXPButton1}, {BitBtn1, BitBtn2});
  layout->addLayout(buttons);
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { JvXPButton1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Filling comes after the labels, the boxes and "Tutti" exist, because show() writes to them and
  // hides the ones the choice does not want.
  show(choice);
  setMinimumWidth(300);
  core::InvioPresses(*this, *BitBtn1);
}

void TFormScaric::show(const DocumentStateChoice& c) {
  Label1->setText(c.heading);
  Label2->setText(c.reference);
  Label2->setVisible(c.referenceVisible);
  for (std::size_t n = 0; n < CheckBoxes.size(); ++n) {
    CheckBoxes[n]->setText(c.captions[n]);
    CheckBoxes[n]->setChecked(c.checked[n]);
    CheckBoxes[n]->setVisible(c.visible[n]);
  }
  JvXPButton1->setVisible(c.allButtonVisible);
}

DocumentStateChoice TFormScaric::choice() const {
  DocumentStateChoice c = choice_;
  // A hidden box keeps its bit: only the shown boxes are read back.
  for (std::size_t n = 0; n < CheckBoxes.size(); ++n)
    if (c.visible[n]) c.checked[n] = CheckBoxes[n]->isChecked();
  return c;
}

void TFormScaric::JvXPButton1Click() {
  // The ticks on screen go into choice_ first, so PressAllStates starts from what the user has set
  // and show() draws the result back. Without this step a tick made since the last show() would be
  // ignored.
  choice_ = choice();
  PressAllStates(choice_);
  show(choice_);
}

void InstallDocumentStateForm() {
  static document_state_form::StateWindow window;  // the window, installed once for the run
  InstallDocumentStateWindow(&window);
}

}  // namespace entry
