#pragma once
// Opening and closing the retail sale screen ("Vendita al dettaglio"): the parameters, the
// operator, the price list, a suspended sale resumed, the off-line import without the screen,
// and a suspended sale stored at closing. The window (forms/retail_sale_form.h) installs itself.
#include <QString>

namespace retail {

class RetailSaleWindow {
 public:
  virtual ~RetailSaleWindow() = default;
  virtual void run() = 0;  // the screen shown modally over RetailSale()
};
void InstallRetailSaleWindow(RetailSaleWindow* window);  // not owned; nullptr for none

// ShowRetailSale's work; with linesFile (line-editor use) the file's lines fill the grid first.
// True when a sale was posted.
bool OpenRetailSale(bool fromLineEditor, bool importOffLine, int saleOperator, const QString& linesFile);
// "Confermi uscita senza aggiornare" unless suspended, empty or in line-editor use; false keeps it open.
bool ConfirmRetailSaleClose();

}  // namespace retail
