#pragma once
// The year an example company opens on: its documents are all of the year its set was made, so
// when the computer's date is past that year the program takes the last day of it as its reference
// date (as "Data di Default" would), and its lists and summaries show the documents; back on other
// data, the date the program had. A date the user fixed is left alone.
#include <QString>

#include "core/state.h"

namespace setup {

// The year of the newest document files in the folder (named kind code, "_", the year's two
// digits, series letter, archive number: FT_26A446.KEY); 0 when it holds none.
int DocumentFilesYear(const QString& folder);

// The reference date set for the company the program now runs on (ServerFolder); called before
// the date is loaded at each start and switch.
void FollowExampleYear();

struct ExampleYearState {
  bool Moved = false;  // the reference date was set for an example
  // The reference date before it, and the date set.
  bool KeptUsePcDate = true;
  double KeptFixedWorkingDate = 0;
  double MovedTo = 0;
};
ExampleYearState& ExampleYear();

}  // namespace setup
