#pragma once
// The actions this summary offers beside its list, added to the document summary window when it
// opens: the electronic-invoice buttons (sign, send, archive, preview, export for the accountant
// or as a zip, exchange-system data, mailbox receipts), "Riepilogo GDO" (the FILCONAD file),
// "Calcola Pr." and the page "Provvigione Agenti"; and the mode's automatic start.
#include <QWidget>

#include "summaries/document_summary.h"
#include "summaries/summary_einvoice_actions.h"

class QPushButton;

namespace summaries {

class TFormRiepil;

class TFrameAzioniFE : public QWidget {
 public:
  // currentRow gives the list's current row (from 0); refresh shows the list again.
  TFrameAzioniFE(DocumentSummaryState& state, std::function<int()> currentRow, std::function<void()> refresh);
  void RowAction(EInvoiceRowAction action);
  void AnteprimaClick();
  void EsportaClick(bool accountantMode);
  void ImportaSdiClick();
  void ScaricaPecClick();

  QPushButton* Button_Firma;
  QPushButton* Button_Pec;
  QPushButton* Button_Archivia;
  QPushButton* Button_Anteprima;
  QPushButton* Button_Commercialista;
  QPushButton* Button_Zip;
  QPushButton* Button_DatiSdI;
  QPushButton* Button_ScaricaPec;
  QPushButton* Button_Gdo;
  QString exportFolderName;

 private:
  void regather();
  DocumentSummaryState& state_;
  std::function<int()> currentRow_;
  std::function<void()> refresh_;
};

// Adds the actions to a summary window made ready on the state.
void AttachEInvoiceActions(TFormRiepil& form, DocumentSummaryState& state);
// The document summary window with the actions attached.
void InstallDocumentSummaryActions();

}  // namespace summaries
