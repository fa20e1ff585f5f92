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

#include "core/forms/invio_button.h"
#include "documents/documents_maintenance.h"
#include "documents/forms/cancellation_document_box.h"
#include "documents/forms/document_dialog_helpers.h"

namespace documents {

// Builds the window that cancels a transport document or just its postings, and runs the
// cancellation once the window has closed. A change in the document box or in CheckBox8 leads to
// refresh(), which reads the chosen document and sets labels and buttons to match its state. The
// two action buttons merely record the choice and accept the dialog;
// ShowDeleteTransportDocumentForm() then collects the values with choice() and does the work.
TFormDdtCan::TFormDdtCan(const CancellationDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  auto* main = new QVBoxLayout(this);
  CancellationDocumentBox box = AddCancellationDocumentBox(*this, *main, request.kind, [this] { refresh(); });
  Label4 = box.title;
  RadioGroup1 = box.series;
  SpinEdit5 = box.year;
  SpinEdit4 = box.number;
  Label17 = box.party;
  Label1 = box.state;
  CheckBox8 = new QCheckBox(QStringLiteral("Visualizza"), this);
  // Checked before the signal is connected, so refresh() does not run while the labels and buttons
  // it uses are still unset.
  CheckBox8->setChecked(true);
  box.grid->addWidget(CheckBox8, 1, 2);
  Label2 = new QLabel(TransportWarningLine(1, request.postingsOnly), this);
  Label3 = new QLabel(TransportWarningLine(2, request.postingsOnly), this);
  for (QLabel* l : {Label2, Label3}) {
    SetLabelColour(*l, 0x0000FF);
    main->addWidget(l);
  }
  main->addStretch();

  const CancellationButtons buttons =
      AddCancellationButtons(*this, *main, QStringLiteral("Cancella Documento e Aggiornamenti"), request.kind, false);
  BitBtn1 = buttons.deletion;
  BitBtn6 = buttons.postingsOnly;
  HelpButton = buttons.help;
  BitBtn2 = buttons.cancel;
  BitBtn1->setVisible(!request.postingsOnly);
  BitBtn6->setVisible(request.postingsOnly);

  connect(CheckBox8, &QCheckBox::toggled, this, [this] { refresh(); });
  const auto confirm = [this](bool postingsOnly) {
    confirmed_ = true;
    confirmedPostingsOnly_ = postingsOnly;
    accept();
  };
  connect(BitBtn1, &QPushButton::clicked, this, [confirm] { confirm(false); });
  connect(BitBtn6, &QPushButton::clicked, this, [confirm] { confirm(true); });

  // The preset waits until every widget exists, because a changed value may call refresh(). The
  // explicit call after it covers a preset that changes nothing.
  PresetCancellationDocument(box, request);
  refresh();
  core::InvioPressesNothing(*this);
}

// Each run first restores the look of a document not yet unloaded, so the early returns leave no
// text from the document shown before.
void TFormDdtCan::refresh() {
  Label17->clear();
  Label1->clear();
  Label2->show();
  Label3->show();
  BitBtn1->setText(QStringLiteral("Cancella Documento"));
  // Without the preview no document is read, so its state is unknown and the postings-only button
  // stays enabled.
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
  // An empty party counts as not unloaded, whatever postedState holds.
  const bool unloaded = !info.party.isEmpty() && info.postedState != 0;
  if (unloaded) {
    Label1->setText(QStringLiteral("Documento già SCARICATO"));
    BitBtn1->setText(QStringLiteral("Cancella Documento e Aggiornamenti"));
    Label2->hide();
    Label3->hide();
  }
  BitBtn6->setEnabled(unloaded);
}

// Reads the widgets at the moment of the call, so the form must still exist; it does after exec(),
// being a local of the caller.
PostingCancellation TFormDdtCan::choice(bool postingsOnly) const {
  PostingCancellation c;
  c.kind = request_.kind;
  c.series = CheckedSeries(*RadioGroup1);
  c.year = SpinEdit5->value();
  c.number = SpinEdit4->value();
  c.postingsOnly = postingsOnly;
  return c;
}

void ShowDeleteTransportDocumentForm(const CancellationDialogRequest& request) {
  if (!PrepareCancellationDialog(request.kind)) return;
  TFormDdtCan form(request);
  form.exec();
  // Closing the window by other means leaves confirmed_ false, and nothing is cancelled.
  if (form.confirmed_) CancelTransportDocumentAndPostings(form.choice(form.confirmedPostingsOnly_));
}

}  // namespace documents
