#pragma once
// What an amount typed into a line recalculates ("Quando si modifica l'importo ricalcolare ..."),
// numbered as the customisation parameters store it.

namespace entry {

enum class AmountEditMode : int {
  None = 0,              // nothing
  ChainedDiscounts = 1,  // the discount, as up to three chained whole percents
  Price = 2,             // the price
  SingleDiscount = 3,    // the discount, as one percent
};

}  // namespace entry
