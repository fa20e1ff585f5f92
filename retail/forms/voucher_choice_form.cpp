// The loyalty points summary and its voucher panels.
#include "retail/forms/voucher_choice_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"

namespace retail {

// Asks which voucher to use in a modal window and returns the answer as a number: 1 to 5 for a
// voucher, 0 for none, -1 when the window is just closed. InstallVoucherChoiceForm registers the
// Dialog object, whose run() creates a new form, fills it from the view, executes it and reads the
// choice. The buttons set choice_ before closing, and the caller gets that number, not the accept
// or reject result.
TFormPuntCl::TFormPuntCl() {
  setObjectName(QStringLiteral("TFormPuntCl"));
  setWindowTitle(QStringLiteral("Riepilogo Punti Fedeltà"));
  auto* layout = new QVBoxLayout(this);
  LabelCliente = new QLabel(this);
  LabelPunti = new QLabel(this);
  QFont big = LabelCliente->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  LabelCliente->setFont(big);
  LabelPunti->setFont(big);
  layout->addWidget(LabelCliente);
  layout->addWidget(LabelPunti);
  for (int i = 0; i < 5; ++i) {
    PanelBuono[i] = new QPushButton(this);
    PanelBuono[i]->setMinimumHeight(36);
    PanelBuono[i]->setProperty("tag", i + 1);
    layout->addWidget(PanelBuono[i]);
    connect(PanelBuono[i], &QPushButton::clicked, this, [this, i] {
      choice_ = i + 1;
      accept();
    });
  }
  GroupNessuno = new QGroupBox(this);
  auto* none = new QVBoxLayout(GroupNessuno);
  PanelNessuno = new QPushButton(QStringLiteral("Non utilizzare buoni sconto"), GroupNessuno);
  PanelNessuno->setMinimumHeight(36);
  none->addWidget(PanelNessuno);
  layout->addWidget(GroupNessuno);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  connect(PanelNessuno, &QPushButton::clicked, this, [this] {
    choice_ = 0;
    reject();
  });
  connect(close, &QPushButton::clicked, this, [this] {
    choice_ = -1;
    reject();
  });
  core::InvioPressesNothing(*this);
}

void TFormPuntCl::fill(const VoucherChoiceView& view) {
  // Escape or the window's own close button runs none of the click handlers, so this value is what
  // such a closing returns.
  choice_ = -1;
  LabelCliente->setText(view.clientLabel);
  LabelPunti->setText(view.pointsLabel);
  for (int i = 0; i < 5; ++i) {
    PanelBuono[i]->setText(view.offers[std::size_t(i)]);
    // A voucher keeps its position: with offers only at indexes 1 and 3, panels 2 and 4 are shown
    // and return 2 and 4.
    PanelBuono[i]->setVisible(!view.offers[std::size_t(i)].isEmpty());
  }
  GroupNessuno->setVisible(view.noVoucherVisible);
  setMinimumWidth(360);
  adjustSize();
}

namespace voucher_choice_form {

class Dialog : public VoucherChoiceDialog {
 public:
  int run(const VoucherChoiceView& view) override {
    TFormPuntCl form;
    form.fill(view);
    form.exec();
    return form.choice();
  }
};

}  // namespace voucher_choice_form

void InstallVoucherChoiceForm() {
  // Static because the installed pointer is kept after this function returns.
  static voucher_choice_form::Dialog dialog;  // the window, installed once for the run
  InstallVoucherChoiceDialog(&dialog);
}

}  // namespace retail
