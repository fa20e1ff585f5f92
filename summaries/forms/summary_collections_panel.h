#pragma once
// The lower pages of the document summary for invoices: "Incasso multiplo" (one collection for
// several documents) and "Ricevute Bancarie" (the RiBa list, then collected together).
#include <QWidget>
#include <functional>

#include "core/forms/widget_classes.h"
#include "summaries/summary_collections.h"

namespace summaries {

struct SummaryList;

// What the panels ask of the summary window.
struct CollectionPanelHost {
  std::function<const SummaryList&()> list;
  std::function<int()> currentRow;
  std::function<void()> refill;  // the list refilled and the totals recomputed
  // The current row's document offered for posting when its state column is blank (none: no
  // question).
  std::function<void()> offerPosting;
};

class SummaryMultiCollectionPage : public QWidget {
 public:
  SummaryMultiCollectionPage(bool sales, CollectionPanelHost host);
  void AddCurrentRow();
  void RemoveCurrentRow();
  void Clear();
  void SearchForAmount();
  void CollectList();
  void TakeRibaList(const DocumentListText& riba);
  void UpdateControls();

  QGroupBox* Box;
  QCheckBox* PiuDocumenti;    // "Incasso di più documenti per lo stesso cliente"
  QCheckBox* ClientiDiversi;  // "Incasso relativo a clienti diversi"
  QLineEdit* Documenti;       // "Documenti da incassare"
  QLineEdit* Importo;         // "Importo incassato"
  QLabel* TotaleDocumenti;    // "Totale documenti"
  QPushButton *Aggiungi, *Togli, *Azzera, *CercaDoc, *Incassa;
  DocumentListText list;

 private:
  bool sales_;
  CollectionPanelHost host_;
};

class SummaryRibaPage : public QWidget {
 public:
  SummaryRibaPage(CollectionPanelHost host, SummaryMultiCollectionPage& multi);
  void UpdateControls();
  void CreateReceipts();

  QLineEdit* Documenti;  // "Documenti:"
  QLabel* Importo;
  QPushButton *Aggiungi, *Togli, *Azzera, *Crea;
  DocumentListText list;

 private:
  CollectionPanelHost host_;
  SummaryMultiCollectionPage& multi_;
};

}  // namespace summaries
