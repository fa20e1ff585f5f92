// The reference date choice over the core's reference date state.
#include "setup/reference_date_choice.h"

#include "core/clock.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "setup/setup_services.h"

namespace setup {

// Carries the reference date between the core's shared state and the dialog. ChooseReferenceDate
// builds the starting choice, lets the window edit that copy and stores it only when the window
// returns true.
ReferenceDateChoice CurrentReferenceDateChoice() {
  const core::ReferenceDateState& r = core::ReferenceDateGlobals();
  ReferenceDateChoice choice;
  choice.usePcDate = r.UsePcDate;
  // A stored value of 999 or less counts as no fixed date.
  choice.fixedDate = r.FixedWorkingDate > 999 ? core::DateFromDateTime(r.FixedWorkingDate) : core::Now().date();
  return choice;
}

void StoreReferenceDateChoice(const ReferenceDateChoice& choice) {
  core::ReferenceDateState& r = core::ReferenceDateGlobals();
  r.UsePcDate = choice.usePcDate;
  r.FixedWorkingDate = core::DateTimeFromDate(choice.fixedDate);
}

bool ChooseReferenceDate() {
  SetupWindows* windows = InstalledSetupWindows();
  ReferenceDateChoice choice = CurrentReferenceDateChoice();
  // Without a window, or when it returns false, the shared state stays untouched.
  if (windows == nullptr || !windows->referenceDateChoice(choice)) return false;
  StoreReferenceDateChoice(choice);
  return true;
}

}  // namespace setup
