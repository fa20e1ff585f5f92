#pragma once
// The line editor's options kept in the user's settings when the editor closes, and shown again
// by its boxes when it opens on a document: some apart for sales and for purchase documents, the
// others common to both.
#include "core/state.h"
#include "entry/amount_edit_mode.h"

namespace entry {

// The options of one side.
struct EditorSideOptions {
  int activeTab = 1;              // GetActiveTabNumber
  bool insertNewArticle = false;  // "Inserisci un nuovo prodotto se il codice digitato non esiste"
  bool copyToCode = true;         // "Riporta su cod..."
  bool copyToArticle = false;     // "articolo"
  bool copyToBarcode = false;     // "a barre"
  bool copyToSupplier = false;    // "fornitore"
  bool upperCase = false;         // "Trasforma in maiuscolo codice e descrizione digitata"
  bool memoriseTaxSplit = false;  // "memorizza"
  int taxSplit = 0;               // "Riporta l'Imposta:", kept only with "memorizza"
  bool operator==(const EditorSideOptions&) const = default;
};
struct EditorOptions {
  EditorSideOptions side;
  bool searchPartOfCode = false;         // "Consenti la ricerca con parte del codice prodotto"
  bool replaceUpdatesFigures = false;    // "Nella sostituzione aggiorna Q.tà, Sc%, ..."
  bool searchPartOfDescription = false;  // "Consenti la ricerca con parte della descrizione "
  bool onlyInStock = false;              // "Ricerca solo i prodotti con quantità > 0"
  AmountEditMode amountEditMode = AmountEditMode::None;
  bool fullTotals = false;     // "Calcola il totale complessivo che si avrà nella stampa"
  bool taxSplitChosen = true;  // "Riporta l'Imposta:" chosen on the document, not only opened with it
  bool hideAlways = false;     // "sempre" of "Nascondi dati"
};

struct EditorOptionsState {
  EditorSideOptions Sales;
  EditorSideOptions Purchase;
  // A side saved in this run: it opens as it was left ("memorizza" too). A side not yet saved in
  // this run opens as the settings file keeps it for that side.
  bool SalesKept = false;
  bool PurchaseKept = false;
  EditorOptions Common;  // its side part unused
};
EditorOptionsState& EditorOptionsMemory();

// The boxes of the search and entry options as the side's options and the common ones were left
// (the settings file for a side not yet used in this run); "Riporta l'Imposta:" shows the
// document's choice.
void ApplyEditorOptions(bool sales);
// "Riporta l'Imposta:" as a new document of the side starts: the choice kept with "memorizza".
int KeptInstalmentVatChoice(bool sales);

// The options as the editor's controls stand now; the side's page number from the page shown.
EditorOptions CurrentEditorOptions(int shownPage);
// Stored for the side (sales or purchase) and the common ones, and the user settings saved;
// false when the settings file could not be written.
bool SaveEditorOptions(bool sales, const EditorOptions& options);

}  // namespace entry
