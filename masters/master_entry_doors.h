#pragma once
// The doors of the master-record form to other modules: the calculators, e-mail, the word
// processor, letters, labels, the warehouse views and the help page. A module that may read the
// archive again is called through CallOtherModule, which tells the user when the form's element
// was lost on the way.
#include <functional>

#include "masters/master_records.h"

namespace masters {

struct MasterDoorsShown {
  bool email = false;               // "Componi Email" (F7)
  bool labels = false;              // "Etichette"
  bool movementAnalysis = false;    // "Analisi P. Nota Magazzino"
  bool quantitySummary = false;     // "Visualizza Q.tà Disponibile"
  bool categoryPriceLists = false;  // "Listini per Categorie"
  bool supplierPostings = false;    // "Conti di Prima Nota"
  bool priceGrid = false;           // "Visualizza Griglia"
  bool deadlines = false;           // "Modifica Scadenze" (F10)
  bool statement = false;           // "Estratto Conto" (F11), when the entry allows it
};
MasterDoorsShown MasterDoorsFor(storage::PArchivio archive, const MasterRecordsState& form,
                                bool allowStatementButton = false);

// The call with the form's element as the archive's current one. When the element left the
// archive meanwhile (read again without it), "L’archivio è stato ricaricato, ..." and the form
// drops its element: false.
bool CallOtherModule(const std::function<void()>& call);

// "Calcolatrice" / "Calcolatrice Date": on the value of field (its result replacing it), or
// free when field is 0. True when the value changed.
bool MasterCalculatorCommand(int field);
bool MasterDateCalculatorCommand(int field);
void MasterEmailCommand();          // "Componi Email"
void MasterWordProcessorCommand();  // "Apri Word Interno"
void MasterLettersCommand();        // "Lettere e Documenti"
void MasterLabelsCommand();         // "Etichette"
void MasterMovementAnalysisCommand();
void MasterQuantitySummaryCommand();
void MasterHelpCommand();                // "Visualizza Help"
void MasterCategoryPriceListsCommand();  // "Listini per Categorie"
// "Conti di Prima Nota": the supplier's first-entry postings edited in its cash-book field.
bool MasterSupplierPostingsCommand();
// "Estratto Conto": the statement of account of the client or supplier open in the form.
void MasterStatementCommand();
// "Modifica Scadenze": the deadlines editor.
void MasterDeadlinesCommand();
// "Visualizza Griglia": the price table by quantity of the article (its own table when each
// article has one, else the table numbered in its price-table field, whose number chosen in the
// window is written back). True when the field changed.
bool MasterPriceGridCommand();
// "Informazioni sul Campo": the help file of the field, opened for editing ("Help campo: " +
// its name); nothing for a field without an information name.
void MasterFieldInformationCommand(int field);

}  // namespace masters
