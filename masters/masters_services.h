#pragma once
// The analysis-category lists as the program core loads them at start.

namespace masters {

// Reloads the seven category lists from "CatAnalV.dat"; with countFlag the reload is counted.
void LoadCategoryLists(bool countFlag);

}  // namespace masters
