#pragma once
// What the row information on the line editor's pages does when clicked: a double click on a list
// price, the average price or the personal price list's entry of "Info" puts that price into the
// cursor row; a click on the stock labels chooses the warehouses (several warehouses) or shows
// the quantity summary, as their commands do; a click on "Listino applicato" chooses the price
// list; the four lists of " Per l'analisi dei dati " put their entry into the cursor row; a click
// on the button panel's "Mag." or warehouse chooses the active warehouse, on "Magazzini" the
// lines' warehouses.
namespace entry {

class TFormMfat3;

void InstallRowInfoClicks(TFormMfat3& form);

}  // namespace entry
