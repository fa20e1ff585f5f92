#pragma once
// The date the program takes as today for the rest of the run: the computer's date or a fixed
// one. Nothing is written to a settings file: every start begins on the computer's date.
#include "setup/setup_windows.h"

namespace setup {

// The dialog's starting values: the computer's date or the fixed one, the picker on the fixed
// date when one is set, else on today.
ReferenceDateChoice CurrentReferenceDateChoice();
// Stores the choice (the picker's date also when the computer's date was chosen).
void StoreReferenceDateChoice(const ReferenceDateChoice& choice);

}  // namespace setup
