#pragma once
// "Calcolo Quantità per gli articoli Sottoscorta": how the quantity to order is computed for each
// selected under-stock article.
namespace masters {

struct UnderStockRule {
  int rule = 0;      // 0 the default quantity, 1 a fixed value, 2 "Scorta Minima", 3 a field
  int field = 0;     // the article field of rule 3
  double value = 0;  // the fixed value of rule 1
  double factor = 0;
  bool multiply = false;  // multiply by the factor (never by 0)
  bool subtract = false;  // subtract the available (or current) quantity
};

}  // namespace masters
