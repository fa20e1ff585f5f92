// The recipient-by-code window.
#include "entry/forms/recipient_by_code_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace recipient_by_code_form {

class CodeWindow : public RecipientByCodeWindow {
 public:
  bool run(RecipientByCodeAnswer& answer) override {
    TFormScCodInt form;
    if (form.exec() != QDialog::Accepted) return false;
    answer = form.answer();
    return true;
  }
};

}  // namespace recipient_by_code_form

TFormScCodInt::TFormScCodInt(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormScCodInt"));
  setWindowTitle(QStringLiteral("Scelta del Cliente destinatario del documento"));
  Edit1 = new QLineEdit;
  Edit1->setAlignment(Qt::AlignCenter);
  auto* group = new QGroupBox(QStringLiteral("Duplica il precedente doc."));
  RadioNo = new QRadioButton(QStringLiteral("No"));
  RadioSi = new QRadioButton(QStringLiteral("Si"));
  RadioNo->setChecked(true);
  auto* radios = new QHBoxLayout(group);
  radios->addWidget(RadioNo);
  radios->addWidget(RadioSi);
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));
  core::InvioPresses(*this, *BitBtn1);  // Enter in the code acts as "OK"
  auto* code = new QHBoxLayout;
  code->addWidget(new QLabel(QStringLiteral("Codice Cliente")));
  code->addWidget(Edit1, 1);
  auto* buttons = core::NewButtonRow({}, {BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(code);
  layout->addWidget(group);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
  setMinimumWidth(360);
  Edit1->setFocus();
}

RecipientByCodeAnswer TFormScCodInt::answer() const { return {Edit1->text(), RadioSi->isChecked()}; }

void InstallRecipientByCodeForm() {
  static recipient_by_code_form::CodeWindow window;  // the window, installed once for the run
  InstallRecipientByCodeWindow(&window);
}

}  // namespace entry
