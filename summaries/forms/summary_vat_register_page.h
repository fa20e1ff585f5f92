#pragma once
// Page "Registro" of the document summary: the sales or purchase VAT register of the listed
// documents, or in the "solo IVA" view the VAT totals of the settlement, and its print.
#include <QWidget>

#include "core/forms/widget_classes.h"
#include "summaries/summary_vat_register.h"

namespace summaries {

struct DocumentSummaryState;

class SummaryVatRegisterPage : public QWidget {
 public:
  SummaryVatRegisterPage(DocumentSummaryState& state);
  VatRegisterOptions options() const;
  // Builds the register from the summary's list.
  void Rebuild();
  void Print();
  // When the summary closes: the titles and masks into the shared parameters.
  void SaveRemembered();

  QLineEdit* Titolo;
  QLineEdit* TitoloLiquidazione;
  QComboBox* DataRegistrazione;  // "Per la data di registrazione utilizzare:"
  QCheckBox *VisTuttiDati, *Totali, *Auto, *SoloIva;
  QPushButton *Aggiorna, *Stampa;
  QTableWidget* Registro;

 private:
  void SoloIvaClick();
  void ChangedOption();
  DocumentSummaryState& state_;
  int lastRow_ = 0;
  QString mask_, vatOnlyMask_;
};

}  // namespace summaries
