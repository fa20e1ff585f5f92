#pragma once
// What the bill-of-materials form is opened on and gives back: an article and a bill reference
// (99999999 none); on OK the chosen reference, the bill's cost and the options for the finished
// product.
namespace masters {

struct BillOfMaterialsEdit {
  int articleCode = 0;
  int reference = 99999999;
  double cost = 0;
  bool setFinishedCost = false;   // "Il Costo Ultimo e Peso del Prodotto Finito"
  bool setFinishedPrice = false;  // "Il Prezzo di vendita del Prodotto Finito (in base al ricarico)"
};

}  // namespace masters
