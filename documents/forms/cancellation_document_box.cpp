// The document part of the cancellation windows.
#include "documents/forms/cancellation_document_box.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/help_window.h"
#include "documents/document_labels.h"
#include "documents/document_state.h"
#include "documents/documents_maintenance.h"
#include "documents/forms/document_dialog_helpers.h"

namespace documents {

// Builds the shared parts of a cancellation window: first the series, year and number inputs with
// two labels, then the button row, both appended to the caller's layout. The returned structs hold
// plain pointers to widgets that belong to the form, so they must not be used after it is gone.
// Presetting needs a box already built, and it fills the inputs from the request or proposes a
// number.
CancellationDocumentBox AddCancellationDocumentBox(QDialog& form, QVBoxLayout& main, int kind,
                                                   const std::function<void()>& refresh) {
  const QString caption = QStringLiteral("Cancella ") + GetDocumentKindNameOf(kind, kKindNameOnly);
  form.setWindowTitle(caption);
  CancellationDocumentBox box;
  box.title = NewTitleLabel(&form, caption, 0x0000FF);
  main.addWidget(box.title);
  auto* top = new QHBoxLayout;
  box.series = new QGroupBox(QStringLiteral("Bollettario"), &form);
  FillSeriesGroupOfKind(*box.series, kind, 192, refresh);
  top->addWidget(box.series);
  box.grid = new QGridLayout;
  box.grid->addWidget(new QLabel(QStringLiteral("Anno"), &form), 0, 0);
  box.year = NewNumberBox(&form, 99999999);
  // Set before the signals are connected below, so this first value does not call refresh.
  box.year->setValue(Doc().CurrentDocYear);
  box.grid->addWidget(box.year, 0, 1);
  box.grid->addWidget(new QLabel(QStringLiteral("Documento N."), &form), 1, 0);
  box.number = NewNumberBox(&form, 99999999);
  box.grid->addWidget(box.number, 1, 1);
  box.party = new QLabel(&form);
  // Plain text keeps characters such as '<' in the shown text from being read as markup.
  box.party->setTextFormat(Qt::PlainText);
  box.party->setMinimumWidth(280);
  box.grid->addWidget(box.party, 2, 0, 1, 3);
  box.state = new QLabel(&form);
  SetLabelColour(*box.state, 0x0000FF);
  box.grid->addWidget(box.state, 3, 0, 1, 3);
  box.grid->setColumnStretch(2, 1);
  top->addLayout(box.grid, 1);
  main.addLayout(top);
  // The lambda holds its own copy of refresh, since the reference parameter ends with this call
  // while the connection lasts as long as the form.
  QObject::connect(box.year, &QSpinBox::valueChanged, &form, [refresh] { refresh(); });
  QObject::connect(box.number, &QSpinBox::valueChanged, &form, [refresh] { refresh(); });
  return box;
}

void PresetCancellationDocument(CancellationDocumentBox& box, const CancellationDialogRequest& request) {
  if (request.preset) {
    // Keeps the year's change from calling refresh while the number still has its old value.
    const QSignalBlocker block(box.year);
    CheckSeries(*box.series, request.series);
    box.year->setValue(request.year);
  }
  const QSignalBlocker block(box.number);
  // Set last because the proposal depends on the series and year chosen above. The number's signal
  // is blocked too, so the caller has to refresh the display itself.
  box.number->setValue(request.preset
                           ? request.number
                           : ProposedLastNumber(request.kind, CheckedSeries(*box.series), box.year->value()));
}

// Only help and cancel are connected here; the caller connects deletion and postingsOnly through
// the returned struct.
CancellationButtons AddCancellationButtons(QDialog& form, QVBoxLayout& main, const QString& deletionCaption, int kind,
                                           bool invoice) {
  CancellationButtons b;
  auto* row = new QHBoxLayout;
  b.deletion = new QPushButton(deletionCaption, &form);
  b.postingsOnly = new QPushButton(QStringLiteral("Cancella solo gli aggiornamenti"), &form);
  b.help = new QPushButton(QStringLiteral("Help"), &form);
  b.cancel = new QPushButton(QStringLiteral("Annulla"), &form);
  row->addWidget(b.deletion);
  row->addWidget(b.postingsOnly);
  row->addStretch();
  row->addWidget(b.help);
  row->addWidget(b.cancel);
  main.addLayout(row);
  QObject::connect(b.help, &QPushButton::clicked, &form,
                   [kind, invoice] { core::ShowHelpPage(CancellationHelpPage(kind, invoice)); });
  QObject::connect(b.cancel, &QPushButton::clicked, &form, &QDialog::reject);
  return b;
}

}  // namespace documents
