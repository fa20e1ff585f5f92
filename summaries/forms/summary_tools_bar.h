#pragma once
// The commands around the document summary's list: the status line, pages "Totali" and
// "Registro", the lower pages of the collections, the buttons of the list tools and of the
// current row, and the popup menu with transfers, duplication and deletion.
#include <functional>

#include "core/forms/widget_classes.h"

namespace summaries {

class TFormRiepil;
struct DocumentSummaryState;
class SummaryTotalsPage;
class SummaryVatRegisterPage;
class SummaryMultiCollectionPage;
class SummaryRibaPage;

// The controls added to the window (owned by it).
struct SummaryActionControls {
  QLabel* StatusLine = nullptr;
  SummaryTotalsPage* Totali = nullptr;
  SummaryVatRegisterPage* Registro = nullptr;
  SummaryMultiCollectionPage* IncassoMultiplo = nullptr;
  SummaryRibaPage* RicevuteBancarie = nullptr;
  QPushButton *Ordina = nullptr, *Inverti = nullptr, *NascondiRiga = nullptr, *Raggruppa = nullptr, *Trova = nullptr,
              *Controlla = nullptr, *VisualizzaDoc = nullptr, *StampaDoc = nullptr, *Confermato = nullptr,
              *NoTrasf = nullptr, *RegIncasso = nullptr, *ModificaInc = nullptr, *CalcolaColli = nullptr,
              *Salva = nullptr, *Esporta = nullptr, *Larghezza = nullptr, *Chiudi = nullptr, *Contabilizza = nullptr,
              *NuovoDoc = nullptr, *Cartella = nullptr, *PrimaNota = nullptr, *Calcolatrice = nullptr, *Help = nullptr,
              *EConto = nullptr, *SoloConImposta = nullptr, *Rivisualizza = nullptr;
  // "Incasso Multiplo" ("Pag. Multiplo") and "Ri.Ba.": the lower pages of the collections opened.
  QPushButton *MultiploPagina = nullptr, *RiBaPagina = nullptr;
  // The work phases (" Lavorazioni " or " Liquidazione Prov. Agente "): "Tipo", "Fase", "Fine" or
  // "Liqu." with its box, "Liquidate" and "da Liquidare".
  QPushButton *Tipo = nullptr, *Fase = nullptr, *Fine = nullptr, *Liquidate = nullptr, *DaLiquidare = nullptr;
  QCheckBox* FineBox = nullptr;
  QLabel* NotaFase = nullptr;    // the type's and phase's texts of the current row
  QLabel* DoppioClic = nullptr;  // "Con il doppio clic del mosue effettuare:"
  // The double-click choices: "visualizza", "st", "mail", "pec", "contabilizza", "anteprima".
  QRadioButton *Visualizza = nullptr, *St = nullptr, *Mail = nullptr, *Pec = nullptr, *ContabilizzaClic = nullptr,
               *Anteprima = nullptr;
  QCheckBox *Num = nullptr, *Nome = nullptr, *InvertiMarca = nullptr, *AutoMarca = nullptr, *OrdineInverso = nullptr;
  QCheckBox* EvidenziaPec = nullptr;          // "Evidenzia le FE i non inviati tramite pec"
  QCheckBox* OrdinePersonalizzato = nullptr;  // "Utilizza l’ordine personalizzato delle colonne"
  QCheckBox* NascondiPrimaColonna = nullptr;  // "Nascondere la prima colonna N."
  QTableWidget* OrdineColonne = nullptr;      // "N.", "Colonna"
  QMenu* Popup = nullptr;
  // The widths frozen with "Blocca e Memorizza", else fitted: again after the list is made anew.
  std::function<void()> applyWidths;
};

// Adds the controls to the window for the state's kind and mode, and computes the totals.
SummaryActionControls& AttachSummaryActions(TFormRiepil& form, DocumentSummaryState& state);

}  // namespace summaries
