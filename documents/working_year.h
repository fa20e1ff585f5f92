#pragma once
// The working year: the year the documents are worked in, taken from the reference date as the
// program starts (or its date is chosen) and moved on when a new year begins on the computer's
// date while the program runs.
#include "core/state.h"

namespace documents {

struct WorkingYearState {
  int WorkingYear = 0;  // 0 until taken
};
WorkingYearState& WorkingYearGlobals();

// The working year and the documents' year taken from the reference date, as the start takes them.
void TakeWorkingYear();
// A new year begun on the computer's date while the program runs moves the working year (and the
// documents' year) as the start would, said once; a working date the user fixed stays as chosen.
// True when it moved.
bool FollowWorkingYear();

}  // namespace documents
