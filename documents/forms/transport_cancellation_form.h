#pragma once
// TFormDdtCan ("Cancella Documento di Trasporto"): cancels a DdT and the stock it unloaded, or
// only what it unloaded.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "documents/maintenance_windows.h"
#include "documents/posting_cancellation.h"

namespace documents {

class TFormDdtCan : public QDialog {
 public:
  explicit TFormDdtCan(const CancellationDialogRequest& request, QWidget* parent = nullptr);

  QLabel* Label4;
  QGroupBox* RadioGroup1;
  QSpinBox* SpinEdit5;   // year
  QSpinBox* SpinEdit4;   // number
  QCheckBox* CheckBox8;  // "Visualizza"
  QLabel* Label17;       // party
  QLabel* Label1;        // "Documento già SCARICATO"
  QLabel* Label2;        // the two red warnings
  QLabel* Label3;
  QPushButton* BitBtn1;  // "Cancella Documento"
  QPushButton* BitBtn6;  // "Cancella solo gli aggiornamenti"
  QPushButton* HelpButton;
  QPushButton* BitBtn2;  // "Annulla"

  void refresh();
  PostingCancellation choice(bool postingsOnly) const;

 private:
  CancellationDialogRequest request_;
  bool confirmed_ = false;
  bool confirmedPostingsOnly_ = false;
  friend void ShowDeleteTransportDocumentForm(const CancellationDialogRequest& request);
};

void ShowDeleteTransportDocumentForm(const CancellationDialogRequest& request);

}  // namespace documents
