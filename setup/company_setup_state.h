#pragma once
// Whether the company setup dialog was confirmed (whether it applied a business activity is
// CompanyList().ActivityApplied, which the main window reads).
#include "core/state.h"

namespace setup {

struct CompanySetupState {
  bool Confirmed = false;      // the dialog's OK flag
  bool ShowHelpPanels = true;  // the side help panel, for the run
};
CompanySetupState& CompanySetup();

}  // namespace setup
