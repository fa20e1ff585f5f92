// The DdT cancellation window.
#include "documents/forms/transport_cancellation_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/help_window.h"
#include "documents/current_document.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/documents_maintenance.h"
#include "documents/forms/series_group_choice.h"

namespace documents {

TFormDdtCan::TFormDdtCan(const CancellationDialogRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
  Doc().CurrentDocKind = request.kind;
  LoadCurrentDocumentParameters();
  const QString title = QStringLiteral("Cancella ") + GetDocumentKindName(0);
  setWindowTitle(title);
  auto* main = new QVBoxLayout(this);
  Label4 = new QLabel(title, this);
  QFont big = Label4->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  Label4->setFont(big);
  SetLabelColour(*Label4, 0x0000FF);
  main->addWidget(Label4);

  auto* top = new QHBoxLayout;
  RadioGroup1 = new QGroupBox(QStringLiteral("Bollettario"), this);
  FillSeriesGroupOfKind(*RadioGroup1, request.kind, 192, [this] { refresh(); });
  top->addWidget(RadioGroup1);
  auto* number = new QGridLayout;
  number->addWidget(new QLabel(QStringLiteral("Anno"), this), 0, 0);
  SpinEdit5 = NewNumberBox(this, 99999999);
  SpinEdit5->setValue(Doc().CurrentDocYear);
  number->addWidget(SpinEdit5, 0, 1);
  number->addWidget(new QLabel(QStringLiteral("Documento N."), this), 1, 0);
  SpinEdit4 = NewNumberBox(this, 99999999);
  number->addWidget(SpinEdit4, 1, 1);
  CheckBox8 = new QCheckBox(QStringLiteral("Visualizza"), this);
  CheckBox8->setChecked(true);
  number->addWidget(CheckBox8, 1, 2);
  Label17 = new QLabel(this);
  Label17->setTextFormat(Qt::PlainText);
  Label17->setMinimumWidth(280);
  number->addWidget(Label17, 2, 0, 1, 3);
  Label1 = new QLabel(this);
  SetLabelColour(*Label1, 0x0000FF);
  number->addWidget(Label1, 3, 0, 1, 3);
  number->setColumnStretch(2, 1);
  top->addLayout(number, 1);
  main->addLayout(top);
  Label2 = new QLabel(TransportWarningLine(1, request.postingsOnly), this);
  Label3 = new QLabel(TransportWarningLine(2, request.postingsOnly), this);
  for (QLabel* l : {Label2, Label3}) {
    SetLabelColour(*l, 0x0000FF);
    main->addWidget(l);
  }
  main->addStretch();

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Cancella Documento e Aggiornamenti"), this);
  BitBtn6 = new QPushButton(QStringLiteral("Cancella solo gli aggiornamenti"), this);
  HelpButton = new QPushButton(QStringLiteral("Help"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn6);
  buttons->addStretch();
  buttons->addWidget(HelpButton);
  buttons->addWidget(BitBtn2);
  main->addLayout(buttons);
  BitBtn1->setVisible(!request.postingsOnly);
  BitBtn6->setVisible(request.postingsOnly);

  connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] { refresh(); });
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { refresh(); });
  connect(CheckBox8, &QCheckBox::toggled, this, [this] { refresh(); });
  const auto confirm = [this](bool postingsOnly) {
    confirmed_ = true;
    confirmedPostingsOnly_ = postingsOnly;
    accept();
  };
  connect(BitBtn1, &QPushButton::clicked, this, [confirm] { confirm(false); });
  connect(BitBtn6, &QPushButton::clicked, this, [confirm] { confirm(true); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { core::ShowHelpPage(CancellationHelpPage(request_.kind, false)); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  if (request.preset) {
    CheckSeries(*RadioGroup1, request.series);
    SpinEdit5->setValue(request.year);
  }
  SetCurrentSeriesIndex(CheckedSeries(*RadioGroup1));
  LoadCurrentDocumentParameters();
  {
    const QSignalBlocker block(SpinEdit4);
    SpinEdit4->setValue(request.preset ? request.number
                                       : ProposedLastNumber(request.kind, CheckedSeries(*RadioGroup1), SpinEdit5->value()));
  }
  refresh();
}

void TFormDdtCan::refresh() {
  Label17->clear();
  Label1->clear();
  Label2->show();
  Label3->show();
  BitBtn1->setText(QStringLiteral("Cancella Documento"));
  ClearDocumentHeader();
  if (!CheckBox8->isChecked()) {
    BitBtn6->setEnabled(true);
    return;
  }
  if (SpinEdit4->value() <= 0) {
    BitBtn6->setEnabled(false);
    return;
  }
  const CancellationDocumentInfo info =
      ReadCancellationDocument(request_.kind, CheckedSeries(*RadioGroup1), SpinEdit5->value(), SpinEdit4->value());
  Label17->setText(info.party);
  const bool unloaded = !info.party.isEmpty() && info.postedState != 0;
  if (unloaded) {
    Label1->setText(QStringLiteral("Documento già SCARICATO"));
    BitBtn1->setText(QStringLiteral("Cancella Documento e Aggiornamenti"));
    Label2->hide();
    Label3->hide();
  }
  BitBtn6->setEnabled(unloaded);
}

PostingCancellation TFormDdtCan::choice(bool postingsOnly) const {
  PostingCancellation c;
  c.kind = request_.kind;
  c.series = CheckedSeries(*RadioGroup1);
  c.year = SpinEdit5->value();
  c.number = SpinEdit4->value();
  c.postingsOnly = postingsOnly;
  c.warehouse = true;
  return c;
}

void ShowDeleteTransportDocumentForm(const CancellationDialogRequest& request) {
  if (!PrepareCancellationDialog(request.kind)) return;
  TFormDdtCan form(request);
  form.exec();
  if (form.confirmed_) CancelTransportDocumentAndPostings(form.choice(form.confirmedPostingsOnly_));
}

}  // namespace documents
